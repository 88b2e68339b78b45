#pragma once
#include <QString>
#include <QVariantMap>

// The person filter of a list ("按业务员等过滤"): the records of one staff
// member, added to the module's own condition from the catalogue, which it
// never replaces.
class PersonFilter
{
public:
    // Lists that offer the filter.
    static bool offered(int requestedModuleNo);
    // Lists limited to the user's own records when the group has no right to
    // see others' (rights position 5).
    static bool followsOwnRecordsRight(int requestedModuleNo);
    // The check box caption with no one picked.
    static QString plainCaption(int requestedModuleNo);
    // The test of a person's records for a module (empty for modules
    // without one); the name is bound.
    static QString personCondition(int requestedModuleNo, const QString &name, QVariantMap &params);

    void setModuleCondition(const QString &filter, const QVariantMap &params);
    // An empty name clears the person.
    void setPerson(int requestedModuleNo, const QString &name);
    QString person() const { return m_person; }
    // The module's condition and the person's test together.
    QString condition() const;
    QVariantMap params() const;
    // The person's test alone (empty when none).
    QString personPart() const { return m_personSql; }
    QVariantMap personParams() const { return m_personParams; }

private:
    QString m_moduleSql;
    QVariantMap m_moduleParams;
    QString m_person;
    QString m_personSql;
    QVariantMap m_personParams;
};
