#pragma once

class QTreeWidget;

// The business-contacts tab of a quote or a sales bill: date, kind, title,
// performer and memo of each contact filed under the record, newest first.
class BusinessContactList
{
public:
    // Refills the view; an unsaved record (id below 1) shows an empty list.
    // A failed read keeps what the view showed and tells the user.
    static void fill(QTreeWidget *view, int module, int id);
};
