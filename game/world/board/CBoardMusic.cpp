// The background music of a board.
#include "game/world/board/CBoardMusic.h"

#include <algorithm>

#include "game/foundation/recording/CDigestHasher.h"
#include "game/foundation/recording/CRandomSource.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/texts/TextSplitting.h"

namespace Ruba {

namespace {

// Tries at drawing a track other than the last one.
constexpr int kMusicRedraws = 15;

} // namespace

void CBoardMusic::SetTracks(const std::string& list) {
    SplitBySpaces(list, tracks_);
}

// Both tests are needed to leave the music alone: the board's stream must still play and also be
// the player's current one. A single track is simply started again, without drawing from the
// generator.
void CBoardMusic::KeepAlive() {
    if (tracks_.empty())
        return;
    if (CSoundPlayer::Get().IsMusicStreamPlaying(stream_) &&
        CSoundPlayer::Get().GetCurrentMusicStream() == stream_)
        return;
    std::string track = tracks_.front();
    if (tracks_.size() > 1) {
        const int count = static_cast<int>(tracks_.size());
        track = tracks_[static_cast<size_t>(CRandomSource::Get().RecordedRandomInt(count))];
        // The tries are limited because a list that repeats one path would never give another.
        // Each redraw takes a number from the recorded generator, so changing the limit shifts the
        // later draws.
        for (int i = 0; i < kMusicRedraws && IsSamePath(track, last_); ++i)
            track = tracks_[static_cast<size_t>(CRandomSource::Get().RecordedRandomInt(count))];
    }
    last_ = track;
    stream_ = CSoundPlayer::Get().PlayMusic(track);
}

void CBoardMusic::AdoptCurrent() {
    if (tracks_.empty())
        return;
    // The paths are normalized in place because the search below compares whole strings exactly.
    // Without a match stream_ keeps its value, and KeepAlive picks a track.
    for (std::string& track : tracks_)
        track = NormalizePath(track);
    const std::string& current = CSoundPlayer::Get().GetCurrentMusicName();
    if (std::find(tracks_.begin(), tracks_.end(), current) != tracks_.end())
        stream_ = CSoundPlayer::Get().GetCurrentMusicStream();
}

void CBoardMusic::AddToDigest(CDigestHasher& hasher) const {
    hasher.AddString(last_);
    hasher.AddInt(stream_);
}

} // namespace Ruba
