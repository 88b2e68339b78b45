#pragma once
#include <QWidget>
#include <backuptoolform.h>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QProgressDialog;
class QPushButton;
class QRadioButton;
class QTimeEdit;

// The database tool "数据库工具": backup by hand, compaction, restore and
// the weekly automatic-backup schedule; it also makes the automatic daily
// backup when the main window's backup clock finds its time has come.
class DatabaseToolWindow : public QWidget, public BackupToolForm
{
    Q_OBJECT
public:
    explicit DatabaseToolWindow(QWidget *parent = nullptr);

    QString DatabaseFileName;

    bool BackupDatabase(int Mode) override;
    void showAutomaticBackupDone(const QString &text) override;

    // The folder of backups and work files.
    static QString backupFolder();

    // Chooses the file of a save (backup) or open (restore) dialog; tests
    // replace it. An empty result is a cancel.
    using FileChooser = std::function<QString(bool save, const QString &folder, const QString &fileName)>;
    static void setFileChooser(FileChooser chooser);

protected:
    void showEvent(QShowEvent *e) override;

private:
    void BBT_BackupClick();
    void BBT_RepaireClick();
    void BBT_RestoreClick();
    void SBtn_SaveAbkSetClick();
    void loadSchedule();
    QString liveFile() const;
    // When the work left the program without its database (it did not open
    // again), says so and ends the program.
    void endWithoutDatabase();
    // Runs work with a progress dialog (by hand) or without (automatic),
    // keeping the program responsive meanwhile.
    bool withProgress(const QString &label, bool shown, const std::function<bool(const std::function<void(int)> &)> &work);

    QPushButton *BBT_Backup, *BBT_Repaire, *BBT_Restore, *BitBtn2, *SBtn_SaveAbkSet;
    QCheckBox *Chb_CanAutoBak;
    QRadioButton *Rbtn_ByTime, *RBtn_SerFisrtRun;
    QTimeEdit *DTE_AutoBakTime;
    std::array<QCheckBox *, 7> m_days{};
    QLabel *Lbl_AutoDb;
    bool m_busy = false;
};
