#pragma once
// Precompiled once and reused by every target of the program. Only the
// headers most files include anyway: each whole-module header made the
// precompiled file so large that loading it cost more than it saved.
#include <QDateTime>
#include <QDebug>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
