/*
 * Picks the kind of message box by the result's notice(); success stays silent.
 */
#include "storeresultnotice.h"

#include <dialogs.h>

void StoreResultNotice::tell(const StoreResult &r)
{
    if (r.ok())
        return;
    if (r.notice())
        Dialogs::info(r.message());
    else
        Dialogs::dbError(r.message());
}

QString StoreResultNotice::refusal(const StoreResult &r)
{
    // Missing and BadValue show nothing here.
    if (!r.ok() && !r.notice())
        Dialogs::dbError(r.message());
    return r.outcome == StoreResult::Refused ? r.text : QString();
}
