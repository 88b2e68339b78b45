/*
 * Builds a new database from the script resources and the registered seed steps, and condenses
 * both into a stamp that changes when they do. Features register their steps on the single
 * instance first, because install() and stamp() see only what is registered when they are called.
 * install() merges scripts and seeds by number and runs them in one transaction that ends with the
 * stamp. The remaining methods compare an open database with the same scripts, to list missing
 * tables or renew indexes.
 */
#include "schemainstaller.h"

#include <longwork.h>

#include "textscrambler.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <dbconnection.h>
#include <sqlquery.h>
#include <transactionguard.h>

#include <algorithm>

SchemaInstaller &SchemaInstaller::instance()
{
    static SchemaInstaller s;
    return s;
}

void SchemaInstaller::registerSeed(int order, const QString &name, Seed seed)
{
    // Features register their seeds whenever their windows are registered,
    // which may happen more than once in a process; the step list (and with
    // it the schema stamp) must not grow each time.
    for (SeedStep &s : m_seeds) {
        // The name alone identifies a step. A repeated registration keeps its place in the list
        // but may change the number.
        if (s.name == name) {
            s.order = order;
            s.seed = std::move(seed);
            return;
        }
    }
    m_seeds.append({order, name, std::move(seed)});
}

// Upgrade steps run in the order of first registration, so their order field stays 0 and is not
// used.
void SchemaInstaller::registerUpgrade(const QString &name, Seed step)
{
    for (SeedStep &s : m_upgrades) {
        if (s.name == name) {
            s.seed = std::move(step);
            return;
        }
    }
    m_upgrades.append({0, name, std::move(step)});
}

// No transaction is opened around the steps here, so each must bear being run again after a later
// one has failed.
bool SchemaInstaller::upgrade(QString *error) const
{
    for (const SeedStep &s : m_upgrades) {
        QString why;
        if (!s.seed(&why)) {
            if (error)
                *error = s.name + QStringLiteral(": ") + why;
            return false;
        }
    }
    return true;
}

// Gives entries such as "20 name" and "upgrade name". They feed the stamp, so a changed name,
// number or registration order changes it. The code inside a step does not, and a step whose
// effect changes needs a new name to be noticed.
QStringList SchemaInstaller::stepNames() const
{
    QStringList names;
    for (const SeedStep &s : m_seeds)
        names << QString::number(s.order) + QLatin1Char(' ') + s.name;
    for (const SeedStep &s : m_upgrades)
        names << QStringLiteral("upgrade ") + s.name;
    return names;
}

int SchemaInstaller::stamp()
{
    // Computed each time: steps registered after a first call count too.
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const QString &name : scriptNames()) {
        QFile f(QStringLiteral(":/schema/") + name);
        if (f.open(QIODevice::ReadOnly)) {
            // The name is hashed along with the content, so renaming a script, and with it perhaps
            // its place in the order, also changes the stamp.
            h.addData(name.toUtf8());
            h.addData(f.readAll());
        }
    }
    h.addData(instance().stepNames().join(QLatin1Char('\n')).toUtf8());
    const QByteArray d = h.result();
    // Takes the first four hash bytes and clears the top bit, because user_version is a signed
    // 32-bit number and -1 is used for an unreadable stamp. FF 00 00 01 becomes 0x7F000001.
    const int v = ((uchar(d[0]) << 24) | (uchar(d[1]) << 16) | (uchar(d[2]) << 8) | uchar(d[3])) & 0x7fffffff;
    return v == 0 ? 1 : v;
}

bool SchemaInstaller::writeStamp(QString *error)
{
    // A pragma takes no bound value; the stamp is a number of our own.
    return SqlQuery::run(QStringLiteral("PRAGMA user_version = %1").arg(stamp()), {}, error);
}

bool SchemaInstaller::isEmptyDatabase()
{
    bool ok = false;
    const QVariant n = SqlQuery::scalar(
        QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='table'"), {}, &ok);
    // A failed count gives false, so an unreadable database is not mistaken for a new one.
    return ok && n.toInt() == 0;
}

QStringList SchemaInstaller::scriptNames()
{
    QStringList names = QDir(QStringLiteral(":/schema")).entryList({QStringLiteral("*.sql")}, QDir::Files);
    // A fixed order keeps the stamp the same everywhere. It is text order, with 10_ before 9_;
    // install() sorts again by number.
    std::sort(names.begin(), names.end());
    return names;
}

QStringList SchemaInstaller::requiredTables()
{
    // Multiline lets ^ match at each line start. A line commented out with -- does not match,
    // since only blanks may precede CREATE.
    static const QRegularExpression create(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?\"?(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption
                                               | QRegularExpression::MultilineOption);
    QStringList tables;
    for (const QString &name : scriptNames()) {
        QFile f(QStringLiteral(":/schema/") + name);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString script = QString::fromUtf8(f.readAll());
        for (auto it = create.globalMatch(script); it.hasNext();)
            tables << it.next().captured(1);
    }
    return tables;
}

QStringList SchemaInstaller::missingTables()
{
    QSet<QString> present;
    SqlQuery q(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"));
    // When the table list cannot be read, every required table counts as missing.
    if (!q.open())
        return requiredTables();
    while (q.next())
        present.insert(q.value(0).toString().toLower());
    QStringList missing;
    for (const QString &t : requiredTables()) {
        if (!present.contains(t.toLower()))
            missing << t;
    }
    return missing;
}

QStringList SchemaInstaller::updateIndexes()
{
    // The text SQLite keeps of a CREATE statement is the statement as run,
    // so blanks and the final ';' are all that may differ.
    const auto plain = [](QString sql) {
        // Makes a statement spread over several lines equal to the same one on a single line. The
        // last trim removes a blank left before the semicolon.
        sql = sql.simplified();
        if (sql.endsWith(QLatin1Char(';')))
            sql.chop(1);
        return sql.trimmed();
    };
    QHash<QString, QString> present;
    // Indexes that SQLite makes itself for UNIQUE and PRIMARY KEY have no SQL text and are left
    // out.
    SqlQuery q(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type='index' AND sql IS NOT NULL"));
    if (!q.open())
        return {};
    while (q.next())
        present.insert(q.value(0).toString().toLower(), plain(q.value(1).toString()));
    // Only the plain form matches. A statement with IF NOT EXISTS or a quoted index name yields an
    // empty capture and is passed over.
    static const QRegularExpression index(QStringLiteral("^CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+(\\w+)\\s+ON\\s"),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList made;
    for (const QString &name : scriptNames()) {
        QFile f(QStringLiteral(":/schema/") + name);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QString &sql : splitStatements(QString::fromUtf8(f.readAll()))) {
            const QString ix = index.match(sql).captured(1);
            if (ix.isEmpty())
                continue;
            const auto it = present.constFind(ix.toLower());
            if (it != present.constEnd() && *it == plain(sql))
                continue;
            // A large table takes seconds: the start shows it.
            const QString what = QStringLiteral("建立索引 ") + ix;
            LongWork::report(what, 0, 0);
            LongWork::Statement beat(what);
            TransactionGuard tx;
            // DROP and CREATE share a transaction, so the old index is given up only once the new
            // one stands. After a failure the loop goes on with the next index.
            const bool ok = tx.active()
                            && (it == present.constEnd() || SqlQuery::run(QStringLiteral("DROP INDEX ") + ix))
                            && SqlQuery::run(sql) && tx.commit();
            if (ok)
                made << ix;
        }
    }
    return made;
}

// Works on line ends only and knows neither quotes nor BEGIN and END. A semicolon closing a line
// inside a trigger body would end the statement there, and one followed by a comment does not end
// it.
QStringList SchemaInstaller::splitStatements(const QString &script)
{
    QStringList out;
    QString current;
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QStringLiteral("--")))
            continue;
        current += raw + QLatin1Char('\n');
        if (line.endsWith(QLatin1Char(';'))) {
            out << current.trimmed();
            current.clear();
        }
    }
    // A last statement without a semicolon still counts.
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

bool SchemaInstaller::install(QString *error) const
{
    // Must be registered before the first script runs, as scripts may call it.
    DbConnection::registerTextFunction(QStringLiteral("qv_scramble"), [](const QString &t) {
        return TextScrambler::scramble(t, TextScrambler::CatalogueKey);
    });

    struct Step { int order; int kind; QString name; Seed seed; };
    QList<Step> steps;
    static const QRegularExpression num(QStringLiteral("^(\\d+)"));
    // A file name without leading digits gets number 0 and so runs among the first.
    for (const QString &file : scriptNames())
        steps.append({num.match(file).captured(1).toInt(), 0, file, {}});
    for (const SeedStep &s : m_seeds)
        steps.append({s.order, 1, s.name, s.seed});
    // Script 20 runs before a seed numbered 20, and both before script 30. The stable sort keeps
    // seeds of equal number in registration order.
    std::stable_sort(steps.begin(), steps.end(), [](const Step &a, const Step &b) {
        return a.order != b.order ? a.order < b.order : a.kind < b.kind;
    });

    TransactionGuard tx;
    if (!tx.active()) {
        if (error)
            *error = QStringLiteral("cannot begin a transaction");
        return false;
    }
    for (const Step &step : steps) {
        if (step.kind == 1) {
            QString why;
            if (!step.seed(&why)) {
                if (error)
                    *error = step.name + QStringLiteral(": ") + why;
                return false;
            }
            continue;
        }
        QFile f(QStringLiteral(":/schema/") + step.name);
        if (!f.open(QIODevice::ReadOnly)) {
            if (error)
                *error = QStringLiteral("cannot read ") + step.name;
            return false;
        }
        const QStringList statements = splitStatements(QString::fromUtf8(f.readAll()));
        for (const QString &sql : statements) {
            SqlQuery q(sql);
            if (!q.exec()) {
                if (error)
                    *error = step.name + QStringLiteral(": ") + q.lastError() + QStringLiteral(" in: ") + sql.left(200);
                return false;
            }
        }
    }
    // The stamp is written before the commit, so a database that was installed completely also
    // carries it.
    return writeStamp(error) && tx.commit();
}
