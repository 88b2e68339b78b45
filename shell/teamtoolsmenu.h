#pragma once
#include <QMenu>

// The main window's tools: the company-wide analyses a sales manager reads
// and the product cost calculation, each offered only to users whose module
// tree holds the module it works on.
class TeamToolsMenu : public QMenu
{
    Q_OBJECT
public:
    explicit TeamToolsMenu(QWidget *parent = nullptr);

    // Shows the entries the logged-in user may use; false when none is left.
    bool refresh();

private:
    void run(QAction *entry);
};
