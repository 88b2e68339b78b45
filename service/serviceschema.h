#pragma once
#include <QString>

// The tables of after-sales service. They are made by a step that may run
// again on any file, so a database made before them gains them at its next
// start as a new one does.
namespace ServiceSchema {
// Makes the tables and indexes that the open database lacks; false with the
// statement's error in *error when one fails.
bool ensureTables(QString *error);
}
