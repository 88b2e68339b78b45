-- Office records: the own company (module 6063) and the car register
-- (module 6035): tables, indexes, catalogue and column catalogue rows, the
-- car lookup lists and a few demonstration records.

CREATE TABLE tlselfcompany (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT,
  sName TEXT,
  sCEO TEXT,
  sNo TEXT,
  sSortName TEXT,
  dbegdate TEXT,
  denddate TEXT,
  sNoManagLic TEXT,
  sComBoss TEXT,
  sAddReg TEXT,
  sAllowLic TEXT,
  sNoorgcode TEXT,
  sNoTaxNat TEXT,
  sNoTaxLoc TEXT,
  sBankBase TEXT,
  sBankNoBase TEXT,
  dDate TEXT,
  sMemo TEXT,
  sAddoffice TEXT,
  sComLm TEXT,
  sPhone TEXT,
  sFax TEXT,
  sValueadtaxNo TEXT,
  sAddwareh TEXT
);
CREATE INDEX ix_tlselfcompany_sortno ON tlselfcompany (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlselfcompany_name ON tlselfcompany (sName COLLATE NOCASE);

CREATE TABLE tlcarmang (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT,
  sNo TEXT,
  sSortName TEXT,
  sType TEXT,
  iAllEmCou INTEGER DEFAULT 0,
  shabitus TEXT,
  sracdriver TEXT,
  dlastmaint TEXT,
  dborn TEXT,
  fcountra REAL DEFAULT 0,
  dBuy TEXT,
  sName TEXT,
  sForUser TEXT,
  dDate TEXT,
  sMemo TEXT,
  sNoengine TEXT,
  sNoVin TEXT,
  dEndInsur TEXT,
  dEndYearJud TEXT,
  sComOwner TEXT
);
CREATE INDEX ix_tlcarmang_sortno ON tlcarmang (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlcarmang_name ON tlcarmang (sName COLLATE NOCASE);
CREATE INDEX ix_tlcarmang_no ON tlcarmang (sNo COLLATE NOCASE);
CREATE INDEX ix_tlcarmang_date ON tlcarmang (dDate);

-- Catalogue rows: listed by the generic list window, edited in their own
-- editors; categories from the company's internal tree (6513).
INSERT OR REPLACE INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, sOwnerSortNo,
  iMgIndex, iValue, ishow, iUnExtrs, iStatCurr, iSortTypeNo, iFilterOrSqlTxt, iMysys, iExoFM, sTopicName)
VALUES
 (6063, qv_scramble('tlselfcompany'), qv_scramble('本单位信息'), qv_scramble('iID'), qv_scramble('sSortNo'), '1001',
  30, 0, 1, 0, 0, 6513, 0, 2, 1, qv_scramble('sName')),
 (6035, qv_scramble('tlcarmang'), qv_scramble('车辆管理'), qv_scramble('iID'), qv_scramble('sSortNo'), '1108',
  31, 0, 1, 0, 0, 6513, 0, 2, 1, qv_scramble('shabitus'));

INSERT INTO TllMyFiled_f (iID, iSerNo, sFieldName, sFieldNameAli, iFieldType, iFieldSort, iNo, iwidth, iFieldshow, iUnshowD, iFieldInput, iCustomField) VALUES
 (6063001, 6063, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6063002, 6063, 'sNo', '自编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6063003, 6063, 'sName', '单位名称', 1, 0, 2, 220, 0, 0, 0, 0),
 (6063004, 6063, 'sSortName', '类别', 3, 6513, 3, 80, 0, 0, 0, 0),
 (6063005, 6063, 'sCEO', '总经理', 1, 0, 4, 70, 0, 0, 0, 0),
 (6063006, 6063, 'sComLm', '联络人', 1, 0, 5, 70, 0, 0, 0, 0),
 (6063007, 6063, 'sPhone', '联系电话', 1, 0, 6, 110, 0, 0, 0, 0),
 (6063008, 6063, 'sFax', '传真', 1, 0, 7, 110, 0, 0, 0, 0),
 (6063009, 6063, 'sAddoffice', '办公地址', 1, 0, 8, 200, 0, 0, 0, 0),
 (6063010, 6063, 'sAddwareh', '库房地址', 1, 0, 9, 200, 1, 0, 0, 0),
 (6063011, 6063, 'sComBoss', '法人代表', 1, 0, 10, 70, 1, 0, 0, 0),
 (6063012, 6063, 'sNoManagLic', '营业执照号', 1, 0, 11, 140, 1, 0, 0, 0),
 (6063013, 6063, 'sAddReg', '注册地址', 1, 0, 12, 200, 1, 0, 0, 0),
 (6063014, 6063, 'sAllowLic', '发证机关', 1, 0, 13, 120, 1, 0, 0, 0),
 (6063015, 6063, 'sNoorgcode', '组织机构代码', 1, 0, 14, 120, 1, 0, 0, 0),
 (6063016, 6063, 'sNoTaxNat', '国税登记证号', 1, 0, 15, 140, 1, 0, 0, 0),
 (6063017, 6063, 'sNoTaxLoc', '地税登记证号', 1, 0, 16, 140, 1, 0, 0, 0),
 (6063018, 6063, 'sValueadtaxNo', '一般纳税人识别号', 1, 0, 17, 140, 1, 0, 0, 0),
 (6063019, 6063, 'sBankBase', '基本户开户行', 1, 0, 18, 140, 1, 0, 0, 0),
 (6063020, 6063, 'sBankNoBase', '基本户账号', 1, 0, 19, 140, 1, 0, 0, 0),
 (6063021, 6063, 'dbegdate', '创建日期', -1, 0, 20, 90, 1, 0, 0, 0),
 (6063022, 6063, 'denddate', '执照截至', -1, 0, 21, 90, 1, 0, 0, 0),
 (6063023, 6063, 'dDate', '编辑日期', -1, 0, 22, 90, 1, 0, 0, 0),
 (6063024, 6063, 'sSortNo', '类别编码', 4, 0, 23, 70, 1, 0, 0, 0),
 (6063025, 6063, 'sMemo', '备注', 1, 0, 24, 200, 1, 0, 0, 0),
 (6035001, 6035, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6035002, 6035, 'sNo', '编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6035003, 6035, 'sName', '车牌号', 1, 0, 2, 90, 0, 0, 0, 0),
 (6035004, 6035, 'sType', '车型', 2, 6502, 3, 90, 0, 0, 0, 0),
 (6035005, 6035, 'sSortName', '类别', 3, 6513, 4, 80, 0, 0, 0, 0),
 (6035006, 6035, 'shabitus', '状态', 2, 6503, 5, 70, 0, 0, 0, 0),
 (6035007, 6035, 'sracdriver', '驾驶员', 1, 0, 6, 70, 0, 0, 0, 0),
 (6035008, 6035, 'sForUser', '当前使用', 1, 0, 7, 70, 0, 0, 0, 0),
 (6035009, 6035, 'iAllEmCou', '准载人数', 0, 0, 8, 60, 0, 0, 0, 0),
 (6035010, 6035, 'fcountra', '行驶公里数', 0, 1, 9, 80, 0, 0, 0, 0),
 (6035011, 6035, 'dEndInsur', '保险到期', -1, 0, 10, 90, 0, 0, 0, 0),
 (6035012, 6035, 'dEndYearJud', '年审到期', -1, 0, 11, 90, 0, 0, 0, 0),
 (6035013, 6035, 'dlastmaint', '最近修理', -1, 0, 12, 90, 1, 0, 0, 0),
 (6035014, 6035, 'dborn', '出厂日期', -1, 0, 13, 90, 1, 0, 0, 0),
 (6035015, 6035, 'dBuy', '购入日期', -1, 0, 14, 90, 1, 0, 0, 0),
 (6035016, 6035, 'dDate', '上户日期', -1, 0, 15, 90, 1, 0, 0, 0),
 (6035017, 6035, 'sComOwner', '上户单位', 1, 0, 16, 160, 1, 0, 0, 0),
 (6035018, 6035, 'sNoengine', '发动机号', 1, 0, 17, 120, 1, 0, 0, 0),
 (6035019, 6035, 'sNoVin', '车架号VIN', 1, 0, 18, 150, 1, 0, 0, 0),
 (6035020, 6035, 'sSortNo', '类别编码', 4, 0, 19, 70, 1, 0, 0, 0),
 (6035021, 6035, 'sMemo', '备注', 1, 0, 20, 200, 1, 0, 0, 0);

-- Car types (6502) and car states (6503): user data, a few to start with.
INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (6502, '车型', '车辆管理', 2);
INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (6503, '车辆状态', '车辆管理', 2);
INSERT INTO TllMyBaseInfo (iTypeID, sName, sSortNo) VALUES
 (6502, '轿车', ''), (6502, '商务车', ''), (6502, '越野车', ''), (6502, '货车', ''),
 (6503, '空闲', ''), (6503, '使用中', ''), (6503, '维修中', ''), (6503, '已报废', '');

INSERT INTO tlselfcompany (iID, sSortNo, sName, sCEO, sNo, sSortName, dbegdate, denddate, sNoManagLic, sComBoss,
  sAddReg, sAllowLic, sNoorgcode, sNoTaxNat, sNoTaxLoc, sBankBase, sBankNoBase, dDate, sMemo, sAddoffice, sComLm,
  sPhone, sFax, sValueadtaxNo, sAddwareh) VALUES
 (1, '0001', '上海瑞丰科技有限公司', '陈志远', 'BD-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-400 days'), 3) || '-000001',
  '总部', '2012-05-18 00:00:00', '2032-05-17 00:00:00', '310115000123456', '陈志远', '上海市浦东新区张江路88号',
  '上海市工商行政管理局', '76543210-1', '310115765432101', '310115765432101', '中国工商银行上海张江支行',
  '1001234509006789012', date('now', 'localtime', '-400 days') || ' 00:00:00', '公司总部',
  '上海市浦东新区张江路88号', 'admin', '021-58881234', '021-58881235', '310115765432101',
  '上海市浦东新区川沙路1200号'),
 (2, '0002', '上海瑞丰科技有限公司北京分公司', '刘洋', 'BD-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-200 days'), 3) || '-000002',
  '分公司', '2018-03-01 00:00:00', '2038-02-28 00:00:00', '110108000654321', '陈志远', '北京市海淀区中关村大街27号',
  '北京市工商行政管理局海淀分局', '65432109-8', '110108654321098', '110108654321098', '招商银行北京中关村支行',
  '110912345610201', date('now', 'localtime', '-200 days') || ' 00:00:00', '',
  '北京市海淀区中关村大街27号', '张明', '010-62881234', '010-62881235', '110108654321098',
  '北京市海淀区中关村大街27号');
UPDATE TllMyTable_f SET iValue = (SELECT MAX(iID) FROM tlselfcompany) WHERE iSerNo = 6063;

INSERT INTO tlcarmang (iID, sSortNo, sNo, sSortName, sType, iAllEmCou, shabitus, sracdriver, dlastmaint, dborn,
  fcountra, dBuy, sName, sForUser, dDate, sMemo, sNoengine, sNoVin, dEndInsur, dEndYearJud, sComOwner) VALUES
 (1, '0001', 'CL-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-700 days'), 3) || '-000001', '总部', '商务车', 7, '空闲',
  '王芳', date('now', 'localtime', '-60 days') || ' 00:00:00', '2022-08-01 00:00:00', 48620.5,
  '2022-10-15 00:00:00', '沪A·8K236', '', '2022-10-20 00:00:00', '接待客户用车', 'LB2A1234567', 'LSVAB4187N2123456',
  date('now', 'localtime', '+45 days') || ' 00:00:00', date('now', 'localtime', '+120 days') || ' 00:00:00',
  '上海瑞丰科技有限公司'),
 (2, '0001', 'CL-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-500 days'), 3) || '-000002', '总部', '轿车', 5, '使用中',
  '赵磊', date('now', 'localtime', '-20 days') || ' 00:00:00', '2023-03-01 00:00:00', 31250,
  '2023-05-08 00:00:00', '沪B·6C981', '张明', '2023-05-12 00:00:00', '', 'EA888765432', 'LFV3A23C5P3654321',
  date('now', 'localtime', '+200 days') || ' 00:00:00', date('now', 'localtime', '+10 days') || ' 00:00:00',
  '上海瑞丰科技有限公司'),
 (3, '0002', 'CL-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-300 days'), 3) || '-000003', '分公司', '越野车', 5, '维修中',
  '李静', date('now', 'localtime', '-3 days') || ' 00:00:00', '2021-06-01 00:00:00', 86410.8,
  '2021-09-09 00:00:00', '京N·3H572', '', '2021-09-15 00:00:00', '刹车片更换中', 'G4KJ9876543', 'LJDKAA245M0987654',
  date('now', 'localtime', '+300 days') || ' 00:00:00', date('now', 'localtime', '+260 days') || ' 00:00:00',
  '上海瑞丰科技有限公司北京分公司');
UPDATE TllMyTable_f SET iValue = (SELECT MAX(iID) FROM tlcarmang) WHERE iSerNo = 6035;

-- Office administration and staff: the staff file.

-- One row per staff member: personal data, education, post, contract
-- dates, bank card, résumé, ten user-titled values, the own company he
-- belongs to (iFK6063) and a photo kept in the client-file store (sPhotoID
-- the stored name, sPhotoName the chosen file's name).
CREATE TABLE tlhumaninfo (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT, sNo TEXT, sSortName TEXT, sName TEXT, sSex TEXT, sEducate TEXT, sNative TEXT,
  sEmplyType TEXT, sMarried TEXT, dBirthDay TEXT, sPost TEXT, sTitle TEXT, sOfficeRank TEXT,
  sTechTitle TEXT, sCollege TEXT, sProfession TEXT, sPhone TEXT, sInsuranceNo TEXT, sNation TEXT,
  sHuKouType TEXT, sHuKouStat TEXT, sPolity TEXT, sLanguage TEXT, sForeignLangLevel TEXT,
  sComputerLevel TEXT, sSpecialSkill TEXT, dDate TEXT, sMemo TEXT, dWorkTime TEXT, iWorkAge INTEGER,
  dInTime TEXT, dOutTime TEXT, iWorkAgeInCorp INTEGER, dSignTime TEXT, dNoSignTime TEXT,
  sSalaryRank TEXT, sEmail TEXT, sPostAddress TEXT, sPostCode TEXT, sIDCard TEXT, sBankCardName TEXT,
  sBankCardNo TEXT, sResume TEXT, iFK6063 INTEGER DEFAULT -1, sPhotoID TEXT, sPhotoName TEXT,
  sSelf1 TEXT, sSelf2 TEXT, sSelf3 TEXT, sSelf4 TEXT, sSelf5 TEXT, sSelf6 TEXT, sSelf7 TEXT,
  sSelf8 TEXT, sSelf9 TEXT, sSelf10 TEXT, dFirstSign TEXT, dprobation TEXT, dEmformal TEXT,
  sworkpos TEXT, sworkposrank TEXT, dworkpos TEXT, fworkpos REAL DEFAULT 0, sHireForm TEXT,
  dBirthdayYL TEXT, iage INTEGER DEFAULT 0, sCompany TEXT
);
CREATE INDEX ix_tlhumaninfo_sortno ON tlhumaninfo (sSortNo);
CREATE INDEX ix_tlhumaninfo_name ON tlhumaninfo (sName);

-- The staff module: catalogue row (under "行政办公", departments as the
-- category list 6513) and the record counter of new staff ids. Its records
-- open in the staff editor, its list in the generic list window.
INSERT OR REPLACE INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, sOwnerSortNo,
  iMgIndex, iValue, ishow, iUnExtrs, iStatCurr, iSortTypeNo, iFilterOrSqlTxt, iMysys, iExoFM)
VALUES (6013, qv_scramble('tlhumaninfo'), qv_scramble('人员档案'), qv_scramble('iID'), qv_scramble('sSortNo'), '1101',
  125, 0, 1, 0, 0, 6513, 0, 2, 1);

-- The staff list's columns: number, name, department, sex, post, phone,
-- education and the dates; the rest can be ticked by the user.
INSERT OR IGNORE INTO TllMyFiled_f (iID, iSerNo, sFieldName, sFieldNameAli, iFieldType, iFieldSort, iNo, iwidth,
  iFieldshow, iUnshowD, iFieldInput, iCustomField) VALUES
 (6013001, 6013, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6013002, 6013, 'sNo', '编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6013003, 6013, 'sName', '姓名', 1, 0, 2, 80, 0, 0, 0, 0),
 (6013004, 6013, 'sSortName', '部门', 3, 6513, 3, 90, 0, 0, 0, 0),
 (6013005, 6013, 'sSex', '性别', 2, 6065, 4, 50, 0, 0, 0, 0),
 (6013006, 6013, 'sPost', '职务', 1, 0, 5, 80, 0, 0, 0, 0),
 (6013007, 6013, 'sPhone', '电话', 1, 0, 6, 110, 0, 0, 0, 0),
 (6013008, 6013, 'sEducate', '学历', 2, 6048, 7, 70, 0, 0, 0, 0),
 (6013009, 6013, 'dInTime', '入职日期', -1, 0, 8, 90, 0, 0, 0, 0),
 (6013010, 6013, 'sEmail', '电子邮件', 1, 0, 9, 140, 1, 0, 0, 0),
 (6013011, 6013, 'sCompany', '所属单位', 1, 0, 10, 160, 1, 0, 0, 0),
 (6013012, 6013, 'dDate', '编辑日期', -1, 0, 11, 90, 1, 0, 0, 0),
 (6013013, 6013, 'sSortNo', '类别编码', 4, 0, 12, 70, 1, 0, 0, 0),
 (6013014, 6013, 'sMemo', '备注', 1, 0, 13, 200, 1, 0, 0, 0);

-- The ten user-titled values of a staff record: titled by the users.
INSERT OR IGNORE INTO TllMyFiled_f (iID, iSerNo, sFieldName, sFieldNameAli, iFieldType, iFieldSort, iNo, iwidth,
  iFieldshow, iUnshowD, iFieldInput, iCustomField) VALUES
 (6013101, 6013, 'sSelf1', '自定义1', 1, 0, 101, 80, 0, 0, 0, 1),
 (6013102, 6013, 'sSelf2', '自定义2', 1, 0, 102, 80, 0, 0, 0, 1),
 (6013103, 6013, 'sSelf3', '自定义3', 1, 0, 103, 80, 0, 0, 0, 1),
 (6013104, 6013, 'sSelf4', '自定义4', 1, 0, 104, 80, 0, 0, 0, 1),
 (6013105, 6013, 'sSelf5', '自定义5', 1, 0, 105, 80, 0, 0, 0, 1),
 (6013106, 6013, 'sSelf6', '自定义6', 1, 0, 106, 80, 0, 0, 0, 1),
 (6013107, 6013, 'sSelf7', '自定义7', 1, 0, 107, 80, 0, 0, 0, 1),
 (6013108, 6013, 'sSelf8', '自定义8', 1, 0, 108, 80, 0, 0, 0, 1),
 (6013109, 6013, 'sSelf9', '自定义9', 1, 0, 109, 80, 0, 0, 0, 1),
 (6013110, 6013, 'sSelf10', '自定义10', 1, 0, 110, 80, 0, 0, 0, 1);

-- The pick lists of the staff file (plain lists; their entries are the
-- users' own).
INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES
 (6065, '性别', '办公管理', 2), (6048, '学历', '办公管理', 2), (6049, '籍贯', '办公管理', 2),
 (6050, '人员类型', '办公管理', 2), (6051, '婚姻状况', '办公管理', 2), (6052, '在职状况', '办公管理', 2),
 (6054, '行政级别', '办公管理', 2), (6055, '职称', '办公管理', 2), (6056, '专业', '办公管理', 2),
 (6057, '民族', '办公管理', 2), (6058, '户口类型', '办公管理', 2), (6059, '政治面貌', '办公管理', 2),
 (6060, '外语语种', '办公管理', 2), (6061, '外语水平', '办公管理', 2), (6062, '计算机', '办公管理', 2),
 (6063, '工资等级', '办公管理', 2), (6064, '银行卡名', '办公管理', 2), (6664, '岗位', '办公管理', 2),
 (6665, '技能等级', '办公管理', 2), (6666, '佣工形式', '办公管理', 2), (6673, '人员自定义信息', '办公管理', 2);
