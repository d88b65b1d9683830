#pragma once
// Folders of the system: the fonts folder and the per-user folder.
#include <string>

// The system fonts folder ending in a separator, or empty.
std::u16string GetFontsFolder();

// The per-user folder <data root>/<company>/<product>/ ending in '/', created on first use
// and private to the user. The product name is read on the first call.
std::u16string GetAppDataFolder();

// Kept for callers that open the per-user folder to others: here it never widens access.
// It makes a folder private to the user (0700, files 0600) and returns true on success.
bool GrantEveryoneFullAccess(const std::u16string& path);
