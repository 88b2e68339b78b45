-- Module relations: the related modules a list shows under its current
-- record (in order of iNo), and the master module a related editor picks
-- its link from. A row whose related module has no catalogue row yet is
-- left out by the lists until that module is installed.
INSERT INTO TllTableReTable (iID, iPKSerNo, iFKSerNo, iNo, sFKField, sPKField, iFKFilterOrSqlTxt, sFKFilter, sFKSqlTxt) VALUES
  (606101, 6061, 6067, 1, 'iFK6061', 'sName', 0, '', ''),
  (606102, 6061, 6019, 2, 'iFK6061', 'sName', 0, '', ''),
  (606103, 6061, 6017, 3, 'iFK6061', 'sName', 0, '', ''),
  (606104, 6061, 6025, 4, 'iFK6061', 'sName', 0, '', ''),
  -- Dealers: their contacts, business contacts, quotes and sales bills.
  (606601, 6066, 6068, 1, 'iFK6066', 'sName', 0, '', ''),
  (606602, 6066, 6019, 2, 'iFK6066', 'sName', 0, '', ''),
  (606603, 6066, 6017, 3, 'iFK6066', 'sName', 0, '', ''),
  (606604, 6066, 6025, 4, 'iFK6066', 'sName', 0, '', ''),
  -- Suppliers: their contacts, business contacts, stock-in bills and
  -- purchase contracts (quotes and sales bills name no supplier).
  (700201, 7002, 6069, 1, 'iFK7002', 'sName', 0, '', ''),
  (700202, 7002, 6019, 2, 'iFK7002', 'sName', 0, '', ''),
  (700203, 7002, 6071, 3, 'iFK7002', 'sName', 0, '', ''),
  (700204, 7002, 7015, 4, 'iFK7002', 'sName', 0, '', '');

-- The other masters' related tabs: every module whose editor links its
-- record to a master (column iFK + the master's number) is listed under
-- that master's records, so that "显示关联信息" shows the documents of a
-- customer, a contract, an account or a car, and adds new ones linked.
INSERT INTO TllTableReTable (iID, iPKSerNo, iFKSerNo, iNo, sFKField, sPKField, iFKFilterOrSqlTxt, sFKFilter, sFKSqlTxt) VALUES
  (606105, 6061, 6012, 5, 'iFK6061', 'sName', 0, '', ''),
  (606106, 6061, 6056, 6, 'iFK6061', 'sName', 0, '', ''),
  (606107, 6061, 6022, 7, 'iFK6061', 'sName', 0, '', ''),
  (606108, 6061, 6023, 8, 'iFK6061', 'sName', 0, '', ''),
  (606109, 6061, 6065, 9, 'iFK6061', 'sName', 0, '', ''),
  (606110, 6061, 6072, 10, 'iFK6061', 'sName', 0, '', ''),
  (606111, 6061, 7001, 11, 'iFK6061', 'sName', 0, '', ''),
  (606112, 6061, 7015, 12, 'iFK6061', 'sName', 0, '', ''),
  (606605, 6066, 6012, 5, 'iFK6066', 'sName', 0, '', ''),
  (606606, 6066, 6056, 6, 'iFK6066', 'sName', 0, '', ''),
  (606607, 6066, 6022, 7, 'iFK6066', 'sName', 0, '', ''),
  (606608, 6066, 6023, 8, 'iFK6066', 'sName', 0, '', ''),
  (606609, 6066, 6065, 9, 'iFK6066', 'sName', 0, '', ''),
  (606610, 6066, 6072, 10, 'iFK6066', 'sName', 0, '', ''),
  (606611, 6066, 7001, 11, 'iFK6066', 'sName', 0, '', ''),
  (606612, 6066, 7015, 12, 'iFK6066', 'sName', 0, '', ''),
  (700205, 7002, 6056, 5, 'iFK7002', 'sName', 0, '', ''),
  (700206, 7002, 6022, 6, 'iFK7002', 'sName', 0, '', ''),
  (700207, 7002, 6023, 7, 'iFK7002', 'sName', 0, '', ''),
  (700208, 7002, 6065, 8, 'iFK7002', 'sName', 0, '', ''),
  (700209, 7002, 7001, 9, 'iFK7002', 'sName', 0, '', ''),
  (608701, 6087, 6017, 1, 'iFK6087', 'sName', 0, '', ''),
  (601701, 6017, 6019, 1, 'iFK6017', 'sName', 0, '', ''),
  (601702, 6017, 6025, 2, 'iFK6017', 'sName', 0, '', ''),
  (602501, 6025, 6019, 1, 'iFK6025', 'sName', 0, '', ''),
  (602502, 6025, 6072, 2, 'iFK6025', 'sName', 0, '', ''),
  (602503, 6025, 6079, 3, 'iFK6025', 'sName', 0, '', ''),
  (602504, 6025, 6073, 4, 'iFK6025', 'sName', 0, '', ''),
  (700101, 7001, 6019, 1, 'iFK7001', 'sName', 0, '', ''),
  (700102, 7001, 6025, 2, 'iFK7001', 'sName', 0, '', ''),
  (701501, 7015, 6019, 1, 'iFK7015', 'sName', 0, '', ''),
  (701502, 7015, 6071, 2, 'iFK7015', 'sName', 0, '', ''),
  (602801, 6028, 6079, 1, 'iFK6028', 'sName', 0, '', ''),
  (602802, 6028, 6031, 2, 'iFK6028', 'sName', 0, '', ''),
  (602803, 6028, 6099, 3, 'iFK6028', 'sName', 0, '', ''),
  (607101, 6071, 6031, 1, 'iFK6071', 'sName', 0, '', ''),
  (603201, 6032, 6033, 1, 'iFK6032', 'sName', 0, '', ''),
  (603501, 6035, 6036, 1, 'iFK6035', 'sName', 0, '', ''),
  (603502, 6035, 6082, 2, 'iFK6035', 'sName', 0, '', ''),
  (604001, 6040, 6051, 1, 'iFK6040', 'sName', 0, '', ''),
  (604002, 6040, 6052, 2, 'iFK6040', 'sName', 0, '', ''),
  (601201, 6012, 6056, 1, 'iFK6012', 'sName', 0, '', ''),
  (604101, 6041, 6064, 1, 'iFK6041', 'sName', 0, '', ''),
  (604102, 6041, 6085, 2, 'iFK6041', 'sName', 0, '', ''),
  (604103, 6041, 6100, 3, 'iFK6041', 'sName', 0, '', ''),
  (606401, 6064, 6065, 1, 'iFK6064', 'sName', 0, '', ''),
  (606402, 6064, 6085, 2, 'iFK6064', 'sName', 0, '', ''),
  (606403, 6064, 6100, 3, 'iFK6064', 'sName', 0, '', ''),
  (700301, 7003, 6085, 1, 'iFK7003', 'sName', 0, '', ''),
  (606301, 6063, 6094, 1, 'iFK6063', 'sName', 0, '', ''),
  (601301, 6013, 6095, 1, 'iFK6013', 'sName', 0, '', '');
