// The contract editor's prints: report previews of the contract with its
// clauses, products or both, the contract as fixed-width text (a report or
// the text print window), the fax header, the renaming of the number and
// amount captions, and the HTML template filled with the contract.
#include "contractprints.h"

#include "clausegrid.h"
#include "contractclauses.h"
#include "contractclausetab.h"
#include "contractform.h"
#include "contractparties.h"
#include "contractproducttab.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <dialogs.h>
#include <formlauncher.h>
#include <formreport.h>
#include <listexport.h>
#include <moduleform.h>
#include <optionaldateedit.h>
#include <productlineframe.h>
#include <productlinemodel.h>
#include <productlineprint.h>
#include <productmodules.h>
#include <reportdocument.h>
#include <rowset.h>
#include <session.h>
#include <singlewindows.h>
#include <templateprint.h>
#include <textprintform.h>
#include <waitcursor.h>
#include <usersettings.h>
#include <rights.h>

namespace {
// Handed to Rights::check() by the text print and the HTML print, which do their work here without
// going through the editor's printReport().
const int PrintRight = 14;
// Rows above this one in the product grid are not printed. The title row itself is, as the first
// of productGridRows().
const int ClassicTitleRow = 3;
// Counted from 0 and included, so each printed row has 13 cells.
const int ClassicLastColumn = 12;

QString text(const QWidget *w)
{
    return RecordEditor::shownText(w).trimmed();
}
} // namespace

ContractPrints::ContractPrints(ContractForm *editor) : QObject(editor), m_editor(editor)
{
}

// LV_Print and Lbl_PrintCount are hidden and serve as a staging place: a print fills the list and
// sets or clears the summary, and listReport() reads both. The editor's panel, Pnl_Print and
// CHB_ShowFaxT must exist before this runs.
void ContractPrints::build()
{
    LV_Print = new QTreeWidget(m_editor);
    LV_Print->setObjectName(QStringLiteral("LV_Print"));
    LV_Print->setRootIsDecorated(false);
    LV_Print->hide();
    Lbl_PrintCount = new QLabel(m_editor);
    Lbl_PrintCount->setObjectName(QStringLiteral("Lbl_PrintCount"));
    Lbl_PrintCount->hide();

    // The fax lines print above the contract when the header is on.
    Edt_FaxTo = new QLineEdit(m_editor->Pnl_Print);
    Edt_FaxTo->setObjectName(QStringLiteral("Edt_FaxTo"));
    Edt_FaxTo->setToolTip(QStringLiteral("如果您需要打印，此处可以填写[传真给]："));
    Edt_FaxcFrom = new QLineEdit(m_editor->Pnl_Print);
    Edt_FaxcFrom->setObjectName(QStringLiteral("Edt_FaxcFrom"));
    Edt_FaxcFrom->setToolTip(QStringLiteral("如果您需要打印，此处可以填写[传真来自]："));
    // Read once, before either field is added, so both share one new row: columns 0 to 2 and
    // columns 3 to 5. Asked again after the first addWidget, rowCount() would already be one
    // higher.
    const int row = m_editor->panelGrid()->rowCount();
    m_editor->panelGrid()->addWidget(Edt_FaxTo, row, 0, 1, 3);
    m_editor->panelGrid()->addWidget(Edt_FaxcFrom, row, 3, 1, 3);
    Edt_FaxTo->hide();
    Edt_FaxcFrom->hide();
    // clicked comes from the user, not from setChecked(), so setting the box in code neither loads
    // nor stores the fax line.
    connect(m_editor->CHB_ShowFaxT, &QCheckBox::clicked, this, &ContractPrints::CHB_ShowFaxTClick);

    PMN_Print = m_editor->createPrintMenu();
    // Adds one entry with the object name by which it can be found, and runs the given function
    // when it is chosen. The connection ends with this object.
    auto item = [this](QMenu *menu, const char *name, const char *caption, std::function<void()> run) {
        QAction *a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, std::move(run));
        return a;
    };
    QMenu *economy = PMN_Print->addMenu(QStringLiteral("打印(节约模式)并可导为Excel(多页将分工作表)"));
    economy->menuAction()->setObjectName(QStringLiteral("PMN_P_ConToExcel"));
    item(economy, "PMN_P_ConToExcelFont9", "按小5号字打印", [this] { printContract(PrintForm::TextSmall); });
    item(economy, "N51", "按5号字打印", [this] { printContract(PrintForm::TextNormal); });
    QMenu *both = PMN_Print->addMenu(QStringLiteral("打印合同信息条款产品"));
    both->menuAction()->setObjectName(QStringLiteral("PMN_P_ConListAndPro"));
    item(both, "N2", "不带表格线", [this] { printContract(PrintForm::CombinedPlain); });
    item(both, "N1", "带表格线", [this] { printContract(PrintForm::CombinedGrid); });
    item(PMN_Print, "PMN_P_ConList", "打印合同信息和条款.", [this] { printContract(PrintForm::ClauseList); });
    item(PMN_Print, "PMN_P_ConPro", "打印合同信息和产品.", [this] { printContract(PrintForm::ProductList); });
    item(PMN_Print, "PMN_P_ConToText", "打印导为文本(可自由编辑或另存)", [this] { PMN_P_ConToTextClick(); });
    item(PMN_Print, "N6", "单独打印合同条款.", [this] { printContract(PrintForm::ClausesAlone); });
    PMN_Print->addSeparator();
    item(PMN_Print, "PMN_P_NametoDD", "临时将[合同]改为[订单]", [this] { PMN_P_NametoDDClick(); });
    item(PMN_Print, "PMN_P_NametoXY", "临时将[合同]改为[协议]", [this] { PMN_P_NametoXYClick(); });
    item(PMN_Print, "PMN_P_ZDY_Html01", "自定义打印(Htm格式).", [this] { PMN_P_ZDY_Html01Click(); });
}

bool ContractPrints::showDiscount() const
{
    return session().ShowDiscount == 1;
}

// The first row returned is the grid's title row, and each row has the same number of cells, so
// the text builders can go by column position.
QList<QStringList> ContractPrints::productGridRows() const
{
    // The classic grid from its title row to its last line.
    QList<QStringList> rows;
    const QTableWidget *g = m_editor->frame()->grid();
    for (int r = ClassicTitleRow; r < g->rowCount(); ++r) {
        QStringList cells;
        // A cell without an item becomes an empty string instead of being skipped; otherwise the
        // cells after it would move one column to the left.
        for (int c = 0; c <= ClassicLastColumn; ++c)
            cells << (g->item(r, c) ? g->item(r, c)->text() : QString());
        // A line with nothing from column 3 on is dropped, even when its first three cells hold
        // something such as a running number. The title row is exempt from this test.
        if (r > ClassicTitleRow && cells.mid(3).join(QString()).trimmed().isEmpty())
            continue;
        rows << cells;
    }
    return rows;
}

// Taken from the clause grid in the window, so clauses edited but not yet saved print as they
// stand there.
QList<ContractPrintText::Clause> ContractPrints::clauseRows() const
{
    QList<ContractPrintText::Clause> l;
    for (const ContractClauses::Row &r : m_editor->clauses()->SG_Main->clauses())
        l << ContractPrintText::Clause{r.value(ContractClauses::NumberCell), r.value(ContractClauses::TextCell)};
    return l;
}

// Fills LV_Print in one of two shapes. With columns it shows the clauses as number and text and
// ignores lines and title; without, each line becomes a row of a single column under the title. An
// empty title makes listReport() leave the header row out.
void ContractPrints::fillPrintList(const QStringList &lines, const QString &title, bool withColumns)
{
    LV_Print->clear();
    if (withColumns) {
        LV_Print->setColumnCount(2);
        LV_Print->setHeaderLabels({QStringLiteral("No"), QStringLiteral("相关条款")});
        LV_Print->setColumnWidth(0, 18);
        LV_Print->setColumnWidth(1, 590);
        // An item built on the tree belongs to it, so the clear() of the next print deletes it.
        for (const ContractPrintText::Clause &c : clauseRows())
            new QTreeWidgetItem(LV_Print, {c.number, c.text});
        return;
    }
    LV_Print->setColumnCount(1);
    LV_Print->setHeaderLabels({title});
    LV_Print->setColumnWidth(0, 610);
    for (const QString &l : lines)
        new QTreeWidgetItem(LV_Print, {l});
}

// Gathers the contract from the controls, not from the table, so it prints what the window shows,
// unsaved edits included. The party fields are looked up on the parties' tab, which must have been
// built.
QStringList ContractPrints::contractTextLines()
{
    ContractPrintText::Contract c;
    c.faxHeader = m_editor->CHB_ShowFaxT->isChecked();
    c.faxTo = Edt_FaxTo->text();
    c.faxFrom = Edt_FaxcFrom->text();
    c.name = m_editor->Edt_sName->text();
    c.kindText = m_editor->m_kind->kindText;
    c.number = m_editor->Edt_sNo->text();
    // An empty date prints empty.
    c.beginDate = text(m_editor->DTP_dBeginDate);
    c.endDate = text(m_editor->DTP_dEndDate);
    c.amount = m_editor->Edt_fMoney->text();
    c.capital = m_editor->Edt_sBigMoney->text();
    c.payDeadline = text(m_editor->DTP_dpaymonylim);
    c.payWay = m_editor->CBB_sPayWay->currentText();
    c.signPlace = m_editor->Edt_sSignAddress->text();
    auto party = [this](bool a) {
        auto v = [this](const char *name) {
            return text(m_editor->parties()->TabSheet3->findChild<QWidget *>(QLatin1String(name)));
        };
        // The members are filled by position: name, address, phone, fax, bank, account, tax
        // number. The two sides differ only in the controls they read, and the names must match
        // those given in ContractParties::build().
        return a ? ContractPrintText::Party{m_editor->Edt_sConCompany->text(), v("Edt_sConCompAddr"), v("Edt_sConCompPho"),
                                            v("Edt_sConCompFax"), v("Edt_sBankNameJF"), v("Edt_sBankNoJF"),
                                            v("EDt_sTaxNoJF")}
                 : ContractPrintText::Party{m_editor->Edt_sServiceCompany->text(), v("Edt_sSerCompAddr"), v("Edt_sSerCompPho"),
                                            v("Edt_sSerCompFax"), v("Edt_sBankNameYF"), v("Edt_sBankNoYF"),
                                            v("Edt_sTaxNoYF")};
    };
    c.a = party(true);
    c.b = party(false);
    c.memo = m_editor->CBB_sMemo->toPlainText();
    c.representativeA = m_editor->Edt_sConsignRepresent->currentText();
    c.representativeB = m_editor->Edt_sServiceRepresent->currentText();
    c.signDateA = text(m_editor->DTP_dConSignDate);
    c.signDateB = text(m_editor->DTP_dServiceSignDate);
    return ContractPrintText::contractLines(c, productGridRows(), showDiscount(), clauseRows());
}

// Makes the report from whatever LV_Print holds, so the list has to be filled first and, when the
// panel is printed, Lbl_PrintCount as well. With panel false there is no title, head, summary or
// footer text, just the list and the page numbers.
ReportDocument ContractPrints::listReport(bool panel, int points, bool grid)
{
    ReportDocument doc;
    doc.ReportTitle = QStringLiteral("打印");
    doc.Layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(3.8, 3.8, 3.8, 3.8),
                             QPageLayout::Millimeter);
    doc.PageFooter.text = panel ? m_editor->footer() : QString();
    // The footer stays at 9 points for lists of 9 and 10 points and grows to 12 only with a
    // 12-point list.
    doc.PageFooter.font = ReportDocument::songFont(points == 12 ? 12 : 9);
    doc.PageNumbers = true;
    doc.PageNumberFormat = QStringLiteral(" 第%1页");
    doc.CellFont = ReportDocument::songFont(points);
    doc.GridLines = grid;
    if (panel) {
        // The contract's head as the panel shows it under the kind's title,
        // then the list.
        doc.Title.text = m_editor->m_kind->kindText;
        QStringList lines;
        if (m_editor->CHB_ShowFaxT->isChecked())
            lines << Edt_FaxTo->text() << Edt_FaxcFrom->text();
        // The panel's fields come first, then the parties'. They form one run of label and value,
        // which the steps below merge and pair.
        QList<RecordEditor::PrintedField> fields = m_editor->panelFields() + m_editor->parties()->printedFields();
        // The period on one line: its end after its start, and no lone
        // "至" when it has no end.
        const QString to = m_editor->Pnl_Print->findChild<QLabel *>(QStringLiteral("Lbl_dEndDate"))->text();
        // Starts at 1 because the end date is joined to the field before it: "2024-01-01" followed
        // by "至" with "2024-12-31" becomes the one value "2024-01-01 至 2024-12-31". The end field
        // is removed even when empty, and the loop stops there, so the shifted indexes do no harm.
        for (qsizetype i = 1; i < fields.size(); ++i) {
            if (fields[i].label != to)
                continue;
            if (!fields[i].value.isEmpty())
                fields[i - 1].value += QLatin1Char(' ') + to + QLatin1Char(' ') + fields[i].value;
            fields.removeAt(i);
            break;
        }
        // Two fields go on a line, the left one padded to 50 and followed by four spaces. Five
        // fields give three lines, the last with one field. This runs after the merge, since
        // removing a field shifts the pairs behind it.
        for (int i = 0; i < fields.size(); i += 2) {
            QString l = fields[i].label + fields[i].value;
            if (i + 1 < fields.size())
                l = ContractPrintText::padded(l, 50) + QStringLiteral("    ") + fields[i + 1].label + fields[i + 1].value;
            lines << l;
        }
        doc.Lead.text = lines.join(QLatin1Char('\n'));
        doc.Summary.text = Lbl_PrintCount->text();
    }
    FormReport::fill(doc, LV_Print, QString());
    // Two columns always have headings. A single column gets a header row only when it was given a
    // title, as the combined prints do and the text prints do not.
    doc.HeaderRow = LV_Print->columnCount() > 1 || !LV_Print->headerItem()->text(0).isEmpty();
    return doc;
}

// Each form fills LV_Print, then sets or clears Lbl_PrintCount, then builds the report. The
// clearing matters: without it the summary of an earlier product print would appear under a later
// list of clauses.
ReportDocument ContractPrints::contractReport(PrintForm form)
{
    WaitCursor wait;
    QString summary;
    switch (form) {
    case PrintForm::ClauseList:
        m_editor->PageContract_Edit->setCurrentWidget(m_editor->clauses()->TaSPayInfo);
        fillPrintList({}, QString(), true);
        Lbl_PrintCount->clear();
        return listReport(true, 9, true);
    case PrintForm::ProductList: {
        m_editor->PageContract_Edit->setCurrentWidget(m_editor->products()->Tab_Products);
        // This fills LV_Print directly from the product grid, without fillPrintList(). The summary
        // it returns must be in the label before listReport() runs, because the report reads it
        // from there.
        ProductLinePrint::fillAsSession(m_editor->frame()->grid(), LV_Print, showDiscount() ? 1 : 0, 0, summary);
        Lbl_PrintCount->setText(summary);
        return listReport(true, 9, true);
    }
    case PrintForm::CombinedGrid:
    case PrintForm::CombinedPlain: {
        const bool plain = form == PrintForm::CombinedPlain;
        fillPrintList(ContractPrintText::combinedLines(productGridRows(), showDiscount(), plain, clauseRows(), &summary),
                      QStringLiteral("-----[产品和条款]-----"), false);
        Lbl_PrintCount->clear();
        // The plain form differs from the grid form in two places: in how the lines are laid out
        // and in having no grid lines.
        return listReport(true, 9, !plain);
    }
    case PrintForm::TextSmall:
    case PrintForm::TextNormal:
        fillPrintList(contractTextLines(), QString(), false);
        Lbl_PrintCount->clear();
        // The lines already hold the whole contract, so the panel is left out; the small form
        // prints at 9 points, the normal one at 10.
        return listReport(false, form == PrintForm::TextSmall ? 9 : 10, false);
    case PrintForm::ClausesAlone:
        m_editor->PageContract_Edit->setCurrentWidget(m_editor->clauses()->TaSPayInfo);
        fillPrintList({}, QString(), true);
        Lbl_PrintCount->clear();
        // The clauses alone print larger, at 12 points, without the contract's head and without
        // grid lines.
        return listReport(false, 12, false);
    }
    // Reached only by a value that none of the cases names; it yields an empty report.
    return ReportDocument();
}

// The report is handed over as a function, not ready made, so printReport() settles if and when
// the list is filled and the tabs are switched.
bool ContractPrints::printContract(PrintForm form, const QString &pdfPath)
{
    return m_editor->printReport([this, form] { return contractReport(form); }, pdfPath);
}

void ContractPrints::PMN_P_ConToTextClick()
{
    // The text holds the whole contract, as the reports do.
    if (!Rights::check(m_editor->RightsText, PrintRight, false))
        return;
    WaitCursor wait;
    const QStringList lines = contractTextLines();
    fillPrintList(lines, QString(), false);
    if (lines.isEmpty())
        return;
    // The window is obtained under its name from SingleWindows. It is given text and shown only if
    // it really is a TextPrintForm; for anything else, a null pointer included, the cast gives
    // null and nothing is shown.
    QWidget *w = SingleWindows::obtain(QStringLiteral("TFmLVDatePrint"), nullptr);
    if (ModuleForm *f = FormLauncher::form(w))
        f->ModuleNo = m_editor->m_kind->moduleNo;
    if (auto *print = dynamic_cast<TextPrintForm *>(w)) {
        print->setPrintText(lines.join(QLatin1Char('\n')));
        w->show();
        w->raise();
    }
}

// Changes the two captions in the window and nothing in the stored contract. The text print does
// not read these labels, so it keeps its own wording.
void ContractPrints::PMN_P_NametoDDClick()
{
    m_editor->findChild<QLabel *>(QStringLiteral("Lbl_sNo"))->setText(QStringLiteral("订单编号："));
    m_editor->findChild<QLabel *>(QStringLiteral("Lbl_fMoney"))->setText(QStringLiteral("订单金额："));
}

void ContractPrints::PMN_P_NametoXYClick()
{
    m_editor->findChild<QLabel *>(QStringLiteral("Lbl_sNo"))->setText(QStringLiteral("订单协议："));
    m_editor->findChild<QLabel *>(QStringLiteral("Lbl_fMoney"))->setText(QStringLiteral("订单协议："));
}

// Sales and purchase contracts remember their sender line under separate keys. Switching the
// header on brings the stored line back, switching it off stores it; the recipient line is not
// stored.
void ContractPrints::CHB_ShowFaxTClick()
{
    const QString key = m_editor->m_kind->sales ? QStringLiteral("s7001faxc") : QStringLiteral("s7015faxc");
    if (m_editor->CHB_ShowFaxT->isChecked()) {
        Edt_FaxcFrom->setText(UserSettings::read(key));
        Edt_FaxTo->show();
        Edt_FaxcFrom->show();
        // A blank recipient is proposed from the counterpart's representative: party A's in a
        // sales contract, party B's in a purchase contract. A line that already has text is kept.
        if (Edt_FaxTo->text().trimmed().isEmpty())
            Edt_FaxTo->setText(QStringLiteral("[传真给]：")
                               + (m_editor->m_kind->sales ? m_editor->Edt_sConsignRepresent : m_editor->Edt_sServiceRepresent)->currentText());
        if (Edt_FaxcFrom->text().trimmed().isEmpty())
            Edt_FaxcFrom->setText(QStringLiteral("[传真来自]："));
        return;
    }
    Edt_FaxTo->hide();
    Edt_FaxcFrom->hide();
    // Must come before the fields are cleared, or an empty sender line would replace the stored
    // one.
    UserSettings::write(key, Edt_FaxcFrom->text());
    Edt_FaxTo->clear();
    Edt_FaxcFrom->clear();
}

QString ContractPrints::templatePath() const
{
    return TemplatePrint::templatePath(templateName());
}

QString ContractPrints::htmlOutputPath() const
{
    return TemplatePrint::outputPath(templateName());
}

// The one name decides both the template read and the file written, so the two kinds of contract
// do not share either.
QString ContractPrints::templateName() const
{
    return m_editor->m_kind->sales ? QStringLiteral("xsht01") : QStringLiteral("cght01");
}

// Returns the path of the file written, or an empty string when the right is missing, the contract
// is unsaved, the user declines to go on, or a file cannot be read or written. With open false the
// file is made but not shown.
QString ContractPrints::PMN_P_ZDY_Html01Click(bool open)
{
    if (!Rights::check(m_editor->RightsText, PrintRight, false))
        return QString();
    // The placeholders come from the stored contract and the grids from the
    // window: both must show the same contract.
    if (m_editor->RecordId <= 0) {
        Dialogs::info(QStringLiteral("您的合同还没有保存，请先保存合同！"));
        return QString();
    }
    // Saving first brings the stored row up to the state of the grids. If askToSave() answers
    // false, the print ends here.
    if (m_editor->hasUnsavedEdits() && !m_editor->askToSave(QStringLiteral("合同已修改，打印前是否保存？")))
        return QString();
    {
        // The wait cursor ends with this block, before any of the messages further down can
        // appear.
        WaitCursor wait;
        m_editor->PageContract_Edit->setCurrentWidget(m_editor->products()->Tab_Products);
    }
    // The first HTML print puts the template into the data folder.
    QString path = templatePath();
    // A template already in place is left as it is, so changes made to it survive. If the default
    // cannot be written, the open below fails and names the path.
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(ContractPrintText::defaultTemplate(m_editor->m_kind->sales).toUtf8());
            f.close();
        }
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        Dialogs::info(QStringLiteral("未找到打印文件：") + path);
        return QString();
    }
    const QString templateText = QString::fromUtf8(in.readAll());
    in.close();
    ContractPrintText::Fill fill;
    const std::optional<RowSet> row = RowSet::read(QStringLiteral("SELECT * FROM ") + m_editor->m_kind->table
                                                       + QStringLiteral(" WHERE iID=:id"),
                                                   {{QStringLiteral("id"), m_editor->RecordId}});
    QString html = templateText;
    if (!row || row->isEmpty()) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误合同打印-20100301-01！"));
    } else {
        // Values are stored under their column names as the table gives them, so a column added to
        // the contract table reaches fillTemplate() without a change here.
        for (int c = 0; c < row->fields.size(); ++c)
            fill.row.insert(row->fields[c], row->rows.first().value(c));
        fill.totalQuantity = m_editor->frame()->lines()->GetTotal(4);
        fill.clauses = clauseRows();
        QString summary;
        ProductLinePrint::fillAsSession(m_editor->frame()->grid(), LV_Print, showDiscount() ? 1 : 0, -1, summary);
        // LV_Print is only a stage here too: the products are laid out in it and turned into HTML.
        // The next print fills it afresh.
        fill.productHtml = ListExport::listViewToHtml(LV_Print, 0, 0);
        Lbl_PrintCount->setText(summary);
        fill.summary = summary;
        html = ContractPrintText::fillTemplate(templateText, fill);
    }
    const QString out = htmlOutputPath();
    QFile f(out);
    // An earlier output of the same kind of contract is overwritten. Failing to open or to write
    // is reported alike and gives an empty path.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(html.toUtf8()) < 0) {
        Dialogs::error(QStringLiteral("不能写入文件：") + out);
        return QString();
    }
    // Closed before it is opened for viewing, so that all buffered text is in the file when the
    // other program reads it.
    f.close();
    if (open)
        QDesktopServices::openUrl(QUrl::fromLocalFile(out));
    return out;
}
