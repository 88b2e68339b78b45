-- Marketing: market clues (6087), promotions (6064) and gifts (6065) beside
-- the marketing plans (6041) of the sales script, their lookup lists, and
-- demonstration records that the pickers of quotes, bills and contracts
-- offer. The tables themselves are made by the sales script.

INSERT OR REPLACE INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, sOwnerSortNo,
  iMgIndex, iValue, ishow, iUnExtrs, iStatCurr, iSortTypeNo, iFilterOrSqlTxt, iMysys, iExoFM, sTopicName) VALUES
 (6087, qv_scramble('tlmarketclue'), qv_scramble('市场线索'), qv_scramble('iID'), qv_scramble('sSortNo'), '0301',
  15, 0, 1, 0, 0, 6637, 0, 2, 1, qv_scramble('sHabitus')),
 (6064, qv_scramble('tlpromomang'), qv_scramble('促销活动'), qv_scramble('iID'), qv_scramble('sSortNo'), '0303',
  15, 0, 1, 0, 0, 6517, 0, 2, 1, qv_scramble('shabitus')),
 (6065, qv_scramble('tlsprofferlit'), qv_scramble('赠品记录'), qv_scramble('iID'), qv_scramble('sSortNo'), '0304',
  15, 0, 1, 0, 0, 6514, 0, 2, 1, qv_scramble('shabitus'));

INSERT INTO TllMyFiled_f (iID, iSerNo, sFieldName, sFieldNameAli, iFieldType, iFieldSort, iNo, iwidth, iFieldshow, iUnshowD, iFieldInput, iCustomField) VALUES
 (6087001, 6087, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6087002, 6087, 'sNo', '编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6087003, 6087, 'sName', '线索主题', 1, 0, 2, 200, 0, 0, 0, 0),
 (6087004, 6087, 'sHabitus', '状态', 2, 0, 3, 60, 0, 0, 0, 0),
 (6087005, 6087, 'sOringal', '线索来源', 1, 0, 4, 80, 0, 0, 0, 0),
 (6087006, 6087, 'sEmOrig', '提供人', 1, 0, 5, 70, 0, 0, 0, 0),
 (6087007, 6087, 'sEmAgent', '业务员', 1, 0, 6, 70, 0, 0, 0, 0),
 (6087008, 6087, 'fMoney', '预估价值', 0, 1, 7, 90, 0, 0, 0, 0),
 (6087009, 6087, 'dDate', '日期', -1, 0, 8, 90, 0, 0, 0, 0),
 (6087010, 6087, 'sSortName', '类别', 3, 6637, 9, 80, 1, 0, 0, 0),
 (6087011, 6087, 'sSortNo', '类别编码', 4, 0, 10, 70, 1, 0, 0, 0),
 (6064001, 6064, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6064002, 6064, 'sNo', '活动编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6064003, 6064, 'sName', '促销活动主题', 1, 0, 2, 180, 0, 0, 0, 0),
 (6064004, 6064, 'shabitus', '状态', 2, 0, 3, 60, 0, 0, 0, 0),
 (6064005, 6064, 'sType', '促销方式', 1, 0, 4, 80, 0, 0, 0, 0),
 (6064006, 6064, 'dBegDate', '开始日期', -1, 0, 5, 90, 0, 0, 0, 0),
 (6064007, 6064, 'dEndDate', '截止日期', -1, 0, 6, 90, 0, 0, 0, 0),
 (6064008, 6064, 'festimoney', '预计花费', 0, 1, 7, 90, 0, 0, 0, 0),
 (6064009, 6064, 'factumoney', '实际花费', 0, 1, 8, 90, 0, 0, 0, 0),
 (6064010, 6064, 'sRemrkmiss', '相关营销计划', 1, 0, 9, 160, 0, 0, 0, 0),
 (6064011, 6064, 'sSortName', '类别', 3, 6517, 10, 80, 1, 0, 0, 0),
 (6064012, 6064, 'sSortNo', '类别编码', 4, 0, 11, 70, 1, 0, 0, 0),
 (6065001, 6065, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6065002, 6065, 'sNo', '编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6065003, 6065, 'sName', '赠品名称', 1, 0, 2, 140, 0, 0, 0, 0),
 (6065004, 6065, 'icount', '数量', 4, 0, 3, 50, 0, 0, 0, 0),
 (6065005, 6065, 'fmoeny', '赠品价值', 0, 1, 4, 80, 0, 0, 0, 0),
 (6065006, 6065, 'shabitus', '状态', 2, 0, 5, 60, 0, 0, 0, 0),
 (6065007, 6065, 'sCustcom', '获赠单位', 1, 0, 6, 200, 0, 0, 0, 0),
 (6065008, 6065, 'sCustLm', '获赠人', 1, 0, 7, 70, 0, 0, 0, 0),
 (6065009, 6065, 'sBegDate', '赠送时间', -1, 0, 8, 90, 0, 0, 0, 0),
 (6065010, 6065, 'sRepromang', '相关促销', 1, 0, 9, 140, 0, 0, 0, 0),
 (6065011, 6065, 'sSortName', '类别', 3, 6514, 10, 80, 1, 0, 0, 0),
 (6065012, 6065, 'sSortNo', '类别编码', 4, 0, 11, 70, 1, 0, 0, 0);

-- Categories and the user-maintained lists of the four editors. Only the
-- gift states "已送出", "待处理" and "已发送" carry behaviour.
INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES
 (6637, '市场线索分类', '市场营销', 3), (6517, '促销活动分类', '市场营销', 3), (6514, '赠品分类', '市场营销', 3),
 (6636, '线索来源', '市场营销', 2), (6638, '价值评定', '市场营销', 2), (6639, '批示意见', '市场营销', 2),
 (6575, '营销计划名称', '市场营销', 2), (6577, '营销目的', '市场营销', 2),
 (6515, '促销主题', '市场营销', 2), (6516, '促销方式', '市场营销', 2), (6521, '活动地点', '市场营销', 2),
 (6522, '效果评价', '市场营销', 2), (6519, '赠品名称', '市场营销', 2), (6520, '赠品状态', '市场营销', 2);
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES
 (7151, 6637, '行业线索', '0001'), (7152, 6637, '渠道线索', '0002'),
 (7153, 6517, '节日促销', '0001'), (7154, 6517, '新品推广', '0002'),
 (7155, 6514, '客户礼品', '0001'), (7156, 6514, '渠道赠品', '0002'),
 (7157, 6041, '季度计划', '0002');
INSERT INTO TllMyBaseInfo (iTypeID, sName, sSortNo) VALUES
 (6636, '展会', ''), (6636, '老客户介绍', ''), (6636, '网站咨询', ''), (6636, '电话开发', ''),
 (6638, '高', ''), (6638, '中', ''), (6638, '低', ''),
 (6639, '尽快跟进', ''), (6639, '暂缓', ''), (6639, '同意立项', ''),
 (6575, '华东区办公设备推广', ''), (6575, '耗材年度促销', ''),
 (6577, '扩大市场', ''), (6577, '提升品牌', ''), (6577, '清理库存', ''),
 (6515, '国庆打印机特惠', ''), (6515, '买耗材送纸', ''),
 (6516, '打折', ''), (6516, '买赠', ''), (6516, '抽奖', ''),
 (6521, '门店', ''), (6521, '展会现场', ''), (6521, '线上', ''),
 (6522, '很好', ''), (6522, '一般', ''), (6522, '较差', ''),
 (6519, '复印纸', ''), (6519, '硒鼓', ''), (6519, '台历', ''),
 (6520, '已送出', ''), (6520, '待处理', ''), (6520, '已发送', '');

-- Demonstration records: a clue in progress (offered by the quote's clue
-- picker), a second plan and two promotions in progress (offered by the
-- pickers of sales bills, contracts, price changes and price lists), and a
-- the gift to a bill's buyer handed over under the first promotion.
INSERT INTO tlmarketclue (iID, sSortNo, sName, sNo, sHabitus, sEvaluate, sPri, sImport, sOringal, sEmOrig, sEmAgent,
  sSortName, dBegdate, dEndDate, sAddress, dDate, sMemo, sLmConfirm, sTitConfirm, dConfirm, fMoney) VALUES
 (1, '0001', '连锁门店打印设备更新', 'FZ-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-20 days'), 3) || '-000001',
  '进行中', '高', '一般', '重要', '展会', 'admin', '张明', '行业线索',
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-20 days'), strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '+40 days'),
  '上海', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-20 days'), '对方计划更换三十家门店的打印机。', 'admin', '尽快跟进',
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-19 days'), 90000),
 (2, '0002', '经销商年度耗材采购', 'FZ-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-90 days'), 3) || '-000002',
  '已完成', '中', '一般', '一般', '老客户介绍', 'admin', '李静', '渠道线索',
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-90 days'), strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-30 days'),
  '杭州', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-90 days'), '', '', '',
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-90 days'), 30000);
UPDATE TllMyTable_f SET iValue = 2 WHERE iSerNo = 6087;

INSERT INTO tlmarketmiss (iID, sSortNo, sNo, sSortName, sName, sPurpose, fmoneytarg, fcountarg, fspendtarg, dBegdate,
  dEnddate, fhowlong, sDeptPlan, sEmPlan, sDeptAct, sEmAct, sDeptCoop, sHabitus, dDate) VALUES
 (2, '0002', 'YX-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-10 days'), 3) || '-000002', '季度计划', '耗材年度促销',
  '清理库存', 120000, 800, 8000, strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-10 days'),
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '+80 days'), 90, '销售部', '张明', '销售一部', '李静', '财务部', '进行中',
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-10 days'));
UPDATE tlmarketmiss SET fcountarg = 300, fspendtarg = 20000, fhowlong = 180, sDeptPlan = '销售部', sDeptAct = '销售一部'
  WHERE iID = 1;
UPDATE TllMyTable_f SET iValue = 2 WHERE iSerNo = 6041;

INSERT INTO tlpromomang (iID, sSortNo, sNo, sSortName, sType, dBegDate, dEndDate, shabitus, festimoney, factumoney,
  sEmPlan, sDeptDo, sEmDo, sActadd, sefftevalu, sName, dDate, sMemo, sRemrkmiss, iFk6041)
SELECT 1, '0001', 'CX-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-25 days'), 3) || '-000001', '节日促销', '买赠',
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-25 days'), strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '+5 days'),
  '进行中', 15000, 9800, '张明', '销售一部', '李静', '门店', '很好', '买耗材送纸',
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-25 days'), '购买硒鼓满五个赠送复印纸一箱。', sName, iID
  FROM tlmarketmiss WHERE iID = 1
UNION ALL
SELECT 2, '0002', 'CX-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-5 days'), 3) || '-000002', '新品推广', '打折',
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-5 days'), strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '+25 days'),
  '进行中', 20000, 0, '张明', '销售部', '张明', '展会现场', '', '国庆打印机特惠',
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-5 days'), '新款打印机九折。', sName, iID
  FROM tlmarketmiss WHERE iID = 2;
UPDATE TllMyTable_f SET iValue = 2 WHERE iSerNo = 6064;

UPDATE tlsprofferlit SET iFk6064 = 1, sRepromang = (SELECT sName FROM tlpromomang WHERE iID = 1),
  sCustLm = COALESCE(NULLIF(sCustLm, ''), (SELECT sMainlm FROM tlcustomercom WHERE iID = tlsprofferlit.iFK6061))
  WHERE iID = 1;
UPDATE TllMyTable_f SET iValue = (SELECT COALESCE(MAX(iID), 0) FROM tlsprofferlit) WHERE iSerNo = 6065;

-- The first demonstration quote came from the clue.
UPDATE tlsalechance SET iFK6087 = 1, sMarktClue = '连锁门店打印设备更新' WHERE iID = 1;

-- The sales stages in the order the funnel ranks them.
UPDATE TllMyBaseInfo SET fReserve1 = CASE sName WHEN '初步接触' THEN 1 WHEN '需求确认' THEN 2 WHEN '方案报价' THEN 3
  WHEN '商务谈判' THEN 4 WHEN '签约' THEN 5 ELSE fReserve1 END WHERE iTypeID = 6258;

-- The demonstration quotes keep their stage by its key.
UPDATE tlsalechance SET iSaleFlow = (SELECT b.IDinfo FROM TllMyBaseInfo b WHERE b.iTypeID = 6258
  AND TRIM(b.sName) = TRIM(tlsalechance.sSaleFlow) ORDER BY b.fReserve1, b.IDinfo LIMIT 1);
