-- Runs after the scripts of every subsystem: rights for every catalogue
-- module, demonstration groups and users, and the id counters brought up to
-- the ids the seeds used.

-- The administrator group may use every module with every right, and is not
-- limited to its own records (position 5).
INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo, iNew, iEdit, iDelete, iPrint, iExport,
  iReserve1, iReserve2, sPara1)
SELECT (SELECT COALESCE(MAX(iID), 0) FROM tllSysUserLicense) + ROW_NUMBER() OVER (ORDER BY m.iSerNo),
  m.iSerNo, 1, 1, 1, 1, 1, 1, 1, 0, '11110111111111111'
FROM TllMyTable_f AS m
WHERE NOT EXISTS (SELECT 1 FROM tllSysUserLicense AS l WHERE l.iUserGroupNo = 1 AND l.iSerNo = m.iSerNo);

-- Demonstration groups and users (no passwords). Numbers continue the
-- shared user and group sequence after the administrator (2).
INSERT INTO tllSysUserGroup (iUserGroupNo, sUGroupName, iNo) VALUES
  (3, '销售部', 2),
  (6, '客服部', 3),
  (8, '财务部', 4);
INSERT INTO tllSysUser (iUserID, iUserGroupNo, sUGroupName, sUserName, iAllow, sPassword, iStat, iLogCout, iNo) VALUES
  (4, 3, '销售部', '张明', 1, '', 0, 0, 1),
  (5, 3, '销售部', '李静', 1, '', 0, 0, 2),
  (7, 6, '客服部', '王芳', 1, '', 0, 0, 3),
  (9, 8, '财务部', '赵磊', 1, '', 0, 0, 4);

-- Their rights: whole branches of the module tree, as the rights window
-- grants them (use, new, edit, delete, print, export).
--   销售部: my work, customers and dealers, marketing, sales, sales contracts
--   客服部: my work, customers and dealers, service, products and stock, the
--          front desk
--   财务部: my work, sales, sales and purchase contracts, accounts
-- and every group the records that pass between colleagues (流转管理).
INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo, iNew, iEdit, iDelete, iPrint, iExport,
  iReserve1, iReserve2, sPara1)
SELECT (SELECT COALESCE(MAX(iID), 0) FROM tllSysUserLicense) + ROW_NUMBER() OVER (ORDER BY g.iUserGroupNo, m.iSerNo),
  m.iSerNo, g.iUserGroupNo, 1, 1, 1, 1, 1, 0, 0, '00000000011111100'
FROM TllMyTable_f AS m, tllSysUserGroup AS g
WHERE (g.iUserGroupNo IN (3, 6, 8) AND m.sOwnerSortNo LIKE '12%')
   OR (g.iUserGroupNo = 6 AND m.sOwnerSortNo LIKE '13%')
   OR (g.iUserGroupNo = 3 AND (m.sOwnerSortNo LIKE '01%' OR m.sOwnerSortNo LIKE '02%'
        OR m.sOwnerSortNo LIKE '03%' OR m.sOwnerSortNo LIKE '04%' OR m.sOwnerSortNo LIKE '07%'))
   OR (g.iUserGroupNo = 6 AND (m.sOwnerSortNo LIKE '01%' OR m.sOwnerSortNo LIKE '02%'
        OR m.sOwnerSortNo LIKE '05%' OR m.sOwnerSortNo LIKE '06%'))
   OR (g.iUserGroupNo = 8 AND (m.sOwnerSortNo LIKE '01%' OR m.sOwnerSortNo LIKE '04%'
        OR m.sOwnerSortNo LIKE '07%' OR m.sOwnerSortNo LIKE '08%' OR m.sOwnerSortNo LIKE '09%'));

-- The id counters continue after the largest ids that any seed used.
UPDATE TllMyTable_f SET iValue = (SELECT COALESCE(MAX(IDinfo), 0) FROM TllMyBaseInfo) WHERE iSerNo = -1002;
UPDATE TllMyTable_f SET iValue = (SELECT MAX(n) FROM (
    SELECT COALESCE(MAX(iUserID), 0) AS n FROM tllSysUser
    UNION ALL SELECT COALESCE(MAX(iUserGroupNo), 0) FROM tllSysUserGroup) AS ids)
  WHERE iSerNo = -1004;
UPDATE TllMyTable_f SET iValue = (SELECT COALESCE(MAX(iID), 0) FROM tllSysUserLicense) WHERE iSerNo = -1005;
