#include "personfilter.h"

#include "listquerybuilder.h"
#include <moduletraitsregistry.h>

// A list is filtered by the people its records name: the owner columns its
// folder declares.
bool PersonFilter::offered(int m)
{
    const ModuleTraits &t = ModuleTraitsRegistry::get(m);
    return !t.OwnerColumns.isEmpty() || !t.OwnerListColumns.isEmpty();
}

bool PersonFilter::followsOwnRecordsRight(int m)
{
    return offered(m) && !ModuleTraitsRegistry::get(m).List.PersonFilterFree;
}

QString PersonFilter::plainCaption(int m)
{
    const QString &own = ModuleTraitsRegistry::get(m).List.PersonFilterCaption;
    return own.isEmpty() ? QStringLiteral("按业务员等过滤") : own;
}

QString PersonFilter::personCondition(int m, const QString &name, QVariantMap &params)
{
    // The owner tests of the list builder, under names of their own so that
    // a personal view's owner test can stand beside them.
    QVariantMap own;
    QString sql = ListQueryBuilder::personCondition(m, name, own);
    for (const char *key : {"qvOwnerHead", "qvOwnerTail", "qvOwnerMid", "qvOwner"}) {
        const QString from = QString::fromLatin1(key);
        QString to = from;
        to.replace(QStringLiteral("qvOwner"), QStringLiteral("qvPerson"));
        sql.replace(QLatin1Char(':') + from, QLatin1Char(':') + to);
        if (own.contains(from))
            params.insert(to, own.value(from));
    }
    return sql;
}

void PersonFilter::setModuleCondition(const QString &filter, const QVariantMap &params)
{
    m_moduleSql = filter;
    m_moduleParams = params;
}

void PersonFilter::setPerson(int m, const QString &name)
{
    m_person = name.trimmed();
    m_personParams.clear();
    m_personSql = m_person.isEmpty() ? QString() : personCondition(m, m_person, m_personParams);
}

QString PersonFilter::condition() const
{
    if (m_personSql.isEmpty())
        return m_moduleSql;
    if (m_moduleSql.trimmed().isEmpty())
        return m_personSql;
    return QLatin1Char('(') + m_moduleSql + QStringLiteral(") AND ") + m_personSql;
}

QVariantMap PersonFilter::params() const
{
    QVariantMap p = m_moduleParams;
    p.insert(m_personParams);
    return p;
}
