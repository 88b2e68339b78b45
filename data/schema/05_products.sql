-- Products and stock (module 7003 "产品库存"): the product table, one row per
-- product number and warehouse; the eight product-line tables of the
-- documents with their read-only line views (which also hold the line-id
-- counters); the column catalogue with the product-field switches of
-- document lines; lookup entries for product fields; and demonstration
-- products of a small trading company in two warehouses.

CREATE TABLE qvhproductinfo (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT,
  sSortName TEXT,
  swarehouse TEXT,
  sNo TEXT,
  sName TEXT,
  sSpelling TEXT,
  specif TEXT,
  smodel TEXT,
  sunit TEXT,
  fEachPrice REAL DEFAULT 0,
  fdisprice REAL DEFAULT 0,
  fReserve1 REAL DEFAULT 0,
  fReserve2 REAL DEFAULT 0,
  dReserve1 TEXT,
  fwhnow REAL DEFAULT 0,
  fwhmin REAL DEFAULT 0,
  fwhmax REAL DEFAULT -1,
  sReserve1 TEXT,
  sReserve2 TEXT DEFAULT '销售中',
  dDate TEXT,
  sMemo TEXT,
  sSelf1 TEXT, sSelf2 TEXT, sSelf3 TEXT, sSelf4 TEXT, sSelf5 TEXT,
  sSelf6 TEXT, sSelf7 TEXT, sSelf8 TEXT, sSelf9 TEXT, sSelf10 TEXT,
  sBarcode TEXT,
  sSize TEXT,
  sColor TEXT,
  scomponent TEXT,
  splace TEXT,
  sfactory TEXT,
  sBatchNo TEXT,
  svalidity TEXT,
  sType TEXT
);
-- A product number names one row per warehouse: the index keeps a second
-- row of the same number out of a warehouse that already holds it, and
-- serves every look-up by number. Lists search numbers, names and pinyin
-- codes by prefix and filter by warehouse code. The list's topic column is
-- the sales state: the window lists its few values from the index when it
-- opens, and shows the products of one of them through it.
CREATE UNIQUE INDEX ux_qvhproductinfo_no_wh ON qvhproductinfo (sNo, swarehouse);
CREATE INDEX ix_qvhproductinfo_no ON qvhproductinfo (sNo COLLATE NOCASE);
CREATE INDEX ix_qvhproductinfo_sortno ON qvhproductinfo (sSortNo COLLATE NOCASE);
-- Lists are read in warehouse order, and a common text is found by walking
-- this index until the page is full.
CREATE INDEX ix_qvhproductinfo_sortorder ON qvhproductinfo (sSortNo);
CREATE INDEX ix_qvhproductinfo_name ON qvhproductinfo (sName COLLATE NOCASE);
CREATE INDEX ix_qvhproductinfo_spelling ON qvhproductinfo (sSpelling COLLATE NOCASE);
CREATE INDEX ix_qvhproductinfo_date ON qvhproductinfo (dDate);
CREATE INDEX ix_qvhproductinfo_state ON qvhproductinfo (sReserve2 COLLATE NOCASE);

-- Product lines: each document keeps its lines in a table of its own, linked
-- by "iFK" + the document's module number and numbered by iRowNo.
CREATE TABLE tlsalchprolit (
  iID INTEGER PRIMARY KEY,
  iFK6017 INTEGER,
  iRowNo INTEGER DEFAULT 0,
  sNo TEXT,
  sName TEXT,
  specif TEXT,
  sUnit TEXT,
  iNumber REAL DEFAULT 0,
  fEachPrice REAL DEFAULT 0,
  fdisprice REAL DEFAULT 0,
  fTotalPrice REAL DEFAULT 0,
  fRealTotalPrice REAL DEFAULT 0,
  fReserve1 REAL DEFAULT 0,
  funProCout REAL DEFAULT 0,
  sSortInfo TEXT,
  sSortName TEXT,
  sSortNo TEXT,
  dDate TEXT,
  sReserve2 TEXT,
  sBarcode TEXT,
  sReserve1 TEXT,
  splace TEXT,
  sfactory TEXT,
  scomponent TEXT,
  smodel TEXT,
  sColor TEXT,
  sSize TEXT,
  sBatchNo TEXT,
  svalidity TEXT,
  swarehouse TEXT,
  sMemo TEXT
);
CREATE INDEX ix_tlsalchprolit_parent ON tlsalchprolit (iFK6017, iRowNo);
CREATE INDEX ix_tlsalchprolit_no ON tlsalchprolit (sNo COLLATE NOCASE);
CREATE INDEX ix_tlsalchprolit_date ON tlsalchprolit (dDate);

CREATE TABLE tlsaleprolit (
  iID INTEGER PRIMARY KEY,
  iFK6025 INTEGER,
  iRowNo INTEGER DEFAULT 0,
  sNo TEXT,
  sName TEXT,
  specif TEXT,
  sUnit TEXT,
  iNumber REAL DEFAULT 0,
  fEachPrice REAL DEFAULT 0,
  fdisprice REAL DEFAULT 0,
  fTotalPrice REAL DEFAULT 0,
  fRealTotalPrice REAL DEFAULT 0,
  fReserve1 REAL DEFAULT 0,
  funProCout REAL DEFAULT 0,
  sSortInfo TEXT,
  sSortName TEXT,
  sSortNo TEXT,
  dDate TEXT,
  sReserve2 TEXT,
  sBarcode TEXT,
  sReserve1 TEXT,
  splace TEXT,
  sfactory TEXT,
  scomponent TEXT,
  smodel TEXT,
  sColor TEXT,
  sSize TEXT,
  sBatchNo TEXT,
  svalidity TEXT,
  swarehouse TEXT,
  sMemo TEXT
);
CREATE INDEX ix_tlsaleprolit_parent ON tlsaleprolit (iFK6025, iRowNo);
CREATE INDEX ix_tlsaleprolit_no ON tlsaleprolit (sNo COLLATE NOCASE);
CREATE INDEX ix_tlsaleprolit_date ON tlsaleprolit (dDate);

CREATE TABLE tjInpoProLit (
  iID INTEGER PRIMARY KEY,
  iFK6071 INTEGER,
  iRowNo INTEGER DEFAULT 0,
  sNo TEXT,
  sName TEXT,
  specif TEXT,
  sUnit TEXT,
  iNumber REAL DEFAULT 0,
  fEachPrice REAL DEFAULT 0,
  fdisprice REAL DEFAULT 0,
  fTotalPrice REAL DEFAULT 0,
  fRealTotalPrice REAL DEFAULT 0,
  fReserve1 REAL DEFAULT 0,
  funProCout REAL DEFAULT 0,
  sSortInfo TEXT,
  sSortName TEXT,
  sSortNo TEXT,
  dDate TEXT,
  sReserve2 TEXT,
  sBarcode TEXT,
  sReserve1 TEXT,
  splace TEXT,
  sfactory TEXT,
  scomponent TEXT,
  smodel TEXT,
  sColor TEXT,
  sSize TEXT,
  sBatchNo TEXT,
  svalidity TEXT,
  swarehouse TEXT,
  sMemo TEXT
);
CREATE INDEX ix_tjInpoProLit_parent ON tjInpoProLit (iFK6071, iRowNo);
CREATE INDEX ix_tjInpoProLit_no ON tjInpoProLit (sNo COLLATE NOCASE);
CREATE INDEX ix_tjInpoProLit_date ON tjInpoProLit (dDate);
-- The costing sums one product number's received lines over a range of days.
CREATE INDEX ix_tjInpoProLit_product ON tjInpoProLit (sNo, dDate);

CREATE TABLE tjExpoProLit (
  iID INTEGER PRIMARY KEY,
  iFK6072 INTEGER,
  iRowNo INTEGER DEFAULT 0,
  sNo TEXT,
  sName TEXT,
  specif TEXT,
  sUnit TEXT,
  iNumber REAL DEFAULT 0,
  fEachPrice REAL DEFAULT 0,
  fdisprice REAL DEFAULT 0,
  fTotalPrice REAL DEFAULT 0,
  fRealTotalPrice REAL DEFAULT 0,
  fReserve1 REAL DEFAULT 0,
  funProCout REAL DEFAULT 0,
  sSortInfo TEXT,
  sSortName TEXT,
  sSortNo TEXT,
  dDate TEXT,
  sReserve2 TEXT,
  iFK6026 INTEGER DEFAULT -1,
  sBarcode TEXT,
  sReserve1 TEXT,
  splace TEXT,
  sfactory TEXT,
  scomponent TEXT,
  smodel TEXT,
  sColor TEXT,
  sSize TEXT,
  sBatchNo TEXT,
  svalidity TEXT,
  swarehouse TEXT,
  sMemo TEXT
);
CREATE INDEX ix_tjExpoProLit_parent ON tjExpoProLit (iFK6072, iRowNo);
CREATE INDEX ix_tjExpoProLit_no ON tjExpoProLit (sNo COLLATE NOCASE);
CREATE INDEX ix_tjExpoProLit_date ON tjExpoProLit (dDate);
CREATE INDEX ix_tjExpoProLit_saleline ON tjExpoProLit (iFK6026);

CREATE TABLE tjConProLit (
  iID INTEGER PRIMARY KEY,
  iFK7001 INTEGER,
  iRowNo INTEGER DEFAULT 0,
  sNo TEXT,
  sName TEXT,
  specif TEXT,
  sUnit TEXT,
  iNumber REAL DEFAULT 0,
  fEachPrice REAL DEFAULT 0,
  fdisprice REAL DEFAULT 0,
  fTotalPrice REAL DEFAULT 0,
  fRealTotalPrice REAL DEFAULT 0,
  fReserve1 REAL DEFAULT 0,
  funProCout REAL DEFAULT 0,
  sSortInfo TEXT,
  sSortName TEXT,
  sSortNo TEXT,
  dDate TEXT,
  sReserve2 TEXT,
  sBarcode TEXT,
  sReserve1 TEXT,
  splace TEXT,
  sfactory TEXT,
  scomponent TEXT,
  smodel TEXT,
  sColor TEXT,
  sSize TEXT,
  sBatchNo TEXT,
  svalidity TEXT,
  swarehouse TEXT,
  sMemo TEXT
);
CREATE INDEX ix_tjConProLit_parent ON tjConProLit (iFK7001, iRowNo);
CREATE INDEX ix_tjConProLit_no ON tjConProLit (sNo COLLATE NOCASE);
CREATE INDEX ix_tjConProLit_date ON tjConProLit (dDate);

CREATE TABLE tjBuyConProLit (
  iID INTEGER PRIMARY KEY,
  iFK7015 INTEGER,
  iRowNo INTEGER DEFAULT 0,
  sNo TEXT,
  sName TEXT,
  specif TEXT,
  sUnit TEXT,
  iNumber REAL DEFAULT 0,
  fEachPrice REAL DEFAULT 0,
  fdisprice REAL DEFAULT 0,
  fTotalPrice REAL DEFAULT 0,
  fRealTotalPrice REAL DEFAULT 0,
  fReserve1 REAL DEFAULT 0,
  funProCout REAL DEFAULT 0,
  sSortInfo TEXT,
  sSortName TEXT,
  sSortNo TEXT,
  dDate TEXT,
  sReserve2 TEXT,
  sBarcode TEXT,
  sReserve1 TEXT,
  splace TEXT,
  sfactory TEXT,
  scomponent TEXT,
  smodel TEXT,
  sColor TEXT,
  sSize TEXT,
  sBatchNo TEXT,
  svalidity TEXT,
  swarehouse TEXT,
  sMemo TEXT
);
CREATE INDEX ix_tjBuyConProLit_parent ON tjBuyConProLit (iFK7015, iRowNo);
CREATE INDEX ix_tjBuyConProLit_no ON tjBuyConProLit (sNo COLLATE NOCASE);
CREATE INDEX ix_tjBuyConProLit_date ON tjBuyConProLit (dDate);

CREATE TABLE tlpriformprolit (
  iID INTEGER PRIMARY KEY,
  iFK6100 INTEGER,
  iRowNo INTEGER DEFAULT 0,
  sNo TEXT,
  sName TEXT,
  specif TEXT,
  sUnit TEXT,
  iNumber REAL DEFAULT 0,
  fEachPrice REAL DEFAULT 0,
  fdisprice REAL DEFAULT 0,
  fTotalPrice REAL DEFAULT 0,
  fRealTotalPrice REAL DEFAULT 0,
  fReserve1 REAL DEFAULT 0,
  funProCout REAL DEFAULT 0,
  sSortInfo TEXT,
  sSortName TEXT,
  sSortNo TEXT,
  dDate TEXT,
  sReserve2 TEXT,
  sBarcode TEXT,
  sReserve1 TEXT,
  splace TEXT,
  sfactory TEXT,
  scomponent TEXT,
  smodel TEXT,
  sColor TEXT,
  sSize TEXT,
  sBatchNo TEXT,
  svalidity TEXT,
  swarehouse TEXT,
  sMemo TEXT
);
CREATE INDEX ix_tlpriformprolit_parent ON tlpriformprolit (iFK6100, iRowNo);
CREATE INDEX ix_tlpriformprolit_no ON tlpriformprolit (sNo COLLATE NOCASE);
CREATE INDEX ix_tlpriformprolit_date ON tlpriformprolit (dDate);

CREATE TABLE tlbackprolit (
  iID INTEGER PRIMARY KEY,
  iFK6023 INTEGER,
  iRowNo INTEGER DEFAULT 0,
  sNo TEXT,
  sName TEXT,
  specif TEXT,
  sUnit TEXT,
  iNumber REAL DEFAULT 0,
  fEachPrice REAL DEFAULT 0,
  fdisprice REAL DEFAULT 0,
  fTotalPrice REAL DEFAULT 0,
  fRealTotalPrice REAL DEFAULT 0,
  fReserve1 REAL DEFAULT 0,
  funProCout REAL DEFAULT 0,
  sSortInfo TEXT,
  sSortName TEXT,
  sSortNo TEXT,
  dDate TEXT,
  sReserve2 TEXT,
  sBarcode TEXT,
  sReserve1 TEXT,
  splace TEXT,
  sfactory TEXT,
  scomponent TEXT,
  smodel TEXT,
  sColor TEXT,
  sSize TEXT,
  sBatchNo TEXT,
  svalidity TEXT,
  swarehouse TEXT,
  sMemo TEXT
);
CREATE INDEX ix_tlbackprolit_parent ON tlbackprolit (iFK6023, iRowNo);
CREATE INDEX ix_tlbackprolit_no ON tlbackprolit (sNo COLLATE NOCASE);
CREATE INDEX ix_tlbackprolit_date ON tlbackprolit (dDate);

-- Goods returns (6023): what came back, from whom and why; their lines are
-- tlbackprolit. A return moves no stock.
CREATE TABLE tlproback (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT,
  sSortName TEXT,
  sNo TEXT,
  sName TEXT,
  sCustCom TEXT,
  sCustLM TEXT,
  dproback TEXT,
  fsumback REAL DEFAULT 0,
  fcouback REAL DEFAULT 0,
  shabitus TEXT,
  sEmagent TEXT,
  sprobadew TEXT,
  dDate TEXT,
  sMemo TEXT,
  iFK6061 INTEGER DEFAULT -1,
  iFK6066 INTEGER DEFAULT -1,
  iFK7002 INTEGER DEFAULT -1
);
CREATE INDEX ix_tlproback_sortno ON tlproback (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlproback_no ON tlproback (sNo COLLATE NOCASE);
CREATE INDEX ix_tlproback_name ON tlproback (sCustCom COLLATE NOCASE);
CREATE INDEX ix_tlproback_date ON tlproback (dDate);
CREATE INDEX ix_tlproback_customer ON tlproback (iFK6061);
CREATE INDEX ix_tlproback_dealer ON tlproback (iFK6066);
CREATE INDEX ix_tlproback_supplier ON tlproback (iFK7002);

-- Warehouse transfers (6098): the record of a product row moved whole to
-- another warehouse.
CREATE TABLE tlwhprochang (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT,
  sSortName TEXT,
  sNo TEXT,
  sName TEXT,
  specif TEXT,
  sUnit TEXT,
  fEachPrice REAL DEFAULT 0,
  fdisprice REAL DEFAULT 0,
  swhSour TEXT,
  swhnow TEXT,
  sEmagent TEXT,
  dDate TEXT,
  sMemo TEXT,
  fdcount REAL DEFAULT 0,
  iFk7003 INTEGER DEFAULT -1
);
CREATE INDEX ix_tlwhprochang_sortno ON tlwhprochang (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlwhprochang_no ON tlwhprochang (sNo COLLATE NOCASE);
CREATE INDEX ix_tlwhprochang_name ON tlwhprochang (sName COLLATE NOCASE);
CREATE INDEX ix_tlwhprochang_date ON tlwhprochang (dDate);
CREATE INDEX ix_tlwhprochang_product ON tlwhprochang (iFk7003);

-- Price changes (6085): old and new prices of one product; a change saved
-- as "已调价" has written its new prices into the product row.
CREATE TABLE tlchangpric (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT,
  sSortName TEXT,
  sNo TEXT,
  sNoPro TEXT,
  sProduct TEXT,
  specif TEXT,
  sType TEXT,
  fEachPrice REAL DEFAULT 0,
  fdisprice REAL DEFAULT 0,
  fChEachPrice REAL DEFAULT 0,
  fchdisprice REAL DEFAULT 0,
  sunit TEXT,
  sEmAgent TEXT,
  sReason TEXT,
  sName TEXT,
  sRemrkmiss TEXT,
  sRepromomang TEXT,
  dDate TEXT,
  sMemo TEXT,
  iFk6041 INTEGER DEFAULT -1,
  iFk6064 INTEGER DEFAULT -1,
  iFk7003 INTEGER DEFAULT -1,
  sHabitus TEXT
);
CREATE INDEX ix_tlchangpric_sortno ON tlchangpric (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlchangpric_no ON tlchangpric (sNo COLLATE NOCASE);
CREATE INDEX ix_tlchangpric_product ON tlchangpric (sNoPro COLLATE NOCASE);
CREATE INDEX ix_tlchangpric_date ON tlchangpric (dDate);

-- Catalogue rows. The product stock is listed by the generic list window and
-- edited in its own editor; the line views are read-only lists whose
-- counters number the lines of their documents.
INSERT OR REPLACE INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, sOwnerSortNo,
  iMgIndex, iValue, ishow, iUnExtrs, iStatCurr, iSortTypeNo, iFilterOrSqlTxt, sFilter, sSqlTxt, iMysys, iExoFM,
  sTopicName)
VALUES (7003, qv_scramble('qvhproductinfo'), qv_scramble('产品库存'), qv_scramble('iID'), qv_scramble('sSortNo'), '0602',
  9, 0, 1, 0, 0, 7003, 0, NULL, NULL, 2, 1, qv_scramble('sReserve2'));
INSERT OR REPLACE INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, sOwnerSortNo,
  iMgIndex, ishow, iMysys, iExoFM) VALUES
 (6018, qv_scramble('tlsalchprolit'), qv_scramble('报价产品明细'), qv_scramble('iID'), qv_scramble('sSortNo'), '', 4, 0, 0, 0),
 (6026, qv_scramble('tlsaleprolit'), qv_scramble('销售产品明细'), qv_scramble('iID'), qv_scramble('sSortNo'), '', 4, 0, 0, 0),
 (7011, qv_scramble('tjInpoProLit'), qv_scramble('入库产品明细'), qv_scramble('iID'), qv_scramble('sSortNo'), '', 4, 0, 0, 0),
 (7012, qv_scramble('tjExpoProLit'), qv_scramble('出库产品明细'), qv_scramble('iID'), qv_scramble('sSortNo'), '', 4, 0, 0, 0),
 (7010, qv_scramble('tjConProLit'), qv_scramble('销售合同产品明细'), qv_scramble('iID'), qv_scramble('sSortNo'), '', 4, 0, 0, 0),
 (7016, qv_scramble('tjBuyConProLit'), qv_scramble('采购合同产品明细'), qv_scramble('iID'), qv_scramble('sSortNo'), '', 4, 0, 0, 0),
 (6101, qv_scramble('tlpriformprolit'), qv_scramble('价格表产品明细'), qv_scramble('iID'), qv_scramble('sSortNo'), '', 4, 0, 0, 0),
 (6024, qv_scramble('tlbackprolit'), qv_scramble('退货产品明细'), qv_scramble('iID'), qv_scramble('sSortNo'), '', 4, 0, 0, 0);

-- Column catalogue of the products (ids 7003001-7003099). iReserve1 holds the
-- product-field switches of document lines (the discount price under
-- "fdisPrice", the warehouse under "ssortname").
INSERT INTO TllMyFiled_f (iID, iSerNo, sFieldName, sFieldNameAli, iFieldType, iFieldSort, iNo, iwidth, iFieldshow,
  iUnshowD, iFieldInput, iCustomField, iReserve1) VALUES
 (7003001, 7003, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0, 0),
 (7003002, 7003, 'sNo', '产品编号', 1, 0, 1, 130, 0, 0, 0, 0, 1),
 (7003003, 7003, 'sName', '产品名称', 1, 0, 2, 160, 0, 0, 0, 0, 0),
 (7003004, 7003, 'specif', '规格', 2, 7005, 3, 90, 0, 0, 0, 0, 1),
 (7003005, 7003, 'smodel', '型号', 2, 7006, 4, 80, 0, 0, 0, 0, 1),
 (7003006, 7003, 'sunit', '单位', 2, 6267, 5, 50, 0, 0, 0, 0, 0),
 (7003007, 7003, 'fEachPrice', '单价', 0, 1, 6, 70, 0, 0, 0, 0, 0),
 (7003008, 7003, 'fdisPrice', '折扣价', 0, 1, 7, 70, 0, 0, 0, 0, 1),
 (7003009, 7003, 'fReserve1', '成本单价', 0, 1, 8, 70, 0, 0, 0, 0, 0),
 (7003010, 7003, 'fwhnow', '当前库存', 0, 0, 9, 70, 0, 0, 0, 0, 0),
 (7003011, 7003, 'fwhmin', '库存下限', 0, 0, 10, 70, 0, 0, 0, 0, 0),
 (7003012, 7003, 'fwhmax', '库存上限', 0, 0, 11, 70, 0, 0, 0, 0, 0),
 (7003013, 7003, 'ssortname', '所属仓库', 3, 7003, 12, 90, 0, 0, 0, 0, 1),
 (7003014, 7003, 'sReserve1', '分类', 2, 6518, 13, 80, 0, 0, 0, 0, 1),
 (7003015, 7003, 'sReserve2', '销售状态', 2, 0, 14, 70, 0, 0, 0, 0, 0),
 (7003016, 7003, 'sBarcode', '条码', 1, 0, 15, 110, 1, 0, 0, 0, 0),
 (7003017, 7003, 'sColor', '颜色', 2, 7008, 16, 60, 1, 0, 0, 0, 0),
 (7003018, 7003, 'sSize', '尺码', 2, 7009, 17, 60, 1, 0, 0, 0, 0),
 (7003019, 7003, 'splace', '产地', 1, 0, 18, 70, 1, 0, 0, 0, 0),
 (7003020, 7003, 'sfactory', '厂商品牌', 1, 0, 19, 90, 0, 0, 0, 0, 1),
 (7003021, 7003, 'sBatchNo', '批号', 1, 0, 20, 90, 1, 0, 0, 0, 0),
 (7003022, 7003, 'svalidity', '有效期', 1, 0, 21, 80, 1, 0, 0, 0, 0),
 (7003023, 7003, 'scomponent', '成份', 1, 0, 22, 80, 1, 0, 0, 0, 0),
 (7003024, 7003, 'swarehouse', '仓库', 1, 0, 23, 80, 1, 0, 0, 0, 0),
 (7003025, 7003, 'sSortNo', '仓库编码', 4, 0, 24, 70, 1, 0, 0, 0, 0),
 (7003026, 7003, 'sSpelling', '拼音码', 4, 0, 25, 70, 1, 1, 0, 0, 0),
 (7003027, 7003, 'dDate', '录入日期', -1, 0, 26, 90, 1, 0, 0, 0, 0),
 (7003028, 7003, 'fReserve2', '核算库存', 0, 0, 27, 70, 1, 0, 0, 0, 0),
 (7003029, 7003, 'dReserve1', '核算日期', -1, 0, 28, 90, 1, 0, 0, 0, 0),
 (7003030, 7003, 'sMemo', '备注', 1, 0, 29, 200, 1, 0, 0, 0, 1),
 (7003031, 7003, 'sSelf1', '自定义一', 1, 7004, 30, 80, 1, 0, 0, 1, 0),
 (7003032, 7003, 'sSelf2', '自定义二', 1, 7094, 31, 80, 1, 0, 0, 1, 0),
 (7003033, 7003, 'sSelf3', '自定义三', 1, 7095, 32, 80, 1, 0, 0, 1, 0),
 (7003034, 7003, 'sSelf4', '自定义四', 1, 7096, 33, 80, 1, 0, 0, 1, 0),
 (7003035, 7003, 'sSelf5', '自定义五', 1, 7097, 34, 80, 1, 0, 0, 1, 0),
 (7003036, 7003, 'sSelf6', '自定义六', 1, 7098, 35, 80, 1, 0, 0, 1, 0),
 (7003037, 7003, 'sSelf7', '自定义七', 1, 7099, 36, 80, 1, 0, 0, 1, 0),
 (7003038, 7003, 'sSelf8', '自定义八', 1, 7080, 37, 80, 1, 0, 0, 1, 0),
 (7003039, 7003, 'sSelf9', '自定义九', 1, 7081, 38, 80, 1, 0, 0, 1, 0),
 (7003040, 7003, 'sSelf10', '自定义十', 1, 7082, 39, 80, 1, 0, 0, 1, 0);

-- Column catalogue of the read-only line views (ids module * 1000 + n); the
-- sales-bill lines also show what is still to ship.
INSERT INTO TllMyFiled_f (iID, iSerNo, sFieldName, sFieldNameAli, iFieldType, iFieldSort, iNo, iwidth,
  iFieldshow, iUnshowD, iFieldInput, iCustomField)
WITH cols(n, field, title, kind, width, hidden) AS (VALUES
  (1, 'iID', 'ID', 4, 50, 1), (2, 'iRowNo', '序', 0, 30, 0), (3, 'sSortInfo', '单据编号', 1, 130, 0),
  (4, 'sReserve2', '客户', 1, 180, 0), (5, 'sNo', '产品编号', 1, 120, 0), (6, 'sName', '产品名称', 1, 150, 0),
  (7, 'specif', '规格型号', 1, 90, 0), (8, 'sUnit', '单位', 1, 50, 0), (9, 'iNumber', '数量', 0, 60, 0),
  (10, 'fEachPrice', '单价', 0, 70, 0), (11, 'fdisprice', '折扣价', 0, 70, 0), (12, 'fTotalPrice', '总额', 0, 80, 0),
  (13, 'fRealTotalPrice', '折后总额', 0, 80, 0), (14, 'dDate', '日期', -1, 90, 0), (15, 'sSortName', '类别', 1, 80, 1),
  (16, 'sSortNo', '类别编码', 4, 70, 1), (17, 'funProCout', '未出库', 0, 60, 0)),
views(m) AS (VALUES (6018), (6024), (6026), (6101), (7010), (7011), (7012), (7016))
SELECT m * 1000 + n, m, field, title, kind, 0, n - 1, width, hidden, CASE WHEN field = 'iID' THEN 1 ELSE 0 END, 0, 0
FROM views, cols WHERE n < 17 OR m = 6026;

-- Lookup lists of the product fields (ids 7000-7099).
INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES
 (7010, '产品名称', '产品库存', 2), (7005, '规格', '产品库存', 2), (7006, '型号', '产品库存', 2),
 (6267, '单位', '产品库存', 2), (6518, '产品分类', '产品库存', 2), (7008, '颜色', '产品库存', 2),
 (7009, '尺码', '产品库存', 2);
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES
 (7000, 6267, '台', ''), (7001, 6267, '个', ''), (7002, 6267, '箱', ''), (7003, 6267, '套', ''),
 (7004, 6267, '把', ''), (7005, 6267, '张', ''), (7006, 6267, '组', ''), (7007, 6267, '件', ''),
 (7010, 6518, '办公设备', ''), (7011, 6518, '耗材', ''), (7012, 6518, '电脑及配件', ''), (7013, 6518, '网络设备', ''),
 (7014, 6518, '办公家具', ''),
 (7020, 7005, 'A4黑白', ''), (7021, 7005, 'A4彩色', ''), (7022, 7005, '24寸 IPS', ''),
 (7030, 7008, '黑色', ''), (7031, 7008, '白色', ''), (7032, 7008, '灰色', ''),
 (7040, 7009, '标准', ''), (7041, 7009, '大号', ''),
 (7050, 7010, '激光打印机', ''), (7051, 7010, '复印纸', ''), (7052, 7010, '硒鼓', ''), (7053, 7010, '笔记本电脑', '');

-- Demonstration products: an office-equipment trader's stock in the main
-- warehouse (总仓) and the Shanghai branch (上海分仓), some of it running low.
INSERT INTO qvhproductinfo (iID, sSortNo, sSortName, swarehouse, sNo, sName, sSpelling, specif, smodel, sunit,
  fEachPrice, fdisprice, fReserve1, fwhnow, fwhmin, fwhmax, sReserve1, sReserve2, dDate, sMemo, sBarcode, splace, sfactory)
VALUES
(1, '0001', '总仓', '总仓', 'CP251116-000001', '激光打印机', '', 'A4黑白', 'LJ-2400', '台', 1580, 1480, 1180, 18, 5, 200, '办公设备', '销售中', '2025-11-16 00:00:00', '主推产品', '6921734900017', '广东东莞', '惠达'),
(2, '0001', '总仓', '总仓', 'CP251125-000002', '彩色喷墨打印机', '', 'A4彩色', 'IJ-880', '台', 899, 860, 640, 9, 5, -1, '办公设备', '销售中', '2025-11-25 00:00:00', '', '6921734900024', '广东东莞', '惠达'),
(3, '0001', '总仓', '总仓', 'CP251204-000003', '多功能一体机', '', '打印/复印/扫描', 'MF-3200', '台', 2680, 2550, 1960, 6, 5, -1, '办公设备', '销售中', '2025-12-04 00:00:00', '', '6921734900031', '江苏苏州', '佳利'),
(4, '0001', '总仓', '总仓', 'CP251213-000004', '碎纸机', '', '5级保密', 'SZ-150', '台', 468, 450, 310, 7, 5, 200, '办公设备', '销售中', '2025-12-13 00:00:00', '', '6921734900048', '浙江宁波', '科密特'),
(5, '0001', '总仓', '总仓', 'CP251222-000005', '装订机', '', '热熔', 'ZD-60', '台', 355, 335, 240, 4, 5, -1, '办公设备', '销售中', '2025-12-22 00:00:00', '', '6921734900055', '浙江宁波', '科密特'),
(6, '0001', '总仓', '总仓', 'CP251231-000006', '硒鼓', '', 'LJ-2400适用', 'TN-24A', '个', 320, 298, 185, 26, 10, -1, '耗材', '销售中', '2025-12-31 00:00:00', '', '6921734900062', '广东东莞', '惠达'),
(7, '0001', '总仓', '总仓', 'CP260109-000007', '墨盒', '', '黑色 大容量', 'INK-880B', '个', 128, 118, 72, 48, 10, 200, '耗材', '销售中', '2026-01-09 00:00:00', '', '6921734900079', '广东东莞', '惠达'),
(8, '0001', '总仓', '总仓', 'CP260118-000008', '墨盒', '', '彩色 三色', 'INK-880C', '个', 158, 148, 90, 30, 10, -1, '耗材', '销售中', '2026-01-18 00:00:00', '', '6921734900086', '广东东莞', '惠达'),
(9, '0001', '总仓', '总仓', 'CP260127-000009', '复印纸', '', 'A4 70g 500张/包', 'CP-A470', '箱', 168, 158, 128, 120, 10, -1, '耗材', '销售中', '2026-01-27 00:00:00', '', '6921734900093', '山东日照', '晨光纸业'),
(10, '0001', '总仓', '总仓', 'CP260205-000010', '复印纸', '', 'A3 80g 500张/包', 'CP-A380', '箱', 265, 250, 205, 35, 10, 200, '耗材', '销售中', '2026-02-05 00:00:00', '', '6921734900109', '山东日照', '晨光纸业'),
(11, '0001', '总仓', '总仓', 'CP260214-000011', '笔记本电脑', '', '14寸 i5/16G/512G', 'NB-1405', '台', 5299, 4999, 4350, 12, 5, -1, '电脑及配件', '销售中', '2026-02-14 00:00:00', '主推产品', '6921734900116', '北京', '联创'),
(12, '0001', '总仓', '总仓', 'CP260223-000012', '台式电脑', '', 'i5/16G/1T 含显示器', 'DT-5600', '台', 4599, 4399, 3720, 8, 5, -1, '电脑及配件', '销售中', '2026-02-23 00:00:00', '', '6921734900123', '北京', '联创'),
(13, '0001', '总仓', '总仓', 'CP260304-000013', '液晶显示器', '', '24寸 IPS', 'MN-2418', '台', 899, 860, 690, 15, 5, 200, '电脑及配件', '销售中', '2026-03-04 00:00:00', '', '6921734900130', '福建福州', '华视'),
(14, '0001', '总仓', '总仓', 'CP260313-000014', '无线键鼠套装', '', '2.4G', 'KM-210', '套', 129, 119, 68, 40, 10, -1, '电脑及配件', '销售中', '2026-03-13 00:00:00', '', '6921734900147', '江苏苏州', '罗迪'),
(15, '0001', '总仓', '总仓', 'CP260322-000015', '移动硬盘', '', '2TB USB3.0', 'HD-2000', '个', 499, 479, 380, 22, 10, -1, '电脑及配件', '销售中', '2026-03-22 00:00:00', '', '6921734900154', '广东深圳', '希捷安'),
(16, '0001', '总仓', '总仓', 'CP260331-000016', 'U盘', '', '64GB USB3.0', 'UD-64', '个', 59, 55, 31, 85, 10, 200, '电脑及配件', '销售中', '2026-03-31 00:00:00', '', '6921734900161', '广东深圳', '金速'),
(17, '0001', '总仓', '总仓', 'CP260409-000017', '网络交换机', '', '24口千兆', 'SW-1024', '台', 1299, 1230, 960, 5, 5, -1, '网络设备', '销售中', '2026-04-09 00:00:00', '', '6921734900178', '广东深圳', '华信通'),
(18, '0001', '总仓', '总仓', 'CP260418-000018', '无线路由器', '', '双频千兆', 'WR-3000', '台', 299, 285, 198, 16, 5, -1, '网络设备', '销售中', '2026-04-18 00:00:00', '', '6921734900185', '广东深圳', '华信通'),
(19, '0001', '总仓', '总仓', 'CP260427-000019', '超五类网线', '', '305米/箱', 'CAT5E-305', '箱', 420, 400, 305, 9, 10, 200, '网络设备', '销售中', '2026-04-27 00:00:00', '', '6921734900192', '浙江杭州', '安普达'),
(20, '0001', '总仓', '总仓', 'CP260506-000020', '投影仪', '', '3600流明 1080P', 'PJ-3600', '台', 3999, 3799, 3050, 3, 5, -1, '办公设备', '已停销', '2026-05-06 00:00:00', '', '6921734900208', '江苏南京', '明视'),
(21, '0001', '总仓', '总仓', 'CP260515-000021', '投影幕布', '', '100寸 电动', 'SC-100', '张', 860, 820, 590, 4, 5, -1, '办公设备', '销售中', '2026-05-15 00:00:00', '', '6921734900215', '江苏南京', '明视'),
(22, '0001', '总仓', '总仓', 'CP260524-000022', '办公椅', '', '人体工学 网布', 'OC-08', '把', 680, 650, 420, 20, 5, 200, '办公家具', '销售中', '2026-05-24 00:00:00', '', '6921734900222', '浙江安吉', '华美家具'),
(23, '0001', '总仓', '总仓', 'CP260602-000023', '文件柜', '', '钢制 四门', 'FC-400', '组', 980, 930, 690, 6, 5, -1, '办公家具', '销售中', '2026-06-02 00:00:00', '', '6921734900239', '浙江安吉', '华美家具'),
(24, '0001', '总仓', '总仓', 'CP260611-000024', '点钞机', '', 'B类 人民币', 'DC-880', '台', 560, 530, 390, 7, 5, -1, '办公设备', '销售中', '2026-06-11 00:00:00', '', '6921734900246', '广东广州', '康艺达'),
(25, '0003', '上海分仓', '上海分仓', 'CP251116-000001', '激光打印机', '', 'A4黑白', 'LJ-2400', '台', 1580, 1480, 1180, 6, 3, -1, '办公设备', '销售中', '2026-06-20 00:00:00', '主推产品', '6921734900017', '广东东莞', '惠达'),
(26, '0003', '上海分仓', '上海分仓', 'CP251125-000002', '彩色喷墨打印机', '', 'A4彩色', 'IJ-880', '台', 899, 860, 640, 2, 3, -1, '办公设备', '销售中', '2026-06-29 00:00:00', '', '6921734900024', '广东东莞', '惠达'),
(27, '0003', '上海分仓', '上海分仓', 'CP251231-000006', '硒鼓', '', 'LJ-2400适用', 'TN-24A', '个', 320, 298, 185, 8, 5, -1, '耗材', '销售中', '2026-07-08 00:00:00', '', '6921734900062', '广东东莞', '惠达'),
(28, '0003', '上海分仓', '上海分仓', 'CP260109-000007', '墨盒', '', '黑色 大容量', 'INK-880B', '个', 128, 118, 72, 20, 5, -1, '耗材', '销售中', '2026-07-17 00:00:00', '', '6921734900079', '广东东莞', '惠达'),
(29, '0003', '上海分仓', '上海分仓', 'CP260127-000009', '复印纸', '', 'A4 70g 500张/包', 'CP-A470', '箱', 168, 158, 128, 40, 5, -1, '耗材', '销售中', '2026-07-26 00:00:00', '', '6921734900093', '山东日照', '晨光纸业'),
(30, '0003', '上海分仓', '上海分仓', 'CP260214-000011', '笔记本电脑', '', '14寸 i5/16G/512G', 'NB-1405', '台', 5299, 4999, 4350, 3, 3, -1, '电脑及配件', '销售中', '2026-08-04 00:00:00', '主推产品', '6921734900116', '北京', '联创'),
(31, '0003', '上海分仓', '上海分仓', 'CP260304-000013', '液晶显示器', '', '24寸 IPS', 'MN-2418', '台', 899, 860, 690, 4, 3, -1, '电脑及配件', '销售中', '2026-08-13 00:00:00', '', '6921734900130', '福建福州', '华视'),
(32, '0003', '上海分仓', '上海分仓', 'CP260313-000014', '无线键鼠套装', '', '2.4G', 'KM-210', '套', 129, 119, 68, 12, 5, -1, '电脑及配件', '销售中', '2026-08-22 00:00:00', '', '6921734900147', '江苏苏州', '罗迪'),
(33, '0003', '上海分仓', '上海分仓', 'CP260331-000016', 'U盘', '', '64GB USB3.0', 'UD-64', '个', 59, 55, 31, 30, 5, -1, '电脑及配件', '销售中', '2026-08-31 00:00:00', '', '6921734900161', '广东深圳', '金速'),
(34, '0003', '上海分仓', '上海分仓', 'CP260418-000018', '无线路由器', '', '双频千兆', 'WR-3000', '台', 299, 285, 198, 6, 3, -1, '网络设备', '销售中', '2026-09-09 00:00:00', '', '6921734900185', '广东深圳', '华信通'),
(35, '0003', '上海分仓', '上海分仓', 'CP260524-000022', '办公椅', '', '人体工学 网布', 'OC-08', '把', 680, 650, 420, 5, 3, -1, '办公家具', '销售中', '2026-09-18 00:00:00', '', '6921734900222', '浙江安吉', '华美家具'),
(36, '0003', '上海分仓', '上海分仓', 'CP251204-000003', '多功能一体机', '', '打印/复印/扫描', 'MF-3200', '台', 2680, 2550, 1960, 1, 3, -1, '办公设备', '销售中', '2026-09-27 00:00:00', '', '6921734900031', '江苏苏州', '佳利');

-- Pinyin codes are filled by the product seed step; the counter continues
-- after the demonstration rows (numbers used the product's first counter).
UPDATE TllMyTable_f SET iValue = (SELECT MAX(iID) FROM qvhproductinfo) WHERE iSerNo = 7003;

-- Stock-in (6071) and stock-out (6072) bills. Their lines are tjInpoProLit
-- and tjExpoProLit above; posting moves qvhproductinfo.fwhnow.
CREATE TABLE tlInpoProMang (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT,
  sSortName TEXT,
  sNo TEXT,
  sInProCom TEXT,
  sInProAdd TEXT,
  sCusLM TEXT,
  sPhoneCust TEXT,
  dInPro TEXT,
  sExpoProCom TEXT,
  sExproProAdd TEXT,
  iFK6063 INTEGER DEFAULT -1,
  fprocount REAL DEFAULT 0,
  fMoney REAL DEFAULT 0,
  fReserve1 REAL DEFAULT 0,
  sName TEXT,
  sTransMode TEXT,
  fTransmon REAL DEFAULT 0,
  sPay TEXT,
  sEmAgent TEXT,
  sEmSale TEXT,
  shabitus TEXT,
  dDate TEXT,
  sMemo TEXT,
  iFK7002 INTEGER DEFAULT -1,
  iFK7015 INTEGER DEFAULT -1,
  dmonylim TEXT,
  sAlPay TEXT
);
CREATE INDEX ix_tlInpoProMang_sortno ON tlInpoProMang (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlInpoProMang_no ON tlInpoProMang (sNo COLLATE NOCASE);
CREATE INDEX ix_tlInpoProMang_date ON tlInpoProMang (dDate);
CREATE INDEX ix_tlInpoProMang_supplier ON tlInpoProMang (iFK7002);
CREATE INDEX ix_tlInpoProMang_contract ON tlInpoProMang (iFK7015);

CREATE TABLE tlExpoProMang (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT,
  sSortName TEXT,
  sNo TEXT,
  sInProCom TEXT,
  sInProAdd TEXT,
  sCusLM TEXT,
  sPhoneCust TEXT,
  dInPro TEXT,
  sExpoProCom TEXT,
  sExproProAdd TEXT,
  iFK6063 INTEGER DEFAULT -1,
  fprocount REAL DEFAULT 0,
  fMoney REAL DEFAULT 0,
  fReserve1 REAL DEFAULT 0,
  sName TEXT,
  sTransMode TEXT,
  fTransmon REAL DEFAULT 0,
  sPay TEXT,
  sEmAgent TEXT,
  sEmSale TEXT,
  shabitus TEXT,
  dDate TEXT,
  sMemo TEXT,
  iFK6025 INTEGER DEFAULT -1,
  iFK6061 INTEGER DEFAULT -1,
  iFK6066 INTEGER DEFAULT -1
);
CREATE INDEX ix_tlExpoProMang_sortno ON tlExpoProMang (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlExpoProMang_no ON tlExpoProMang (sNo COLLATE NOCASE);
CREATE INDEX ix_tlExpoProMang_date ON tlExpoProMang (dDate);
CREATE INDEX ix_tlExpoProMang_salebill ON tlExpoProMang (iFK6025);
CREATE INDEX ix_tlExpoProMang_customer ON tlExpoProMang (iFK6061);

INSERT OR REPLACE INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, sOwnerSortNo,
  iMgIndex, iValue, ishow, iUnExtrs, iStatCurr, iSortTypeNo, iFilterOrSqlTxt, iMysys, iExoFM, sTopicName) VALUES
 (6071, qv_scramble('tlInpoProMang'), qv_scramble('入库单'), qv_scramble('iID'), qv_scramble('sSortNo'), '060101',
  10, 0, 1, 0, 0, 6540, 0, 2, 1, qv_scramble('shabitus')),
 (6072, qv_scramble('tlExpoProMang'), qv_scramble('出库单'), qv_scramble('iID'), qv_scramble('sSortNo'), '060102',
  11, 0, 1, 0, 0, 6541, 0, 2, 1, qv_scramble('shabitus'));

INSERT INTO TllMyFiled_f (iID, iSerNo, sFieldName, sFieldNameAli, iFieldType, iFieldSort, iNo, iwidth, iFieldshow,
  iUnshowD, iFieldInput, iCustomField)
WITH cols(n, field, title, kind, sort, width, hidden) AS (VALUES
  (1, 'iID', '编号ID', 4, 0, 50, 1), (2, 'sNo', '单号', 1, 0, 130, 0), (3, 'sSortName', '类别', 3, 0, 80, 0),
  (4, 'shabitus', '状态', 2, 0, 60, 0), (5, 'sInProCom', '单位', 1, 0, 200, 0), (6, 'dDate', '日期', -1, 0, 90, 0),
  (7, 'fprocount', '总数', 0, 0, 60, 0), (8, 'fMoney', '金额', 0, 1, 80, 0), (9, 'sName', '关联单号', 1, 0, 130, 0),
  (10, 'sCusLM', '联系人', 1, 0, 70, 0), (11, 'sPhoneCust', '联系电话', 1, 0, 100, 0),
  (12, 'sExpoProCom', '本单位', 1, 0, 160, 0), (13, 'sEmAgent', '经办人', 1, 0, 60, 0),
  (14, 'sEmSale', '业务员', 1, 0, 60, 0), (15, 'sTransMode', '运输方式', 2, 6542, 70, 1),
  (16, 'fTransmon', '运输费用', 0, 1, 70, 1), (17, 'dInPro', '交货限期', -1, 0, 90, 1),
  (18, 'sMemo', '备注说明', 1, 0, 200, 1), (19, 'sSortNo', '类别编码', 4, 0, 70, 1)),
bills(m, cat) AS (VALUES (6071, 6540), (6072, 6541))
SELECT m * 1000 + n, m, field, CASE WHEN field = 'sInProCom' AND m = 6071 THEN '供货单位'
  WHEN field = 'sInProCom' THEN '收货单位' WHEN field = 'sEmSale' AND m = 6071 THEN '采购员' ELSE title END,
  kind, CASE WHEN field = 'sSortName' THEN cat ELSE sort END, n - 1, width, hidden,
  CASE WHEN field = 'iID' THEN 1 ELSE 0 END, 0, 0
FROM bills, cols;

INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES
 (6542, '运输方式', '产品库存', 2), (6545, '运费支付', '产品库存', 2);
INSERT OR IGNORE INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES
 (7100, 6542, '快递', ''), (7101, 6542, '物流托运', ''), (7102, 6542, '送货上门', ''), (7103, 6542, '客户自提', ''),
 (7110, 6545, '我方支付', ''), (7111, 6545, '对方支付', ''), (7112, 6545, '到付', '');

-- Goods returns, price changes and warehouse transfers: module rows under
-- "产品进存管理", their own category trees, and the lookup lists their editors
-- fill (return reasons and handling, price-change reasons, bases and states).
INSERT OR REPLACE INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, sOwnerSortNo,
  iMgIndex, iValue, ishow, iUnExtrs, iStatCurr, iSortTypeNo, iFilterOrSqlTxt, iMysys, iExoFM, sTopicName) VALUES
 (6023, qv_scramble('tlproback'), qv_scramble('退货服务'), qv_scramble('iID'), qv_scramble('sSortNo'), '0603',
  9, 0, 1, 0, 0, 6046, 0, 2, 1, qv_scramble('shabitus')),
 (6085, qv_scramble('tlchangpric'), qv_scramble('产品调价'), qv_scramble('iID'), qv_scramble('sSortNo'), '0604',
  9, 0, 1, 0, 0, 6543, 0, 2, 1, qv_scramble('sHabitus')),
 (6098, qv_scramble('tlwhprochang'), qv_scramble('仓库产品调拨'), qv_scramble('iID'), qv_scramble('sSortNo'), '0605',
  9, 0, 1, 0, 0, 6544, 0, 2, 1, qv_scramble('swhnow'));

INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES
 (6543, '调价分类', '产品库存', 3), (6544, '调拨分类', '产品库存', 3),
 (6406, '退货原因', '产品库存', 2), (6408, '退货处理', '产品库存', 2),
 (6631, '调价原因', '产品库存', 2), (6632, '调价依据', '产品库存', 2), (6633, '调价状态', '产品库存', 2);
INSERT OR IGNORE INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES
 (7230, 6543, '日常调价', '0001'), (7231, 6543, '促销调价', '0002'),
 (7232, 6544, '日常调拨', '0001'), (7233, 6544, '补货调拨', '0002'),
 (7234, 6406, '质量问题', ''), (7235, 6406, '规格不符', ''), (7236, 6406, '运输损坏', ''), (7237, 6406, '客户多订', ''),
 (7238, 6408, '换货', ''), (7239, 6408, '退款', ''), (7240, 6408, '维修后退回', ''),
 (7241, 6631, '成本变动', ''), (7242, 6631, '市场行情', ''), (7243, 6631, '促销活动', ''),
 (7244, 6632, '总经理批示', ''), (7245, 6632, '营销计划', ''), (7246, 6632, '供应商调价通知', ''),
 (7247, 6633, '已调价', ''), (7248, 6633, '待调价', '');

-- Column catalogue of returns (6023001-), price changes (6085001-) and
-- transfers (6098001-).
INSERT INTO TllMyFiled_f (iID, iSerNo, sFieldName, sFieldNameAli, iFieldType, iFieldSort, iNo, iwidth, iFieldshow,
  iUnshowD, iFieldInput, iCustomField) VALUES
 (6023001, 6023, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6023002, 6023, 'sNo', '编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6023003, 6023, 'sSortName', '退货类别', 3, 6046, 2, 80, 0, 0, 0, 0),
 (6023004, 6023, 'sCustCom', '退货单位', 1, 0, 3, 200, 0, 0, 0, 0),
 (6023005, 6023, 'sCustLM', '退货人', 1, 0, 4, 70, 0, 0, 0, 0),
 (6023006, 6023, 'dproback', '退货日期', -1, 0, 5, 90, 0, 0, 0, 0),
 (6023007, 6023, 'sName', '退货原因', 2, 6406, 6, 100, 0, 0, 0, 0),
 (6023008, 6023, 'fsumback', '退货总额', 0, 1, 7, 80, 0, 0, 0, 0),
 (6023009, 6023, 'fcouback', '退货总数', 0, 0, 8, 60, 0, 0, 0, 0),
 (6023010, 6023, 'shabitus', '状态', 2, 0, 9, 60, 0, 0, 0, 0),
 (6023011, 6023, 'sprobadew', '退货处理', 2, 6408, 10, 80, 0, 0, 0, 0),
 (6023012, 6023, 'sEmagent', '经办人', 1, 0, 11, 60, 0, 0, 0, 0),
 (6023013, 6023, 'dDate', '日期', -1, 0, 12, 90, 1, 0, 0, 0),
 (6023014, 6023, 'sMemo', '备注说明', 1, 0, 13, 200, 1, 0, 0, 0),
 (6023015, 6023, 'sSortNo', '类别编码', 4, 0, 14, 70, 1, 0, 0, 0),
 (6085001, 6085, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6085002, 6085, 'sNo', '编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6085003, 6085, 'sSortName', '类别', 3, 6543, 2, 80, 0, 0, 0, 0),
 (6085004, 6085, 'sHabitus', '状态', 2, 6633, 3, 60, 0, 0, 0, 0),
 (6085005, 6085, 'sNoPro', '产品编号', 1, 0, 4, 130, 0, 0, 0, 0),
 (6085006, 6085, 'sProduct', '产品名称', 1, 0, 5, 140, 0, 0, 0, 0),
 (6085007, 6085, 'specif', '规格型号', 1, 0, 6, 90, 0, 0, 0, 0),
 (6085008, 6085, 'fEachPrice', '原价格', 0, 1, 7, 70, 0, 0, 0, 0),
 (6085009, 6085, 'fdisprice', '原折扣价', 0, 1, 8, 70, 0, 0, 0, 0),
 (6085010, 6085, 'fChEachPrice', '调整后价格', 0, 1, 9, 80, 0, 0, 0, 0),
 (6085011, 6085, 'fchdisprice', '调后折扣价', 0, 1, 10, 80, 0, 0, 0, 0),
 (6085012, 6085, 'dDate', '调价日期', -1, 0, 11, 90, 0, 0, 0, 0),
 (6085013, 6085, 'sReason', '调价原因', 2, 6631, 12, 90, 0, 0, 0, 0),
 (6085014, 6085, 'sName', '调价依据', 2, 6632, 13, 90, 0, 0, 0, 0),
 (6085015, 6085, 'sEmAgent', '经办人', 1, 0, 14, 60, 0, 0, 0, 0),
 (6085016, 6085, 'sRemrkmiss', '相关营销', 1, 0, 15, 120, 1, 0, 0, 0),
 (6085017, 6085, 'sRepromomang', '相关促销', 1, 0, 16, 120, 1, 0, 0, 0),
 (6085018, 6085, 'sMemo', '备注', 1, 0, 17, 200, 1, 0, 0, 0),
 (6085019, 6085, 'sSortNo', '类别编码', 4, 0, 18, 70, 1, 0, 0, 0),
 (6098001, 6098, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6098002, 6098, 'sNo', '调拨编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6098003, 6098, 'sSortName', '调拨类别', 3, 6544, 2, 80, 0, 0, 0, 0),
 (6098004, 6098, 'sName', '产品名称', 1, 0, 3, 140, 0, 0, 0, 0),
 (6098005, 6098, 'specif', '规格型号', 1, 0, 4, 90, 0, 0, 0, 0),
 (6098006, 6098, 'sUnit', '单位', 1, 0, 5, 50, 0, 0, 0, 0),
 (6098007, 6098, 'swhSour', '调拨前仓库', 1, 0, 6, 90, 0, 0, 0, 0),
 (6098008, 6098, 'swhnow', '调拨后仓库', 1, 0, 7, 90, 0, 0, 0, 0),
 (6098009, 6098, 'fdcount', '数量', 0, 0, 8, 60, 0, 0, 0, 0),
 (6098010, 6098, 'fEachPrice', '单价', 0, 1, 9, 70, 0, 0, 0, 0),
 (6098011, 6098, 'fdisprice', '折扣价', 0, 1, 10, 70, 0, 0, 0, 0),
 (6098012, 6098, 'sEmagent', '经办人', 1, 0, 11, 60, 0, 0, 0, 0),
 (6098013, 6098, 'dDate', '日期', -1, 0, 12, 90, 0, 0, 0, 0),
 (6098014, 6098, 'sMemo', '备注', 1, 0, 13, 200, 1, 0, 0, 0),
 (6098015, 6098, 'sSortNo', '类别编码', 4, 0, 14, 70, 1, 0, 0, 0);

-- Demonstration records: a return of two printers by the first customer, a
-- printer moved to the Shanghai warehouse (the row that is there now), an
-- applied price change whose new prices the product holds, and a pending one.
INSERT INTO tlproback (iID, sSortNo, sSortName, sNo, sName, sCustCom, sCustLM, dproback, fsumback, fcouback, shabitus,
  sEmagent, sprobadew, dDate, sMemo, iFK6061, iFK6066, iFK7002)
SELECT 1, '0001', '售后服务', 'TH-260915-000001', '质量问题', c.sName, c.sMainlm, '2026-09-15 00:00:00', 2960, 2,
  '已退货', 'admin', '换货', '2026-09-15 00:00:00', '两台打印机频繁卡纸，已换新机', c.iID, -1, -1
FROM tlcustomercom AS c WHERE c.iID = (SELECT MIN(iID) FROM tlcustomercom);
INSERT INTO tlbackprolit (iID, iFK6023, iRowNo, sNo, sName, specif, sUnit, iNumber, fEachPrice, fdisprice, fTotalPrice,
  fRealTotalPrice, sSortInfo, sSortName, sSortNo, dDate, sReserve2, smodel, swarehouse)
SELECT 1, 1, 1, 'CP251116-000001', '激光打印机', 'A4黑白', '台', 2, 1580, 1480, 3160, 2960, 'TH-260915-000001', '售后服务',
  '0001', '2026-09-15 00:00:00', b.sCustCom, 'LJ-2400', '总仓'
FROM tlproback AS b WHERE b.iID = 1;
INSERT INTO tlwhprochang (iID, sSortNo, sSortName, sNo, sName, specif, sUnit, fEachPrice, fdisprice, swhSour, swhnow,
  sEmagent, dDate, sMemo, fdcount, iFk7003) VALUES
 (1, '0002', '补货调拨', 'DB-260701-000001', '激光打印机', 'A4黑白', '台', 1580, 1480, '总仓', '上海分仓', 'admin',
  '2026-07-01 00:00:00', '上海分仓补货', 6, 25);
INSERT INTO tlchangpric (iID, sSortNo, sSortName, sNo, sNoPro, sProduct, specif, sType, fEachPrice, fdisprice,
  fChEachPrice, fchdisprice, sunit, sEmAgent, sReason, sName, sRemrkmiss, sRepromomang, dDate, sMemo, iFk6041,
  iFk6064, iFk7003, sHabitus) VALUES
 (1, '0001', '日常调价', 'TJ-260801-000001', 'CP251116-000001', '激光打印机', 'A4黑白', '', 1680, 1560, 1580, 1480, '台',
  'admin', '市场行情', '总经理批示', '', '', '2026-08-01 00:00:00', '同行降价，下调100元', -1, -1, 1, '已调价'),
 (2, '0001', '日常调价', 'TJ-261020-000002', 'CP251125-000002', '彩色喷墨打印机', 'A4彩色', '', 899, 860, 859, 820, '台',
  'admin', '成本变动', '供应商调价通知', '', '', '2026-10-20 00:00:00', '供应商降价，待审批', -1, -1, 2, '待调价');
UPDATE TllMyTable_f SET iValue = (SELECT COALESCE(MAX(iID), 0) FROM tlproback) WHERE iSerNo = 6023;
UPDATE TllMyTable_f SET iValue = (SELECT COALESCE(MAX(iID), 0) FROM tlbackprolit) WHERE iSerNo = 6024;
UPDATE TllMyTable_f SET iValue = (SELECT COALESCE(MAX(iID), 0) FROM tlchangpric) WHERE iSerNo = 6085;
UPDATE TllMyTable_f SET iValue = (SELECT COALESCE(MAX(iID), 0) FROM tlwhprochang) WHERE iSerNo = 6098;

-- The work desk's stock warning: only the products below their minimum
-- are in this index, in the order of their stock.
CREATE INDEX ix_qvhproductinfo_short ON qvhproductinfo (fwhnow, fwhmin, sReserve2) WHERE fwhmin<>-1 AND fwhnow<=fwhmin AND sReserve2<>'已停销';
