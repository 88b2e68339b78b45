#pragma once
// Header-only helpers of the list-window tests (each test file is its own
// program).
#include <QDialog>
#include <QString>
#include <QTreeWidget>
#include <modulecatalogue.h>
#include <moduleform.h>
#include <session.h>
#include <sqlquery.h>
#include <modulelistwindow.h>

namespace ListWindowFixture {

// Stands in for the windows of other features that the list opens (the
// generic edit window, an editor, the deleted notice): records how it was
// opened.
class StandInDialog : public QDialog, public ModuleForm
{
public:
    StandInDialog(const QString &name, QWidget *parent)
        : QDialog(parent)
    {
        setObjectName(name);
    }
    void rolesApplied() override
    {
        opened << QStringLiteral("%1 %2 %3").arg(objectName()).arg(RequestedModuleNo).arg(RecordId);
    }
    static inline QStringList opened;
};

// Gives the administrator group (1) a rights row for a module, replacing any.
inline void grant(int moduleNo, const QString &rights, int iNew = 1, int iEdit = 1, int iDelete = 1,
                  int grantedCategory = 0)
{
    SqlQuery::run(QStringLiteral("DELETE FROM tllSysUserLicense WHERE iSerNo=:m AND iUserGroupNo=1"),
                     {{QStringLiteral("m"), moduleNo}});
    SqlQuery::run(QStringLiteral("INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo, iNew, iEdit, iDelete, "
                                    "iPrint, iExport, iReserve2, sPara1) VALUES ((SELECT COALESCE(MAX(iID),0)+1 FROM "
                                    "tllSysUserLicense), :m, 1, :n, :e, :d, 1, 1, :g, :r)"),
                     {{QStringLiteral("m"), moduleNo}, {QStringLiteral("n"), iNew}, {QStringLiteral("e"), iEdit},
                      {QStringLiteral("d"), iDelete}, {QStringLiteral("g"), grantedCategory}, {QStringLiteral("r"), rights}});
}

// The window as the dispatcher makes it for a module (a personal view gets
// its base module's table and the owner condition of the current user).
inline ModuleListWindow *openModule(int requested, int base, int styleMode = -1)
{
    const CatalogueRow row = *ModuleCatalogue::read(base);
    auto *w = new ModuleListWindow;
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->ModuleNo = base;
    w->RequestedModuleNo = requested;
    w->SortTypeNo = row.iSortTypeNo;
    ModuleListSetup s;
    s.TableName = s.DeleteTable = row.sTableName;
    s.SortNoField = row.sSortNoName;
    s.IdColumn = s.KeyColumn = row.sIDName;
    s.FilterMode = row.iFilterOrSqlTxt;
    s.ModuleFilter = row.iFilterOrSqlTxt == 1 ? row.sSqlTxt : row.sFilter;
    if (requested != base && row.iFilterOrSqlTxt == 0)
        s.ModuleFilter = ListQueryBuilder::personalViewCondition(requested, session().CurrentUserDbName, s.FilterParams);
    s.ModuleCaption = requested == base ? row.sTableNameAli : QStringLiteral("我的客户单位");
    s.TopicField = row.sTopicName;
    s.ModuleIcon = row.iMgIndex;
    s.OperatorName = session().CurrentUserName;
    w->setListSetup(s);
    w->setObjectName(QStringLiteral("My_Fm%1%2").arg(requested).arg(requested != base ? QStringLiteral("ex") : QString()));
    if (styleMode >= 0)
        w->SetDisplayStyle(styleMode);
    w->resize(1200, 700);
    return w;
}

// Shows the window and lists every record of the category tree's root.
inline void showAll(ModuleListWindow *w)
{
    w->FormShow();
    w->TV_Left->setCurrentItem(w->TV_Left->topLevelItem(0));
    w->FilterByCategory();
}

// Lists every record, goes to the first page of the list view and selects
// its first rows; their keys.
inline QList<int> selectFirstRows(ModuleListWindow *w, int rows)
{
    showAll(w);
    w->PageFirst();
    for (int i = 0; i < rows; ++i)
        w->LV_Main->topLevelItem(i)->setSelected(true);
    return w->selectedListIds();
}

} // namespace ListWindowFixture
