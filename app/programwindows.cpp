/*
 * Calls the register function of each window folder in turn, the core and the shell first. It
 * holds no state and checks no result; a new folder reaches the program through a call added here.
 * main() runs it before ProgramEntry::start() and before it looks up the main window by name.
 */
#include "programwindows.h"

#include <calendarwindows.h>
#include <cardswindows.h>
#include <contractswindows.h>
#include <corewindows.h>
#include <customerswindows.h>
#include <editorswindows.h>
#include <importwindows.h>
#include <listwindows.h>
#include <marketingwindows.h>
#include <messagingwindows.h>
#include <moneywindows.h>
#include <officewindows.h>
#include <productswindows.h>
#include <saleswindows.h>
#include <servicewindows.h>
#include <shellwindows.h>

void ProgramWindows::registerAll()
{
    CoreWindows::registerWindows();
    ShellWindows::registerWindows();
    EditorsWindows::registerWindows();
    ImportWindows::registerWindows();
    ListWindows::registerWindows();
    ProductsWindows::registerWindows();
    CustomersWindows::registerWindows();
    CardsWindows::registerWindows();
    CalendarWindows::registerWindows();
    MessagingWindows::registerWindows();
    OfficeWindows::registerWindows();
    SalesWindows::registerWindows();
    ServiceWindows::registerWindows();
    MarketingWindows::registerWindows();
    ContractsWindows::registerWindows();
    MoneyWindows::registerWindows();
}
