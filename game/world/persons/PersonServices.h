#pragma once
// The application services persons use (recorded random numbers, sounds, images, the active
// profile), gathered in one place: with no application registered they do nothing, draw 0
// and find no image.
#include <string>

#include "game/foundation/catalogues/CImageEntry.h"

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
int ScreenWidth();
int ScreenHeight();

} // namespace personservices
