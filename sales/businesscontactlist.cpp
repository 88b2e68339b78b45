/*
 * Builds the tree view for contacts, loads it with rows that SalesReads returns, and opens the
 * contact editor through RecordOpener. The class keeps no state of its own: the view carries it,
 * with each contact's id stored in the first column of its item under Qt::UserRole.
 */
#include "businesscontactlist.h"

#include "salesmodules.h"
#include "salesreads.h"

#include <QTreeWidget>
#include <dialogs.h>
#include <rightsstore.h>
#include <session.h>
#include <recordopener.h>
#include <rights.h>
#include <gridtools.h>

QTreeWidget *BusinessContactList::createView(QWidget *parent)
{
    auto *view = new QTreeWidget(parent);
    view->setObjectName(QStringLiteral("LV_Business"));
    view->setRootIsDecorated(false);
    view->setHeaderLabels({QStringLiteral("日期"), QStringLiteral("方式"), QStringLiteral("联系主题"), QStringLiteral("业务员"),
                           QStringLiteral("备注说明")});
    view->setHeaderHidden(true);
    view->setAlternatingRowColors(true);
    view->setStyleSheet(QStringLiteral("QTreeWidget { background: white; alternate-background-color: #EEEEEE; }"));
    return view;
}

void BusinessContactList::fill(QTreeWidget *view, int module, int id)
{
    if (id < 1) {
        view->clear();
        return;
    }
    const std::optional<RowSet> r = SalesReads::businessContacts(module, id);
    if (!r) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误20100715-01！"));
        return;
    }
    view->clear();
    // The order here matches the header labels after the date: entry c goes to column c + 1, so
    // "sType" at 0 lands in column 1. A new column means changing this array, the labels and both
    // loop limits together.
    static const char *const columns[] = {"sType", "sName", "performer", "sMemo"};
    for (qsizetype row = 0; row < r->size(); ++row) {
        auto *item = new QTreeWidgetItem(view);
        const QDateTime when = r->dateTime(row, QStringLiteral("dBegDate"));
        item->setText(0, when.isValid() ? when.toString(QStringLiteral("yyyy-MM-dd")) : QString());
        for (int c = 0; c < 4; ++c)
            item->setText(c + 1, r->text(row, QString::fromLatin1(columns[c])));
        item->setData(0, Qt::UserRole, r->integer(row, QStringLiteral("iID")));
        // A long memo is cut by the column; the tip shows the whole row.
        const QString tip = GridTools::itemText(view, item);
        for (int c = 0; c < 5; ++c)
            item->setToolTip(c, tip);
    }
}

void BusinessContactList::open(int parentId, int parentModule, int contactId)
{
    using namespace SalesModules;
    const Session &s = session();
    // The full module wins when the tree holds it, even if the personal one is there too. The
    // rights are then read for the module chosen here, while BusinessContact is passed as the
    // module beside it either way.
    const int requested = Rights::inTree(BusinessContact, 0) ? BusinessContact : OwnBusinessContacts;
    RecordOpener::open(parentId > 0 ? parentId : -1, BusinessContact, requested, contactId, QString(),
                       RightsStore::rightsOf(s.CurrentUserGroupNo, requested), parentModule);
}
