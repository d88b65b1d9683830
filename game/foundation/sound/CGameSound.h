#pragma once
// The game's sound effects and music, over the framework's sound manager (256 sample
// channels, ids 0-255, -1 none) and music manager. Game code knows a sound by its name (a
// path without extension; the framework tries it as it is, then with ".ogg" and ".wav") or by
// a sound group name, whose member is drawn at random; it never keeps sample ids of its own.
//
// Determinism: what the game logic sees of sound never depends on whether a sound device
// exists, what it is doing, or how fast it plays.
//   - A group member is drawn (with the recorded random generator) on every play of a group
//     of two or more members, before anything about the device or the instance limit is
//     looked at, so a run with sound and a run without draw the same numbers.
//   - Music streams are numbered and made current by the calls alone, and whether a stream
//     "plays" for the game (IsMusicStreamPlaying) follows the calls too, not the device.
// Everything else is a no-op without a sound manager or device.
#include <functional>
#include <map>
#include <set>
#include <string>

namespace Ruba {
class MusicManager;
class SoundManager;
} // namespace Ruba

// Set by a board sound just before it replays a track: the next play of that name first takes
// the sample already loaded under the name. Every play clears it.
extern bool gReuseSoundOnce;

class CGameSound {
public:
    // What the services ask of the application.
    struct Services {
        std::function<Ruba::SoundManager*()> sounds;
        std::function<Ruba::MusicManager*()> music;
        std::function<bool()> deviceAvailable;
        // The application window is active.
        std::function<bool()> active;
        // The player's music volume, 0-100.
        std::function<int()> musicVolume;
        // The recorded random generator: an int in [0, bound).
        std::function<int(int)> randomInt;
    };

    static constexpr int kNoLimit = 10;
    static constexpr float kMusicFadeSpeed = 0.4f;

    explicit CGameSound(Services services) : mServices(std::move(services)) {}

    // The channel now playing the sound, or -1. At most maxInstances copies of it play at
    // once (10 or more: no limit); chosenName receives the file chosen (a group's member).
    int PlaySoundByName(const std::string& name, bool looped, int volume, int maxInstances,
                        std::string* chosenName = nullptr);
    // Channels now playing the sound, or a member of the group of that name.
    int CountPlayingInstances(const std::string& name);
    // Unloads every loaded channel that is not playing (only while the window is active).
    void ReleaseIdleChannels();
    void SetChannelVolume(int channel, int volume);
    bool IsChannelPlaying(int channel);
    void StopChannel(int channel);
    // Plays the channel's sample again from its start.
    void RestartChannel(int channel);
    std::string GetChannelSoundName(int channel);
    void SetSoundVolumeByName(const std::string& name, int volume);
    bool IsSoundPlayingByName(const std::string& name, int* channel = nullptr);

    // Makes the file the current music and returns its stream id: the stream of a file
    // already asked for (lower case, '\' separators), else the next new id. A new current
    // track fades in while the old one fades out; asking for the current track again changes
    // nothing.
    int PlayMusic(const std::string& file, bool looped = true);
    // True when the stream is the current music: for the game a track plays until another
    // replaces it (see above).
    bool IsMusicStreamPlaying(int stream) const;
    int GetCurrentMusicStream() const { return mCurrentStream; }
    const std::string& GetCurrentMusicName() const { return mCurrentMusicName; }
    const std::map<std::string, int>& GetMusicStreams() const { return mMusicStreams; }

private:
    bool SoundAvailable();
    // The file a play of the name loads: a member drawn at random for a group of two or more.
    std::string ChooseFile(const std::string& name);
    // Traces a sound file that is not there, once per file.
    void TraceIfMissing(const std::string& file);
    int StartChannel(int channel, bool looped, int volume);

    Services mServices;
    std::map<std::string, int> mMusicStreams;
    std::string mCurrentMusicName;
    int mCurrentStream = -1;
    // Sound files already looked for on disk.
    std::set<std::string> mLookedAt;
};
