#pragma once
// Makes the game's dialogs for the application's dialog openers. Each dialog class registers
// a maker for its id; the opener fetches the back image, works out where the dialog goes and
// hands both to the maker, which builds and places the dialog. An id without a maker opens
// nothing (traced).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/math/IntRect.h"
#include "framework/widgets/WidgetContainer.h"

class CUserManager;

namespace Ruba {
class RubaImage;
}

// The dialog ids.
enum CGameDialogId {
    kDialogLevelWin = 0,
    kDialogOptions = 1,
    kDialogUserManager = 2,
    kDialogCreateUser = 3,
    kDialogDeleteUser = 4,
    kDialogSelectDifficulty = 5,
};

// What an opener passes on: the back image and the dialog's rectangle (the image's size,
// centred as the opener says), and the opener's own arguments.
struct CDialogRequest {
    int id = 0;
    Ruba::RubaImage* background = nullptr;
    IntRect placement;
    // Level result.
    int levelId = 0;
    int stars = 0;
    float showDelay = 0.0f;
    // Options: opened from the town map; the town choice offered.
    bool fromTown = false;
    bool townChoice = false;
    // Create profile.
    int mode = 0;
    // Delete profile: the profile to delete; difficulty: the profile the choice is for (empty:
    // the active one).
    std::u16string profileName;
    // The application's profiles (null without them).
    CUserManager* profiles = nullptr;
};

class CDialogFactory {
public:
    // A new dialog, placed at the request's rectangle.
    using Maker = std::function<std::unique_ptr<Ruba::WidgetContainer>(const CDialogRequest& request)>;

    void Register(int id, Maker maker);
    bool HasMaker(int id) const { return mMakers.count(id) != 0; }
    // Null without a maker.
    std::unique_ptr<Ruba::WidgetContainer> Make(const CDialogRequest& request) const;

private:
    std::map<int, Maker> mMakers;
};
