/*
 * Gives the person code one narrow set of functions for randomness, sound, images, texts, fonts,
 * the player profile and the screen, each passing its call to a shared source object. No state is
 * kept here. The profile is looked up afresh on every call, so a change of active profile takes
 * effect at once.
 */
#include "game/world/persons/PersonServices.h"

#include "engine/input/ZInput.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/profiles/CProfileSource.h"
#include "game/foundation/profiles/CUserManager.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/recording/CRandomSource.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/foundation/texts/CTextSource.h"
#include "game/foundation/ui/CFontSource.h"

namespace personservices {

int RandomInt(int bound) {
    return CRandomSource::Get().RecordedRandomInt(bound);
}

float RandomFloat(float bound) {
    return CRandomSource::Get().RecordedRandomFloat(bound);
}

int PlaySound(const std::string& name, bool looped, int volume, int maxInstances) {
    return CSoundPlayer::Get().PlaySoundByName(name, looped, volume, maxInstances);
}

void SetChannelVolume(int channel, int volume) {
    CSoundPlayer::Get().SetChannelVolume(channel, volume);
}

void StopChannel(int channel) {
    CSoundPlayer::Get().StopChannel(channel);
}

CImageEntry GetImage(const std::string& name) {
    return CImageSource::Get().GetShownImage(name);
}

bool ProfileIsMale() {
    CUserProfile* profile = CProfileSource::Get().GetActiveProfile();
    // Without an active profile the answer is false, the same as for a profile whose flag is not
    // yes.
    return profile && profile->GetFlag("male") == "yes";
}

bool HasProfile() {
    return CProfileSource::Get().GetActiveProfile() != nullptr;
}

std::string GetProfileFlag(const std::string& name) {
    CUserProfile* profile = CProfileSource::Get().GetActiveProfile();
    // A missing profile reads as an empty string, which also differs from yes. CheckEncounters
    // therefore asks HasProfile first.
    return profile ? profile->GetFlag(name) : std::string();
}

void SetProfileFlag(const std::string& name, const std::string& value) {
    // Without an active profile the value is dropped silently, so callers need no check.
    if (CUserProfile* profile = CProfileSource::Get().GetActiveProfile())
        profile->SetFlag(name, value, true);
}

std::u16string GameText(int id) {
    return CTextSource::Get().GetGameText(id);
}

Ruba::ImageFont* DefaultFont() {
    return CFontSource::Get().GetGameFont(0);
}

int ScreenWidth() {
    return CScreenInfo::Get().GetWidth();
}

int ScreenHeight() {
    return CScreenInfo::Get().GetHeight();
}

bool PathViewHeld() {
    constexpr int kVirtualKeyF2 = 0x71;
    // Needs cheat mode and an active screen as well as the key, which is polled only when both
    // hold.
    return gCheatMode && CScreenInfo::Get().IsActive() &&
           ZInput::isKeyDown(ZInput::getKeyFromVirtualKey(kVirtualKeyF2));
}

} // namespace personservices
