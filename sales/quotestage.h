#pragma once
#include <QString>
#include <QVariant>

// A quote's sales stage is kept by the key of the stage's lookup entry
// (tlsalechance.iSaleFlow, an IDinfo of the stage list) beside the name as
// typed (sSaleFlow), so that a stage renamed later keeps its quotes. A
// quote written without the key (a file of an earlier version, a writer
// that knows only the name) has none, and is matched by its name.
class QuoteStage
{
public:
    // The key of the stage named name, blanks around either not counting (of
    // two stages of one name the first in the stages' order); null when no
    // stage has that name or the stages cannot be read.
    static QVariant keyOf(const QString &name);
    // What a save of a quote writes: the key it was loaded with while its
    // stage name is the one loaded, else the key of the name shown now.
    static QVariant keyToSave(const QString &loadedName, const QVariant &loadedKey, const QString &name);
    // Brings a database of an earlier version up to date, once and all or
    // nothing: adds the key column where it is missing, keys the quotes
    // without a key by their stage names, and makes the indexes the sales
    // funnel counts through in place of the earlier ones. Costs next to
    // nothing when that was done.
    static bool ensureKeys(QString *error);
};
