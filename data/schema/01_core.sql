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

-- No user or group name equals any other user or group name, even when two
-- administrators add the same name at the same time.
CREATE UNIQUE INDEX ux_tllSysUserGroup_name ON tllSysUserGroup (sUGroupName);
CREATE UNIQUE INDEX ux_tllSysUser_name ON tllSysUser (sUserName);
CREATE TRIGGER tr_tllSysUser_name_ins BEFORE INSERT ON tllSysUser
WHEN EXISTS (SELECT 1 FROM tllSysUserGroup WHERE sUGroupName = NEW.sUserName)
BEGIN SELECT RAISE(ABORT, 'user name equals a group name'); END;
CREATE TRIGGER tr_tllSysUser_name_upd BEFORE UPDATE OF sUserName ON tllSysUser
WHEN EXISTS (SELECT 1 FROM tllSysUserGroup WHERE sUGroupName = NEW.sUserName)
BEGIN SELECT RAISE(ABORT, 'user name equals a group name'); END;
CREATE TRIGGER tr_tllSysUserGroup_name_ins BEFORE INSERT ON tllSysUserGroup
WHEN EXISTS (SELECT 1 FROM tllSysUser WHERE sUserName = NEW.sUGroupName)
BEGIN SELECT RAISE(ABORT, 'group name equals a user name'); END;
CREATE TRIGGER tr_tllSysUserGroup_name_upd BEFORE UPDATE OF sUGroupName ON tllSysUserGroup
WHEN EXISTS (SELECT 1 FROM tllSysUser WHERE sUserName = NEW.sUGroupName)
BEGIN SELECT RAISE(ABORT, 'group name equals a user name'); END;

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

-- Module catalogue of the core, the main window and the list framework.
-- Module-tree groups (negative numbers) have two-character codes; modules
-- and sub-groups put two more characters after their group's code. The
-- business subsystems file their modules under these groups:
--   01 -6020 我的工作安排      02 -6070 客户与经销商     0201 -6045 我的客户与经销商
--   03 -6047 市场营销管理      04 -6097 销售管理         05 -6046 服务管理
--   06 -6048 产品进存管理      0601 -6021 进出库单据     07 -6044 销售合同管理
--   08 -6093 采购合同管理      09 -6027 账务管理         10 -6049 本单位管理
--   11 -6050 行政办公          12 -6042 流转管理         13 -6039 前台工作
--   99 -1009 辅助系统
INSERT INTO TllMyTable_f (iSerNo, sTableNameAli, sOwnerSortNo, iMgIndex, ishow, iUnExtrs, iMysys) VALUES
  (-6020, qv_scramble('我的工作安排'), '01', 14, 1, 0, 0),
  (-6070, qv_scramble('客户与经销商'), '02', 14, 1, 0, 0),
  (-6045, qv_scramble('我的客户与经销商'), '0201', 14, 1, 0, 0),
  (-6047, qv_scramble('市场营销管理'), '03', 14, 1, 0, 0),
  (-6097, qv_scramble('销售管理'), '04', 14, 1, 0, 0),
  (-6046, qv_scramble('服务管理'), '05', 14, 1, 0, 0),
  (-6048, qv_scramble('产品进存管理'), '06', 14, 1, 0, 0),
  (-6021, qv_scramble('进出库单据'), '0601', 14, 1, 0, 0),
  (-6044, qv_scramble('销售合同管理'), '07', 14, 1, 0, 0),
  (-6093, qv_scramble('采购合同管理'), '08', 14, 1, 0, 0),
  (-6027, qv_scramble('账务管理'), '09', 14, 1, 0, 0),
  (-6049, qv_scramble('本单位管理'), '10', 14, 1, 0, 0),
  (-6050, qv_scramble('行政办公'), '11', 14, 1, 0, 0),
  (-6042, qv_scramble('流转管理'), '12', 14, 1, 0, 0),
  (-6039, qv_scramble('前台工作'), '13', 14, 1, 0, 0),
  (-1009, qv_scramble('辅助系统'), '99', 14, 1, 0, 0);

-- Built-in windows. The navigation home page is opened at login, never
-- from the tree.
INSERT INTO TllMyTable_f (iSerNo, sTableNameAli, sOwnerSortNo, iMgIndex, ishow, iUnExtrs, iMysys) VALUES
  (-1, qv_scramble('导航首页'), '', 125, 0, 1, 0),
  (-1800, qv_scramble('我的助理提醒工具'), '0190', 125, 1, 0, 0),
  (-1005, qv_scramble('用户授权'), '9901', 125, 1, 0, 0),
  (-1004, qv_scramble('系统用户一览'), '9902', 125, 1, 0, 0),
  (-1001, qv_scramble('常用信息设置'), '9903', 125, 1, 0, 0),
  (-1006, qv_scramble('数据初始化'), '9904', 125, 1, 0, 0);

-- The personal file folder: its own window over tlmyextrafile.
INSERT INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, sOwnerSortNo, iMgIndex,
  ishow, iUnExtrs, iStatCurr, iMysys)
VALUES (4990, qv_scramble('tlmyextrafile'), qv_scramble('我的文件夹'), qv_scramble('iID'), qv_scramble('sSortNo'),
  '0180', 125, 1, 0, 0, 2);

-- Id sequences: users and groups share -1004 and rights rows use -1005 (the
-- rows of the two administration windows above); lookup entries and
-- category nodes use -1002. The final script raises them past the seeds.
INSERT INTO TllMyTable_f (iSerNo, sTableNameAli, sOwnerSortNo, iValue, ishow, iUnExtrs, iMysys)
VALUES (-1002, qv_scramble('类别及基础信息编号'), '', 0, 0, 1, 2);
UPDATE TllMyTable_f SET iValue = 2 WHERE iSerNo = -1004;

-- The administrator group and the built-in user "admin" (no password until
-- the administrator sets one).
INSERT INTO tllSysUserGroup (iUserGroupNo, sUGroupName, iNo) VALUES (1, '系统管理员', 1);
INSERT INTO tllSysUser (iUserID, iUserGroupNo, sUGroupName, sUserName, iAllow, sPassword, iStat, iLogCout)
VALUES (2, 1, '系统管理员', 'admin', 1, '', 0, 0);
