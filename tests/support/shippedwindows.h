#pragma once

// Registers the windows, editor routes and hooks of every folder, as the
// program does at start.
void registerShippedWindows();
// The same without any factory: every module is routed as in the program,
// and the windows behind the routes are the stand-ins a test registers
// afterwards. Call it before the test's own registrations.
void registerShippedRoutes();
// Only the generic windows: the list window, the generic editor, the import
// wizard and their dialogs, for tests that bring their own features.
void registerGenericWindows();
