#pragma once
#include <QDate>
#include <QString>
#include <QTime>

struct SqlCondition;

// Opens the program's single windows (tools, boards, analyses) by their
// registered names and fills their roles; a window without a registered
// factory opens nothing.
class WindowOpeners
{
public:
    static void showNewCustomerCall(int Mode);
    static int showCustomerSearch(const QString &SearchText, int Left, int Top, int UsePosition);
    static int showNavigator(int Mode, int Value);
    static void openNoteList(int PageTag);
    static void showProductCostCalculator();
    static void showSalesOutstanding(int ModuleNo, int Kind);
    static void showServiceCalendar();
    static void newProduct(const QString &RightsText);
    static void showSalesFunnel();
    static void showStockLimits();
    static void showDeletedNotice();
    static int importExcelData(const QString &TableName, const QString &Caption, int CategoryTypeId, int ModuleNo);
    static void showTextPrint(const QString &Line, int Mode, const QString &MemoText);
    static void openCombinedQuery(QString &Condition, const QString &TableName, const QString &Rights, int ModuleNo,
                                  int Ignored, SqlCondition &Sql);
    static void showWorkbench();
    static void showCustomerDevelopment();
    static void showAlarmClock(int Hidden);
    // On OK the saved reminder's id, otherwise -1.
    static int editTimedReminder(const QString &Content, int ReminderId, const QDate &Date, const QTime &Time,
                                 int Ignored1 = 0, int Ignored2 = 0);
    static void openCustomerReassign(const QString &Text1, const QString &Text2, int ModuleNo, int Mode);
    static void openSharedCustomerPool(const QString &Text1, const QString &Text2, int ModuleNo, int Mode);
    static void showContractProductAnalysis();
    // The help page of a module group in the navigation page, when that page
    // is the active one.
    static void showModuleGroupHelp(const QString &Folder, int GroupNo);
};
