/*
 * Keeps one entry for each kind of partner in a table that setMember() fills and the kindOf
 * functions search, each by a different module number of the entry.
 */
#include "partnerfamily.h"

namespace {
PartnerFamily::Member members[PartnerFamily::KindCount];
} // namespace

void PartnerFamily::setMember(Kind kind, const Member &m)
{
    if (kind >= 0 && kind < KindCount)
        members[kind] = m;
}

const PartnerFamily::Member &PartnerFamily::member(Kind kind)
{
    // Static, because a reference to it is returned.
    static const Member none;
    return kind >= 0 && kind < KindCount ? members[kind] : none;
}

namespace {
PartnerFamily::Kind kindWhere(int moduleNo, int PartnerFamily::Member::*field)
{
    for (int k = 0; k < PartnerFamily::KindCount; ++k) {
        // Zero means a number not filled in, so a search for 0 must not match an unregistered
        // kind.
        if (moduleNo != 0 && members[k].*field == moduleNo)
            return PartnerFamily::Kind(k);
    }
    return PartnerFamily::NoKind;
}
} // namespace

PartnerFamily::Kind PartnerFamily::kindOfPartner(int moduleNo)
{
    return kindWhere(moduleNo, &Member::ModuleNo);
}

PartnerFamily::Kind PartnerFamily::kindOfPersonal(int moduleNo)
{
    return kindWhere(moduleNo, &Member::PersonalModuleNo);
}

PartnerFamily::Kind PartnerFamily::kindOfContact(int moduleNo)
{
    return kindWhere(moduleNo, &Member::ContactModuleNo);
}
