/*
 * Defines the shared process-wide values with their start states: pointer at 0, splash images
 * pending, both town flags off, containers and folder empty.
 */
#include "game/foundation/globals/GameGlobals.h"

#include "framework/image/RubaImage.h"

int gMouseX = 0;
int gMouseY = 0;
std::u16string gStartFolder;
std::map<int, Ruba::RubaImage*> gCursorDownImages;
std::map<int, float> gCursorPressTimers;
bool gSplashImagesPending = true;
bool gReturnToTownFlag = false;
bool gSkipTownLoading = false;
std::vector<std::unique_ptr<Ruba::RubaImage>> gProgressFrames;
std::vector<std::unique_ptr<Ruba::RubaImage>> gOwnedImages;
