#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// The candidate queries of the record picker. Typed search texts and
// category codes are bound values; table and column names are checked
// identifiers, and the caller's condition text is code, not typed text.
class RecordPickerQuery
{
public:
    static constexpr int MaxRows = 100;

    QString table;
    QStringList fields;      // at least two checked column names
    QString whereText;       // caller's condition (QueryMode 1: whole statement, which a search applies to partners only)
    // Values the caller's condition names as parameters (":name" or "name").
    QVariantMap whereParams;
    int queryMode = 0;
    int moduleNo = 0;
    QString categoryPrefix;  // the group's allowed subtree; empty = all

    QString sql;
    QVariantMap params;

    // False when the table or a field is not a plain identifier.
    bool valid() const;
    // Candidates of a category (code = part of the item before "|").
    bool buildCategory(const QString &code);
    // Candidates whose columns contain the text or whose number starts with it.
    bool buildSearch(const QString &text);
    struct Candidate
    {
        int id = 0;         // iID
        QStringList texts;  // one per field
    };
    // Runs the built statement: at most MaxRows candidates; nothing when it
    // fails.
    std::optional<QList<Candidate>> candidates() const;

private:
    QString categoryCondition();
    void bindWhereParams();
};
