// A person's property words come from the scene file that placed it. Any text is read
// without a crash and leaves a use-point shift among the five it can be and a feed cost in
// the range taken.
#include "support/FakeLevel.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/world/persons/CPerson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static testsupport::FakeLevel level;
    CPerson bear(level.context, nullptr, nullptr, "bear", std::vector<int>{});
    bear.Hostile().ReadPropertyWords(std::string(reinterpret_cast<const char*>(data), size));
    const CVector2 shift = bear.Hostile().GetUsePointShift();
    const bool knownShift = shift == CVector2(0, 0) || shift == CVector2(0, -50) ||
                            shift == CVector2(0, 50) || shift == CVector2(-50, 0) || shift == CVector2(50, 0);
    const int cost = bear.Hostile().GetFeedCost();
    if (!knownShift || cost < 0 || cost > 1000000)
        std::abort();
    return 0;
}
