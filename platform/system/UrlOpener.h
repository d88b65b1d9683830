#pragma once
// Opens a web address in the user's browser through the desktop's opener (xdg-open), started
// as a child process with an argument list and never through a shell, so nothing in the
// address can change what runs. Only "http://" and "https://" addresses are opened. The caller
// does not wait for the opener; openers that have ended are collected on the next call.
//
// Every call is recorded. Headless (SDL's dummy or offscreen video driver, or no X11 or
// Wayland display) and while the record-only seam is set, a call is only recorded.
#include <string>
#include <vector>

namespace Platform {

// True when the address was accepted (the opener was started, or the call only recorded);
// false for an address that is not http or https, or when the opener could not be started.
bool openUrl(const std::string& url);

// True for an address the opener takes: "http://" or "https://" (any case) with something
// after it, printable ASCII without blanks only.
bool isOpenableUrl(const std::string& url);

// The argument list the opener is started with (the program's name first).
std::vector<std::string> urlOpenerArguments(const std::string& url);

// Test seams.
std::vector<std::string> recordedUrlOpens();
void clearRecordedUrlOpens();
void setUrlOpenRecordOnly(bool recordOnly);
// Waits for every opener started so far to end.
void waitForUrlOpeners();

} // namespace Platform
