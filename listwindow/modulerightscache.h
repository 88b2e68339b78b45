#pragma once
#include <QString>
#include <array>

// A group's rights on one module as the list window keeps them.
struct ModuleRights
{
    int moduleNo = 0;
    int moduleNo2 = 0;
    int iNew = 0;
    int iEdit = 0;
    int iDelete = 0;
    int iPrint = 0;
    int iExport = 0;
    bool loaded = false;
    int iExtraMol = 0;
    int iReserve1 = 0;        // import
    QString rightsText = QStringLiteral("00000000000000000000000000");
};

// Rights of the list window: entry 0 its own module, entry t+1 the related
// module of bottom tab t. Also settles the category the group is limited to.
class ModuleRightsCache
{
public:
    static constexpr int Size = 102;
    static constexpr const char *NoCategory = "XTenjMLKtlidl03";

    // Fills entry index+1 from the group's rights row; index -1 is the own
    // entry and also sets rightsText and the granted category.
    void load(int groupNo, int moduleNo, int index);

    const ModuleRights &entry(int i) const { return m_entries.at(size_t(i)); }
    ModuleRights &entry(int i) { return m_entries.at(size_t(i)); }

    QString rightsText;                // sPara1 of the own rights row
    QString grantedCategoryPrefix;
    QString grantedCategoryCaption;
    int grantedCategoryId = 0;

private:
    std::array<ModuleRights, Size> m_entries;
};
