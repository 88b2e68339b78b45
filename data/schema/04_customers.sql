-- Customers (6061), dealers (6066) and suppliers (7002) with their personal
-- views (6104, 6105, 6106) and their contacts (6067, 6068, 6069): the tables,
-- their indexes and substring search indexes, the catalogue and column
-- catalogue rows, the category tree of the customers (lookup type 6511, ids
-- 5000-5099), the partner lookup lists (ids 5100-5299) and demonstration
-- customers, dealers, suppliers and contacts.

CREATE TABLE tlcustomercom (
  iID INTEGER PRIMARY KEY,
  sNo TEXT,
  sSortNo TEXT,
  sSortName TEXT,
  sName TEXT,
  sSimpleName TEXT,
  sSpelling TEXT,
  sPhone TEXT,
  sFax TEXT,
  sEmail TEXT,
  sWeb TEXT,
  sAddress TEXT,
  sPostCode TEXT,
  sCountry TEXT DEFAULT '中国',
  sProvince TEXT,
  sCity TEXT,
  sArea TEXT,
  sZone TEXT,
  sOringal TEXT,
  sMainlm TEXT,
  sAttribution TEXT,
  sHonorStage TEXT,
  sImportant TEXT,
  sLawMan TEXT,
  sBankName TEXT,
  sBankNo TEXT,
  sTaxNo TEXT,
  sTypeinvo TEXT,
  sComInvo TEXT,
  sNoManagLic TEXT,
  fmarkmoney REAL DEFAULT 0,
  smarkadd TEXT,
  iemcount INTEGER DEFAULT 0,
  stradefame TEXT,
  sceoname TEXT,
  smainwork TEXT,
  sJudge TEXT DEFAULT '未审核',
  sResponPeople TEXT,
  sWritePeople TEXT,
  sReserve1 TEXT,
  dDate TEXT,
  dReserve1 TEXT,
  dReserve2 TEXT,
  sMemo TEXT,
  sSelf1 TEXT, sSelf2 TEXT, sSelf3 TEXT, sSelf4 TEXT, sSelf5 TEXT,
  sSelf6 TEXT, sSelf7 TEXT, sSelf8 TEXT, sSelf9 TEXT, sSelf10 TEXT
);
-- Lists filter by category prefix, name prefix and number prefix (LIKE, which
-- only uses an index whose collation is NOCASE), by date ranges and owners.
-- The category index also holds the category name and the date: the
-- statistics count a category branch's customers by category, day, month or
-- year from the index alone, without reading the customers' wide rows.
CREATE INDEX ix_tlcustomercom_sortno ON tlcustomercom (sSortNo COLLATE NOCASE, sSortName, dDate);
-- The name index carries the salesman and the entry date, and the salesman
-- index the name: a combined condition on the name's beginning, the
-- salesman and the date is answered from whichever index the database
-- starts with (by the table's statistics, or without them), without
-- reading each customer's row.
CREATE INDEX ix_tlcustomercom_name ON tlcustomercom (sName COLLATE NOCASE, sResponPeople COLLATE NOCASE, dDate);
CREATE INDEX ix_tlcustomercom_no ON tlcustomercom (sNo COLLATE NOCASE);
-- The date index carries the owners: a period of one salesman's records
-- ("this week" with the person filter) is counted and found from the index
-- alone, without reading a row of every customer of the period. With the
-- category code, the statistics of the whole tree count the customers of
-- each day in the index's order, without sorting a million entries by date.
CREATE INDEX ix_tlcustomercom_date ON tlcustomercom (dDate, sResponPeople, sWritePeople, sSortNo);
-- The last contact beside the next one: the customers due on a day who
-- were not contacted since are counted from the index alone.
CREATE INDEX ix_tlcustomercom_next ON tlcustomercom (dReserve1, dReserve2);
CREATE INDEX ix_tlcustomercom_last ON tlcustomercom (dReserve2);
-- With the date: a user's newest customer, and one salesman's customers
-- of a period newest first, are found from the index alone (an exact
-- comparison of the salesman beside it is answered from the index too).
CREATE INDEX ix_tlcustomercom_respon ON tlcustomercom (sResponPeople COLLATE NOCASE, dDate, sName COLLATE NOCASE);
CREATE INDEX ix_tlcustomercom_write ON tlcustomercom (sWritePeople COLLATE NOCASE);
-- The topic column (stage): its values are listed and matched.
CREATE INDEX ix_tlcustomercom_stage ON tlcustomercom (sReserve1 COLLATE NOCASE);
-- The stage pages show one salesman's customers in the order they were
-- entered, and the reserve page newest first: read in that order, a page
-- stops at its last row instead of sorting all of his customers. Those due
-- on a day are found by the index of salesman, next contact and stage
-- (ix_tlcustomercom_owner_next). The shared
-- pool and the alert lists show one salesman's customers by category.
-- Every index holding the salesman is rewritten for each customer a
-- hand-over moves: none is kept that another one already serves.
CREATE INDEX ix_tlcustomercom_stageowner ON tlcustomercom (sReserve1, sResponPeople);
CREATE INDEX ix_tlcustomercom_stagedate ON tlcustomercom (sReserve1, sResponPeople, dDate);
CREATE INDEX ix_tlcustomercom_pool ON tlcustomercom (sResponPeople, sSortNo);
-- The similar-record test of the partner editor compares telephone, fax, web
-- and mail addresses as whole texts.
CREATE INDEX ix_tlcustomercom_phone ON tlcustomercom (sPhone COLLATE NOCASE);
CREATE INDEX ix_tlcustomercom_fax ON tlcustomercom (sFax COLLATE NOCASE);
CREATE INDEX ix_tlcustomercom_web ON tlcustomercom (sWeb COLLATE NOCASE);
CREATE INDEX ix_tlcustomercom_email ON tlcustomercom (sEmail COLLATE NOCASE);

-- Dealers and suppliers: the same columns as the customers.
CREATE TABLE tlsalecustom (
  iID INTEGER PRIMARY KEY,
  sNo TEXT,
  sSortNo TEXT,
  sSortName TEXT,
  sName TEXT,
  sSimpleName TEXT,
  sSpelling TEXT,
  sPhone TEXT,
  sFax TEXT,
  sEmail TEXT,
  sWeb TEXT,
  sAddress TEXT,
  sPostCode TEXT,
  sCountry TEXT DEFAULT '中国',
  sProvince TEXT,
  sCity TEXT,
  sArea TEXT,
  sZone TEXT,
  sOringal TEXT,
  sMainlm TEXT,
  sAttribution TEXT,
  sHonorStage TEXT,
  sImportant TEXT,
  sLawMan TEXT,
  sBankName TEXT,
  sBankNo TEXT,
  sTaxNo TEXT,
  sTypeinvo TEXT,
  sComInvo TEXT,
  sNoManagLic TEXT,
  fmarkmoney REAL DEFAULT 0,
  smarkadd TEXT,
  iemcount INTEGER DEFAULT 0,
  stradefame TEXT,
  sceoname TEXT,
  smainwork TEXT,
  sJudge TEXT DEFAULT '未审核',
  sResponPeople TEXT,
  sWritePeople TEXT,
  sReserve1 TEXT,
  dDate TEXT,
  dReserve1 TEXT,
  dReserve2 TEXT,
  sMemo TEXT,
  sSelf1 TEXT, sSelf2 TEXT, sSelf3 TEXT, sSelf4 TEXT, sSelf5 TEXT,
  sSelf6 TEXT, sSelf7 TEXT, sSelf8 TEXT, sSelf9 TEXT, sSelf10 TEXT
);
CREATE INDEX ix_tlsalecustom_sortno ON tlsalecustom (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlsalecustom_name ON tlsalecustom (sName COLLATE NOCASE);
CREATE INDEX ix_tlsalecustom_no ON tlsalecustom (sNo COLLATE NOCASE);
CREATE INDEX ix_tlsalecustom_date ON tlsalecustom (dDate, sResponPeople, sWritePeople, sSortNo);
CREATE INDEX ix_tlsalecustom_next ON tlsalecustom (dReserve1);
CREATE INDEX ix_tlsalecustom_respon ON tlsalecustom (sResponPeople COLLATE NOCASE);
CREATE INDEX ix_tlsalecustom_write ON tlsalecustom (sWritePeople COLLATE NOCASE);
CREATE INDEX ix_tlsalecustom_phone ON tlsalecustom (sPhone COLLATE NOCASE);
CREATE INDEX ix_tlsalecustom_fax ON tlsalecustom (sFax COLLATE NOCASE);
CREATE INDEX ix_tlsalecustom_web ON tlsalecustom (sWeb COLLATE NOCASE);
CREATE INDEX ix_tlsalecustom_email ON tlsalecustom (sEmail COLLATE NOCASE);

CREATE TABLE tjsupplcust (
  iID INTEGER PRIMARY KEY,
  sNo TEXT,
  sSortNo TEXT,
  sSortName TEXT,
  sName TEXT,
  sSimpleName TEXT,
  sSpelling TEXT,
  sPhone TEXT,
  sFax TEXT,
  sEmail TEXT,
  sWeb TEXT,
  sAddress TEXT,
  sPostCode TEXT,
  sCountry TEXT DEFAULT '中国',
  sProvince TEXT,
  sCity TEXT,
  sArea TEXT,
  sZone TEXT,
  sOringal TEXT,
  sMainlm TEXT,
  sAttribution TEXT,
  sHonorStage TEXT,
  sImportant TEXT,
  sLawMan TEXT,
  sBankName TEXT,
  sBankNo TEXT,
  sTaxNo TEXT,
  sTypeinvo TEXT,
  sComInvo TEXT,
  sNoManagLic TEXT,
  fmarkmoney REAL DEFAULT 0,
  smarkadd TEXT,
  iemcount INTEGER DEFAULT 0,
  stradefame TEXT,
  sceoname TEXT,
  smainwork TEXT,
  sJudge TEXT DEFAULT '未审核',
  sResponPeople TEXT,
  sWritePeople TEXT,
  sReserve1 TEXT,
  dDate TEXT,
  dReserve1 TEXT,
  dReserve2 TEXT,
  sMemo TEXT,
  sSelf1 TEXT, sSelf2 TEXT, sSelf3 TEXT, sSelf4 TEXT, sSelf5 TEXT,
  sSelf6 TEXT, sSelf7 TEXT, sSelf8 TEXT, sSelf9 TEXT, sSelf10 TEXT
);
CREATE INDEX ix_tjsupplcust_sortno ON tjsupplcust (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tjsupplcust_name ON tjsupplcust (sName COLLATE NOCASE);
CREATE INDEX ix_tjsupplcust_no ON tjsupplcust (sNo COLLATE NOCASE);
CREATE INDEX ix_tjsupplcust_date ON tjsupplcust (dDate, sResponPeople, sWritePeople, sSortNo);
CREATE INDEX ix_tjsupplcust_next ON tjsupplcust (dReserve1);
CREATE INDEX ix_tjsupplcust_respon ON tjsupplcust (sResponPeople COLLATE NOCASE);
CREATE INDEX ix_tjsupplcust_write ON tjsupplcust (sWritePeople COLLATE NOCASE);
CREATE INDEX ix_tjsupplcust_phone ON tjsupplcust (sPhone COLLATE NOCASE);
CREATE INDEX ix_tjsupplcust_fax ON tjsupplcust (sFax COLLATE NOCASE);
CREATE INDEX ix_tjsupplcust_web ON tjsupplcust (sWeb COLLATE NOCASE);
CREATE INDEX ix_tjsupplcust_email ON tjsupplcust (sEmail COLLATE NOCASE);

-- Contact persons of the three partner kinds (one shape, the parent link
-- column by kind).
CREATE TABLE tlcustlm (
  iID INTEGER PRIMARY KEY,
  iFK6061 INTEGER DEFAULT -1,
  sNo TEXT,
  sSortNo TEXT,
  sSortName TEXT,
  sName TEXT,
  sSex TEXT,
  sCompany TEXT,
  sDept TEXT,
  sDuty TEXT,
  sTel TEXT,
  sPhone TEXT,
  sFax TEXT,
  sMobel TEXT,
  sMail TEXT,
  sHome TEXT,
  sICQ TEXT,
  sAddr1 TEXT,
  sCode TEXT,
  dtBirth TEXT,
  dMedate TEXT,
  sBlood TEXT,
  sMemo TEXT,
  dDate TEXT,
  sReserve1 TEXT
);
CREATE INDEX ix_tlcustlm_parent ON tlcustlm (iFK6061, sName);
CREATE INDEX ix_tlcustlm_sortno ON tlcustlm (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlcustlm_name ON tlcustlm (sName COLLATE NOCASE);
CREATE INDEX ix_tlcustlm_no ON tlcustlm (sNo COLLATE NOCASE);
CREATE INDEX ix_tlcustlm_date ON tlcustlm (dDate);
CREATE INDEX ix_tlcustlm_salesman ON tlcustlm (sReserve1 COLLATE NOCASE);
-- A salesman's contacts by the month of their birthday (the expression is
-- the one the work desk's condition writes), in birthday order.
CREATE INDEX ix_tlcustlm_owner_birthmonth ON tlcustlm (sReserve1, substr(dtBirth,6,2), dtBirth);
CREATE TABLE tlsalelm (
  iID INTEGER PRIMARY KEY,
  iFK6066 INTEGER DEFAULT -1,
  sNo TEXT,
  sSortNo TEXT,
  sSortName TEXT,
  sName TEXT,
  sSex TEXT,
  sCompany TEXT,
  sDept TEXT,
  sDuty TEXT,
  sTel TEXT,
  sPhone TEXT,
  sFax TEXT,
  sMobel TEXT,
  sMail TEXT,
  sHome TEXT,
  sICQ TEXT,
  sAddr1 TEXT,
  sCode TEXT,
  dtBirth TEXT,
  dMedate TEXT,
  sBlood TEXT,
  sMemo TEXT,
  dDate TEXT,
  sReserve1 TEXT
);
CREATE INDEX ix_tlsalelm_parent ON tlsalelm (iFK6066, sName);
CREATE INDEX ix_tlsalelm_sortno ON tlsalelm (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlsalelm_name ON tlsalelm (sName COLLATE NOCASE);
CREATE INDEX ix_tlsalelm_no ON tlsalelm (sNo COLLATE NOCASE);
CREATE INDEX ix_tlsalelm_date ON tlsalelm (dDate);
CREATE INDEX ix_tlsalelm_salesman ON tlsalelm (sReserve1 COLLATE NOCASE);
CREATE TABLE tlsuppllm (
  iID INTEGER PRIMARY KEY,
  iFK7002 INTEGER DEFAULT -1,
  sNo TEXT,
  sSortNo TEXT,
  sSortName TEXT,
  sName TEXT,
  sSex TEXT,
  sCompany TEXT,
  sDept TEXT,
  sDuty TEXT,
  sTel TEXT,
  sPhone TEXT,
  sFax TEXT,
  sMobel TEXT,
  sMail TEXT,
  sHome TEXT,
  sICQ TEXT,
  sAddr1 TEXT,
  sCode TEXT,
  dtBirth TEXT,
  dMedate TEXT,
  sBlood TEXT,
  sMemo TEXT,
  dDate TEXT,
  sReserve1 TEXT
);
CREATE INDEX ix_tlsuppllm_parent ON tlsuppllm (iFK7002, sName);
CREATE INDEX ix_tlsuppllm_sortno ON tlsuppllm (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlsuppllm_name ON tlsuppllm (sName COLLATE NOCASE);
CREATE INDEX ix_tlsuppllm_no ON tlsuppllm (sNo COLLATE NOCASE);
CREATE INDEX ix_tlsuppllm_date ON tlsuppllm (dDate);
CREATE INDEX ix_tlsuppllm_salesman ON tlsuppllm (sReserve1 COLLATE NOCASE);

-- Substring search (names, numbers and addresses containing a typed text)
-- through trigram indexes: made and kept up to date by the program at
-- start (PartnerStore::ensureIndexes), as the product index is.

-- Catalogue rows (texts scrambled as the catalogue stores them). Customers
-- are listed by the generic list window and edited in their own editor
-- (iMysys 2 with iExoFM 1).
INSERT OR REPLACE INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, sOwnerSortNo,
  iMgIndex, iValue, ishow, iUnExtrs, iStatCurr, iSortTypeNo, iFilterOrSqlTxt, sFilter, sSqlTxt, iMysys, iExoFM,
  sTopicName)
VALUES (6061, qv_scramble('tlcustomercom'), qv_scramble('客户单位'), qv_scramble('iID'), qv_scramble('sSortNo'), '0201',
  5, 0, 1, 0, 0, 6511, 0, NULL, NULL, 2, 1, qv_scramble('sReserve1'));
INSERT OR REPLACE INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, sOwnerSortNo,
  iMgIndex, iValue, ishow, iUnExtrs, iStatCurr, iSortTypeNo, iFilterOrSqlTxt, sFilter, sSqlTxt, iMysys, sTopicName)
VALUES (6104, qv_scramble('tlcustomercom'), qv_scramble('我的客户单位'), qv_scramble('iID'), qv_scramble('sSortNo'), '0202',
  5, 0, 1, 0, 0, 6511, 0, NULL, NULL, 0, qv_scramble('sReserve1'));

-- Column catalogue of the customers (ids 6061001-6061099).
INSERT INTO TllMyFiled_f (iID, iSerNo, sFieldName, sFieldNameAli, iFieldType, iFieldSort, iNo, iwidth, iFieldshow, iUnshowD, iFieldInput, iCustomField) VALUES
 (6061001, 6061, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6061002, 6061, 'sNo', '客户编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6061003, 6061, 'sName', '单位名称', 1, 0, 2, 220, 0, 0, 0, 0),
 (6061004, 6061, 'sSortName', '客户类别', 3, 6511, 3, 90, 0, 0, 0, 0),
 (6061005, 6061, 'sMainlm', '主联系人', 1, 0, 4, 70, 0, 0, 0, 0),
 (6061006, 6061, 'sPhone', '电话', 1, 0, 5, 110, 0, 0, 0, 0),
 (6061007, 6061, 'sProvince', '省', 1, 0, 6, 60, 0, 0, 0, 0),
 (6061008, 6061, 'sCity', '市', 1, 0, 7, 60, 0, 0, 0, 0),
 (6061009, 6061, 'sZone', '行业', 2, 7069, 8, 80, 0, 0, 0, 0),
 (6061010, 6061, 'sReserve1', '阶段类型', 2, 0, 9, 70, 0, 0, 0, 0),
 (6061011, 6061, 'sResponPeople', '业务员', 1, 0, 10, 80, 0, 0, 0, 0),
 (6061012, 6061, 'sWritePeople', '客服', 1, 0, 11, 80, 0, 0, 0, 0),
 (6061013, 6061, 'dDate', '录入日期', -1, 0, 12, 90, 0, 0, 0, 0),
 (6061014, 6061, 'dReserve1', '下次联系', -1, 0, 13, 90, 0, 0, 0, 0),
 (6061015, 6061, 'dReserve2', '上次联系', -1, 0, 14, 90, 0, 0, 0, 0),
 (6061016, 6061, 'sSortNo', '类别编码', 4, 0, 15, 70, 1, 0, 0, 0),
 (6061017, 6061, 'sSimpleName', '企业简称', 1, 0, 16, 100, 1, 0, 0, 0),
 (6061018, 6061, 'sSpelling', '拼音码', 4, 0, 17, 70, 1, 1, 0, 0),
 (6061019, 6061, 'sFax', '传真', 1, 0, 18, 100, 1, 0, 0, 0),
 (6061020, 6061, 'sEmail', '邮件', 1, 0, 19, 140, 1, 0, 0, 0),
 (6061021, 6061, 'sWeb', '网址', 1, 0, 20, 140, 1, 0, 0, 0),
 (6061022, 6061, 'sAddress', '地址', 1, 0, 21, 200, 1, 0, 0, 0),
 (6061023, 6061, 'sPostCode', '邮编', 1, 0, 22, 60, 1, 0, 0, 0),
 (6061024, 6061, 'sCountry', '国家', 2, 7074, 23, 60, 1, 0, 0, 0),
 (6061025, 6061, 'sArea', '所在地区', 2, 7075, 24, 80, 1, 0, 0, 0),
 (6061026, 6061, 'sOringal', '来源', 2, 7073, 25, 80, 1, 0, 0, 0),
 (6061027, 6061, 'sAttribution', '单位性质', 2, 7068, 26, 80, 1, 0, 0, 0),
 (6061028, 6061, 'sHonorStage', '信誉', 2, 7070, 27, 60, 1, 0, 0, 0),
 (6061029, 6061, 'sImportant', '重要', 2, 7071, 28, 60, 1, 0, 0, 0),
 (6061030, 6061, 'sLawMan', '法人', 1, 0, 29, 70, 1, 0, 0, 0),
 (6061031, 6061, 'sBankName', '开户银行', 2, 7072, 30, 120, 1, 0, 0, 0),
 (6061032, 6061, 'sBankNo', '银行账号', 1, 0, 31, 140, 1, 0, 0, 0),
 (6061033, 6061, 'sTaxNo', '税号', 1, 0, 32, 140, 1, 0, 0, 0),
 (6061034, 6061, 'sTypeinvo', '发票类型', 2, 6413, 33, 80, 1, 0, 0, 0),
 (6061035, 6061, 'sComInvo', '开票抬头', 1, 0, 34, 200, 1, 0, 0, 0),
 (6061036, 6061, 'sNoManagLic', '营业执照', 1, 0, 35, 140, 1, 0, 0, 0),
 (6061037, 6061, 'fmarkmoney', '注册资金(万)', 0, 1, 36, 90, 1, 0, 0, 0),
 (6061038, 6061, 'smarkadd', '注册地址', 1, 0, 37, 200, 1, 0, 0, 0),
 (6061039, 6061, 'iemcount', '人员规模', 0, 0, 38, 70, 1, 0, 0, 0),
 (6061040, 6061, 'stradefame', '业内名气', 2, 6532, 39, 80, 1, 0, 0, 0),
 (6061041, 6061, 'sceoname', '老总姓名', 1, 0, 40, 70, 1, 0, 0, 0),
 (6061042, 6061, 'smainwork', '主营', 2, 6531, 41, 120, 1, 0, 0, 0),
 (6061043, 6061, 'sJudge', '审核', 1, 0, 42, 60, 1, 0, 0, 0),
 (6061044, 6061, 'sMemo', '备注说明', 1, 0, 43, 200, 1, 0, 0, 0),
 (6061045, 6061, 'sSelf1', '自定义一', 1, 7083, 44, 80, 1, 0, 0, 1),
 (6061046, 6061, 'sSelf2', '自定义二', 1, 7083, 45, 80, 1, 0, 0, 1),
 (6061047, 6061, 'sSelf3', '自定义三', 1, 7083, 46, 80, 1, 0, 0, 1),
 (6061048, 6061, 'sSelf4', '自定义四', 1, 7083, 47, 80, 1, 0, 0, 1),
 (6061049, 6061, 'sSelf5', '自定义五', 1, 7083, 48, 80, 1, 0, 0, 1),
 (6061050, 6061, 'sSelf6', '自定义六', 1, 7083, 49, 80, 1, 0, 0, 1),
 (6061051, 6061, 'sSelf7', '自定义七', 1, 7083, 50, 80, 1, 0, 0, 1),
 (6061052, 6061, 'sSelf8', '自定义八', 1, 7083, 51, 80, 1, 0, 0, 1),
 (6061053, 6061, 'sSelf9', '自定义九', 1, 7083, 52, 80, 1, 0, 0, 1),
 (6061054, 6061, 'sSelf10', '自定义十', 1, 7083, 53, 80, 1, 0, 0, 1);

-- Category tree of the customers (lookup type 6511), two characters a level.
INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (6511, '客户类别', '6511', 3);
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, fReserve1) VALUES
 (5000, 6511, '所有客户', '00', 0),
 (5001, 6511, '重点客户', '0001', 1),
 (5002, 6511, '战略合作客户', '000101', 2),
 (5003, 6511, '大客户', '000102', 3),
 (5004, 6511, '普通客户', '0002', 4),
 (5005, 6511, '华东区', '000201', 5),
 (5006, 6511, '华南区', '000202', 6),
 (5007, 6511, '华北区', '000203', 7),
 (5008, 6511, '西部区', '000204', 8),
 (5009, 6511, '潜在客户', '0003', 9),
 (5010, 6511, '流失客户', '0004', 10);

-- Demonstration customers: 360 companies entered over the last two years
-- (a few every week, some today), spread over the categories and salesmen.
INSERT INTO tlcustomercom (iID, sNo, sSortNo, sSortName, sName, sSimpleName, sSpelling, sPhone, sFax, sEmail, sAddress,
  sPostCode, sCountry, sProvince, sCity, sZone, sMainlm, sJudge, sResponPeople, sWritePeople, sReserve1, dDate, dReserve1,
  dReserve2, fmarkmoney, iemcount, sMemo)
WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < 360),
lists(cities, words, trades, suffixes, people, sales, cats, stages) AS (SELECT
 '[["上海","上海市","021","200000"],["北京","北京市","010","100000"],["广州","广东省","020","510000"],["深圳","广东省","0755","518000"],
 ["杭州","浙江省","0571","310000"],["南京","江苏省","025","210000"],["苏州","江苏省","0512","215000"],["成都","四川省","028","610000"],
 ["武汉","湖北省","027","430000"],["天津","天津市","022","300000"],["重庆","重庆市","023","400000"],["西安","陕西省","029","710000"],
 ["宁波","浙江省","0574","315000"],["青岛","山东省","0532","266000"],["厦门","福建省","0592","361000"],["长沙","湖南省","0731","410000"],
 ["郑州","河南省","0371","450000"],["济南","山东省","0531","250000"],["无锡","江苏省","0510","214000"],["合肥","安徽省","0551","230000"]]',
 '["恒信","华通","东方","瑞丰","金桥","宏达","新世纪","天元","永盛","中联",
 "博远","明辉","鑫源","长城","海纳","佳和","正泰","盛世","光华","润发","嘉禾","创新","联合","安泰","汇丰","百川","德盛","利达","兴业","远航"]',
 '[["科技","信息技术"],["机械设备","机械制造"],["电子","电子电器"],["贸易","商贸流通"],["建材","建筑建材"],
 ["食品","食品饮料"],["化工","化工"],["物流","交通物流"],["医疗器械","医疗卫生"],["纺织","纺织服装"]]',
 '["有限公司","有限公司","股份有限公司","有限责任公司","集团有限公司"]',
 '["王建国","李秀英","张伟","刘洋","陈静","杨磊","赵敏","黄勇","周芳","吴强",
 "徐丽","孙涛","马军","朱红","胡斌","郭婷","何鹏","高燕","林峰","罗霞"]',
 '[["admin","admin"],["张明","李静"],["王芳","李静"],["admin","张明"],["李静","admin"],["张明,王芳","admin"],["团队共享",""]]',
 '[["000101","战略合作客户"],["000102","大客户"],["000201","华东区"],["000202","华南区"],["000203","华北区"],
 ["000204","西部区"],["0003","潜在客户"],["000201","华东区"],["0003","潜在客户"],["0004","流失客户"]]',
 '["筛选阶段","跟单阶段","商机阶段","订单阶段","放弃阶段","跟单阶段"]'),
picks AS (
 SELECT n, l.*, '$[' || (n % 20) || ']' AS c, '$[' || ((n * 3 + n / 60) % 10) || ']' AS t,
   '$[' || (n % 7) || ']' AS sl, '$[' || ((n * 13) % 10) || ']' AS ct
 FROM seq, lists l),
rows AS (
 SELECT n, json_extract(cities, c || '[0]') AS city, json_extract(cities, c || '[1]') AS prov,
   json_extract(cities, c || '[2]') AS area, json_extract(cities, c || '[3]') AS post,
   json_extract(words, '$[' || ((n * 7 + n / 20) % 30) || ']') AS w,
   json_extract(trades, t || '[0]') AS t, json_extract(trades, t || '[1]') AS z,
   json_extract(suffixes, '$[' || ((n / 3) % 5) || ']') AS s,
   json_extract(people, '$[' || ((n * 11) % 20) || ']') AS p,
   json_extract(sales, sl || '[0]') AS r, json_extract(sales, sl || '[1]') AS wr,
   json_extract(cats, ct || '[0]') AS code, json_extract(cats, ct || '[1]') AS name,
   json_extract(stages, '$[' || (n % 6) || ']') AS st,
   date('now', 'localtime', '-' || ((360 - n) * 2) || ' days') AS d
 FROM picks)
SELECT n,
  'KU-' || substr(strftime('%Y%m%d', d), 3) || '-' || substr('000000' || n, -6),
  code, name,
  city || w || t || s,
  city || w,
  '',
  '(' || area || ')' || (60000000 + n * 7919 % 39999999),
  '(' || area || ')' || (60000000 + n * 6007 % 39999999),
  'info' || n || '@example.com.cn',
  prov || CASE WHEN prov = city || '市' THEN '' ELSE city || '市' END || (n % 9 + 1) || '区' || w || '路' || (n % 300 + 1) || '号',
  post, '中国', prov, city, z, p,
  CASE WHEN n % 4 = 0 THEN '已审核' ELSE '未审核' END,
  r, wr, st,
  d || ' 00:00:00',
  CASE WHEN n % 3 = 0 THEN date('now', 'localtime', '+' || (n % 20) || ' days') || ' 00:00:00' END,
  CASE WHEN n % 2 = 0 THEN min(date(d, '+' || (n % 30) || ' days'), date('now', 'localtime')) || ' 00:00:00' END,
  (n * 37) % 5000 / 10.0 + 50,
  (n * 17) % 900 + 10,
  CASE WHEN n % 5 = 0 THEN '需求：' || t || '相关产品，年采购量约' || (n % 50 + 5) || '万元' ELSE '' END
FROM rows;

-- Every fifth customer is in early development, a quarter of them in each
-- stage of the development window (by runs of twenty, so that every stage
-- has customers of several cities and salesmen); a third of those in
-- development are due for a contact today.
UPDATE tlcustomercom SET
  sReserve1 = CASE (iID / 20) % 4 WHEN 0 THEN '储备客户' WHEN 1 THEN '开发客户' WHEN 2 THEN '成交客户' ELSE '放弃客户' END,
  dReserve1 = CASE WHEN (iID / 20) % 4 = 1 AND iID % 3 = 0 THEN date('now', 'localtime') || ' 00:00:00' ELSE dReserve1 END
WHERE iID % 5 = 2;

-- The customer counter continues after the demonstration rows.
UPDATE TllMyTable_f SET iValue = (SELECT MAX(iID) FROM tlcustomercom) WHERE iSerNo = 6061;

-- Dealers (6066) and suppliers (7002) with their personal views, and the
-- contacts of the three kinds. The partner kinds are edited in their own
-- editor; the contacts in theirs.
INSERT OR REPLACE INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, sOwnerSortNo,
  iMgIndex, iValue, ishow, iUnExtrs, iStatCurr, iSortTypeNo, iFilterOrSqlTxt, sFilter, sSqlTxt, iMysys, iExoFM)
VALUES
 (6066, qv_scramble('tlsalecustom'), qv_scramble('经销商'), qv_scramble('iID'), qv_scramble('sSortNo'), '0203',
  5, 0, 1, 0, 0, 6526, 0, NULL, NULL, 2, 1),
 (6105, qv_scramble('tlsalecustom'), qv_scramble('我的经销商'), qv_scramble('iID'), qv_scramble('sSortNo'), '0204',
  5, 0, 1, 0, 0, 6526, 0, NULL, NULL, 0, 0),
 (6067, qv_scramble('tlcustlm'), qv_scramble('客户联系人'), qv_scramble('iID'), qv_scramble('sSortNo'), '0205',
  7, 0, 1, 0, 0, 6511, 0, NULL, NULL, 2, 1),
 (6068, qv_scramble('tlsalelm'), qv_scramble('经销商联系人'), qv_scramble('iID'), qv_scramble('sSortNo'), '0206',
  7, 0, 1, 0, 0, 6526, 0, NULL, NULL, 2, 1),
 (7002, qv_scramble('tjsupplcust'), qv_scramble('供应商'), qv_scramble('iID'), qv_scramble('sSortNo'), '0801',
  5, 0, 1, 0, 0, 7002, 0, NULL, NULL, 2, 1),
 (6106, qv_scramble('tjsupplcust'), qv_scramble('我的供应商'), qv_scramble('iID'), qv_scramble('sSortNo'), '0802',
  5, 0, 1, 0, 0, 7002, 0, NULL, NULL, 0, 0),
 (6069, qv_scramble('tlsuppllm'), qv_scramble('供应商联系人'), qv_scramble('iID'), qv_scramble('sSortNo'), '0803',
  7, 0, 1, 0, 0, 7002, 0, NULL, NULL, 2, 1);

-- Column catalogue of dealers (6066001-) and suppliers (7002001-): the
-- customers' columns, with their own category type and custom-field list.
INSERT INTO TllMyFiled_f (iID, iSerNo, sFieldName, sFieldNameAli, iFieldType, iFieldSort, iNo, iwidth, iFieldshow,
  iUnshowD, iFieldInput, iCustomField)
SELECT k.base + (f.iID - 6061000), k.module, f.sFieldName,
  CASE f.sFieldName WHEN 'sNo' THEN k.word || '编号' WHEN 'sSortName' THEN k.word || '类别' ELSE f.sFieldNameAli END,
  f.iFieldType,
  CASE WHEN f.sFieldName = 'sSortName' THEN k.sorttype WHEN f.iCustomField = 1 THEN k.custom ELSE f.iFieldSort END,
  f.iNo, f.iwidth,
  CASE WHEN f.sFieldName = 'sReserve1' THEN 1 ELSE f.iFieldshow END,
  f.iUnshowD, f.iFieldInput, f.iCustomField
FROM TllMyFiled_f AS f,
 (SELECT 6066 AS module, 6066000 AS base, 6526 AS sorttype, 7084 AS custom, '经销商' AS word
  UNION ALL SELECT 7002, 7002000, 7002, 6533, '供应商') AS k
WHERE f.iSerNo = 6061 AND f.iID BETWEEN 6061001 AND 6061099;

-- Column catalogue of the contacts (6067001-, 6068001-, 6069001-).
INSERT INTO TllMyFiled_f (iID, iSerNo, sFieldName, sFieldNameAli, iFieldType, iFieldSort, iNo, iwidth, iFieldshow,
  iUnshowD, iFieldInput, iCustomField)
SELECT k.module * 1000 + c.n, k.module, c.name,
  CASE WHEN c.name LIKE 'iFK%' THEN k.word ELSE c.title END,
  c.type, CASE WHEN c.name = 'sSortName' THEN k.sorttype ELSE c.sort END, c.n - 1, c.width, c.hidden, 0, 0, 0
FROM (SELECT 6067 AS module, 6511 AS sorttype, '客户ID' AS word, 'iFK6061' AS fk
      UNION ALL SELECT 6068, 6526, '经销商ID', 'iFK6066'
      UNION ALL SELECT 6069, 7002, '供应商ID', 'iFK7002') AS k,
 (SELECT 1 AS n, 'iID' AS name, '编号ID' AS title, 4 AS type, 0 AS sort, 50 AS width, 1 AS hidden
  UNION ALL SELECT 2, 'sNo', '编号', 1, 0, 120, 0
  UNION ALL SELECT 3, 'sName', '姓名', 1, 0, 80, 0
  UNION ALL SELECT 4, 'sSex', '性别', 1, 0, 40, 0
  UNION ALL SELECT 5, 'sCompany', '单位', 1, 0, 200, 0
  UNION ALL SELECT 6, 'sDept', '部门', 2, 6529, 80, 0
  UNION ALL SELECT 7, 'sDuty', '职务', 2, 6053, 80, 0
  UNION ALL SELECT 8, 'sMobel', '手机', 1, 0, 110, 0
  UNION ALL SELECT 9, 'sTel', '办公电话', 1, 0, 110, 0
  UNION ALL SELECT 10, 'sPhone', '分机', 1, 0, 50, 1
  UNION ALL SELECT 11, 'sFax', '传真', 1, 0, 110, 0
  UNION ALL SELECT 12, 'sMail', '电子邮件', 1, 0, 150, 0
  UNION ALL SELECT 13, 'sICQ', 'QQ', 1, 0, 90, 1
  UNION ALL SELECT 14, 'sHome', '住宅电话', 1, 0, 110, 1
  UNION ALL SELECT 15, 'sAddr1', '家庭地址', 1, 0, 200, 1
  UNION ALL SELECT 16, 'sCode', '邮政编码', 1, 0, 60, 1
  UNION ALL SELECT 17, 'dtBirth', '生日', -1, 0, 90, 1
  UNION ALL SELECT 18, 'dMedate', '纪念日', -1, 0, 90, 1
  UNION ALL SELECT 19, 'sBlood', '血型', 2, 6528, 50, 1
  UNION ALL SELECT 20, 'sSortName', '类别', 3, 0, 90, 0
  UNION ALL SELECT 21, 'sReserve1', '业务员', 1, 0, 70, 0
  UNION ALL SELECT 22, 'dDate', '录入日期', -1, 0, 90, 0
  UNION ALL SELECT 23, 'sMemo', '备注', 1, 0, 200, 1
  UNION ALL SELECT 24, 'sSortNo', '类别编码', 4, 0, 70, 1
  UNION ALL SELECT 25, 'iFK', '', 4, 0, 50, 1) AS c
WHERE 1;
UPDATE TllMyFiled_f SET sFieldName = 'iFK' || CASE iSerNo WHEN 6067 THEN '6061' WHEN 6068 THEN '6066' ELSE '7002' END
WHERE iSerNo IN (6067, 6068, 6069) AND sFieldName = 'iFK';

-- Lookup lists of the partner and contact editors (plain lists).
INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES
 (7068, '单位性质', '客户管理', 2), (7069, '行业', '客户管理', 2), (7070, '信誉', '客户管理', 2),
 (7071, '重要程度', '客户管理', 2), (7072, '开户银行', '客户管理', 2), (7073, '客户来源', '客户管理', 2),
 (7074, '国家', '客户管理', 2), (7075, '所在地区', '客户管理', 2), (6532, '业内名气', '客户管理', 2),
 (6531, '主营', '客户管理', 2), (6413, '发票类型', '客户管理', 2), (6529, '联系人部门', '客户管理', 2),
 (6528, '血型', '客户管理', 2), (7083, '客户自定义选项', '客户管理', 2), (7084, '经销商自定义选项', '客户管理', 2),
 (6533, '供应商自定义选项', '采购管理', 2);
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, fReserve1) VALUES
 (5100, 7068, '国有企业', '', 1), (5101, 7068, '民营企业', '', 2), (5102, 7068, '外资企业', '', 3),
 (5103, 7068, '合资企业', '', 4), (5104, 7068, '事业单位', '', 5), (5105, 7068, '个体经营', '', 6),
 (5110, 7069, '信息技术', '', 1), (5111, 7069, '机械制造', '', 2), (5112, 7069, '电子电器', '', 3),
 (5113, 7069, '商贸流通', '', 4), (5114, 7069, '建筑建材', '', 5), (5115, 7069, '食品饮料', '', 6),
 (5116, 7069, '化工', '', 7), (5117, 7069, '交通物流', '', 8), (5118, 7069, '医疗卫生', '', 9),
 (5119, 7069, '纺织服装', '', 10),
 (5120, 7070, '优', '', 1), (5121, 7070, '良', '', 2), (5122, 7070, '一般', '', 3), (5123, 7070, '差', '', 4),
 (5130, 7071, '重要', '', 1), (5131, 7071, '一般', '', 2), (5132, 7071, '不重要', '', 3),
 (5140, 7072, '中国工商银行', '', 1), (5141, 7072, '中国建设银行', '', 2), (5142, 7072, '中国银行', '', 3),
 (5143, 7072, '中国农业银行', '', 4), (5144, 7072, '交通银行', '', 5), (5145, 7072, '招商银行', '', 6),
 (5150, 7073, '电话营销', '', 1), (5151, 7073, '展会', '', 2), (5152, 7073, '网络推广', '', 3),
 (5153, 7073, '客户介绍', '', 4), (5154, 7073, '主动来电', '', 5),
 (5160, 7074, '中国', '', 1), (5161, 7074, '美国', '', 2), (5162, 7074, '日本', '', 3), (5163, 7074, '德国', '', 4),
 (5164, 7074, '韩国', '', 5),
 (5170, 7075, '华东', '', 1), (5171, 7075, '华南', '', 2), (5172, 7075, '华北', '', 3), (5173, 7075, '华中', '', 4),
 (5174, 7075, '西南', '', 5), (5175, 7075, '西北', '', 6), (5176, 7075, '东北', '', 7),
 (5180, 6532, '知名', '', 1), (5181, 6532, '较知名', '', 2), (5182, 6532, '一般', '', 3),
 (5190, 6531, '生产制造', '', 1), (5191, 6531, '批发零售', '', 2), (5192, 6531, '工程项目', '', 3),
 (5193, 6531, '技术服务', '', 4),
 (5200, 6413, '增值税专用发票', '', 1), (5201, 6413, '增值税普通发票', '', 2), (5202, 6413, '不开发票', '', 3),
 (5210, 6529, '总经理办公室', '', 1), (5211, 6529, '采购部', '', 2), (5212, 6529, '财务部', '', 3),
 (5213, 6529, '技术部', '', 4), (5214, 6529, '销售部', '', 5), (5215, 6529, '生产部', '', 6),
 (5220, 6528, 'A', '', 1), (5221, 6528, 'B', '', 2), (5222, 6528, 'AB', '', 3), (5223, 6528, 'O', '', 4),
 (5230, 7083, '是', '', 1), (5231, 7083, '否', '', 2),
 (5240, 7084, '是', '', 1), (5241, 7084, '否', '', 2),
 (5250, 6533, '是', '', 1), (5251, 6533, '否', '', 2);

-- Demonstration dealers and suppliers.
INSERT INTO tlsalecustom (iID, sNo, sSortNo, sSortName, sName, sSimpleName, sSpelling, sPhone, sFax, sEmail, sAddress,
  sPostCode, sCountry, sProvince, sCity, sZone, sMainlm, sJudge, sResponPeople, sWritePeople, dDate, fmarkmoney,
  iemcount, sComInvo, sMemo) VALUES
 (1, 'JXS-250312-000001', '0001', '一级经销商', '上海东泰商贸有限公司', '上海东泰商贸', 'SHDTSM', '(021)62345871', '(021)62345872', 'sales@dongtai-sh.com.cn', '上海市静安区江宁路212号', '200041', '中国', '上海', '上海', '商贸流通', '陈立新', '已审核', '张明', '李静', '2025-03-12 00:00:00', 500, 45, '上海东泰商贸有限公司', '华东区总代理，覆盖江浙沪'),
 (2, 'JXS-250420-000002', '0001', '一级经销商', '广州粤华贸易有限公司', '广州粤华贸易', 'GZYHMY', '(020)83627719', '(020)83627720', 'info@yuehua-gz.com', '广东省广州市天河区体育西路88号', '510620', '中国', '广东', '广州', '商贸流通', '黄志强', '已审核', '李静', '王芳', '2025-04-20 00:00:00', 800, 60, '广州粤华贸易有限公司', ''),
 (3, 'JXS-250605-000003', '0002', '二级经销商', '杭州西子电器经营部', '杭州西子电器', 'HZXZDQ', '(0571)87452210', '', 'xizi@hzxz.cn', '浙江省杭州市西湖区文三路155号', '310012', '中国', '浙江', '杭州', '电子电器', '沈丽萍', '未审核', '张明', '张明', '2025-06-05 00:00:00', 50, 12, '', ''),
 (4, 'JXS-250818-000004', '0003', '区域代理', '成都蜀联科技有限公司', '成都蜀联科技', 'CDSLKJ', '(028)85531206', '(028)85531207', 'office@shulian-cd.com', '四川省成都市武侯区人民南路四段27号', '610041', '中国', '四川', '成都', '信息技术', '刘建军', '已审核', 'admin', '李静', '2025-08-18 00:00:00', 300, 30, '成都蜀联科技有限公司', '西南区域代理'),
 (5, 'JXS-251102-000005', '0002', '二级经销商', '武汉楚天办公设备有限公司', '武汉楚天办公设备', 'WHCTBGSB', '(027)85716630', '', 'ct-office@163.com', '湖北省武汉市江汉区解放大道688号', '430022', '中国', '湖北', '武汉', '商贸流通', '周红梅', '未审核', '王芳', '王芳', '2025-11-02 00:00:00', 100, 18, '', ''),
 (6, 'JXS-260115-000006', '0003', '区域代理', '沈阳北方机电销售有限公司', '沈阳北方机电', 'SYBFJD', '(024)22845510', '(024)22845511', 'north@bfjd-sy.com', '辽宁省沈阳市和平区中华路99号', '110001', '中国', '辽宁', '沈阳', '机械制造', '王海涛', '未审核', '张明,王芳', 'admin', '2026-01-15 00:00:00', 200, 25, '', '东北三省代理');
INSERT INTO tjsupplcust (iID, sNo, sSortNo, sSortName, sName, sSimpleName, sSpelling, sPhone, sFax, sEmail, sAddress,
  sPostCode, sCountry, sProvince, sCity, sZone, sMainlm, sJudge, sResponPeople, sWritePeople, dDate, fmarkmoney,
  iemcount, sComInvo, sBankName, sBankNo, sTaxNo, sMemo) VALUES
 (1, 'GYS-250110-000001', '0001', '原材料供应商', '宁波港城纸业有限公司', '宁波港城纸业', 'NBGCZY', '(0574)87316625', '(0574)87316626', 'sale@gcpaper.com', '浙江省宁波市鄞州区天童南路588号', '315100', '中国', '浙江', '宁波', '商贸流通', '胡建华', '已审核', 'admin', 'admin', '2025-01-10 00:00:00', 1200, 150, '宁波港城纸业有限公司', '中国工商银行', '3901120009000123456', '91330212MA2A3B4C5D', 'A4复印纸长期供货'),
 (2, 'GYS-250226-000002', '0002', '设备供应商', '深圳华盛办公设备有限公司', '深圳华盛办公设备', 'SZHSBGSB', '(0755)83345120', '(0755)83345121', 'hs@huasheng-sz.com', '广东省深圳市福田区华强北路1002号', '518031', '中国', '广东', '深圳', '电子电器', '林晓东', '已审核', '张明', 'admin', '2025-02-26 00:00:00', 2000, 220, '深圳华盛办公设备有限公司', '招商银行', '755912345610001', '91440300MA5D6E7F8G', '打印机、复印机'),
 (3, 'GYS-250509-000003', '0003', '外协加工', '苏州精工机械加工厂', '苏州精工机械加工', 'SZJGJXJG', '(0512)65231147', '', 'jinggong@sz-jg.cn', '江苏省苏州市吴中区木渎镇金山路18号', '215101', '中国', '江苏', '苏州', '机械制造', '钱伟', '未审核', 'admin', '王芳', '2025-05-09 00:00:00', 150, 40, '', '中国农业银行', '10540101040012345', '', ''),
 (4, 'GYS-250721-000004', '0004', '办公用品', '北京文华办公用品有限公司', '北京文华办公用品', 'BJWHBGYP', '(010)64218830', '(010)64218831', 'wenhua@bjwh.com.cn', '北京市朝阳区安定路35号', '100029', '中国', '北京', '北京', '商贸流通', '赵雅', '已审核', '李静', 'admin', '2025-07-21 00:00:00', 80, 20, '北京文华办公用品有限公司', '中国银行', '340856781234', '', ''),
 (5, 'GYS-251010-000005', '0002', '设备供应商', '天津泰达网络设备有限公司', '天津泰达网络设备', 'TJTDWLSB', '(022)66215590', '', 'td-net@tjtd.com', '天津市滨海新区第三大街51号', '300457', '中国', '天津', '天津', '信息技术', '孙浩', '未审核', 'admin', 'admin', '2025-10-10 00:00:00', 600, 80, '', '', '', '', '交换机、路由器');

-- Demonstration contacts: each customer's main contact (numbered with the
-- partner prefix, as the partner editor makes them), a second contact for
-- every fourth customer, and the contacts of dealers and suppliers.
INSERT INTO tlcustlm (iID, iFK6061, sNo, sSortNo, sSortName, sName, sSex, sCompany, sDept, sDuty, sTel, sFax, sMobel,
  sMail, sICQ, dDate, sReserve1)
SELECT c.iID, c.iID, 'KU-' || substr(strftime('%Y%m%d', c.dDate), 3) || '-' || substr('000000' || c.iID, -6),
  c.sSortNo, c.sSortName, c.sMainlm, CASE WHEN c.iID % 3 = 0 THEN '女' ELSE '男' END, c.sName,
  CASE c.iID % 4 WHEN 0 THEN '采购部' WHEN 1 THEN '总经理办公室' WHEN 2 THEN '技术部' ELSE '财务部' END,
  CASE c.iID % 4 WHEN 0 THEN '部门经理' WHEN 1 THEN '总经理' WHEN 2 THEN '主管' ELSE '文员' END,
  c.sPhone, c.sFax, '13' || substr('000000000' || (c.iID * 7919 % 1000000000), -9),
  'contact' || c.iID || '@example.com.cn', CAST(100000 + c.iID * 37 AS TEXT), c.dDate,
  CASE WHEN c.sResponPeople = '团队共享' THEN '' ELSE substr(c.sResponPeople || ',', 1, instr(c.sResponPeople || ',', ',') - 1) END
FROM tlcustomercom AS c;
INSERT INTO tlcustlm (iID, iFK6061, sNo, sSortNo, sSortName, sName, sSex, sCompany, sDept, sDuty, sTel, sFax, sMobel,
  sMail, dDate, sReserve1)
SELECT 360 + c.iID / 4, c.iID, 'LM-' || substr(strftime('%Y%m%d', c.dDate), 3) || '-' || substr('000000' || (360 + c.iID / 4), -6),
  c.sSortNo, c.sSortName,
  json_extract('["刘洋","陈静","杨磊","赵敏","周芳","吴强","徐丽","孙涛"]', '$[' || (c.iID % 8) || ']') || '(助理)',
  CASE WHEN c.iID % 2 = 0 THEN '女' ELSE '男' END, c.sName, '销售部', '业务员', c.sPhone, c.sFax,
  '15' || substr('000000000' || (c.iID * 104729 % 1000000000), -9), '', c.dDate,
  CASE WHEN c.sResponPeople = '团队共享' THEN '' ELSE substr(c.sResponPeople || ',', 1, instr(c.sResponPeople || ',', ',') - 1) END
FROM tlcustomercom AS c WHERE c.iID % 4 = 0;
INSERT INTO tlsalelm (iID, iFK6066, sNo, sSortNo, sSortName, sName, sSex, sCompany, sDept, sDuty, sTel, sFax, sMobel,
  sMail, dDate, sReserve1)
SELECT d.iID, d.iID, 'JXS-' || substr(strftime('%Y%m%d', d.dDate), 3) || '-' || substr('000000' || d.iID, -6),
  d.sSortNo, d.sSortName, d.sMainlm, CASE WHEN d.iID IN (3, 5) THEN '女' ELSE '男' END, d.sName, '总经理办公室', '总经理',
  d.sPhone, d.sFax, '139' || substr('00000000' || (d.iID * 7919 % 100000000), -8), d.sEmail, d.dDate,
  substr(d.sResponPeople || ',', 1, instr(d.sResponPeople || ',', ',') - 1)
FROM tlsalecustom AS d;
INSERT INTO tlsuppllm (iID, iFK7002, sNo, sSortNo, sSortName, sName, sSex, sCompany, sDept, sDuty, sTel, sFax, sMobel,
  sMail, dDate, sReserve1)
SELECT s.iID, s.iID, 'GYS-' || substr(strftime('%Y%m%d', s.dDate), 3) || '-' || substr('000000' || s.iID, -6),
  s.sSortNo, s.sSortName, s.sMainlm, CASE WHEN s.iID = 4 THEN '女' ELSE '男' END, s.sName, '销售部', '销售经理',
  s.sPhone, s.sFax, '138' || substr('00000000' || (s.iID * 6007 % 100000000), -8), s.sEmail, s.dDate, s.sResponPeople
FROM tjsupplcust AS s;

-- The counters continue after the demonstration rows.
UPDATE TllMyTable_f SET iValue = (SELECT MAX(iID) FROM tlsalecustom) WHERE iSerNo = 6066;
UPDATE TllMyTable_f SET iValue = (SELECT MAX(iID) FROM tjsupplcust) WHERE iSerNo = 7002;
UPDATE TllMyTable_f SET iValue = (SELECT MAX(iID) FROM tlcustlm) WHERE iSerNo = 6067;
UPDATE TllMyTable_f SET iValue = (SELECT MAX(iID) FROM tlsalelm) WHERE iSerNo = 6068;
UPDATE TllMyTable_f SET iValue = (SELECT MAX(iID) FROM tlsuppllm) WHERE iSerNo = 6069;

-- Incoming-call notes (6114): who called from which number, what about, for
-- whom, and how and when it was dealt with.
CREATE TABLE tlcalllist (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT,
  sSortName TEXT,
  sNo TEXT,
  sName TEXT,
  sMemo TEXT,
  sPhoneNo TEXT,
  sImport TEXT DEFAULT '一般',
  sPri TEXT DEFAULT '一般',
  sEmSer TEXT,
  sEmSale TEXT,
  sEmClr TEXT,
  sHabitus TEXT DEFAULT '未处理',
  sResultCl TEXT,
  dDateCl TEXT,
  dDate TEXT
);
CREATE INDEX ix_tlcalllist_sortno ON tlcalllist (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlcalllist_no ON tlcalllist (sNo COLLATE NOCASE);
CREATE INDEX ix_tlcalllist_name ON tlcalllist (sName COLLATE NOCASE);
CREATE INDEX ix_tlcalllist_date ON tlcalllist (dDate);
CREATE INDEX ix_tlcalllist_phone ON tlcalllist (sPhoneNo);

-- The notes are listed by the generic list window and edited in their own
-- editor; the telephone-sales workbench (6122) is a window of its own.
INSERT OR REPLACE INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, sOwnerSortNo,
  iMgIndex, iValue, ishow, iUnExtrs, iStatCurr, iSortTypeNo, iFilterOrSqlTxt, iMysys, iExoFM, sTopicName)
VALUES
 (6114, qv_scramble('tlcalllist'), qv_scramble('来电速记'), qv_scramble('iID'), qv_scramble('sSortNo'), '0207',
  13, 0, 1, 0, 0, 6883, 0, 2, 1, qv_scramble('sHabitus'));
INSERT OR REPLACE INTO TllMyTable_f (iSerNo, sTableNameAli, sOwnerSortNo, iMgIndex, iValue, ishow, iUnExtrs, iStatCurr, iMysys)
VALUES (6122, qv_scramble('我的客户电话销售工作台'), '0208', 13, 0, 1, 0, 1, 2);

INSERT INTO TllMyFiled_f (iID, iSerNo, sFieldName, sFieldNameAli, iFieldType, iFieldSort, iNo, iwidth, iFieldshow, iUnshowD, iFieldInput, iCustomField) VALUES
 (6114001, 6114, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6114002, 6114, 'sNo', '编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6114003, 6114, 'dDate', '记录日期', -1, 0, 2, 120, 0, 0, 0, 0),
 (6114004, 6114, 'sName', '来电内容', 1, 0, 3, 220, 0, 0, 0, 0),
 (6114005, 6114, 'sPhoneNo', '电话号码', 1, 0, 4, 110, 0, 0, 0, 0),
 (6114006, 6114, 'sImport', '重要', 1, 0, 5, 50, 0, 0, 0, 0),
 (6114007, 6114, 'sPri', '紧急', 1, 0, 6, 50, 0, 0, 0, 0),
 (6114008, 6114, 'sEmSale', '咨询对象', 1, 0, 7, 70, 0, 0, 0, 0),
 (6114009, 6114, 'sEmSer', '记录人', 1, 0, 8, 70, 0, 0, 0, 0),
 (6114010, 6114, 'sHabitus', '处理状态', 1, 0, 9, 70, 0, 0, 0, 0),
 (6114011, 6114, 'sEmClr', '处理人', 1, 0, 10, 70, 0, 0, 0, 0),
 (6114012, 6114, 'sResultCl', '处理结果', 2, 6882, 11, 120, 0, 0, 0, 0),
 (6114013, 6114, 'dDateCl', '处理时间', -1, 0, 12, 120, 0, 0, 0, 0),
 (6114014, 6114, 'sSortName', '来电类别', 3, 6883, 13, 90, 0, 0, 0, 0),
 (6114015, 6114, 'sMemo', '速记内容', 1, 0, 14, 300, 1, 0, 0, 0),
 (6114016, 6114, 'sSortNo', '类别编码', 4, 0, 15, 70, 1, 0, 0, 0);

-- The notes' categories, the results of handling a call, and the common
-- phrases of a telephone contact.
INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES
 (6883, '来电类别', '客户管理', 3), (6882, '来电处理结果', '客户管理', 2), (6262, '商务联系常用语', '销售管理', 2);
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, fReserve1) VALUES
 (5260, 6883, '客户来电', '0001', 1), (5261, 6883, '咨询来电', '0002', 2), (5262, 6883, '投诉来电', '0003', 3),
 (5263, 6883, '其他来电', '0004', 4),
 (5270, 6882, '已回电', '', 1), (5271, 6882, '已转告', '', 2), (5272, 6882, '已安排上门', '', 3),
 (5273, 6882, '无需处理', '', 4),
 (5280, 6262, '客户不在，改天再联系', '', 1), (5281, 6262, '已介绍产品，客户有兴趣', '', 2),
 (5282, 6262, '客户要求发资料', '', 3), (5283, 6262, '客户要求报价', '', 4), (5284, 6262, '客户暂无需求', '', 5),
 (5285, 6262, '已约定上门拜访', '', 6);

-- Demonstration calls of the last days, some dealt with.
INSERT INTO tlcalllist (iID, sSortNo, sSortName, sNo, sName, sMemo, sPhoneNo, sImport, sPri, sEmSer, sEmSale, sEmClr,
  sHabitus, sResultCl, dDateCl, dDate) VALUES
 (1, '0001', '客户来电', 'SJ-' || strftime('%y%m%d', 'now', 'localtime', '-3 days') || '-000001', '询问激光打印机的到货时间',
  '询问激光打印机的到货时间' || char(10) || '希望本周内送到', '(021)62345871', '一般', '重要', 'admin', '张明', '张明',
  '已处理', '已回电', strftime('%Y-%m-%d 15:20:00', 'now', 'localtime', '-3 days'),
  strftime('%Y-%m-%d 10:05:00', 'now', 'localtime', '-3 days')),
 (2, '0002', '咨询来电', 'SJ-' || strftime('%y%m%d', 'now', 'localtime', '-1 days') || '-000002', '咨询复印纸批量采购价格',
  '咨询复印纸批量采购价格，每月约50箱', '(0571)87452210', '一般', '一般', 'admin', '李静', '', '未处理', '', NULL,
  strftime('%Y-%m-%d 14:30:00', 'now', 'localtime', '-1 days')),
 (3, '0003', '投诉来电', 'SJ-' || strftime('%y%m%d', 'now', 'localtime') || '-000003', '碎纸机送货时外壳破损',
  '碎纸机送货时外壳破损，要求更换', '(027)85716630', '紧急', '重要', 'admin', '王芳', '王芳', '未处理', '', NULL,
  strftime('%Y-%m-%d 09:15:00', 'now', 'localtime'));
UPDATE TllMyTable_f SET iValue = (SELECT MAX(iID) FROM tlcalllist) WHERE iSerNo = 6114;

-- The work desk counts one salesman's customers due, contacted, never
-- contacted and overdue (those entered on a day through
-- ix_tlcustomercom_respon). The stage beside the next contact: the
-- development page of one stage finds its customers due on a day without
-- reading the rows of his customers due in the other stages.
CREATE INDEX ix_tlcustomercom_owner_next ON tlcustomercom (sResponPeople, dReserve1, sReserve1);
CREATE INDEX ix_tlcustomercom_owner_last ON tlcustomercom (sResponPeople, dReserve2);

-- The work desk: the customers never contacted and those without a
-- salesman, counted and listed in entry order from these small indexes of
-- just those customers (with the salesman first, one salesman's). The
-- sections write their condition with the same unary plus: it keeps the
-- planner off the indexes of every last contact and salesman, whose
-- statistics take NULL and '' for values as rare as any other.
CREATE INDEX ix_tlcustomercom_never ON tlcustomercom (dDate, dReserve2) WHERE +dReserve2 IS NULL;
CREATE INDEX ix_tlcustomercom_owner_never ON tlcustomercom (sResponPeople, dDate, dReserve2) WHERE +dReserve2 IS NULL;
CREATE INDEX ix_tlcustomercom_unassigned ON tlcustomercom (dDate, sResponPeople) WHERE (+sResponPeople='' OR +sResponPeople IS NULL);
