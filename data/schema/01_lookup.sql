-- Lookup lists and category trees (list types, entries and category nodes).
-- Category codes take two characters per level under the tree root "00":
-- "0001" is a first-level node, "000101" its first child. Ids 1-4999.

INSERT INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (5001, '名片分类', '名片夹', 3);
INSERT INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (6511, '客户分类', '客户管理', 3);
-- The customers' category tree itself is seeded with the customers.
INSERT INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (6526, '经销商分类', '客户管理', 3);
INSERT INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (7002, '供应商分类', '采购管理', 3);
INSERT INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (7003, '仓库', '产品库存', 3);
INSERT INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (6261, '商务联系分类', '销售管理', 3);
INSERT INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (6047, '部门', '办公管理', 3);
INSERT INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (6513, '公司内部分类', '办公管理', 3);
INSERT INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (6046, '服务分类', '售后服务', 3);
INSERT INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (6540, '入库单分类', '产品库存', 3);
INSERT INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (6541, '出库单分类', '产品库存', 3);
INSERT INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (7001, '销售合同分类', '合同管理', 3);
INSERT INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (7093, '采购合同分类', '合同管理', 3);
INSERT INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (6549, '便签分类', '日程便签', 3);
INSERT INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (6552, '便签留言分类', '日程便签', 3);
INSERT INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (6553, '公告分类', '日程便签', 3);
INSERT INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (6554, '公告标题', '日程便签', 2);
INSERT INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (6555, '公告状态', '日程便签', 2);
INSERT INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (6550, '日程主题', '日程便签', 2);
INSERT INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (6551, '执行地点', '日程便签', 2);
INSERT INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (6053, '职务', '办公管理', 2);
INSERT INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (7011, '货币', '合同管理', 2);

INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (1, 5001, '客户名片', '0001');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (2, 5001, '供应商名片', '0002');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (3, 5001, '同行朋友', '0003');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (4, 5001, '政府机构', '0004');


INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (12, 6526, '一级经销商', '0001');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (13, 6526, '二级经销商', '0002');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (14, 6526, '区域代理', '0003');

INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (15, 7002, '原材料供应商', '0001');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (16, 7002, '设备供应商', '0002');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (17, 7002, '外协加工', '0003');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (18, 7002, '办公用品', '0004');

INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (19, 7003, '总仓', '0001');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (20, 7003, '成品区', '000101');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (21, 7003, '原料区', '000102');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (22, 7003, '北京分仓', '0002');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (23, 7003, '上海分仓', '0003');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (24, 7003, '广州分仓', '0004');

INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (25, 6261, '电话联系', '0001');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (26, 6261, '上门拜访', '0002');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (27, 6261, '商务宴请', '0003');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (28, 6261, '展会交流', '0004');

INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (29, 6047, '总经理办公室', '0001');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (30, 6047, '销售部', '0002');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (31, 6047, '销售一部', '000201');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (32, 6047, '销售二部', '000202');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (33, 6047, '采购部', '0003');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (34, 6047, '财务部', '0004');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (35, 6047, '行政人事部', '0005');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (36, 6047, '技术部', '0006');

INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (37, 6513, '总部', '0001');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (38, 6513, '分公司', '0002');

INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (39, 6046, '售后服务', '0001');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (40, 6046, '投诉处理', '0002');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (41, 6046, '客户回访', '0003');

INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (42, 6540, '采购入库', '0001');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (43, 6540, '退货入库', '0002');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (44, 6540, '调拨入库', '0003');

INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (45, 6541, '销售出库', '0001');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (46, 6541, '领用出库', '0002');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (47, 6541, '调拨出库', '0003');

INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (48, 7001, '产品销售合同', '0001');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (49, 7001, '服务合同', '0002');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (50, 7001, '框架协议', '0003');

INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (51, 7093, '原材料采购', '0001');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (52, 7093, '设备采购', '0002');

INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (53, 6549, '所有便签', '0001');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (54, 6549, '工作便签', '0002');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (55, 6549, '个人便签', '0003');

INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (56, 6552, '所有便签', '0001');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (57, 6552, '工作便签', '0002');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (58, 6552, '个人便签', '0003');

INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (59, 6553, '公司公告', '0001');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (60, 6553, '人事通知', '0002');
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (61, 6553, '制度规定', '0003');

INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, fReserve1) VALUES (62, 6554, '关于放假安排的通知', '', 1);
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, fReserve1) VALUES (63, 6554, '关于召开月度会议的通知', '', 2);
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, fReserve1) VALUES (64, 6554, '新员工入职公告', '', 3);

INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, fReserve1) VALUES (65, 6555, '公告中', '', 1);
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, fReserve1) VALUES (66, 6555, '已过期', '', 2);
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, fReserve1) VALUES (67, 6555, '草稿', '', 3);

INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, fReserve1) VALUES (68, 6053, '总经理', '', 1);
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, fReserve1) VALUES (69, 6053, '部门经理', '', 2);
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, fReserve1) VALUES (70, 6053, '主管', '', 3);
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, fReserve1) VALUES (71, 6053, '业务员', '', 4);
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, fReserve1) VALUES (72, 6053, '文员', '', 5);

INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, fReserve1) VALUES (73, 7011, '人民币', '', 1);
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, fReserve1) VALUES (74, 7011, '美元', '', 2);
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, fReserve1) VALUES (75, 7011, '欧元', '', 3);
INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, fReserve1) VALUES (76, 7011, '港币', '', 4);
