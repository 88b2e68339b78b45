-- The catalogue of after-sales service: its modules (service orders with
-- the user's own view, feedback, revisits) in the module tree under
-- "服务管理", their list columns, and the lookup lists their editors fill.
-- Run once for a database that lacks the service orders' module.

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

-- The administrator group may use the new modules with every right, and
-- the counters of lookup entries and rights rows go on after the rows
-- added here (a new database sets them again at its end).
INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo, iNew, iEdit, iDelete, iPrint, iExport,
  iReserve1, iReserve2, sPara1)
SELECT (SELECT COALESCE(MAX(iID), 0) FROM tllSysUserLicense) + ROW_NUMBER() OVER (ORDER BY m.iSerNo),
  m.iSerNo, 1, 1, 1, 1, 1, 1, 1, 0, '11110111111111111'
FROM TllMyTable_f AS m
WHERE m.iSerNo IN (6012, 6109, 6022, 6056)
  AND EXISTS (SELECT 1 FROM tllSysUserGroup AS g WHERE g.iUserGroupNo = 1)
  AND NOT EXISTS (SELECT 1 FROM tllSysUserLicense AS l WHERE l.iUserGroupNo = 1 AND l.iSerNo = m.iSerNo);
UPDATE TllMyTable_f SET iValue = (SELECT COALESCE(MAX(IDinfo), 0) FROM TllMyBaseInfo)
WHERE iSerNo = -1002 AND COALESCE(iValue, 0) < (SELECT COALESCE(MAX(IDinfo), 0) FROM TllMyBaseInfo);
UPDATE TllMyTable_f SET iValue = (SELECT COALESCE(MAX(iID), 0) FROM tllSysUserLicense)
WHERE iSerNo = -1005 AND COALESCE(iValue, 0) < (SELECT COALESCE(MAX(iID), 0) FROM tllSysUserLicense);
