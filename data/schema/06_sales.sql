-- Sales and service: the service knowledge base (module 6054): table,
-- indexes, catalogue and column catalogue rows, its lookup lists and a few
-- demonstration entries.

CREATE TABLE tlservhelplib (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT,
  sNo TEXT,
  sSortName TEXT,
  sName TEXT,
  iReadCou INTEGER DEFAULT 0,
  sSource TEXT,
  dLastDate TEXT,
  sKeyWord TEXT,
  sImport TEXT,
  sMusttest TEXT,
  sMemoCase TEXT,
  dDate TEXT,
  sMemo TEXT,
  sHabitus TEXT,
  fmoney REAL DEFAULT 0
);
CREATE INDEX ix_tlservhelplib_sortno ON tlservhelplib (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlservhelplib_name ON tlservhelplib (sName COLLATE NOCASE);
CREATE INDEX ix_tlservhelplib_no ON tlservhelplib (sNo COLLATE NOCASE);
CREATE INDEX ix_tlservhelplib_date ON tlservhelplib (dDate);

INSERT OR REPLACE INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, sOwnerSortNo,
  iMgIndex, iValue, ishow, iUnExtrs, iStatCurr, iSortTypeNo, iFilterOrSqlTxt, iMysys, iExoFM, sTopicName)
VALUES (6054, qv_scramble('tlservhelplib'), qv_scramble('服务知识库'), qv_scramble('iID'), qv_scramble('sSortNo'), '0506',
  32, 0, 1, 0, 0, 6046, 0, 2, 1, qv_scramble('sHabitus'));

INSERT INTO TllMyFiled_f (iID, iSerNo, sFieldName, sFieldNameAli, iFieldType, iFieldSort, iNo, iwidth, iFieldshow, iUnshowD, iFieldInput, iCustomField) VALUES
 (6054001, 6054, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6054002, 6054, 'sNo', '编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6054003, 6054, 'sName', '主题', 2, 6570, 2, 160, 0, 0, 0, 0),
 (6054004, 6054, 'sSortName', '类别', 3, 6046, 3, 80, 0, 0, 0, 0),
 (6054005, 6054, 'fmoney', '服务费用', 0, 1, 4, 70, 0, 0, 0, 0),
 (6054006, 6054, 'sKeyWord', '关键词', 1, 0, 5, 120, 0, 0, 0, 0),
 (6054007, 6054, 'sImport', '重要', 2, 6581, 6, 50, 0, 0, 0, 0),
 (6054008, 6054, 'sSource', '来源', 2, 6580, 7, 70, 0, 0, 0, 0),
 (6054009, 6054, 'iReadCou', '阅读数', 0, 0, 8, 50, 0, 0, 1, 0),
 (6054010, 6054, 'dLastDate', '最近使用', -1, 0, 9, 90, 0, 0, 0, 0),
 (6054011, 6054, 'sMusttest', '必考核点', 2, 6582, 10, 100, 1, 0, 0, 0),
 (6054012, 6054, 'sHabitus', '状态', 2, 6640, 11, 60, 1, 0, 0, 0),
 (6054013, 6054, 'dDate', '编辑日', -1, 0, 12, 90, 1, 0, 0, 0),
 (6054014, 6054, 'sMemo', '知识内容', 1, 0, 13, 240, 1, 0, 0, 0),
 (6054015, 6054, 'sMemoCase', '应用案例', 1, 0, 14, 240, 1, 0, 0, 0),
 (6054016, 6054, 'sSortNo', '类别编码', 4, 0, 15, 70, 1, 0, 0, 0);

INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (6570, '服务主题', '售后服务', 2);
INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (6580, '知识来源', '售后服务', 2);
INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (6581, '知识重要性', '售后服务', 2);
INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (6582, '必考核点', '售后服务', 2);
INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (6640, '知识状态', '售后服务', 2);
INSERT INTO TllMyBaseInfo (iTypeID, sName, sSortNo) VALUES
 (6570, '上门维修', ''), (6570, '远程指导', ''), (6570, '设备安装', ''), (6570, '定期保养', ''), (6570, '配件更换', ''),
 (6580, '内部总结', ''), (6580, '厂家资料', ''), (6580, '客户反馈', ''),
 (6581, '一般', ''), (6581, '重要', ''), (6581, '非常重要', ''),
 (6582, '响应时间', ''), (6582, '操作规范', ''), (6582, '客户签字', ''),
 (6640, '有效', ''), (6640, '待审核', ''), (6640, '已过时', '');

INSERT INTO tlservhelplib (iID, sSortNo, sNo, sSortName, sName, iReadCou, sSource, dLastDate, sKeyWord, sImport,
  sMusttest, sMemoCase, dDate, sMemo, sHabitus, fmoney) VALUES
 (1, '0001', 'FZ-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-90 days'), 3) || '-000001', '售后服务', '上门维修', 12, '内部总结',
  date('now', 'localtime', '-5 days') || ' 00:00:00', '维修,上门,故障', '重要', '响应时间',
  '某客户设备无法启动，工程师当天上门更换电源模块后恢复。', date('now', 'localtime', '-90 days') || ' 00:00:00',
  '接到报修后24小时内上门；先确认故障现象，再检查电源、线路和主板；维修完成请客户签字确认。', '有效', 80),
 (2, '0001', 'FZ-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-60 days'), 3) || '-000002', '售后服务', '远程指导', 5, '内部总结',
  date('now', 'localtime', '-12 days') || ' 00:00:00', '远程,软件,设置', '一般', '操作规范',
  '客户打印设置错误，电话指导十分钟解决。', date('now', 'localtime', '-60 days') || ' 00:00:00',
  '通过电话或远程桌面指导客户排查软件设置问题，记录处理过程。', '有效', 0),
 (3, '0001', 'FZ-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-45 days'), 3) || '-000003', '售后服务', '设备安装', 8, '厂家资料',
  date('now', 'localtime', '-20 days') || ' 00:00:00', '安装,调试', '重要', '客户签字',
  '新客户首次安装，含现场培训两小时。', date('now', 'localtime', '-45 days') || ' 00:00:00',
  '按厂家手册安装并调试，安装后进行操作培训并填写安装单。', '有效', 200),
 (4, '0003', 'FZ-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-30 days'), 3) || '-000004', '客户回访', '定期保养', 3, '客户反馈',
  date('now', 'localtime', '-30 days') || ' 00:00:00', '保养,巡检', '一般', '操作规范',
  '', date('now', 'localtime', '-30 days') || ' 00:00:00',
  '每季度一次巡检保养：清洁、紧固、更换易损件，并记录运行参数。', '有效', 150),
 (5, '0002', 'FZ-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-10 days'), 3) || '-000005', '投诉处理', '配件更换', 1, '客户反馈',
  date('now', 'localtime', '-2 days') || ' 00:00:00', '配件,更换,投诉', '非常重要', '响应时间',
  '客户投诉配件质量问题，48小时内免费更换。', date('now', 'localtime', '-10 days') || ' 00:00:00',
  '保修期内质量问题免费更换配件；保修期外按价目表收费。', '待审核', 60);
UPDATE TllMyTable_f SET iValue = (SELECT MAX(iID) FROM tlservhelplib) WHERE iSerNo = 6054;

-- Business contacts (6019, the user's own 6108) and quotes (6017, the
-- user's own 6103): the tables that the partner editor, the development
-- window and the telephone workbench read and write, with their catalogue
-- rows. A link that is not set is -1. The quote lines are tlsalchprolit.
CREATE TABLE tlsalebusin (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT,
  sSortName TEXT,
  sNo TEXT,
  sName TEXT,
  sType TEXT,
  sRelCustom TEXT,
  sRelCuLm TEXT,
  sRelChance TEXT,
  sRelCont TEXT,
  sRelSales TEXT,
  sImport TEXT,
  sPri TEXT,
  dBegDate TEXT,
  dEndDate TEXT,
  fhowlong REAL DEFAULT 0,
  sHabitus TEXT,
  performer TEXT,
  fSpend REAL DEFAULT 0,
  dDate TEXT,
  sMemo TEXT,
  sgift TEXT,
  igiftcou INTEGER DEFAULT 0,
  sadd TEXT,
  sefftevalu TEXT,
  iFK6061 INTEGER DEFAULT -1,
  iFK6066 INTEGER DEFAULT -1,
  iFK7002 INTEGER DEFAULT -1,
  iFK6017 INTEGER DEFAULT -1,
  iFK7001 INTEGER DEFAULT -1,
  iFK7015 INTEGER DEFAULT -1,
  iFK6025 INTEGER DEFAULT -1,
  fReserve1 REAL DEFAULT -1
);
CREATE INDEX ix_tlsalebusin_sortno ON tlsalebusin (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlsalebusin_name ON tlsalebusin (sName COLLATE NOCASE);
CREATE INDEX ix_tlsalebusin_no ON tlsalebusin (sNo COLLATE NOCASE);
CREATE INDEX ix_tlsalebusin_date ON tlsalebusin (dDate);
CREATE INDEX ix_tlsalebusin_begin ON tlsalebusin (dBegDate);
CREATE INDEX ix_tlsalebusin_performer ON tlsalebusin (performer COLLATE NOCASE);
CREATE INDEX ix_tlsalebusin_customer ON tlsalebusin (iFK6061, dBegDate);
CREATE INDEX ix_tlsalebusin_dealer ON tlsalebusin (iFK6066, dBegDate);
CREATE INDEX ix_tlsalebusin_supplier ON tlsalebusin (iFK7002, dBegDate);
CREATE INDEX ix_tlsalebusin_quote ON tlsalebusin (iFK6017);

CREATE TABLE tlsalechance (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT,
  sNo TEXT,
  sSortName TEXT,
  sName TEXT,
  sCustom TEXT,
  sCusLM TEXT,
  sMainanta TEXT,
  sSaleFlow TEXT,
  sChancerate TEXT,
  destisale TEXT,
  fchancemoney REAL DEFAULT 0,
  fprocount REAL DEFAULT 0,
  fProMoney REAL DEFAULT 0,
  fRealTotalMoney REAL DEFAULT 0,
  sBigMoney TEXT,
  dDate TEXT,
  sMemo TEXT,
  shabitus TEXT,
  sEmsale TEXT,
  fPrcMnta REAL DEFAULT 0,
  sType TEXT,
  iFK6061 INTEGER DEFAULT -1,
  iFK6066 INTEGER DEFAULT -1,
  sPhoneCust TEXT,
  sInProAdd TEXT,
  iFK6087 INTEGER DEFAULT -1,
  sMarktClue TEXT
);
CREATE INDEX ix_tlsalechance_sortno ON tlsalechance (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlsalechance_name ON tlsalechance (sName COLLATE NOCASE);
CREATE INDEX ix_tlsalechance_no ON tlsalechance (sNo COLLATE NOCASE);
CREATE INDEX ix_tlsalechance_date ON tlsalechance (dDate);
CREATE INDEX ix_tlsalechance_salesman ON tlsalechance (sEmsale COLLATE NOCASE);
CREATE INDEX ix_tlsalechance_customer ON tlsalechance (iFK6061);
CREATE INDEX ix_tlsalechance_dealer ON tlsalechance (iFK6066);

INSERT OR REPLACE INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, sOwnerSortNo,
  iMgIndex, iValue, ishow, iUnExtrs, iStatCurr, iSortTypeNo, iFilterOrSqlTxt, iMysys, iExoFM)
VALUES
 (6017, qv_scramble('tlsalechance'), qv_scramble('报价单(商机)'), qv_scramble('iID'), qv_scramble('sSortNo'), '0401',
  12, 0, 1, 0, 0, 6410, 0, 2, 1),
 (6103, qv_scramble('tlsalechance'), qv_scramble('我的机会报价'), qv_scramble('iID'), qv_scramble('sSortNo'), '0402',
  12, 0, 1, 0, 0, 6410, 0, 0, 0),
 (6019, qv_scramble('tlsalebusin'), qv_scramble('商务联系'), qv_scramble('iID'), qv_scramble('sSortNo'), '0403',
  13, 0, 1, 0, 0, 6261, 0, 2, 1),
 (6108, qv_scramble('tlsalebusin'), qv_scramble('我的商务联系'), qv_scramble('iID'), qv_scramble('sSortNo'), '0404',
  13, 0, 1, 0, 0, 6261, 0, 0, 0);
INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (6410, '报价单分类', '销售管理', 3);
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES
 (5300, 6410, '产品报价', '0001'), (5301, 6410, '项目报价', '0002');

INSERT INTO TllMyFiled_f (iID, iSerNo, sFieldName, sFieldNameAli, iFieldType, iFieldSort, iNo, iwidth, iFieldshow, iUnshowD, iFieldInput, iCustomField) VALUES
 (6017001, 6017, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6017002, 6017, 'sNo', '报价单号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6017003, 6017, 'sName', '商机主题', 1, 0, 2, 160, 0, 0, 0, 0),
 (6017004, 6017, 'sCustom', '客户', 1, 0, 3, 200, 0, 0, 0, 0),
 (6017005, 6017, 'sCusLM', '联系人', 1, 0, 4, 70, 0, 0, 0, 0),
 (6017006, 6017, 'sSortName', '类别', 3, 6410, 5, 80, 0, 0, 0, 0),
 (6017007, 6017, 'fchancemoney', '预计金额', 0, 1, 6, 90, 0, 0, 0, 0),
 (6017008, 6017, 'fRealTotalMoney', '折后总额', 0, 1, 7, 90, 0, 0, 0, 0),
 (6017009, 6017, 'shabitus', '状态', 1, 0, 8, 60, 0, 0, 0, 0),
 (6017010, 6017, 'sEmsale', '业务员', 1, 0, 9, 70, 0, 0, 0, 0),
 (6017011, 6017, 'dDate', '报价日期', -1, 0, 10, 90, 0, 0, 0, 0),
 (6017012, 6017, 'sSortNo', '类别编码', 4, 0, 11, 70, 1, 0, 0, 0),
 (6019001, 6019, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6019002, 6019, 'sNo', '编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6019003, 6019, 'dBegDate', '日期', -1, 0, 2, 90, 0, 0, 0, 0),
 (6019004, 6019, 'sRelCustom', '单位', 1, 0, 3, 200, 0, 0, 0, 0),
 (6019005, 6019, 'sRelCuLm', '联系人', 1, 0, 4, 70, 0, 0, 0, 0),
 (6019006, 6019, 'sType', '方式', 1, 0, 5, 70, 0, 0, 0, 0),
 (6019007, 6019, 'sName', '联系主题', 1, 0, 6, 160, 0, 0, 0, 0),
 (6019008, 6019, 'sHabitus', '状态', 1, 0, 7, 60, 0, 0, 0, 0),
 (6019009, 6019, 'performer', '业务员', 1, 0, 8, 70, 0, 0, 0, 0),
 (6019010, 6019, 'sSortName', '类别', 3, 6261, 9, 80, 0, 0, 0, 0),
 (6019011, 6019, 'sMemo', '备注说明', 1, 0, 10, 200, 0, 0, 0, 0),
 (6019012, 6019, 'sSortNo', '类别编码', 4, 0, 11, 70, 1, 0, 0, 0);
