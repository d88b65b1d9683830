#include "game/foundation/app/CGameTestHooks.h"

#include <cstdlib>

#include "game/foundation/texts/TextNumbers.h"

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

bool Flag(const char* name) {
    const std::string value = Variable(name);
    return !value.empty() && value != "0";
}

} // namespace

CGameTestHooks CGameTestHooks::FromEnvironment() {
    CGameTestHooks hooks;
    hooks.dataFolder = Variable("RAVENMOOR_DATA_DIR");
    hooks.userFolder = Variable("RAVENMOOR_USER_DIR");
    hooks.virtualClock = Flag("RAVENMOOR_VIRTUAL_CLOCK");
    hooks.noDrawing = Flag("RAVENMOOR_NO_DRAWING");
    hooks.inputScript = Variable("RAVENMOOR_INPUT_SCRIPT");
    const int maxUpdates = AtoI(Variable("RAVENMOOR_MAX_UPDATES"));
    hooks.maxUpdates = maxUpdates > 0 ? maxUpdates : 0;
    hooks.endPlayback = Flag("RAVENMOOR_END_PLAYBACK");
    hooks.digestLog = Variable("RAVENMOOR_DIGEST_LOG");
    const std::string every = Variable("RAVENMOOR_DIGEST_EVERY");
    if (!every.empty())
        hooks.digestEvery = AtoI(every);
    hooks.traceBoards = Flag("RAVENMOOR_TRACE_BOARDS");
    hooks.trace = Flag("RAVENMOOR_TRACE");
    const int holdAt = AtoI(Variable("RAVENMOOR_HOLD_AT"));
    hooks.holdAt = holdAt > 0 ? holdAt : 0;
    hooks.holdMarker = Variable("RAVENMOOR_HOLD_MARKER");
    hooks.startBoard = Variable("RAVENMOOR_START_BOARD");
    return hooks;
}
