/*
 * Keeps one fixed table of the partner kinds and looks rows up in it by module, personal view or
 * contact module. The lookups hand out references to static rows, so a caller may keep them. A
 * miss gives a shared default row whose module is 0, which valid() reports as false.
 */
#include "partnerkind.h"

#include "customermodules.h"

#include <array>

namespace {
const std::array<PartnerKind, 3> &kinds()
{
    // The values are positional and follow the member order of PartnerKind: a member inserted in
    // the middle of the struct shifts those after it, so struct and rows must change together.
    static const std::array<PartnerKind, 3> k{{
        {Module::Customer, QStringLiteral("tlcustomercom"), 6511, QStringLiteral("KU-"), Module::CustomerContact,
         QStringLiteral("tlcustlm"), QStringLiteral("iFK6061"), Module::MyCustomer, QStringLiteral("客户"),
         QStringLiteral("客户联系人"), QStringLiteral("qvmsgcomkh"), 7083},
        {Module::Dealer, QStringLiteral("tlsalecustom"), 6526, QStringLiteral("JXS-"), Module::DealerContact,
         QStringLiteral("tlsalelm"), QStringLiteral("iFK6066"), Module::MyDealer, QStringLiteral("经销商"),
         QStringLiteral("经销商联系人"), QStringLiteral("qvmsgcomjx"), 7084},
        {Module::Supplier, QStringLiteral("tjsupplcust"), 7002, QStringLiteral("GYS-"), Module::SupplierContact,
         QStringLiteral("tlsuppllm"), QStringLiteral("iFK7002"), Module::MySupplier, QStringLiteral("供应商"),
         QStringLiteral("供应商联系人"), QStringLiteral("qvmsgcomgy"), 6533},
    }};
    return k;
}
} // namespace

const PartnerKind &PartnerKind::of(int moduleOrView)
{
    static const PartnerKind none;
    for (const PartnerKind &k : kinds())
        if (k.module == moduleOrView || k.view == moduleOrView)
            return k;
    return none;
}

const PartnerKind &PartnerKind::ofContact(int contactModule)
{
    static const PartnerKind none;
    for (const PartnerKind &k : kinds())
        if (k.contactModule == contactModule)
            return k;
    return none;
}

bool PartnerKind::isView(int module)
{
    for (const PartnerKind &k : kinds())
        if (k.view == module)
            return true;
    return false;
}
