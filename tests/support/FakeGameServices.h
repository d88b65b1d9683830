/*
 * Lets game code run without the application by answering its service calls from public fields,
 * which a test fills beforehand and reads back afterwards. Construction puts the object into ten
 * service roles and destruction hands them back, so it has to live for as long as the tested code
 * makes calls. Lookups miss quietly with an empty, null or zero answer, while scripted randoms and
 * emitters are used up as they are handed out. The recording calls mostly just append to a log:
 * showing a dialog opens nothing, and switching boards leaves the current board as the test set
 * it.
 */
#pragma once
// A stand-in for the game application in every service role it answers: texts, the active
// profile and the image lookup that a test sets up, random numbers it scripts, emitters it
// hands out, and a record of the sound, board and dialog calls. It installs itself in each
// role while it lives and puts back what was installed before.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/foundation/app/CEmitterSource.h"
#include "game/foundation/boards/CBoardSwitcher.h"
#include "game/foundation/catalogues/CImageCatalogue.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/dialogs/CDialogOpener.h"
#include "game/foundation/profiles/CProfileSource.h"
#include "game/foundation/profiles/CUserManager.h"
#include "game/foundation/recording/CRandomSource.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/foundation/texts/CTextSource.h"
#include "game/foundation/ui/CFontSource.h"

namespace testsupport {

class FakeGameServices : public CTextSource,
                         public CImageSource,
                         public CRandomSource,
                         public CSoundPlayer,
                         public CEmitterSource,
                         public CProfileSource,
                         public CScreenInfo,
                         public CFontSource,
                         public CDialogOpener,
                         public CBoardSwitcher {
public:
    // Each Install call returns what held the role before, and that pointer is kept for the
    // destructor. Members are initialised in declaration order, so the public fields above the
    // saved pointers are ready before the first role points here.
    FakeGameServices()
        : previousTexts_(CTextSource::Install(this)), previousImages_(CImageSource::Install(this)),
          previousRandoms_(CRandomSource::Install(this)), previousSounds_(CSoundPlayer::Install(this)),
          previousEmitters_(CEmitterSource::Install(this)), previousProfiles_(CProfileSource::Install(this)),
          previousScreen_(CScreenInfo::Install(this)), previousFonts_(CFontSource::Install(this)),
          previousDialogs_(CDialogOpener::Install(this)), previousBoards_(CBoardSwitcher::Install(this)) {}
    // Runs before the members are destroyed, so no role is left pointing at a dead object. Nested
    // instances must end in reverse order of creation; otherwise the inner one would put back a
    // pointer to an outer one already gone.
    ~FakeGameServices() override {
        CTextSource::Install(previousTexts_);
        CImageSource::Install(previousImages_);
        CRandomSource::Install(previousRandoms_);
        CSoundPlayer::Install(previousSounds_);
        CEmitterSource::Install(previousEmitters_);
        CProfileSource::Install(previousProfiles_);
        CScreenInfo::Install(previousScreen_);
        CFontSource::Install(previousFonts_);
        CDialogOpener::Install(previousDialogs_);
        CBoardSwitcher::Install(previousBoards_);
    }
    // A copy would hold the same saved pointers, and its destructor would take the roles away from
    // the original while that is still in use.
    FakeGameServices(const FakeGameServices&) = delete;
    FakeGameServices& operator=(const FakeGameServices&) = delete;

    // An unknown id gives an empty string, the same as an entry set to empty text; HasGameText
    // tells the two apart.
    std::u16string GetGameText(int id) override {
        auto found = texts.find(id);
        return found == texts.end() ? std::u16string() : found->second;
    }
    bool HasGameText(int id) const override { return texts.count(id) != 0; }
    // A manager, once set, decides alone: if it has no active profile its answer stands and
    // activeProfile is not tried.
    CUserProfile* GetActiveProfile() override {
        return manager ? manager->GetActiveProfile() : activeProfile;
    }
    // Tries the test's own images first, then the catalogue, then the default. With a catalogue
    // set, its answer is final and defaultImage is never reached. The name is logged before the
    // lookup, so hits and misses both appear.
    CImageEntry GetImage(const std::string& name, bool unused1, bool fallback, bool unused2) override {
        imagesAsked.push_back(name);
        auto found = images.find(name);
        if (found != images.end())
            return found->second;
        if (catalogue)
            return catalogue->GetImage(name, unused1, fallback, unused2);
        return fallback ? defaultImage : CImageEntry();
    }
    int GetWidth() override { return width; }
    int GetHeight() override { return height; }
    // Scripted values come first and are returned as they are, without being held to the bound, so
    // a test must script values that the caller can accept. The bound is logged on every draw,
    // even when the answer is the final 0.
    int RecordedRandomInt(int bound) override {
        randomBounds.push_back(bound);
        if (randoms.empty()) {
            if (!randomSeed)
                return 0;
            *randomSeed = *randomSeed * 1664525u + 1013904223u;
            // The seed field itself holds the generator's state and wraps at 32 bits, so setting
            // it again replays the sequence. The low 8 bits are dropped because they repeat with a
            // short period. From seed 1 with bound 10 the state becomes 1015568748, shifted
            // 3967065, and the draw is 5. A bound of 0 or less gives 0, which avoids a division by
            // zero, though the state still advances.
            return bound > 0 ? static_cast<int>((*randomSeed >> 8) % static_cast<uint32_t>(bound)) : 0;
        }
        const int value = randoms.front();
        randoms.erase(randoms.begin());
        return value;
    }
    // Floats have their own list and ignore the seed, so scripting them does not shift the integer
    // draws.
    float RecordedRandomFloat(float bound) override {
        randomFloatBounds.push_back(bound);
        if (randomFloats.empty())
            return 0.0f;
        const float value = randomFloats.front();
        randomFloats.erase(randomFloats.begin());
        return value;
    }
    struct SoundCall {
        std::string name;
        bool looped = false;
        int volume = 0;
        int maxInstances = 0;
        int channel = -1;
    };
    int PlaySoundByName(const std::string& name, bool looped, int volume, int maxInstances) override {
        // A failed play uses up no channel: the first successful play gets 255 and the next 254,
        // however many failures lie between. Failures are still logged, with channel -1.
        const int channel = soundsFail ? -1 : nextChannel--;
        sounds.push_back(SoundCall{name, looped, volume, maxInstances, channel});
        if (channel != -1)
            channelNames[channel] = name;
        return channel;
    }
    // Keeps only the latest volume for a channel. The volume a sound started with is found in its
    // SoundCall instead.
    void SetChannelVolume(int channel, int volume) override {
        if (channel != -1)
            channelVolumes[channel] = volume;
    }
    // Only logs the stop; the channel keeps its name, so GetChannelSoundName still answers for it.
    void StopChannel(int channel) override {
        if (channel != -1)
            stoppedChannels.push_back(channel);
    }
    // Each emitter is handed out once, and null follows when the list for that name is missing or
    // used up. ReleaseEmitter does not put it back.
    MP_Emitter* AcquireEmitter(const std::string& name) override {
        emittersAsked.push_back(name);
        auto found = emitters.find(name);
        if (found == emitters.end() || found->second.empty())
            return nullptr;
        MP_Emitter* emitter = found->second.front();
        found->second.erase(found->second.begin());
        return emitter;
    }
    CSwitchableBoard* GetCurrentBoard() override { return currentBoard; }
    // Reads the name at the moment of the notice, so a test can check that the profile had changed
    // by then. Without a manager an empty name is logged, even if activeProfile is set.
    void NotifyProfileChanged() override {
        activeAtNotify.push_back(manager ? manager->GetActiveProfileName() : u"");
    }
    void ShowSelectDifficultyDialog(const std::u16string& profileName = std::u16string()) override {
        ++difficultyDialogs;
        difficultyProfiles.push_back(profileName);
    }

    std::string GetChannelSoundName(int channel) override {
        auto found = channelNames.find(channel);
        return found == channelNames.end() ? std::string() : found->second;
    }
    void RestartChannel(int channel) override {
        if (channel != -1)
            restartedChannels.push_back(channel);
    }
    // Answers from playingSounds, which the test fills; PlaySoundByName does not add to it. The
    // optional channel is written on a miss too, as -1.
    bool IsSoundPlayingByName(const std::string& name, int* channel = nullptr) override {
        auto found = playingSounds.find(name);
        if (channel != nullptr)
            *channel = found == playingSounds.end() ? -1 : found->second;
        return found != playingSounds.end();
    }
    void SetSoundVolumeByName(const std::string& name, int volume) override { nameVolumes[name] = volume; }
    // Streams count up from 0, and a new one replaces the current one, so earlier stream numbers
    // no longer count as playing.
    int PlayMusic(const std::string& file, bool) override {
        musicPlayed.push_back(file);
        currentMusic = file;
        currentStream = nextStream++;
        return currentStream;
    }
    bool IsMusicStreamPlaying(int stream) const override { return stream == currentStream && musicPlaying; }
    const std::string& GetCurrentMusicName() const override { return currentMusic; }
    int GetCurrentMusicStream() const override { return currentStream; }
    void ReleaseEmitter(MP_Emitter* emitter) override {
        if (emitter != nullptr)
            releasedEmitters.push_back(emitter);
    }
    bool IsActive() override { return active; }
    bool IsWideScreen() const override { return wideScreen; }
    CDialogHost* GetDialogHost() const override { return dialogHost; }
    void ShowCreateUserDialog(int mode) override { createUserDialogs.push_back(mode); }
    void ShowDeleteUserDialog(const std::u16string& name) override { deleteUserDialogs.push_back(name); }
    void ShowOptionsDialog(bool fromTown, bool townChoice) override {
        optionsDialogs.push_back({fromTown, townChoice});
    }
    void ShowUserManagerDialog() override { ++userManagerDialogs; }
    Ruba::ImageFont* GetGameFont(int slot) override {
        auto found = fonts.find(slot);
        return found == fonts.end() ? nullptr : found->second;
    }
    // Logs refusals only; a permitted switch shows up in switches once SwitchToBoard is called.
    bool CanSwitchTo(const std::string& file) override {
        if (!switchSucceeds)
            refusedSwitches.push_back(file);
        return switchSucceeds;
    }
    void SwitchToBoard(const std::string& file) override { switches.push_back(file); }

    std::map<int, std::u16string> texts;
    // Like the other raw pointers here, this is never deleted by the fake; the test keeps the
    // object alive.
    CUserManager* manager = nullptr;       // the active profile comes from it when set
    CUserProfile* activeProfile = nullptr; // otherwise this one
    CImageCatalogue* catalogue = nullptr;
    std::map<std::string, CImageEntry> images; // asked first, by the exact name
    CImageEntry defaultImage;                  // the fallback without a catalogue
    int width = 1024;
    int height = 768;
    std::vector<int> randoms; // handed out in order, then 0
    // With a seed, past the list the draws of a fixed generator within the bound instead of 0
    // (the same on every machine): a search that draws until a draw suits it ends only on
    // draws that vary, as the game's do.
    std::optional<uint32_t> randomSeed;
    std::vector<int> randomBounds;
    std::vector<float> randomFloats; // handed out in order, then 0
    std::vector<float> randomFloatBounds;
    std::vector<SoundCall> sounds;
    bool soundsFail = false; // every play gives -1
    int nextChannel = 255;   // channels handed out downwards, like the sound manager
    std::map<int, int> channelVolumes;
    std::vector<int> stoppedChannels;
    std::map<std::string, std::vector<MP_Emitter*>> emitters; // handed out in order, not owned
    std::vector<std::string> emittersAsked;
    CSwitchableBoard* currentBoard = nullptr;
    std::vector<std::string> imagesAsked;
    std::vector<std::u16string> activeAtNotify; // the active profile's name at each board notice
    int difficultyDialogs = 0;
    std::vector<std::u16string> difficultyProfiles; // the profile name of each opening
    std::map<int, std::string> channelNames;        // what each channel holds
    std::vector<int> restartedChannels;
    std::map<std::string, int> playingSounds; // name to channel
    std::map<std::string, int> nameVolumes;
    std::vector<std::string> musicPlayed;
    std::string currentMusic;
    int currentStream = -1;
    int nextStream = 0;
    bool musicPlaying = true; // the current stream counts as playing
    std::vector<MP_Emitter*> releasedEmitters;
    bool active = true;
    bool wideScreen = false;
    CDialogHost* dialogHost = nullptr;
    std::vector<int> createUserDialogs;
    std::vector<std::u16string> deleteUserDialogs;
    std::vector<std::pair<bool, bool>> optionsDialogs; // from the town, with the town choice
    int userManagerDialogs = 0;
    std::map<int, Ruba::ImageFont*> fonts;
    std::vector<std::string> switches;
    bool switchSucceeds = true;
    std::vector<std::string> refusedSwitches; // the files a switch was refused for

private:
    // Kept below the public fields so that installing happens last during construction.
    CTextSource* previousTexts_;
    CImageSource* previousImages_;
    CRandomSource* previousRandoms_;
    CSoundPlayer* previousSounds_;
    CEmitterSource* previousEmitters_;
    CProfileSource* previousProfiles_;
    CScreenInfo* previousScreen_;
    CFontSource* previousFonts_;
    CDialogOpener* previousDialogs_;
    CBoardSwitcher* previousBoards_;
};

} // namespace testsupport
