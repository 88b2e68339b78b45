#pragma once

class QTreeWidget;
class QWidget;

// The business-contacts tab of a quote or a sales bill: date, kind, title,
// performer and memo of each contact filed under the record, newest first,
// and the contact editor it opens.
class BusinessContactList
{
public:
    // The list LV_Business (rows alternately white and light grey, no
    // header) on parent.
    static QTreeWidget *createView(QWidget *parent);
    // Refills the view; an unsaved record (id below 1) shows an empty list.
    // A failed read keeps what the view showed and tells the user.
    static void fill(QTreeWidget *view, int module, int id);
    // Opens the business-contact editor on contact contactId (0: a new one)
    // filed under record parentId of parentModule: module 6019, or the
    // personal view 6108 when only that is in the user's module tree, with
    // the user's own rights of the module it opens.
    static void open(int parentId, int parentModule, int contactId);
};
