#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Creates the tables and seed data of a new database. The scripts are the
// resource files ":/schema/NN_name.sql" (one per subsystem), run in the
// order of their number; a subsystem whose seed data needs code registers a
// seed step with the number of its script, which runs right after it. The
// scripts may call qv_scramble('text') for catalogue texts, which are
// stored scrambled under the catalogue key.
class SchemaInstaller
{
public:
    using Seed = std::function<bool(QString *error)>;

    static SchemaInstaller &instance();
    // A second seed of the same name replaces the first.
    void registerSeed(int order, const QString &name, Seed seed);
    void clearSeeds() { m_seeds.clear(); }
    // A step that brings the database of an earlier version up to date (an
    // index added since, for example). Every start runs the steps after
    // opening the file, new or old, so each must cost little when there is
    // nothing to do. A second step of the same name replaces the first.
    void registerUpgrade(const QString &name, Seed step);
    // Runs the upgrade steps in the order registered; stops at the first
    // failing one, with its name and reason in *error.
    bool upgrade(QString *error) const;
    // The seed steps (with their script numbers) and the upgrade steps
    // registered, in order: with the scripts they decide what a new
    // database holds.
    QStringList stepNames() const;

    // The stamp of the current scripts and registered steps, kept in each
    // database's user_version by install() and by the catch-up of an older
    // file (never 0, the value of a file made before files were stamped).
    static int stamp();
    // Writes stamp() into the open database (inside the caller's
    // transaction, if any).
    static bool writeStamp(QString *error = nullptr);

    // True when the open database has no tables yet.
    static bool isEmptyDatabase();
    // The tables the scripts create, in script order.
    static QStringList requiredTables();
    // The required tables that the open database lacks (compared without
    // regard to letter case); reads only.
    static QStringList missingTables();
    // Runs every script and seed in one transaction; nothing stays on failure.
    bool install(QString *error) const;
    // Brings the indexes of a database made by an earlier version up to the
    // scripts: an index the file lacks is created, one whose definition
    // differs is made again (each in its own transaction). Returns the names
    // of the indexes it made; a failure is logged and leaves that index as
    // it was (only lists get slower).
    static QStringList updateIndexes();
    // Splits a script into statements: a statement ends with ';' at the end
    // of a line; lines starting with "--" are comments.
    static QStringList splitStatements(const QString &script);
    static QStringList scriptNames();

private:
    SchemaInstaller() = default;
    struct SeedStep { int order; QString name; Seed seed; };
    QList<SeedStep> m_seeds;
    QList<SeedStep> m_upgrades;
};
