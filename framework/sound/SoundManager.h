#pragma once
// The framework's table of sound effects: 256 numbered slots, each holding one loaded sample
// with its name and volumes. Besides loading and playing by id, the manager keeps delayed
// plays, plays chained after another sound has ended and a minimum interval between repeated
// plays, all driven by Update (once per fixed update). Every public operation holds the
// manager's lock; engine calls made under it take the engine's sound lock inside it, never
// the other way round.
#include "engine/system/ZLock.h"
#include "framework/sound/MusicSoundBase.h"

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

class ZSound;

namespace Ruba {

class SoundManager : public MusicSoundBase {
public:
    static constexpr int kSlotCount = 256;

    SoundManager();
    ~SoundManager() override;

    void Update() override;
    // The lowest id holding the name; else the name is loaded into the highest free id.
    // -1 when nothing is free or the load fails.
    virtual int FindOrLoadSample(const std::u16string& name, int volume);
    // Tries the name, then name + ".ogg", then name + ".wav".
    virtual bool LoadSample(int id, const std::u16string& name, int volume);
    virtual void ReleaseAllSamples();
    virtual void ReleaseSample(int id);
    // Plays unless the id was started by the manager at most minimumUpdates updates ago.
    virtual void PlaySampleThrottled(int id, int minimumUpdates);
    virtual void PlaySample(int id);
    // Plays at the (updates + 1)-th Update from now.
    virtual void PlaySampleDelayed(int id, int updates);
    virtual void SetSampleVolume(int id, int volume);
    virtual void AdjustSampleVolume(int id, int change);
    virtual int GetSampleBaseVolume(int id);
    virtual int GetSampleVolume(int id);
    // Plays id now and nextId once id has been silent for silentUpdates updates.
    virtual void PlaySampleChained(int id, int nextId, int silentUpdates);
    virtual void StopSample(int id);
    virtual void StopAllSamples();
    virtual int FindFreeSampleId();
    virtual bool IsSampleIdFree(int id);
    virtual void PauseSample(int id, bool pause);
    virtual bool IsSamplePlaying(int id);
    // Turns looping on whatever the second argument says.
    virtual void SetSampleLooping(int id, int unused);
    virtual void CancelFade(int id);
    virtual bool IsFading(int id);
    virtual void SetMuted(bool mute);
    virtual void FadeOutSample(int id, float speed);

    std::string GetSampleName(int id);

    // State, for tests.
    int GetUpdateCount();
    size_t GetDelayedPlayCount();
    size_t GetChainedPlayCount();
    int GetMuteCount();
    ZSound* GetSampleSound(int id);

private:
    struct Slot {
        std::unique_ptr<ZSound> sound;
        std::u16string name;
        int baseVolume = 0;
        float fadeVolume = 0.0f;
        int volume = 0;
    };
    struct DelayedPlay {
        int id;
        int wait;
    };
    struct ChainedPlay {
        int firstId;
        int nextId;
        int wait;
        ZSound* firstSound; // borrowed; cleared when that sample is released
    };
    struct LoopingSample {
        ZSound* sound; // borrowed from the slot
        float speed;
    };

    // The slot's sound, or null after the warnings of the operation (invalid id, no sound).
    ZSound* SoundOf(int id, const char* noSoundWarning);
    void ApplyVolume(int id);
    // Plays the slot's sound for a delayed, chained or looping play and records the start.
    void PlayRecorded(int id);

    ZLock lock_;
    std::array<Slot, kSlotCount> slots_;
    int updateCount_ = 0;
    std::map<int, int> playTimes_;
    std::list<DelayedPlay> delayed_;
    std::list<ChainedPlay> chained_;
    std::map<int, LoopingSample> looping_;
    int muteCount_ = 0;
};

} // namespace Ruba
