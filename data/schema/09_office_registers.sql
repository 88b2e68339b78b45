-- Office registers: purchase requisitions (6096), managed documents (6016),
-- staff change records (6095), certificates and honours (6094), meetings
-- (6043), car trips (6036) and upkeep (6082), office goods (6032) and their
-- issues (6033): tables, indexes, catalogue and column rows, their lookup
-- lists and a few demonstration records.

CREATE TABLE tlappbuyofpro (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT, sNo TEXT, shabitus TEXT, sName TEXT, fappMoney REAL DEFAULT 0, sSortName TEXT,
  sEmAgent TEXT, sLmConfirm TEXT,
  sProA TEXT, sProB TEXT, sProE TEXT, sProC TEXT, sProD TEXT,
  sPecifA TEXT, sPecifB TEXT, sPecifC TEXT, sPecifD TEXT, sPecifE TEXT,
  sUnitA TEXT, sUnitC TEXT, sUnitD TEXT, sUnitE TEXT, sUnitB TEXT,
  fApCouA REAL DEFAULT 0, fApCouB REAL DEFAULT 0, fApCouE REAL DEFAULT 0, fApCouC REAL DEFAULT 0,
  fApCouD REAL DEFAULT 0,
  fCeCouC REAL DEFAULT 0, fCeCouB REAL DEFAULT 0, fCeCouA REAL DEFAULT 0, fCeCouE REAL DEFAULT 0,
  fCeCouD REAL DEFAULT 0,
  dDateA TEXT, dDateB TEXT, dDateE TEXT, dDateC TEXT, dDateD TEXT,
  sPurpA TEXT, sPurpC TEXT, sPurpD TEXT, sPurpE TEXT, sPurpB TEXT,
  dDate TEXT, sMemo TEXT
);
CREATE INDEX ix_tlappbuyofpro_sortno ON tlappbuyofpro (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlappbuyofpro_name ON tlappbuyofpro (sName COLLATE NOCASE);
CREATE INDEX ix_tlappbuyofpro_no ON tlappbuyofpro (sNo COLLATE NOCASE);
CREATE INDEX ix_tlappbuyofpro_date ON tlappbuyofpro (dDate);

CREATE TABLE tlmanagedoc (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT, sNo TEXT, sSortName TEXT, sTitle TEXT, sRank TEXT, sComeFrom TEXT, sAuthor TEXT,
  donfile TEXT, sHabitus TEXT, dlastedit TEXT, sName TEXT, dDate TEXT, sMemo TEXT
);
CREATE INDEX ix_tlmanagedoc_sortno ON tlmanagedoc (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlmanagedoc_name ON tlmanagedoc (sName COLLATE NOCASE);
CREATE INDEX ix_tlmanagedoc_no ON tlmanagedoc (sNo COLLATE NOCASE);
CREATE INDEX ix_tlmanagedoc_date ON tlmanagedoc (dDate);

CREATE TABLE tlhrextra (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT, sType TEXT, sNo TEXT, sSortName TEXT, shabitus TEXT, sName TEXT, sEmName TEXT, sEmNo TEXT,
  dBegDate TEXT, dEndDate TEXT, fmoney REAL DEFAULT 0, sEmAgent TEXT, dDate TEXT, sMemo TEXT,
  iFK6013 INTEGER DEFAULT -1, fReserve1 REAL DEFAULT 0
);
CREATE INDEX ix_tlhrextra_sortno ON tlhrextra (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlhrextra_name ON tlhrextra (sName COLLATE NOCASE);
CREATE INDEX ix_tlhrextra_no ON tlhrextra (sNo COLLATE NOCASE);
CREATE INDEX ix_tlhrextra_date ON tlhrextra (dDate);
CREATE INDEX ix_tlhrextra_staff ON tlhrextra (iFK6013);

CREATE TABLE tlcerthonor (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT, shabitus TEXT, sNo TEXT, sName TEXT, sCompany TEXT, sSortName TEXT, Senddept TEXT,
  sJudgeDept TEXT, sCerNo TEXT, dBegDate TEXT, dEndDate TEXT, sEmAgent TEXT, dDate TEXT, sMemo TEXT,
  iFK6063 INTEGER DEFAULT -1
);
CREATE INDEX ix_tlcerthonor_sortno ON tlcerthonor (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlcerthonor_name ON tlcerthonor (sName COLLATE NOCASE);
CREATE INDEX ix_tlcerthonor_no ON tlcerthonor (sNo COLLATE NOCASE);
CREATE INDEX ix_tlcerthonor_date ON tlcerthonor (dDate);
CREATE INDEX ix_tlcerthonor_company ON tlcerthonor (iFK6063);

CREATE TABLE tlmeetimang (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT, sNo TEXT, sSortName TEXT, address TEXT, sPartEms TEXT, spresenter TEXT, sdeptpoship TEXT,
  dBegDate TEXT, dEndDate TEXT, sfashion TEXT, sResult TEXT, shabitus TEXT, fmoney REAL DEFAULT 0, sName TEXT,
  dDate TEXT, sMemo TEXT
);
CREATE INDEX ix_tlmeetimang_sortno ON tlmeetimang (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlmeetimang_name ON tlmeetimang (sName COLLATE NOCASE);
CREATE INDEX ix_tlmeetimang_no ON tlmeetimang (sNo COLLATE NOCASE);
CREATE INDEX ix_tlmeetimang_date ON tlmeetimang (dDate);

CREATE TABLE tlcarusemang (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT, sNo TEXT, sSortName TEXT, sReason TEXT, sDeptuse TEXT, sEmuse TEXT, sWhere TEXT,
  dbegDate TEXT, denddate TEXT, fcountra REAL DEFAULT 0, fbegcountra REAL DEFAULT 0, fendcountra REAL DEFAULT 0,
  fcongas REAL DEFAULT 0, fmoney REAL DEFAULT 0, sName TEXT, dDate TEXT, sMemo TEXT, iFK6035 INTEGER DEFAULT 0,
  sracdriver TEXT, sHabitus TEXT
);
CREATE INDEX ix_tlcarusemang_sortno ON tlcarusemang (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlcarusemang_name ON tlcarusemang (sName COLLATE NOCASE);
CREATE INDEX ix_tlcarusemang_no ON tlcarusemang (sNo COLLATE NOCASE);
CREATE INDEX ix_tlcarusemang_date ON tlcarusemang (dDate);
CREATE INDEX ix_tlcarusemang_car ON tlcarusemang (iFK6035, dDate);

CREATE TABLE tlcarsupport (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT, sName TEXT, stype TEXT, shabitus TEXT, fmoney REAL DEFAULT 0, sEmagent TEXT, dDate TEXT,
  sNo TEXT, sSortName TEXT, sMemo TEXT, iFK6035 INTEGER DEFAULT 0
);
CREATE INDEX ix_tlcarsupport_sortno ON tlcarsupport (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlcarsupport_name ON tlcarsupport (sName COLLATE NOCASE);
CREATE INDEX ix_tlcarsupport_no ON tlcarsupport (sNo COLLATE NOCASE);
CREATE INDEX ix_tlcarsupport_date ON tlcarsupport (dDate);
CREATE INDEX ix_tlcarsupport_car ON tlcarsupport (iFK6035, dDate);

CREATE TABLE tlcommomanag (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT, sNo TEXT, sSortName TEXT, sName TEXT, specif TEXT, sunit TEXT, icount INTEGER DEFAULT 0,
  ddatebuy TEXT, sEmCharg TEXT, sHabitus TEXT, dDate TEXT, sMemo TEXT, fReserve1 REAL DEFAULT 0
);
CREATE INDEX ix_tlcommomanag_sortno ON tlcommomanag (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlcommomanag_name ON tlcommomanag (sName COLLATE NOCASE);
CREATE INDEX ix_tlcommomanag_no ON tlcommomanag (sNo COLLATE NOCASE);
CREATE INDEX ix_tlcommomanag_date ON tlcommomanag (dDate);

CREATE TABLE tlcommoshoin (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT, sNo TEXT, sSortName TEXT, sName TEXT, icount INTEGER DEFAULT 0, sEmshowin TEXT, stype TEXT,
  sEmAgent TEXT, dDate TEXT, sMemo TEXT, iFK6032 INTEGER DEFAULT 0, sHabitus TEXT, dReturn TEXT,
  iCret INTEGER DEFAULT 0
);
CREATE INDEX ix_tlcommoshoin_sortno ON tlcommoshoin (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlcommoshoin_name ON tlcommoshoin (sName COLLATE NOCASE);
CREATE INDEX ix_tlcommoshoin_no ON tlcommoshoin (sNo COLLATE NOCASE);
CREATE INDEX ix_tlcommoshoin_date ON tlcommoshoin (dDate);
CREATE INDEX ix_tlcommoshoin_goods ON tlcommoshoin (iFK6032);

-- Catalogue rows under "行政办公": listed by the generic list window, edited
-- in their own editors. Requisitions are filed under the departments
-- (6047), staff changes under the staff file's departments (6513), the
-- others under the company's internal tree (6513).
INSERT OR REPLACE INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, sOwnerSortNo,
  iMgIndex, iValue, ishow, iUnExtrs, iStatCurr, iSortTypeNo, iFilterOrSqlTxt, iMysys, iExoFM, sTopicName)
VALUES
 (6096, qv_scramble('tlappbuyofpro'), qv_scramble('请购单'), qv_scramble('iID'), qv_scramble('sSortNo'), '1121',
  31, 0, 1, 0, 0, 6047, 0, 2, 1, qv_scramble('shabitus')),
 (6016, qv_scramble('tlmanagedoc'), qv_scramble('文档管理'), qv_scramble('iID'), qv_scramble('sSortNo'), '1122',
  31, 0, 1, 0, 0, 6513, 0, 2, 1, qv_scramble('sHabitus')),
 (6095, qv_scramble('tlhrextra'), qv_scramble('人事记录'), qv_scramble('iID'), qv_scramble('sSortNo'), '1123',
  31, 0, 1, 0, 0, 6513, 0, 2, 1, qv_scramble('sType')),
 (6094, qv_scramble('tlcerthonor'), qv_scramble('证照荣誉'), qv_scramble('iID'), qv_scramble('sSortNo'), '1124',
  31, 0, 1, 0, 0, 6513, 0, 2, 1, qv_scramble('shabitus')),
 (6043, qv_scramble('tlmeetimang'), qv_scramble('会议管理'), qv_scramble('iID'), qv_scramble('sSortNo'), '1125',
  31, 0, 1, 0, 0, 6513, 0, 2, 1, qv_scramble('shabitus')),
 (6036, qv_scramble('tlcarusemang'), qv_scramble('车辆使用'), qv_scramble('iID'), qv_scramble('sSortNo'), '1126',
  31, 0, 1, 0, 0, 6513, 0, 2, 1, qv_scramble('sHabitus')),
 (6082, qv_scramble('tlcarsupport'), qv_scramble('车辆护养'), qv_scramble('iID'), qv_scramble('sSortNo'), '1127',
  31, 0, 1, 0, 0, 6513, 0, 2, 1, qv_scramble('stype')),
 (6032, qv_scramble('tlcommomanag'), qv_scramble('物品管理'), qv_scramble('iID'), qv_scramble('sSortNo'), '1128',
  31, 0, 1, 0, 0, 6513, 0, 2, 1, qv_scramble('sHabitus')),
 (6033, qv_scramble('tlcommoshoin'), qv_scramble('物品领用'), qv_scramble('iID'), qv_scramble('sSortNo'), '1129',
  31, 0, 1, 0, 0, 6513, 0, 2, 1, qv_scramble('stype'));

-- The lists' columns (type 1 text, 2 lookup list, 3 category, 4 key, 0
-- number, -1 date; iFieldshow 1 = ticked off at first).
INSERT INTO TllMyFiled_f (iID, iSerNo, sFieldName, sFieldNameAli, iFieldType, iFieldSort, iNo, iwidth, iFieldshow, iUnshowD, iFieldInput, iCustomField) VALUES
 (6096001, 6096, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6096002, 6096, 'sNo', '编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6096003, 6096, 'sName', '请购主题', 2, 6661, 2, 160, 0, 0, 0, 0),
 (6096004, 6096, 'sSortName', '请购部门', 3, 6047, 3, 90, 0, 0, 0, 0),
 (6096005, 6096, 'shabitus', '状态', 2, 6663, 4, 70, 0, 0, 0, 0),
 (6096006, 6096, 'fappMoney', '请领金额', 0, 1, 5, 80, 0, 0, 0, 0),
 (6096007, 6096, 'sEmAgent', '请购人', 1, 0, 6, 70, 0, 0, 0, 0),
 (6096008, 6096, 'sLmConfirm', '批准人', 1, 0, 7, 70, 0, 0, 0, 0),
 (6096009, 6096, 'dDate', '日期', -1, 0, 8, 90, 0, 0, 0, 0),
 (6096010, 6096, 'sProA', '物品名称', 2, 6424, 9, 100, 1, 0, 0, 0),
 (6096011, 6096, 'sSortNo', '类别编码', 4, 0, 10, 70, 1, 0, 0, 0),
 (6096012, 6096, 'sMemo', '备注', 1, 0, 11, 200, 1, 0, 0, 0),
 (6016001, 6016, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6016002, 6016, 'sNo', '文档编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6016003, 6016, 'sName', '文档标题', 1, 0, 2, 200, 0, 0, 0, 0),
 (6016004, 6016, 'sSortName', '文档类别', 3, 6513, 3, 80, 0, 0, 0, 0),
 (6016005, 6016, 'sTitle', '关键词', 1, 0, 4, 120, 0, 0, 0, 0),
 (6016006, 6016, 'sRank', '保密等级', 2, 6156, 5, 70, 0, 0, 0, 0),
 (6016007, 6016, 'sComeFrom', '文档来源', 2, 6157, 6, 80, 0, 0, 0, 0),
 (6016008, 6016, 'sAuthor', '文档作者', 1, 0, 7, 100, 0, 0, 0, 0),
 (6016009, 6016, 'sHabitus', '文档状态', 2, 6158, 8, 70, 0, 0, 0, 0),
 (6016010, 6016, 'dDate', '创建日期', -1, 0, 9, 90, 0, 0, 0, 0),
 (6016011, 6016, 'donfile', '存档日期', -1, 0, 10, 90, 1, 0, 0, 0),
 (6016012, 6016, 'dlastedit', '最后编辑', -1, 0, 11, 90, 1, 0, 0, 0),
 (6016013, 6016, 'sSortNo', '类别编码', 4, 0, 12, 70, 1, 0, 0, 0),
 (6095001, 6095, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6095002, 6095, 'sNo', '编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6095003, 6095, 'sEmName', '姓名', 1, 0, 2, 70, 0, 0, 0, 0),
 (6095004, 6095, 'sEmNo', '人员编号', 1, 0, 3, 110, 0, 0, 0, 0),
 (6095005, 6095, 'sSortName', '部门', 3, 6513, 4, 80, 0, 0, 0, 0),
 (6095006, 6095, 'sType', '类型', 2, 6660, 5, 80, 0, 0, 0, 0),
 (6095007, 6095, 'sName', '记录主题', 2, 6657, 6, 140, 0, 0, 0, 0),
 (6095008, 6095, 'shabitus', '状态', 2, 6658, 7, 70, 0, 0, 0, 0),
 (6095009, 6095, 'fmoney', '金额', 0, 1, 8, 80, 0, 0, 0, 0),
 (6095010, 6095, 'fReserve1', '积分', 0, 1, 9, 60, 0, 0, 0, 0),
 (6095011, 6095, 'dBegDate', '开始日期', -1, 0, 10, 90, 1, 0, 0, 0),
 (6095012, 6095, 'dEndDate', '截至日期', -1, 0, 11, 90, 1, 0, 0, 0),
 (6095013, 6095, 'sEmAgent', '记录人', 1, 0, 12, 70, 0, 0, 0, 0),
 (6095014, 6095, 'dDate', '日期', -1, 0, 13, 90, 0, 0, 0, 0),
 (6095015, 6095, 'sSortNo', '类别编码', 4, 0, 14, 70, 1, 0, 0, 0),
 (6095016, 6095, 'sMemo', '备注', 1, 0, 15, 200, 1, 0, 0, 0),
 (6094001, 6094, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6094002, 6094, 'sNo', '编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6094003, 6094, 'sName', '名称', 1, 0, 2, 180, 0, 0, 0, 0),
 (6094004, 6094, 'sSortName', '类别', 3, 6513, 3, 80, 0, 0, 0, 0),
 (6094005, 6094, 'sCompany', '获得单位', 1, 0, 4, 180, 0, 0, 0, 0),
 (6094006, 6094, 'shabitus', '状态', 2, 6656, 5, 70, 0, 0, 0, 0),
 (6094007, 6094, 'sCerNo', '证照编号', 1, 0, 6, 120, 0, 0, 0, 0),
 (6094008, 6094, 'Senddept', '发证机构', 1, 0, 7, 140, 0, 0, 0, 0),
 (6094009, 6094, 'dBegDate', '生效日期', -1, 0, 8, 90, 0, 0, 0, 0),
 (6094010, 6094, 'dEndDate', '截至日期', -1, 0, 9, 90, 0, 0, 0, 0),
 (6094011, 6094, 'sJudgeDept', '评审机构', 1, 0, 10, 140, 1, 0, 0, 0),
 (6094012, 6094, 'sEmAgent', '经办人', 1, 0, 11, 70, 1, 0, 0, 0),
 (6094013, 6094, 'dDate', '日期', -1, 0, 12, 90, 1, 0, 0, 0),
 (6094014, 6094, 'sSortNo', '类别编码', 4, 0, 13, 70, 1, 0, 0, 0),
 (6043001, 6043, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6043002, 6043, 'sNo', '编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6043003, 6043, 'sName', '会议主题', 2, 6498, 2, 180, 0, 0, 0, 0),
 (6043004, 6043, 'sSortName', '类别', 3, 6513, 3, 80, 0, 0, 0, 0),
 (6043005, 6043, 'sfashion', '会议方式', 2, 6500, 4, 80, 0, 0, 0, 0),
 (6043006, 6043, 'address', '会议地点', 2, 6499, 5, 100, 0, 0, 0, 0),
 (6043007, 6043, 'dBegDate', '开始时间', -1, 0, 6, 120, 0, 0, 0, 0),
 (6043008, 6043, 'dEndDate', '结束时间', -1, 0, 7, 120, 0, 0, 0, 0),
 (6043009, 6043, 'spresenter', '主持人', 1, 0, 8, 70, 0, 0, 0, 0),
 (6043010, 6043, 'sPartEms', '参会人员', 1, 0, 9, 160, 0, 0, 0, 0),
 (6043011, 6043, 'shabitus', '状态', 2, 6501, 10, 70, 0, 0, 0, 0),
 (6043012, 6043, 'sdeptpoship', '主办部门', 2, 6047, 11, 90, 1, 0, 0, 0),
 (6043013, 6043, 'fmoney', '费用', 0, 1, 12, 70, 1, 0, 0, 0),
 (6043014, 6043, 'sResult', '会议结论', 1, 0, 13, 200, 1, 0, 0, 0),
 (6043015, 6043, 'dDate', '记录日期', -1, 0, 14, 90, 1, 0, 0, 0),
 (6043016, 6043, 'sSortNo', '类别编码', 4, 0, 15, 70, 1, 0, 0, 0),
 (6036001, 6036, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6036002, 6036, 'sNo', '用车编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6036003, 6036, 'sName', '车牌号', 1, 0, 2, 90, 0, 0, 0, 0),
 (6036004, 6036, 'sEmuse', '使用人', 1, 0, 3, 70, 0, 0, 0, 0),
 (6036005, 6036, 'sracdriver', '驾驶员', 1, 0, 4, 70, 0, 0, 0, 0),
 (6036006, 6036, 'sReason', '使用事由', 2, 6504, 5, 100, 0, 0, 0, 0),
 (6036007, 6036, 'sWhere', '使用地点', 1, 0, 6, 120, 0, 0, 0, 0),
 (6036008, 6036, 'dbegDate', '开始时间', -1, 0, 7, 120, 0, 0, 0, 0),
 (6036009, 6036, 'denddate', '结束时间', -1, 0, 8, 120, 0, 0, 0, 0),
 (6036010, 6036, 'fcountra', '行驶公里', 0, 1, 9, 70, 0, 0, 0, 0),
 (6036011, 6036, 'fmoney', '费用', 0, 1, 10, 70, 0, 0, 0, 0),
 (6036012, 6036, 'sHabitus', '状态', 2, 6503, 11, 70, 0, 0, 0, 0),
 (6036013, 6036, 'sSortName', '类别', 3, 6513, 12, 80, 1, 0, 0, 0),
 (6036014, 6036, 'sDeptuse', '使用单位', 2, 6047, 13, 90, 1, 0, 0, 0),
 (6036015, 6036, 'fbegcountra', '起始公里数', 0, 1, 14, 80, 1, 0, 0, 0),
 (6036016, 6036, 'fendcountra', '截止公里数', 0, 1, 15, 80, 1, 0, 0, 0),
 (6036017, 6036, 'fcongas', '耗油数', 0, 1, 16, 60, 1, 0, 0, 0),
 (6036018, 6036, 'dDate', '记录日期', -1, 0, 17, 90, 1, 0, 0, 0),
 (6036019, 6036, 'sSortNo', '类别编码', 4, 0, 18, 70, 1, 0, 0, 0),
 (6082001, 6082, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6082002, 6082, 'sNo', '编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6082003, 6082, 'sName', '车牌号', 1, 0, 2, 90, 0, 0, 0, 0),
 (6082004, 6082, 'stype', '护养项目', 2, 6599, 3, 110, 0, 0, 0, 0),
 (6082005, 6082, 'shabitus', '状态', 2, 6503, 4, 70, 0, 0, 0, 0),
 (6082006, 6082, 'fmoney', '花费', 0, 1, 5, 70, 0, 0, 0, 0),
 (6082007, 6082, 'sEmagent', '经办人', 1, 0, 6, 70, 0, 0, 0, 0),
 (6082008, 6082, 'dDate', '日期', -1, 0, 7, 90, 0, 0, 0, 0),
 (6082009, 6082, 'sSortName', '类别', 3, 6513, 8, 80, 1, 0, 0, 0),
 (6082010, 6082, 'sSortNo', '类别编码', 4, 0, 9, 70, 1, 0, 0, 0),
 (6082011, 6082, 'sMemo', '备注', 1, 0, 10, 200, 1, 0, 0, 0),
 (6032001, 6032, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6032002, 6032, 'sNo', '编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6032003, 6032, 'sName', '名称', 2, 6424, 2, 120, 0, 0, 0, 0),
 (6032004, 6032, 'specif', '规格型号', 2, 6425, 3, 100, 0, 0, 0, 0),
 (6032005, 6032, 'sunit', '计量单位', 2, 6267, 4, 60, 0, 0, 0, 0),
 (6032006, 6032, 'icount', '数量', 0, 0, 5, 60, 0, 0, 0, 0),
 (6032007, 6032, 'fReserve1', '单价', 0, 1, 6, 70, 0, 0, 0, 0),
 (6032008, 6032, 'sHabitus', '状态', 2, 6590, 7, 70, 0, 0, 0, 0),
 (6032009, 6032, 'sEmCharg', '负责人', 1, 0, 8, 70, 0, 0, 0, 0),
 (6032010, 6032, 'sSortName', '类别', 3, 6513, 9, 80, 0, 0, 0, 0),
 (6032011, 6032, 'ddatebuy', '购入日期', -1, 0, 10, 90, 1, 0, 0, 0),
 (6032012, 6032, 'dDate', '登记日期', -1, 0, 11, 90, 1, 0, 0, 0),
 (6032013, 6032, 'sSortNo', '类别编码', 4, 0, 12, 70, 1, 0, 0, 0),
 (6032014, 6032, 'sMemo', '备注', 1, 0, 13, 200, 1, 0, 0, 0),
 (6033001, 6033, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6033002, 6033, 'sNo', '领取编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6033003, 6033, 'sName', '物品名称', 1, 0, 2, 120, 0, 0, 0, 0),
 (6033004, 6033, 'icount', '领用数量', 0, 0, 3, 60, 0, 0, 0, 0),
 (6033005, 6033, 'iCret', '归还数量', 0, 0, 4, 60, 0, 0, 0, 0),
 (6033006, 6033, 'sEmshowin', '领取人', 1, 0, 5, 70, 0, 0, 0, 0),
 (6033007, 6033, 'stype', '类型', 2, 6428, 6, 70, 0, 0, 0, 0),
 (6033008, 6033, 'sHabitus', '状态', 2, 6651, 7, 70, 0, 0, 0, 0),
 (6033009, 6033, 'dDate', '领取日期', -1, 0, 8, 90, 0, 0, 0, 0),
 (6033010, 6033, 'dReturn', '归还日期', -1, 0, 9, 90, 0, 0, 0, 0),
 (6033011, 6033, 'sEmAgent', '经办人', 1, 0, 10, 70, 1, 0, 0, 0),
 (6033012, 6033, 'sSortName', '部门类别', 3, 6513, 11, 80, 1, 0, 0, 0),
 (6033013, 6033, 'sSortNo', '类别编码', 4, 0, 12, 70, 1, 0, 0, 0),
 (6033014, 6033, 'sMemo', '备注', 1, 0, 13, 200, 1, 0, 0, 0);

-- Their lookup lists: user data, a few entries to start with.
INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES
 (6661, '请购主题', '办公管理', 2), (6662, '请购用途', '办公管理', 2), (6663, '请购状态', '办公管理', 2),
 (6424, '物品名称', '办公管理', 2), (6425, '规格型号', '办公管理', 2),
 (6156, '保密等级', '办公管理', 2), (6157, '文档来源', '办公管理', 2), (6158, '文档状态', '办公管理', 2),
 (6657, '人事记录主题', '办公管理', 2), (6658, '人事记录状态', '办公管理', 2), (6660, '人事记录类型', '办公管理', 2),
 (6656, '证照状态', '办公管理', 2),
 (6498, '会议主题', '办公管理', 2), (6499, '会议地点', '办公管理', 2), (6500, '会议方式', '办公管理', 2),
 (6501, '会议状态', '办公管理', 2),
 (6504, '用车事由', '车辆管理', 2), (6599, '护养项目', '车辆管理', 2),
 (6590, '物品状态', '办公管理', 2), (6428, '领用类型', '办公管理', 2), (6651, '领用状态', '办公管理', 2);
INSERT INTO TllMyBaseInfo (iTypeID, sName, sSortNo) VALUES
 (6661, '办公用品采购', ''), (6661, '电脑设备采购', ''),
 (6662, '日常办公', ''), (6662, '新员工入职', ''),
 (6663, '待批准', ''), (6663, '已批准', ''), (6663, '已采购', ''),
 (6424, '复印纸', ''), (6424, '签字笔', ''), (6424, '笔记本电脑', ''),
 (6425, 'A4 80g', ''), (6425, '0.5mm 黑色', ''),
 (6156, '公开', ''), (6156, '内部', ''), (6156, '秘密', ''),
 (6157, '自拟', ''), (6157, '上级来文', ''), (6157, '客户提供', ''),
 (6158, '草稿', ''), (6158, '生效', ''), (6158, '作废', ''),
 (6657, '年度考核', ''), (6657, '岗位调整', ''), (6657, '加班补贴', ''),
 (6658, '待审核', ''), (6658, '已生效', ''),
 (6660, '奖励', ''), (6660, '处罚', ''), (6660, '调动', ''), (6660, '培训', ''),
 (6656, '有效', ''), (6656, '已过期', ''), (6656, '年审中', ''),
 (6498, '周例会', ''), (6498, '月度经营分析会', ''),
 (6499, '一号会议室', ''), (6499, '二号会议室', ''),
 (6500, '现场会议', ''), (6500, '视频会议', ''),
 (6501, '筹备中', ''), (6501, '已召开', ''), (6501, '已取消', ''),
 (6504, '接送客户', ''), (6504, '外出办事', ''),
 (6599, '保养', ''), (6599, '维修', ''), (6599, '年检', ''),
 (6590, '在用', ''), (6590, '停用', ''),
 (6428, '领用', ''), (6428, '借用', ''),
 (6651, '已领取', ''), (6651, '已归还', '');

-- Demonstration records. The cars' states are those of their latest trip or
-- upkeep, and each goods item's stock is what its issues and returns left.
INSERT INTO tlappbuyofpro (iID, sSortNo, sNo, shabitus, sName, fappMoney, sSortName, sEmAgent, sLmConfirm,
  sProA, sPecifA, sUnitA, fApCouA, fCeCouA, dDateA, sPurpA,
  sProB, sPecifB, sUnitB, fApCouB, fCeCouB, dDateB, sPurpB, dDate, sMemo) VALUES
 (1, '0005', 'QG-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-12 days'), 3) || '-000001', '已批准',
  '办公用品采购', 860, '行政人事部', '王芳', 'admin',
  '复印纸', 'A4 80g', '箱', 20, 20, date('now', 'localtime', '-5 days') || ' 00:00:00', '日常办公',
  '签字笔', '0.5mm 黑色', '盒', 10, 8, date('now', 'localtime', '-5 days') || ' 00:00:00', '日常办公',
  date('now', 'localtime', '-12 days') || ' 00:00:00', '');
UPDATE TllMyTable_f SET iValue = 1 WHERE iSerNo = 6096;

INSERT INTO tlmanagedoc (iID, sSortNo, sNo, sSortName, sTitle, sRank, sComeFrom, sAuthor, donfile, sHabitus,
  dlastedit, sName, dDate, sMemo) VALUES
 (1, '0001', 'WD-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-90 days'), 3) || '-000001', '总部',
  '考勤,休假', '内部', '自拟', '王芳,admin', date('now', 'localtime', '-88 days') || ' 00:00:00', '生效',
  date('now', 'localtime', '-30 days') || ' 00:00:00', '员工考勤与休假管理办法',
  date('now', 'localtime', '-90 days') || ' 00:00:00',
  '第一条 为规范公司考勤管理，特制定本办法。' || char(10) || '第二条 本办法适用于公司全体员工。');
UPDATE TllMyTable_f SET iValue = 1 WHERE iSerNo = 6016;

INSERT INTO tlhrextra (iID, sSortNo, sType, sNo, sSortName, shabitus, sName, sEmName, sEmNo, dBegDate, dEndDate,
  fmoney, sEmAgent, dDate, sMemo, iFK6013, fReserve1) VALUES
 (1, '0001', '奖励', 'RZ-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-20 days'), 3) || '-000001', '总部',
  '已生效', '年度考核', '张明', '', NULL, NULL, 2000, 'admin', date('now', 'localtime', '-20 days') || ' 00:00:00',
  '年度销售冠军', -1, 10);
UPDATE TllMyTable_f SET iValue = 1 WHERE iSerNo = 6095;

INSERT INTO tlcerthonor (iID, sSortNo, shabitus, sNo, sName, sCompany, sSortName, Senddept, sJudgeDept, sCerNo,
  dBegDate, dEndDate, sEmAgent, dDate, sMemo, iFK6063) VALUES
 (1, '0001', '有效', 'RZ-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-300 days'), 3) || '-000001',
  '高新技术企业证书', '上海瑞丰科技有限公司', '总部', '上海市科学技术委员会', '上海市高新技术企业认定办公室',
  'GR202431000123', date('now', 'localtime', '-300 days') || ' 00:00:00',
  date('now', 'localtime', '+795 days') || ' 00:00:00', '王芳', date('now', 'localtime', '-300 days') || ' 00:00:00',
  '', 1);
UPDATE TllMyTable_f SET iValue = 1 WHERE iSerNo = 6094;

INSERT INTO tlmeetimang (iID, sSortNo, sNo, sSortName, address, sPartEms, spresenter, sdeptpoship, dBegDate,
  dEndDate, sfashion, sResult, shabitus, fmoney, sName, dDate, sMemo) VALUES
 (1, '0001', 'HY-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-7 days'), 3) || '-000001', '总部',
  '一号会议室', '张明,李静,王芳', 'admin', '总经理办公室', date('now', 'localtime', '-7 days') || ' 09:00:00',
  date('now', 'localtime', '-7 days') || ' 10:30:00', '现场会议', '下周完成季度回款目标', '已召开', 0, '周例会',
  date('now', 'localtime', '-7 days') || ' 00:00:00', '一、上周工作回顾' || char(10) || '二、本周工作安排');
UPDATE TllMyTable_f SET iValue = 1 WHERE iSerNo = 6043;

INSERT INTO tlcarusemang (iID, sSortNo, sNo, sSortName, sReason, sDeptuse, sEmuse, sWhere, dbegDate, denddate,
  fcountra, fbegcountra, fendcountra, fcongas, fmoney, sName, dDate, sMemo, iFK6035, sracdriver, sHabitus) VALUES
 (1, '0001', 'YC-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-2 days'), 3) || '-000001', '总部', '接送客户',
  '销售部', '张明', '浦东机场', date('now', 'localtime', '-2 days') || ' 08:30:00',
  date('now', 'localtime', '-2 days') || ' 12:00:00', 86, 31164, 31250, 9.5, 150, '沪B·6C981',
  date('now', 'localtime', '-2 days') || ' 00:00:00', '', 2, '赵磊', '使用中');
UPDATE TllMyTable_f SET iValue = 1 WHERE iSerNo = 6036;

INSERT INTO tlcarsupport (iID, sSortNo, sName, stype, shabitus, fmoney, sEmagent, dDate, sNo, sSortName, sMemo,
  iFK6035) VALUES
 (1, '0002', '京N·3H572', '维修', '维修中', 1200, '李静', date('now', 'localtime', '-3 days') || ' 00:00:00',
  'HC-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-3 days'), 3) || '-000001', '分公司', '更换刹车片', 3);
UPDATE TllMyTable_f SET iValue = 1 WHERE iSerNo = 6082;

INSERT INTO tlcommomanag (iID, sSortNo, sNo, sSortName, sName, specif, sunit, icount, ddatebuy, sEmCharg, sHabitus,
  dDate, sMemo, fReserve1) VALUES
 (1, '0001', 'WP-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-40 days'), 3) || '-000001', '总部', '复印纸',
  'A4 80g', '箱', 17, date('now', 'localtime', '-40 days') || ' 00:00:00', '王芳', '在用',
  date('now', 'localtime', '-40 days') || ' 00:00:00', '', 125),
 (2, '0001', 'WP-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-40 days'), 3) || '-000002', '总部', '签字笔',
  '0.5mm 黑色', '盒', 8, date('now', 'localtime', '-40 days') || ' 00:00:00', '王芳', '在用',
  date('now', 'localtime', '-40 days') || ' 00:00:00', '', 18.5);
UPDATE TllMyTable_f SET iValue = 2 WHERE iSerNo = 6032;

INSERT INTO tlcommoshoin (iID, sSortNo, sNo, sSortName, sName, icount, sEmshowin, stype, sEmAgent, dDate, sMemo,
  iFK6032, sHabitus, dReturn, iCret) VALUES
 (1, '0001', 'LY-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-10 days'), 3) || '-000001', '总部', '复印纸',
  3, '张明', '领用', '王芳', date('now', 'localtime', '-10 days') || ' 00:00:00', '', 1, '已领取', NULL, 0),
 (2, '0001', 'LY-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-6 days'), 3) || '-000002', '总部', '签字笔',
  3, '李静', '借用', '王芳', date('now', 'localtime', '-6 days') || ' 00:00:00', '', 2, '已归还',
  date('now', 'localtime', '-1 days') || ' 00:00:00', 1);
UPDATE TllMyTable_f SET iValue = 2 WHERE iSerNo = 6033;
