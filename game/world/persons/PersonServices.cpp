#include "game/world/persons/PersonServices.h"

#include "game/foundation/app/CGameServices.h"
#include "game/foundation/profiles/CUserProfile.h"

namespace personservices {

int RandomInt(int bound) {
    return gGameServices ? gGameServices->RecordedRandomInt(bound) : 0;
}

float RandomFloat(float bound) {
    return gGameServices ? gGameServices->RecordedRandomFloat(bound) : 0.0f;
}

int PlaySound(const std::string& name, bool looped, int volume, int maxInstances) {
    return gGameServices ? gGameServices->PlaySoundByName(name, looped, volume, maxInstances) : -1;
}

void SetChannelVolume(int channel, int volume) {
    if (gGameServices)
        gGameServices->SetChannelVolume(channel, volume);
}

void StopChannel(int channel) {
    if (gGameServices)
        gGameServices->StopChannel(channel);
}

CImageEntry GetImage(const std::string& name) {
    return gGameServices ? gGameServices->GetImage(name, false, true, false) : CImageEntry();
}

bool ProfileIsMale() {
    CUserProfile* profile = gGameServices ? gGameServices->GetActiveProfile() : nullptr;
    return profile && profile->GetFlag("male") == "yes";
}

bool HasProfile() {
    return gGameServices && gGameServices->GetActiveProfile();
}

std::string GetProfileFlag(const std::string& name) {
    CUserProfile* profile = gGameServices ? gGameServices->GetActiveProfile() : nullptr;
    return profile ? profile->GetFlag(name) : std::string();
}

void SetProfileFlag(const std::string& name, const std::string& value) {
    if (CUserProfile* profile = gGameServices ? gGameServices->GetActiveProfile() : nullptr)
        profile->SetFlag(name, value, true);
}

std::u16string GameText(int id) {
    return gGameServices ? gGameServices->GetGameText(id) : std::u16string();
}

Ruba::ImageFont* DefaultFont() {
    return gGameServices ? gGameServices->GetGameFont(0) : nullptr;
}

int ScreenWidth() {
    return gGameServices ? gGameServices->GetWidth() : 1024;
}

int ScreenHeight() {
    return gGameServices ? gGameServices->GetHeight() : 768;
}

} // namespace personservices
