#pragma once

// A disk that fills up when a test says so: SQLite's own file system (the
// default one) wrapped, so that every write of a database, its log or its
// journal fails as it does on a full disk while full is set. Installed as
// SQLite's default, it serves the connections opened afterwards.
class FullDisk
{
public:
    static void install();
    static void setFull(bool full);
};
