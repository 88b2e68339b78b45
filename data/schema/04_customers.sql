-- Customers (module 6061) and the personal view "我的客户单位" (6104): the
-- table, its indexes, the catalogue and column catalogue rows, the category
-- tree (lookup type 6511, ids 5000-5999), the rights of the administrator
-- group and a few hundred demonstration customers.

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
CREATE INDEX ix_tlcustomercom_sortno ON tlcustomercom (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlcustomercom_name ON tlcustomercom (sName COLLATE NOCASE);
CREATE INDEX ix_tlcustomercom_no ON tlcustomercom (sNo COLLATE NOCASE);
CREATE INDEX ix_tlcustomercom_date ON tlcustomercom (dDate);
CREATE INDEX ix_tlcustomercom_next ON tlcustomercom (dReserve1);
CREATE INDEX ix_tlcustomercom_last ON tlcustomercom (dReserve2);
-- With the date: a user's newest customer is found from the index alone.
CREATE INDEX ix_tlcustomercom_respon ON tlcustomercom (sResponPeople COLLATE NOCASE, dDate);
CREATE INDEX ix_tlcustomercom_write ON tlcustomercom (sWritePeople COLLATE NOCASE);
-- The topic column (stage): its values are listed and matched.
CREATE INDEX ix_tlcustomercom_stage ON tlcustomercom (sReserve1 COLLATE NOCASE);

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

-- The customer counter continues after the demonstration rows.
UPDATE TllMyTable_f SET iValue = (SELECT MAX(iID) FROM tlcustomercom) WHERE iSerNo = 6061;
