#include "productswindows.h"

#include "productmodules.h"
#include "tfmcurrency.h"
#include "tfmeditproductinfo.h"
#include "tfmedittlexpopromang.h"

#include <QString>
#include <chinesepinyin.h>
#include <schemainstaller.h>
#include <tadoqueryex.h>
#include <windowregistry.h>

namespace ProductsWindows {

namespace {
// The pinyin codes of the demonstration products, which the schema script
// cannot compute.
bool fillSpelling(QString *error)
{
    TADOQueryEx q(QStringLiteral("SELECT iID,sName FROM qvhproductinfo WHERE sSpelling IS NULL OR sSpelling=''"));
    if (!q.open()) {
        *error = q.lastError();
        return false;
    }
    TADOQueryEx u(QStringLiteral("UPDATE qvhproductinfo SET sSpelling=:s WHERE iID=:id"));
    while (q.next()) {
        u.bind(QStringLiteral("s"), ChinesePinyin::PinyinInitials(q.str(QStringLiteral("sName"))))
            .bind(QStringLiteral("id"), q.value(QStringLiteral("iID")));
        if (!u.exec()) {
            *error = u.lastError();
            return false;
        }
    }
    return true;
}
} // namespace

void registerWindows()
{
    SchemaInstaller::instance().registerSeed(5, QStringLiteral("product spelling"), fillSpelling);
    WindowRegistry &r = WindowRegistry::instance();
    const auto editor = [](QWidget *parent) -> QWidget * { return new TFmEditproductinfo(parent); };
    r.registerEditor(ProductModules::Products, editor);
    r.registerNamed(QStringLiteral("TFmEditproductinfo"), editor);
    for (int bill : {ProductModules::StockIn, ProductModules::StockOut})
        r.registerEditor(bill, [bill](QWidget *parent) -> QWidget * { return new TFmEdittlExpoPromang(bill, parent); });
    r.registerNamed(QStringLiteral("TFmCurrency"), [](QWidget *parent) -> QWidget * { return new TFmCurrency(parent); });
}

} // namespace ProductsWindows
