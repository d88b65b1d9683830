#include "game/foundation/boards/CBoardSound.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/util/PathUtils.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/foundation/recording/CRandomSource.h"
#include "game/foundation/sound/CGameSound.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/xml/CXmlNode.h"

namespace {

// At most this many copies of one board sound play at once.
constexpr int kMaxInstances = 2;

// A percentage; a level or board volume that is not a number gives silence.
int VolumeOf(float level, bool followsBoardVolume) {
    const float volume = level * (followsBoardVolume ? gBoardSoundVolume : 100.0f);
    return std::isnan(volume) ? 0 : static_cast<int>(std::clamp(volume, 0.0f, 100.0f));
}

} // namespace

int CBoardSound::GetVolume() const {
    return VolumeOf(fadeLevel_, followsBoardVolume_);
}

bool CBoardSound::ChannelHoldsSound() const {
    return channel_ != -1 && IsSamePath(CSoundPlayer::Get().GetChannelSoundName(channel_), path_);
}

void CBoardSound::DrawNextWait() {
    const float spread = maxWait_ - minWait_;
    nextWait_ = minWait_ + CRandomSource::Get().RecordedRandomFloat(spread);
}

int CBoardSound::PlayOnce(bool looped, int volume) {
    played_ = true;
    return CSoundPlayer::Get().PlaySoundByName(path_, looped, volume, kMaxInstances);
}

void CBoardSound::ReadXml(const CXmlNode& node) {
    if (const CXmlAttribute* path = node.FindAttribute("path")) {
        // The sound services try the name as it is, then with ".ogg" and ".wav".
        const std::string normalised = NormalizePath(path->value);
        path_ = ExtractFolderPath(normalised, true) + ExtractFileName(normalised, true);
    }
    if (const CXmlAttribute* looped = node.FindAttribute("looped"))
        looped_ = std::atoi(looped->value.c_str()) != 0;
    float delay = 0.0f;
    if (const CXmlAttribute* playOnStart = node.FindAttribute("play_on_start")) {
        playOnStart_ = std::atoi(playOnStart->value.c_str()) != 0;
        if (playOnStart_)
            if (const CXmlAttribute* value = node.FindAttribute("delay_before_play_on_start"))
                delay = static_cast<float>(std::atof(value->value.c_str()));
        // Played on start means played in an update, never while the file is read.
        if (delay == 0.0f)
            delay = gUpdateStep;
    }
    playDelay_ = delay;

    if (!looped_ && !playOnStart_) {
        if (const CXmlAttribute* value = node.FindAttribute("min_wait"))
            minWait_ = static_cast<float>(std::atof(value->value.c_str()));
        if (const CXmlAttribute* value = node.FindAttribute("max_wait"))
            maxWait_ = static_cast<float>(std::atof(value->value.c_str()));
        DrawNextWait();
        // Loads the sample silently, so the first replay does not wait for the disk.
        CSoundPlayer::Get().PlaySoundByName(path_, false, 0, kMaxInstances);
        return;
    }
    if (delay > 0.0f)
        return;
    // A looped track without a start delay plays at once, or goes on where the previous board
    // left it playing.
    played_ = true;
    const int volume = VolumeOf(fadeLevel_, true);
    int kept = -1;
    if (CSoundPlayer::Get().IsSoundPlayingByName(path_, &kept)) {
        CSoundPlayer::Get().SetSoundVolumeByName(path_, volume);
        channel_ = kept;
    } else {
        channel_ = PlayOnce(true, volume);
    }
}

void CBoardSound::Update() {
    if (startDelay_ > 0.0f) {
        startDelay_ -= gUpdateStep;
        return;
    }
    if (playOnStart_) {
        if (playDelay_ <= 0.0f)
            return;
        playDelay_ -= gUpdateStep;
        if (playDelay_ <= 0.0f) {
            const int volume = VolumeOf(fadeLevel_, true);
            int kept = -1;
            if (looped_ && CSoundPlayer::Get().IsSoundPlayingByName(path_, &kept)) {
                played_ = true;
                channel_ = kept;
            } else {
                channel_ = PlayOnce(looped_, volume);
            }
        }
        return;
    }

    if (fadingIn_) {
        fadeLevel_ = std::min(fadeLevel_ + fadeInSpeed_ * gUpdateStep, 1.0f);
        CSoundPlayer::Get().SetChannelVolume(channel_, GetVolume());
        if (fadeLevel_ >= 1.0f)
            fadingIn_ = false;
    } else if (fadingOut_) {
        fadeLevel_ = std::max(fadeLevel_ - fadeOutSpeed_ * gUpdateStep, 0.0f);
        CSoundPlayer::Get().SetChannelVolume(channel_, GetVolume());
        if (fadeLevel_ <= 0.0f) {
            fadingOut_ = false;
            if (removeWhenSilent_) {
                finished_ = true;
                CSoundPlayer::Get().StopChannel(channel_);
            }
        }
    }
    if (looped_)
        return;

    // The wait runs from the start of one play to the start of the next, as the file gives it:
    // a wait of 0 or below plays the sound in every update (the sound services hold it to two
    // copies at once), and one that is not a number never passes.
    replayTimer_ += gUpdateStep;
    if (replayTimer_ > nextWait_) {
        gReuseSoundOnce = true; // the sample loaded under the name is played again
        channel_ = PlayOnce(false, VolumeOf(fadeLevel_, true));
        replayTimer_ = 0.0f;
        DrawNextWait();
    }
}

void CBoardSound::Start(float fadeInSpeed) {
    if (path_.empty())
        return;
    fadeInSpeed_ = fadeInSpeed;
    fadingIn_ = true;
    fadingOut_ = false;
    fadeLevel_ = 0.01f;
    if (ChannelHoldsSound()) {
        played_ = true;
        CSoundPlayer::Get().SetChannelVolume(channel_, GetVolume());
        CSoundPlayer::Get().RestartChannel(channel_);
    } else {
        channel_ = PlayOnce(looped_, GetVolume());
    }
}

void CBoardSound::PlayNow() {
    if (path_.empty())
        return;
    channel_ = PlayOnce(looped_, GetVolume());
}

void CBoardSound::StopNow() {
    if (!played_)
        return;
    if (ChannelHoldsSound())
        CSoundPlayer::Get().StopChannel(channel_);
    channel_ = -1;
    if (removeWhenSilent_)
        finished_ = true;
}

void CBoardSound::Stop(float fadeOutSpeed) {
    if (!looped_) {
        StopNow();
        return;
    }
    if (!played_)
        return;
    // A channel taken over by another sound is let go; the fade runs on without it.
    if (!ChannelHoldsSound())
        channel_ = -1;
    fadeOutSpeed_ = fadeOutSpeed;
    fadingOut_ = true;
    fadingIn_ = false;
}

void CBoardSound::AddToDigest(CDigestHasher& hasher) const {
    hasher.AddString(path_);
    hasher.AddBool(looped_);
    hasher.AddFloat(fadeLevel_);
    hasher.AddBool(followsBoardVolume_);
    hasher.AddBool(removeWhenSilent_);
    hasher.AddBool(finished_);
    hasher.AddFloat(startDelay_);
    hasher.AddBool(fadingIn_);
    hasher.AddBool(fadingOut_);
    hasher.AddFloat(replayTimer_);
    hasher.AddFloat(nextWait_);
    hasher.AddBool(playOnStart_);
    hasher.AddFloat(playDelay_);
    hasher.AddBool(played_);
}
