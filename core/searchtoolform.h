#pragma once
#include <QString>

// A search tool that an opener can preset: the text to search for and
// whether to search at once when it is shown (Edt_Search and its mark).
class SearchToolForm
{
public:
    virtual ~SearchToolForm() = default;
    QString SearchText;
    int SearchAtOnce = 0;
    // Called once the preset is set, before the tool is shown: the tool
    // puts SearchText into its search box.
    virtual void searchPresetApplied() {}
};
