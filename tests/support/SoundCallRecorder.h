#pragma once
// Stands in front of the sound player installed before it while it lives: every sound played by
// name is added to a list of calls the test keeps (with a prefix, so that a level double can keep
// its sounds in order among its other calls), then passed on, as is everything else the player
// is asked.
#include <string>
#include <utility>
#include <vector>

#include "game/foundation/sound/CSoundPlayer.h"

namespace testsupport {

class SoundCallRecorder : public CSoundPlayer {
public:
    SoundCallRecorder(std::vector<std::string>& calls, std::string prefix)
        : calls_(calls), prefix_(std::move(prefix)), previous_(CSoundPlayer::Install(this)) {}
    ~SoundCallRecorder() override { CSoundPlayer::Install(previous_); }
    SoundCallRecorder(const SoundCallRecorder&) = delete;
    // A double assigned another keeps recording into its own list, in front of the same player.
    SoundCallRecorder& operator=(const SoundCallRecorder&) { return *this; }

    int PlaySoundByName(const std::string& name, bool looped, int volume, int maxInstances) override {
        calls_.push_back(prefix_ + name);
        return Next().PlaySoundByName(name, looped, volume, maxInstances);
    }
    void SetChannelVolume(int channel, int volume) override { Next().SetChannelVolume(channel, volume); }
    void StopChannel(int channel) override { Next().StopChannel(channel); }
    void RestartChannel(int channel) override { Next().RestartChannel(channel); }
    std::string GetChannelSoundName(int channel) override { return Next().GetChannelSoundName(channel); }
    bool IsSoundPlayingByName(const std::string& name, int* channel = nullptr) override {
        return Next().IsSoundPlayingByName(name, channel);
    }
    void SetSoundVolumeByName(const std::string& name, int volume) override {
        Next().SetSoundVolumeByName(name, volume);
    }
    int PlayMusic(const std::string& file, bool looped = true) override {
        return Next().PlayMusic(file, looped);
    }
    bool IsMusicStreamPlaying(int stream) const override { return Next().IsMusicStreamPlaying(stream); }
    const std::string& GetCurrentMusicName() const override { return Next().GetCurrentMusicName(); }
    int GetCurrentMusicStream() const override { return Next().GetCurrentMusicStream(); }

private:
    // The player before this one (the do-nothing one when there was none).
    CSoundPlayer& Next() const { return previous_ != nullptr ? *previous_ : nothing_; }

    std::vector<std::string>& calls_;
    std::string prefix_;
    CSoundPlayer* previous_;
    mutable CSoundPlayer nothing_;
};

} // namespace testsupport
