#include "programwindows.h"

#include <calendarwindows.h>
#include <contractswindows.h>
#include <corewindows.h>
#include <customerswindows.h>
#include <frameworkwindows.h>
#include <officewindows.h>
#include <productswindows.h>
#include <saleswindows.h>
#include <shellwindows.h>

void ProgramWindows::registerAll()
{
    CoreWindows::registerWindows();
    ShellWindows::registerWindows();
    FrameworkWindows::registerWindows();
    ProductsWindows::registerWindows();
    CustomersWindows::registerWindows();
    CalendarWindows::registerWindows();
    OfficeWindows::registerWindows();
    SalesWindows::registerWindows();
    ContractsWindows::registerWindows();
}
