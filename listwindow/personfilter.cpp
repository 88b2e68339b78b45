#include "personfilter.h"

#include "listquerybuilder.h"
#include <coremodules.h>

namespace {
bool inList(int m, std::initializer_list<int> l) { return std::find(l.begin(), l.end(), m) != l.end(); }
} // namespace

bool PersonFilter::offered(int m)
{
    return inList(m, {Module::Quote, Module::BusinessContact, Module::SalesBill, Module::Customer, Module::Dealer,
                      Module::CustomerContact, Module::DealerContact, Module::SupplierContact, Module::StaffExtra,
                      Module::SalesContract, Module::Supplier, Module::PurchaseContract});
}

bool PersonFilter::followsOwnRecordsRight(int m)
{
    return offered(m) && m != Module::Quote;
}

QString PersonFilter::plainCaption(int m)
{
    return m == Module::StaffExtra ? QStringLiteral("按人员附加记录过滤") : QStringLiteral("按业务员等过滤");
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
