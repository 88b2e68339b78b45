#pragma once
#include <QString>

// The tables, catalogue and demonstration records of after-sales service.
// Tables and catalogue are made by steps that may run again on any file,
// so a database made before them gains them at its next start as a new one
// does; the demonstration records come only with a new database.
namespace ServiceSchema {
// Makes the tables and indexes that the open database lacks; false with the
// statement's error in *error when one fails.
bool ensureTables(QString *error);
// The modules, their list columns, lookup lists and the administrator's
// rights, for a database that lacks the service orders' module.
bool ensureCatalogue(QString *error);
// The demonstration orders, feedback and revisits of a new database.
bool seedDemonstration(QString *error);
}
