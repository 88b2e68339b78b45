#pragma once
#include <QDialog>
#include <QList>
#include <moduleform.h>

class QStatusBar;
class QTableWidget;
class QToolButton;

// "修改自定义标题": the titles of a module's user-defined columns (column
// catalogue rows with iCustomField 1), changed in one grid and saved
// together. Opened by CustomTitles::edit with ModuleNo set.
class CustomTitlesDialog : public QDialog, public ModuleForm
{
    Q_OBJECT
public:
    explicit CustomTitlesDialog(QWidget *parent = nullptr);
    ~CustomTitlesDialog() override;

    // Reads the module's custom columns into the grid; false after a
    // database error (the grid keeps what it had).
    bool LoadTitles();
    // Saves every changed title (trimmed) in one go and closes with OK;
    // after a database error nothing is saved and the window stays open.
    bool SaveTitles();

    QTableWidget *SG_Main = nullptr;
    QToolButton *SBtn_Reset = nullptr;
    QToolButton *SBtn_Save = nullptr;
    QToolButton *SBtn_Close = nullptr;

    static constexpr int IdColumn = 0;
    static constexpr int NoColumn = 1;
    static constexpr int OldColumn = 2;
    static constexpr int ArrowColumn = 3;
    static constexpr int NewColumn = 4;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_loaded = false;
};
