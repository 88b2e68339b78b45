-- Module relations: the related modules a list shows under its current
-- record (in order of iNo), and the master module a related editor picks
-- its link from. A row whose related module has no catalogue row yet is
-- left out by the lists until that module is installed.
INSERT INTO TllTableReTable (iID, iPKSerNo, iFKSerNo, iNo, sFKField, sPKField, iFKFilterOrSqlTxt, sFKFilter, sFKSqlTxt) VALUES
  (606101, 6061, 6067, 1, 'iFK6061', 'sName', 0, '', ''),
  (606102, 6061, 6019, 2, 'iFK6061', 'sName', 0, '', ''),
  (606103, 6061, 6017, 3, 'iFK6061', 'sName', 0, '', ''),
  (606104, 6061, 6025, 4, 'iFK6061', 'sName', 0, '', '');
