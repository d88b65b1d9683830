/*
 * Turns sound names into sample channels and music files into stream ids, using managers fetched
 * through mServices at the time of use. A play draws the group member first, then checks the
 * device and the instance limit, then finds a channel, loads the file and starts it. Channels are
 * not stored here: callers pass back the number they got, and -1 is accepted as no channel where
 * one is changed, tested or stopped. Music keeps its own table of ids and a current stream, which
 * advance even when nothing can be heard.
 */
#include "game/foundation/sound/CGameSound.h"

#include "framework/sound/MusicManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/util/Debug.h"
#include "framework/util/FileUtils.h"
#include "framework/util/StringUtils.h"
#include "game/foundation/catalogues/CatalogueTables.h"
#include "game/foundation/texts/PathNames.h"

bool gReuseSoundOnce = false;

bool CGameSound::SoundAvailable() {
    // Each callback is tested before it is called, because calling an empty std::function throws.
    return mServices.sounds && mServices.sounds() != nullptr && mServices.deviceAvailable &&
           mServices.deviceAvailable();
}

std::string CGameSound::ChooseFile(const std::string& name) {
    auto group = gSoundGroups.find(name);
    if (group == gSoundGroups.end() || group->second.size() < 2)
        return name;
    const int count = static_cast<int>(group->second.size());
    // With three members the draw must give 0, 1 or 2; a missing generator or a result outside
    // that range takes the first member.
    int index = mServices.randomInt ? mServices.randomInt(count) : 0;
    if (index < 0 || index >= count)
        index = 0;
    return group->second[static_cast<size_t>(index)];
}

void CGameSound::TraceIfMissing(const std::string& file) {
    // Looked at once per name, with or without a device, so that a run without sound still
    // names what the data lacks.
    if (!mLookedAt.insert(file).second)
        return;
    if (!FileExists(file) && !FileExists(file + ".ogg") && !FileExists(file + ".wav"))
        DebugTrace("Game: sound %s is missing, WARNING", file.c_str());
}

// Needs a sound manager, which PlaySoundByName has already checked. Looping and volume are set
// before the sample starts.
int CGameSound::StartChannel(int channel, bool looped, int volume) {
    Ruba::SoundManager* sounds = mServices.sounds();
    if (looped)
        sounds->SetSampleLooping(channel, 0);
    sounds->SetSampleVolume(channel, volume);
    sounds->PlaySample(channel);
    return channel;
}

int CGameSound::PlaySoundByName(const std::string& name, bool looped, int volume, int maxInstances,
                                std::string* chosenName) {
    const bool reuse = gReuseSoundOnce;
    // Cleared before any early return, so the request cannot carry over to a later, unrelated
    // play.
    gReuseSoundOnce = false;
    const std::string file = ChooseFile(name);
    if (chosenName != nullptr)
        *chosenName = file;
    TraceIfMissing(file);
    if (!SoundAvailable())
        return -1;
    Ruba::SoundManager* sounds = mServices.sounds();
    // The limit covers a group as a whole: with maxInstances 2 and two different members playing,
    // a third play returns -1. By then the member is already drawn and chosenName filled.
    if (maxInstances < kNoLimit && CountPlayingInstances(name) >= maxInstances)
        return -1;
    if (reuse) {
        const int channel = sounds->FindOrLoadSample(ToWide(name), volume);
        if (channel != -1)
            return StartChannel(channel, looped, volume);
    }
    int channel = sounds->FindFreeSampleId();
    // With no free channel, idle samples are unloaded and the search is tried once more. It fails
    // again when every channel is still playing, or when the window is inactive and nothing could
    // be unloaded.
    if (channel == -1) {
        ReleaseIdleChannels();
        channel = sounds->FindFreeSampleId();
        if (channel == -1)
            return -1;
    }
    if (!sounds->LoadSample(channel, ToWide(file), volume))
        return -1;
    return StartChannel(channel, looped, volume);
}

int CGameSound::CountPlayingInstances(const std::string& name) {
    if (!SoundAvailable())
        return 0;
    Ruba::SoundManager* sounds = mServices.sounds();
    auto group = gSoundGroups.find(name);
    int count = 0;
    for (int channel = 0; channel < Ruba::SoundManager::kSlotCount; ++channel) {
        if (sounds->IsSampleIdFree(channel) || !sounds->IsSamplePlaying(channel))
            continue;
        const std::string sample = sounds->GetSampleName(channel);
        // Group members are compared as exact strings, a name without a group through IsSamePath.
        if (group != gSoundGroups.end()) {
            for (const std::string& member : group->second)
                if (sample == member) {
                    ++count;
                    // A channel counts once even if the group lists the same member twice.
                    break;
                }
        } else if (IsSamePath(sample, name)) {
            ++count;
        }
    }
    return count;
}

void CGameSound::ReleaseIdleChannels() {
    // A missing active callback counts as an inactive window.
    if (!(mServices.active && mServices.active()) || !SoundAvailable())
        return;
    Ruba::SoundManager* sounds = mServices.sounds();
    for (int channel = 0; channel < Ruba::SoundManager::kSlotCount; ++channel)
        if (!sounds->IsSampleIdFree(channel) && !sounds->IsSamplePlaying(channel))
            sounds->ReleaseSample(channel);
}

void CGameSound::SetChannelVolume(int channel, int volume) {
    Ruba::SoundManager* sounds = mServices.sounds ? mServices.sounds() : nullptr;
    if (sounds != nullptr && channel != -1)
        sounds->SetSampleVolume(channel, volume);
}

bool CGameSound::IsChannelPlaying(int channel) {
    Ruba::SoundManager* sounds = mServices.sounds ? mServices.sounds() : nullptr;
    return sounds != nullptr && channel != -1 && sounds->IsSamplePlaying(channel);
}

void CGameSound::StopChannel(int channel) {
    Ruba::SoundManager* sounds = mServices.sounds ? mServices.sounds() : nullptr;
    if (sounds == nullptr || channel == -1)
        return;
    // The fade is cancelled before the stop, so that none is left pending on a stopped channel.
    if (sounds->IsFading(channel))
        sounds->CancelFade(channel);
    sounds->StopSample(channel);
}

void CGameSound::RestartChannel(int channel) {
    Ruba::SoundManager* sounds = mServices.sounds ? mServices.sounds() : nullptr;
    if (sounds != nullptr && channel != -1)
        sounds->PlaySample(channel);
}

std::string CGameSound::GetChannelSoundName(int channel) {
    if (!SoundAvailable())
        return std::string();
    return mServices.sounds()->GetSampleName(channel);
}

void CGameSound::SetSoundVolumeByName(const std::string& name, int volume) {
    if (!SoundAvailable())
        return;
    Ruba::SoundManager* sounds = mServices.sounds();
    const int channel = sounds->FindOrLoadSample(ToWide(name), volume);
    if (channel != -1)
        sounds->SetSampleVolume(channel, volume);
}

bool CGameSound::IsSoundPlayingByName(const std::string& name, int* channel) {
    if (!SoundAvailable()) {
        if (channel != nullptr)
            *channel = -1;
        return false;
    }
    Ruba::SoundManager* sounds = mServices.sounds();
    const int found = sounds->FindOrLoadSample(ToWide(name), 100);
    // The channel is handed back even when the result is false, since a sample can be found
    // without playing.
    if (channel != nullptr)
        *channel = found;
    return found != -1 && sounds->IsSamplePlaying(found);
}

int CGameSound::PlayMusic(const std::string& file, bool looped) {
    const std::string key = NormalizePath(file);
    mCurrentMusicName = key;
    Ruba::MusicManager* music = mServices.music ? mServices.music() : nullptr;
    const bool audible = music != nullptr && mServices.deviceAvailable && mServices.deviceAvailable();

    // A track that ended by itself is no longer current for the device; the game's own view
    // (the id) stays the same, so asking for it again restarts it on the device only.
    bool restart = false;
    if (audible && mCurrentStream != -1 && !music->IsMusicPlaying(mCurrentStream))
        restart = true;

    int id;
    auto found = mMusicStreams.find(key);
    if (found == mMusicStreams.end()) {
        // Entries are never removed, so the map's size is the next unused id: the first file gets
        // 0, the second 1, and the first asked for again still 0.
        id = static_cast<int>(mMusicStreams.size());
        if (audible)
            music->LoadMusicAt(id, ToWide(key));
        mMusicStreams[key] = id;
    } else {
        id = found->second;
    }

    if (id != mCurrentStream || restart) {
        if (audible) {
            // On a restart the current stream has already ended, so there is nothing to fade out.
            if (mCurrentStream != -1 && !restart)
                music->FadeOutMusic(mCurrentStream, kMusicFadeSpeed);
            music->StopMusic(id);
            music->SetMusicVolume(id, 100);
            // With the player's volume at 0 the track starts directly, without a fade.
            if (mServices.musicVolume && mServices.musicVolume() == 0)
                music->PlayMusic(id);
            else
                music->FadeInMusic(id, kMusicFadeSpeed, !looped);
        }
        // Set whether or not the track is audible, so the game sees the same stream number without
        // a device.
        mCurrentStream = id;
    }
    return mCurrentStream;
}

bool CGameSound::IsMusicStreamPlaying(int stream) const {
    // Answered from the calls alone, so a track that has run out on the device still counts as
    // playing.
    return stream != -1 && stream == mCurrentStream;
}
