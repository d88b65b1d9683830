/*
 * Plays samples from numbered slots and drives the plays that happen later. A sample is loaded
 * into a slot, then played at once, throttled by its last play time, after a delay, or chained
 * behind another sample. Update counts the fixed steps and works through delayed plays, chained
 * plays and looping entries in that order, starting due samples through PlayRecorded, which notes
 * the time the throttle reads. The slots own the sounds while chained and looping entries refer to
 * them, so ReleaseSample has to clean up both lists. Nested calls take lock_ again, which the lock
 * must allow.
 */
#include "framework/sound/SoundManager.h"

#include "engine/sound/ZSound.h"
#include "engine/system/DebugTrace.h"
#include "framework/sound/SoundHost.h"
#include "framework/util/StringUtils.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace Ruba {

namespace {

constexpr const char* kSoundInvalidId = "WARNING : Invalid sample ID.";
constexpr const char* kSoundNoSound = "WARNING : No sound instance for specified sample ID.";
constexpr const char* kSoundNoSoundShort = "No sound instance for specified sample ID.";

// Ids are compared as unsigned numbers, so every negative id is out of range too.
bool ValidSoundId(int id) {
    return static_cast<unsigned>(id) < static_cast<unsigned>(SoundManager::kSlotCount);
}

int ClampVolume(int volume) {
    return std::clamp(volume, 0, 100);
}

// Waits that are never going to fire keep counting down; they stop at the bottom of the range
// instead of overflowing.
void CountDown(int& wait) {
    if (wait > INT_MIN)
        --wait;
}

} // namespace

SoundManager::SoundManager() = default;

SoundManager::~SoundManager() {
    ZLockGuard guard(lock_);
    for (int id = 0; id < kSlotCount; ++id)
        ReleaseSample(id);
}

// Takes no lock itself: the caller must hold lock_ while it uses the returned pointer.
ZSound* SoundManager::SoundOf(int id, const char* noSoundWarning) {
    if (!ValidSoundId(id)) {
        DebugTrace("%s", kSoundInvalidId);
        return nullptr;
    }
    ZSound* sound = slots_[id].sound.get();
    if (!sound)
        DebugTrace("%s", noSoundWarning);
    return sound;
}

// Expects lock_ to be held. The play time is noted only when the slot has a sound, so a failed
// play does not hold back a later throttled one.
void SoundManager::PlayRecorded(int id) {
    if (ZSound* sound = SoundOf(id, kSoundNoSound)) {
        sound->playSample();
        playTimes_[id] = updateCount_;
    }
}

void SoundManager::Update() {
    ZLockGuard guard(lock_);
    // Wraps instead of overflowing; the repeat interval works on differences.
    updateCount_ = static_cast<int>(static_cast<uint32_t>(updateCount_) + 1u);

    for (auto it = delayed_.begin(); it != delayed_.end();) {
        // Tested before the countdown, so a wait of 0 fires in the next Update and a wait of 2 in
        // the third. A negative wait does not fire.
        const bool fires = it->wait == 0;
        CountDown(it->wait);
        if (!fires) {
            ++it;
            continue;
        }
        const int id = it->id;
        // The id is copied first because erasing destroys the entry.
        it = delayed_.erase(it);
        PlayRecorded(id);
    }

    for (auto it = chained_.begin(); it != chained_.end();) {
        // The countdown runs only while the first sound is silent. If that sound is started again,
        // the wait pauses and later goes on from where it was.
        if (it->firstSound && it->firstSound->isPlaying()) {
            ++it;
            continue;
        }
        CountDown(it->wait);
        // Tested after the countdown, unlike the delayed plays: a wait of 1 fires in the first
        // silent update, a wait of 3 in the third. A wait of 0 becomes -1 and does not fire.
        if (it->wait != 0) {
            ++it;
            continue;
        }
        const int nextId = it->nextId;
        it = chained_.erase(it);
        PlayRecorded(nextId);
    }

    bool fadeStepDone = false;
    for (auto it = looping_.begin(); it != looping_.end();) {
        const int id = it->first;
        LoopingSample& entry = it->second;
        // Once one fade has ended, the entries after it skip their fade step in this update, but
        // they still go through the replay check below.
        if (!fadeStepDone && entry.speed != 0.0f) {
            Slot& slot = slots_[id];
            float fade = slot.fadeVolume + entry.speed;
            bool fadedOut = false;
            bool fadedIn = false;
            // From 70 at a speed of -30 the values are 40, 10, then -20, which becomes 0 and ends
            // the fade.
            if (fade < 0.0f) {
                fade = 0.0f;
                fadedOut = true;
            } else if (fade >= static_cast<float>(slot.volume) + 1.0f) { // integer part above
                fade = static_cast<float>(slot.volume);
                fadedIn = true;
            }
            slot.fadeVolume = fade;
            if (entry.sound)
                entry.sound->setVolume(static_cast<int>(fade));
            if (fadedIn)
                entry.speed = 0.0f;
            if (fadedOut || fadedIn)
                fadeStepDone = true;
            // The finished entry goes before the replay check, so the sample is not started again.
            // It is not stopped either: what is left of it plays out at volume 0. After a fade-in
            // the entry stays and keeps looping.
            if (fadedOut) {
                it = looping_.erase(it);
                continue;
            }
        }
        // This is what makes the sample loop: whenever it has fallen silent, the next update
        // starts it again.
        if (!entry.sound || !entry.sound->isPlaying())
            PlayRecorded(id);
        ++it;
    }
}

int SoundManager::FindOrLoadSample(const std::u16string& name, int volume) {
    ZLockGuard guard(lock_);
    // A sample already loaded under this name is returned unchanged; the volume argument counts
    // only for a new load.
    for (int id = 0; id < kSlotCount; ++id)
        if (slots_[id].name == name)
            return id;
    for (int id = kSlotCount - 1; id >= 0; --id)
        if (!slots_[id].sound)
            return LoadSample(id, name, volume) ? id : -1;
    return -1;
}

bool SoundManager::LoadSample(int id, const std::u16string& name, int volume) {
    ZLockGuard guard(lock_);
    if (!ValidSoundId(id)) {
        DebugTrace("LoadSample: %s", kSoundInvalidId);
        return false;
    }
    volume = ClampVolume(volume);
    // The old sample is released before the new load is tried, so a failed load leaves the slot
    // empty.
    ReleaseSample(id);

    // Each name is narrowed whole: a name the single-byte form cannot hold gives no file name.
    const std::string names[] = {ToNarrow(name), ToNarrow(name + u".ogg"), ToNarrow(name + u".wav")};
    Slot& slot = slots_[id];
    slot.sound = std::make_unique<ZSound>();
    // The engine refuses loads while its sounds are suspended.
    ZSound::resumeAll();
    bool loaded = false;
    // The first name that loads wins: "click" is tried as "click", then "click.ogg", then
    // "click.wav".
    for (const std::string& file : names) {
        if (!file.empty() && slot.sound->loadSample(file.c_str(), volume, false, 2)) {
            loaded = true;
            break;
        }
    }
    if (!SoundHost::IsApplicationActive())
        ZSound::suspendAll();

    if (!loaded) {
        slot.sound.reset();
        slot.name.clear();
        return false;
    }
    slot.name = name;
    slot.baseVolume = volume;
    slot.volume = volume;
    return true;
}

void SoundManager::ReleaseAllSamples() {
    ZLockGuard guard(lock_);
    for (int id = 0; id < kSlotCount; ++id)
        ReleaseSample(id);
}

void SoundManager::ReleaseSample(int id) {
    ZLockGuard guard(lock_);
    if (!ValidSoundId(id))
        return;
    Slot& slot = slots_[id];
    if (ZSound* sound = slot.sound.get()) {
        // Stopped and unloaded before the slot deletes it.
        sound->stopSample();
        sound->unload();
        // Waiting entries must not reach the deleted sound: a chained play whose first sound
        // is gone counts it as silent, and a looping entry goes with its slot.
        for (ChainedPlay& chain : chained_)
            if (chain.firstSound == sound)
                chain.firstSound = nullptr;
        looping_.erase(id);
        slot.sound.reset();
    }
    // Delayed plays hold just an id and stay queued; one that falls due while the slot is empty
    // only traces a warning.
    slot.name.clear();
    slot.baseVolume = 0;
    slot.fadeVolume = 0.0f;
    slot.volume = 0;
}

void SoundManager::PlaySampleThrottled(int id, int minimumUpdates) {
    // Every caller is on the main thread, so the play-time table is read before the lock.
    if (!ValidSoundId(id)) {
        DebugTrace("%s", kSoundInvalidId);
        return;
    }
    auto found = playTimes_.find(id);
    if (found != playTimes_.end()) {
        // The unsigned difference stays right when the counter wraps: a play at INT_MAX and a
        // count of INT_MIN are 1 update apart.
        const int64_t since =
            static_cast<int32_t>(static_cast<uint32_t>(updateCount_) - static_cast<uint32_t>(found->second));
        // With a minimum of 5 and a last play at update 100, calls are dropped up to update 105
        // and play again from 106. An id with no recorded play is not held back.
        if (static_cast<int64_t>(minimumUpdates) >= since)
            return;
    }
    ZLockGuard guard(lock_);
    ZSound* sound = SoundOf(id, kSoundNoSoundShort);
    if (!sound)
        return;
    sound->playSample();
    playTimes_[id] = updateCount_;
}

void SoundManager::PlaySample(int id) {
    ZLockGuard guard(lock_);
    if (!ValidSoundId(id)) {
        DebugTrace("Invalid sample ID.");
        return;
    }
    PlayRecorded(id);
}

void SoundManager::PlaySampleDelayed(int id, int updates) {
    ZLockGuard guard(lock_);
    // The id is not checked here but when the play falls due, so the sample may be loaded after
    // this call.
    delayed_.push_back({id, updates});
}

// The caller must hold lock_ and have checked that the slot has a sound, which is used here
// without a null test.
void SoundManager::ApplyVolume(int id) {
    Slot& slot = slots_[id];
    slot.sound->setVolume(slot.volume);
    auto found = looping_.find(id);
    if (found != looping_.end() && found->second.sound)
        found->second.sound->setVolume(slot.volume);
}

void SoundManager::SetSampleVolume(int id, int volume) {
    ZLockGuard guard(lock_);
    if (!SoundOf(id, kSoundNoSoundShort))
        return;
    slots_[id].volume = ClampVolume(volume);
    ApplyVolume(id);
}

void SoundManager::AdjustSampleVolume(int id, int change) {
    ZLockGuard guard(lock_);
    if (!SoundOf(id, kSoundNoSound))
        return;
    // Summed in 64 bits: a volume of 70 with a change of INT_MAX gives 100 rather than an
    // overflow.
    const int64_t sum = static_cast<int64_t>(slots_[id].volume) + change;
    slots_[id].volume = static_cast<int>(std::clamp<int64_t>(sum, 0, 100));
    ApplyVolume(id);
}

int SoundManager::GetSampleBaseVolume(int id) {
    ZLockGuard guard(lock_);
    return SoundOf(id, kSoundNoSound) ? slots_[id].baseVolume : 0;
}

int SoundManager::GetSampleVolume(int id) {
    ZLockGuard guard(lock_);
    return SoundOf(id, kSoundNoSound) ? slots_[id].volume : 0;
}

void SoundManager::PlaySampleChained(int id, int nextId, int silentUpdates) {
    ZLockGuard guard(lock_);
    ZSound* first = SoundOf(id, kSoundNoSound);
    // Both samples are checked before the first one starts, so a missing second sample means that
    // neither plays.
    if (!first || !SoundOf(nextId, kSoundNoSound))
        return;
    first->playSample();
    chained_.push_back({id, nextId, silentUpdates, first});
}

// A looping entry of the id is left in place, and Update would start the sample again. Call
// CancelFade as well to end a loop.
void SoundManager::StopSample(int id) {
    ZLockGuard guard(lock_);
    if (ZSound* sound = SoundOf(id, kSoundNoSound))
        sound->stopSample();
}

void SoundManager::StopAllSamples() {
    ZLockGuard guard(lock_);
    for (int id = kSlotCount - 1; id >= 0; --id)
        if (slots_[id].sound)
            StopSample(id);
}

int SoundManager::FindFreeSampleId() {
    ZLockGuard guard(lock_);
    for (int id = kSlotCount - 1; id >= 0; --id)
        if (!slots_[id].sound)
            return id;
    return -1;
}

bool SoundManager::IsSampleIdFree(int id) {
    ZLockGuard guard(lock_);
    // An id out of range counts as free too, so a true result does not promise that LoadSample
    // accepts the id.
    return !ValidSoundId(id) || !slots_[id].sound;
}

void SoundManager::PauseSample(int id, bool pause) {
    ZLockGuard guard(lock_);
    if (ZSound* sound = SoundOf(id, kSoundNoSound))
        sound->pause(pause);
}

bool SoundManager::IsSamplePlaying(int id) {
    ZLockGuard guard(lock_);
    ZSound* sound = SoundOf(id, kSoundNoSound);
    return sound && sound->isPlaying();
}

void SoundManager::SetSampleLooping(int id, int) {
    // Without the lock: every caller is on the main thread.
    if (ValidSoundId(id) && slots_[id].sound)
        slots_[id].sound->setLoop(true);
}

// Drops the whole looping entry, not just its fade: Update no longer restarts the sample. The
// sound keeps its present volume and is not stopped.
void SoundManager::CancelFade(int id) {
    ZLockGuard guard(lock_);
    looping_.erase(id);
}

bool SoundManager::IsFading(int id) {
    ZLockGuard guard(lock_);
    // True for any id with a looping entry, even one whose speed is 0.
    return looping_.count(id) != 0;
}

void SoundManager::SetMuted(bool mute) {
    ZLockGuard guard(lock_);
    if (mute) {
        // Mutes are counted: after two mutes the first unmute leaves the loops silent and the
        // second restores their slot volumes. An unmute at count 0 is ignored.
        ++muteCount_;
        for (auto& [id, entry] : looping_)
            if (entry.sound)
                entry.sound->setVolume(0);
        return;
    }
    if (muteCount_ == 0)
        return;
    if (--muteCount_ == 0)
        for (auto& [id, entry] : looping_)
            if (entry.sound)
                entry.sound->setVolume(slots_[id].volume);
}

void SoundManager::FadeOutSample(int id, float speed) {
    ZLockGuard guard(lock_);
    // Update takes its fades from looping_, so a sample without an entry there has nothing to
    // carry the fade.
    auto found = looping_.find(id);
    if (found == looping_.end()) {
        DebugTrace("WARNING : Trying to fade out a not looping sample.");
        return;
    }
    if (speed < 0.0f) {
        DebugTrace("WARNING : Fade out speed is < 0.");
        return;
    }
    // The fade begins at the slot volume, even if another fade was under way. The speed is stored
    // negated, as Update adds it at each step.
    slots_[id].fadeVolume = static_cast<float>(slots_[id].volume);
    found->second.speed = -speed;
}

std::string SoundManager::GetSampleName(int id) {
    ZLockGuard guard(lock_);
    return SoundOf(id, kSoundNoSound) ? ToNarrow(slots_[id].name) : std::string();
}

int SoundManager::GetUpdateCount() {
    ZLockGuard guard(lock_);
    return updateCount_;
}

size_t SoundManager::GetDelayedPlayCount() {
    ZLockGuard guard(lock_);
    return delayed_.size();
}

size_t SoundManager::GetChainedPlayCount() {
    ZLockGuard guard(lock_);
    return chained_.size();
}

int SoundManager::GetMuteCount() {
    ZLockGuard guard(lock_);
    return muteCount_;
}

ZSound* SoundManager::GetSampleSound(int id) {
    ZLockGuard guard(lock_);
    // Gives null for a bad id or an empty slot without a trace. The slot keeps ownership, so the
    // pointer is valid only until the sample is released or replaced.
    return ValidSoundId(id) ? slots_[id].sound.get() : nullptr;
}

} // namespace Ruba
