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
  COALESCE((SELECT sName FROM tjsupplcust WHERE iID = 1), '东莞惠达办公设备有限公司'), 9520, '进行中', 'admin', '赵磊',
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-5 days'), '人民币', 1, 9520, '采购合同');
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

INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (7001, '销售合同分类', '合同管理', 3);
INSERT OR IGNORE INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES
 (7130, 7001, '产品销售合同', '0001'), (7131, 7001, '项目合同', '0002');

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
 (1, '0001', '总部', '31001550400050012345', '基本存款账户', '中国建设银行上海浦东支行', 125000, '基本户', '使用中', '赵磊',
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-200 days'), 1, '上海瑞丰科技有限公司'),
 (2, '0001', '总部', '6222021001098765432', '一般结算账户', '中国工商银行上海分行', 38000, '一般户', '使用中', '赵磊',
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-150 days'), 1, '上海瑞丰科技有限公司');
UPDATE TllMyTable_f SET iValue = 2 WHERE iSerNo = 6028;
