#pragma once
#include <sqlcondition.h>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QTime>
#include <QVariantMap>
#include <optional>
#include <QString>
#include <settingsfile.h>

class QComboBox;
class QLabel;
class QPainter;
class QTreeWidget;
class QWidget;

// The first of the two long-lived service objects: the program (data)
// folder, the settings file "Settings.ini" and the server values read from
// it. Later services of this object are added beside these.
class SharedServices : public QObject
{
    Q_OBJECT
public:
    explicit SharedServices(QObject *parent = nullptr);
    ~SharedServices() override;

    // Folder of the database and settings file, without a trailing slash.
    QString ExeFolder;
    QString ServerHost;
    QString PhonePort;
    QString ChatPort;
    QString LoginName;
    // The application-server transport: configured only, never called.
    int TransportPort = 8208;
    QString TransportHost;

    SettingsFile SettingsList;

    void LoadNetworkSettings();
    void SettingValue(const QString &name, const QString &defaultValue, QString &value) const;
    QString SettingValue(const QString &name, const QString &defaultValue) const;
    // Address of a host name, empty when it does not resolve.
    static QString ResolveHostAddress(const QString &hostName);

    // ---- catalogue, rights, users and counters (sharedservices_rights.cpp) ----
    // The current group's rights text for a module in its module tree, or
    // 21 zeros (not in the tree, no row, blank text, database error).
    void ModuleRightsString(int ModuleNo, QString &Rights);
    QString ModuleRightsString(int ModuleNo);
    // The same counter step as ModuleServices::NextModuleCounter.
    int NextModuleCounter(int ModuleNo);
    // ---- end of catalogue, rights, users and counters ----


    // ---- shared dialogs, drawing, small settings and attachments (sharedservices_attach.cpp, sharedservices_draw.cpp) ----
    // Small-settings rows (table inisys) and the attachment store under
    // ExeFolder. List views are QTreeWidgets: an item's data (ItemIdRole of
    // column 0) is the row's iID, its sub-items are columns 1, 2, 3.
    static constexpr int ItemIdRole = Qt::UserRole;
    // Index into the main image list for personal-list items.
    static constexpr int ImageIndexRole = Qt::UserRole + 1;

    // Largest iID above 0; 0 for none, -1 after a database error.
    int MaxInisysId(const QString &TableName = QString(), const QString &FieldName = QString());
    // Kind >= 0 inserts row Id; -1 renames row Id; -21 makes row Id the
    // user's only default e-mail address.
    bool WriteInisysRow(const QString &Name, const QString &Memo, int IPara2, int Id, int Kind);
    void ListInisysLinks(class QTreeWidget *ListView, int Kind);
    // Mode -1 keeps an empty list hidden.
    void ListAttachments(QTreeWidget *ListView, int Kind, int OwnerId, int Mode);
    bool DeleteInisysRow(int Id);
    // The new iID, -1 after a database error.
    int AddAttachmentRow(const QString &FileName, const QString &StoredPart, int OwnerId, int Kind,
                         int IPara3, int Ignored = 0);
    // Copies a file into the store with its row, as one unit. StoredName:
    // "yyyymm" + six-digit iID (module > 0) or the time-stamp id (module
    // <= 0, folder Update); empty when nothing was stored.
    void StoreAttachment(const QString &SourceFile, int OwnerId, int ModuleNo, int Mode, QString &StoredName);
    // Copies a stored file out: to FileName itself when ToGivenPath, else
    // into a private temporary folder of its own. An existing target is
    // kept unless Replace (an existing private copy is simply reused).
    // False, with a message, when the copy could not be made.
    bool FetchAttachment(const QString &StoredPart, const QString &FileName, bool ToGivenPath,
                         bool ShowProgress, int AttachmentId, int ModuleNo, QString &DestPath,
                         bool Replace = false);
    // 0 deleted, 1 empty name, 2 no such file, 3 the file stays.
    int DeleteAttachmentFile(const QString &StoredFileName);
    // The attachment commands of an editor's attachment list: 1 add, 101
    // add a contact photo, 2 open, 3 save as, 4 / -4 delete, 5 unlink.
    void AttachmentCommand(QTreeWidget *ListView, int OwnerId, int ModuleNo, int Command, QString &PhotoFile);
    // The folder CltFile keyed by time-stamp ids.
    void StoreClientFile(const QString &SourceFile, QString &StoredName);
    bool FetchClientFile(const QString &StoredName, const QString &FileName, bool ToGivenPath,
                         bool ShowProgress, QString &DestPath);
    static void NewTimeStampId(QString &Id);
    // 0 to 9 by the lower-cased extension with its dot.
    static int FileIconIndex(const QString &Ext);

    // The silenceable notice; true when the user pressed OK.
    bool ConfirmWithNoRemind(const QString &Text, int DialogNo);

    // Painting for OwnerDrawnPanel::OnPaint and splitter handles (W and H are
    // Sender's size), and pictures drawn into image labels.
    void PaintRoundPanel(class QWidget *Sender, class QPainter &Canvas);
    void PaintFlatPanel(QWidget *Sender, QPainter &Canvas);
    void PaintSplitterGrip(QWidget *Sender, QPainter &Canvas);
    void DrawTabStrip(class QLabel *Image, const QString &Captions, int Selected);
    void DrawSignImage(QLabel *Image, int Index, bool Small);
    // ---- end of shared dialogs, drawing, small settings and attachments ----


    // ---- window tabs, module tree and login (sharedservices_login.cpp) ----
    // ---- end of window tabs, module tree and login ----


    // ---- window openers and other services (sharedservices_openers.cpp) ----
    // Window openers; windows without a registered factory open nothing.
    int ImportExcelData(const QString &TableName, const QString &Caption, int CategoryTypeId, int ModuleNo);
    void ShowTextPrint(const QString &Line, int Mode, const QString &MemoText);
    void OpenCombinedQuery(QString &Condition, const QString &TableName, const QString &Rights, int ModuleNo,
                           int Ignored, SqlCondition &Sql);
    void NewPartnerRecord(int ModuleNo, const QString &RightsText, int Ignored, QString &NewName);
    void ShowWorkbench();
    void ShowCustomerDevelopment();
    void ShowAlarmClock(int Hidden);
    // On OK the saved reminder's id, otherwise -1.
    int EditTimedReminder(const QString &Content, int ReminderId, const QDate &Date, const QTime &Time,
                          int Ignored1 = 0, int Ignored2 = 0);
    void OpenCustomerReassign(const QString &Text1, const QString &Text2, int ModuleNo, int Mode);
    void OpenSharedCustomerPool(const QString &Text1, const QString &Text2, int ModuleNo, int Mode);
    void ShowContractProductAnalysis();
    void StartVoiceCall(const QString &PeerName, const QString &State, int Ignored = 0);

    void ShowModuleGroupHelp(const QString &Folder, int GroupNo);
    // 0 shows the database tool, 1 arms today's automatic backup, 2 runs it
    // when its time has come.
    void AutoBackupStep(int Step);
    int AutoBackupState = 0;
    QTime AutoBackupTime;
    // Message := the row that already has the document number, or empty.
    void DuplicateNumberText(const QString &Number, const QString &TableName, int ModuleNo, int Ignored,
                             QString &Message);
    void CheckContractSchemaPatch(int ModuleNo);
    // ---- end of window openers and other services ----


    // ---- list export and text utilities (sharedservices_export.cpp) ----
    // Writes a list view (header captions, then each item's texts) or a
    // string grid (header labels, then every cell) to a new .xlsx workbook
    // chosen in a save dialog proposing FileName, then offers to open it.
    // Kinds, when given, say per column how a text is written (numbers as
    // numbers with the session's money or quantity format, dates as dates);
    // columns without a kind stay text. True when a workbook was written.
    bool ExportListViewToExcel(class QTreeWidget *ListView, const QString &FileName,
                               const QList<int> &Kinds = {});
    bool ExportGridToExcel(class QTableWidget *Grid, const QString &FileName, const QList<int> &Kinds = {});
    // After an export: tells the user where the file was written and
    // opens it when he wants to look at it.
    void OfferWrittenFile(const QString &Path);
    // Every line of Text followed by " <br /> ", lines joined by line breaks.
    static void TextToHtmlLines(const QString &Text, int Ignored, QString &Html);
    // The rich text of the box as one string that carries no ";}" (each is
    // stored as "甜"; a real "甜" of the text survives the round trip).
    static void RichEditToText(class QTextEdit *RichEdit, QString &Text);
    static void TextToRichEdit(QTextEdit *RichEdit, const QString &Text);
    // Every occurrence, in one pass from the left: inserted text is never
    // searched again. An empty Find changes nothing.
    static void ReplaceAllText(QString &S, const QString &Find, const QString &Replace);
    // The users of a shared record in a two-column table (sID, sUser):
    // Users := the names joined by ",". Save adds one row per name (split at
    // "," and blanks) in one transaction; false, after the database error
    // message, when it failed (nothing is then added).
    bool LoadShareUsers(const QString &RecordId, const QString &TableName, QString &Users);
    bool SaveShareUsers(const QString &RecordId, const QString &Users, const QString &TableName);
    // When a reminder of kind 0..9 fires for an event at When; an invalid
    // time for other kinds.
    static QDateTime RemindTimeBefore(int Kind, const QDateTime &When);
    static void DoNothing(const QString &) {}
    // ---- end of list export and text utilities ----


    // ---- module list services (sharedservices_modulelist.cpp) ----
    // ---- end of module list services ----


    // ---- lookup lists, pickers and messages (sharedservices_lookup.cpp) ----
    // Fills a combo box from a lookup list (TypeID > 0) or a fixed list
    // (TypeID <= 0). Modes: 0 fill (categories as "code|name"), 2 pick in
    // the lookup-list window then fill names, 3 pick a category (returned in
    // SortPrefix) then fill, 4 only pick, -3 all category names, -6 the
    // group's categories, -7 as -6 but all without a rights row. Returns the
    // IDinfo picked in the lookup-list window (modes > 0); nothing when the
    // window was cancelled or the mode does not pick.
    std::optional<int> FillBaseInfoCombo(class QComboBox *Combo, int ModuleNo, int TypeID, int Mode, bool KeepItems,
                           QString &SortPrefix);
    void FillComboFromBaseInfo(class QComboBox *Combo, const QString &TypeID);
    // Nodes of coded rows, each placed under the last node of the level above
    // (two code characters per level); Codes receives the codes in node order.
    void FillTreeFromTable(class QTreeWidget *Tree, int Ignored, const QString &TableName,
                           const QString &CodeField, const QString &CaptionField, QStringList &Codes,
                           int Mode);

    // Mode -2 files a memo note to the named users; the other modes hand the
    // text to the instant-message window (receivers by name below 0, or
    // ReceiverId): -3 sends it unseen, -1 and 0 show the window, 1 shows and
    // hides it again.
    void SendUserMessage(const QString &Ignored, const QString &Text, const QString &ReceiverNames,
                         int ReceiverId, int Mode);
    // Modes -2 and -3 save at once without showing (true when the note was
    // filed), 0 shows the note editor (true when it ended by a save).
    bool SaveMemoNote(const QString &ReceiverIds, const QString &ReceiverNames, const QString &Text,
                      int Mode);
    int EditMemoNote(int NoteId, int TargetTop, int TargetLeft, int Ignored = 0);
    void UserIdsByNames(const QString &Names, QString &Ids);
    int UserIdByName(const QString &UserName);
    void PlayMessageSound(const QString &SoundName, int Kind);
    // The instant-message window (one for the program), or null before it
    // is created and after it is freed.
    class QWidget *FmMyQVMSG() const;

    // Login-user picker; Chosen is the picked list after OK, Names after Cancel.
    void PickLoginUsers(const QString &Names, int Mode, QString &Chosen);
    // ---- end of lookup lists, pickers and messages ----
};

extern SharedServices *dmNormal;
