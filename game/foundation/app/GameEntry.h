#pragma once
// The program entry: makes the game application, starts it, reads the developer's command
// line ("record", "play N"), prepares the particle effects, asks for the first board and runs
// the game until its window closes.
//
// Exit codes: 0 the game ended normally (also when another instance was running: that one was
// brought to the front instead); 1 the game could not start (no graphics device, or the
// single-instance lock in the per-user folder cannot be used); 2 the game
// data is missing, or a test hook could not be used. With the playback test hook: 0 the
// playback matched its recording to the end, 3 it diverged, 4 it could not be played to the
// end. 5: "play N" found another instance running, so nothing was played (a playback that did
// not run never reports success; standard error says why).
#include <functional>
#include <string>
#include <vector>

#include "game/foundation/app/CGameTestHooks.h"

namespace GameExit {
constexpr int kNormal = 0;
constexpr int kNoGraphics = 1;
constexpr int kNoData = 2;
constexpr int kPlaybackDiverged = 3;
constexpr int kPlaybackEndedEarly = 4;
constexpr int kPlaybackNotRun = 5;
} // namespace GameExit

namespace Ruba {
class CGameApp;
}

// The whole run for one command line (the words after the program's name). prepare, when
// given, sees the application before it starts: it composes the game (the program's main) or
// registers a test's boards.
int RunGame(const std::string& commandLine, const CGameTestHooks& hooks,
            const std::function<void(Ruba::CGameApp&)>& prepare = {});
// main's arguments; the test hooks come from the environment. compose wires the game's boards
// and dialogs into the application (the composition root at the top of game/).
int GameMain(int argc, char** argv, const std::function<void(Ruba::CGameApp&)>& compose);
