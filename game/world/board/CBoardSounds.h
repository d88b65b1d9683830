#pragma once
// The sounds of a board: the looped sounds listed in the board's sounds file and those added
// while it runs (vehicles, weather), each fading in and out on its own, and one-shot sounds
// played after a delay. The board updates them and keeps what the next board plays too.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CBoardSound;
class CDigestHasher;

namespace Ruba {

class CBoardSounds {
public:
    CBoardSounds();
    ~CBoardSounds();
    CBoardSounds(const CBoardSounds&) = delete;
    CBoardSounds& operator=(const CBoardSounds&) = delete;

    // The sounds file named by the board file's root ("sounds").
    void SetListFile(const std::string& file) { listFile_ = file; }
    const std::string& GetListFile() const { return listFile_; }
    // Loads the sounds of the sounds file, when there is one.
    void LoadListed();
    // A looped sound at volume factor 100: faded in after delay seconds, or played at once.
    CBoardSound* Add(const std::string& file, bool withFadeIn, float delay, float fadeSpeed);
    void Stop(const std::string& file, bool withFade, float delay, float fadeSpeed);
    // Stops at once every sound the next board does not play as well.
    void StopForSwitch(const std::vector<std::string>& keepPaths);
    size_t GetCount() const { return sounds_.size(); }
    CBoardSound* Get(size_t index) const { return sounds_[index].get(); }

    // Plays the sound by name after delay seconds, unless maxInstances of it already play.
    void Schedule(const std::string& name, float delay, int maxInstances);

    // One fixed update of the looped sounds; a finished one goes.
    void UpdateLooped();
    // One fixed update of the delayed sounds; a due one plays.
    void UpdateDelayed();
    void AddToDigest(CDigestHasher& hasher) const;

private:
    struct DelayedSound {
        std::string name;
        float delay; // seconds
        int maxInstances;
    };

    void Load(const std::string& file);

    std::string listFile_;
    std::vector<std::unique_ptr<CBoardSound>> sounds_;
    std::vector<DelayedSound> delayed_;
};

} // namespace Ruba
