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
-- category list 6513) and the record counter of new staff ids.
INSERT OR REPLACE INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, sOwnerSortNo,
  iMgIndex, iValue, ishow, iUnExtrs, iStatCurr, iSortTypeNo, iFilterOrSqlTxt, iMysys)
VALUES (6013, qv_scramble('tlhumaninfo'), qv_scramble('人员档案'), qv_scramble('iID'), qv_scramble('sSortNo'), '1101',
  125, 0, 1, 0, 0, 6513, 0, 0);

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
