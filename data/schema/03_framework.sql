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
