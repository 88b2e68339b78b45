#pragma once

// The quantity and money format masks every window shows numbers with.
class DisplayFormats
{
public:
    // Loads the masks from the per-user settings into the session; a
    // setting that is not a known choice gives the default mask.
    static void load();
};
