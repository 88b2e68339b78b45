#pragma once
#include "listquerybuilder.h"

#include <QString>
#include <optional>
#include <rowset.h>

// The statements of the related-records panel. The selected record's id,
// the product number and what the user typed into the related search are
// bound values; a stored link condition is spliced as it stands, with its
// "%s" places taking the search text as a bound value.
class RelatedQuery
{
public:
    struct Input
    {
        QString table;
        int moduleNo = 0;           // the list's module (the link column is "iFK" + it)
        int requestedModuleNo = 0;
        int tabModule = 0;
        int id = 0;
        int linkMode = 0;           // 0 condition, 1 statement with :MyPKID
        QString linkText;
        QString searchText;
        int dataStructureVersion = 1012;
        bool ordered = true;        // "ORDER BY dDATE DESC"
    };
    // Empty sql when there is nothing to read (id 0 or below).
    static BuiltQuery related(const Input &in);

    // Lines of all of a partner's documents; empty sql when the pair has none.
    static BuiltQuery partnerLines(int id, int moduleNo, int tabModule);
    static bool hasPartnerLines(int moduleNo, int tabModule);
    // The line module whose columns show partner lines (6017 -> 6018 ...).
    static int lineModule(int tabModule);

    static BuiltQuery productNumber(int productId);
    // The product's lines of a tab; empty sql for another tab.
    static BuiltQuery productLines(int tabModule, const QString &number, const QString &warehouse);

    // The rows of one of these statements; nothing on a database error.
    static std::optional<RowSet> read(const BuiltQuery &statement);

    // A link condition with its "%s" places as the bound :aSearch (inside a
    // quoted text the text is joined around it); other "%" stay as they are.
    static QString bindSearchPlaces(const QString &linkText, bool *used = nullptr);
};
