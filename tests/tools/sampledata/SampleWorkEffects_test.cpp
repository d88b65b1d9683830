// What the settlers' work looks and sounds like on the sample levels, played by clicks on a level
// board with the sample data's own level files, scenes, tuning and layouts (the pictures made in
// memory at their real sizes, so the pointer hits what it would): on the saw camp the sawmill's
// engine, doors, log, smoke and dust run only while its settler saws, and the axe knocks chips
// out of the pine by the stream at its blows only; on the first level a settler picking a bush
// keeps its rustle going while he picks and lets it fade once he is done. The particle library's
// emitters stand in for the sample effects of the same names.
#include <gtest/gtest.h>

#include "SampleBoardFixture.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/particles/MP_Emitter.h"
#include "game/foundation/tuning/CBuildingActionType.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/animation/CAnimation.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/board/CBoardEmitters.h"
#include "game/world/board/CBoardLoading.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/objects/CFramePlayback.h"
#include "game/world/producers/CResourceProducer.h"
#include "support/ParticleEffects.h"

namespace {

using namespace sampledatatest;
using Ruba::CGameBoard;

// Where the saw camp's scene puts them (laid out for the 1280-wide screen).
constexpr int kCampX = 200, kCampY = 300;
constexpr int kSawmillX = 330, kSawmillY = 470;
constexpr int kTimberPineX = 700, kTimberPineY = 230;
// The fallen pine and a berry bush of the first level.
constexpr int kFallenPineX = 660, kFallenPineY = 515;
constexpr int kBushX = 560, kBushY = 600;

constexpr int kEmitterStopped = 0;
constexpr int kEmitterRunning = 1;

class SampleWorkEffects : public SampleBoardTest {
protected:
    void SetUp() override {
        SampleBoardTest::SetUp();
        for (const char* root : {"images/buildings", "images/resource_producers", "images/persons"})
            AddPicturesUnder(root);
        Magic_DestroyAll();
    }
    void TearDown() override {
        board.reset();
        emitters_.clear();
        Magic_DestroyAll();
        SampleBoardTest::TearDown();
    }

    // An emitter of the particle library that the game gets when it asks for the name.
    MP_Emitter* OfferEmitter(const std::string& name) {
        const int handle = particletest::loadEmitter(
            folder, particletest::effect("loop yes", "life 300", name), name, name + ".ptc");
        emitters_.push_back(std::make_unique<MP_Emitter>(handle, nullptr));
        app.emitters[name].push_back(emitters_.back().get());
        return emitters_.back().get();
    }
    // The level on a new board on the 1280-wide screen, started by a click on open ground and its
    // start dialog, if any, skipped.
    void StartLevel(const std::string& file) {
        app.width = 1280;
        ASSERT_TRUE(OpenPastTip(file));
        Click(640, 700);
        Run(50);
        if (board->GetContext().Dialogs().GetOpenDialog() != nullptr) {
            board->OnButtonPress(CGameBoard::kSkipButton);
            Run(100);
        }
        ASSERT_TRUE(board->GetContext().Status().IsStarted());
    }
    // Updates of the board and of the action buttons, which the widget manager would update.
    void Run(int updates) {
        for (int i = 0; i < updates; ++i) {
            Step(1);
            for (int action = kActionAddWorker; action < kActionNone; ++action)
                board->GetLevelActionButtons().GetActionButton(action)->Update();
        }
    }
    // Clicks the place, lets its buttons come in and presses the one of the action.
    void PressActionOf(int x, int y, int action, int button) {
        Click(x, y);
        Run(30);
        ASSERT_TRUE(board->GetLevelActionButtons().GetActionButton(action)->IsVisible()) << action;
        board->OnButtonPress(button);
        Run(10);
    }
    void HireSettler() { PressActionOf(kCampX, kCampY, kActionBuyWorker, CGameBoard::kBuyWorkerButton); }
    bool Asked(const std::string& name) const {
        return std::count(app.emittersAsked.begin(), app.emittersAsked.end(), name) > 0;
    }

    std::vector<std::unique_ptr<MP_Emitter>> emitters_;
};

TEST_F(SampleWorkEffects, TheSawmillsEngineSmokeAndDustRunOnlyWhileItsSettlerSaws) {
    MP_Emitter* dust = OfferEmitter("sawdust_1");
    MP_Emitter* smoke = OfferEmitter("smoke_1");
    StartLevel("data/levels/level_14.xml");
    CBuilding* sawmill = Building("sawmill_work");
    ASSERT_NE(sawmill, nullptr);
    Ruba::CBaseBoard* layout = static_cast<CInteractionObj*>(sawmill)->GetLayout();
    ASSERT_NE(layout, nullptr);
    Ruba::CDrawableObject* motor = layout->FindDrawableByName("motor_0000");
    Ruba::CDrawableObject* log = layout->FindDrawableByName("wood_work");
    Ruba::CDrawableObject* door = layout->FindDrawableByName("door_left");
    ASSERT_NE(motor, nullptr);
    ASSERT_NE(log, nullptr);
    ASSERT_NE(door, nullptr);

    // Standing idle: the engine still, no log, no smoke, no dust; and so it stays untouched.
    Run(300);
    EXPECT_EQ(dust->GetState(), kEmitterStopped);
    EXPECT_EQ(smoke->GetState(), kEmitterStopped);
    EXPECT_EQ(motor->Playback().GetRate(), 0.0f);
    EXPECT_FALSE(log->IsAlive());
    EXPECT_EQ(door->GetAnimation(), nullptr);

    HireSettler();
    Run(300); // the settler walks in to the camp
    PressActionOf(kSawmillX, kSawmillY, kActionAddWorker, CGameBoard::kAddWorkerButton);
    bool sawing = false;
    bool wound = false;
    for (int i = 0; i < 3000 && !wound; ++i) {
        Run(1);
        if (sawmill->GetState() != kBuildingWork && sawmill->GetState() != kBuildingCycleEnd)
            continue;
        if (dust->GetState() == kEmitterRunning && smoke->GetState() == kEmitterRunning &&
            motor->Playback().GetRate() > 0.0f && log->IsAlive() && door->GetAnimation() != nullptr)
            sawing = true;
        // At the end of the first cycle the log and the doors play out and the dust and smoke
        // stop giving new particles.
        if (sawing && dust->GetState() != kEmitterRunning && smoke->GetState() != kEmitterRunning &&
            door->GetAnimation() != nullptr && !door->GetAnimation()->IsLooped())
            wound = true;
    }
    EXPECT_TRUE(sawing);
    EXPECT_TRUE(wound);
}

TEST_F(SampleWorkEffects, TheAxeKnocksChipsOutOfThePineByTheStreamAtItsBlowsOnly) {
    OfferEmitter("action_wood_chips");
    OfferEmitter("action_wood_chips");
    StartLevel("data/levels/level_14.xml");
    CResourceProducer* pine = nullptr;
    for (CResourceProducer* producer : board->GetLevelStructures().GetProducers())
        if (producer->GetKindName() == "timber_pine")
            pine = producer;
    ASSERT_NE(pine, nullptr);
    // The chips wait in the pine's layout, unseen, for a blow.
    HireSettler();
    Run(300);
    EXPECT_FALSE(Asked("action_wood_chips"));
    EXPECT_TRUE(board->Emitters().GetSorted().empty());

    Click(kTimberPineX, kTimberPineY);
    int firstBlow = -1;
    for (int i = 0; i < 3000 && firstBlow < 0; ++i) {
        Run(1);
        if (!board->Emitters().GetSorted().empty())
            firstBlow = i;
    }
    ASSERT_GE(firstBlow, 0) << "no chips flew";
    EXPECT_TRUE(Asked("action_wood_chips"));
    // They fly from the trunk, low on the tree, whatever the stands the settler takes.
    // (The pine's picture, 120 x 180, is centred on its place; the chips' effect stands at
    // (66, 166) of its layout.)
    Ruba::CSortedSpawnedEmitterInfo& chips = *board->Emitters().GetSorted().front();
    EXPECT_NEAR(chips.x, static_cast<float>(kTimberPineX - 60 + 66), 2.0f);
    EXPECT_NEAR(chips.y, static_cast<float>(kTimberPineY - 90 + 166), 2.0f);
    EXPECT_FLOAT_EQ(chips.GetSortY(), chips.y);
}

TEST_F(SampleWorkEffects, APickedBushRustlesWhileTheSettlerPicksAndFallsQuietAfter) {
    const std::string rustle = "sounds/persons/bush_rustle_loop";
    auto rustles = [&] {
        int count = 0;
        int channel = -1;
        for (const auto& sound : app.sounds)
            if (sound.name == rustle) {
                ++count;
                channel = sound.channel;
                EXPECT_TRUE(sound.looped);
            }
        return std::make_pair(count, channel);
    };
    // The level's start sends the settlers away until the hero has cleared the fallen pine; the
    // dialog that follows is skipped. Nobody rustles before a click sends a settler to a bush.
    app.width = 1280;
    ASSERT_TRUE(Load("data/levels/level_0.xml"));
    board->OnAttachedToManager(nullptr);
    CBuilding* fallen = Building("tree_00");
    ASSERT_NE(fallen, nullptr);
    Click(kFallenPineX, kFallenPineY);
    for (int i = 0; i < 3000 && !fallen->IsBuilt(); ++i)
        Run(1);
    ASSERT_TRUE(fallen->IsBuilt());
    Run(100);
    board->OnButtonPress(CGameBoard::kSkipButton);
    Run(300);
    EXPECT_EQ(rustles().first, 0);
    CResourceProducer* bush = nullptr;
    for (CResourceProducer* producer : board->GetLevelStructures().GetProducers()) {
        const IntRect r = producer->GetLayoutRect();
        if (kBushX >= r.x && kBushX < r.x + r.width && kBushY >= r.y && kBushY < r.y + r.height)
            bush = producer;
    }
    ASSERT_NE(bush, nullptr);
    Click(kBushX, kBushY);
    Run(5);
    ASSERT_EQ(board->GetPopulation().CountPersonsTargeting(bush, true), 1);
    int pickedFor = 0;
    for (int i = 0; i < 3000 && rustles().first == 0; ++i)
        Run(1);
    ASSERT_EQ(rustles().first, 1) << "the bush never rustled";
    const int channel = rustles().second;
    // One rustle for all the reaches of the picking, stopped once the picking is done.
    for (int i = 0; i < 3000; ++i) {
        Run(1);
        if (std::count(app.stoppedChannels.begin(), app.stoppedChannels.end(), channel) > 0)
            break;
        ++pickedFor;
    }
    EXPECT_EQ(rustles().first, 1);
    EXPECT_GT(pickedFor, 100);
    EXPECT_EQ(std::count(app.stoppedChannels.begin(), app.stoppedChannels.end(), channel), 1);
    // It faded out before it stopped.
    EXPECT_EQ(app.channelVolumes[channel], 0);
}

} // namespace
