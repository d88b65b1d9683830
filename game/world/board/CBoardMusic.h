#pragma once
// The background music of a board: the tracks named by the board file's root ("music"), one of
// them playing at a time. When the playing track ends, another is drawn from the recorded
// generator, avoiding the last one; a board that comes while one of its tracks already plays
// keeps it playing.
#include <string>
#include <vector>

class CDigestHasher;

namespace Ruba {

class CBoardMusic {
public:
    // The tracks, separated by spaces.
    void SetTracks(const std::string& list);
    const std::vector<std::string>& GetTracks() const { return tracks_; }
    // No track plays any more once the playing one ends.
    void ClearTracks() { tracks_.clear(); }
    // Takes over the track playing now when it is one of the board's.
    void AdoptCurrent();
    // One fixed update: when no track of the board plays, draws and plays one.
    void KeepAlive();
    int GetStream() const { return stream_; }
    void AddToDigest(CDigestHasher& hasher) const;

private:
    std::vector<std::string> tracks_;
    std::string last_;
    int stream_ = -2;
};

} // namespace Ruba
