#pragma once
// The framework's table of music streams: 256 numbered slots, each holding one Ogg Vorbis
// stream with its name and volume. Streams are started with or without a fade-in, faded
// out, stopped, paused and given volumes by id; Update (once per fixed update) moves the
// fades. Every public operation holds the manager's lock; engine calls made under it take
// the engine's sound lock inside it, never the other way round.
#include "engine/system/ZLock.h"
#include "framework/sound/MusicSoundBase.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>

class ZSound;

namespace Ruba {

class MusicManager : public MusicSoundBase {
public:
    static constexpr int kSlotCount = 256;

    MusicManager();
    ~MusicManager() override;

    void Update() override;
    virtual void SetMusicVolume(int id, int volume);
    virtual void AdjustMusicVolume(int id, int change);
    // The running fade volume while the id fades, else the slot volume.
    virtual int GetMusicVolume(int id);
    virtual void StopMusic(int id);
    virtual void PauseMusic(int id, bool pause);
    virtual bool IsMusicPlaying(int id);
    // Fades a playing stream from its current volume down to 0 by speed per update.
    virtual void FadeOutMusic(int id, float speed);
    // Starts the stream at volume 0 and raises it by speed per update up to the slot volume.
    virtual void FadeInMusic(int id, double speed, bool once);
    virtual void FadeOutAllMusic(double speed);
    // The highest free id that is not reserved, -1 when there is none.
    virtual int FindFreeStreamId();
    virtual ZSound* GetMusicSound(int id);
    virtual void ReserveStreamId(int id);
    virtual void UnreserveStreamId(int id);

    // Loads the file of that name (no extension added); the slot gets the global music volume.
    bool LoadMusicAt(int id, const std::u16string& name);
    // The lowest id already holding the name (unless forceNew), else a load into
    // FindFreeStreamId; -1 when no id is left or the load fails.
    int LoadMusicByName(const std::u16string& name, bool forceNew);
    // speed 0 plays at the stream's current volume; a positive speed fades in from 0.
    void StartStream(int id, bool loop, float speed);
    void PlayMusic(int id);
    void ReleaseMusic(int id);
    void ReleaseAllMusic();

    // State, for tests.
    bool IsMusicFading(int id);
    std::u16string GetMusicName(int id);

private:
    struct Slot {
        std::unique_ptr<ZSound> sound;
        std::u16string name;
        float fadeVolume = 0.0f;
        int volume = 0;
    };
    struct Fade {
        ZSound* sound; // borrowed from the slot; the entry goes when the slot is released
        float speed;
    };

    // The slot's sound, or null after the warnings of the operation (invalid id, no sound).
    ZSound* SoundOf(int id, const char* noSoundWarning);

    ZLock lock_;
    std::array<Slot, kSlotCount> slots_;
    std::map<int, Fade> fades_;
    std::set<int> reserved_;
};

} // namespace Ruba
