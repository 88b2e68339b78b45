#pragma once
#include "aftersavemessage.h"
#include "editorfield.h"
#include "recordstore.h"

#include <QDialog>
#include <categorycombobox.h>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <fieldcaptionform.h>
#include <moduleform.h>
#include <coremodules.h>
#include <recordpick.h>

class QAbstractButton;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QTimeEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class OptionalDateEdit;
class ReportDocument;

// The frame every record editor is built on: one modal dialog that shows
// one row of one table, starts new rows and saves them. An editor is its
// controls, its field list and the rules it adds; everything else is here.
//
// Writing an editor:
//  1. Derive, call RecordEditor(table, numberModule, parent), set the
//     caption, lay out the controls in body() (the fields usually sit on
//     the white print panel Pnl_Print) and place the shared controls below.
//     The prefix of the numbers the editor proposes is never written in
//     the editor: the feature folder declares it in the traits of
//     numberModule (ModuleTraits::NumberPrefix, or OtherNumberPrefix where
//     the module's records are numbered apart) in its registerWindows().
//  2. State each column once with field(column, control) (see EditorField
//     for defaults, money display, insert-only columns); sSortNo, sSortName
//     and sNo are the frame's own (Lbl_sSortNo, Cbb_sSortName, Edt_sNo).
//  3. Wire the helpers: lookup() for combos over a lookup list with their
//     "..." button (departments too), userCombo(), userPicker() and
//     recordPicker() (or pickRecord()) for people and linked records,
//     parentLink() for the "iFK" + module columns, linkedField() for what
//     a linked record shows read-only, numericKeys(),
//     registrySwitch(), attachmentPanel(), recipientsPanel() or
//     autoMessageBox(), customTitles().
//  4. Override the hooks for the rules the editor adds: afterNewRecord(),
//     checkBeforeSave(), beforeWrite(), afterLoad(), afterSave(),
//     afterSaveMessage().
//  5. Where a module asks for a window rather than a dialog, its opener
//     calls showAsModuleWindow() instead of running the editor modally.
//  6. Give its route row a factory (WindowRegistry::registerRoute) in the
//     subsystem's registerWindows(); the row is already there when the
//     editor was routed before it was built.
//
// Keyboard: Tab walks the fields in reading order (a "..." button right
// after its field, a date box left in one step), then the rest of the
// window, ending at "保存"; every caption is its field's buddy; Ctrl+S saves
// as the button does; Esc closes, asking first when there are unsaved edits.
//
// Roles come from ModuleForm: ModuleNo, RequestedModuleNo (used for the
// category combo when set), SortTypeNo, RecordId (0 or -1 new, above 0 a
// row; shown in Lbl_ID), PresetCategory, RightsText, ParentId and
// ParentModuleNo (handed to the parentLink() of that module), SavedResult.
//
// What the frame does: on the first show it fills the category combo
// with the categories granted to the user's group and loads the record or
// prepares a new one. Save checks the right (12 for a saved record, 11
// for a new one), runs the checks the editor makes ahead of the category,
// asks for a category ("请您先选择类别", then the focus goes to the
// category combo or the category picker opens), runs the editor's checks and writes through the RecordStore in one transaction:
// a number that does not convert is refused naming the field before any
// id is taken, a failed insert leaves the record new, an update of a row
// that has gone is reported, and success ("信息已经保存！") is told only
// when a row was written. New needs right 11, print right 14, adding an
// attachment a saved record and right 12, deleting one right 13.
class RecordEditor : public QDialog, public ModuleForm, public FieldCaptionForm
{
    Q_OBJECT
public:
    ~RecordEditor() override;

    // How a successful save is told.
    enum class SaveReport { MessageBox, Label, Silent };

    // The frame's steps; the buttons call them, tests may too.
    void formShow();                 // category combo, then load or new
    bool loadRecord(int id);         // false when nothing was loaded
    void newRecordDefaults();        // clears the form to a new record
    bool saveClicked();              // rights, checks, save; true when written
    void newClicked();               // right 11, then a new record
    void printClicked();             // right 14, then the panel's report
    // Writes the print panel as a PDF file (what the preview prints).
    bool printPanelToPdf(const QString &path);
    // Attachment commands: 1 add, 2 open, 3 save as, 4 delete, 5 unlink.
    void attachmentCommand(int command);
    // A double-click on the attachment list: on a file opens it, beside
    // the files adds one.
    void lvAttDblClick(QTreeWidgetItem *item);

    // The print panel's fields as they print: each caption placed with
    // placeField() and the text its control shows, in reading order, and
    // the texts of the ticked check boxes on the panel (with no value).
    // Controls hidden for this record are left out.
    struct PrintedField
    {
        QString label;
        QString value;
    };
    QList<PrintedField> panelFields() const;
    // The same of another page of fields laid out with placeField() (a tab
    // of the editor that holds fields).
    QList<PrintedField> gridFields(const QGridLayout *grid) const;
    // What a control shows, as it prints: a category without its code, an
    // empty optional date as nothing.
    static QString shownText(const QWidget *control);

    // Tells the user what went wrong: a notice for what the user can mend,
    // an error otherwise; nothing for a result that is ok.
    static void tell(const StoreResult &r);
    // Why the save of a record that could not be read whole is refused:
    // the standard database error, then that the window is to be opened
    // again.
    static QString unreadRefusal();

    // Whether the controls differ from what was last loaded, started or
    // saved (Esc asks before such edits are lost).
    virtual bool hasUnsavedEdits() const;
    // Asks question about the unsaved edits: Yes saves first, No goes on
    // without them, Cancel stops. Whether to go on (false too when the
    // save failed).
    bool askToSave(const QString &question);

    // Shows the editor as a module window with a tab, listed under entry
    // in OpenWindowList, instead of as a modal dialog (where a module asks
    // for a window): it stays open beside the others and is deleted when
    // it closes. Closing it in any way ("关闭", Esc, the window's close
    // box) asks first about unsaved edits.
    void showAsModuleWindow(const QString &entry, int showMode = OpenShow::Maximised);
    bool isModuleWindow() const { return m_moduleWindow; }

    bool isNewRecord() const { return RecordId < 1; }
    RecordStore &store() { return m_store; }
    const RecordStore &store() const { return m_store; }
    // The "iFK" + module link of a parentLink() slot; -1 when none.
    int parentId(int moduleNo) const { return m_parents.value(moduleNo, -1); }
    void setParentId(int moduleNo, int id);
    // The values the next save would write, by column.
    QVariantMap currentValues() const;
    // What the next save would write, as the save hands it to the store
    // (which takes the editor's fields), before beforeWrite().
    RecordSave nextSave();

    void rolesApplied() override;

protected:
    // numberModule: the module whose traits declare the prefix of the
    // numbers the editor proposes; 0 declares none, and the number takes
    // the NumberPrefix of the counter's module, as DocumentNumber gives a
    // blank prefix (accounts and cards: none).
    RecordEditor(const QString &table, int numberModule, QWidget *parent = nullptr);

    // ---- shared controls, created by the frame, placed by the editor ----
    QWidget *Pnl_Topc = nullptr;          // tool bar (laid out by the frame)
    QToolButton *SBtn_New = nullptr;      // "新增"
    QToolButton *SBtn_Save = nullptr;     // "保存"
    QToolButton *Sbtn_Print = nullptr;    // "打印"
    QToolButton *SBtn_Close = nullptr;    // "关闭"
    QLabel *Lbl_ID = nullptr;             // hidden; shows RecordId
    QLabel *Lbl_sSortNo = nullptr;        // hidden; the category code
    QLabel *Lbl_SaveHit = nullptr;        // "保存完毕" (SaveReport::Label), hidden
    CategoryComboBox *Cbb_sSortName = nullptr;
    QToolButton *Sbtn_sSortName = nullptr; // category-tree picker
    QLineEdit *Edt_sNo = nullptr;
    QFrame *Pnl_Print = nullptr;          // white panel that is printed
    // Attachments (after attachmentPanel()).
    QTreeWidget *lvAtt = nullptr;
    QMenu *pmAtt = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnDel = nullptr;
    // Message after save (after recipientsPanel() or autoMessageBox()).
    QLineEdit *Edt_RemdSenPro = nullptr;
    QToolButton *SBtn_GetMsgLmLit = nullptr;
    QCheckBox *CHB_AutoMsgRmd = nullptr;

    // The area under the tool bar where the editor lays out its controls;
    // it scrolls where the screen is too low for them.
    QVBoxLayout *body() const { return m_body; }
    // A tool bar button of the editor's own, after the frame's buttons.
    QToolButton *addToolButton(const QString &objectName, const QString &text);

    // ---- laying out the print panel ----
    // The panel's grid of label/control pairs (created on first use).
    QGridLayout *panelGrid();
    // Puts control (named objectName) with its label "Lbl_" + the name
    // after the control's prefix into the panel grid at row, pair (each
    // pair is two grid columns), spanning span pairs; button, when given,
    // sits right of the control.
    void placeField(QWidget *control, const QString &objectName, const QString &label, int row, int pair,
                    int span = 1, QWidget *button = nullptr);
    // The same into grid, the grid of another page of fields.
    void placeField(QGridLayout *grid, QWidget *control, const QString &objectName, const QString &label, int row,
                    int pair, int span = 1, QWidget *button = nullptr);
    // A "..." button named objectName.
    QToolButton *dotsButton(const QString &objectName);
    // New controls on the print panel: a line edit, an editable combo (for
    // a pick list) and a date box that may be left empty.
    QLineEdit *panelEdit();
    QComboBox *panelList();
    OptionalDateEdit *panelDate();
    // A time box ("HH:mm") named objectName, the partner of a date box.
    QTimeEdit *panelTime(const QString &objectName);
    // The form's title Lbl_Title, large and centred over the first row of
    // the panel grid, across columns grid columns.
    QLabel *panelTitle(const QString &text, int columns);

    // ---- fields ----
    EditorField &field(const QString &column, QWidget *control);
    // A combo over lookup list typeId, filled in fillMode (LookupFill::Fill,
    // or AllNames for the plain names of a list such as the departments)
    // when the editor is created, or only at fillLookups() when not
    // fillNow; dots, when given, opens the lookup-list window on it (a
    // cancelled window keeps the combo's text).
    void lookup(QComboBox *combo, int typeId, QAbstractButton *dots = nullptr, bool fillNow = true,
                int fillMode = LookupFill::Fill);
    // Fills every lookup() combo again; with keepItems the items stay and
    // the new ones are added. The combos keep their texts.
    void fillLookups(bool keepItems);
    // A combo of the login names of the enabled users (onlineOnly: of
    // those logged in now), after an empty item; the combo keeps its text.
    void userCombo(QComboBox *combo, bool onlineOnly = false);
    // A button that picks login users into edit (mode 1 one user, 0 any
    // number, n at most n); a cancelled pick keeps the names.
    void userPicker(QAbstractButton *button, QLineEdit *edit, int mode = 1);
public:
    using Picked = RecordPick::Picked;
protected:
    // One record chosen in the record picker for caller (this editor's
    // module when 0); shown is the record the field shows now.
    Picked pickRecord(const RecordPick &pick, int caller, const Picked &shown) const;
    Picked pickRecord(const RecordPick &pick, int caller = 0) const { return pickRecord(pick, caller, Picked()); }
    // A button that picks one linked record: its name goes into edit, its
    // id into the link slot; a cancelled pick changes nothing unless the
    // pick says it clears the link.
    void recordPicker(QAbstractButton *button, QLineEdit *edit, const RecordPick &pick);
    // A link column "iFK" + moduleNo, saved with every save; starts at
    // start (-1, or 0 in some editors) and takes ParentId when the editor
    // is opened from that module. New sets it to afterNew (as start when
    // not given).
    void parentLink(int moduleNo, int start = -1);
    void parentLink(int moduleNo, int start, int afterNew);
    // A control that shows column of the record linked through the
    // parentLink() slot linkModule, read from table by iID; it is made
    // read-only and writes nothing. It follows the link: after a load, a
    // new record and every change of the link (setParentId); a linked
    // record that is gone shows nothing, a failed read is told. An editor
    // that keeps a copy of the text in its own row declares that column
    // with field() as well; a loaded record then shows its copy.
    // LinkedRead::Quiet: a failed read or a linked record that is gone
    // leaves the control as it is and says nothing.
    enum class LinkedRead { Told, Quiet };
    void linkedField(QWidget *control, int linkModule, const QString &table, const QString &column,
                     LinkedRead read = LinkedRead::Told);
    // Shows the linked fields of linkModule from record id, whatever the
    // link holds (below 1: nothing).
    void showLinked(int linkModule, int id);
    // Number keys only; blankToZero puts "0" into an edit left blank.
    void numericKeys(QLineEdit *edit, bool allowDot = true, bool blankToZero = false);
    // Whether the figure typed in a money field may be saved: within the
    // money limit, or the figure the record was read with (an older file's,
    // left as it was). Otherwise the user is told and taken to the field.
    bool moneyFits(QLineEdit *edit, const QString &column);
    // A check box kept as the per-user value valueName ("1" / "0").
    void registrySwitch(QAbstractButton *check, const QString &valueName, bool defaultOn);
    // User-defined label titles of this module (labels "Lbl_" + column);
    // edit, when given, opens the title editor.
    void customTitles(QAbstractButton *edit = nullptr);
    // The users' titles of their own fields go to the labels "Lbl_" + column.
    bool setFieldCaption(const QString &column, const QString &caption) override;

    // ---- optional parts; each is created on first call ----
    // lvAtt with btnAdd, btnDel and the pop-up pmAtt, in one panel.
    QWidget *attachmentPanel();
    // Edt_RemdSenPro with SBtn_GetMsgLmLit; the recipients are kept as the
    // per-user value valueName.
    QWidget *recipientsPanel(const QString &valueName);
    // The per-user value the recipients are kept as, when it is known only
    // from the roles.
    void setRecipientsValue(const QString &valueName) { m_recipientsValue = valueName; }
    // CHB_AutoMsgRmd (checked at start).
    QCheckBox *autoMessageBox(const QString &caption = QStringLiteral("自动发消息"));

    // ---- what later editors set ----
    // The module whose declared prefix numbers new records, when it is
    // known only after construction (from the module the editor is opened
    // for).
    void setNumberModule(int moduleNo) { m_numberModule = moduleNo; }
    // The prefix of the numbers the editor proposes and of those it makes
    // from a new id: the number module's DocumentNumber::recordPrefix(),
    // read each time, so that the traits registered by the feature folder
    // before the editor is shown count.
    QString numberPrefix() const;
    // The number a new record gets from the id its save takes: the
    // editor's prefix, the day and the counter (RecordSave::newNumber).
    // moduleNo 0: the editor's ModuleNo, whose NumberPrefix a blank
    // prefix falls back to.
    std::function<QString(int newId)> numberFromId(const QDate &day, int moduleNo = 0) const;
    // The number a new record gets where it is made once the save took its
    // id: the counter's next proposal (the new id plus one), with the
    // editor's prefix and today's date.
    std::function<QString(int newId)> numberAfterNewId() const;
    // A number left blank is saved blank, not made from the new id.
    void setBlankNumberKept(bool kept) { m_blankNumberKept = kept; }
    // Cancelling the category picker or a lookup() list's "..." window
    // empties what it was opened on (no category: a save then asks for
    // one); by default a cancelled window leaves the field as it was.
    void setCancelledPicksEmpty(bool empty) { m_cancelledPicksEmpty = empty; }
    // The table the editor loads and saves, for an editor that serves
    // several (sales and purchase contracts); counterModule, when above 0,
    // numbers its new rows.
    void useTable(const QString &table, int counterModule = 0);
    // How the category combo is filled (LookupFill mode; the categories
    // granted to the user's group unless set).
    void setCategoryFill(int mode) { m_categoryFill = mode; }
    // A locked record (audited, closed): its fields cannot be edited and a
    // save is refused with message; an empty message unlocks it.
    void setLocked(const QString &message);
    bool locked() const { return !m_lockMessage.isEmpty(); }
    // A read the save depends on failed: a child list whose figures the
    // save writes (the product lines and their totals). What the window
    // shows is then not what is stored, so until the record is loaded
    // again every save is refused (unreadRefusal()) and the stored rows
    // stay as they are. Loading a record or starting a new one clears it.
    void markUnread() { m_unread = true; }
    // The fields of these columns cannot be changed by the current user
    // (the parts of a record a role may not edit), or can again.
    void lockFields(const QStringList &columns, bool locked);
    // ---- role locks ----
    // A part of the record that one role fills in (the submitter's fields,
    // a reviewer's verdict...), as the controls that show it; part is one
    // bit of the masks below. A control may belong to one part only.
    void rolePart(int part, const QList<QWidget *> &controls);
    // Leaves the parts in the mask open editable and locks the others: their
    // controls are disabled, a text box only turns read-only (on grey) so
    // that it still scrolls. Without mayWrite the record is a reader's copy:
    // "保存" is disabled and a save is refused. Controls of no part, the
    // attachments among them, are not touched.
    void openParts(int open, bool mayWrite = true);
    bool mayWrite() const { return m_mayWrite; }
    int openedParts() const { return m_openParts; }

    // ---- options ----
    static inline const QString UnsavedAttachmentText = QStringLiteral("请先保存附件相关主记录");
    void setNewRecordMark(int mark) { m_newMark = mark; }       // -1 (default) or 0
    void setCategoryMessage(const QString &text) { m_categoryMessage = text; }
    // A save refused for want of a category opens the category picker
    // instead of putting the focus into the category combo.
    void setCategoryRefusalPicks(bool picks) { m_categoryRefusalPicks = picks; }
    // Categories an opener put into the combo before the first show stay
    // (a record whose category is fixed by its parent).
    void setKeepGivenCategories(bool keep) { m_keepGivenCategories = keep; }
    void setSaveReport(SaveReport r) { m_saveReport = r; }
    // The error shown when the database refuses the save (default: the
    // standard database failure).
    void setSaveFailureMessage(const QString &text) { m_saveFailure = text; }
    void setLoadErrorsSilent(bool silent) { m_loadSilent = silent; }
    // A notice (title "提示") told when the record cannot be read, in place
    // of the standard database failure.
    void setLoadFailureNotice(const QString &text) { m_loadFailure = {text, true}; }
    // The same as an error (title "错误") with a code of its own.
    void setLoadFailureError(const QString &text) { m_loadFailure = {text, false}; }
    // What "添加" on the attachments tells while the record was never saved
    // (a double-click on the empty list keeps the standard text).
    void setUnsavedAttachmentNotice(const QString &text) { m_unsavedAttachmentNotice = text; }
    // Editors of windows that check no rights save and start records
    // without asking the group's rights.
    void setRightsChecked(bool checked) { m_rightsChecked = checked; }
    // A record may be saved without a chosen category: it keeps the code in
    // Lbl_sSortNo (the one it was loaded with) and an empty category name.
    void setCategoryRequired(bool required) { m_categoryRequired = required; }
    // SavedResult 10 after a save that wrote the row.
    void setResultOnSave(bool on) { m_resultOnSave = on; }
    // The counter that numbers new rows (default: ModuleNo when shown).
    void setCounterModule(int moduleNo) { m_fixedCounter = moduleNo; }
    // The closing glide of editors that report a save: after a showing
    // with a successful save the window slides towards a point 140 pixels
    // below and 185 right of the main window's corner and then shrinks by
    // these steps until it is gone.
    void setClosingGlide(int heightStep, int widthStep) { m_glideHeight = heightStep; m_glideWidth = widthStep; }

    // ---- hooks ----
    // Before anything else of a save, even the rights: false stops it.
    virtual bool checkFirst() { return true; }
    // After the frame's new-record defaults.
    virtual void afterNewRecord() {}
    // After the rights, before the category: the checks of the editor's
    // own fields that come ahead of the category, each telling the user its
    // message; false stops the save.
    virtual bool checkBeforeCategory() { return true; }
    // After rights and category: the editor's own checks, each telling the
    // user its message; false stops the save.
    virtual bool checkBeforeSave() { return true; }
    // Last changes to what is written (computed columns, further writes
    // of the same transaction in save.alsoWrite).
    virtual void beforeWrite(RecordSave &save) { Q_UNUSED(save) }
    // After a row was loaded into the controls.
    virtual void afterLoad(const QVariantMap &row) { Q_UNUSED(row) }
    // After a save that wrote the row, before the message to colleagues.
    virtual void afterSave(bool inserted) { Q_UNUSED(inserted) }
    // After a save that wrote nothing: tells the user (r.message(); the
    // editor's database failure text for a refusal of the database).
    virtual void saveFailed(const StoreResult &r);
    // The message to colleagues after a successful save (see
    // AfterSaveMessage; the box is CHB_AutoMsgRmd).
    using Message = AfterSaveMessage;
    virtual Message afterSaveMessage() const { return {}; }
    // Several messages after one save (to each party in turn), each asked
    // and sent on its own; by default the one of afterSaveMessage().
    virtual QList<Message> afterSaveMessages() const { return {afterSaveMessage()}; }
    // Whether the user may run attachment command (1 add, 4 delete, 5
    // unlink) on this record; checked after the record is known to be
    // saved and before the rights. The editor tells the user why not.
    virtual bool attachmentAllowed(int command) { Q_UNUSED(command) return true; }
    // Shows the print panel's report; the one seam of printing.
    virtual void showPanelReport();
    // Shows a report in the preview (saving and export need the export right).
    void previewReport(const ReportDocument &doc);
    // The pop-up menu PMN_Print that "打印" opens below itself, in place of
    // the frame's own print; the editor adds its print commands.
    QMenu *createPrintMenu();
    // Prints the report make builds, after the print right (14): in the
    // preview or, given pdfPath, as a PDF file (what the preview prints).
    // False when refused or not written.
    bool printReport(const std::function<ReportDocument()> &make, const QString &pdfPath = QString());
    // The report of the print panel that the preview shows and the PDF
    // holds: title "打印" and the footer line with the page number.
    virtual ReportDocument panelReport();
    // The footer line of the reports (the user's report footer text).
    QString footer() const;
    // The panel's report printed from what its fields hold, row by row as
    // captions and values, a remark whole; no control is drawn, and a PDF
    // keeps the text.
    ReportDocument drawnPanelReport();
    // The same with the controls of leftOut printed blank under their
    // captions, and captions of leftOut not printed.
    ReportDocument drawnPanelReport(const QList<QWidget *> &leftOut);

    // What hasUnsavedEdits() compares with: taken after a load, a new
    // record and a save.
    virtual void takeEditSnapshot();

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void done(int result) override;

private:
    // Whether the editor may close: no unsaved edits, or the user's answer.
    bool mayClose();
    void glideAway();
    void buildFrame();
    void keyboardOrder();
    void fillCategories();
    void selectCategoryItem(const QString &item);
    void pickCategory();
    void refreshAttachments();
    void sendAfterSaveMessage();
    int categoryModule() const;

    RecordStore m_store;
    int m_numberModule = 0;
    QList<std::shared_ptr<EditorField>> m_fields;
    QHash<const QWidget *, QWidget *> m_captionControls;   // caption label -> its control
    QVariantMap m_editSnapshot;
    QMap<int, int> m_parents;
    QMap<int, int> m_parentStarts;
    QMap<int, int> m_parentsAfterNew;
    struct Linked
    {
        int module;
        QString table;
        std::shared_ptr<EditorField> shown;   // the column of the linked record and its control
        LinkedRead read;
    };
    QList<Linked> m_linked;
    void showAllLinked(bool copiesToo);
    QVBoxLayout *m_body = nullptr;
    QWidget *m_bodyArea = nullptr;   // scrolls the body on a low screen
    QGridLayout *m_grid = nullptr;
    QBoxLayout *m_toolRow = nullptr;
    QWidget *m_attachments = nullptr;
    QWidget *m_recipients = nullptr;
    QString m_recipientsValue;
    int m_newMark = -1;
    int m_fixedCounter = 0;
    QString m_categoryMessage = QStringLiteral("请您先选择类别");
    QString m_lockMessage;
    int m_categoryFill = LookupFill::GroupCategories;
    QString m_saveFailure;
    // How many statements had failed when the last save began.
    quint64 m_failuresBeforeSave = 0;
    struct Lookup { QComboBox *combo; int typeId; int mode; };
    QList<Lookup> m_lookups;
    SaveReport m_saveReport = SaveReport::MessageBox;
    bool m_loadSilent = false;
    struct LoadFailure
    {
        QString text;   // empty: the standard database failure
        bool notice = false;
    };
    LoadFailure m_loadFailure;
    QString m_unsavedAttachmentNotice = UnsavedAttachmentText;
    bool m_rightsChecked = true;
    bool m_categoryRequired = true;
    bool m_categoryRefusalPicks = false;
    bool m_resultOnSave = false;
    bool m_shown = false;
    bool m_moduleWindow = false;
    bool m_customTitles = false;
    bool m_keepGivenCategories = false;
    bool m_blankNumberKept = false;
    bool m_cancelledPicksEmpty = false;
    bool m_unread = false;   // the row, or a child list the save writes from, could not be read
    QVariantMap m_storedRow;  // the row as read, keyed by lower-case column
    bool m_mayWrite = true;
    int m_openParts = ~0;
    QMap<int, QList<QWidget *>> m_roleParts;
    int m_glideHeight = 0;
    int m_glideWidth = 0;
};
