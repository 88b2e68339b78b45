-- The tables of after-sales service: service orders, customer feedback and
-- revisits, with the indexes their lists filter and sort by. Every
-- statement may run again on a file that has them already, so a database
-- made before these tables gains them at its next start.

CREATE TABLE IF NOT EXISTS tlserforcust (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT,
  sNo TEXT,
  sSortName TEXT,
  sName TEXT,
  sHabitus TEXT,
  sImport TEXT,
  sPri TEXT,
  sCompanyCus TEXT,
  sLmCus TEXT,
  sPhoneCus TEXT,
  sAskType TEXT,
  dDate TEXT,
  sEmAgent TEXT,
  dBook TEXT,
  sBookAddr TEXT,
  sSerLM TEXT,
  sBookType TEXT,
  sermode TEXT,
  dBegdate TEXT,
  dEnddate TEXT,
  sCusevalu TEXT,
  sItem01 TEXT,
  sItem02 TEXT,
  sItem03 TEXT,
  sItem04 TEXT,
  sItem05 TEXT,
  fItem01 REAL DEFAULT 0,
  fItem02 REAL DEFAULT 0,
  fItem03 REAL DEFAULT 0,
  fItem04 REAL DEFAULT 0,
  fItem05 REAL DEFAULT 0,
  fSerMoney REAL DEFAULT 0,
  sMemo TEXT,
  iFK6061 INTEGER DEFAULT -1,
  iFK6066 INTEGER DEFAULT -1,
  iFK7002 INTEGER DEFAULT -1,
  sSertat TEXT,
  sTitle TEXT,
  icusID INTEGER
);
CREATE INDEX IF NOT EXISTS ix_tlserforcust_sortno ON tlserforcust (sSortNo COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_tlserforcust_no ON tlserforcust (sNo COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_tlserforcust_name ON tlserforcust (sName COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_tlserforcust_date ON tlserforcust (dDate);
CREATE INDEX IF NOT EXISTS ix_tlserforcust_book ON tlserforcust (dBook);
CREATE INDEX IF NOT EXISTS ix_tlserforcust_agent ON tlserforcust (sEmAgent COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_tlserforcust_staff ON tlserforcust (sSerLM COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_tlserforcust_habitus ON tlserforcust (sHabitus);
CREATE INDEX IF NOT EXISTS ix_tlserforcust_fk6061 ON tlserforcust (iFK6061);
CREATE INDEX IF NOT EXISTS ix_tlserforcust_fk6066 ON tlserforcust (iFK6066);
CREATE INDEX IF NOT EXISTS ix_tlserforcust_fk7002 ON tlserforcust (iFK7002);

CREATE TABLE IF NOT EXISTS tllawsuit (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT,
  sNo TEXT,
  sSortName TEXT,
  shabitus TEXT,
  sImport TEXT,
  sPri TEXT,
  dDate TEXT,
  sName TEXT,
  sLSType TEXT,
  sEmLM TEXT,
  sCustCom TEXT,
  sCustLM TEXT,
  sReserve1 TEXT,
  dbegls TEXT,
  dEndls TEXT,
  sDeptBylaw TEXT,
  sEmByLaw TEXT,
  sReslw TEXT,
  sEmdealw TEXT,
  dDealw TEXT,
  fDealw REAL DEFAULT 0,
  srelapse TEXT,
  drelapse TEXT,
  sEmrelap TEXT,
  sMemo TEXT,
  iFK6061 INTEGER DEFAULT -1,
  iFK6066 INTEGER DEFAULT -1,
  iFK7002 INTEGER DEFAULT -1
);
CREATE INDEX IF NOT EXISTS ix_tllawsuit_sortno ON tllawsuit (sSortNo COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_tllawsuit_no ON tllawsuit (sNo COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_tllawsuit_name ON tllawsuit (sName COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_tllawsuit_date ON tllawsuit (dDate);
CREATE INDEX IF NOT EXISTS ix_tllawsuit_fk6061 ON tllawsuit (iFK6061);
CREATE INDEX IF NOT EXISTS ix_tllawsuit_fk6066 ON tllawsuit (iFK6066);
CREATE INDEX IF NOT EXISTS ix_tllawsuit_fk7002 ON tllawsuit (iFK7002);

CREATE TABLE IF NOT EXISTS tlrevisit (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT,
  sNo TEXT,
  sSortName TEXT,
  sHabitus TEXT,
  sName TEXT,
  sReViMod TEXT,
  sCompanyCus TEXT,
  sLmCus TEXT,
  sEmagent TEXT,
  sResult TEXT,
  dDate TEXT,
  sServi TEXT,
  sMemo TEXT,
  iFK6061 INTEGER DEFAULT -1,
  iFK6066 INTEGER DEFAULT -1,
  iFk7002 INTEGER DEFAULT -1,
  iFk6012 INTEGER DEFAULT -1
);
CREATE INDEX IF NOT EXISTS ix_tlrevisit_sortno ON tlrevisit (sSortNo COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_tlrevisit_no ON tlrevisit (sNo COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_tlrevisit_name ON tlrevisit (sName COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_tlrevisit_date ON tlrevisit (dDate);
CREATE INDEX IF NOT EXISTS ix_tlrevisit_fk6061 ON tlrevisit (iFK6061);
CREATE INDEX IF NOT EXISTS ix_tlrevisit_fk6066 ON tlrevisit (iFK6066);
CREATE INDEX IF NOT EXISTS ix_tlrevisit_fk7002 ON tlrevisit (iFk7002);
CREATE INDEX IF NOT EXISTS ix_tlrevisit_fk6012 ON tlrevisit (iFk6012);
