#include "servicewindows.h"

#include "serviceschema.h"

#include <schemainstaller.h>

namespace ServiceWindows {

void registerWindows()
{
    SchemaInstaller &schema = SchemaInstaller::instance();
    // A new database gets the tables with the sales scripts; one made
    // before them gets them at its next start.
    schema.registerSeed(6, QStringLiteral("service tables"), ServiceSchema::ensureTables);
    schema.registerUpgrade(QStringLiteral("service tables"), ServiceSchema::ensureTables);
}

} // namespace ServiceWindows
