#pragma once
// The card tests begin with an empty folder: a new database ships a few
// demonstration cards, which would mix with the cards each test adds.
#include <QtTest>
#include <sqlquery.h>

namespace CardFixture {

inline void emptyFolder()
{
    QVERIFY(SqlQuery::run(QStringLiteral("DELETE FROM tCustoms")));
    QVERIFY(SqlQuery::run(QStringLiteral("DELETE FROM tComs")));
}

} // namespace CardFixture
