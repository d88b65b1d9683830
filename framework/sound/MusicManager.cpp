/*
 * Runs the table of music streams under one lock. Loading narrows the name, wakes the engine for
 * the load and fills a slot; StartStream then plays it, either directly or from volume 0 with an
 * entry in fades_. Update moves the fade values and passes them to the engine. A fade entry
 * borrows the slot's sound, so ReleaseMusic removes both together. Methods call one another with
 * lock_ already held, so the lock has to allow repeated locking by the same thread.
 */
#include "framework/sound/MusicManager.h"

#include "engine/sound/ZSound.h"
#include "engine/system/DebugTrace.h"
#include "framework/sound/GlobalVolumes.h"
#include "framework/sound/SoundHost.h"
#include "framework/util/StringUtils.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Ruba {

namespace {

constexpr const char* kInvalidId = "WARNING : Invalid stream ID.";
constexpr const char* kNoSound = "WARNING : No sound instance for specified stream ID.";
constexpr const char* kNoSoundShort = "No sound instance for specified stream ID.";

// Ids are compared as unsigned numbers, so every negative id is out of range too.
bool ValidId(int id) {
    return static_cast<unsigned>(id) < static_cast<unsigned>(MusicManager::kSlotCount);
}

// Speeds arrive as doubles; beyond the float range they become infinite (a fade of one step)
// rather than an out-of-range conversion.
float ToSpeed(double speed) {
    // NaN fails both comparisons and passes through as NaN, which the speed checks of the fade
    // methods refuse.
    if (speed > std::numeric_limits<float>::max())
        return std::numeric_limits<float>::infinity();
    if (speed < -std::numeric_limits<float>::max())
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(speed);
}

} // namespace

MusicManager::MusicManager() = default;

MusicManager::~MusicManager() {
    ZLockGuard guard(lock_);
    reserved_.clear();
    for (int id = 0; id < kSlotCount; ++id)
        ReleaseMusic(id);
}

// Takes no lock itself: the caller must hold lock_ for as long as it uses the returned pointer.
ZSound* MusicManager::SoundOf(int id, const char* noSoundWarning) {
    if (!ValidId(id)) {
        DebugTrace("%s", kInvalidId);
        return nullptr;
    }
    ZSound* sound = slots_[id].sound.get();
    if (!sound)
        DebugTrace("%s", noSoundWarning);
    return sound;
}

void MusicManager::Update() {
    ZLockGuard guard(lock_);
    for (auto it = fades_.begin(); it != fades_.end(); ++it) {
        Fade& fade = it->second;
        // A fade-out of speed 0 is accepted and stored as -0.0, which compares equal to 0. Its
        // entry rests here, and the id counts as fading until the entry is replaced or the slot
        // released.
        if (fade.speed == 0.0f)
            continue;
        Slot& slot = slots_[it->first];
        float value = slot.fadeVolume + fade.speed;
        bool finished = false;
        // A fade-out ends on the step that would go below 0: from 70 at speed 30 it runs 40, 10,
        // then -20, which becomes 0. Reaching exactly 0 takes one more step to finish. The stream
        // is not stopped here and plays on at volume 0.
        if (value < 0.0f) {
            value = 0.0f;
            finished = true;
        } else if (value >= static_cast<float>(slot.volume) + 1.0f) { // integer part above
            // With slot volume 70 and speed 30 a fade-in runs 30, 60, then 90, which is cut to 70.
            // At speed 0.5 the value 70.5 is still kept, since the engine gets 70 from it, and 71
            // ends the fade.
            value = static_cast<float>(slot.volume);
            finished = true;
        }
        slot.fadeVolume = value;
        fade.sound->setVolume(static_cast<int>(value));
        if (finished) {
            // One fade ends per update; the entries after it move at the next one.
            fade.speed = 0.0f;
            fades_.erase(it);
            return;
        }
    }
}

void MusicManager::SetMusicVolume(int id, int volume) {
    ZLockGuard guard(lock_);
    ZSound* sound = SoundOf(id, kNoSoundShort);
    if (!sound)
        return;
    // During a fade-in the next Update replaces the engine volume with the fade value again, and
    // the new slot volume becomes the level at which the fade ends.
    slots_[id].volume = std::clamp(volume, 0, 100);
    sound->setVolume(slots_[id].volume);
}

void MusicManager::AdjustMusicVolume(int id, int change) {
    ZLockGuard guard(lock_);
    ZSound* sound = SoundOf(id, kNoSound);
    if (!sound)
        return;
    // Summed in 64 bits, so that a change near the limits of int is clamped instead of
    // overflowing.
    const int64_t sum = static_cast<int64_t>(slots_[id].volume) + change;
    slots_[id].volume = static_cast<int>(std::clamp<int64_t>(sum, 0, 100));
    sound->setVolume(slots_[id].volume);
}

int MusicManager::GetMusicVolume(int id) {
    ZLockGuard guard(lock_);
    if (!SoundOf(id, kNoSound))
        return 0;
    if (fades_.count(id))
        return static_cast<int>(slots_[id].fadeVolume);
    return slots_[id].volume;
}

void MusicManager::StopMusic(int id) {
    ZLockGuard guard(lock_);
    if (ZSound* sound = SoundOf(id, kNoSound))
        sound->stopStream();
}

void MusicManager::PauseMusic(int id, bool pause) {
    ZLockGuard guard(lock_);
    if (ZSound* sound = SoundOf(id, kNoSound))
        sound->pause(pause);
}

bool MusicManager::IsMusicPlaying(int id) {
    ZLockGuard guard(lock_);
    ZSound* sound = SoundOf(id, kNoSound);
    return sound && sound->isPlaying();
}

void MusicManager::FadeOutMusic(int id, float speed) {
    ZLockGuard guard(lock_);
    ZSound* sound = SoundOf(id, kNoSound);
    if (!sound)
        return;
    if (!sound->isPlaying()) {
        DebugTrace("SWARNING : Trying to fade out a not playing stream.");
        return;
    }
    // A speed that is not a number is refused with the negative ones.
    if (!(speed >= 0.0f)) {
        DebugTrace("WARNING : Fade out speed is < 0.");
        return;
    }
    // A fade-out that starts during a fade-in continues from the running volume.
    if (!fades_.count(id))
        slots_[id].fadeVolume = static_cast<float>(slots_[id].volume);
    // Replaces a running fade of the id, so one stream never has two fades at once.
    fades_[id] = {sound, -speed};
}

void MusicManager::FadeInMusic(int id, double speed, bool once) {
    ZLockGuard guard(lock_);
    StartStream(id, !once, ToSpeed(speed));
}

void MusicManager::FadeOutAllMusic(double speed) {
    ZLockGuard guard(lock_);
    // Silent and empty slots are skipped here, which keeps FadeOutMusic from tracing a warning for
    // each of them.
    for (int id = 0; id < kSlotCount; ++id)
        if (slots_[id].sound && slots_[id].sound->isPlaying())
            FadeOutMusic(id, ToSpeed(speed));
}

int MusicManager::FindFreeStreamId() {
    ZLockGuard guard(lock_);
    // Searches from the top: an empty table gives 255, or 254 when 255 is reserved.
    for (int id = kSlotCount - 1; id >= 0; --id)
        if (!slots_[id].sound && !reserved_.count(id))
            return id;
    return -1;
}

ZSound* MusicManager::GetMusicSound(int id) {
    ZLockGuard guard(lock_);
    if (!ValidId(id)) {
        DebugTrace("%s", kInvalidId);
        return nullptr;
    }
    // The slot keeps ownership. The pointer is valid until the slot is released or loaded again,
    // and the lock no longer covers it after the return.
    return slots_[id].sound.get();
}

void MusicManager::ReserveStreamId(int id) {
    ZLockGuard guard(lock_);
    // A reservation only hides the id from FindFreeStreamId; LoadMusicAt still accepts it.
    // Reserving twice is undone by one UnreserveStreamId, as the set holds an id once.
    reserved_.insert(id);
}

void MusicManager::UnreserveStreamId(int id) {
    ZLockGuard guard(lock_);
    reserved_.erase(id);
}

bool MusicManager::LoadMusicAt(int id, const std::u16string& name) {
    ZLockGuard guard(lock_);
    if (!ValidId(id)) {
        DebugTrace("%s", kInvalidId);
        return false;
    }
    // The old stream goes before the new load is tried, so a failed load leaves the slot empty,
    // without a name and with volume 0.
    ReleaseMusic(id);

    Slot& slot = slots_[id];
    slot.sound = std::make_unique<ZSound>();
    // The engine refuses loads while its sounds are suspended.
    ZSound::resumeAll();
    const std::string file = ToNarrow(name);
    const bool loaded = !file.empty() && slot.sound->loadStream(file.c_str());
    // Undoes the wake-up above, after a failed load too; otherwise an inactive application would
    // start to sound.
    if (!SoundHost::IsApplicationActive())
        ZSound::suspendAll();

    if (!loaded) {
        slot.sound.reset();
        return false;
    }
    slot.name = name;
    slot.volume = gMusicVolume;
    return true;
}

int MusicManager::LoadMusicByName(const std::u16string& name, bool forceNew) {
    ZLockGuard guard(lock_);
    // A slot found by name is returned as it stands: its volume, fade and playback are not
    // touched.
    if (!forceNew)
        for (int id = 0; id < kSlotCount; ++id)
            if (slots_[id].name == name)
                return id;
    const int id = FindFreeStreamId();
    if (id < 0) {
        DebugTrace("WARNING : No valid stream ID left.");
        return -1;
    }
    // The search and the load share one hold of the lock, so no other thread can take the id in
    // between.
    return LoadMusicAt(id, name) ? id : -1;
}

void MusicManager::StartStream(int id, bool loop, float speed) {
    ZLockGuard guard(lock_);
    if (!ValidId(id)) {
        DebugTrace("%s", kInvalidId);
        return;
    }
    // A speed that is not a number is refused with the negative ones.
    if (!(speed >= 0.0f)) {
        DebugTrace("WARNING : Invalid fade speed (must be > 0).");
        return;
    }
    ZSound* sound = SoundOf(id, kNoSoundShort);
    if (!sound)
        return;
    // The volume drops to 0 before playStream, so that the stream is not heard at its former level
    // before the first Update.
    if (speed > 0.0f) {
        slots_[id].fadeVolume = 0.0f;
        sound->setVolume(0);
        fades_[id] = {sound, speed};
    }
    sound->playStream(loop);
}

void MusicManager::PlayMusic(int id) {
    ZLockGuard guard(lock_);
    StartStream(id, true, 0.0f);
}

// Accepts an empty slot as well and then just resets its fields. An id out of range is ignored
// without a trace, unlike in the other operations.
void MusicManager::ReleaseMusic(int id) {
    ZLockGuard guard(lock_);
    if (!ValidId(id))
        return;
    Slot& slot = slots_[id];
    if (slot.sound) {
        slot.sound->stopStream();
        slot.sound->unload();
        slot.sound.reset();
    }
    // A fade must not outlive the sound it drives.
    fades_.erase(id);
    slot.name.clear();
    slot.fadeVolume = 0.0f;
    slot.volume = 0;
}

void MusicManager::ReleaseAllMusic() {
    ZLockGuard guard(lock_);
    for (int id = 0; id < kSlotCount; ++id)
        ReleaseMusic(id);
}

bool MusicManager::IsMusicFading(int id) {
    ZLockGuard guard(lock_);
    return fades_.count(id) != 0;
}

std::u16string MusicManager::GetMusicName(int id) {
    ZLockGuard guard(lock_);
    return ValidId(id) ? slots_[id].name : std::u16string();
}

} // namespace Ruba
