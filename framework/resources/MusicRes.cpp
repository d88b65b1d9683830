/*
 * Gives a stream back to its manager, then forgets it, so a second release does nothing.
 */
#include "framework/resources/MusicRes.h"

#include "framework/sound/MusicManager.h"

namespace Ruba {

void MusicRes::ReleaseResource() {
    if (streamId >= 0 && manager != nullptr)
        manager->ReleaseMusic(streamId);
    Forget();
}

} // namespace Ruba
