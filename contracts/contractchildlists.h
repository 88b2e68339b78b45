#pragma once
#include "contractkind.h"

#include <QList>
#include <QStringList>
#include <optional>
#include <rowset.h>

// The lists of records kept under a contract that its detail tabs show:
// progress, changes, settlements and business contacts, with their tables,
// child modules and grid columns; read without any widget.
class ContractChildLists
{
public:
    enum List { Progress, Change, Settlement, Business };

    struct Spec
    {
        QString table;
        int childModule = 0;      // the module of the child editor
        QString editorName;       // the child editor's form name
        QStringList columns;      // grid columns, in order
        QStringList titles;
    };
    static Spec spec(List list, const ContractKind &kind);

    // The rows of contract id. A contract not yet saved (id below 1) has
    // none of its own: it lists only the business contacts added to it
    // meanwhile (pending), never rows that belong to no contract. Nothing,
    // with the error, when the statement fails.
    static std::optional<RowSet> load(List list, const ContractKind &kind, int id, const QList<int> &pending = {},
                                      QString *error = nullptr);

    // The business contacts with ids above afterId that name no contract of
    // the kind: those just added to an unsaved contract.
    static QList<int> unlinkedContactsAfter(const ContractKind &kind, int afterId);
    static int lastContactId();
    // Links contacts to contract id (inside the contract's save).
    static bool linkContacts(const ContractKind &kind, int id, const QList<int> &contacts);
    // The ids as the list of an IN (...): numbers only, nothing typed.
    static QString idList(const QList<int> &ids);
};
