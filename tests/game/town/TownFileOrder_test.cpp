// The town's buildings answer in the order of the town file, wherever the heap puts them: the
// same town, profile and click buy the same building and end in the same digest after any
// allocation history, as a playback must end in its recording's, though the run that recorded
// drew frames and played sounds and so allocated otherwise. Kept in a set ordered by their
// addresses, the town would look for the building under the pointer in address order, and a
// click where two sites overlap would buy the other one in some runs.
#include <gtest/gtest.h>

#include "TownEconomyFixture.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "game/foundation/recording/CDigestHasher.h"
#include "support/AllocationHistory.h"
#include "support/SeededRandom.h"

namespace {

// The mill's site and a bakery's, laid over it, later in the file; three stars buy one of them.
class TownFileOrderTest : public ::testing::Test, public towntest::EconomyWorld {
protected:
    TownFileOrderTest() {
        MakeBuilding("bakery", kMillX, kMillY, {kMillPoints[0], kMillPoints[1], kMillPoints[2]});
    }

    // What one run of the town saw and ended in.
    struct Run {
        bool millBelowBakery = false; // the mill lies at the lower address
        std::string bought;
        int starsLeft = 0;
        uint32_t digest = 0;
    };

    // The town made after the allocation history, with the first house standing and three
    // stars, then a click on the two sites; the same random numbers in every run, as a
    // playback draws its recording's.
    Run Play(int history) {
        const testsupport::SeededRandom random(87u);
        // Each run stands for a process of its own: the C library's generator starts afresh.
        std::srand(1);
        Ann().SetFlag("stars_count", "3", false);
        Ann().SetFlag("building_builded_building_1", "yes", false);
        for (const char* site : {"mill", "bakery"})
            Ann().SetFlag(std::string("building_builded_") + site, "", false);
        {
            std::unique_ptr<Ruba::CTownBoard> previous = std::move(town);
            if (!testsupport::AllocationHistory::KeepsThePrevious(history))
                previous.reset();
            const testsupport::AllocationHistory made(sizeof(CTownBuilding), history);
            OpenTown();
        }
        Run run;
        run.millBelowBakery = testsupport::LiesBelow(Building("mill"), Building("bakery"));
        ClickMill();
        for (const char* site : {"mill", "bakery"})
            if (Ann().GetFlag(std::string("building_builded_") + site) == "yes")
                run.bought += site;
        run.starsLeft = Ann().GetStars();
        // The crew walks to the site and builds.
        Step(300);
        CDigestHasher hasher;
        town->AddToDigest(hasher);
        run.digest = hasher.Value();
        return run;
    }
};

TEST_F(TownFileOrderTest, TheSameTownAndClickBuyTheSameWhereverTheHeapPutsTheBuildings) {
    const Run recorded = Play(0);
    // The click buys the site that comes first in the file.
    EXPECT_EQ(recorded.bought, "mill");
    EXPECT_EQ(recorded.starsLeft, 0);

    // Replays after other histories, until the two have lain both ways round: a search in
    // address order would then have bought the bakery in some of them.
    std::set<bool> orders{recorded.millBelowBakery};
    for (int history = 1; testsupport::WantsHistory(history, orders.size() == 2); ++history) {
        SCOPED_TRACE(history);
        const Run replayed = Play(history);
        EXPECT_EQ(replayed.bought, recorded.bought);
        EXPECT_EQ(replayed.starsLeft, recorded.starsLeft);
        EXPECT_EQ(replayed.digest, recorded.digest);
        orders.insert(replayed.millBelowBakery);
    }
    if (testsupport::kFreedMemoryIsReused) {
        EXPECT_EQ(orders.size(), 2u) << "every history placed the two sites alike";
    }
}

} // namespace
