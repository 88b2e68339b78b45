-- Contracts: the purchase contracts (module 7015) that stock-in bills link
-- to, the standard clause library (7013) and the clause lines of sales and
-- purchase contracts (7014, 7020). The contract lines themselves
-- (tjConProLit, tjBuyConProLit) are product-line tables of the products
-- script.

CREATE TABLE tjBuyConBaseInfo (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT,
  sNo TEXT,
  sSortName TEXT,
  sName TEXT,
  sConCompany TEXT,
  sConCompAddr TEXT,
  sConCompPho TEXT,
  sConCompFax TEXT,
  sServiceCompany TEXT,
  sSerCompAddr TEXT,
  sSerCompPho TEXT,
  sSerCompFax TEXT,
  sBankNameJF TEXT,
  sBankNoJF TEXT,
  sTaxNoJF TEXT,
  sBankNameYF TEXT,
  sBankNoYF TEXT,
  sTaxNoYF TEXT,
  sConsignRepresent TEXT,
  dConSignDate TEXT,
  sServiceRepresent TEXT,
  dServiceSignDate TEXT,
  sSignAddress TEXT,
  fMoney REAL DEFAULT 0,
  sBigMoney TEXT,
  sPayWay TEXT,
  dpaymonylim TEXT,
  dBeginDate TEXT,
  dEndDate TEXT,
  shabitus TEXT,
  sJudge TEXT,
  sReserve2 TEXT,
  sWritePeople TEXT,
  sReserve1 TEXT,
  dDate TEXT,
  sConObject TEXT,
  sMoneyType TEXT,
  sConSummary TEXT,
  sMarketmiss TEXT,
  sSelf1 TEXT, sSelf2 TEXT, sSelf3 TEXT, sSelf4 TEXT, sSelf5 TEXT,
  sSelf6 TEXT, sSelf7 TEXT, sSelf8 TEXT, sSelf9 TEXT, sSelf10 TEXT,
  sMemo TEXT,
  iFk6061 INTEGER DEFAULT -1,
  iFk6066 INTEGER DEFAULT -1,
  iFk7002 INTEGER DEFAULT -1,
  iFk6063 INTEGER DEFAULT -1,
  fpromoney REAL DEFAULT 0,
  fbusinmoney REAL DEFAULT 0,
  fGrossprofit REAL DEFAULT 0,
  sConType TEXT
);
CREATE INDEX ix_tjBuyConBaseInfo_sortno ON tjBuyConBaseInfo (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tjBuyConBaseInfo_no ON tjBuyConBaseInfo (sNo COLLATE NOCASE);
CREATE INDEX ix_tjBuyConBaseInfo_name ON tjBuyConBaseInfo (sName COLLATE NOCASE);
CREATE INDEX ix_tjBuyConBaseInfo_date ON tjBuyConBaseInfo (dDate);
CREATE INDEX ix_tjBuyConBaseInfo_supplier ON tjBuyConBaseInfo (iFk7002);

CREATE TABLE tjConBaseItems (
  iID INTEGER PRIMARY KEY,
  sNo TEXT,
  sSortNo TEXT,
  sSortName TEXT,
  sName TEXT,
  sHabitus TEXT,
  sEmAgent TEXT,
  dDate TEXT,
  sKeywords TEXT,
  sItems TEXT,
  sMemo TEXT
);
CREATE INDEX ix_tjConBaseItems_sortno ON tjConBaseItems (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tjConBaseItems_name ON tjConBaseItems (sName COLLATE NOCASE);
CREATE INDEX ix_tjConBaseItems_no ON tjConBaseItems (sNo COLLATE NOCASE);

CREATE TABLE tjConItemsLit (
  iID INTEGER PRIMARY KEY,
  iFK7001 INTEGER,
  iRowNo INTEGER DEFAULT 0,
  sNo TEXT,
  sSortNo TEXT,
  sSortName TEXT,
  sName TEXT,
  sHabitus TEXT,
  sEmAgent TEXT,
  sKeywords TEXT,
  sItems TEXT,
  dDate TEXT,
  sMemo TEXT,
  sSortinfo TEXT
);
CREATE INDEX ix_tjConItemsLit_parent ON tjConItemsLit (iFK7001, iRowNo);

CREATE TABLE tjBuyConItemsLit (
  iID INTEGER PRIMARY KEY,
  iFK7015 INTEGER,
  iRowNo INTEGER DEFAULT 0,
  sNo TEXT,
  sSortNo TEXT,
  sSortName TEXT,
  sName TEXT,
  sHabitus TEXT,
  sEmAgent TEXT,
  sKeywords TEXT,
  sItems TEXT,
  dDate TEXT,
  sMemo TEXT,
  sSortinfo TEXT
);
CREATE INDEX ix_tjBuyConItemsLit_parent ON tjBuyConItemsLit (iFK7015, iRowNo);

INSERT OR REPLACE INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, sOwnerSortNo,
  iMgIndex, iValue, ishow, iUnExtrs, iStatCurr, iSortTypeNo, iFilterOrSqlTxt, iMysys, iExoFM, sTopicName) VALUES
 (7015, qv_scramble('tjBuyConBaseInfo'), qv_scramble('采购合同'), qv_scramble('iID'), qv_scramble('sSortNo'), '0801',
  40, 0, 1, 0, 0, 7093, 0, 2, 1, qv_scramble('shabitus')),
 (7013, qv_scramble('tjConBaseItems'), qv_scramble('合同常用条款'), qv_scramble('iID'), qv_scramble('sSortNo'), '0702',
  41, 0, 1, 0, 0, 6668, 0, 2, 1, qv_scramble('sHabitus'));
INSERT OR REPLACE INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, sOwnerSortNo,
  iMgIndex, ishow, iMysys, iExoFM) VALUES
 (7014, qv_scramble('tjConItemsLit'), qv_scramble('销售合同条款'), qv_scramble('iID'), qv_scramble('sSortNo'), '', 4, 0, 0, 0),
 (7020, qv_scramble('tjBuyConItemsLit'), qv_scramble('采购合同条款'), qv_scramble('iID'), qv_scramble('sSortNo'), '', 4, 0, 0, 0);

INSERT INTO TllMyFiled_f (iID, iSerNo, sFieldName, sFieldNameAli, iFieldType, iFieldSort, iNo, iwidth, iFieldshow, iUnshowD, iFieldInput, iCustomField) VALUES
 (7015001, 7015, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (7015002, 7015, 'sNo', '合同编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (7015003, 7015, 'sName', '采购合同名称', 1, 0, 2, 180, 0, 0, 0, 0),
 (7015004, 7015, 'shabitus', '状态', 2, 0, 3, 60, 0, 0, 0, 0),
 (7015005, 7015, 'sConCompany', '合同甲方', 1, 0, 4, 180, 0, 0, 0, 0),
 (7015006, 7015, 'sServiceCompany', '合同乙方', 1, 0, 5, 180, 0, 0, 0, 0),
 (7015007, 7015, 'fMoney', '合同金额', 0, 1, 6, 80, 0, 0, 0, 0),
 (7015008, 7015, 'dDate', '录入日期', -1, 0, 7, 90, 0, 0, 0, 0),
 (7015009, 7015, 'sSortName', '类别', 3, 7093, 8, 80, 1, 0, 0, 0),
 (7015010, 7015, 'sSortNo', '类别编码', 4, 0, 9, 70, 1, 0, 0, 0),
 (7013001, 7013, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (7013002, 7013, 'sNo', '条款编号', 1, 0, 1, 110, 0, 0, 0, 0),
 (7013003, 7013, 'sName', '条款标题', 1, 0, 2, 180, 0, 0, 0, 0),
 (7013004, 7013, 'sSortName', '类别', 3, 6668, 3, 80, 0, 0, 0, 0),
 (7013005, 7013, 'sHabitus', '状态', 2, 0, 4, 60, 0, 0, 0, 0),
 (7013006, 7013, 'sMemo', '条款内容', 1, 0, 5, 300, 0, 0, 0, 0),
 (7013007, 7013, 'sSortNo', '类别编码', 4, 0, 6, 70, 1, 0, 0, 0);

INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (6668, '合同条款分类', '合同管理', 3);
INSERT OR IGNORE INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES
 (7120, 6668, '通用条款', '0001'), (7121, 6668, '付款条款', '0002');

-- A demonstration purchase contract in progress, with two lines to receive.
INSERT INTO tjBuyConBaseInfo (iID, sSortNo, sSortName, sNo, sName, sConCompany, sServiceCompany, fMoney, shabitus,
  sWritePeople, sReserve1, dDate, sMoneyType, iFk7002, fpromoney, sConType)
VALUES (1, '0001', '原材料采购', 'HC-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-5 days'), 3) || '-000001',
  '硒鼓与复印纸年度采购', '上海瑞丰科技有限公司',
  COALESCE((SELECT sName FROM tjsupplcust WHERE iID = 1), '东莞惠达办公设备有限公司'), 8820, '进行中', 'admin', '赵磊',
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-5 days'), '人民币', 1, 8820, '采购合同');
INSERT INTO tjBuyConProLit (iID, iFK7015, iRowNo, sNo, sName, specif, sUnit, iNumber, fEachPrice, fdisprice,
  fTotalPrice, fRealTotalPrice, fReserve1, funProCout, sSortInfo, sSortName, sSortNo, dDate, sReserve2, swarehouse)
SELECT 1, 1, 1, 'CP251231-000006', '硒鼓', 'LJ-2400适用', '个', 20, 185, 185, 3700, 3700, 185, 0, sNo, sSortName,
  sSortNo, dDate, sServiceCompany, '总仓' FROM tjBuyConBaseInfo WHERE iID = 1
UNION ALL
SELECT 2, 1, 2, 'CP260127-000009', '复印纸', 'A4 70g 500张/包', '箱', 40, 128, 128, 5120, 5120, 128, 0, sNo, sSortName,
  sSortNo, dDate, sServiceCompany, '总仓' FROM tjBuyConBaseInfo WHERE iID = 1;
UPDATE TllMyTable_f SET iValue = 1 WHERE iSerNo = 7015;
UPDATE TllMyTable_f SET iValue = 2 WHERE iSerNo = 7016;

-- Sales contracts (module 7001): the sales bill picks one, takes its
-- parties and copies its lines (tjConProLit). The contract editor itself
-- is still to come; one demonstration contract is in progress.
CREATE TABLE tjConBaseInfo (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT,
  sNo TEXT,
  sSortName TEXT,
  sName TEXT,
  sConCompany TEXT,
  sConCompAddr TEXT,
  sConCompPho TEXT,
  sConCompFax TEXT,
  sServiceCompany TEXT,
  sSerCompAddr TEXT,
  sSerCompPho TEXT,
  sSerCompFax TEXT,
  sBankNameJF TEXT,
  sBankNoJF TEXT,
  sTaxNoJF TEXT,
  sBankNameYF TEXT,
  sBankNoYF TEXT,
  sTaxNoYF TEXT,
  sConsignRepresent TEXT,
  dConSignDate TEXT,
  sServiceRepresent TEXT,
  dServiceSignDate TEXT,
  sSignAddress TEXT,
  fMoney REAL DEFAULT 0,
  sBigMoney TEXT,
  sPayWay TEXT,
  dpaymonylim TEXT,
  dBeginDate TEXT,
  dEndDate TEXT,
  shabitus TEXT,
  sJudge TEXT,
  sReserve2 TEXT,
  sWritePeople TEXT,
  sReserve1 TEXT,
  dDate TEXT,
  sConObject TEXT,
  sMoneyType TEXT,
  sConSummary TEXT,
  sMarketmiss TEXT,
  sSelf1 TEXT, sSelf2 TEXT, sSelf3 TEXT, sSelf4 TEXT, sSelf5 TEXT,
  sSelf6 TEXT, sSelf7 TEXT, sSelf8 TEXT, sSelf9 TEXT, sSelf10 TEXT,
  sMemo TEXT,
  iFk6061 INTEGER DEFAULT -1,
  iFk6066 INTEGER DEFAULT -1,
  iFk7002 INTEGER DEFAULT -1,
  iFk6063 INTEGER DEFAULT -1,
  iFK6041 INTEGER DEFAULT -1,
  fpromoney REAL DEFAULT 0,
  fbusinmoney REAL DEFAULT 0,
  fGrossprofit REAL DEFAULT 0,
  sConType TEXT
);
CREATE INDEX ix_tjConBaseInfo_sortno ON tjConBaseInfo (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tjConBaseInfo_no ON tjConBaseInfo (sNo COLLATE NOCASE);
CREATE INDEX ix_tjConBaseInfo_name ON tjConBaseInfo (sName COLLATE NOCASE);
CREATE INDEX ix_tjConBaseInfo_date ON tjConBaseInfo (dDate);
CREATE INDEX ix_tjConBaseInfo_customer ON tjConBaseInfo (iFk6061);
CREATE INDEX ix_tjConBaseInfo_habitus ON tjConBaseInfo (shabitus);

-- Money accounts (module 6028): the sales bill's print picks the account
-- whose lines it prints; receipts and slips move fremain.
CREATE TABLE tlledgermanage (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT,
  sSortName TEXT,
  sNo TEXT,
  sName TEXT,
  sbankreg TEXT,
  sbankAdd TEXT,
  sbankphone TEXT,
  dregdate TEXT,
  fremain REAL DEFAULT 0,
  sType TEXT,
  shabitus TEXT,
  sEmAgent TEXT,
  dDate TEXT,
  sMemo TEXT,
  iFk6063 INTEGER DEFAULT -1,
  sComOwner TEXT,
  fcremoney REAL DEFAULT 0,
  iFk6061 INTEGER DEFAULT -1,
  iFk6066 INTEGER DEFAULT -1
);
CREATE INDEX ix_tlledgermanage_sortno ON tlledgermanage (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlledgermanage_no ON tlledgermanage (sNo COLLATE NOCASE);
CREATE INDEX ix_tlledgermanage_name ON tlledgermanage (sName COLLATE NOCASE);
CREATE INDEX ix_tlledgermanage_habitus ON tlledgermanage (shabitus);

INSERT OR REPLACE INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, sOwnerSortNo,
  iMgIndex, iValue, ishow, iUnExtrs, iStatCurr, iSortTypeNo, iFilterOrSqlTxt, iMysys, iExoFM, sTopicName) VALUES
 (7001, qv_scramble('tjConBaseInfo'), qv_scramble('销售合同'), qv_scramble('iID'), qv_scramble('sSortNo'), '0701',
  40, 0, 1, 0, 0, 7001, 0, 2, 1, qv_scramble('shabitus')),
 (6028, qv_scramble('tlledgermanage'), qv_scramble('账户管理'), qv_scramble('iID'), qv_scramble('sSortNo'), '0901',
  42, 0, 1, 0, 0, 6513, 0, 2, 1, qv_scramble('shabitus'));

INSERT INTO TllMyFiled_f (iID, iSerNo, sFieldName, sFieldNameAli, iFieldType, iFieldSort, iNo, iwidth, iFieldshow, iUnshowD, iFieldInput, iCustomField) VALUES
 (7001001, 7001, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (7001002, 7001, 'sNo', '合同编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (7001003, 7001, 'sName', '销售合同名称', 1, 0, 2, 180, 0, 0, 0, 0),
 (7001004, 7001, 'shabitus', '状态', 2, 0, 3, 60, 0, 0, 0, 0),
 (7001005, 7001, 'sConCompany', '合同甲方', 1, 0, 4, 180, 0, 0, 0, 0),
 (7001006, 7001, 'sServiceCompany', '合同乙方', 1, 0, 5, 180, 0, 0, 0, 0),
 (7001007, 7001, 'fMoney', '合同金额', 0, 1, 6, 80, 0, 0, 0, 0),
 (7001008, 7001, 'dDate', '录入日期', -1, 0, 7, 90, 0, 0, 0, 0),
 (7001009, 7001, 'sSortName', '类别', 3, 7001, 8, 80, 1, 0, 0, 0),
 (7001010, 7001, 'sSortNo', '类别编码', 4, 0, 9, 70, 1, 0, 0, 0),
 (6028001, 6028, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6028002, 6028, 'sName', '账户', 1, 0, 1, 140, 0, 0, 0, 0),
 (6028003, 6028, 'sNo', '账号', 1, 0, 2, 150, 0, 0, 0, 0),
 (6028004, 6028, 'sType', '账户类型', 2, 6416, 3, 90, 0, 0, 0, 0),
 (6028005, 6028, 'sbankreg', '开户行', 1, 0, 4, 160, 0, 0, 0, 0),
 (6028006, 6028, 'fremain', '账户余额', 0, 1, 5, 90, 0, 0, 0, 0),
 (6028007, 6028, 'shabitus', '状态', 2, 0, 6, 60, 0, 0, 0, 0),
 (6028008, 6028, 'sSortName', '类别', 3, 6513, 7, 80, 1, 0, 0, 0),
 (6028009, 6028, 'sSortNo', '类别编码', 4, 0, 8, 70, 1, 0, 0, 0);

-- The sales contracts' categories are the lookup list's own rows.
INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (7001, '销售合同分类', '合同管理', 3);

-- A demonstration sales contract in progress with the first demonstration
-- customer, and the unit's two accounts in use.
INSERT INTO tjConBaseInfo (iID, sSortNo, sSortName, sNo, sName, sConCompany, sServiceCompany, fMoney, shabitus,
  sWritePeople, sReserve1, dDate, sMoneyType, iFk6061, iFk6063, sConType)
VALUES (1, '0001', '产品销售合同', 'HX-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-8 days'), 3) || '-000001',
  '打印设备年度供货', COALESCE((SELECT sName FROM tlcustomercom WHERE iID = 3), '南京华远电子有限公司'),
  '上海瑞丰科技有限公司', 7600, '进行中', 'admin', '张明',
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-8 days'), '人民币', 3, 1, '销售合同');
INSERT INTO tjConProLit (iID, iFK7001, iRowNo, sNo, sName, specif, sUnit, iNumber, fEachPrice, fdisprice,
  fTotalPrice, fRealTotalPrice, fReserve1, funProCout, sSortInfo, sSortName, sSortNo, dDate, sReserve2, swarehouse)
SELECT 1, 1, 1, 'CP251116-000001', '激光打印机', 'A4黑白', '台', 4, 1580, 1500, 6320, 6000, 1180, 4, sNo, sSortName,
  sSortNo, dDate, sConCompany, '总仓' FROM tjConBaseInfo WHERE iID = 1
UNION ALL
SELECT 2, 1, 2, 'CP251231-000006', '硒鼓', 'LJ-2400适用', '个', 5, 320, 320, 1600, 1600, 185, 5, sNo, sSortName,
  sSortNo, dDate, sConCompany, '总仓' FROM tjConBaseInfo WHERE iID = 1;
UPDATE TllMyTable_f SET iValue = 1 WHERE iSerNo = 7001;
UPDATE TllMyTable_f SET iValue = 2 WHERE iSerNo = 7010;

INSERT INTO tlledgermanage (iID, sSortNo, sSortName, sNo, sName, sbankreg, fremain, sType, shabitus, sEmAgent, dDate,
  iFk6063, sComOwner) VALUES
 (1, '0001', '总部', '31001550400050012345', '基本存款账户', '中国建设银行上海浦东支行', 127980, '基本户', '使用中', '赵磊',
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-200 days'), 1, '上海瑞丰科技有限公司'),
 (2, '0001', '总部', '6222021001098765432', '一般结算账户', '中国工商银行上海分行', 38000, '一般户', '使用中', '赵磊',
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-150 days'), 1, '上海瑞丰科技有限公司');
UPDATE TllMyTable_f SET iValue = 2 WHERE iSerNo = 6028;

-- A customer or dealer has at most one prepayment account, whichever way
-- the account is made (editor, import, generic edit window).
CREATE UNIQUE INDEX ux_tlledgermanage_prepay_customer ON tlledgermanage (iFk6061)
  WHERE sType = '业务单位预存货款' AND iFk6061 > 0;
CREATE UNIQUE INDEX ux_tlledgermanage_prepay_dealer ON tlledgermanage (iFk6066)
  WHERE sType = '业务单位预存货款' AND iFk6066 > 0;

-- Income and expense slips (6031) and transfers (6099): each booked one
-- has moved its accounts' fremain by its amount.
CREATE TABLE tlledmielit (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT,
  sSortName TEXT,
  sNo TEXT,
  finmoney REAL DEFAULT 0,
  fexmoney REAL DEFAULT 0,
  fremain REAL DEFAULT 0,
  sBnkName TEXT,
  sBnkNo TEXT,
  sEmAgent TEXT,
  shabitus TEXT,
  smode TEXT,
  sName TEXT,
  sCompay TEXT,
  dDate TEXT,
  sMemo TEXT,
  sBigMoney TEXT,
  iFk6028 INTEGER DEFAULT -1,
  sInvoice TEXT,
  sSortinfo TEXT,
  iFK6071 INTEGER DEFAULT -1
);
CREATE INDEX ix_tlledmielit_sortno ON tlledmielit (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlledmielit_no ON tlledmielit (sNo COLLATE NOCASE);
CREATE INDEX ix_tlledmielit_date ON tlledmielit (dDate);
CREATE INDEX ix_tlledmielit_account ON tlledmielit (iFk6028);
CREATE INDEX ix_tlledmielit_stockin ON tlledmielit (iFK6071, shabitus, fexmoney);

CREATE TABLE tlledgerzz (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT,
  sSortName TEXT,
  sNo TEXT,
  sName TEXT,
  sLegSour TEXT,
  sLegNoSour TEXT,
  sBankSour TEXT,
  sLegNow TEXT,
  sLegNoNow TEXT,
  sBankNow TEXT,
  fMoney REAL DEFAULT 0,
  sEmAgent TEXT,
  shabitus TEXT,
  dDate TEXT,
  sMemo TEXT,
  iFk6028 INTEGER DEFAULT -1,
  iFkE6028 INTEGER DEFAULT -1,
  sReserve1 TEXT
);
CREATE INDEX ix_tlledgerzz_sortno ON tlledgerzz (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlledgerzz_no ON tlledgerzz (sNo COLLATE NOCASE);
CREATE INDEX ix_tlledgerzz_date ON tlledgerzz (dDate);
CREATE INDEX ix_tlledgerzz_source ON tlledgerzz (iFk6028);
CREATE INDEX ix_tlledgerzz_target ON tlledgerzz (iFkE6028);
CREATE INDEX ix_tlsalgmoney_account ON tlsalgmoney (iFK6028);

INSERT OR REPLACE INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, sOwnerSortNo,
  iMgIndex, iValue, ishow, iUnExtrs, iStatCurr, iSortTypeNo, iFilterOrSqlTxt, iMysys, iExoFM, sTopicName) VALUES
 (6031, qv_scramble('tlledmielit'), qv_scramble('账户其它收支记录'), qv_scramble('iID'), qv_scramble('sSortNo'), '0902',
  42, 0, 1, 0, 0, 6513, 0, 2, 1, qv_scramble('shabitus')),
 (6099, qv_scramble('tlledgerzz'), qv_scramble('转账'), qv_scramble('iID'), qv_scramble('sSortNo'), '0903',
  42, 0, 1, 0, 0, 6513, 0, 2, 1, qv_scramble('shabitus'));

INSERT INTO TllMyFiled_f (iID, iSerNo, sFieldName, sFieldNameAli, iFieldType, iFieldSort, iNo, iwidth, iFieldshow, iUnshowD, iFieldInput, iCustomField) VALUES
 (6031001, 6031, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6031002, 6031, 'sNo', '编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6031003, 6031, 'sName', '摘要', 2, 6478, 2, 120, 0, 0, 0, 0),
 (6031004, 6031, 'finmoney', '收到金额', 0, 1, 3, 80, 0, 0, 0, 0),
 (6031005, 6031, 'fexmoney', '支出金额', 0, 1, 4, 80, 0, 0, 0, 0),
 (6031006, 6031, 'shabitus', '状态', 2, 0, 5, 60, 0, 0, 0, 0),
 (6031007, 6031, 'sBnkName', '单位账户', 1, 0, 6, 130, 0, 0, 0, 0),
 (6031008, 6031, 'sCompay', '对方单位', 1, 0, 7, 160, 0, 0, 0, 0),
 (6031009, 6031, 'dDate', '日期', -1, 0, 8, 90, 0, 0, 0, 0),
 (6031010, 6031, 'sEmAgent', '经办人', 1, 0, 9, 70, 0, 0, 0, 0),
 (6031011, 6031, 'sSortName', '类别', 3, 6513, 10, 80, 1, 0, 0, 0),
 (6031012, 6031, 'sSortNo', '类别编码', 4, 0, 11, 70, 1, 0, 0, 0),
 (6099001, 6099, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6099002, 6099, 'sNo', '编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6099003, 6099, 'sName', '摘要', 2, 6672, 2, 100, 0, 0, 0, 0),
 (6099004, 6099, 'sLegSour', '转出账户', 1, 0, 3, 130, 0, 0, 0, 0),
 (6099005, 6099, 'sLegNow', '转入账户', 1, 0, 4, 130, 0, 0, 0, 0),
 (6099006, 6099, 'fMoney', '转账金额', 0, 1, 5, 80, 0, 0, 0, 0),
 (6099007, 6099, 'shabitus', '状态', 2, 0, 6, 60, 0, 0, 0, 0),
 (6099008, 6099, 'dDate', '日期', -1, 0, 7, 90, 0, 0, 0, 0),
 (6099009, 6099, 'sEmAgent', '经办人', 1, 0, 8, 70, 0, 0, 0, 0),
 (6099010, 6099, 'sSortName', '类别', 3, 6513, 9, 80, 1, 0, 0, 0),
 (6099011, 6099, 'sSortNo', '类别编码', 4, 0, 10, 70, 1, 0, 0, 0);

-- Demonstration money: the company's cash box, the first demonstration
-- customer's prepayment account topped up by a slip, an office expense
-- paid from the bank, and a cash withdrawal. The balances include what
-- these documents booked.
INSERT INTO tlledgermanage (iID, sSortNo, sSortName, sNo, sName, sbankreg, fremain, sType, shabitus, sEmAgent, dDate,
  iFk6063, sComOwner, fcremoney, iFk6061, iFk6066) VALUES
 (3, '0001', '总部', 'ZH-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-150 days'), 3) || '-000003', '本单位出纳管理现金',
  '本单位出纳的保险柜', 3000, '本单位现金', '使用中', '赵磊', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-150 days'),
  1, '上海瑞丰科技有限公司', 0, -1, -1),
 (4, '0001', '总部', COALESCE((SELECT sNo FROM tlcustomercom WHERE iID = 1), 'KU-000001'),
  COALESCE((SELECT sName FROM tlcustomercom WHERE iID = 1), '上海恒信科技有限公司'), '本单位财务中心[销售]', 5000,
  '业务单位预存货款', '使用中', '赵磊', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-20 days'), 1, '上海瑞丰科技有限公司',
  2000, 1, -1);
UPDATE TllMyTable_f SET iValue = 4 WHERE iSerNo = 6028;
INSERT INTO tlledmielit (iID, sSortNo, sSortName, sNo, finmoney, fexmoney, fremain, sBnkName, sBnkNo, sEmAgent, shabitus,
  smode, sName, sCompay, dDate, iFk6028, iFK6071)
SELECT 1, '0001', '总部', 'SK-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-20 days'), 3) || '-000001', 5000, 0, 5000,
  sName, sNo, '赵磊', '已到账', '转账', '预付货款充值', sName, strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-20 days'), iID, -1
FROM tlledgermanage WHERE iID = 4
UNION ALL
SELECT 2, '0001', '总部', 'SK-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-12 days'), 3) || '-000002', 0, 1200, 126780,
  sName, sNo, '赵磊', '已支出', '转账', '办公用品', '上海晨光文具店', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-12 days'),
  iID, -1
FROM tlledgermanage WHERE iID = 1;
UPDATE TllMyTable_f SET iValue = 2 WHERE iSerNo = 6031;
INSERT INTO tlledgerzz (iID, sSortNo, sSortName, sNo, sName, sLegSour, sLegNoSour, sBankSour, sLegNow, sLegNoNow, sBankNow,
  fMoney, sEmAgent, shabitus, dDate, iFk6028, iFkE6028, sReserve1)
SELECT 1, '0001', '总部', 'ZZ-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-7 days'), 3) || '-000001', '提现金',
  s.sName, s.sNo, s.sbankreg, t.sName, t.sNo, t.sbankreg, 2000, '赵磊', '已转账',
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-7 days'), s.iID, t.iID, '提现'
FROM tlledgermanage s, tlledgermanage t WHERE s.iID = 1 AND t.iID = 3;
UPDATE TllMyTable_f SET iValue = 1 WHERE iSerNo = 6099;

-- Only the running contracts, by their end: the team's work desk counts
-- those ending in a month from the index alone. Its condition carries the
-- same unary plus as the index's, so that other searches of the running
-- contracts, which want them in entry order, keep to their own indexes.
CREATE INDEX ix_tjConBaseInfo_running_end ON tjConBaseInfo (dEndDate, shabitus) WHERE +shabitus='进行中';
CREATE INDEX ix_tjBuyConBaseInfo_running_end ON tjBuyConBaseInfo (dEndDate, shabitus) WHERE +shabitus='进行中';
-- The running contracts of one salesman or writer, newest first, for the
-- user's own work desk: one index for each column that may name him.
CREATE INDEX ix_tjConBaseInfo_salesman_running ON tjConBaseInfo (sReserve1, shabitus, dDate);
CREATE INDEX ix_tjConBaseInfo_second_running ON tjConBaseInfo (sReserve2, shabitus, dDate);
CREATE INDEX ix_tjBuyConBaseInfo_writer_running ON tjBuyConBaseInfo (sWritePeople, shabitus, dDate);
CREATE INDEX ix_tjBuyConBaseInfo_salesman_running ON tjBuyConBaseInfo (sReserve1, shabitus, dDate);
CREATE INDEX ix_tjBuyConBaseInfo_second_running ON tjBuyConBaseInfo (sReserve2, shabitus, dDate);
