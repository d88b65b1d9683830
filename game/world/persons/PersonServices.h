#pragma once
// The application services persons use (recorded random numbers, sounds, images, the active
// profile), gathered in one place: with no application registered they do nothing, draw 0
// and find no image.
#include <string>

#include "game/foundation/catalogues/CImageEntry.h"

namespace Ruba {
class ImageFont;
}

namespace personservices {

int RandomInt(int bound);
float RandomFloat(float bound);
// The channel, or -1.
int PlaySound(const std::string& name, bool looped, int volume, int maxInstances);
void SetChannelVolume(int channel, int volume);
void StopChannel(int channel);
CImageEntry GetImage(const std::string& name);
// The active profile's "male" flag is "yes".
bool ProfileIsMale();
bool HasProfile();
// The active profile's flag; empty without a profile.
std::string GetProfileFlag(const std::string& name);
// Sets the flag with a deferred save; nothing without a profile.
void SetProfileFlag(const std::string& name, const std::string& value);
// The game text of the id; empty without one.
std::u16string GameText(int id);
// The application's default font, or null when none is loaded.
Ruba::ImageFont* DefaultFont();
int ScreenWidth();
int ScreenHeight();
// The developer's path view is asked for: cheat mode, the application active and F2 held.
bool PathViewHeld();

} // namespace personservices
