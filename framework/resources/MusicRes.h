#pragma once
// A music resource: the music manager's stream id once loaded (-1 before), its volume, and
// whether a stream of its own is loaded even when one with the same name exists.
#include "framework/resources/BaseRes.h"

namespace Ruba {

class MusicManager;

class MusicRes : public BaseRes {
public:
    MusicRes() : BaseRes(kMusic) {}

    // Releases the stream in the manager that loaded it.
    void ReleaseResource() override;
    bool IsLoaded() const override { return streamId != -1; }
    // Forgets the id without releasing the stream (another record still uses it).
    void Forget() {
        streamId = -1;
        manager = nullptr;
    }

    int streamId = -1;
    int volume = 100;
    bool forceLoad = false;
    MusicManager* manager = nullptr; // borrowed: the manager the id belongs to
};

} // namespace Ruba
