-- Business contacts (6019): the lookup lists of their editor and a few
-- demonstration contacts of the demonstration customers, some of them
-- today's, one with its follow-up contact. Their ids start at 1001, past
-- the small ids tests give contacts of their own.

INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES
 (6262, '商务联系主题', '销售管理', 2), (6263, '联系方式', '销售管理', 2), (6523, '赠送礼品', '销售管理', 2),
 (6524, '活动地点', '销售管理', 2), (6525, '效果评价', '销售管理', 2);
INSERT INTO TllMyBaseInfo (iTypeID, sName, sSortNo) VALUES
 (6262, '初次拜访', ''), (6262, '产品介绍', ''), (6262, '报价跟进', ''), (6262, '合同洽谈', ''), (6262, '售后回访', ''),
 (6263, '电话', ''), (6263, '会晤', ''), (6263, '邮件', ''), (6263, 'QQ/MSN', ''), (6263, '其他', ''),
 (6523, '台历', ''), (6523, '茶叶', ''), (6523, '公司样品', ''),
 (6524, '客户公司', ''), (6524, '本公司会议室', ''), (6524, '展会现场', ''),
 (6525, '效果很好', ''), (6525, '有意向', ''), (6525, '一般', ''), (6525, '没有效果', '');

INSERT INTO tlsalebusin (iID, sSortNo, sSortName, sNo, sName, sType, sRelCustom, sRelCuLm, sRelChance, sRelCont,
  sImport, sPri, dBegDate, dEndDate, fhowlong, sHabitus, performer, fSpend, dDate, sMemo, sgift, igiftcou, sadd,
  sefftevalu, iFK6061, fReserve1)
SELECT 1001, '0002', '上门拜访', 'SW-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-6 days'), 3) || '-001001',
  '初次拜访', '会晤', sName, sMainlm, '', '', '一般', '一般',
  strftime('%Y-%m-%d 10:00:00', 'now', 'localtime', '-6 days'), strftime('%Y-%m-%d 11:30:00', 'now', 'localtime', '-6 days'),
  1.5, '已结束', '张明', 120, strftime('%Y-%m-%d 10:00:00', 'now', 'localtime', '-6 days'),
  '介绍了激光打印机和耗材，客户有采购意向', '台历', 2, '客户公司', '有意向', iID, -1 FROM tlcustomercom WHERE iID = 11
UNION ALL
SELECT 1002, '0001', '电话联系', 'SW-' || substr(strftime('%Y%m%d', 'now', 'localtime', '-2 days'), 3) || '-001002',
  '报价跟进', '电话', sName, sMainlm, '', '', '重要', '一般',
  strftime('%Y-%m-%d 15:20:00', 'now', 'localtime', '-2 days'), strftime('%Y-%m-%d 15:40:00', 'now', 'localtime', '-2 days'),
  0.3, '已结束', '张明', 0, strftime('%Y-%m-%d 15:20:00', 'now', 'localtime', '-2 days'),
  '客户嫌价格高，希望打折', '', 0, '', '一般', iID, 1003 FROM tlcustomercom WHERE iID = 11
UNION ALL
SELECT 1003, '0001', '电话联系', '1003', '合同洽谈', '', sName, sMainlm, '', '', '重要', '', strftime('%Y-%m-%d 09:30:00', 'now', 'localtime', '+1 days'),
  NULL, 0, '进行中', '张明', 0, strftime('%Y-%m-%d 15:20:00', 'now', 'localtime', '-2 days'), '', '', 0, '', '', iID, -1
  FROM tlcustomercom WHERE iID = 11
UNION ALL
SELECT 1004, '0001', '电话联系', 'SW-' || substr(strftime('%Y%m%d', 'now', 'localtime'), 3) || '-001004',
  '产品介绍', '电话', sName, sMainlm, '', '', '一般', '一般', strftime('%Y-%m-%d 09:00:00', 'now', 'localtime'),
  NULL, 0, '进行中', '李静', 0, strftime('%Y-%m-%d 09:00:00', 'now', 'localtime'), '寄送产品资料', '', 0, '', '', iID, -1
  FROM tlcustomercom WHERE iID = 12
UNION ALL
SELECT 1005, '0002', '上门拜访', 'SW-' || substr(strftime('%Y%m%d', 'now', 'localtime'), 3) || '-001005',
  '售后回访', '会晤', sName, sMainlm, '', '', '一般', '紧急', strftime('%Y-%m-%d 14:00:00', 'now', 'localtime'),
  NULL, 0, '进行中', 'admin', 0, strftime('%Y-%m-%d 14:00:00', 'now', 'localtime'), '检查打印机使用情况', '', 0, '客户公司',
  '', iID, -1 FROM tlcustomercom WHERE iID = 13
UNION ALL
SELECT 1006, '0001', '电话联系', 'SW-' || substr(strftime('%Y%m%d', 'now', 'localtime'), 3) || '-001006',
  '报价跟进', '电话', sName, sMainlm, '', '', '重要', '一般', strftime('%Y-%m-%d 10:30:00', 'now', 'localtime'),
  NULL, 0, '进行中', 'admin', 0, strftime('%Y-%m-%d 10:30:00', 'now', 'localtime'), '确认报价单收到', '', 0, '', '', iID, -1
  FROM tlcustomercom WHERE iID = 14;
UPDATE TllMyTable_f SET iValue = MAX(COALESCE(iValue, 0), 1006) WHERE iSerNo = 6019;
CREATE INDEX ix_tlsalebusin_performer_begin ON tlsalebusin (performer, dBegDate);

-- The business journal (6089, the user's own 6090): table, catalogue and
-- column rows, its lookup lists and categories, and demonstration entries.
-- The table is also made by an upgrade step for files made before it.
CREATE TABLE IF NOT EXISTS tlSalejournal (iID INTEGER PRIMARY KEY, sSortNo TEXT DEFAULT '0001', sSortName TEXT DEFAULT '所有业务日志', sNo TEXT, sName TEXT, sType TEXT, sEmAgent TEXT, dDate TEXT, sMemo TEXT, sConfLm TEXT, sHabitus TEXT DEFAULT '待批示', dConf TEXT, sConfirm TEXT);
CREATE INDEX IF NOT EXISTS ix_tlSalejournal_date ON tlSalejournal (dDate);
CREATE INDEX IF NOT EXISTS ix_tlSalejournal_author ON tlSalejournal (sEmAgent, dDate);
CREATE INDEX IF NOT EXISTS ix_tlSalejournal_sortno ON tlSalejournal (sSortNo COLLATE NOCASE);

INSERT OR REPLACE INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, sOwnerSortNo,
  iMgIndex, iValue, ishow, iUnExtrs, iStatCurr, iSortTypeNo, iFilterOrSqlTxt, iMysys, iExoFM)
VALUES
 (6089, qv_scramble('tlSalejournal'), qv_scramble('业务日志'), qv_scramble('iID'), qv_scramble('sSortNo'), '0408',
  13, 0, 1, 0, 0, 6089, 0, 2, 0),
 (6090, qv_scramble('tlSalejournal'), qv_scramble('我的业务日志'), qv_scramble('iID'), qv_scramble('sSortNo'), '0409',
  13, 0, 1, 0, 0, 6089, 0, 0, 0);
INSERT INTO TllMyFiled_f (iID, iSerNo, sFieldName, sFieldNameAli, iFieldType, iFieldSort, iNo, iwidth, iFieldshow, iUnshowD, iFieldInput, iCustomField) VALUES
 (6089001, 6089, 'iID', '编号ID', 4, 0, 0, 50, 1, 1, 0, 0),
 (6089002, 6089, 'sNo', '编号', 1, 0, 1, 130, 0, 0, 0, 0),
 (6089003, 6089, 'dDate', '日期', -1, 0, 2, 90, 0, 0, 0, 0),
 (6089004, 6089, 'sName', '主题', 1, 0, 3, 160, 0, 0, 0, 0),
 (6089005, 6089, 'sType', '类型', 2, 6645, 4, 70, 0, 0, 0, 0),
 (6089006, 6089, 'sEmAgent', '作者', 1, 0, 5, 70, 0, 0, 0, 0),
 (6089007, 6089, 'sConfLm', '批示人', 1, 0, 6, 70, 0, 0, 0, 0),
 (6089008, 6089, 'sHabitus', '状态', 1, 0, 7, 60, 0, 0, 0, 0),
 (6089009, 6089, 'sSortName', '类别', 3, 6089, 8, 80, 0, 0, 0, 0),
 (6089010, 6089, 'sMemo', '内容', 1, 0, 9, 240, 0, 0, 0, 0),
 (6089011, 6089, 'sSortNo', '类别编码', 4, 0, 10, 70, 1, 0, 0, 0);
INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES
 (6089, '业务日志分类', '销售管理', 3), (6644, '批示短语', '销售管理', 2), (6645, '日志类型', '销售管理', 2);
INSERT INTO TllMyBaseInfo (iTypeID, sName, sSortNo) VALUES
 (6089, '销售日志', '0001'), (6089, '客服日志', '0002'),
 (6644, '已阅', ''), (6644, '同意', ''), (6644, '请继续跟进', ''), (6644, '注意回款', ''),
 (6645, '日报', ''), (6645, '周报', ''), (6645, '月报', ''), (6645, '季度报告', ''), (6645, '半年报告', ''),
 (6645, '年度报告', '');

INSERT INTO tlSalejournal (iID, sSortNo, sSortName, sNo, sName, sType, sEmAgent, dDate, sMemo, sConfLm, sHabitus, dConf, sConfirm)
VALUES
 (1, '0001', '销售日志', 'YB' || substr(strftime('%Y%m%d', 'now', 'localtime', '-1 days'), 3) || '-000001',
  strftime('%Y-%m-%d', 'now', 'localtime', '-1 days') || '日报', '日报', '张明',
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-1 days'),
  '拜访客户两家，电话跟进报价三单。' || char(10) || '明天继续跟进合同洽谈。', 'admin', '已批示',
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime'), '已阅，注意回款'),
 (2, '0001', '销售日志', 'YB' || substr(strftime('%Y%m%d', 'now', 'localtime'), 3) || '-000002',
  strftime('%Y-%m-%d', 'now', 'localtime') || '日报', '日报', '李静', strftime('%Y-%m-%d 00:00:00', 'now', 'localtime'),
  '寄送产品资料给新客户，整理本周报价。', 'admin', '待批示', NULL, ''),
 (3, '0001', '销售日志', 'YB' || substr(strftime('%Y%m%d', 'now', 'localtime', '-3 days'), 3) || '-000003',
  strftime('%Y-%m', 'now', 'localtime', '-3 days') || '周报', '周报', '张明',
  strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-3 days'), '本周新增意向客户两家，完成一单销售。', '', '待批示', NULL, '');
UPDATE TllMyTable_f SET iValue = MAX(COALESCE(iValue, 0), 3) WHERE iSerNo = 6089;
