#pragma once
// Sounds by name and the music, as the game plays them through the application.
// The application installs its own; until it does, and in tests that install none, the
// do-nothing one answers (no sound plays, every channel is -1), so callers never test for null.
#include "game/foundation/globals/CRoleSlot.h"
#include <string>

class CSoundPlayer {
public:
    virtual ~CSoundPlayer() = default;

    // The installed one, or the do-nothing one (see CRoleSlot).
    static CSoundPlayer& Get() { return CRoleSlot<CSoundPlayer>::Get(); }
    static CSoundPlayer* Install(CSoundPlayer* source) { return CRoleSlot<CSoundPlayer>::Install(source); }

    // Plays a sound by name (a path without extension, or a sound group whose member is drawn
    // with the recorded random numbers) at a volume of 0-100, unless maxInstances of it already
    // play (10 or more: no limit); the channel, or -1.
    virtual int PlaySoundByName(const std::string& name, bool looped, int volume, int maxInstances) {
        (void)name;
        (void)looped;
        (void)volume;
        (void)maxInstances;
        return -1;
    }
    // Once, at full volume, with at most two of it at a time: what clicks, hints and the level's
    // one-off sounds play.
    int PlayOnce(const std::string& name) { return PlaySoundByName(name, false, 100, 2); }

    // These ignore channel -1.
    virtual void SetChannelVolume(int channel, int volume) {
        (void)channel;
        (void)volume;
    }

    virtual void StopChannel(int channel) { (void)channel; }

    // Plays the channel's sample again from its start.
    virtual void RestartChannel(int channel) { (void)channel; }

    // The name of the sample loaded into the channel; empty for none.
    virtual std::string GetChannelSoundName(int channel) {
        (void)channel;
        return std::string();
    }

    // A sample of that name plays; channel receives its channel (-1 when none).
    virtual bool IsSoundPlayingByName(const std::string& name, int* channel = nullptr) {
        (void)name;
        if (channel != nullptr)
            *channel = -1;
        return false;
    }

    virtual void SetSoundVolumeByName(const std::string& name, int volume) {
        (void)name;
        (void)volume;
    }

    // Makes the file the current music (cross-fading from the track before) and returns its
    // stream id, the same with or without a sound device.
    virtual int PlayMusic(const std::string& file, bool looped = true) {
        (void)file;
        (void)looped;
        return -1;
    }

    // Whether the game counts the stream as playing: it is the current music.
    virtual bool IsMusicStreamPlaying(int stream) const {
        (void)stream;
        return false;
    }

    virtual const std::string& GetCurrentMusicName() const {
        static const std::string kNone;
        return kNone;
    }

    virtual int GetCurrentMusicStream() const { return -1; }
};
