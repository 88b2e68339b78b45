-- After-sales service: service orders (6012, with the user's own view
-- 6109), customer feedback (6022) and revisits (6056). Their tables with the
-- indexes their lists filter and sort by, the modules in the module tree
-- under "服务管理" with their list columns, the lookup lists their editors
-- fill, and demonstration records: orders still to assign, booked ones (one
-- for two staff), a completed order with its fees that a revisit follows
-- up, and feedback at several stages of its handling.

CREATE TABLE tlserforcust (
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
CREATE INDEX ix_tlserforcust_sortno ON tlserforcust (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlserforcust_no ON tlserforcust (sNo COLLATE NOCASE);
CREATE INDEX ix_tlserforcust_name ON tlserforcust (sName COLLATE NOCASE);
CREATE INDEX ix_tlserforcust_date ON tlserforcust (dDate);
CREATE INDEX ix_tlserforcust_book ON tlserforcust (dBook);
CREATE INDEX ix_tlserforcust_agent ON tlserforcust (sEmAgent COLLATE NOCASE);
CREATE INDEX ix_tlserforcust_staff ON tlserforcust (sSerLM COLLATE NOCASE);
CREATE INDEX ix_tlserforcust_habitus ON tlserforcust (sHabitus);
CREATE INDEX ix_tlserforcust_fk6061 ON tlserforcust (iFK6061);
CREATE INDEX ix_tlserforcust_fk6066 ON tlserforcust (iFK6066);
CREATE INDEX ix_tlserforcust_fk7002 ON tlserforcust (iFK7002);

CREATE TABLE tllawsuit (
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
CREATE INDEX ix_tllawsuit_sortno ON tllawsuit (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tllawsuit_no ON tllawsuit (sNo COLLATE NOCASE);
CREATE INDEX ix_tllawsuit_name ON tllawsuit (sName COLLATE NOCASE);
CREATE INDEX ix_tllawsuit_date ON tllawsuit (dDate);
CREATE INDEX ix_tllawsuit_fk6061 ON tllawsuit (iFK6061);
CREATE INDEX ix_tllawsuit_fk6066 ON tllawsuit (iFK6066);
CREATE INDEX ix_tllawsuit_fk7002 ON tllawsuit (iFK7002);

CREATE TABLE tlrevisit (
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
CREATE INDEX ix_tlrevisit_sortno ON tlrevisit (sSortNo COLLATE NOCASE);
CREATE INDEX ix_tlrevisit_no ON tlrevisit (sNo COLLATE NOCASE);
CREATE INDEX ix_tlrevisit_name ON tlrevisit (sName COLLATE NOCASE);
CREATE INDEX ix_tlrevisit_date ON tlrevisit (dDate);
CREATE INDEX ix_tlrevisit_fk6061 ON tlrevisit (iFK6061);
CREATE INDEX ix_tlrevisit_fk6066 ON tlrevisit (iFK6066);
CREATE INDEX ix_tlrevisit_fk7002 ON tlrevisit (iFk7002);
CREATE INDEX ix_tlrevisit_fk6012 ON tlrevisit (iFk6012);

INSERT INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, sOwnerSortNo,
  iMgIndex, iValue, ishow, iUnExtrs, iStatCurr, iSortTypeNo, iFilterOrSqlTxt, iMysys, iExoFM, sTopicName) VALUES
 (6012, qv_scramble('tlserforcust'), qv_scramble('服务单'), qv_scramble('iID'), qv_scramble('sSortNo'), '0501',
  31, 0, 1, 0, 0, 6046, 0, 2, 1, qv_scramble('sHabitus')),
-- The acceptor's and staff's own orders: a view of 6012 with a tree entry
-- and rights row of its own.
 (6109, qv_scramble('tlserforcust'), qv_scramble('我的服务单'), qv_scramble('iID'), qv_scramble('sSortNo'), '0502',
  31, 0, 1, 0, 0, 6046, 0, 2, 1, qv_scramble('sHabitus')),
 (6022, qv_scramble('tllawsuit'), qv_scramble('用户反馈单'), qv_scramble('iID'), qv_scramble('sSortNo'), '0503',
  33, 0, 1, 0, 0, 6046, 0, 2, 1, qv_scramble('shabitus')),
 (6056, qv_scramble('tlrevisit'), qv_scramble('回访管理'), qv_scramble('iID'), qv_scramble('sSortNo'), '0504',
  34, 0, 1, 0, 0, 6046, 0, 2, 1, qv_scramble('sHabitus'));

INSERT INTO TllMyFiled_f (iID, iSerNo, sFieldName, sFieldNameAli, iFieldType, iFieldSort, iNo, iwidth, iFieldshow, iUnshowD, iFieldInput, iCustomField) VALUES
 (6012001, 6012, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6012002, 6012, 'sNo', '编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6012003, 6012, 'sName', '主题', 2, 6045, 2, 120, 0, 0, 0, 0),
 (6012004, 6012, 'sHabitus', '状态', 1, 0, 3, 60, 0, 0, 0, 0),
 (6012005, 6012, 'sCompanyCus', '客户单位', 1, 0, 4, 180, 0, 0, 0, 0),
 (6012006, 6012, 'sLmCus', '联系人', 1, 0, 5, 70, 0, 0, 0, 0),
 (6012007, 6012, 'sPhoneCus', '电话', 1, 0, 6, 100, 0, 0, 0, 0),
 (6012008, 6012, 'dDate', '受理时间', -1, 0, 7, 90, 0, 0, 0, 0),
 (6012009, 6012, 'sEmAgent', '受理人', 1, 0, 8, 60, 0, 0, 0, 0),
 (6012010, 6012, 'dBook', '预约时间', -1, 0, 9, 90, 0, 0, 0, 0),
 (6012011, 6012, 'sSerLM', '服务人员', 1, 0, 10, 90, 0, 0, 0, 0),
 (6012012, 6012, 'sermode', '服务方式', 2, 6044, 11, 70, 0, 0, 0, 0),
 (6012013, 6012, 'fSerMoney', '费用', 0, 1, 12, 70, 0, 0, 0, 0),
 (6012014, 6012, 'sCusevalu', '客户评分', 2, 6043, 13, 70, 1, 0, 0, 0),
 (6012015, 6012, 'sImport', '重要', 2, -3002, 14, 50, 1, 0, 0, 0),
 (6012016, 6012, 'sPri', '紧急', 2, -3003, 15, 50, 1, 0, 0, 0),
 (6012017, 6012, 'sAskType', '受理方式', 2, 6044, 16, 70, 1, 0, 0, 0),
 (6012018, 6012, 'sBookAddr', '预约地点', 1, 0, 17, 160, 1, 0, 0, 0),
 (6012019, 6012, 'sBookType', '预约方式', 2, 6044, 18, 70, 1, 0, 0, 0),
 (6012020, 6012, 'dBegdate', '开始时间', -1, 0, 19, 90, 1, 0, 0, 0),
 (6012021, 6012, 'dEnddate', '结束时间', -1, 0, 20, 90, 1, 0, 0, 0),
 (6012022, 6012, 'sMemo', '备注说明', 1, 0, 21, 200, 1, 0, 0, 0),
 (6012023, 6012, 'sSortName', '类别', 3, 6046, 22, 80, 1, 0, 0, 0),
 (6012024, 6012, 'sSortNo', '类别编码', 4, 0, 23, 70, 1, 0, 0, 0),
 (6022001, 6022, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6022002, 6022, 'sNo', '编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6022003, 6022, 'sName', '反馈主题', 2, 6398, 2, 120, 0, 0, 0, 0),
 (6022004, 6022, 'shabitus', '状态', 2, 6400, 3, 90, 0, 0, 0, 0),
 (6022005, 6022, 'sCustCom', '反馈单位', 1, 0, 4, 180, 0, 0, 0, 0),
 (6022006, 6022, 'sCustLM', '反馈人', 1, 0, 5, 70, 0, 0, 0, 0),
 (6022007, 6022, 'sLSType', '反馈方式', 2, 6399, 6, 70, 0, 0, 0, 0),
 (6022008, 6022, 'dDate', '受理时间', -1, 0, 7, 90, 0, 0, 0, 0),
 (6022009, 6022, 'sEmLM', '受理人', 1, 0, 8, 60, 0, 0, 0, 0),
 (6022010, 6022, 'sEmdealw', '处理人', 1, 0, 9, 60, 0, 0, 0, 0),
 (6022011, 6022, 'sReslw', '处理结果', 2, 6403, 10, 70, 0, 0, 0, 0),
 (6022012, 6022, 'sEmrelap', '回访人', 1, 0, 11, 60, 0, 0, 0, 0),
 (6022013, 6022, 'srelapse', '回访结果', 2, 6404, 12, 70, 0, 0, 0, 0),
 (6022014, 6022, 'fDealw', '处理费用', 0, 1, 13, 70, 1, 0, 0, 0),
 (6022015, 6022, 'sDeptBylaw', '相关部门', 1, 0, 14, 80, 1, 0, 0, 0),
 (6022016, 6022, 'sEmByLaw', '相关人员', 1, 0, 15, 60, 1, 0, 0, 0),
 (6022017, 6022, 'sReserve1', '电话', 1, 0, 16, 100, 1, 0, 0, 0),
 (6022018, 6022, 'dEndls', '期望解决时间', -1, 0, 17, 90, 1, 0, 0, 0),
 (6022019, 6022, 'sMemo', '备注说明', 1, 0, 18, 200, 1, 0, 0, 0),
 (6022020, 6022, 'sSortName', '类别', 3, 6046, 19, 80, 1, 0, 0, 0),
 (6022021, 6022, 'sSortNo', '类别编码', 4, 0, 20, 70, 1, 0, 0, 0),
 (6056001, 6056, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6056002, 6056, 'sNo', '编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6056003, 6056, 'sName', '回访主题', 2, 6572, 2, 160, 0, 0, 0, 0),
 (6056004, 6056, 'sHabitus', '状态', 2, -3001, 3, 60, 0, 0, 0, 0),
 (6056005, 6056, 'sCompanyCus', '客户单位', 1, 0, 4, 180, 0, 0, 0, 0),
 (6056006, 6056, 'sLmCus', '姓名', 1, 0, 5, 70, 0, 0, 0, 0),
 (6056007, 6056, 'sReViMod', '方式', 2, 6586, 6, 60, 0, 0, 0, 0),
 (6056008, 6056, 'sResult', '回访效果', 2, 6587, 7, 70, 0, 0, 0, 0),
 (6056009, 6056, 'dDate', '回访日期', -1, 0, 8, 90, 0, 0, 0, 0),
 (6056010, 6056, 'sEmagent', '回访人员', 1, 0, 9, 60, 0, 0, 0, 0),
 (6056011, 6056, 'sServi', '相关服务', 1, 0, 10, 130, 0, 0, 0, 0),
 (6056012, 6056, 'sMemo', '备注说明', 1, 0, 11, 200, 1, 0, 0, 0),
 (6056013, 6056, 'sSortName', '类别', 3, 6046, 12, 80, 1, 0, 0, 0),
 (6056014, 6056, 'sSortNo', '类别编码', 4, 0, 13, 70, 1, 0, 0, 0);

INSERT INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType)
SELECT t.iTypeID, t.sBaseInfo, '售后服务', 2 FROM (
  SELECT 6043 AS iTypeID, '客户评分' AS sBaseInfo UNION ALL SELECT 6044, '服务方式' UNION ALL SELECT 6045, '服务主题'
  UNION ALL SELECT 6398, '反馈主题' UNION ALL SELECT 6399, '反馈方式' UNION ALL SELECT 6400, '反馈状态'
  UNION ALL SELECT 6403, '处理结果' UNION ALL SELECT 6404, '反馈回访结果' UNION ALL SELECT 6572, '回访提问'
  UNION ALL SELECT 6586, '回访方式' UNION ALL SELECT 6587, '回访效果') AS t
WHERE NOT EXISTS (SELECT 1 FROM TllMyBaseInfoSet AS s WHERE s.iTypeID = t.iTypeID);

INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo)
SELECT (SELECT COALESCE(MAX(IDinfo), 0) FROM TllMyBaseInfo) + ROW_NUMBER() OVER (ORDER BY e.n), e.iTypeID, e.sName, ''
FROM (
  SELECT 1 AS n, 6043 AS iTypeID, '非常满意' AS sName UNION ALL SELECT 2, 6043, '满意' UNION ALL SELECT 3, 6043, '一般'
  UNION ALL SELECT 4, 6043, '不满意'
  UNION ALL SELECT 5, 6044, '电话' UNION ALL SELECT 6, 6044, '上门' UNION ALL SELECT 7, 6044, '远程'
  UNION ALL SELECT 8, 6044, '来访' UNION ALL SELECT 9, 6044, '邮件'
  UNION ALL SELECT 10, 6045, '设备维修' UNION ALL SELECT 11, 6045, '安装调试' UNION ALL SELECT 12, 6045, '定期保养'
  UNION ALL SELECT 13, 6045, '软件升级' UNION ALL SELECT 14, 6045, '操作培训'
  UNION ALL SELECT 15, 6398, '产品质量' UNION ALL SELECT 16, 6398, '服务态度' UNION ALL SELECT 17, 6398, '交货延误'
  UNION ALL SELECT 18, 6398, '价格异议' UNION ALL SELECT 19, 6398, '建议'
  UNION ALL SELECT 20, 6399, '电话' UNION ALL SELECT 21, 6399, '邮件' UNION ALL SELECT 22, 6399, '来访'
  UNION ALL SELECT 23, 6399, '网站留言'
  UNION ALL SELECT 24, 6400, '已受理待处理' UNION ALL SELECT 25, 6400, '已处理待回访' UNION ALL SELECT 26, 6400, '已处理已完成'
  UNION ALL SELECT 27, 6400, '已回访未完成' UNION ALL SELECT 28, 6400, '已回访已完成'
  UNION ALL SELECT 29, 6403, '已解决' UNION ALL SELECT 30, 6403, '部分解决' UNION ALL SELECT 31, 6403, '未解决'
  UNION ALL SELECT 32, 6404, '满意' UNION ALL SELECT 33, 6404, '基本满意' UNION ALL SELECT 34, 6404, '不满意'
  UNION ALL SELECT 35, 6572, '服务是否及时？' UNION ALL SELECT 36, 6572, '问题是否彻底解决？'
  UNION ALL SELECT 37, 6572, '对服务人员是否满意？'
  UNION ALL SELECT 38, 6586, '电话' UNION ALL SELECT 39, 6586, '上门' UNION ALL SELECT 40, 6586, '邮件'
  UNION ALL SELECT 41, 6586, '短信'
  UNION ALL SELECT 42, 6587, '满意' UNION ALL SELECT 43, 6587, '基本满意' UNION ALL SELECT 44, 6587, '不满意') AS e
WHERE NOT EXISTS (SELECT 1 FROM TllMyBaseInfo AS b WHERE b.iTypeID = e.iTypeID);

INSERT INTO tlserforcust (iID, sSortNo, sSortName, sNo, sName, sHabitus, sImport, sPri, sCompanyCus, sLmCus, sPhoneCus,
  sAskType, dDate, sEmAgent, dBook, sBookAddr, sSerLM, sBookType, sermode, dBegdate, dEnddate, sCusevalu,
  sItem01, sItem02, sItem03, sItem04, sItem05, fItem01, fItem02, fItem03, fItem04, fItem05, fSerMoney, sMemo, iFK6061, iFK6066)
SELECT 1, '0001', '售后服务', 'FW-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-1 days'), 3) || '-000001',
  '设备维修', '受理中', '重要', '紧急', COALESCE((SELECT sName FROM tlcustomercom WHERE iID = 1), '上海恒信科技有限公司'),
  COALESCE((SELECT sMainlm FROM tlcustomercom WHERE iID = 1), '王经理'), '021-58881234', '电话',
  strftime('%Y-%m-%d', 'now', 'localtime', '-1 days') || ' 09:30:00', '王芳',
  strftime('%Y-%m-%d', 'now', 'localtime', '+2 days') || ' 10:00:00', '客户办公室', '', '电话', '上门', NULL, NULL, '',
  '', '', '', '', '', 0, 0, 0, 0, 0, 0, '打印服务器无法开机，客户希望尽快上门。', 1, -1
UNION ALL
SELECT 2, '0001', '售后服务', 'FW-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-2 days'), 3) || '-000002',
  '安装调试', '受理中', '一般', '一般', COALESCE((SELECT sName FROM tlcustomercom WHERE iID = 2), '杭州明达贸易有限公司'),
  COALESCE((SELECT sMainlm FROM tlcustomercom WHERE iID = 2), '李主任'), '0571-87654321', '电话',
  strftime('%Y-%m-%d', 'now', 'localtime', '-2 days') || ' 15:10:00', '王芳',
  strftime('%Y-%m-%d', 'now', 'localtime', '+1 days') || ' 14:00:00', '客户仓库', '王芳', '电话', '上门', NULL, NULL, '',
  '设备安装', '', '', '', '', 200, 0, 0, 0, 0, 200, '新购设备两台，需现场安装并培训。', 2, -1
UNION ALL
SELECT 3, '0001', '售后服务', 'FW-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-1 days'), 3) || '-000003',
  '定期保养', '受理中', '一般', '一般', COALESCE((SELECT sName FROM tlsalecustom WHERE iID = 1), '上海东泰商贸有限公司'),
  COALESCE((SELECT sMainlm FROM tlsalecustom WHERE iID = 1), '陈立新'), '(021)62345871', '邮件',
  strftime('%Y-%m-%d', 'now', 'localtime', '-1 days') || ' 11:00:00', 'admin',
  strftime('%Y-%m-%d', 'now', 'localtime', '+3 days') || ' 09:00:00', '经销商门店', '王芳,张明', '邮件', '上门', NULL, NULL,
  '', '定期保养', '', '', '', '', 150, 0, 0, 0, 0, 150, '季度巡检，两人同去。', -1, 1
UNION ALL
SELECT 4, '0001', '售后服务', 'FW-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-8 days'), 3) || '-000004',
  '设备维修', '已完成', '重要', '一般', COALESCE((SELECT sName FROM tlcustomercom WHERE iID = 3), '广州华南电子有限公司'),
  COALESCE((SELECT sMainlm FROM tlcustomercom WHERE iID = 3), '赵工'), '020-83335566', '电话',
  strftime('%Y-%m-%d', 'now', 'localtime', '-8 days') || ' 10:20:00', '王芳',
  strftime('%Y-%m-%d', 'now', 'localtime', '-6 days') || ' 09:00:00', '客户机房', '王芳', '电话', '上门',
  strftime('%Y-%m-%d', 'now', 'localtime', '-6 days') || ' 09:10:00',
  strftime('%Y-%m-%d', 'now', 'localtime', '-6 days') || ' 11:30:00', '满意',
  '上门维修', '配件更换', '', '', '', 80, 60, 0, 0, 0, 140, '更换电源模块，设备恢复正常。', 3, -1
UNION ALL
SELECT 5, '0001', '售后服务', 'FW-' || substr(strftime('%Y%m%d', 'now', 'localtime'), 3) || '-000005',
  '软件升级', '受理中', '一般', '一般', COALESCE((SELECT sName FROM tlcustomercom WHERE iID = 4), '深圳新航科技有限公司'),
  COALESCE((SELECT sMainlm FROM tlcustomercom WHERE iID = 4), '周经理'), '0755-26668888', '电话',
  strftime('%Y-%m-%d', 'now', 'localtime') || ' 08:45:00', 'admin',
  strftime('%Y-%m-%d', 'now', 'localtime', '+2 days') || ' 15:30:00', '远程', '', '电话', '远程', NULL, NULL, '',
  '', '', '', '', '', 0, 0, 0, 0, 0, 0, '管理软件升级到新版本，需远程协助。', 4, -1;
UPDATE TllMyTable_f SET iValue = (SELECT MAX(iID) FROM tlserforcust) WHERE iSerNo = 6012;

INSERT INTO tllawsuit (iID, sSortNo, sSortName, sNo, shabitus, sImport, sPri, dDate, sName, sLSType, sEmLM, sCustCom,
  sCustLM, sReserve1, dbegls, dEndls, sDeptBylaw, sEmByLaw, sReslw, sEmdealw, dDealw, fDealw, srelapse, drelapse,
  sEmrelap, sMemo, iFK6061, iFK6066, iFK7002)
SELECT 1, '0002', '投诉处理', 'TS-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-1 days'), 3) || '-000001',
  '已受理待处理', '重要', '紧急', strftime('%Y-%m-%d', 'now', 'localtime', '-1 days') || ' 10:15:00', '交货延误', '电话',
  '王芳', COALESCE((SELECT sName FROM tlcustomercom WHERE iID = 1), '上海恒信科技有限公司'),
  COALESCE((SELECT sMainlm FROM tlcustomercom WHERE iID = 1), '王经理'), '021-58881234',
  strftime('%Y-%m-%d', 'now', 'localtime', '-1 days') || ' 09:50:00',
  strftime('%Y-%m-%d', 'now', 'localtime', '+2 days') || ' 18:00:00', '销售部', '张明', '', '张明', NULL, 0, '', NULL, '',
  '订单承诺周三到货，至今未收到。', 1, -1, -1
UNION ALL
SELECT 2, '0002', '投诉处理', 'TS-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-6 days'), 3) || '-000002',
  '已处理待回访', '一般', '一般', strftime('%Y-%m-%d', 'now', 'localtime', '-6 days') || ' 14:00:00', '产品质量', '邮件',
  '王芳', COALESCE((SELECT sName FROM tlcustomercom WHERE iID = 2), '杭州明达贸易有限公司'),
  COALESCE((SELECT sMainlm FROM tlcustomercom WHERE iID = 2), '李主任'), '0571-87654321',
  strftime('%Y-%m-%d', 'now', 'localtime', '-6 days') || ' 11:20:00',
  strftime('%Y-%m-%d', 'now', 'localtime', '-3 days') || ' 18:00:00', '技术部', '', '已解决', '王芳',
  strftime('%Y-%m-%d', 'now', 'localtime', '-4 days') || ' 16:00:00', 60, '', NULL, '王芳',
  '配件外壳开裂，已免费更换。', 2, -1, -1
UNION ALL
SELECT 3, '0002', '投诉处理', 'TS-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-20 days'), 3) || '-000003',
  '已回访已完成', '一般', '一般', strftime('%Y-%m-%d', 'now', 'localtime', '-20 days') || ' 09:00:00', '服务态度', '来访',
  'admin', COALESCE((SELECT sName FROM tlsalecustom WHERE iID = 1), '上海东泰商贸有限公司'),
  COALESCE((SELECT sMainlm FROM tlsalecustom WHERE iID = 1), '陈立新'), '(021)62345871',
  strftime('%Y-%m-%d', 'now', 'localtime', '-20 days') || ' 08:40:00',
  strftime('%Y-%m-%d', 'now', 'localtime', '-18 days') || ' 18:00:00', '销售部', '李静', '已解决', '李静',
  strftime('%Y-%m-%d', 'now', 'localtime', '-19 days') || ' 10:00:00', 0, '满意',
  strftime('%Y-%m-%d', 'now', 'localtime', '-15 days') || ' 15:00:00', '王芳',
  '经销商反映电话回复慢，已调整值班安排。', -1, 1, -1;
UPDATE TllMyTable_f SET iValue = (SELECT MAX(iID) FROM tllawsuit) WHERE iSerNo = 6022;

INSERT INTO tlrevisit (iID, sSortNo, sSortName, sNo, sHabitus, sName, sReViMod, sCompanyCus, sLmCus, sEmagent, sResult,
  dDate, sServi, sMemo, iFK6061, iFK6066, iFk7002, iFk6012)
SELECT 1, '0003', '客户回访', 'HF-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-4 days'), 3) || '-000001', '已完成',
  '问题是否彻底解决？', '电话', sCompanyCus, sLmCus, '王芳', '满意', strftime('%Y-%m-%d', 'now', 'localtime', '-4 days') || ' 00:00:00',
  sNo, '客户表示设备运行稳定。', iFK6061, iFK6066, -1, iID
FROM tlserforcust WHERE iID = 4
UNION ALL
SELECT 2, '0003', '客户回访', 'HF-' || substr(strftime('%Y%m%d', 'now', 'localtime'), 3) || '-000002', '进行中',
  '对服务人员是否满意？', '电话', COALESCE((SELECT sName FROM tlcustomercom WHERE iID = 2), '杭州明达贸易有限公司'),
  COALESCE((SELECT sMainlm FROM tlcustomercom WHERE iID = 2), '李主任'), 'admin', '',
  strftime('%Y-%m-%d', 'now', 'localtime') || ' 00:00:00', '', '', 2, -1, -1, -1;
UPDATE TllMyTable_f SET iValue = (SELECT MAX(iID) FROM tlrevisit) WHERE iSerNo = 6056;
