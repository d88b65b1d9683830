#pragma once
// One sound or ambience track of a board: a looped track that plays from the start or after a
// delay, fades in and out; or an occasional sound replayed after random waits. The board
// keeps a list of them (read from its sounds file or added by code), updates them once per
// game update and deletes those that flag themselves finished.
//
// Determinism: what the game logic sees of a board sound (its timers, fades, whether it has
// played and whether it is finished) never depends on the sound device. The channel it
// plays on is kept only to reach the sound on the device; without a device it stays -1 and
// the sound runs through the same states silently. Delays and waits are float seconds moved by
// the update step, and the random wait before a replay comes from the recorded generator.
#include <string>

class CDigestHasher;
class CXmlNode;

// The volume factor of board sounds that follow the board volume (0-100 scale).
constexpr float gBoardSoundVolume = 70.0f;

class CBoardSound {
public:
    CBoardSound() = default;

    // Reads one element of a board sounds file ("path", "looped", "play_on_start",
    // "delay_before_play_on_start", "min_wait", "max_wait") and starts a looped track that
    // is not delayed at once (or only sets its volume when the previous board left it playing).
    void ReadXml(const CXmlNode& node);
    // One game update.
    void Update();
    // Plays (or restarts) the sound almost silent and fades it in at fadeInSpeed per second.
    void Start(float fadeInSpeed);
    // Plays the sound now at its volume.
    void PlayNow();
    // Stops the sound at once; a sound that has played and is to go when silent is finished.
    void StopNow();
    // A sound that does not loop stops at once; a looped one that has played fades out at
    // fadeOutSpeed per second.
    void Stop(float fadeOutSpeed);

    // The volume sent to the sound services: the fade level times 70 (following the board
    // volume) or 100, truncated.
    int GetVolume() const;
    void AddToDigest(CDigestHasher& hasher) const;

    const std::string& GetPath() const { return path_; }
    void SetPath(const std::string& path) { path_ = path; }
    bool IsLooped() const { return looped_; }
    void SetLooped(bool looped) { looped_ = looped; }
    float GetFadeLevel() const { return fadeLevel_; }
    void SetFadeLevel(float level) { fadeLevel_ = level; }
    bool FollowsBoardVolume() const { return followsBoardVolume_; }
    void SetFollowsBoardVolume(bool follows) { followsBoardVolume_ = follows; }
    bool RemovesWhenSilent() const { return removeWhenSilent_; }
    void SetRemoveWhenSilent(bool remove) { removeWhenSilent_ = remove; }
    bool IsFinished() const { return finished_; }
    void SetStartDelay(float seconds) { startDelay_ = seconds; }
    float GetStartDelay() const { return startDelay_; }
    bool IsFadingIn() const { return fadingIn_; }
    bool IsFadingOut() const { return fadingOut_; }
    bool PlaysOnStart() const { return playOnStart_; }
    float GetPlayDelay() const { return playDelay_; }
    float GetMinWait() const { return minWait_; }
    float GetMaxWait() const { return maxWait_; }
    float GetNextWait() const { return nextWait_; }
    float GetReplayTimer() const { return replayTimer_; }
    bool HasPlayed() const { return played_; }
    int GetChannel() const { return channel_; }

private:
    // The channel still plays this sound (and not another one loaded into it since).
    bool ChannelHoldsSound() const;
    void DrawNextWait();
    int PlayOnce(bool looped, int volume);

    std::string path_;
    bool looped_ = false;
    float fadeLevel_ = 1.0f;
    bool followsBoardVolume_ = true;
    bool removeWhenSilent_ = false;
    bool finished_ = false;
    float startDelay_ = 0.0f; // seconds; counted down before anything else in an update
    float fadeInSpeed_ = 1.0f;
    float fadeOutSpeed_ = 1.0f;
    bool fadingIn_ = false;
    bool fadingOut_ = false;
    float replayTimer_ = 0.0f; // seconds since the last play of an occasional sound
    float minWait_ = 12.0f;
    float maxWait_ = 15.0f;
    float nextWait_ = 13.0f;
    bool playOnStart_ = false;
    float playDelay_ = 0.0f; // seconds before a sound played on start plays
    bool played_ = false;
    int channel_ = -1;
};
