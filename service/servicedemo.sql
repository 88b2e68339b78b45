-- Demonstration service orders, feedback and revisits of a new database:
-- orders still to assign, booked ones (one for two staff), a completed
-- order with its fees that a revisit follows up, and feedback at several
-- stages of its handling.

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
