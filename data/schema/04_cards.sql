-- The business-card folder (5001): cards, their contact persons, contact
-- log, fees and attachment rows, the record counters 5001-5004 and the
-- indexes its views filter on. Calendar links to a card are counted by the
-- folder; the calendar writes them.

CREATE TABLE tComs (
  iID INTEGER PRIMARY KEY,
  sName TEXT,
  sCom TEXT,
  sCountry TEXT,
  sProvence TEXT,
  sCity TEXT,
  sUser TEXT,
  sPinyin TEXT,
  ilmID INTEGER,
  sType TEXT,
  sSortNo TEXT,
  sSortName TEXT,
  sValue1 TEXT, sValue2 TEXT, sValue3 TEXT, sValue4 TEXT, sValue5 TEXT,
  sValue6 TEXT, sValue7 TEXT, sValue8 TEXT, sValue9 TEXT, sValue10 TEXT,
  sValue11 TEXT, sValue12 TEXT, sValue13 TEXT, sValue14 TEXT, sValue15 TEXT,
  sDef1 TEXT, sDef2 TEXT, sDef3 TEXT, sDef4 TEXT, sDef5 TEXT,
  sDef6 TEXT, sDef7 TEXT, sDef8 TEXT, sDef9 TEXT, sDef10 TEXT,
  sDef11 TEXT, sDef12 TEXT, sDef13 TEXT, sDef14 TEXT, sDef15 TEXT,
  dtCreate TEXT,
  iShare INTEGER DEFAULT 0
);
CREATE INDEX ix_tComs_user ON tComs (sUser, sSortNo);
CREATE INDEX ix_tComs_share ON tComs (iShare, sSortNo);
CREATE INDEX ix_tComs_sortno ON tComs (sSortNo);
-- Category nodes list a code and its sub-codes with a prefix LIKE; the
-- owner and sharing columns in the index let a node's cards be counted and
-- a page's keys be found without reading the cards themselves.
CREATE INDEX ix_tComs_sortprefix ON tComs (sSortNo COLLATE NOCASE, sUser, iShare);
CREATE INDEX ix_tComs_pinyin ON tComs (sPinyin COLLATE NOCASE);
CREATE INDEX ix_tComs_create ON tComs (dtCreate);
CREATE INDEX ix_tComs_area ON tComs (sCountry, sProvence, sCity);

CREATE TABLE tCustoms (
  iID INTEGER PRIMARY KEY,
  icusID INTEGER,
  sName TEXT,
  sSex TEXT,
  sTel TEXT,
  sPhone TEXT,
  sHome TEXT,
  sMobel TEXT,
  sFax TEXT,
  sMail TEXT,
  sICQ TEXT,
  sDept TEXT,
  sDuty TEXT,
  sBlood TEXT,
  sCode TEXT,
  sAddr1 TEXT,
  sMemo TEXT,
  dtBirth TEXT,
  sPinyin TEXT,
  sPhotoID TEXT,
  sPhotoName TEXT
);
CREATE INDEX ix_tCustoms_card ON tCustoms (icusID);

CREATE TABLE tCustomWork (
  iID INTEGER PRIMARY KEY,
  lmID INTEGER,
  dtDate TEXT,
  sMode TEXT,
  sSubject TEXT,
  sMemo TEXT,
  cFee REAL DEFAULT 0,
  sType TEXT,
  sUser TEXT
);
CREATE INDEX ix_tCustomWork_card ON tCustomWork (lmID);

CREATE TABLE tFee (
  iID INTEGER PRIMARY KEY,
  dtLink INTEGER,
  sHint TEXT,
  cPrice REAL DEFAULT 0,
  dtDate TEXT,
  sType TEXT,
  sMemo TEXT,
  sUser TEXT,
  -- The sign of cPrice tells an expense (negative) from an income, except
  -- for an amount of 0: 1 marks an expense, 0 an income; NULL (a row
  -- written without it) leaves it to the sign.
  iExpense INTEGER
);
CREATE INDEX ix_tFee_card ON tFee (dtLink);

CREATE TABLE tAttFiles (
  fID TEXT PRIMARY KEY,
  tTable TEXT,
  icusID INTEGER,
  dtTime TEXT,
  sFileName TEXT
);
CREATE INDEX ix_tAttFiles_card ON tAttFiles (tTable, icusID);

CREATE TABLE IF NOT EXISTS tCancLinks (
  sUID INTEGER,
  iCancID INTEGER
);
CREATE INDEX IF NOT EXISTS ix_tCancLinks_uid ON tCancLinks (sUID);

-- The folder in the personal part of the module tree, and the counters of
-- its side tables (no window of their own).
INSERT INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, sOwnerSortNo, iMgIndex,
  ishow, iUnExtrs, iStatCurr, iSortTypeNo, iMysys)
VALUES (5001, qv_scramble('tComs'), qv_scramble('我的名片夹'), qv_scramble('iID'), qv_scramble('sSortNo'),
  '0170', 125, 1, 0, 0, 5001, 2);
INSERT INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sOwnerSortNo, iValue, ishow, iUnExtrs, iMysys) VALUES
  (5002, qv_scramble('tCustoms'), qv_scramble('名片联系人编号'), '', 0, 0, 1, 2),
  (5003, qv_scramble('tFee'), qv_scramble('名片费用编号'), '', 0, 0, 1, 2),
  (5004, qv_scramble('tCustomWork'), qv_scramble('名片联系编号'), '', 0, 0, 1, 2);

-- The lookup lists of the card dialogs.
INSERT INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES
  (2001, '名片费用类别', '名片夹', 2),
  (2002, '名片联系费用类型', '名片夹', 2),
  (2003, '名片联系方式', '名片夹', 2);
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, fReserve1) VALUES
 (5400, 2001, '服务费', '', 1), (5401, 2001, '招待费', '', 2), (5402, 2001, '交通费', '', 3),
 (5403, 2001, '餐宿费', '', 4), (5404, 2001, '礼品费', '', 5),
 (5410, 2002, '服务费', '', 1), (5411, 2002, '招待费', '', 2), (5412, 2002, '交通费', '', 3),
 (5413, 2002, '餐宿费', '', 4), (5414, 2002, '礼品费', '', 5),
 (5420, 2003, '拜访', '', 1), (5421, 2003, '服务', '', 2), (5422, 2003, '招待', '', 3),
 (5423, 2003, '去电', '', 4), (5424, 2003, '来电', '', 5), (5425, 2003, '电邮', '', 6),
 (5426, 2003, '投诉', '', 7);
