#pragma once
#include "storeresult.h"

// Tells the user what a store's result came to, for the window that asked:
// a value or a check the user can mend as a notice, anything else as a
// database error. Stores return their result and show nothing themselves.
class StoreResultNotice
{
public:
    static void tell(const StoreResult &r);
    // Tells only a failure and hands back a refusal's text (empty for any
    // other outcome), for the window's own question about it.
    static QString refusal(const StoreResult &r);
};
