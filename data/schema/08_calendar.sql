-- Calendars, reminders and messaging: memo notes.

-- One row per copy of a note: the sender's own copy (receiver = sender) and
-- one per receiver, sharing number, text and date.
CREATE TABLE tMemos (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT,
  sNo TEXT,
  sSortName TEXT,
  sUser TEXT,
  sEmRece TEXT,
  dDate TEXT,
  sMemo TEXT,
  sDate TEXT,
  iUserID INTEGER,
  iIDEmRece INTEGER,
  sName TEXT,
  iEmRead INTEGER DEFAULT 0
);
CREATE INDEX ix_tMemos_receiver ON tMemos (iIDEmRece, iEmRead, dDate);
CREATE INDEX ix_tMemos_sender ON tMemos (iUserID, dDate);
CREATE INDEX ix_tMemos_sortno ON tMemos (sSortNo);

-- The notes module: its catalogue row (under "我的工作安排", categories of
-- list 6549) and the record counter that numbers every note, so that the
-- system's messages can be filed as notes from the first start. Its records
-- open in the note editor and its list is the note list (own editor, list
-- window of its own).
INSERT OR IGNORE INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, sOwnerSortNo,
  iMgIndex, iValue, ishow, iUnExtrs, iStatCurr, iSortTypeNo, iFilterOrSqlTxt, iMysys, iExoFM)
VALUES (6075, qv_scramble('tMemos'), qv_scramble('便签'), qv_scramble('iID'), qv_scramble('sSortNo'), '0110',
  125, 0, 1, 0, 0, 6549, 0, 2, 1);

-- The internal notice board: the core's board filler reads it, newest first.
CREATE TABLE tlannounce (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT,
  sNo TEXT,
  sSortName TEXT,
  sPri TEXT,
  sImport TEXT,
  stitle TEXT,
  sDeptann TEXT,
  sEmAnn TEXT,
  shabitus TEXT,
  dDate TEXT,
  sMemo TEXT
);
CREATE INDEX ix_tlannounce_date ON tlannounce (dDate);
CREATE INDEX ix_tlannounce_sortno ON tlannounce (sSortNo);

-- The notice board: its catalogue row (under "我的工作安排", category list
-- 6553) and its record counter, which numbers the announcements. The board
-- and the announcement editor are windows of their own.
INSERT OR REPLACE INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, sOwnerSortNo,
  iMgIndex, iValue, ishow, iUnExtrs, iStatCurr, iSortTypeNo, iFilterOrSqlTxt, iMysys)
VALUES (6076, qv_scramble('tlannounce'), qv_scramble('内部公告'), qv_scramble('iID'), qv_scramble('sSortNo'), '0120',
  125, 0, 1, 0, 0, 6553, 0, 2);

-- The work desk: a window of its own in the user's work branch.
INSERT OR IGNORE INTO TllMyTable_f (iSerNo, sTableNameAli, sOwnerSortNo, iMgIndex, ishow, iUnExtrs, iMysys)
VALUES (4970, qv_scramble('我的工作台'), '0105', 125, 1, 0, 2);

-- The personal schedule: one row per entry, one participant row per user
-- who sees it. cType 99 marks a single-day entry; any other value is the
-- colour category (0..15) of a multi-day arrangement ending at dtTo.
CREATE TABLE tCanc (
  sID INTEGER PRIMARY KEY,
  sHint TEXT,
  dtExec TEXT,
  sPlace TEXT,
  sOwner TEXT,
  clColor INTEGER DEFAULT 0,
  sAlert INTEGER DEFAULT 0,
  sCont TEXT,
  sTask REAL DEFAULT 0,
  dtAlert TEXT,
  dtTo TEXT,
  cType INTEGER DEFAULT 99,
  sUser TEXT,
  bReadOnly INTEGER DEFAULT 0,
  shabitus TEXT
);
-- Every view reads a period of one kind; the arrangements by their end too.
CREATE INDEX ix_tCanc_kind_exec ON tCanc (cType, dtExec);
CREATE INDEX ix_tCanc_to ON tCanc (dtTo);
CREATE TABLE tCancUsers (
  sID INTEGER,
  sUser TEXT
);
-- Every view starts from the user's own participations.
CREATE INDEX ix_tCancUsers_user ON tCancUsers (sUser, sID);
CREATE INDEX ix_tCancUsers_id ON tCancUsers (sID);

-- The 16 colour categories of multi-day arrangements; colours are stored
-- with red in the low byte. The calendar fills the rows at start when the
-- table is empty (see ColourCategories::ensureRows).
CREATE TABLE tColor (
  iID INTEGER PRIMARY KEY,
  cColor INTEGER,
  sName TEXT
);


-- The calendar module: its catalogue row (under "我的工作安排") and the
-- record counter that numbers the schedule entries. The window is its own.
INSERT OR IGNORE INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, sOwnerSortNo,
  iMgIndex, iValue, ishow, iUnExtrs, iStatCurr, iSortTypeNo, iFilterOrSqlTxt, iMysys)
VALUES (5005, qv_scramble('tCanc'), qv_scramble('日程安排'), qv_scramble('sID'), qv_scramble(''), '0100',
  125, 0, 1, 0, 0, 0, 0, 2);
