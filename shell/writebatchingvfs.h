#pragma once

// SQLite's default file system with the writes to a database file gathered
// into a few large ones: a file SQLite writes page by page (a copy that
// VACUUM INTO makes) goes to the disk in writes of about 128 KB, each one a
// single system call, in the order SQLite wrote them. Reading, syncing,
// truncating, sizing or closing the file hands what was gathered to the
// disk first, so that SQLite finds the file as it wrote it; a write that
// fails then is told by that call (SQLITE_FULL on a full disk), and SQLite
// syncs before it counts a file as written. Journals are written as they
// come. The memory it takes is one buffer of a fixed size per file written.
class WriteBatchingVfs
{
public:
    // The name of the file system, to open a connection with (registered
    // with SQLite on the first call).
    static const char *name();
};
