#pragma once

// The memory SQLite keeps its cached pages in, set aside once for the
// process before the first connection opens. A page read for the first time
// otherwise lands in freshly allocated heap, and the system's fault on each
// new 4 KB of it cost as much as the read itself (the first save of a large
// bill read some 600 pages, a third of its time); set aside as one region
// that the system may back with large pages, a fault brings in 2 MB at once.
class PageCacheMemory
{
public:
    // Slots for this many pages of up to 4 KB; pages beyond them, and larger
    // pages, come from the heap as before.
    static constexpr int Slots = 8192;
    static constexpr int PageSize = 4096;

    // Sets the region aside unless done already. False (logged) when SQLite
    // was already started or the region cannot be had; the heap serves then.
    static bool reserve();
    // Whether the region serves the page cache.
    static bool reserved();
};
