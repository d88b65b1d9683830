#pragma once
// Process-wide values of the game foundation that belong to no single file or table.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ruba {
class RubaImage;
}

// The time step of every fixed update of the game: timers, fades and oscillators advance by
// it once per update (100 updates a second).
constexpr float gUpdateStep = 0.01f;

// The pointer in logical-screen pixels as the widget manager last saw it, refreshed by every
// update of the application; the boards' hover and drag code reads it.
extern int gMouseX;
extern int gMouseY;
// The program folder as the start-up found it (the board-file dialog starts there).
extern std::u16string gStartFolder;
// Cursor kind to its pressed image (owned by the image catalogue) and to the seconds the
// pressed look still shows.
extern std::map<int, Ruba::RubaImage*> gCursorDownImages;
extern std::map<int, float> gCursorPressTimers;
// Set by a board or dialog just before it asks for the town board: the town then shows its
// controls at once (return) or skips its loading screen (skip). The town's set-up reads and
// clears both.
extern bool gReturnToTownFlag;
extern bool gSkipTownLoading;
// Splash pictures still to be shown; the splash board clears it once it has them.
extern bool gSplashImagesPending;
// The frames of the round progress indicator, made at start-up and deleted at shutdown.
extern std::vector<std::unique_ptr<Ruba::RubaImage>> gProgressFrames;
// Images the shutdown deletes.
extern std::vector<std::unique_ptr<Ruba::RubaImage>> gOwnedImages;
