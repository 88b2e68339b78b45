#pragma once
#include "documentprint.h"
#include "owncompanyblock.h"
#include "productline.h"
#include "productlinemodel.h"

#include <recordeditor.h>
#include <QHash>
#include <functional>
#include <optional>
#include <rowset.h>
#include <sqlerrortext.h>

class PrintHeader;
class QBoxLayout;
class QCheckBox;
class QMenu;
class ProductLineFrame;

// The layer every document with product lines stands on, between the
// record editor frame and the line frame: the print header (title and fax
// lines) on the print panel, the line frame below it, and the document's
// print, built from its data through the report layer.
class LineDocumentEditor : public RecordEditor
{
    Q_OBJECT
public:
    ProductLineFrame *frame() const { return m_frame; }
    // The fields or the lines differ from what was last loaded or saved.
    bool hasUnsavedEdits() const override;
    // A double-click on the print title: the user names it (kept per user).
    void Lbl_TitleDblClick();

    // The own company the document is issued by: the picker, the edits it
    // fills (the address, when there is one, is the last picked column;
    // the name may hold commas), the per-user values it is remembered as
    // for the next document (keyPrefix + "comna", "comad", "comid") and
    // where its id is kept.
    struct OwnCompanyFields
    {
        OwnCompanyBlock::Pick pick;
        QLineEdit *name = nullptr;
        QLineEdit *address = nullptr;
        QString keyPrefix;
        std::function<int()> id;
        std::function<void(int)> setId;
    };
    // The picker's choice; false, nothing changed, when it was cancelled.
    bool pickOwnCompany();
    // Before a save, an empty own company is asked for: "请您先在下面选择【"
    // + caption + "】,现在就选择?确定"; No stops the save ("保存失败"), Yes
    // opens the picker and the save goes on whatever is picked.
    bool askOwnCompany(const QString &caption);
    // Takes what the own-company picker handed back (names joined by ",",
    // the ids) and remembers it; a cancelled pick changes nothing.
    void takeOwnCompany(const QString &names, const QString &ids);

    // The document as it prints: the panel's title (with the fax lines when
    // they are shown) and fields, the lines as kind prints them (see
    // DocumentPrint::linesOf) and the closing lines after the totals line.
    DocumentPrint documentPrint(int kind, const QStringList &closing = {}) const;

protected:
    LineDocumentEditor(const QString &table, int numberModule, QWidget *parent = nullptr);

    // The title and fax lines on the first two rows of the print panel;
    // the user's own title is kept as the per-user value titleKey.
    PrintHeader *createPrintHeader(const QString &standardTitle, const QString &titleHint, const QString &faxFromName,
                                   const QString &titleKey);
    // Shows the title the user chose, else the standard one.
    void restoreTitle();
    PrintHeader *printHeader() const { return m_header; }
    // A button of the line frame (by name) runs handler instead of the
    // frame's own command (which handler calls, with what the document
    // adds).
    void takeFrameButton(const QString &name, const std::function<void()> &handler);
    // "发消息" (CHB_AutoMsgRmd) and the recipients panel at the end of row:
    // the switch is kept as the per-user value switchValue ("1" ticked),
    // the recipients as recipientsValue; the panel shows while it is ticked.
    void messageSwitch(QBoxLayout *row, const QString &switchValue, const QString &recipientsValue);
    // The switch "传真头" (CHB_ShowFaxT) that shows the fax lines.
    QCheckBox *createFaxSwitch(QWidget *parent);
    // The fax lines addressed "[传真给]：" + recipient while the switch is
    // ticked, hidden when not; the height they take on the panel.
    int followFaxSwitch(const QString &recipient);
    // At a save, right after the rights and before any refusal of the
    // document's own: the sender's line is kept for the next document
    // while the switch is ticked, even when the save is then refused.
    bool checkBeforeCategory() override;
    // The number of a new document from the id its save takes (the
    // editor's numberPrefix() and the module's counter).
    QString numberOfNewId(int id) const;
    // The line frame "FramEditSelPro1", added to the body.
    ProductLineFrame *createLineFrame(int minimumHeight);

    // The document's own lines from lineTable (a new document, id below 1:
    // none), in the line mode of the session; lineModule numbers the lines
    // of the extended grid.
    // A read that fails marks the document unread (markUnread()): its save
    // is refused until it is opened again.
    void bindLines(int id, const QString &lineTable, int lineModule);
    // The save writes the lines in the record's own transaction, after the
    // header, numbered as the document: the typed number, or for a blank
    // one the number the save builds from the new id (numberOfNew, else the
    // id's digits). party and date are copied into every line.
    void writeLinesWith(RecordSave &save, const QString &party, const QDateTime &date, const QString &lineTable,
                        int lineModule, const std::function<QString(int)> &numberOfNew = {});
    // A save that wrote nothing leaves the lines as they were before it
    // (the ids it drew for new lines are given back) and shows their totals.
    void saveFailed(const StoreResult &r) override;
    // The lines of a closed or posted document cannot be picked, deleted
    // or typed into, or can again.
    void lockLines(bool locked);
    // A hidden edit of the header that keeps a value the panel does not
    // show (a total, the amount in words).
    QLineEdit *hiddenEdit(const QString &objectName);
    // A line total the document's header keeps in control: index as
    // ProductLineModel::GetTotal (1 currency, 2 amount, 3 discounted,
    // 4 quantity, 5 cost). showTotals() puts them all.
    void totalField(int index, QWidget *control) { m_totals.append({index, control}); }
    // A money figure of the header worked out from the lines or typed (a
    // margin, a balance): a save refuses it beyond the one limit of stored
    // amounts, naming it (title) and what to change (hint), unless it is as
    // last loaded or saved.
    void limitedFigure(const QString &title, QLineEdit *edit, const QString &hint);
    void showTotals();
    // An amount in capital numerals ("壹仟元整").
    static QString amountInWords(MoneyAmount::Cents amount);

    // The party block: for each kind of record the document is linked to
    // (a customer, a dealer, a supplier, a sales bill...), the columns of
    // that record and the controls they fill. The record is read by id from
    // table (a partner's from its partner family's), or by read when given;
    // failure is the message when it cannot be read.
    struct PartySource
    {
        QList<std::pair<QString, QWidget *>> fills;   // column, control
        QString failure = SqlErrorText::standard();
        std::function<std::optional<RowSet>(int id)> read;
        QString table;
    };
    void partySource(int moduleNo, const PartySource &source) { m_parties.insert(moduleNo, source); }
    // Reads the linked record of moduleNo and fills its controls (line
    // edits take the text, combo boxes the edit text, date boxes a valid
    // date). Its row, or nothing when it is gone, cannot be read (the user
    // is told) or the kind is not declared.
    std::optional<RowSet> loadParty(int moduleNo, int id);

    void ownCompany(const OwnCompanyFields &company) { m_ownCompany = company; }
    // The own company the user took last, on a new document.
    void restoreOwnCompany();

    // The record picker over an own-company block's pick.
    Picked pickRecord(const OwnCompanyBlock::Pick &p);
    using RecordEditor::pickRecord;
    // The picker of the effective price lists (nameColumns: the columns
    // its names hand back): the list taken, 0 when cancelled.
    int pickPriceList(const QString &nameColumns);
    // Adds the lines of another document after the lines already there,
    // as new lines (an import); a failed read is told.
    void appendLinesOf(int sourceId, int sourceModuleNo, const QString &sourceTable);

    // The own company's block of a print variant, from the account and
    // own-company pickers (see OwnCompanyBlock::build).
    QString ownCompanyBlock(OwnCompanyBlock::Variant variant, bool taxLineAlways);
    // Prints the document as make builds it (make may run pickers), after
    // the print right (14): in the preview or, given pdfPath, as a PDF
    // file (what the preview prints). False when refused or not written.
    bool printDocument(const std::function<DocumentPrint()> &make, const QString &pdfPath = QString());
    // The frame's own print is the document's plain print.
    ReportDocument panelReport() override;
    void takeEditSnapshot() override;

private:
    PrintHeader *m_header = nullptr;
    QCheckBox *m_faxSwitch = nullptr;
    QString m_titleKey;
    OwnCompanyFields m_ownCompany;
    QHash<int, PartySource> m_parties;
    QList<std::pair<int, QWidget *>> m_totals;
    struct LimitedFigure
    {
        QString title;
        QLineEdit *edit;
        QString hint;
        QString stored;   // the text as last loaded or saved
    };
    QList<LimitedFigure> m_limited;
    // Whether the lines and the header's figures are within the limit; the
    // user is told the first that is not.
    bool figuresWithinLimit() const;
    QList<ProductLine> m_linesSnapshot;
    std::shared_ptr<ProductLineModel::State> m_lineState;
    ProductLineFrame *m_frame = nullptr;
};
