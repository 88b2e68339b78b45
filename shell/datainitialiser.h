#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// A module the data initialisation may empty.
struct DataInitModule
{
    int moduleNo = 0;
    QString caption;
    QString table;
    bool checked = true;
};

// Empties the tables of chosen modules and resets their record counters, so
// that an installation starts without the demonstration data. The run is
// one transaction: every delete, every counter reset and the marker "data
// initialised" (Tllistp row -1, iPara7 = 20) succeed together or nothing
// changes. The attachments of the cleared modules go with them, rows and
// files, so that new records with the old ids do not inherit them.
class DataInitialiser
{
public:
    static constexpr int DemoDataPresent = 10;
    static constexpr int Initialised = 20;

    // The modules offered, by tree code (personal and settlement views left
    // out), captions and tables read back from the catalogue.
    static QList<DataInitModule> modules(bool *ok = nullptr);
    // Whether the marker still says the demonstration data is there.
    static bool hasDemoData();

    enum Status { Cleared, DeleteFailed, MarkerFailed };
    struct Outcome
    {
        Status status = Cleared;
        QStringList lines; // what the wizard's memo shows
        int failedModule = 0;
    };
    // Clears the checked rows; rows are numbered by their position in the
    // list (from 1). attachmentRoot is the folder that holds the stored
    // attachments' tree (the data folder).
    static Outcome clear(const QList<DataInitModule> &rows, const QString &attachmentRoot);
};
