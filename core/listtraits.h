#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// What the module list window, its panes and the record operations of a
// list do differently for one module. Declared by the feature folder that
// owns the module (ModuleTraits::List); the defaults are the plain list.
// Facts about the records of a partner kind and their contacts come from
// PartnerFamily instead.
struct ListTraits
{
    // ---- records and columns

    // The table holding the lines of the module's documents, keyed
    // iFK<module>: deleting a document from its list deletes its lines.
    QString LineTable;
    // Columns (costs, margins, prices) a user sees only with a right: its
    // 1-based place in the module's rights text.
    struct GuardedColumns
    {
        int Right = 0;
        QStringList Columns;
        // Hidden only where the right is written as refused ('0'), not
        // where the rights text is too short to hold it.
        bool HiddenOnlyWhenRefused = false;
        // Guarded from this data structure version on (0: always).
        int SinceDataVersion = 0;
    };
    QList<GuardedColumns> RightsColumns;
    // The module of those lines, and the module's own table.
    int LineModule = 0;
    QString OwnTable;
    // The column holding a record's mail address ("sEMail" when empty).
    QString MailColumn;

    // ---- the window

    // Caption of the "新增" button ("新增" when empty).
    QString NewCaption;
    // The list offers the workbook import of its records.
    bool Importable = false;
    // Products and document lines keep a display style of their own
    // (qvproListstyle), starting with the second style instead of the first.
    bool ProductStyle = false;
    // Switching the style saves it there too (the product list; document
    // lines only read it).
    bool SavesProductStyle = false;
    // A personal view that names whose records it shows above the list
    // instead of offering the person filter.
    bool OwnerBanner = false;
    // The list view marks each sales bill settled, overdue in payment or
    // overdue in delivery.
    bool BillMarks = false;
    // What the window shows first.
    enum class Opening {
        ThisWeek,          // the records of this week's calendar range
        Today,             // the records of today
        Topic,             // the records whose OpeningColumn reads OpeningValue
        Search,            // the quick search over every record
        Nothing,           // an empty list until the user asks
        PartnersToContact, // the usual lists' node of today's partners to contact
    };
    Opening Opens = Opening::ThisWeek;
    QString OpeningColumn;
    QString OpeningValue;
    void opensOnTopic(const QString &column, const QString &value)
    {
        Opens = Opening::Topic;
        OpeningColumn = column;
        OpeningValue = value;
    }
    // The quick views of dates (today, this week, this month) and the noun
    // they count ("新增客户"); the default noun is "记录".
    bool NoQuickViews = false;
    QString QuickViewNoun;
    // The record overview's title names the record instead of the module.
    bool OverviewNamesRecord = false;

    // ---- filters and tools

    // The person filter: its caption ("按业务员等过滤" when empty), whether
    // it picks a staff member instead of a login user (and then never starts
    // with the last list's person), and whether a group limited to its own
    // records may still filter by anyone. The filter is offered where the
    // module declares the columns naming a record's owners.
    QString PersonFilterCaption;
    bool PersonFilterPicksStaff = false;
    bool PersonFilterFree = false;
    // The heat analysis: the partners not contacted for a number of days.
    bool HeatAnalysis = false;
    // The heat table's rows name the record by its number (sNo) instead of
    // by iFK6061.
    bool HeatByNumber = false;
    // The column the list's date range reads in place of the catalogue's
    // date field.
    QString RangeDateColumn;
    // The module's sales bill tools: recomputing the margins (with the cost
    // right) and printing the bills' envelopes.
    bool RecomputesMargins = false;
    bool SalesEnvelopes = false;
    // The list's text print offers the line added under each envelope.
    bool EnvelopeFooter = false;
    // Caption of the reassignment tool of a partner list ("业务员变更" when
    // empty).
    QString ReassignCaption;

    // ---- related records (the lower tabs)

    // A partner module: the table of its contacts, shown as person cards.
    QString ContactTable;
    // Caption of the module's tab, whatever the tab list stores.
    QString RelatedTabCaption;
    // The tab shows its records as contact cards (a partner's contacts are
    // person cards); ViewChoice lets the user switch between cards and the
    // grid.
    bool ContactCards = false;
    bool RelatedViewChoice = false;
    // The tab's records may be added and edited from a personal view whose
    // related records are otherwise read only.
    bool RelatedAlwaysEditable = false;
    // Related records are read only under this personal view.
    bool RelatedReadOnly = false;
    // Under this personal view the tabs' "新增" and "编辑" open the related
    // record's editor at once, with the tab's rights text (a contacts tab:
    // the view's own), whatever new or edit right the group holds for the
    // tab's module; the editor checks the rights text when it saves.
    bool RelatedOpensDirectly = false;
    // The module's list relates the documents that carry its records in
    // their lines (products), and of those tabs this one may be edited.
    bool RelatedProductTabs = false;
    bool EditableUnderProducts = false;
    // Caption of the tab's "新增" ("添加记录" when empty).
    QString RelatedNewCaption;
    // A personal view whose tabs are these modules', not those the table of
    // related modules names.
    QList<int> ViewTabs;
    // Listed under a partner of this module, the tab of a document module
    // may also show the lines of the partner's documents.
    int LinesUnderPartner = 0;
    // Listed under a product: the table of the rows carrying the product,
    // found by its number in ProductColumn and, when ProductByWarehouse,
    // its warehouse.
    QString ProductTable;
    QString ProductColumn;
    bool ProductByWarehouse = false;
    // Listed under a record of this module, a record also belongs to it by
    // iFKE<module> (a transfer names two accounts; from data version 1004).
    int SecondParent = 0;
    // A row of the tab shows its date, two details and its memo beside the
    // grid; SideMemoSaved lets the user save the memo.
    struct SideMemo
    {
        QString Date, First, Second, Memo;
    };
    SideMemo Memo;
    bool SideMemoSaved = false;
};
