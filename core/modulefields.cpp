#include "modulefields.h"

#include <dbconnection.h>
#include <sqlident.h>
#include <tadoqueryex.h>

std::optional<QList<ModuleFields::Title>> ModuleFields::customTitles(int moduleNo)
{
    TADOQueryEx q(QStringLiteral(
        "SELECT sFieldName,sFieldNameAli FROM TllMyFiled_f WHERE (iSerNo=:m) AND (iCustomField=1) ORDER BY iNo"));
    q.bind(QStringLiteral("m"), moduleNo);
    if (!q.open())
        return std::nullopt;
    QList<Title> titles;
    while (q.next())
        titles << Title{q.str(QStringLiteral("sFieldName")), q.str(QStringLiteral("sFieldNameAli"))};
    return titles;
}

std::optional<bool> ModuleFields::isFlagged(const QString &field, int moduleNo)
{
    TADOQueryEx q(QStringLiteral("SELECT iReserve1 FROM TllMyFiled_f WHERE (iSerNo=:m) AND (")
                  + DbConnection::caseInsensitiveLike(QStringLiteral("sFieldName"), QStringLiteral(":f"))
                  + QStringLiteral(")"));
    q.bind(QStringLiteral("m"), moduleNo).bind(QStringLiteral("f"), SqlIdent::escapeLike(field));
    if (!q.open())
        return std::nullopt;
    return q.next() && q.integer(QStringLiteral("iReserve1")) == 1;
}
