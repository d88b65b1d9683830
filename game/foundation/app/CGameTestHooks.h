#pragma once
// Switches for tests and tools that drive the whole program, read from the environment by the
// program entry. None of them is a command word; a player's run sets none of them.
//
//   RAVENMOOR_DATA_DIR      the folder the game reads its data from (instead of its own)
//   RAVENMOOR_USER_DIR      the per-user folder (settings, profiles)
//   RAVENMOOR_VIRTUAL_CLOCK 1: the clock only moves by the program's own waits, so a run
//                           takes as many updates as its script says, on any machine
//   RAVENMOOR_NO_DRAWING    1: updates run, frames are neither drawn nor presented
//   RAVENMOOR_INPUT_SCRIPT  a file of input to inject at given updates (CInputScript)
//   RAVENMOOR_MAX_UPDATES   the run ends after that many updates
//   RAVENMOOR_END_PLAYBACK  1: a playback ends the run once the recording is used up and
//                           prints its verdict and the final digest on standard output
//   RAVENMOOR_DIGEST_LOG    a file that gets the digest of every update
//   RAVENMOOR_DIGEST_EVERY  the spacing of the digests kept with a new recording (default 10)
//   RAVENMOOR_TRACE_BOARDS  1: every board that becomes current is named on standard output
//                           ("board <update> <kind> <file>")
//   RAVENMOOR_HOLD_AT       the game stops updating after that many updates and goes on
//                           drawing the same frame (screenshots at fixed points); an
//                           ascending comma-separated list holds at each in turn
//   RAVENMOOR_HOLD_MARKER   a file written once the held frame has been presented; removing
//                           it lets the game go on to the next hold (the last one holds)
//   RAVENMOOR_START_BOARD   the board file to start on instead of the opening or the town
#include <string>
#include <vector>

struct CGameTestHooks {
    std::string dataFolder;
    std::string userFolder;
    bool virtualClock = false;
    bool noDrawing = false;
    std::string inputScript;
    int maxUpdates = 0; // 0: no limit
    bool endPlayback = false;
    std::string digestLog;
    int digestEvery = 10;
    bool traceBoards = false;
    // The trace lines of every layer go to standard error (for a data maker: missing pictures
    // and sounds are named there).
    bool trace = false;
    std::vector<int> holdAt; // ascending updates to hold at; empty: never
    // Why the hold list could not be read (the run is refused rather than held at garbage).
    std::string holdAtError;
    int drawFrom = 0; // frames are drawn from this update on (benchmarks of a late stretch)
    std::string holdMarker;
    std::string startBoard; // empty: the opening or the town, as the profile says

    static CGameTestHooks FromEnvironment();
    // Reads a hold list: positive whole numbers separated by commas, each above the one before
    // (spaces around a number are allowed; an empty text is no hold). False with the reason in
    // error, and updates left empty, for anything else.
    static bool ParseHoldList(const std::string& text, std::vector<int>* updates, std::string* error);
};
