-- Office work flow: documents for approval (6015, the user's own 6059),
-- cooperation requests (6057, 6058), work assignments (6040, 6060), work
-- reports (6051, 6081) and evaluations (6052), letters (6034), visitors
-- (6038) and staff going out (6037): tables, indexes, catalogue and column
-- rows, their lookup lists and a few demonstration records.

CREATE TABLE tloffercondoc (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT, sNo TEXT, sSortName TEXT, sName TEXT, sLMoffer TEXT, sDeptoffer TEXT, sTitleoffer TEXT,
  sLmConfirm TEXT, sDeptConfirm TEXT, sTitleConfirm TEXT, soffercc TEXT, soffermemo TEXT, sLastconfirm TEXT,
  slastConLm TEXT, smidstconfirm TEXT, smidstconlm TEXT, slastCondate TEXT, smidstCondate TEXT, sPri TEXT,
  dDate TEXT, sMemo TEXT, sHabitus TEXT, sMidResult TEXT, slastResult TEXT, fconmoney REAL DEFAULT 0,
  foffmoney REAL DEFAULT 0
);
CREATE INDEX ix_tloffercondoc_sortno ON tloffercondoc (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tloffercondoc_name ON tloffercondoc (sName COLLATE NOCASE);
CREATE INDEX ix_tloffercondoc_no ON tloffercondoc (sNo COLLATE NOCASE);
CREATE INDEX ix_tloffercondoc_date ON tloffercondoc (dDate);
-- Each person of a document with its state and date: the documents still
-- waiting for someone are counted from these indexes without reading rows.
CREATE INDEX ix_tloffercondoc_offer ON tloffercondoc (sLMoffer, sHabitus, dDate);
CREATE INDEX ix_tloffercondoc_confirm ON tloffercondoc (sLmConfirm, sHabitus, dDate);
CREATE INDEX ix_tloffercondoc_first ON tloffercondoc (smidstconlm, sHabitus, dDate);
CREATE INDEX ix_tloffercondoc_last ON tloffercondoc (slastConLm, sHabitus, dDate);
CREATE INDEX ix_tloffercondoc_result ON tloffercondoc (slastResult);
CREATE INDEX ix_tloffercondoc_state ON tloffercondoc (sHabitus);

CREATE TABLE tlcooperlit (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT, sNo TEXT, sSortName TEXT, sEmcopraspon TEXT, sDeptcopraspon TEXT, sEmtakeOn TEXT,
  sDepttakeOn TEXT, sImport TEXT, sPri TEXT, shabitus TEXT, sName TEXT, dDate TEXT, sMemo TEXT, sResultEv TEXT,
  sReserve1 TEXT
);
CREATE INDEX ix_tlcooperlit_sortno ON tlcooperlit (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlcooperlit_name ON tlcooperlit (sName COLLATE NOCASE);
CREATE INDEX ix_tlcooperlit_no ON tlcooperlit (sNo COLLATE NOCASE);
CREATE INDEX ix_tlcooperlit_date ON tlcooperlit (dDate);
CREATE INDEX ix_tlcooperlit_requester ON tlcooperlit (sEmcopraspon);
CREATE INDEX ix_tlcooperlit_undertaker ON tlcooperlit (sEmtakeOn);

CREATE TABLE tlarranwork (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT, sNo TEXT, sSortName TEXT, shabitus TEXT, sImport TEXT, sPri TEXT, sEmarrwk TEXT,
  sEmarrwkDuty TEXT, sEmdowk TEXT, sEmdowkduty TEXT, sEmdowkDept TEXT, sEmarrwkDept TEXT, dBegdate TEXT,
  denddate TEXT, sName TEXT, sEvaluate TEXT, dDate TEXT, sMemo TEXT, dBegdatefact TEXT, denddatefact TEXT,
  sReserve1 TEXT
);
CREATE INDEX ix_tlarranwork_sortno ON tlarranwork (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlarranwork_name ON tlarranwork (sName COLLATE NOCASE);
CREATE INDEX ix_tlarranwork_no ON tlarranwork (sNo COLLATE NOCASE);
CREATE INDEX ix_tlarranwork_date ON tlarranwork (dDate);
CREATE INDEX ix_tlarranwork_assigner ON tlarranwork (sEmarrwk);
CREATE INDEX ix_tlarranwork_executor ON tlarranwork (sEmdowk);
CREATE INDEX ix_tlarranwork_state ON tlarranwork (shabitus);

CREATE TABLE tldeptworevalu (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT, sNo TEXT, sSortName TEXT, sName TEXT, sDeptAgent TEXT, sDeptLm TEXT, sEmValue TEXT,
  sDeptTitle TEXT, sDeptValue TEXT, sTitleValue TEXT, sType TEXT, sEvaluation TEXT, sHabitus TEXT, dDate TEXT,
  sMemo TEXT, sArranwork TEXT, iFk6040 INTEGER DEFAULT -1
);
CREATE INDEX ix_tldeptworevalu_sortno ON tldeptworevalu (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tldeptworevalu_name ON tldeptworevalu (sName COLLATE NOCASE);
CREATE INDEX ix_tldeptworevalu_no ON tldeptworevalu (sNo COLLATE NOCASE);
CREATE INDEX ix_tldeptworevalu_date ON tldeptworevalu (dDate);
CREATE INDEX ix_tldeptworevalu_work ON tldeptworevalu (iFk6040);

CREATE TABLE tldeptworrept (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT, sNo TEXT, sSortName TEXT, sName TEXT, sEmReport TEXT, sDeptReprot TEXT,
  fFinishRate REAL DEFAULT 0, fValue REAL DEFAULT 0, fSpend REAL DEFAULT 0, sProblem TEXT, sChance TEXT,
  sSolution TEXT, sImprovement TEXT, sNextWork TEXT, fevaluation REAL DEFAULT 0, sEvaluation TEXT,
  sEmEvalue TEXT, sDeptEvalue TEXT, sTitleEvalue TEXT, sTitleReport TEXT, sDateEvalue TEXT, dDate TEXT,
  sMemo TEXT, sHabitus TEXT, sMemoEval TEXT, sArranwork TEXT, iFk6040 INTEGER DEFAULT -1
);
CREATE INDEX ix_tldeptworrept_sortno ON tldeptworrept (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tldeptworrept_name ON tldeptworrept (sName COLLATE NOCASE);
CREATE INDEX ix_tldeptworrept_no ON tldeptworrept (sNo COLLATE NOCASE);
CREATE INDEX ix_tldeptworrept_date ON tldeptworrept (dDate);
CREATE INDEX ix_tldeptworrept_reporter ON tldeptworrept (sEmReport);
CREATE INDEX ix_tldeptworrept_approver ON tldeptworrept (sEmEvalue);
CREATE INDEX ix_tldeptworrept_work ON tldeptworrept (iFk6040);

CREATE TABLE tllettermang (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT, sNo TEXT, sSortName TEXT, ssender TEXT, ssendcom TEXT, sadresee TEXT, sadreseecom TEXT,
  shabitus TEXT, sName TEXT, dDate TEXT, sMemo TEXT
);
CREATE INDEX ix_tllettermang_sortno ON tllettermang (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tllettermang_name ON tllettermang (sName COLLATE NOCASE);
CREATE INDEX ix_tllettermang_no ON tllettermang (sNo COLLATE NOCASE);
CREATE INDEX ix_tllettermang_date ON tllettermang (dDate);

CREATE TABLE tlcomvisit (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT, sNo TEXT, sSortName TEXT, sCustLm TEXT, sCustCom TEXT, dbegdate TEXT, denddate TEXT,
  sCustCert TEXT, sEmRecep TEXT, sDeptRecep TEXT, ssubscrip TEXT, sconnect TEXT, shabitus TEXT, sName TEXT,
  dDate TEXT, sMemo TEXT
);
CREATE INDEX ix_tlcomvisit_sortno ON tlcomvisit (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlcomvisit_name ON tlcomvisit (sName COLLATE NOCASE);
CREATE INDEX ix_tlcomvisit_no ON tlcomvisit (sNo COLLATE NOCASE);
CREATE INDEX ix_tlcomvisit_date ON tlcomvisit (dDate);

CREATE TABLE tlemoutlit (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT, sNo TEXT, sSortName TEXT, sEmout TEXT, dbegdate TEXT, denddate TEXT, sEmagent TEXT, sName TEXT,
  dDate TEXT, sMemo TEXT, shabitus TEXT
);
CREATE INDEX ix_tlemoutlit_sortno ON tlemoutlit (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlemoutlit_name ON tlemoutlit (sName COLLATE NOCASE);
CREATE INDEX ix_tlemoutlit_no ON tlemoutlit (sNo COLLATE NOCASE);
CREATE INDEX ix_tlemoutlit_date ON tlemoutlit (dDate);

-- Catalogue rows: the records that pass between people under "流转管理",
-- each with the user's own view beside it; the front desk's registers
-- under "前台工作". Categories from the company's internal tree (6513).
INSERT OR REPLACE INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, sOwnerSortNo,
  iMgIndex, iValue, ishow, iUnExtrs, iStatCurr, iSortTypeNo, iFilterOrSqlTxt, iMysys, iExoFM, sTopicName)
VALUES
 (6015, qv_scramble('tloffercondoc'), qv_scramble('呈批文件'), qv_scramble('iID'), qv_scramble('sSortNo'), '1201',
  31, 0, 1, 0, 0, 6513, 0, 2, 1, qv_scramble('sHabitus')),
 (6059, qv_scramble('tloffercondoc'), qv_scramble('我的程批文件'), qv_scramble('iID'), qv_scramble('sSortNo'), '1202',
  31, 0, 1, 0, 0, 6513, 0, 2, 1, qv_scramble('sHabitus')),
 (6057, qv_scramble('tlcooperlit'), qv_scramble('协作单'), qv_scramble('iID'), qv_scramble('sSortNo'), '1203',
  31, 0, 1, 0, 0, 6513, 0, 2, 1, qv_scramble('shabitus')),
 (6058, qv_scramble('tlcooperlit'), qv_scramble('我的协作单'), qv_scramble('iID'), qv_scramble('sSortNo'), '1204',
  31, 0, 1, 0, 0, 6513, 0, 2, 1, qv_scramble('shabitus')),
 (6040, qv_scramble('tlarranwork'), qv_scramble('工作分配'), qv_scramble('iID'), qv_scramble('sSortNo'), '1205',
  31, 0, 1, 0, 0, 6513, 0, 2, 1, qv_scramble('shabitus')),
 (6060, qv_scramble('tlarranwork'), qv_scramble('分配我的工作'), qv_scramble('iID'), qv_scramble('sSortNo'), '1206',
  31, 0, 1, 0, 0, 6513, 0, 2, 1, qv_scramble('shabitus')),
 (6051, qv_scramble('tldeptworrept'), qv_scramble('工作报告'), qv_scramble('iID'), qv_scramble('sSortNo'), '1207',
  31, 0, 1, 0, 0, 6513, 0, 2, 1, qv_scramble('sHabitus')),
 (6081, qv_scramble('tldeptworrept'), qv_scramble('我的工作报告'), qv_scramble('iID'), qv_scramble('sSortNo'), '1208',
  31, 0, 1, 0, 0, 6513, 0, 2, 1, qv_scramble('sHabitus')),
 (6052, qv_scramble('tldeptworevalu'), qv_scramble('工作评估'), qv_scramble('iID'), qv_scramble('sSortNo'), '1209',
  31, 0, 1, 0, 0, 6513, 0, 2, 1, qv_scramble('sHabitus')),
 (6034, qv_scramble('tllettermang'), qv_scramble('往来信函'), qv_scramble('iID'), qv_scramble('sSortNo'), '1301',
  31, 0, 1, 0, 0, 6513, 0, 2, 1, qv_scramble('shabitus')),
 (6038, qv_scramble('tlcomvisit'), qv_scramble('人员来访登记'), qv_scramble('iID'), qv_scramble('sSortNo'), '1302',
  31, 0, 1, 0, 0, 6513, 0, 2, 1, qv_scramble('shabitus')),
 (6037, qv_scramble('tlemoutlit'), qv_scramble('人员外出登记'), qv_scramble('iID'), qv_scramble('sSortNo'), '1303',
  31, 0, 1, 0, 0, 6513, 0, 2, 1, qv_scramble('shabitus'));

-- The lists' columns (type 1 text, 2 lookup list, 3 category, 4 key, 0
-- number, -1 date; iFieldshow 1 = ticked off at first). The users' own
-- views list their base module's columns.
INSERT INTO TllMyFiled_f (iID, iSerNo, sFieldName, sFieldNameAli, iFieldType, iFieldSort, iNo, iwidth, iFieldshow, iUnshowD, iFieldInput, iCustomField) VALUES
 (6015001, 6015, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6015002, 6015, 'sNo', '编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6015003, 6015, 'sName', '主题', 2, 6151, 2, 160, 0, 0, 0, 0),
 (6015004, 6015, 'sHabitus', '状态', 1, 0, 3, 60, 0, 0, 0, 0),
 (6015005, 6015, 'sLMoffer', '呈批人', 1, 0, 4, 70, 0, 0, 0, 0),
 (6015006, 6015, 'smidstconlm', '初审人', 1, 0, 5, 70, 0, 0, 0, 0),
 (6015007, 6015, 'sLmConfirm', '批阅人', 1, 0, 6, 70, 0, 0, 0, 0),
 (6015008, 6015, 'foffmoney', '呈批金额', 0, 1, 7, 80, 0, 0, 0, 0),
 (6015009, 6015, 'fconmoney', '批准金额', 0, 1, 8, 80, 0, 0, 0, 0),
 (6015010, 6015, 'sMidResult', '初审结果', 1, 0, 9, 60, 0, 0, 0, 0),
 (6015011, 6015, 'slastResult', '终审结果', 1, 0, 10, 60, 0, 0, 0, 0),
 (6015012, 6015, 'sPri', '紧急度', 2, -3003, 11, 50, 0, 0, 0, 0),
 (6015013, 6015, 'dDate', '日期', -1, 0, 12, 90, 0, 0, 0, 0),
 (6015014, 6015, 'sDeptoffer', '呈批部门', 2, 6047, 13, 90, 1, 0, 0, 0),
 (6015015, 6015, 'soffercc', '抄送', 1, 0, 14, 120, 1, 0, 0, 0),
 (6015016, 6015, 'smidstCondate', '初审日期', -1, 0, 15, 90, 1, 0, 0, 0),
 (6015017, 6015, 'slastCondate', '终审日期', -1, 0, 16, 90, 1, 0, 0, 0),
 (6015018, 6015, 'sSortName', '类别', 3, 6513, 17, 80, 1, 0, 0, 0),
 (6015019, 6015, 'sSortNo', '类别编码', 4, 0, 18, 70, 1, 0, 0, 0),
 (6015020, 6015, 'sMemo', '备注', 1, 0, 19, 200, 1, 0, 0, 0),
 (6057001, 6057, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6057002, 6057, 'sNo', '编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6057003, 6057, 'sName', '协作主题', 2, 6506, 2, 160, 0, 0, 0, 0),
 (6057004, 6057, 'shabitus', '状态', 2, 6507, 3, 60, 0, 0, 0, 0),
 (6057005, 6057, 'sEmcopraspon', '协作发起人', 1, 0, 4, 80, 0, 0, 0, 0),
 (6057006, 6057, 'sDeptcopraspon', '发起部门', 2, 6047, 5, 90, 0, 0, 0, 0),
 (6057007, 6057, 'sEmtakeOn', '协作人', 1, 0, 6, 70, 0, 0, 0, 0),
 (6057008, 6057, 'sDepttakeOn', '协作部门', 2, 6047, 7, 90, 0, 0, 0, 0),
 (6057009, 6057, 'sImport', '重要度', 2, -3002, 8, 50, 0, 0, 0, 0),
 (6057010, 6057, 'sPri', '优先级', 2, -3003, 9, 50, 0, 0, 0, 0),
 (6057011, 6057, 'dDate', '日期', -1, 0, 10, 90, 0, 0, 0, 0),
 (6057012, 6057, 'sResultEv', '效果评价', 2, 6591, 11, 80, 1, 0, 0, 0),
 (6057013, 6057, 'sReserve1', '抄送', 1, 0, 12, 120, 1, 0, 0, 0),
 (6057014, 6057, 'sSortName', '类别', 3, 6513, 13, 80, 1, 0, 0, 0),
 (6057015, 6057, 'sSortNo', '类别编码', 4, 0, 14, 70, 1, 0, 0, 0),
 (6040001, 6040, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6040002, 6040, 'sNo', '编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6040003, 6040, 'sName', '工作主题', 2, 6509, 2, 160, 0, 0, 0, 0),
 (6040004, 6040, 'shabitus', '状态', 2, -3001, 3, 60, 0, 0, 0, 0),
 (6040005, 6040, 'sEmarrwk', '分配人', 1, 0, 4, 70, 0, 0, 0, 0),
 (6040006, 6040, 'sEmdowk', '执行人', 1, 0, 5, 70, 0, 0, 0, 0),
 (6040007, 6040, 'sEmdowkDept', '执行部门', 2, 6047, 6, 90, 0, 0, 0, 0),
 (6040008, 6040, 'sImport', '重要', 2, -3002, 7, 50, 0, 0, 0, 0),
 (6040009, 6040, 'sPri', '紧急', 2, -3003, 8, 50, 0, 0, 0, 0),
 (6040010, 6040, 'dBegdate', '开始日期', -1, 0, 9, 90, 0, 0, 0, 0),
 (6040011, 6040, 'denddate', '结束日期', -1, 0, 10, 90, 0, 0, 0, 0),
 (6040012, 6040, 'dBegdatefact', '实际开始', -1, 0, 11, 90, 1, 0, 0, 0),
 (6040013, 6040, 'denddatefact', '实际结束', -1, 0, 12, 90, 1, 0, 0, 0),
 (6040014, 6040, 'sEvaluate', '工作评价', 1, 0, 13, 160, 1, 0, 0, 0),
 (6040015, 6040, 'sReserve1', '抄送', 1, 0, 14, 120, 1, 0, 0, 0),
 (6040016, 6040, 'dDate', '日期', -1, 0, 15, 90, 1, 0, 0, 0),
 (6040017, 6040, 'sSortName', '类别', 3, 6513, 16, 80, 1, 0, 0, 0),
 (6040018, 6040, 'sSortNo', '类别编码', 4, 0, 17, 70, 1, 0, 0, 0),
 (6051001, 6051, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6051002, 6051, 'sNo', '编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6051003, 6051, 'sName', '主题', 1, 0, 2, 160, 0, 0, 0, 0),
 (6051004, 6051, 'sHabitus', '状态', 1, 0, 3, 60, 0, 0, 0, 0),
 (6051005, 6051, 'sEmReport', '报告人', 1, 0, 4, 70, 0, 0, 0, 0),
 (6051006, 6051, 'sDeptReprot', '部门', 2, 6047, 5, 90, 0, 0, 0, 0),
 (6051007, 6051, 'sEmEvalue', '批示人', 1, 0, 6, 70, 0, 0, 0, 0),
 (6051008, 6051, 'fFinishRate', '达成率%', 0, 1, 7, 60, 0, 0, 0, 0),
 (6051009, 6051, 'fValue', '创造价值', 0, 1, 8, 80, 0, 0, 0, 0),
 (6051010, 6051, 'fSpend', '花费', 0, 1, 9, 80, 0, 0, 0, 0),
 (6051011, 6051, 'fevaluation', '领导打分', 0, 1, 10, 60, 0, 0, 0, 0),
 (6051012, 6051, 'sEvaluation', '领导批示', 2, 6596, 11, 90, 0, 0, 0, 0),
 (6051013, 6051, 'dDate', '日期', -1, 0, 12, 90, 0, 0, 0, 0),
 (6051014, 6051, 'sDateEvalue', '批示日期', -1, 0, 13, 90, 1, 0, 0, 0),
 (6051015, 6051, 'sArranwork', '相关分配的工作', 1, 0, 14, 140, 1, 0, 0, 0),
 (6051016, 6051, 'sSortName', '类别', 3, 6513, 15, 80, 1, 0, 0, 0),
 (6051017, 6051, 'sSortNo', '类别编码', 4, 0, 16, 70, 1, 0, 0, 0),
 (6052001, 6052, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6052002, 6052, 'sNo', '编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6052003, 6052, 'sName', '主题', 1, 0, 2, 160, 0, 0, 0, 0),
 (6052004, 6052, 'sHabitus', '状态', 2, -3001, 3, 60, 0, 0, 0, 0),
 (6052005, 6052, 'sDeptAgent', '部门负责人', 1, 0, 4, 80, 0, 0, 0, 0),
 (6052006, 6052, 'sDeptLm', '联络人', 1, 0, 5, 70, 0, 0, 0, 0),
 (6052007, 6052, 'sEmValue', '评估人', 1, 0, 6, 70, 0, 0, 0, 0),
 (6052008, 6052, 'sType', '评估方式', 2, 6614, 7, 80, 0, 0, 0, 0),
 (6052009, 6052, 'sEvaluation', '评估打分', 2, 6615, 8, 70, 0, 0, 0, 0),
 (6052010, 6052, 'dDate', '日期', -1, 0, 9, 90, 0, 0, 0, 0),
 (6052011, 6052, 'sArranwork', '相关分配的工作', 1, 0, 10, 140, 1, 0, 0, 0),
 (6052012, 6052, 'sDeptValue', '评估部门', 2, 6047, 11, 90, 1, 0, 0, 0),
 (6052013, 6052, 'sSortName', '类别', 3, 6513, 12, 80, 1, 0, 0, 0),
 (6052014, 6052, 'sSortNo', '类别编码', 4, 0, 13, 70, 1, 0, 0, 0),
 (6034001, 6034, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6034002, 6034, 'sNo', '编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6034003, 6034, 'sName', '主题', 1, 0, 2, 160, 0, 0, 0, 0),
 (6034004, 6034, 'shabitus', '状态', 2, 6510, 3, 60, 0, 0, 0, 0),
 (6034005, 6034, 'ssender', '寄信人', 1, 0, 4, 70, 0, 0, 0, 0),
 (6034006, 6034, 'ssendcom', '寄信单位', 1, 0, 5, 160, 0, 0, 0, 0),
 (6034007, 6034, 'sadresee', '收信人', 1, 0, 6, 70, 0, 0, 0, 0),
 (6034008, 6034, 'sadreseecom', '收信单位', 1, 0, 7, 160, 0, 0, 0, 0),
 (6034009, 6034, 'dDate', '日期', -1, 0, 8, 90, 0, 0, 0, 0),
 (6034010, 6034, 'sSortName', '类别', 3, 6513, 9, 80, 1, 0, 0, 0),
 (6034011, 6034, 'sSortNo', '类别编码', 4, 0, 10, 70, 1, 0, 0, 0),
 (6034012, 6034, 'sMemo', '备注', 1, 0, 11, 200, 1, 0, 0, 0),
 (6038001, 6038, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6038002, 6038, 'sNo', '登记编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6038003, 6038, 'sCustLm', '来访人员', 1, 0, 2, 80, 0, 0, 0, 0),
 (6038004, 6038, 'sCustCom', '来访单位', 1, 0, 3, 160, 0, 0, 0, 0),
 (6038005, 6038, 'sName', '来访事由', 2, 6592, 4, 100, 0, 0, 0, 0),
 (6038006, 6038, 'sEmRecep', '受访人', 1, 0, 5, 70, 0, 0, 0, 0),
 (6038007, 6038, 'sDeptRecep', '受访部门', 2, 6047, 6, 90, 0, 0, 0, 0),
 (6038008, 6038, 'dbegdate', '来访时间', -1, 0, 7, 120, 0, 0, 0, 0),
 (6038009, 6038, 'denddate', '离开时间', -1, 0, 8, 120, 0, 0, 0, 0),
 (6038010, 6038, 'shabitus', '状态', 2, -3001, 9, 60, 0, 0, 0, 0),
 (6038011, 6038, 'ssubscrip', '预约', 1, 0, 10, 60, 1, 0, 0, 0),
 (6038012, 6038, 'sCustCert', '来访证件', 2, 6483, 11, 80, 1, 0, 0, 0),
 (6038013, 6038, 'sconnect', '联系方式', 1, 0, 12, 110, 1, 0, 0, 0),
 (6038014, 6038, 'dDate', '记录日期', -1, 0, 13, 90, 1, 0, 0, 0),
 (6038015, 6038, 'sSortName', '类别', 3, 6513, 14, 80, 1, 0, 0, 0),
 (6038016, 6038, 'sSortNo', '类别编码', 4, 0, 15, 70, 1, 0, 0, 0),
 (6037001, 6037, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6037002, 6037, 'sNo', '编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6037003, 6037, 'sEmout', '外出人员', 1, 0, 2, 80, 0, 0, 0, 0),
 (6037004, 6037, 'sName', '事由', 2, 6481, 3, 120, 0, 0, 0, 0),
 (6037005, 6037, 'dbegdate', '外出时间', -1, 0, 4, 120, 0, 0, 0, 0),
 (6037006, 6037, 'denddate', '回来时间', -1, 0, 5, 120, 0, 0, 0, 0),
 (6037007, 6037, 'shabitus', '状态', 2, 6594, 6, 60, 0, 0, 0, 0),
 (6037008, 6037, 'sEmagent', '登记人', 1, 0, 7, 70, 0, 0, 0, 0),
 (6037009, 6037, 'dDate', '登记日期', -1, 0, 8, 90, 1, 0, 0, 0),
 (6037010, 6037, 'sSortName', '类别', 3, 6513, 9, 80, 1, 0, 0, 0),
 (6037011, 6037, 'sSortNo', '类别编码', 4, 0, 10, 70, 1, 0, 0, 0),
 (6037012, 6037, 'sMemo', '备注', 1, 0, 11, 200, 1, 0, 0, 0);

-- Their lookup lists: user data, a few entries to start with.
INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES
 (6151, '呈批主题', '流转管理', 2), (6152, '终审批示', '流转管理', 2), (6153, '初审批示', '流转管理', 2),
 (6613, '审批结果', '流转管理', 2),
 (6506, '协作主题', '流转管理', 2), (6507, '协作状态', '流转管理', 2), (6591, '协作效果评价', '流转管理', 2),
 (6509, '工作主题', '流转管理', 2), (6614, '评估方式', '流转管理', 2), (6615, '评估打分', '流转管理', 2),
 (6595, '解决情况', '流转管理', 2), (6596, '领导批示', '流转管理', 2),
 (6510, '信函状态', '前台工作', 2), (6483, '来访证件', '前台工作', 2), (6592, '来访事由', '前台工作', 2),
 (6481, '外出事由', '前台工作', 2), (6594, '外出状态', '前台工作', 2);
INSERT INTO TllMyBaseInfo (iTypeID, sName, sSortNo) VALUES
 (6151, '费用报销', ''), (6151, '采购申请', ''), (6151, '出差申请', ''), (6151, '合同审批', ''),
 (6152, '同意，按规定办理', ''), (6152, '不同意', ''), (6152, '请补充材料后再报', ''),
 (6153, '情况属实，请领导审批', ''), (6153, '费用偏高，建议压缩', ''),
 (6613, '同意', ''), (6613, '不同意', ''),
 (6506, '技术支持', ''), (6506, '资料准备', ''), (6506, '客户接待', ''),
 (6507, '进行中', ''), (6507, '已完成', ''), (6507, '已取消', ''),
 (6591, '满意', ''), (6591, '基本满意', ''), (6591, '不满意', ''),
 (6509, '客户回访', ''), (6509, '报表整理', ''), (6509, '市场调研', ''),
 (6614, '自评', ''), (6614, '上级评估', ''), (6614, '360度评估', ''),
 (6615, '优秀', ''), (6615, '良好', ''), (6615, '合格', ''), (6615, '不合格', ''),
 (6595, '已解决', ''), (6595, '部分解决', ''), (6595, '未解决', ''),
 (6596, '同意', ''), (6596, '继续跟进', ''), (6596, '需要改进', ''),
 (6510, '已收到', ''), (6510, '已转交', ''), (6510, '已寄出', ''),
 (6483, '身份证', ''), (6483, '工作证', ''), (6483, '名片', ''),
 (6592, '商务洽谈', ''), (6592, '技术交流', ''), (6592, '面试', ''),
 (6481, '拜访客户', ''), (6481, '外出办事', ''), (6481, '银行', ''),
 (6594, '已外出', ''), (6594, '已回来', '');

-- Demonstration records: documents waiting for each review and one
-- finished, a request between two colleagues, work assigned and reported
-- on, a letter, a visit and a member of staff out.
INSERT INTO tloffercondoc (iID, sSortNo, sNo, sSortName, sName, sLMoffer, sDeptoffer, sTitleoffer, sLmConfirm,
  sDeptConfirm, sTitleConfirm, soffercc, soffermemo, sLastconfirm, slastConLm, smidstconfirm, smidstconlm,
  slastCondate, smidstCondate, sPri, dDate, sMemo, sHabitus, sMidResult, slastResult, fconmoney, foffmoney) VALUES
 (1, '0001', 'CP-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-3 days'), 3) || '-000001', '总部', '出差申请',
  '张明', '销售部', '业务员', 'admin', '总经理办公室', '总经理', '李静', '赴广州拜访重点客户三天，预计差旅费用如下。', '',
  'admin', '', '王芳', NULL, NULL, '一般', date('now', 'localtime', '-3 days') || ' 00:00:00', '', '待初审', '', '',
  0, 3500),
 (2, '0001', 'CP-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-10 days'), 3) || '-000002', '总部', '采购申请',
  '李静', '销售部', '业务员', 'admin', '总经理办公室', '总经理', '', '购买投影仪一台，用于客户演示。', '同意，按规定办理',
  'admin', '', '', date('now', 'localtime', '-8 days') || ' 00:00:00', NULL, '紧急',
  date('now', 'localtime', '-10 days') || ' 00:00:00', '', '已终审', '', '同意', 4200, 4800),
 (3, '0001', 'CP-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-1 days'), 3) || '-000003', '总部', '费用报销',
  '王芳', '行政人事部', '主管', '赵磊', '财务部', '部门经理', '', '报销办公用品采购费用 860 元。', '', '赵磊', '', '',
  NULL, NULL, '一般', date('now', 'localtime', '-1 days') || ' 00:00:00', '', '待终审', '', '', 0, 860);
UPDATE TllMyTable_f SET iValue = 3 WHERE iSerNo = 6015;

INSERT INTO tlcooperlit (iID, sSortNo, sNo, sSortName, sEmcopraspon, sDeptcopraspon, sEmtakeOn, sDepttakeOn, sImport,
  sPri, shabitus, sName, dDate, sMemo, sResultEv, sReserve1) VALUES
 (1, '0001', 'XZ-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-2 days'), 3) || '-000001', '总部', '张明',
  '销售部', '王芳', '行政人事部', '重要', '一般', '进行中', '客户接待', date('now', 'localtime', '-2 days') || ' 00:00:00',
  '周五上午有客户来访，请安排会议室并准备茶水和产品资料。', '', '李静');
UPDATE TllMyTable_f SET iValue = 1 WHERE iSerNo = 6057;

INSERT INTO tlarranwork (iID, sSortNo, sNo, sSortName, shabitus, sImport, sPri, sEmarrwk, sEmarrwkDuty, sEmdowk,
  sEmdowkduty, sEmdowkDept, sEmarrwkDept, dBegdate, denddate, sName, sEvaluate, dDate, sMemo, dBegdatefact,
  denddatefact, sReserve1) VALUES
 (1, '0001', 'GZ-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-5 days'), 3) || '-000001', '总部', '进行中',
  '重要', '一般', 'admin', '总经理', '张明', '业务员', '销售部', '总经理办公室',
  date('now', 'localtime', '-5 days') || ' 00:00:00', date('now', 'localtime', '+9 days') || ' 00:00:00', '客户回访',
  '', date('now', 'localtime', '-5 days') || ' 00:00:00', '回访本季度成交的全部客户，记录满意度和新需求。',
  date('now', 'localtime', '-4 days') || ' 00:00:00', NULL, '李静'),
 (2, '0001', 'GZ-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-20 days'), 3) || '-000002', '总部', '已完成',
  '一般', '一般', 'admin', '总经理', '李静', '业务员', '销售部', '总经理办公室',
  date('now', 'localtime', '-20 days') || ' 00:00:00', date('now', 'localtime', '-13 days') || ' 00:00:00', '报表整理',
  '按时完成，数据准确。', date('now', 'localtime', '-20 days') || ' 00:00:00', '整理上月销售报表。',
  date('now', 'localtime', '-19 days') || ' 00:00:00', date('now', 'localtime', '-14 days') || ' 00:00:00', '');
UPDATE TllMyTable_f SET iValue = 2 WHERE iSerNo = 6040;

INSERT INTO tldeptworrept (iID, sSortNo, sNo, sSortName, sName, sEmReport, sDeptReprot, fFinishRate, fValue, fSpend,
  sProblem, sChance, sSolution, sImprovement, sNextWork, fevaluation, sEvaluation, sEmEvalue, sDeptEvalue, sTitleEvalue,
  sTitleReport, sDateEvalue, dDate, sMemo, sHabitus, sMemoEval, sArranwork, iFk6040) VALUES
 (1, '0001', 'BB-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-1 days'), 3) || '-000001', '总部',
  '客户回访进展', '张明', '销售部', 60, 12000, 300, '部分客户联系不上', '两家客户有追加采购意向', '部分解决',
  '改用短信预约回访时间', '继续回访剩余客户', 0, '', 'admin', '', '', '业务员', NULL,
  date('now', 'localtime', '-1 days') || ' 00:00:00', '已回访 12 家客户，满意度整体良好。', '待批示', '', '客户回访', 1);
UPDATE TllMyTable_f SET iValue = 1 WHERE iSerNo = 6051;

INSERT INTO tldeptworevalu (iID, sSortNo, sNo, sSortName, sName, sDeptAgent, sDeptLm, sEmValue, sDeptTitle,
  sDeptValue, sTitleValue, sType, sEvaluation, sHabitus, dDate, sMemo, sArranwork, iFk6040) VALUES
 (1, '0001', 'PG-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-12 days'), 3) || '-000001', '总部',
  '上月报表整理评估', '张明', '李静', 'admin', '部门经理', '总经理办公室', '总经理', '上级评估', '良好', '已完成',
  date('now', 'localtime', '-12 days') || ' 00:00:00', '报表按时提交，个别数据需复核。', '报表整理', 2);
UPDATE TllMyTable_f SET iValue = 1 WHERE iSerNo = 6052;

INSERT INTO tllettermang (iID, sSortNo, sNo, sSortName, ssender, ssendcom, sadresee, sadreseecom, shabitus, sName,
  dDate, sMemo) VALUES
 (1, '0001', 'XH-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-4 days'), 3) || '-000001', '总部', '陈经理',
  '杭州明达贸易有限公司', '张明', '上海瑞丰科技有限公司', '已收到', '年度合作意向函',
  date('now', 'localtime', '-4 days') || ' 00:00:00', '原件已存档');
UPDATE TllMyTable_f SET iValue = 1 WHERE iSerNo = 6034;

INSERT INTO tlcomvisit (iID, sSortNo, sNo, sSortName, sCustLm, sCustCom, dbegdate, denddate, sCustCert, sEmRecep,
  sDeptRecep, ssubscrip, sconnect, shabitus, sName, dDate, sMemo) VALUES
 (1, '0001', 'LF-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-1 days'), 3) || '-000001', '总部', '陈经理',
  '杭州明达贸易有限公司', date('now', 'localtime', '-1 days') || ' 09:30:00',
  date('now', 'localtime', '-1 days') || ' 11:00:00', '名片', '张明', '销售部', '已预约', '13905710000', '已完成',
  '商务洽谈', date('now', 'localtime', '-1 days') || ' 00:00:00', '');
UPDATE TllMyTable_f SET iValue = 1 WHERE iSerNo = 6038;

INSERT INTO tlemoutlit (iID, sSortNo, sNo, sSortName, sEmout, dbegdate, denddate, sEmagent, sName, dDate, sMemo,
  shabitus) VALUES
 (1, '0001', 'RD-' || substr(strftime('%Y%m%d', 'now', 'localtime'), 3) || '-000001', '总部', '李静',
  date('now', 'localtime') || ' 09:00:00', NULL, '王芳', '拜访客户', date('now', 'localtime') || ' 00:00:00',
  '下午回公司', '已外出');
UPDATE TllMyTable_f SET iValue = 1 WHERE iSerNo = 6037;
