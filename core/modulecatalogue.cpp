/*
 * Reads and updates rows of TllMyTable_f, each found by its module number in iSerNo. The texts for
 * tables, columns, filters, SQL and library functions pass through the scrambler under one key,
 * while the owner code and the note are kept plain. Nothing is cached, so each call queries the
 * database again.
 */
#include "modulecatalogue.h"

#include "textscrambler.h"

#include <sqlquery.h>

QString ModuleCatalogue::scramble(const QString &text)
{
    // The key has to be the one unscramble uses, or texts scrambled here would no longer read
    // back.
    return TextScrambler::scramble(text, TextScrambler::CatalogueKey);
}

QString ModuleCatalogue::unscramble(const QString &stored)
{
    return TextScrambler::unscrambleOrEmpty(stored, TextScrambler::CatalogueKey);
}

std::optional<CatalogueRow> ModuleCatalogue::read(int moduleNo)
{
    SqlQuery q(QStringLiteral("SELECT * FROM TllMyTable_f WHERE iSerNo=:n"));
    q.bind(QStringLiteral("n"), moduleNo);
    // A missing row and a failed query look alike to the caller of read; memo keeps the two apart.
    if (!q.open() || !q.next())
        return std::nullopt;
    CatalogueRow r;
    r.iSerNo = q.integer(QStringLiteral("iSerNo"));
    r.sTableName = unscramble(q.str(QStringLiteral("sTableName")));
    r.sTableNameAli = unscramble(q.str(QStringLiteral("sTableNameAli")));
    r.sIDName = unscramble(q.str(QStringLiteral("sIDName")));
    r.sSortNoName = unscramble(q.str(QStringLiteral("sSortNoName")));
    // Stored plain, like sMemo below. Passing it through unscramble could turn a valid code into
    // an empty text.
    r.sOwnerSortNo = q.str(QStringLiteral("sOwnerSortNo"));
    r.iMgIndex = q.integer(QStringLiteral("iMgIndex"));
    r.iValue = q.integer(QStringLiteral("iValue"));
    r.ishow = q.integer(QStringLiteral("ishow"));
    r.iUnExtrs = q.integer(QStringLiteral("iUnExtrs"));
    r.iStatCurr = q.integer(QStringLiteral("iStatCurr"));
    r.iSortTypeNo = q.integer(QStringLiteral("iSortTypeNo"));
    r.iFilterOrSqlTxt = q.integer(QStringLiteral("iFilterOrSqlTxt"));
    r.sFilter = unscramble(q.str(QStringLiteral("sFilter")));
    r.sSqlTxt = unscramble(q.str(QStringLiteral("sSqlTxt")));
    r.iMysys = q.integer(QStringLiteral("iMysys"));
    r.sDllName = unscramble(q.str(QStringLiteral("sDllName")));
    r.sDllFun = unscramble(q.str(QStringLiteral("sDllFun")));
    r.iExoFM = q.integer(QStringLiteral("iExoFM"));
    r.sTopicName = unscramble(q.str(QStringLiteral("sTopicName")));
    r.sMemo = q.str(QStringLiteral("sMemo"));
    return r;
}

bool ModuleCatalogue::listed(int moduleNo)
{
    SqlQuery q(QStringLiteral("SELECT iSerNo FROM TllMyTable_f WHERE iSerNo=:n"));
    q.bind(QStringLiteral("n"), moduleNo);
    // ModuleDispatcher::open refuses a module without a rights row only when this returns true, so
    // answering false on a failed query would let the module through.
    if (!q.open())
        return true;
    return q.next();
}

std::optional<QString> ModuleCatalogue::memo(int moduleNo)
{
    SqlQuery q(QStringLiteral("SELECT sMemo FROM TllMyTable_f WHERE iSerNo=:n"));
    q.bind(QStringLiteral("n"), moduleNo);
    if (!q.open())
        return std::nullopt;
    return q.next() ? q.str(QStringLiteral("sMemo")) : QString();
}

bool ModuleCatalogue::setMemo(int moduleNo, const QString &text)
{
    // Written without scramble because read and memo return sMemo unchanged. An UPDATE adds no
    // row, so for a module without one nothing is stored.
    return SqlQuery::run(QStringLiteral("UPDATE TllMyTable_f SET sMemo=:m WHERE iSerNo=:n"),
                            {{QStringLiteral("m"), text}, {QStringLiteral("n"), moduleNo}});
}
