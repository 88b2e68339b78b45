#pragma once
#include "listcolumncatalogue.h"
#include "relatedtabs.h"

#include <QColor>
#include <QList>
#include <QString>

class ListRowsModel;
class ModuleRightsCache;
class QWidget;

// What the panes of the module list window (print and export, statistics,
// related records, record overview) need from the window. The window
// implements it, so that a pane never includes the window and the window
// can include its panes.
class ListWindowHost
{
public:
    // The window, as the parent of dialogs and for its title and icon.
    virtual QWidget *hostWidget() = 0;

    // The module listed, as the dispatcher handed it over.
    virtual int moduleNo() const = 0;
    virtual int requestedModuleNo() const = 0;
    virtual QString rightsText() const = 0;
    virtual QString tableName() const = 0;
    virtual QString keyColumn() const = 0;
    virtual QString moduleCaption() const = 0;
    // The rights on the module (entry 0) and its related tabs (entry n + 1),
    // the latter read when first needed.
    virtual ModuleRightsCache &rightsCache() = 0;
    virtual void LoadModuleRights(int moduleNo, int index) = 0;
    // Per-user values of the module's list.
    virtual QString ReadSetting(const QString &name) const = 0;
    virtual void WriteSetting(const QString &name, const QString &value) = 0;

    // What the list shows.
    virtual int displayMode() const = 0;
    virtual int currentRecordId() const = 0;
    // Reads the current record's row again (a related record saved below
    // may have changed it: an account's balance after a receipt); with
    // allShown every row shown (a transfer changes its other account too).
    virtual void rereadRecords(bool allShown) = 0;
    virtual QString presetCategory() const = 0;
    virtual ListRowsModel *rowsModel() const = 0;
    virtual QList<ListColumn> checkedColumns() const = 0;
    virtual void BuildColumnList() = 0;
    virtual QColor stripeColor() const = 0;
    // The text of the print caption box (Mm_PrSetCapt), with what the list
    // last set in it.
    virtual QString printCaption() const = 0;

    // The statistics page.
    virtual void setStatGrouping(int grouping) = 0;
    virtual void RefreshStatistics() = 0;
    virtual void ApplyStatisticsGrouping() = 0;
    virtual void ApplyStatisticsPeriod() = 0;

    // The related records below the list and the record overview.
    virtual QList<RelatedTab> relatedTabs() const = 0;
    // Lays the window out for the record overview and back.
    virtual void enterOverviewLayout(bool on) = 0;
    // The open record overview follows the list's current record.
    virtual void overviewFollow(int id) = 0;

protected:
    ~ListWindowHost() = default;
};
