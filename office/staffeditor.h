#pragma once
#include "staffphoto.h"

#include <QMap>
#include <recordeditor.h>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

// The staff file "编辑人员档案": one row of tlhumaninfo with its pick
// lists, the own company the person belongs to, ten user-titled values and
// a photo.
class StaffEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit StaffEditor(QWidget *parent = nullptr);

    // "载入可选信息": fills every pick list again, keeping what is typed.
    // The lists are filled on demand: a new person fills them once, an
    // opened one shows its stored texts until the button is pressed.
    void LoadPickLists();
    bool pickListsLoaded() const { return m_listsLoaded; }
    // The photo commands.
    void choosePhoto();
    void clearPhoto();
    void viewPhoto();
    void DrawPhotoPlaceholder();

    const StaffPhoto &photo() const { return m_photo; }
    QWidget *control(const QString &column) const { return m_controls.value(column); }
    QComboBox *customCombo(int n) const;

    QTabWidget *PC_Main = nullptr;
    QToolButton *Sbtn_InBaInfo = nullptr;
    QLineEdit *Edt_sName = nullptr;
    QLineEdit *Edt_sCompany = nullptr;
    QToolButton *SBtn_sCompany = nullptr;
    QLineEdit *Edt_fworkpos = nullptr;
    QLineEdit *Edt_iage = nullptr;
    QWidget *Pnl_EmPhoto = nullptr;
    QLabel *imgPhoto = nullptr;
    QToolButton *btnViewTrue = nullptr;
    QToolButton *Sbtn_AddEmPhoto = nullptr;
    QToolButton *Sbtn_DelEmPhoto = nullptr;
    QPushButton *BBtn_SelfField = nullptr;

protected:
    void afterNewRecord() override;
    bool checkBeforeCategory() override;
    bool checkBeforeSave() override;
    void beforeWrite(RecordSave &save) override;
    void afterLoad(const QVariantMap &row) override;
    void afterSave(bool inserted) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPages();
    void showPhotoFile(const QString &path, bool reportFailure);

    StaffPhoto m_photo;
    bool m_photoPrepared = false;
    QString m_photoId, m_photoName;
    QMap<QString, QWidget *> m_controls;
    bool m_listsLoaded = false;
};
