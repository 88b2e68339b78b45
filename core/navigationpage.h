#pragma once
#include <QString>

// The navigation page as the window openers' help service drives it: a
// notebook (Nb_Main) whose page 1 holds the browser (WebBrow_Main).
class NavigationPage
{
public:
    virtual ~NavigationPage() = default;
    virtual int currentPage() const = 0;
    virtual void setCurrentPage(int page) = 0;
    // The address the browser shows.
    virtual QString browserAddress() const = 0;
    virtual void navigate(const QString &address) = 0;
    // The page's own start page.
    virtual QString startPage() const = 0;
};
