#pragma once
#include "excelimportjob.h"

#include <QDialog>
#include <memory>
#include <moduleform.h>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;
class CategoryComboBox;

// The workbook import wizard of a module: choose the file (or write the
// template first), check its title row, import with numbering, category
// and duplicate test, then settle the duplicates. Opened modally by the
// import command; SavedResult is 10 once rows were written.
class ExcelImportWizard : public QDialog, public ModuleForm
{
    Q_OBJECT
public:
    explicit ExcelImportWizard(QWidget *parent = nullptr);
    ~ExcelImportWizard() override;

    void rolesApplied() override;

    enum Page { FilePage = 0, ScanPage = 1, ImportPage = 2, DuplicatePage = 3, DonePage = 4 };
    void ShowPage(int page);
    int currentPage() const;

    // The commands of the wizard (public for tests and hosts).
    void ChooseFile();
    // Takes a chosen file: false, after the message, when it is no workbook.
    bool TakeFile(const QString &path);
    void WriteTemplate();
    void ScanFormat();
    void ImportData();
    void ImportDuplicates();
    void PickCategory();
    void CheckAll(QTreeWidget *list, bool invert);

    // The import category (code) the rows go to.
    QString ImportCategory;
    ExcelImportJob *job() const { return m_job.get(); }

    // Controls.
    QLabel *Lbl_Step[4] = {};
    QLabel *Img_Arrow = nullptr;
    QStackedWidget *Nb_Main = nullptr;
    QPushButton *BBtn_OpenFile = nullptr, *BBtn_Template = nullptr, *BBtn_Next1 = nullptr, *SBtn_Template = nullptr,
                *SBtn_Close = nullptr, *BBtn_Scan = nullptr, *BBtn_Next2 = nullptr, *BBtn_Back2 = nullptr,
                *BBtn_SelSort = nullptr, *BBtn_Import = nullptr, *BBtn_ImportDup = nullptr, *BBtn_BackDup = nullptr,
                *BBtn_Again = nullptr, *BBtn_Exit = nullptr;
    QLineEdit *Edt_FileName = nullptr;
    QTreeWidget *LV_InportFiled = nullptr, *Lv_StoreInport = nullptr;
    QLabel *Lbl_ScanResult = nullptr, *Lbl_Done = nullptr;
    QCheckBox *ChB_ColumnsOk = nullptr, *ChB_AutoNo = nullptr;
    QComboBox *CbB_Criterion = nullptr;
    CategoryComboBox *CbB_SortNo = nullptr;
    QProgressBar *PB_Inport = nullptr;
    QRadioButton *RBtn_New = nullptr, *RBtn_Over = nullptr;
    QPlainTextEdit *Mm_hint = nullptr;

private:
    void buildUi();
    QWidget *buildFilePage();
    QWidget *buildScanPage();
    QWidget *buildImportPage();
    QWidget *buildDuplicatePage();
    QWidget *buildDonePage();
    void fillColumnList();
    void fillDuplicates();
    void stripe(QTreeWidget *list);
    // Copies the ticks of the column list and the options into the job.
    void takeOptions();
    // Shows the refused rows; true when the user imports the good ones.
    bool confirmRefusals();
    // Runs a write with the cancellable progress dialog.
    ExcelImportJob::Result runWithProgress(const std::function<ExcelImportJob::Result(const ExcelImportJob::Progress &)> &write,
                                           int total);
    void appendLog(const QStringList &lines);
    // Tells in the log why the module is not imported and disables the
    // import; false when it may be imported.
    bool keepRefusal();
    bool reportFailure(const ExcelImportJob::Result &r);

    std::unique_ptr<ExcelImportJob> m_job;
    QList<ImportCriterion> m_criteria;
    int m_templateCount = 0;
    bool m_scanned = false;
};
