#pragma once
// The framework's process-wide globals. They get their defaults before the program entry
// runs (all are defined in one place, so they are built in the order listed here).
#include "engine/system/ZLock.h"
#include "framework/app/FpsCounter.h"

#include <set>
#include <string>

// The company and product names; the per-user folder is <data root>/<company>/<product>/.
// The game stores its own product name before anything asks for that folder.
extern std::u16string gCompanyName;
extern std::u16string gProductName;
extern std::u16string gVersionString;
extern std::u16string gDefaultPropertiesPath;
extern std::u16string gSettingsPropertiesPath;
extern std::u16string gResourcesPropertiesPath;
// Filled by GetAppDataFolder on its first use.
extern std::u16string gAppDataFolderCache;
// The printable ASCII characters from the space to '~'.
extern std::string gPrintableChars;

// The labels of a dialog's two buttons in its two-button modes.
extern std::u16string gDialogYesLabel;
extern std::u16string gDialogNoLabel;
extern std::u16string gDialogOkLabel;
extern std::u16string gDialogCancelLabel;

// The main loop's rate counters: frames presented, frames in which the widget tree drew
// something, fixed updates and fractional updates.
extern Ruba::FpsCounter gDrawFps;
extern Ruba::FpsCounter gDirtyFps;
extern Ruba::FpsCounter gUpdateFps;
extern Ruba::FpsCounter gUpdateFFps;

// Taken by the image font's layout and drawing.
extern ZLock gImageFontLock;

// The attributes allowed on each element of a resources file.
using ModifierSet = std::set<std::u16string>;
extern const ModifierSet gSetDefaultsModifiers;
extern const ModifierSet gImageModifiers;
extern const ModifierSet gFontModifiers;
extern const ModifierSet gSoundModifiers;
extern const ModifierSet gMusicModifiers;
extern const ModifierSet gMovieModifiers;
