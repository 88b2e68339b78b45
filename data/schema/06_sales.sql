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

-- Sales bills (module 6025). Their lines are tlsaleprolit; stock-out bills
-- link to them and raise fExpoprocou when posted.
CREATE TABLE tlsalebill (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT,
  sSortName TEXT,
  sNo TEXT,
  sHabitus TEXT,
  sCustom TEXT,
  sCusLM TEXT,
  sPhoneCust TEXT,
  sInProAdd TEXT,
  sComInvo TEXT,
  sTypeinvo TEXT,
  sSaleCompany TEXT,
  sEmSale TEXT,
  dDate TEXT,
  dInPro TEXT,
  dGetmonylim TEXT,
  sMemo TEXT,
  sName TEXT,
  sRelCont TEXT,
  sSalechance TEXT,
  sMoneyType TEXT,
  fProMoney REAL DEFAULT 0,
  fRealTotalMoney REAL DEFAULT 0,
  sBigMoney TEXT,
  fprocount REAL DEFAULT 0,
  fReserve1 REAL DEFAULT 0,
  fReserve2 REAL DEFAULT 0,
  fgetmoney REAL DEFAULT 0,
  fungetmoney REAL DEFAULT 0,
  fMoneyloss REAL DEFAULT 0,
  fwritinvo REAL DEFAULT 0,
  fExpoprocou REAL DEFAULT 0,
  sAlProd TEXT,
  sAlInvo TEXT,
  iFk6061 INTEGER DEFAULT -1,
  iFK6066 INTEGER DEFAULT -1,
  iFk6063 INTEGER DEFAULT -1,
  iFk7001 INTEGER DEFAULT -1,
  iFk6041 INTEGER DEFAULT -1,
  iFk6017 INTEGER DEFAULT -1
);
CREATE INDEX ix_tlsalebill_sortno ON tlsalebill (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlsalebill_no ON tlsalebill (sNo COLLATE NOCASE);
CREATE INDEX ix_tlsalebill_date ON tlsalebill (dDate);
CREATE INDEX ix_tlsalebill_customer ON tlsalebill (iFk6061);
CREATE INDEX ix_tlsalebill_habitus ON tlsalebill (sHabitus);
-- The related-records panel reads a dealer's sales bills by this link.
CREATE INDEX ix_tlsalebill_dealer ON tlsalebill (iFK6066);

INSERT OR REPLACE INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, sOwnerSortNo,
  iMgIndex, iValue, ishow, iUnExtrs, iStatCurr, iSortTypeNo, iFilterOrSqlTxt, iMysys, iExoFM, sTopicName)
VALUES (6025, qv_scramble('tlsalebill'), qv_scramble('销售单'), qv_scramble('iID'), qv_scramble('sSortNo'), '0402',
  20, 0, 1, 0, 0, 6410, 0, 2, 1, qv_scramble('sHabitus')),
-- The salesman's own bills: a view of 6025 with a tree entry and rights row
-- of its own, so that a group can be given its own bills only.
 (6102, qv_scramble('tlsalebill'), qv_scramble('我的销售单'), qv_scramble('iID'), qv_scramble('sSortNo'), '0405',
  20, 0, 1, 0, 0, 6410, 0, 2, 1, qv_scramble('sHabitus'));

INSERT INTO TllMyFiled_f (iID, iSerNo, sFieldName, sFieldNameAli, iFieldType, iFieldSort, iNo, iwidth, iFieldshow, iUnshowD, iFieldInput, iCustomField) VALUES
 (6025001, 6025, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6025002, 6025, 'sNo', '销售单号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6025003, 6025, 'sCustom', '购货单位', 1, 0, 2, 200, 0, 0, 0, 0),
 (6025004, 6025, 'sHabitus', '状态', 2, 0, 3, 60, 0, 0, 0, 0),
 (6025005, 6025, 'dDate', '销售日期', -1, 0, 4, 90, 0, 0, 0, 0),
 (6025006, 6025, 'fprocount', '销售总数', 0, 0, 5, 60, 0, 0, 0, 0),
 (6025007, 6025, 'fExpoprocou', '已出库数', 0, 0, 6, 60, 0, 0, 0, 0),
 (6025008, 6025, 'fRealTotalMoney', '应收金额', 0, 1, 7, 80, 0, 0, 0, 0),
 (6025009, 6025, 'sAlProd', '是否发货', 2, 0, 8, 70, 0, 0, 0, 0),
 (6025010, 6025, 'sEmSale', '业务员', 1, 0, 9, 60, 0, 0, 0, 0),
 (6025011, 6025, 'sCusLM', '联系人', 1, 0, 10, 70, 0, 0, 0, 0),
 (6025012, 6025, 'sSortName', '类别', 3, 6410, 11, 80, 1, 0, 0, 0),
 (6025013, 6025, 'sSortNo', '类别编码', 4, 0, 12, 70, 1, 0, 0, 0);

-- Demonstration sales bills: one in progress and cleared for delivery with
-- nothing shipped yet, one finished.
INSERT INTO tlsalebill (iID, sSortNo, sSortName, sNo, sHabitus, sCustom, sCusLM, sPhoneCust, sInProAdd,
  sSaleCompany, sEmSale, dDate, dInPro, sMoneyType, fProMoney, fRealTotalMoney, fprocount, fExpoprocou, sAlProd,
  sAlInvo, iFk6061, iFK6066)
SELECT 1, '0001', '普通销售', 'XS-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-3 days'), 3) || '-000001', '进行中',
  COALESCE((SELECT sName FROM tlcustomercom WHERE iID = 1), '上海恒信科技有限公司'),
  COALESCE((SELECT sMainlm FROM tlcustomercom WHERE iID = 1), '王经理'), '021-58881234', '上海市浦东新区世纪大道100号',
  '上海瑞丰科技有限公司', '张明', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-3 days'),
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '+7 days'), '人民币', 9520, 8900, 14, 0, '同意发货', '同意开票', 1, -1
UNION ALL
SELECT 2, '0001', '普通销售', 'XS-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-40 days'), 3) || '-000002', '已完成',
  COALESCE((SELECT sName FROM tlcustomercom WHERE iID = 2), '杭州明达贸易有限公司'),
  COALESCE((SELECT sMainlm FROM tlcustomercom WHERE iID = 2), '李经理'), '0571-86661234', '杭州市西湖区文三路20号',
  '上海瑞丰科技有限公司', '李静', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-40 days'),
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-30 days'), '人民币', 3200, 2980, 10, 10, '同意发货', '同意开票', 2, -1;
INSERT INTO tlsaleprolit (iID, iFK6025, iRowNo, sNo, sName, specif, sUnit, iNumber, fEachPrice, fdisprice, fTotalPrice,
  fRealTotalPrice, fReserve1, funProCout, sSortInfo, sSortName, sSortNo, dDate, sReserve2, swarehouse) VALUES
 (1, 1, 1, 'CP251116-000001', '激光打印机', 'A4黑白', '台', 4, 1580, 1480, 6320, 5920, 1180, 4, '', '普通销售', '0001', '', '', '总仓'),
 (2, 1, 2, 'CP251231-000006', '硒鼓', 'LJ-2400适用', '个', 10, 320, 298, 3200, 2980, 185, 10, '', '普通销售', '0001', '', '', '总仓'),
 (3, 2, 1, 'CP251231-000006', '硒鼓', 'LJ-2400适用', '个', 10, 320, 298, 3200, 2980, 185, 0, '', '普通销售', '0001', '', '', '总仓');
UPDATE tlsaleprolit SET sSortInfo = (SELECT sNo FROM tlsalebill WHERE iID = iFK6025),
  sReserve2 = (SELECT sCustom FROM tlsalebill WHERE iID = iFK6025), dDate = (SELECT dDate FROM tlsalebill WHERE iID = iFK6025)
  WHERE iFK6025 IN (1, 2);
UPDATE TllMyTable_f SET iValue = 2 WHERE iSerNo = 6025;
UPDATE TllMyTable_f SET iValue = 3 WHERE iSerNo = 6026;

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
  sMarktClue TEXT,
  iSaleFlow INTEGER
);
CREATE INDEX ix_tlsalechance_sortno ON tlsalechance (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlsalechance_name ON tlsalechance (sName COLLATE NOCASE);
CREATE INDEX ix_tlsalechance_no ON tlsalechance (sNo COLLATE NOCASE);
CREATE INDEX ix_tlsalechance_date ON tlsalechance (dDate);
CREATE INDEX ix_tlsalechance_salesman ON tlsalechance (sEmsale COLLATE NOCASE);
CREATE INDEX ix_tlsalechance_customer ON tlsalechance (iFK6061);
CREATE INDEX ix_tlsalechance_dealer ON tlsalechance (iFK6066);
CREATE INDEX ix_tlsalechance_clue ON tlsalechance (iFK6087);
CREATE INDEX ix_tlsalechance_habitus ON tlsalechance (shabitus);

-- Price lists (module 6100, in the tree under "产品进存管理"): quotes and
-- sales bills load the lines of an effective list ("已生效"); the lines are
-- tlpriformprolit.
CREATE TABLE tlpriceform (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT,
  sSortName TEXT,
  sNo TEXT,
  sName TEXT,
  sHabitus TEXT,
  dBegDate TEXT,
  dEndDate TEXT,
  fCount REAL DEFAULT 0,
  fMoney REAL DEFAULT 0,
  fRealTotalMoney REAL DEFAULT 0,
  sEmAgent TEXT,
  sDept TEXT,
  dDate TEXT,
  sMemo TEXT,
  sMarkMis TEXT,
  sRepromomang TEXT,
  iFk6041 INTEGER DEFAULT -1,
  iFk6064 INTEGER DEFAULT -1
);
CREATE INDEX ix_tlpriceform_sortno ON tlpriceform (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlpriceform_name ON tlpriceform (sName COLLATE NOCASE);
CREATE INDEX ix_tlpriceform_no ON tlpriceform (sNo COLLATE NOCASE);
CREATE INDEX ix_tlpriceform_habitus ON tlpriceform (sHabitus);
CREATE INDEX ix_tlpriceform_date ON tlpriceform (dDate);

INSERT OR REPLACE INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, sOwnerSortNo,
  iMgIndex, iValue, ishow, iUnExtrs, iStatCurr, iSortTypeNo, iFilterOrSqlTxt, iMysys, iExoFM, sTopicName)
VALUES (6100, qv_scramble('tlpriceform'), qv_scramble('产品价格表'), qv_scramble('iID'), qv_scramble('sSortNo'), '0606',
  9, 0, 1, 0, 0, 6420, 0, 2, 1, qv_scramble('sHabitus'));
INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (6420, '价格表分类', '产品库存', 3);
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (5310, 6420, '标准价格', '0001'), (5311, 6420, '促销价格', '0002');
INSERT INTO TllMyFiled_f (iID, iSerNo, sFieldName, sFieldNameAli, iFieldType, iFieldSort, iNo, iwidth, iFieldshow, iUnshowD, iFieldInput, iCustomField) VALUES
 (6100001, 6100, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6100002, 6100, 'sNo', '编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6100003, 6100, 'sName', '名称', 1, 0, 2, 180, 0, 0, 0, 0),
 (6100004, 6100, 'sHabitus', '状态', 2, 0, 3, 60, 0, 0, 0, 0),
 (6100005, 6100, 'dBegDate', '生效日期', -1, 0, 4, 90, 0, 0, 0, 0),
 (6100006, 6100, 'dEndDate', '截至日期', -1, 0, 5, 90, 0, 0, 0, 0),
 (6100007, 6100, 'sDept', '制表部门', 1, 0, 6, 80, 0, 0, 0, 0),
 (6100008, 6100, 'sEmAgent', '制表人', 1, 0, 7, 70, 0, 0, 0, 0),
 (6100009, 6100, 'sSortName', '类别', 3, 6420, 8, 80, 0, 0, 0, 0),
 (6100010, 6100, 'sSortNo', '类别编码', 4, 0, 9, 70, 1, 0, 0, 0);

-- Demonstration price lists: one in force, one not yet.
INSERT INTO tlpriceform (iID, sSortNo, sSortName, sNo, sName, sHabitus, dBegDate, dEndDate, fCount, fMoney,
  fRealTotalMoney, sEmAgent, sDept, dDate, sMemo) VALUES
 (1, '0001', '标准价格', 'JG-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-30 days'), 3) || '-000001', '办公设备标准价格表', '已生效',
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-30 days'), strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '+335 days'),
  3, 2548, 2398, '张明', '销售部', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-30 days'), '本年度标准报价，含税'),
 (2, '0002', '促销价格', 'JG-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-2 days'), 3) || '-000002', '耗材促销价格表', '未生效',
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '+10 days'), strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '+40 days'),
  2, 448, 416, '李静', '销售部', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-2 days'), '');
INSERT INTO tlpriformprolit (iID, iFK6100, iRowNo, sNo, sName, specif, sUnit, iNumber, fEachPrice, fdisprice, fTotalPrice,
  fRealTotalPrice, fReserve1, funProCout, sSortInfo, sSortName, sSortNo, dDate, sReserve2, smodel, swarehouse) VALUES
 (1, 1, 1, 'CP251116-000001', '激光打印机', 'A4黑白', '台', 1, 1580, 1480, 1580, 1480, 0, 0, '', '标准价格', '0001', '', '', 'LJ-2400', '总仓'),
 (2, 1, 2, 'CP251213-000004', '碎纸机', '5级保密', '台', 1, 468, 450, 468, 450, 0, 0, '', '标准价格', '0001', '', '', 'SZ-150', '总仓'),
 (3, 1, 3, 'CP251231-000006', '硒鼓', 'LJ-2400适用', '个', 1, 500, 468, 500, 468, 0, 0, '', '标准价格', '0001', '', '', 'TN-24A', '总仓'),
 (4, 2, 1, 'CP260109-000007', '墨盒', '黑色 大容量', '个', 2, 128, 118, 256, 236, 0, 0, '', '促销价格', '0002', '', '', 'INK-880B', '总仓'),
 (5, 2, 2, 'CP260127-000009', '复印纸', 'A4 70g 500张/包', '箱', 1, 192, 180, 192, 180, 0, 0, '', '促销价格', '0002', '', '', 'CP-A470', '总仓');
UPDATE tlpriformprolit SET sSortInfo = (SELECT sNo FROM tlpriceform WHERE iID = iFK6100),
  dDate = (SELECT dDate FROM tlpriceform WHERE iID = iFK6100) WHERE iFK6100 IN (1, 2);
UPDATE TllMyTable_f SET iValue = 2 WHERE iSerNo = 6100;
UPDATE TllMyTable_f SET iValue = 5 WHERE iSerNo = 6101;

INSERT OR REPLACE INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, sOwnerSortNo,
  iMgIndex, iValue, ishow, iUnExtrs, iStatCurr, iSortTypeNo, iFilterOrSqlTxt, iMysys, iExoFM)
VALUES
 (6017, qv_scramble('tlsalechance'), qv_scramble('报价单(商机)'), qv_scramble('iID'), qv_scramble('sSortNo'), '0401',
  12, 0, 1, 0, 0, 6409, 0, 2, 1),
 (6103, qv_scramble('tlsalechance'), qv_scramble('我的机会报价'), qv_scramble('iID'), qv_scramble('sSortNo'), '0402',
  12, 0, 1, 0, 0, 6409, 0, 0, 0),
 (6019, qv_scramble('tlsalebusin'), qv_scramble('商务联系'), qv_scramble('iID'), qv_scramble('sSortNo'), '0403',
  13, 0, 1, 0, 0, 6261, 0, 2, 1),
 (6108, qv_scramble('tlsalebusin'), qv_scramble('我的商务联系'), qv_scramble('iID'), qv_scramble('sSortNo'), '0404',
  13, 0, 1, 0, 0, 6261, 0, 0, 0);
-- Quotes and sales bills keep categories of their own: a sales bill is
-- never filed under a quote's category.
INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES
 (6409, '报价单分类', '销售管理', 3), (6410, '销售单分类', '销售管理', 3);
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES
 (5300, 6409, '产品报价', '0001'), (5301, 6409, '项目报价', '0002'),
 (5302, 6410, '普通销售', '0001'), (5303, 6410, '工程销售', '0002');

INSERT INTO TllMyFiled_f (iID, iSerNo, sFieldName, sFieldNameAli, iFieldType, iFieldSort, iNo, iwidth, iFieldshow, iUnshowD, iFieldInput, iCustomField) VALUES
 (6017001, 6017, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6017002, 6017, 'sNo', '报价单号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6017003, 6017, 'sName', '商机主题', 1, 0, 2, 160, 0, 0, 0, 0),
 (6017004, 6017, 'sCustom', '客户', 1, 0, 3, 200, 0, 0, 0, 0),
 (6017005, 6017, 'sCusLM', '联系人', 1, 0, 4, 70, 0, 0, 0, 0),
 (6017006, 6017, 'sSortName', '类别', 3, 6409, 5, 80, 0, 0, 0, 0),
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

-- Demonstration quotes over the demonstration customers, dealers and
-- products: two open, one won (its rate "成交") and one lost.
INSERT INTO tlsalechance (iID, sSortNo, sNo, sSortName, sName, sCustom, sCusLM, sMainanta, sSaleFlow, sChancerate,
  destisale, fchancemoney, fprocount, fProMoney, fRealTotalMoney, sBigMoney, dDate, sMemo, shabitus, sEmsale, fPrcMnta,
  sType, iFK6061, iFK6066, sPhoneCust, sInProAdd, iFK6087, sMarktClue)
SELECT 1, '0001', 'BJ-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-4 days'), 3) || '-000001', '产品报价', '办公设备采购',
  COALESCE((SELECT sName FROM tlcustomercom WHERE iID = 1), '上海恒信科技有限公司'),
  COALESCE((SELECT sMainlm FROM tlcustomercom WHERE iID = 1), '王经理'), '惠普代理商', '需求确认', '60%',
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '+20 days'), 4450, 7, 4760, 4450, '肆仟肆佰伍拾零元零角零分',
  strftime('%Y-%m-%d 09:30:00', 'now', 'localtime', '-4 days'), '含送货上门和安装调试。', '进行中', '张明', 4600, '传真',
  1, -1, COALESCE((SELECT sPhone FROM tlcustomercom WHERE iID = 1), '021-58881234'),
  COALESCE((SELECT sAddress FROM tlcustomercom WHERE iID = 1), '上海市浦东新区世纪大道100号'), -1, ''
UNION ALL
SELECT 2, '0002', 'BJ-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-12 days'), 3) || '-000002', '项目报价', '研发部电脑更新',
  COALESCE((SELECT sName FROM tlcustomercom WHERE iID = 2), '杭州明达贸易有限公司'),
  COALESCE((SELECT sMainlm FROM tlcustomercom WHERE iID = 2), '李经理'), '', '方案报价', '40%',
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '+45 days'), 14997, 3, 15897, 14997, '壹万肆仟玖佰玖拾柒元零角零分',
  strftime('%Y-%m-%d 14:00:00', 'now', 'localtime', '-12 days'), '', '进行中', '张明', 0, '电子邮件',
  2, -1, COALESCE((SELECT sPhone FROM tlcustomercom WHERE iID = 2), '0571-86661234'),
  COALESCE((SELECT sAddress FROM tlcustomercom WHERE iID = 2), '杭州市西湖区文三路20号'), -1, ''
UNION ALL
SELECT 3, '0001', 'BJ-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-45 days'), 3) || '-000003', '产品报价', '耗材年度采购',
  COALESCE((SELECT sName FROM tlcustomercom WHERE iID = 2), '杭州明达贸易有限公司'),
  COALESCE((SELECT sMainlm FROM tlcustomercom WHERE iID = 2), '李经理'), '', '签约', '成交',
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-40 days'), 2980, 10, 3200, 2980, '贰仟玖佰捌拾零元零角零分',
  strftime('%Y-%m-%d 10:00:00', 'now', 'localtime', '-45 days'), '', '已完成', '李静', 0, '传真',
  2, -1, COALESCE((SELECT sPhone FROM tlcustomercom WHERE iID = 2), '0571-86661234'),
  COALESCE((SELECT sAddress FROM tlcustomercom WHERE iID = 2), '杭州市西湖区文三路20号'), -1, ''
UNION ALL
SELECT 4, '0001', 'BJ-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-60 days'), 3) || '-000004', '产品报价', '门店打印设备',
  COALESCE((SELECT sName FROM tlsalecustom WHERE iID = 1), '上海东泰商贸有限公司'),
  COALESCE((SELECT sMainlm FROM tlsalecustom WHERE iID = 1), '陈立新'), '本地经销商', '商务谈判', '00%',
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-30 days'), 5360, 2, 5360, 5100, '伍仟壹佰零拾零元零角零分',
  strftime('%Y-%m-%d 16:00:00', 'now', 'localtime', '-60 days'), '客户选择了其他品牌。', '已完成', 'admin', 4980, '当面',
  -1, 1, COALESCE((SELECT sPhone FROM tlsalecustom WHERE iID = 1), '(021)62345871'),
  COALESCE((SELECT sAddress FROM tlsalecustom WHERE iID = 1), '上海市静安区江宁路212号'), -1, '';
INSERT INTO tlsalchprolit (iID, iFK6017, iRowNo, sNo, sName, specif, sUnit, iNumber, fEachPrice, fdisprice, fTotalPrice,
  fRealTotalPrice, fReserve1, funProCout, sSortInfo, sSortName, sSortNo, dDate, sReserve2, smodel, swarehouse) VALUES
 (1, 1, 1, 'CP251116-000001', '激光打印机', 'A4黑白', '台', 2, 1580, 1480, 3160, 2960, 0, 0, '', '产品报价', '0001', '', '', 'LJ-2400', '总仓'),
 (2, 1, 2, 'CP251231-000006', '硒鼓', 'LJ-2400适用', '个', 5, 320, 298, 1600, 1490, 0, 0, '', '产品报价', '0001', '', '', 'TN-24A', '总仓'),
 (3, 2, 1, 'CP260214-000011', '笔记本电脑', '14寸 i5/16G/512G', '台', 3, 5299, 4999, 15897, 14997, 0, 0, '', '项目报价', '0002', '', '', 'NB-1405', '总仓'),
 (4, 3, 1, 'CP251231-000006', '硒鼓', 'LJ-2400适用', '个', 10, 320, 298, 3200, 2980, 0, 0, '', '产品报价', '0001', '', '', 'TN-24A', '总仓'),
 (5, 4, 1, 'CP251204-000003', '多功能一体机', '打印/复印/扫描', '台', 2, 2680, 2550, 5360, 5100, 0, 0, '', '产品报价', '0001', '', '', 'MF-3200', '总仓');
UPDATE tlsalchprolit SET sSortInfo = (SELECT sNo FROM tlsalechance WHERE iID = iFK6017),
  sReserve2 = (SELECT sCustom FROM tlsalechance WHERE iID = iFK6017),
  dDate = (SELECT dDate FROM tlsalechance WHERE iID = iFK6017) WHERE iFK6017 IN (1, 2, 3, 4);
UPDATE TllMyTable_f SET iValue = 4 WHERE iSerNo = 6017;
UPDATE TllMyTable_f SET iValue = 5 WHERE iSerNo = 6018;
INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (6257, '商机主题', '销售管理', 2);
INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (6258, '销售流程', '销售管理', 2);
INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (6576, '报价方式', '销售管理', 2);
INSERT INTO TllMyBaseInfo (iTypeID, sName, sSortNo) VALUES
 (6257, '办公设备采购', ''), (6257, '耗材年度采购', ''), (6257, '研发部电脑更新', ''), (6257, '门店打印设备', ''),
 (6258, '初步接触', ''), (6258, '需求确认', ''), (6258, '方案报价', ''), (6258, '商务谈判', ''), (6258, '签约', ''),
 (6576, '传真', ''), (6576, '电子邮件', ''), (6576, '当面', ''), (6576, '电话', '');

-- ---- Sales bills: what the bill's tabs, summary and imports read --------
-- The personal rows of the business check-up and "我的销售单" look up a
-- salesman's bills by date; quotes find the bills made from them.
CREATE INDEX ix_tlsalebill_owner ON tlsalebill (sEmSale, dDate);
CREATE INDEX ix_tlsalebill_quote ON tlsalebill (iFk6017);

-- Receipts (6079) and invoices (6073): the bill's summary adds the booked
-- ones up by the bill link.
CREATE TABLE tlsalgmoney (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT,
  sNo TEXT,
  sSortName TEXT,
  shabitus TEXT,
  fmoney REAL DEFAULT 0,
  sPayCom TEXT,
  sNovouPay TEXT,
  sType TEXT,
  sEmAgent TEXT,
  sBnKName TEXT,
  sBnKNo TEXT,
  sName TEXT,
  dDate TEXT,
  sMemo TEXT,
  sMoneyType TEXT,
  iFK6025 INTEGER DEFAULT -1,
  iFK6028 INTEGER DEFAULT -1,
  iFK6061 INTEGER DEFAULT -1,
  iFK6066 INTEGER DEFAULT -1
);
CREATE INDEX ix_tlsalgmoney_sortno ON tlsalgmoney (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlsalgmoney_no ON tlsalgmoney (sNo COLLATE NOCASE);
CREATE INDEX ix_tlsalgmoney_date ON tlsalgmoney (dDate);
CREATE INDEX ix_tlsalgmoney_bill ON tlsalgmoney (iFK6025, shabitus, fmoney);

CREATE TABLE tlExinvoice (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT,
  sCustCom TEXT,
  fmoneycou REAL DEFAULT 0,
  sbigmoney TEXT,
  sNo TEXT,
  sSortName TEXT,
  sInvoCode TEXT,
  sInvoNo TEXT,
  dinvo TEXT,
  sEmwrinvo TEXT,
  sEmGetMoney TEXT,
  shabitus TEXT,
  sWriCom TEXT,
  sName TEXT,
  sTypeinvo TEXT,
  sSended TEXT,
  sSendType TEXT,
  dDate TEXT,
  sMemo TEXT,
  iFK6025 INTEGER DEFAULT -1,
  iFK6061 INTEGER DEFAULT -1,
  iFK6063 INTEGER DEFAULT -1,
  iFK6066 INTEGER DEFAULT -1,
  sNoGetMony TEXT
);
CREATE INDEX ix_tlExinvoice_sortno ON tlExinvoice (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlExinvoice_no ON tlExinvoice (sNo COLLATE NOCASE);
CREATE INDEX ix_tlExinvoice_date ON tlExinvoice (dDate);
CREATE INDEX ix_tlExinvoice_bill ON tlExinvoice (iFK6025, shabitus, fmoneycou);
-- A proposed invoice number is checked against those issued.
CREATE INDEX ix_tlExinvoice_invono ON tlExinvoice (sInvoNo);

INSERT OR REPLACE INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, sOwnerSortNo,
  iMgIndex, iValue, ishow, iUnExtrs, iStatCurr, iSortTypeNo, iFilterOrSqlTxt, iMysys, iExoFM, sTopicName) VALUES
 (6079, qv_scramble('tlsalgmoney'), qv_scramble('销售收款'), qv_scramble('iID'), qv_scramble('sSortNo'), '0406',
  20, 0, 1, 0, 0, 6410, 0, 2, 1, qv_scramble('shabitus')),
 (6073, qv_scramble('tlExinvoice'), qv_scramble('开票记录'), qv_scramble('iID'), qv_scramble('sSortNo'), '0407',
  20, 0, 1, 0, 0, 6410, 0, 2, 1, qv_scramble('shabitus'));
INSERT INTO TllMyFiled_f (iID, iSerNo, sFieldName, sFieldNameAli, iFieldType, iFieldSort, iNo, iwidth, iFieldshow, iUnshowD, iFieldInput, iCustomField) VALUES
 (6079001, 6079, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6079002, 6079, 'sNo', '收款编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6079003, 6079, 'sName', '销售单', 1, 0, 2, 130, 0, 0, 0, 0),
 (6079004, 6079, 'sPayCom', '付款单位', 1, 0, 3, 160, 0, 0, 0, 0),
 (6079005, 6079, 'fmoney', '收款金额', 0, 1, 4, 80, 0, 0, 0, 0),
 (6079006, 6079, 'shabitus', '状态', 2, 0, 5, 60, 0, 0, 0, 0),
 (6079007, 6079, 'sBnKName', '收款账户', 1, 0, 6, 130, 0, 0, 0, 0),
 (6079008, 6079, 'sType', '付款方式', 2, 6539, 7, 70, 0, 0, 0, 0),
 (6079009, 6079, 'dDate', '日期', -1, 0, 8, 90, 0, 0, 0, 0),
 (6079010, 6079, 'sEmAgent', '收款人', 1, 0, 9, 70, 0, 0, 0, 0),
 (6079011, 6079, 'sSortName', '类别', 3, 6410, 10, 80, 1, 0, 0, 0),
 (6079012, 6079, 'sSortNo', '类别编码', 4, 0, 11, 70, 1, 0, 0, 0),
 (6073001, 6073, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6073002, 6073, 'sNo', '编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6073003, 6073, 'sInvoNo', '发票号码', 1, 0, 2, 90, 0, 0, 0, 0),
 (6073004, 6073, 'sCustCom', '客户名称', 1, 0, 3, 160, 0, 0, 0, 0),
 (6073005, 6073, 'fmoneycou', '开票金额', 0, 1, 4, 80, 0, 0, 0, 0),
 (6073006, 6073, 'shabitus', '状态', 2, 0, 5, 60, 0, 0, 0, 0),
 (6073007, 6073, 'sName', '销售单', 1, 0, 6, 130, 0, 0, 0, 0),
 (6073008, 6073, 'sTypeinvo', '发票类型', 2, 6413, 7, 80, 0, 0, 0, 0),
 (6073009, 6073, 'dDate', '开票日期', -1, 0, 8, 90, 0, 0, 0, 0),
 (6073010, 6073, 'sEmwrinvo', '开票人', 1, 0, 9, 70, 0, 0, 0, 0),
 (6073011, 6073, 'sSortName', '类别', 3, 6410, 10, 80, 1, 0, 0, 0),
 (6073012, 6073, 'sSortNo', '类别编码', 4, 0, 11, 70, 1, 0, 0, 0);
CREATE INDEX ix_tlExpoProMang_billstate ON tlExpoProMang (iFK6025, shabitus, fprocount);

-- Gifts (6065): the bill's gift tab lists the buyer's gifts.
CREATE TABLE tlsprofferlit (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT,
  sSortName TEXT,
  sNo TEXT,
  sName TEXT,
  icount INTEGER DEFAULT 0,
  shabitus TEXT,
  fmoeny REAL DEFAULT 0,
  sCustcom TEXT,
  sCustLm TEXT,
  sBegDate TEXT,
  sEmAgent TEXT,
  sRepromang TEXT,
  dDate TEXT,
  sMemo TEXT,
  iFk6064 INTEGER DEFAULT -1,
  iFK6061 INTEGER DEFAULT -1,
  iFK6066 INTEGER DEFAULT -1,
  iFK7002 INTEGER DEFAULT -1
);
CREATE INDEX ix_tlsprofferlit_sortno ON tlsprofferlit (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlsprofferlit_receiver ON tlsprofferlit (sCustcom);
CREATE INDEX ix_tlsprofferlit_customer ON tlsprofferlit (iFK6061);
CREATE INDEX ix_tlsprofferlit_dealer ON tlsprofferlit (iFK6066);

-- Market clues (6087), marketing plans (6041) and promotions (6064): a
-- quote names its clue, a bill its plan.
CREATE TABLE tlmarketclue (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT,
  sName TEXT,
  sNo TEXT,
  sHabitus TEXT,
  sEvaluate TEXT,
  sPri TEXT,
  sImport TEXT,
  sOringal TEXT,
  sEmOrig TEXT,
  sEmAgent TEXT,
  sSortName TEXT,
  dBegdate TEXT,
  dEndDate TEXT,
  sAddress TEXT,
  dDate TEXT,
  sMemo TEXT,
  sLmConfirm TEXT,
  sTitConfirm TEXT,
  dConfirm TEXT,
  fMoney REAL DEFAULT 0
);
CREATE INDEX ix_tlmarketclue_sortno ON tlmarketclue (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlmarketclue_name ON tlmarketclue (sName COLLATE NOCASE);

CREATE TABLE tlmarketmiss (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT,
  sNo TEXT,
  sSortName TEXT,
  sName TEXT,
  sPurpose TEXT,
  fmoneytarg REAL DEFAULT 0,
  fcountarg REAL DEFAULT 0,
  fspendtarg REAL DEFAULT 0,
  dBegdate TEXT,
  dEnddate TEXT,
  fhowlong REAL DEFAULT 0,
  sDeptPlan TEXT,
  sEmPlan TEXT,
  sDeptAct TEXT,
  sEmAct TEXT,
  sDeptCoop TEXT,
  sDepidiff TEXT,
  sDepitest TEXT,
  sDepiencour TEXT,
  sDepipunish TEXT,
  sHabitus TEXT,
  dDate TEXT,
  sMemo TEXT
);
CREATE INDEX ix_tlmarketmiss_sortno ON tlmarketmiss (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlmarketmiss_name ON tlmarketmiss (sName COLLATE NOCASE);

CREATE TABLE tlpromomang (
  iID INTEGER PRIMARY KEY,
  sSortNo TEXT,
  sNo TEXT,
  sSortName TEXT,
  sType TEXT,
  dBegDate TEXT,
  dEndDate TEXT,
  shabitus TEXT,
  festimoney REAL DEFAULT 0,
  factumoney REAL DEFAULT 0,
  sEmPlan TEXT,
  sDeptDo TEXT,
  sEmDo TEXT,
  sActadd TEXT,
  sefftevalu TEXT,
  sName TEXT,
  dDate TEXT,
  sMemo TEXT,
  sRemrkmiss TEXT,
  iFk6041 INTEGER DEFAULT -1
);
CREATE INDEX ix_tlpromomang_sortno ON tlpromomang (sSortNo COLLATE NOCASE);

INSERT OR REPLACE INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, sOwnerSortNo,
  iMgIndex, iValue, ishow, iUnExtrs, iStatCurr, iSortTypeNo, iFilterOrSqlTxt, iMysys, iExoFM, sTopicName) VALUES
 (6041, qv_scramble('tlmarketmiss'), qv_scramble('营销计划'), qv_scramble('iID'), qv_scramble('sSortNo'), '0302',
  15, 0, 1, 0, 0, 6041, 0, 2, 1, qv_scramble('sHabitus'));
INSERT INTO TllMyFiled_f (iID, iSerNo, sFieldName, sFieldNameAli, iFieldType, iFieldSort, iNo, iwidth, iFieldshow, iUnshowD, iFieldInput, iCustomField) VALUES
 (6041001, 6041, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6041002, 6041, 'sNo', '计划编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6041003, 6041, 'sName', '营销计划任务', 1, 0, 2, 180, 0, 0, 0, 0),
 (6041004, 6041, 'sHabitus', '状态', 2, 0, 3, 60, 0, 0, 0, 0),
 (6041005, 6041, 'dBegdate', '开始日期', -1, 0, 4, 90, 0, 0, 0, 0),
 (6041006, 6041, 'dEnddate', '结束日期', -1, 0, 5, 90, 0, 0, 0, 0),
 (6041007, 6041, 'sSortName', '类别', 3, 6041, 6, 80, 1, 0, 0, 0),
 (6041008, 6041, 'sSortNo', '类别编码', 4, 0, 7, 70, 1, 0, 0, 0);
INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (6041, '营销计划分类', '市场营销', 3);
INSERT OR IGNORE INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (7150, 6041, '年度计划', '0001');
INSERT INTO tlmarketmiss (iID, sSortNo, sNo, sSortName, sName, sPurpose, fmoneytarg, dBegdate, dEnddate, sEmPlan,
  sHabitus, dDate) VALUES
 (1, '0001', 'YX-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-30 days'), 3) || '-000001', '年度计划',
  '华东区办公设备推广', '扩大市场', 500000, strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-30 days'),
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '+150 days'), '张明', '进行中',
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-30 days'));
UPDATE TllMyTable_f SET iValue = 1 WHERE iSerNo = 6041;

-- Demonstration sales bills beyond the first two: a shipped one with its
-- outbound bill, an open one with part received, and a finished one with
-- receipt and invoice booked.
INSERT INTO tlsalebill (iID, sSortNo, sSortName, sNo, sHabitus, sCustom, sCusLM, sPhoneCust, sInProAdd, sComInvo,
  sTypeinvo, sSaleCompany, sEmSale, dDate, dInPro, dGetmonylim, sMemo, sMoneyType, fProMoney, fRealTotalMoney,
  sBigMoney, fprocount, fReserve1, fReserve2, fgetmoney, fungetmoney, fMoneyloss, fwritinvo, fExpoprocou, sAlProd,
  sAlInvo, iFk6061, iFK6066, iFk6063, iFk7001, iFk6041, iFk6017)
SELECT 3, '0001', '普通销售', 'XS-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-10 days'), 3) || '-000003', '进行中',
  COALESCE((SELECT sName FROM tlcustomercom WHERE iID = 3), '南京华远电子有限公司'),
  COALESCE((SELECT sMainlm FROM tlcustomercom WHERE iID = 3), '赵经理'), '025-84561234', '南京市玄武区中山路18号',
  COALESCE((SELECT sName FROM tlcustomercom WHERE iID = 3), '南京华远电子有限公司'), '增值税专用发票', '上海瑞丰科技有限公司', '张明',
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-10 days'), strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-5 days'),
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '+20 days'), '已全部发货，待收款。', '人民币', 3160, 3000, '叁仟元整', 2,
  2360, 640, 1000, 2000, 0, 0, 2, '同意发货', '同意开票', 3, -1, 1, -1, 1, -1
UNION ALL
SELECT 4, '0001', '普通销售', 'XS-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-60 days'), 3) || '-000004', '已完成',
  COALESCE((SELECT sName FROM tlcustomercom WHERE iID = 4), '苏州新宇自动化设备有限公司'),
  COALESCE((SELECT sMainlm FROM tlcustomercom WHERE iID = 4), '孙经理'), '0512-65231234', '苏州工业园区星湖街88号',
  COALESCE((SELECT sName FROM tlcustomercom WHERE iID = 4), '苏州新宇自动化设备有限公司'), '增值税普通发票', '上海瑞丰科技有限公司',
  '李静', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-60 days'),
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-55 days'), strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-30 days'),
  '', '人民币', 1600, 1500, '壹仟伍佰元整', 5, 925, 575, 1500, 0, 0, 1500, 5, '同意发货', '同意开票', 4, -1, 1, -1, -1, -1;
INSERT INTO tlsaleprolit (iID, iFK6025, iRowNo, sNo, sName, specif, sUnit, iNumber, fEachPrice, fdisprice, fTotalPrice,
  fRealTotalPrice, fReserve1, funProCout, sSortInfo, sSortName, sSortNo, dDate, sReserve2, swarehouse)
SELECT 4, 3, 1, 'CP251116-000001', '激光打印机', 'A4黑白', '台', 2, 1580, 1500, 3160, 3000, 1180, 0, sNo, sSortName, sSortNo,
  dDate, sCustom, '总仓' FROM tlsalebill WHERE iID = 3
UNION ALL
SELECT 5, 4, 1, 'CP251231-000006', '硒鼓', 'LJ-2400适用', '个', 5, 320, 300, 1600, 1500, 185, 0, sNo, sSortName, sSortNo,
  dDate, sCustom, '总仓' FROM tlsalebill WHERE iID = 4;
INSERT INTO tlExpoProMang (iID, sSortNo, sSortName, sNo, sInProCom, sInProAdd, sCusLM, sPhoneCust, dInPro, sExpoProCom,
  iFK6063, fprocount, fMoney, sName, sEmAgent, sEmSale, shabitus, dDate, iFK6025, iFK6061, iFK6066)
SELECT 1001, '0001', '销售出库', 'CK-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-6 days'), 3) || '-001001', sCustom,
  sInProAdd, sCusLM, sPhoneCust, dInPro, sSaleCompany, iFk6063, fprocount, fRealTotalMoney, sNo, sEmSale, sEmSale, '已出库',
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-6 days'), iID, iFk6061, iFK6066 FROM tlsalebill WHERE iID IN (3)
UNION ALL
SELECT 1002, '0001', '销售出库', 'CK-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-58 days'), 3) || '-001002', sCustom,
  sInProAdd, sCusLM, sPhoneCust, dInPro, sSaleCompany, iFk6063, fprocount, fRealTotalMoney, sNo, sEmSale, sEmSale, '已出库',
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-58 days'), iID, iFk6061, iFK6066 FROM tlsalebill WHERE iID IN (4)
UNION ALL
SELECT 1003, '0001', '销售出库', 'CK-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-38 days'), 3) || '-001003', sCustom,
  sInProAdd, sCusLM, sPhoneCust, dInPro, sSaleCompany, iFk6063, fprocount, fRealTotalMoney, sNo, sEmSale, sEmSale, '已出库',
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-38 days'), iID, iFk6061, iFK6066 FROM tlsalebill WHERE iID IN (2);
INSERT INTO tjExpoProLit (iID, iFK6072, iRowNo, sNo, sName, specif, sUnit, iNumber, fEachPrice, fdisprice, fTotalPrice,
  fRealTotalPrice, fReserve1, funProCout, sSortInfo, sSortName, sSortNo, dDate, sReserve2, swarehouse, iFK6026)
SELECT 1001, 1001, 1, sNo, sName, specif, sUnit, iNumber, fEachPrice, fdisprice, fTotalPrice, fRealTotalPrice, fReserve1, 0,
  (SELECT sNo FROM tlExpoProMang WHERE iID = 1001), '销售出库', '0001', dDate, sReserve2, swarehouse, iID FROM tlsaleprolit WHERE iID = 4
UNION ALL
SELECT 1002, 1002, 1, sNo, sName, specif, sUnit, iNumber, fEachPrice, fdisprice, fTotalPrice, fRealTotalPrice, fReserve1, 0,
  (SELECT sNo FROM tlExpoProMang WHERE iID = 1002), '销售出库', '0001', dDate, sReserve2, swarehouse, iID FROM tlsaleprolit WHERE iID = 5
UNION ALL
SELECT 1003, 1003, 1, sNo, sName, specif, sUnit, iNumber, fEachPrice, fdisprice, fTotalPrice, fRealTotalPrice, fReserve1, 0,
  (SELECT sNo FROM tlExpoProMang WHERE iID = 1003), '销售出库', '0001', dDate, sReserve2, swarehouse, iID FROM tlsaleprolit WHERE iID = 3;
INSERT INTO tlsalgmoney (iID, sSortNo, sNo, sSortName, shabitus, fmoney, sPayCom, sType, sEmAgent, sBnKName, sBnKNo, sName,
  dDate, sMoneyType, iFK6025, iFK6028, iFK6061)
SELECT 1, '0001', 'SK-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-4 days'), 3) || '-000001', '普通销售', '已到账', 1000,
  sCustom, '转账', '赵磊', '基本存款账户', '31001550400050012345', sNo, strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-4 days'),
  '人民币', iID, 1, iFk6061 FROM tlsalebill WHERE iID = 3
UNION ALL
SELECT 2, '0001', 'SK-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-40 days'), 3) || '-000002', '普通销售', '已到账', 1500,
  sCustom, '转账', '赵磊', '基本存款账户', '31001550400050012345', sNo, strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-40 days'),
  '人民币', iID, 1, iFk6061 FROM tlsalebill WHERE iID = 4
UNION ALL
SELECT 3, '0001', 'SK-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-35 days'), 3) || '-000003', '普通销售', '已到账', 2980,
  sCustom, '转账', '赵磊', '基本存款账户', '31001550400050012345', sNo, strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-35 days'),
  '人民币', iID, 1, iFk6061 FROM tlsalebill WHERE iID = 2;
INSERT INTO tlExinvoice (iID, sSortNo, sCustCom, fmoneycou, sNo, sSortName, sInvoNo, sEmwrinvo, shabitus, sWriCom, sName,
  sTypeinvo, sSended, dDate, iFK6025, iFK6061, iFK6063)
SELECT 1, '0001', sComInvo, 1500, 'KP-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-45 days'), 3) || '-000001', '普通销售',
  '04512345', '赵磊', '已开票', sSaleCompany, sNo, sTypeinvo, '已送出', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-45 days'),
  iID, iFk6061, iFk6063 FROM tlsalebill WHERE iID = 4
UNION ALL
SELECT 2, '0001', sCustom, 2980, 'KP-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-36 days'), 3) || '-000002', '普通销售',
  '04512388', '赵磊', '已开票', sSaleCompany, sNo, '增值税普通发票', '已送出', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-36 days'),
  iID, iFk6061, 1 FROM tlsalebill WHERE iID = 2;
-- Every demonstration bill holds what its editor would store: its lines'
-- cost and margin, a payment limit, and what its receipts, invoices and
-- stock-out bills booked (the amount in capitals is written by the money
-- seed, as the editors write it).
UPDATE tlsalebill SET
  fReserve1 = (SELECT SUM(l.iNumber * l.fReserve1) FROM tlsaleprolit l WHERE l.iFK6025 = tlsalebill.iID),
  fgetmoney = COALESCE((SELECT SUM(fmoney) FROM tlsalgmoney WHERE iFK6025 = tlsalebill.iID AND shabitus = '已到账'), 0),
  fwritinvo = COALESCE((SELECT SUM(fmoneycou) FROM tlExinvoice WHERE iFK6025 = tlsalebill.iID AND shabitus = '已开票'), 0),
  fExpoprocou = COALESCE((SELECT SUM(fprocount) FROM tlExpoProMang WHERE iFK6025 = tlsalebill.iID AND shabitus = '已出库'), 0),
  dGetmonylim = COALESCE(dGetmonylim, strftime('%Y-%m-%d 00:00:00', dDate, '+30 days'))
  WHERE iID IN (1, 2);
UPDATE tlsalebill SET fReserve2 = fRealTotalMoney - fReserve1, fungetmoney = fRealTotalMoney - fgetmoney WHERE iID IN (1, 2);
INSERT INTO tlsprofferlit (iID, sSortNo, sSortName, sNo, sName, icount, shabitus, fmoeny, sCustcom, sCustLm, sBegDate,
  sEmAgent, dDate, iFK6061)
SELECT 1, '0001', '客户礼品', 'ZP-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-9 days'), 3) || '-000001', '台历', 2, '已送出',
  60, sCustom, sCusLM, strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-9 days'), '张明',
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-9 days'), iFk6061 FROM tlsalebill WHERE iID = 3;
UPDATE TllMyTable_f SET iValue = 4 WHERE iSerNo = 6025;
UPDATE TllMyTable_f SET iValue = 5 WHERE iSerNo = 6026;
UPDATE TllMyTable_f SET iValue = 3 WHERE iSerNo = 6079;
UPDATE TllMyTable_f SET iValue = 2 WHERE iSerNo = 6073;
UPDATE TllMyTable_f SET iValue = MAX(COALESCE(iValue, 0), 1003) WHERE iSerNo = 6072;
UPDATE TllMyTable_f SET iValue = MAX(COALESCE(iValue, 0), 1003) WHERE iSerNo = 7012;
-- The demonstration bills carry a category of their category list.
UPDATE tlsalebill SET sSortName = '普通销售' WHERE sSortNo = '0001';
UPDATE tlsaleprolit SET sSortName = '产品报价' WHERE sSortNo = '0001';
-- The won demonstration quote became the finished demonstration bill.
UPDATE tlsalebill SET iFk6017 = 3, sSalechance = (SELECT sNo FROM tlsalechance WHERE iID = 3) WHERE iID = 2;

-- The statistics report: the sales summary (6088) and the statistics of
-- every module the group may analyse (6053), one window of its own.
INSERT OR IGNORE INTO TllMyTable_f (iSerNo, sTableNameAli, sOwnerSortNo, iMgIndex, ishow, iUnExtrs, iMysys) VALUES
  (6088, qv_scramble('统计报告'), '0410', 125, 1, 0, 2),
  (6053, qv_scramble('统计报表分析'), '0411', 125, 1, 0, 2);

-- The work desk's quotes and bills in progress, per salesman and for the
-- team (receivables and deliveries), and the sums of the statistics report
-- and the salesman analysis read from the indexes alone.
CREATE INDEX ix_tlsalechance_owner_state ON tlsalechance (sEmsale, shabitus, dDate);
CREATE INDEX ix_tlsalechance_date_sums ON tlsalechance (dDate, fchancemoney);
CREATE INDEX ix_tlsalebill_owner_state ON tlsalebill (sEmSale, sHabitus, dDate);
CREATE INDEX ix_tlsalebill_date_sums ON tlsalebill (dDate, fRealTotalMoney, fprocount, fgetmoney, fungetmoney, fwritinvo, fProMoney);
CREATE INDEX ix_tlsalebill_state_owner_sums ON tlsalebill (sHabitus, sEmSale, fRealTotalMoney, fgetmoney, fungetmoney);
CREATE INDEX ix_tlsalebill_receivable ON tlsalebill (sHabitus, fungetmoney, dGetmonylim);
CREATE INDEX ix_tlsalebill_delivery ON tlsalebill (sHabitus, fprocount, fExpoprocou, dInPro);
-- Only the open bills with money to collect or goods to deliver, in the
-- order of their time limit: the team's work desk counts them and reads the
-- latest without sorting every open bill. Its conditions carry the same
-- unary plus, which keeps the planner off the indexes of every open bill.
CREATE INDEX ix_tlsalebill_open_receivable ON tlsalebill (dGetmonylim, sHabitus, fungetmoney) WHERE +sHabitus='进行中' AND +fungetmoney>0;
CREATE INDEX ix_tlsalebill_open_delivery ON tlsalebill (dInPro, sHabitus, fprocount, fExpoprocou) WHERE +sHabitus='进行中' AND fprocount>fExpoprocou;
