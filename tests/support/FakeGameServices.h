#pragma once
// A stand-in for the game application object: texts, the active profile and the image lookup
// that a test sets up, random numbers it scripts, and a record of the board and dialog calls.
// It registers itself in gGameServices while it lives.
#include <map>
#include <string>
#include <vector>

#include "game/foundation/app/CGameServices.h"
#include "game/foundation/catalogues/CImageCatalogue.h"
#include "game/foundation/profiles/CUserManager.h"

namespace testsupport {

class FakeGameServices : public CGameServices {
public:
    FakeGameServices() : previous_(gGameServices) { gGameServices = this; }
    ~FakeGameServices() override { gGameServices = previous_; }
    FakeGameServices(const FakeGameServices&) = delete;
    FakeGameServices& operator=(const FakeGameServices&) = delete;

    std::u16string GetGameText(int id) override {
        auto found = texts.find(id);
        return found == texts.end() ? std::u16string() : found->second;
    }
    CUserProfile* GetActiveProfile() override {
        return manager ? manager->GetActiveProfile() : activeProfile;
    }
    CImageEntry GetImage(const std::string& name, bool unused1, bool fallback, bool unused2) override {
        imagesAsked.push_back(name);
        return catalogue ? catalogue->GetImage(name, unused1, fallback, unused2) : CImageEntry();
    }
    int GetWidth() override { return width; }
    int GetHeight() override { return height; }
    int RecordedRandomInt(int bound) override {
        randomBounds.push_back(bound);
        if (randoms.empty())
            return 0;
        const int value = randoms.front();
        randoms.erase(randoms.begin());
        return value;
    }
    void NotifyProfileChanged() override {
        activeAtNotify.push_back(manager ? manager->GetActiveProfileName() : u"");
    }
    void ShowSelectDifficultyDialog() override { ++difficultyDialogs; }

    std::map<int, std::u16string> texts;
    CUserManager* manager = nullptr;       // the active profile comes from it when set
    CUserProfile* activeProfile = nullptr; // otherwise this one
    CImageCatalogue* catalogue = nullptr;
    int width = 1024;
    int height = 768;
    std::vector<int> randoms; // handed out in order, then 0
    std::vector<int> randomBounds;
    std::vector<std::string> imagesAsked;
    std::vector<std::u16string> activeAtNotify; // the active profile's name at each board notice
    int difficultyDialogs = 0;

private:
    CGameServices* previous_;
};

} // namespace testsupport
