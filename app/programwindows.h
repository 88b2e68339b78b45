#pragma once

// The windows, editor routes and hooks of every folder, registered before
// anything can open one; the program and its tests start from the same list.
namespace ProgramWindows {
void registerAll();
}
