#pragma once
#include "myfilefolder.h"

#include <QWidget>
#include <memory>
#include <moduleform.h>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QShowEvent;
class QStackedWidget;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// "我的文件夹": each user's documents in the attachment store, private,
// shared with chosen users or public, with a 150 MB quota per user.
class MyFolderWindow : public QWidget, public ModuleForm
{
    Q_OBJECT
public:
    explicit MyFolderWindow(QWidget *parent = nullptr);
    ~MyFolderWindow() override;

    void rolesApplied() override;

    // Commands (public for tests and hosts).
    void Listing(const QString &search = QString());
    void Search();
    void Upload();
    // Uploads a chosen file (steps after the open dialog).
    void UploadFile(const QString &path);
    void OpenSelected(int command);   // 2 open in place, 3 save a copy
    void DeleteSelected();
    void SaveMemo();
    void SetPrivate();
    void SetPublic();
    void SetShared();
    void MessageCreator();
    void SetIconView(bool icons);
    int selectedId() const;
    int usedKb() const { return m_used; }

    // Controls.
    QToolBar *TBar_Main = nullptr;
    QToolButton *TBtn_Close = nullptr, *TBtn_Refresh = nullptr, *TBtn_Add = nullptr, *TBtn_Delete = nullptr,
                *TBtn_Open = nullptr, *TBtn_Search = nullptr, *TBtn_ViewStyle = nullptr;
    QLineEdit *Edt_Search = nullptr;
    QCheckBox *ChB_OwnOnly = nullptr;
    QLabel *Lbl_Statistics = nullptr, *Lbl_Quota = nullptr;
    QPlainTextEdit *Mm_Detail = nullptr, *Mm_Memo = nullptr;
    QStackedWidget *Nb_Views = nullptr;
    QTreeWidget *LV_sOwner = nullptr, *LV_Attach = nullptr;
    QListWidget *LV_Icons = nullptr;
    QMenu *PMN_List = nullptr, *PMN_Memo = nullptr;
    QAction *PMN_Upload = nullptr, *PMN_Open = nullptr, *PMN_Delete = nullptr, *PMN_SaveAs = nullptr,
            *PMN_Share = nullptr, *PMN_Public = nullptr, *PMN_Private = nullptr, *PMN_Message = nullptr,
            *PMN_SaveMemo = nullptr;
    QLabel *Lbl_Status[3] = {};

protected:
    void showEvent(QShowEvent *e) override;

private:
    void buildUi();
    void selectionChanged();
    void selectId(int id);
    // The selected row, or nothing after the refusal when none is (nothing
    // is said for an empty refusal).
    std::optional<MyFileRow> selected(const QString &refusal) const;
    bool ownedByMe(const MyFileRow &row, const QString &refusal) const;
    bool attachmentsAvailable() const;
    void paintRow(QTreeWidgetItem *item, const MyFileRow &row);

    std::unique_ptr<MyFileFolder> m_folder;
    QList<MyFileRow> m_rows;
    QString m_user;
    int m_used = 0;
    bool m_shown = false;
};
