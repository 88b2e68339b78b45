-- Core tables: module and column catalogue, lookup lists, users, groups and
-- rights, database-wide values, small settings and attachments.
-- Texts of TllMyTable_f marked "scrambled" are written with qv_scramble().

CREATE TABLE TllMyTable_f (
  iSerNo INTEGER PRIMARY KEY,
  sTableName TEXT,
  sTableNameAli TEXT,
  sIDName TEXT,
  sSortNoName TEXT,
  sOwnerSortNo TEXT,
  iMgIndex INTEGER DEFAULT 0,
  iValue INTEGER DEFAULT 0,
  iVC INTEGER DEFAULT 0,
  ishow INTEGER DEFAULT 1,
  iUnExtrs INTEGER DEFAULT 0,
  iStatCurr INTEGER DEFAULT 0,
  iSortTypeNo INTEGER DEFAULT 0,
  iFilterOrSqlTxt INTEGER DEFAULT 0,
  sFilter TEXT,
  sSqlTxt TEXT,
  iMysys INTEGER DEFAULT 0,
  sDllName TEXT,
  sDllFun TEXT,
  iExoFM INTEGER DEFAULT 0,
  sTopicName TEXT,
  sMemo TEXT
);
CREATE INDEX ix_TllMyTable_f_owner ON TllMyTable_f (sOwnerSortNo);

CREATE TABLE TllMyFiled_f (
  iID INTEGER PRIMARY KEY,
  iSerNo INTEGER,
  sFieldName TEXT,
  sFieldNameAli TEXT,
  iFieldType INTEGER DEFAULT 1,
  iFieldSort INTEGER DEFAULT 0,
  iNo INTEGER DEFAULT 0,
  iwidth INTEGER DEFAULT 80,
  iFieldshow INTEGER DEFAULT 0,
  iFieldColor INTEGER DEFAULT 0,
  iUnshowD INTEGER DEFAULT 0,
  iFieldInput INTEGER DEFAULT 0,
  iCustomField INTEGER DEFAULT 0,
  iReserve1 INTEGER DEFAULT 0,
  iRelSrNo INTEGER DEFAULT 0,
  iEmpty INTEGER DEFAULT 0
);
CREATE INDEX ix_TllMyFiled_f_module ON TllMyFiled_f (iSerNo, iNo);

CREATE TABLE TllTableReTable (
  iID INTEGER PRIMARY KEY,
  iPKSerNo INTEGER,
  iFKSerNo INTEGER,
  iNo INTEGER DEFAULT 0,
  sFKField TEXT,
  sPKField TEXT,
  iFKFilterOrSqlTxt INTEGER DEFAULT 0,
  sFKFilter TEXT,
  sFKSqlTxt TEXT
);
CREATE INDEX ix_TllTableReTable_pk ON TllTableReTable (iPKSerNo, iNo);

CREATE TABLE TllMyBaseInfoSet (
  iTypeID INTEGER PRIMARY KEY,
  sBaseInfo TEXT,
  sSerNo TEXT,
  iFieldType INTEGER DEFAULT 2
);

CREATE TABLE TllMyBaseInfo (
  IDinfo INTEGER PRIMARY KEY,
  iTypeID INTEGER,
  sName TEXT,
  sSortNo TEXT,
  fReserve1 REAL DEFAULT 0,
  iSatIcon INTEGER DEFAULT 0,
  iSelIcon INTEGER DEFAULT 0
);
CREATE INDEX ix_TllMyBaseInfo_type ON TllMyBaseInfo (iTypeID, sSortNo);

CREATE TABLE tllSysUserGroup (
  iUserGroupNo INTEGER PRIMARY KEY,
  sUGroupName TEXT NOT NULL,
  iNo INTEGER DEFAULT 0
);

CREATE TABLE tllSysUser (
  iUserID INTEGER PRIMARY KEY,
  iUserGroupNo INTEGER,
  sUGroupName TEXT,
  sUserName TEXT NOT NULL,
  iAllow INTEGER DEFAULT 1,
  sPassword TEXT,
  sLoginIP TEXT,
  iStat INTEGER DEFAULT 0,
  iLogCout INTEGER DEFAULT 0,
  dLastlogin TEXT,
  dLastlogout TEXT,
  iNo INTEGER
);
CREATE INDEX ix_tllSysUser_group ON tllSysUser (iUserGroupNo);

CREATE TABLE tllSysUserLicense (
  iID INTEGER PRIMARY KEY,
  iSerNo INTEGER,
  iUserGroupNo INTEGER,
  iNew INTEGER DEFAULT 1,
  iEdit INTEGER DEFAULT 1,
  iDelete INTEGER DEFAULT 1,
  iPrint INTEGER DEFAULT 1,
  iExport INTEGER DEFAULT 1,
  iReserve1 INTEGER DEFAULT 0,
  iReserve2 INTEGER DEFAULT 0,
  sPara1 TEXT,
  iExtraMol INTEGER DEFAULT 0
);
CREATE INDEX ix_tllSysUserLicense_group ON tllSysUserLicense (iUserGroupNo, iSerNo);

CREATE TABLE Tllistp (
  iID INTEGER PRIMARY KEY,
  iPara1 INTEGER DEFAULT 0,
  iPara2 INTEGER DEFAULT 0,
  iPara3 INTEGER DEFAULT 0,
  iPara4 INTEGER DEFAULT 0,
  iPara5 INTEGER DEFAULT 0,
  iPara6 INTEGER DEFAULT 0,
  iPara7 INTEGER DEFAULT 0,
  sPara1 TEXT,
  sPara2 TEXT,
  sMemo TEXT
);

CREATE TABLE tllWorkFlowAct (
  iWFMActiD INTEGER PRIMARY KEY,
  sName TEXT
);

CREATE TABLE inisys (
  iID INTEGER PRIMARY KEY,
  iPara1 INTEGER DEFAULT 0,
  iPara2 INTEGER DEFAULT 0,
  iPara3 INTEGER DEFAULT 0,
  sPara1 TEXT,
  sPara2 TEXT,
  sPara3 TEXT,
  sPara4 TEXT,
  sMemo TEXT,
  iflag INTEGER DEFAULT 0
);
CREATE INDEX ix_inisys_owner ON inisys (iflag, iPara2);

CREATE TABLE tlmyextrafile (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT,
  sNo TEXT,
  sSortName TEXT,
  sName TEXT,
  dDate TEXT,
  sMemo TEXT,
  sType TEXT,
  sUserCC TEXT,
  isize INTEGER DEFAULT 1,
  sOwner TEXT
);
CREATE INDEX ix_tlmyextrafile_owner ON tlmyextrafile (sOwner, dDate);

-- Database-wide values: structure version, data version stamp and the
-- demonstration-data marker (10 = demonstration data present).
INSERT INTO Tllistp (iID, iPara1, iPara6, iPara7) VALUES (-1, 1012, 20089, 10);

-- Built-in windows and id sequences.
INSERT INTO TllMyTable_f (iSerNo, sTableNameAli, sOwnerSortNo, iValue, ishow, iUnExtrs, iMysys)
VALUES (-1002, qv_scramble('类别及基础信息编号'), '', 0, 0, 1, 2);
INSERT INTO TllMyTable_f (iSerNo, sTableNameAli, sOwnerSortNo, iValue, ishow, iUnExtrs, iMysys)
VALUES (-1004, qv_scramble('用户及用户组编号'), '', 2, 0, 1, 2);
INSERT INTO TllMyTable_f (iSerNo, sTableNameAli, sOwnerSortNo, iValue, ishow, iUnExtrs, iMysys)
VALUES (-1005, qv_scramble('用户权限编号'), '', 0, 0, 1, 2);

-- The administrator group and the built-in user "admin" (no password until
-- the administrator sets one).
INSERT INTO tllSysUserGroup (iUserGroupNo, sUGroupName, iNo) VALUES (1, '系统管理员', 1);
INSERT INTO tllSysUser (iUserID, iUserGroupNo, sUGroupName, sUserName, iAllow, sPassword, iStat, iLogCout)
VALUES (2, 1, '系统管理员', 'admin', 1, '', 0, 0);
