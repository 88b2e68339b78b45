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
