#pragma once

// Registers the timed reminders, the instant-message window and the voice
// tool with the window registry.
namespace MessagingWindows {
void registerWindows();
}
