/*
 * Holds the pointer to the installed sound player and falls back to a static silent one while it
 * is null.
 */
#include "game/foundation/sound/CSoundPlayer.h"

namespace {

CSoundPlayer gNothing;
CSoundPlayer* gInstalled = nullptr;

} // namespace

CSoundPlayer& CSoundPlayer::Get() {
    return gInstalled != nullptr ? *gInstalled : gNothing;
}

CSoundPlayer* CSoundPlayer::Install(CSoundPlayer* source) {
    CSoundPlayer* replaced = gInstalled;
    gInstalled = source;
    return replaced;
}
