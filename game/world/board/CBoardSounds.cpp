// The looped and the delayed sounds of a board.
#include "game/world/board/CBoardSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/util/Debug.h"
#include "framework/util/FileUtils.h"
#include "game/foundation/boards/CBoardSound.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/xml/XmlTree.h"

namespace Ruba {

namespace {

// A sounds file gives a board at most this many sounds; the rest of its elements are left out.
constexpr int kMaxBoardSoundsPerFile = 256;

} // namespace

// The constructor and the destructor are defined here because the header only declares
// CBoardSound, and deleting through unique_ptr needs the full type.
CBoardSounds::CBoardSounds() = default;

CBoardSounds::~CBoardSounds() = default;

void CBoardSounds::LoadListed() {
    if (!listFile_.empty())
        Load(listFile_);
}

// The sounds are appended to those already held; a file that gives no tree changes nothing.
void CBoardSounds::Load(const std::string& file) {
    std::unique_ptr<CXmlNode> root = LoadXmlTree(file);
    if (!root)
        return;
    float level = 1.0f;
    if (const CXmlAttribute* volume = root->FindAttribute("volume")) {
        // The volume is a percentage: "80" gives 0.8, "250" is held at 1 and "-5" at 0. Text
        // without a number reads as 0, so it silences the level rather than leaving it at 1.
        const float percent = static_cast<float>(std::atof(volume->value.c_str()));
        // "nan" reads as a number to atof; such a volume counts as absent.
        if (std::isnan(percent))
            DebugTrace("Game: %s: volume \"%s\" is not a number, WARNING", file.c_str(),
                       volume->value.c_str());
        else
            level = std::clamp(percent / 100.0f, 0.0f, 1.0f);
    }
    if (root->GetChildCount() > kMaxBoardSoundsPerFile)
        DebugTrace("Game: %s lists %d sounds; the first %d are used, WARNING", file.c_str(),
                   root->GetChildCount(), kMaxBoardSoundsPerFile);
    // The limit counts child positions, so a null child uses one up.
    for (int i = 0; i < std::min(root->GetChildCount(), kMaxBoardSoundsPerFile); ++i) {
        const CXmlNode* child = root->GetChild(i);
        if (child == nullptr)
            continue;
        auto sound = std::make_unique<CBoardSound>();
        sound->SetFadeLevel(level);
        sound->ReadXml(*child);
        sounds_.push_back(std::move(sound));
    }
}

// The returned pointer stays owned by sounds_. It survives growth of the list, since only the
// unique_ptr moves, but it dangles once UpdateLooped erases the finished sound. Without a fade-in,
// delay and fadeSpeed are ignored.
CBoardSound* CBoardSounds::Add(const std::string& file, bool withFadeIn, float delay, float fadeSpeed) {
    auto sound = std::make_unique<CBoardSound>();
    sound->SetPath(file);
    sound->SetLooped(true);
    sound->SetFollowsBoardVolume(false);
    if (withFadeIn) {
        sound->Start(fadeSpeed);
        sound->SetStartDelay(delay);
    } else {
        sound->PlayNow();
    }
    sounds_.push_back(std::move(sound));
    return sounds_.back().get();
}

// The search goes on after a match, because Add does not look for duplicates and several sounds
// may share one path.
void CBoardSounds::Stop(const std::string& file, bool withFade, float delay, float fadeSpeed) {
    for (const auto& sound : sounds_) {
        if (!IsSamePath(sound->GetPath(), file))
            continue;
        if (!withFade) {
            // The sound is not erased here; it leaves the list in UpdateLooped, once it reports
            // that it is finished.
            sound->StopNow();
            continue;
        }
        sound->Stop(fadeSpeed);
        sound->SetStartDelay(delay);
        sound->SetRemoveWhenSilent(true);
    }
}

void CBoardSounds::Schedule(const std::string& name, float delay, int maxInstances) {
    delayed_.push_back(DelayedSound{name, delay, maxInstances});
}

// A delay of zero or less plays at the next update. After an erase the index stays, since the next
// sound has moved into the same place.
void CBoardSounds::UpdateDelayed() {
    for (size_t i = 0; i < delayed_.size();) {
        DelayedSound& sound = delayed_[i];
        sound.delay -= gUpdateStep;
        if (sound.delay > 0.0f) {
            ++i;
            continue;
        }
        // The entry is copied first, because the erase leaves the reference to it invalid while
        // its name and limit are still needed for playing.
        const DelayedSound due = sound;
        delayed_.erase(delayed_.begin() + static_cast<std::ptrdiff_t>(i));
        CSoundPlayer::Get().PlaySoundByName(due.name, false, 100, due.maxInstances);
    }
}

// An empty keepPaths stops every sound. The stopped ones stay in the list, so indices given to Get
// remain valid here.
void CBoardSounds::StopForSwitch(const std::vector<std::string>& keepPaths) {
    for (const auto& sound : sounds_) {
        const bool kept = std::any_of(keepPaths.begin(), keepPaths.end(), [&](const std::string& path) {
            return IsSamePath(path, sound->GetPath());
        });
        if (!kept)
            sound->StopNow();
    }
}

// Each sound is updated before it is tested, so one that finishes in this update is also removed
// in it, and a pointer kept from Add must not be used afterwards.
void CBoardSounds::UpdateLooped() {
    for (size_t i = 0; i < sounds_.size();) {
        sounds_[i]->Update();
        if (sounds_[i]->IsFinished())
            sounds_.erase(sounds_.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

// Each list is preceded by its length, so an entry moving from one list to the other changes the
// digest.
void CBoardSounds::AddToDigest(CDigestHasher& hasher) const {
    hasher.AddInt(static_cast<int>(sounds_.size()));
    for (const auto& sound : sounds_)
        sound->AddToDigest(hasher);
    hasher.AddInt(static_cast<int>(delayed_.size()));
    for (const DelayedSound& sound : delayed_) {
        hasher.AddString(sound.name);
        hasher.AddFloat(sound.delay);
    }
}

} // namespace Ruba
