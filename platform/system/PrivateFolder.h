#pragma once
// Private folders for files a program writes for itself only.
#include <string>

namespace Platform {

// Makes a new folder that only this user can open (mode 0700) inside the process's own
// temporary folder, named the prefix followed by six random characters, and returns its path
// without a trailing separator; empty when it cannot be made. The prefix may hold letters,
// digits, '_' and '-' only (anything else is dropped). The folder goes with the temporary
// folder when the process ends.
std::string makePrivateFolder(const std::string& prefix);

} // namespace Platform
