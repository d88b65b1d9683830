// A scene object's fixed updates: delays, life, fades, moves, frame sequences and cells,
// highlight blinks, image changes, keyframe animations and frame actions.
#include <gtest/gtest.h>

#include "SceneFixture.h"

#include <functional>

#include "game/foundation/catalogues/FrameGrid.h"
#include "game/level/scripts/CLevelFrameRules.h"
#include "game/world/animation/CAnimation.h"
#include "support/TempFolder.h"

namespace scenetest {
namespace {

using Ruba::CDrawableObject;

// The rules answer while the guard lives; the one it replaced answers again after.
class FrameRulesInstalled {
public:
    explicit FrameRulesInstalled(CSceneFrameRules& rules) : replaced_(CSceneFrameRules::Install(&rules)) {}
    ~FrameRulesInstalled() { CSceneFrameRules::Install(replaced_); }
    FrameRulesInstalled(const FrameRulesInstalled&) = delete;
    FrameRulesInstalled& operator=(const FrameRulesInstalled&) = delete;

private:
    CSceneFrameRules* replaced_;
};

class DrawableObjectUpdateTest : public SceneTest {
protected:
    DrawableObjectUpdateTest() { AddImage("images/scene/tree", 64, 32, 0xFF008000u); }
    std::unique_ptr<CDrawableObject> Tree() {
        return std::make_unique<CDrawableObject>("images/scene/tree", &board);
    }
    testsupport::TempFolder folder;
};

TEST_F(DrawableObjectUpdateTest, DefaultFadeOutTakes85UpdatesAndRemoves) {
    auto tree = Tree();
    tree->Fade().StartOut(3.0f, 0.0f);
    Step(*tree, 84);
    EXPECT_TRUE(tree->IsAlive());
    EXPECT_EQ(tree->GetAlpha(), 3.0f);
    tree->Update(false);
    EXPECT_FALSE(tree->IsAlive());
    EXPECT_FALSE(tree->Fade().IsFadingOut());

    // A fade-in after its delay; a fade-out that keeps the object.
    auto bush = Tree();
    bush->Fade().StartIn(51.0f, 0.02f, true);
    bush->Fade().SetRemoveWhenFadedOut(false);
    EXPECT_EQ(bush->GetAlpha(), 0.0f);
    Step(*bush, 2);
    EXPECT_EQ(bush->GetAlpha(), 0.0f) << "the fade-in waits out its delay";
    Step(*bush, 5);
    EXPECT_EQ(bush->GetAlpha(), 255.0f);
    EXPECT_FALSE(bush->Fade().IsFadingIn());
    bush->Fade().StartOut(3.0f, 0.03f);
    Step(*bush, 3 + 85);
    EXPECT_EQ(bush->GetAlpha(), 0.0f);
    EXPECT_TRUE(bush->IsAlive());
}

// An owner may chain a fade-out to a fade-in and name emitters for the fade-out: once the
// fade-in is full the fade-out waits its chained delay, then spawns each emitter once at the
// object on the board on the screen, and fades the object out, removing it or keeping it.
TEST_F(DrawableObjectUpdateTest, AChainedFadeOutSpawnsItsEmittersOnceWhenItStartsRunning) {
    for (bool remove : {true, false}) {
        SCOPED_TRACE(remove ? "removed when faded out" : "kept when faded out");
        testsupport::FakeSceneBoard current;
        board.current = &current;
        board.spawns.clear();
        auto tree = Tree();
        tree->SetPosition(120.0f, 80.0f);
        tree->Fade().SetRemoveWhenFadedOut(remove);
        tree->Fade().AddSpawnOnFadeOut("sparks");
        tree->Fade().AddSpawnOnFadeOut("dust");
        tree->Fade().SetChainFadeOut(true, 0.05f);
        tree->Fade().StartIn(51.0f, 0.0f, true);

        Step(*tree, 4);
        EXPECT_EQ(tree->GetAlpha(), 204.0f);
        EXPECT_FALSE(tree->Fade().IsFadingOut());
        tree->Update(false);
        EXPECT_EQ(tree->GetAlpha(), 255.0f);
        EXPECT_FALSE(tree->Fade().IsFadingIn());
        EXPECT_TRUE(tree->Fade().IsFadingOut()) << "the fade-in at full starts the chained fade-out";
        EXPECT_FALSE(tree->Fade().IsChainFadeOutSet()) << "once";

        // The chained delay: nothing is spawned and nothing fades.
        Step(*tree, 5);
        EXPECT_EQ(tree->GetAlpha(), 255.0f);
        EXPECT_TRUE(current.spawns.empty());

        // Running: the emitters first, on the current board at the object, then the first step
        // (the fade-out's own step, 3).
        tree->Update(false);
        EXPECT_EQ(tree->GetAlpha(), 252.0f);
        EXPECT_TRUE(board.spawns.empty()) << "not on the object's own board, which is not shown";
        ASSERT_EQ(current.spawns.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(current.spawns[i].name, i == 0 ? "sparks" : "dust");
            EXPECT_TRUE(CVector2(current.spawns[i].x, current.spawns[i].y) == tree->GetPosition());
            EXPECT_FALSE(current.spawns[i].looped);
            EXPECT_EQ(current.spawns[i].layerKey, nullptr);
            EXPECT_FALSE(current.spawns[i].sorted);
        }
        EXPECT_TRUE(tree->Fade().GetSpawnOnFadeOut().empty());

        Step(*tree, 83);
        EXPECT_TRUE(tree->IsAlive());
        EXPECT_EQ(tree->GetAlpha(), 3.0f);
        tree->Update(false);
        EXPECT_EQ(tree->GetAlpha(), 0.0f);
        EXPECT_EQ(tree->IsAlive(), !remove);
        EXPECT_EQ(current.spawns.size(), 2u) << "each emitter once";

        // A later fade-in ends at full and stays there: the chain was used up.
        if (!remove) {
            tree->Fade().StartIn(51.0f, 0.0f, false);
            Step(*tree, 10);
            EXPECT_EQ(tree->GetAlpha(), 255.0f);
            EXPECT_FALSE(tree->Fade().IsFadingOut());
        }
        board.current = nullptr;
    }
}

// A delay, pause or life time is float seconds less 0.01 per update, and runs out on the
// update that brings it to 0 or below: in float that is the 121st update for 1.2 s, the 5th for
// 0.05 s and the 3rd for 0.03 s.
TEST_F(DrawableObjectUpdateTest, DelaysPauseAndLifeTimeRunAsFloatSums) {
    auto tree = Tree();
    tree->SetStartDelay(1.2f);
    tree->Fade().StartOut(1.0f, 0.0f);
    Step(*tree, 120);
    EXPECT_GT(tree->GetStartDelay(), 0.0f) << "120 steps of 0.01 leave a crumb of 1.2";
    Step(*tree, 1);
    EXPECT_EQ(tree->GetAlpha(), 255.0f) << "the update that runs the delay out does nothing else";
    EXPECT_LE(tree->GetStartDelay(), 0.0f);
    EXPECT_FALSE(tree->Playback().AreCellsFinished());
    tree->Update(false);
    EXPECT_EQ(tree->GetAlpha(), 254.0f);

    tree->pause.Set(0.05f);
    Step(*tree, 5);
    EXPECT_EQ(tree->GetAlpha(), 254.0f);
    tree->Update(false);
    EXPECT_EQ(tree->GetAlpha(), 253.0f);

    tree->SetLifeTime(0.03f);
    Step(*tree, 2);
    EXPECT_TRUE(tree->IsAlive());
    tree->Update(false);
    EXPECT_FALSE(tree->IsAlive());
    tree->Revive();
    EXPECT_TRUE(tree->IsAlive());
    tree->SetLifeTime(0.0f);
    EXPECT_FALSE(tree->IsAlive()) << "life time 0 removes at once";
}

TEST_F(DrawableObjectUpdateTest, MovesStepTowardTheirTarget) {
    auto tree = Tree();
    tree->SetPosition(10.0f, 10.0f);
    tree->Move().MoveTo(0.0f, 0.0f, 5.0f, 0.0f);
    Step(*tree, 10);
    EXPECT_TRUE(tree->GetCentre() == CVector2(10.0f, 10.0f)) << "(0, 0) means no move";
    EXPECT_FALSE(tree->Move().IsMoving());

    tree->Move().MoveTo(40.0f, 10.0f, 4.0f, 0.02f);
    Step(*tree, 2);
    EXPECT_TRUE(tree->GetCentre() == CVector2(10.0f, 10.0f)) << "after its delay";
    Step(*tree, 3);
    EXPECT_TRUE(tree->GetCentre() == CVector2(22.0f, 10.0f));
    Step(*tree, 10);
    EXPECT_TRUE(tree->GetCentre() == CVector2(40.0f, 10.0f));
    EXPECT_FALSE(tree->Move().IsMoving());

    tree->ScaleTo(2.0f, 3.0f, 1.0f, 0.0f);
    Step(*tree, 3);
    EXPECT_TRUE(tree->GetScale() == CVector2(2.0f, 3.0f));
    tree->uniformScaleTarget = 1.0f;
    Step(*tree, 67);
    EXPECT_NEAR(tree->GetScale().y, 1.0f, 1e-4);
    EXPECT_NEAR(tree->GetScale().x, 1.0f, 1e-4);
    Step(*tree, 1);
    EXPECT_EQ(tree->uniformScaleTarget, -1.0f);
}

TEST_F(DrawableObjectUpdateTest, AnAngleAnAnimationLeavesTurnsBackTheShortWay) {
    // Two frames at 100 a second whose last leaves the object turned (the file's angles are
    // negated: "-30" turns it 30 degrees; each file its own name, as animations are cached by
    // name); the kept final transform makes that turn the object's
    // own, and the object turns back to the angle it was set to at a degree a second.
    struct Case {
        const char* what;
        float setAngle;
        const char* lastFrameAngle;
        float leftAngle;   // the angle the animation leaves
        float afterSecond; // a second (100 updates) later
    };
    const Case cases[] = {
        {"down toward the angle it was set to", 0.0f, "-30", 30.0f, 29.0f},
        {"up across 0, the short way", 0.0f, "30", 330.0f, 331.0f},
        {"from a set angle", 100.0f, "-5", 105.0f, 104.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string turn = folder.write(std::string("turn") + c.lastFrameAngle + ".anm",
                                              std::string("1\n100\n0 0 0\n0 0 ") + c.lastFrameAngle + "\n");
        auto tree = Tree();
        tree->SetAngle(c.setAngle);
        tree->keepFinalTransform = true;
        tree->PlayAnimation(turn, false, true, false);
        int updates = 0;
        while (tree->GetAnimation() && updates < 10) {
            tree->Update(false);
            ++updates;
        }
        ASSERT_EQ(tree->GetAnimation(), nullptr) << "the animation ends";
        EXPECT_NEAR(tree->GetAngle(), c.leftAngle, 0.02f);
        const float left = tree->GetAngle();
        Step(*tree, 100);
        EXPECT_NEAR(tree->GetAngle() - left, c.afterSecond - c.leftAngle, 1e-3f);
        // It arrives at the angle it was set to and rests there.
        Step(*tree, 3000);
        EXPECT_EQ(tree->GetAngle(), c.setAngle);
        Step(*tree, 10);
        EXPECT_EQ(tree->GetAngle(), c.setAngle);
    }
    // Setting the angle sets where it turns to: a turn under way ends there and then.
    const std::string turn = folder.write("turn-30.anm", "1\n100\n0 0 0\n0 0 -30\n");
    auto tree = Tree();
    tree->keepFinalTransform = true;
    tree->PlayAnimation(turn, false, true, false);
    Step(*tree, 5);
    ASSERT_EQ(tree->GetAnimation(), nullptr);
    Step(*tree, 50);
    EXPECT_LT(tree->GetAngle(), 30.0f);
    tree->SetAngle(45.0f);
    Step(*tree, 5);
    EXPECT_EQ(tree->GetAngle(), 45.0f);
}

TEST_F(DrawableObjectUpdateTest, SequenceLoopsFromItsLoopFrameAndRunsFrameActions) {
    AddSequence("images/scene/fire_", 10, 10, 10, 0.1f);
    gSequenceLoopFrames[NormalizePath("images/scene/fire_")] = 4;
    gInteractionActions["fire_0000"] = {CInteractionAction{9, "", "sounds/crackle", "", "play_sound"},
                                        CInteractionAction{2, "", "sounds/hiss", "looped", "play_sound"},
                                        CInteractionAction{3, "", "sounds/x", "", "other_action"}};
    CDrawableObject fire("images/scene/fire_0000", &board);
    ASSERT_EQ(fire.Playback().GetFrames().size(), 10u);
    EXPECT_EQ(fire.Playback().GetLoopFrame(), 4);
    // Each update adds 0.01 / 0.1 (0.099999994 in float) to the frame, so the sum reaches some
    // whole frames an update after the round count: a frame shows for 10 or 11 updates.
    std::vector<int> shown{0};
    std::vector<int> changedAt;
    for (int update = 1; update <= 160; ++update) {
        fire.Update(false);
        const int frame = static_cast<int>(fire.Playback().GetCurrentFrame());
        if (frame != shown.back()) {
            shown.push_back(frame);
            changedAt.push_back(update);
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 4, 5, 6, 7, 8, 9, 4}));
    EXPECT_EQ(changedAt,
              (std::vector<int>{10, 20, 31, 41, 51, 61, 71, 81, 91, 100, 111, 121, 131, 141, 150, 160}));
    int crackles = 0;
    for (const auto& sound : app.sounds)
        crackles += sound.name == "sounds/crackle";
    EXPECT_EQ(crackles, 2) << "frame 9 is left each time the sequence wraps: after 100 and 160 updates";
    int hisses = 0;
    for (const auto& sound : app.sounds)
        hisses += sound.name == "sounds/hiss";
    EXPECT_EQ(hisses, 1) << "a looped frame sound is held once, however often its frame comes";
    EXPECT_EQ(app.sounds[0].name, "sounds/hiss");
    EXPECT_TRUE(app.sounds[0].looped);

    // Its image changes: the next update starts the looped sound's fade, and from the one after
    // its level falls by 0.02 an update, which in float reaches 0 in the 51st; then it stops.
    AddImage("images/scene/stone", 8, 8, 0xFF808080u);
    fire.ChangeImage("stone", 0.0f, false, false);
    EXPECT_TRUE(fire.Playback().GetFrames().empty());
    Step(fire, 1 + 50);
    EXPECT_TRUE(app.stoppedChannels.empty());
    EXPECT_LT(app.channelVolumes[app.sounds[0].channel], 10);
    Step(fire, 1);
    EXPECT_EQ(app.stoppedChannels, (std::vector<int>{app.sounds[0].channel}));
}

TEST_F(DrawableObjectUpdateTest, SequenceThatDoesNotLoopHoldsOrRestartsAfterARandomPause) {
    AddSequence("images/scene/fire_", 3, 10, 10, 0.1f);
    CDrawableObject once("images/scene/fire_0000", &board);
    once.Playback().SetFramesLooped(false);
    once.Fade().SetFadeOutWhenSequenceEnds(true);
    // Three frames of 0.1 s: the float sum of the steps passes 3 in the 31st update.
    Step(once, 30);
    EXPECT_FALSE(once.Fade().IsFadingOut());
    Step(once, 1);
    EXPECT_EQ(once.Playback().GetCurrentFrame(), 2.0f);
    EXPECT_TRUE(once.Fade().IsFadingOut());

    CDrawableObject again("images/scene/fire_0000", &board);
    again.Playback().SetFramesLooped(false);
    again.Playback().SetRestartRange(1.0f, 3.0f);
    app.randomFloats = {0.5f};
    Step(again, 31);
    EXPECT_EQ(app.randomFloatBounds, (std::vector<float>{2.0f}));
    EXPECT_EQ(again.Playback().GetCurrentFrame(), 0.0f);
    EXPECT_FLOAT_EQ(again.GetStartDelay(), 1.5f);
}

TEST_F(DrawableObjectUpdateTest, ZeroDelaysAndWildRatesStayDefined) {
    AddSequence("images/scene/spark_", 4, 4, 4, 0.0f);
    CDrawableObject spark("images/scene/spark_0000", &board);
    spark.Update(false);
    EXPECT_EQ(spark.Playback().GetCurrentFrame(), 1.0f) << "a zero frame delay shows one frame per update";

    AddImage("images/scene/cells", 40, 10, 0xFFFFFFFFu, 1, 4, 0.0f);
    CDrawableObject cells("images/scene/cells", &board);
    cells.Update(false);
    EXPECT_EQ(cells.Playback().GetCell(), 1.0f);
    cells.SetPlaybackSpeed(1e30f);
    cells.Update(false);
    EXPECT_GE(cells.Playback().GetCell(), 0.0f);
    EXPECT_LT(cells.Playback().GetCell(), 4.0f);
    spark.SetPlaybackSpeed(-1e30f);
    spark.Update(false);
    EXPECT_GE(spark.Playback().GetCurrentFrame(), 0.0f);
    EXPECT_LT(spark.Playback().GetCurrentFrame(), 4.0f);
}

// Grids whose cell count wraps in int, with a frame delay far below an update: the cells
// advance at most one capped round per update.
TEST_F(DrawableObjectUpdateTest, HugeGridsAndTinyDelaysStayBounded) {
    const struct {
        int rows;
        int columns;
    } cases[] = {{65536, 65536}, {2147483647, 2147483647}, {65536, 32768}, {4096, 1}, {1, 2147483647}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.columns));
        AddImage("images/scene/grid", 64, 64, 0xFFFFFFFFu, c.rows, c.columns, 1e-9f);
        CDrawableObject grid("images/scene/grid", &board);
        Step(grid, 3);
        EXPECT_GE(grid.Playback().GetCell(), 0.0f);
        EXPECT_LT(grid.Playback().GetCell(), static_cast<float>(kMaxFrameGridCells));
    }
}

TEST_F(DrawableObjectUpdateTest, CellsLoopOrHoldTheLastCell) {
    AddImage("images/scene/cells", 40, 10, 0xFFFFFFFFu, 1, 4, 0.05f);
    CDrawableObject looped("images/scene/cells", &board);
    Step(looped, 20);
    EXPECT_EQ(looped.Playback().GetCell(), 3.0f);
    Step(looped, 1);
    EXPECT_EQ(looped.Playback().GetCell(), 0.0f) << "four cells of about five updates, then the first again";

    // The cell timer's float sum reaches the end of the fourth cell in the 21st update.
    CDrawableObject once("images/scene/cells", &board);
    once.Playback().SetFramesLooped(false);
    once.RemoveAfterAnimation();
    Step(once, 20);
    EXPECT_FALSE(once.Playback().AreCellsFinished());
    EXPECT_TRUE(once.IsAlive());
    Step(once, 1);
    EXPECT_EQ(once.Playback().GetCell(), 3.0f);
    EXPECT_TRUE(once.Playback().AreCellsFinished());
    EXPECT_FALSE(once.IsAlive());

    CDrawableObject held("images/scene/cells", &board);
    held.Playback().SetFramesLooped(false);
    Step(held, 40);
    EXPECT_EQ(held.Playback().GetCell(), 3.0f) << "never past the last cell";
    EXPECT_TRUE(held.IsAlive());
}

TEST_F(DrawableObjectUpdateTest, OneBlinkPulsesOnceThenFollowsTheTarget) {
    auto tree = Tree();
    tree->Highlight().StartBlink("", 1);
    float highest = 0.0f;
    int updates = 0;
    for (; updates < 500 && (updates < 2 || tree->Highlight().GetAlpha() > 0.0f || updates < 100);
         ++updates) {
        tree->Update(false);
        highest = std::max(highest, tree->Highlight().GetAlpha());
    }
    EXPECT_EQ(highest, 100.0f);
    EXPECT_EQ(tree->Highlight().GetAlpha(), 0.0f);
    tree->Highlight().SetTarget(11.1f);
    Step(*tree, 1);
    EXPECT_EQ(tree->Highlight().GetAlpha(), 0.0f) << "still in its pause";
    Step(*tree, 30);
    EXPECT_FLOAT_EQ(tree->Highlight().GetAlpha(), 11.1f);
}

TEST_F(DrawableObjectUpdateTest, ImageChanges) {
    AddImage("images/scene/stone", 8, 8, 0xFF808080u);
    auto tree = Tree();
    tree->ChangeImage("stone", 0.05f, true, false);
    EXPECT_TRUE(tree->Changes().HasPending());
    tree->ChangeImage("TREE", 0.0f, false, false);
    EXPECT_TRUE(tree->Changes().HasPending())
        << "the current name changes nothing, not even the pending change";
    Step(*tree, 4);
    EXPECT_EQ(tree->GetName(), "tree");
    tree->Update(false);
    EXPECT_EQ(tree->GetName(), "stone");
    EXPECT_EQ(tree->GetImagePath(), "images\\scene\\stone");

    // A whole path; then queued changes, one after another.
    tree->ChangeImage("images/scene/tree", 0.0f, false, true);
    EXPECT_EQ(tree->GetName(), "tree");
    tree->Changes().Queue(false, "stone", 0.02f, false);
    tree->Changes().Queue(false, "images/scene/tree", 0.01f, true);
    Step(*tree, 2);
    EXPECT_EQ(tree->GetName(), "stone");
    tree->Update(false);
    EXPECT_EQ(tree->GetName(), "tree");
    EXPECT_TRUE(tree->Changes().GetQueued().empty());

    AddImage("images/scene/tree_over", 64, 32, 0xFFFFFFFFu);
    tree->Hover().LoadImage();
    EXPECT_EQ(app.imagesAsked.back(), "images\\scene\\tree_over");
    Step(*tree, 3, true);
    EXPECT_EQ(tree->Hover().GetAlpha(), 30.0f);
    Step(*tree, 1, false);
    EXPECT_EQ(tree->Hover().GetAlpha(), 20.0f);
    tree->Fade().StartIn(3.0f, 0.0f, false);
    Step(*tree, 1, true);
    EXPECT_EQ(tree->Hover().GetAlpha(), 10.0f) << "no hover while the object fades";
}

TEST_F(DrawableObjectUpdateTest, KeyframeAnimationsEndRemoveAndHandBack) {
    const std::string shake = folder.write("shake.anm", "2\n100\n0 0 0 1 1 0.5\n0.01 0\n0 0\n");
    const std::string idle = folder.write("idle.anm", "1\n10\n0 0\n0 0.01\n");
    auto tree = Tree();
    tree->SetPosition(100.0f, 100.0f);
    tree->AttachAnimation(idle, true, true);
    tree->PlayAnimation(shake, false, true, true);
    tree->keepFinalTransform = true;
    tree->Update(false);
    ASSERT_NE(tree->GetAnimation(), nullptr);
    EXPECT_TRUE(IsSamePath(tree->GetAnimation()->GetFileName(), shake));
    tree->Update(false);
    ASSERT_NE(tree->GetAnimation(), nullptr);
    EXPECT_TRUE(IsSamePath(tree->GetAnimation()->GetFileName(), idle)) << "the remembered animation returns";
    EXPECT_TRUE(tree->GetAnimation()->IsLooped());
    EXPECT_TRUE(tree->GetCentre() == CVector2(100.0f, 100.0f)) << "the last frame's offset was 0";

    // Without remember, the queued change follows the animation.
    tree->Changes().Queue(true, idle, 0.0f, false);
    tree->PlayAnimation(shake, false, true, false);
    Step(*tree, 3);
    ASSERT_NE(tree->GetAnimation(), nullptr);
    EXPECT_TRUE(IsSamePath(tree->GetAnimation()->GetFileName(), idle));
    EXPECT_TRUE(tree->Changes().GetQueued().empty());

    // An animation that does not loop removes its object when asked.
    auto bush = Tree();
    bush->AttachAnimation(shake, false, true);
    bush->RemoveAfterAnimation();
    Step(*bush, 1);
    EXPECT_TRUE(bush->IsAlive());
    bush->Update(false);
    EXPECT_FALSE(bush->IsAlive());

    // The position follows the animation's offset in scene pixels.
    auto rock = Tree();
    rock->SetPosition(10.0f, 10.0f);
    rock->AttachAnimation(idle, false, true);
    Step(*rock, 10);
    EXPECT_TRUE(rock->GetPosition() == CVector2(10.0f, 10.0f + 0.01f * 768.0f));
}

// An animation without frames that plays once ends as one whose frames all ran: its frame
// goes to the last, -1, in its first update that plays, at any speed; not before, not while
// its start delay runs, not while it is paused. Its object goes with it.
TEST_F(DrawableObjectUpdateTest, AnAnimationWithoutFramesEndsInItsFirstUpdateThatPlays) {
    const std::string empty = folder.write("empty.anm", "-1\n15\n");
    struct Case {
        const char* name;
        std::function<void(CDrawableObject&)> setUp;
        int updatesAlive; // updates after which the object still lives
    };
    const Case cases[] = {
        {"at once", [](CDrawableObject&) {}, 0},
        {"at speed 0", [](CDrawableObject& object) { object.SetPlaybackSpeed(0.0f); }, 0},
        // 0.05 s less 0.01 per update, in float, runs out in the 5th update; the 6th plays.
        {"after its start delay",
         [](CDrawableObject& object) { object.GetAnimation()->SetStartDelay(0.05f); }, 5},
        {"while paused", [](CDrawableObject& object) { object.GetAnimation()->SetPaused(true); }, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto tree = Tree();
        tree->AttachAnimation(empty, false, true);
        tree->RemoveAfterAnimation();
        c.setUp(*tree);
        CAnimation* animation = tree->GetAnimation();
        ASSERT_NE(animation, nullptr);
        ASSERT_EQ(animation->GetFrameCount(), 0);
        Step(*tree, c.updatesAlive);
        EXPECT_TRUE(tree->IsAlive());
        EXPECT_FALSE(animation->IsFinished());
        EXPECT_EQ(animation->GetFrame(), 0.0f);
        animation->SetPaused(false);
        tree->Update(false);
        EXPECT_FALSE(tree->IsAlive());
        EXPECT_TRUE(animation->IsFinished());
        EXPECT_EQ(animation->GetFrame(), -1.0f);
    }
}

TEST_F(DrawableObjectUpdateTest, ScriptedFrameEffectsReachTheBoards) {
    testsupport::FakeSceneBoard current;
    board.current = &current;
    AddImage("images/levels/cutting_01", 8, 8, 0xFFFFFFFFu);
    AddImage("images/levels/dinamit_02", 8, 8, 0xFFFFFFFFu);
    CDrawableObject cutting("images/levels/cutting_01", &current);
    cutting.SetLifeTime(0.0f);
    CDrawableObject dynamite("images/levels/dinamit_02", &current);
    current.objects = {&cutting, &dynamite};
    AddSequence("images/levels/boom_", 30, 4, 4, 0.01f);
    CDrawableObject boom("images/levels/boom_0000", &board);
    Step(boom, 29);
    EXPECT_TRUE(cutting.IsAlive());
    EXPECT_FLOAT_EQ(cutting.GetStartDelay(), 1.2f);
    EXPECT_TRUE(dynamite.Fade().IsFadingOut());
    ASSERT_EQ(current.cameras.size(), 1u);
    EXPECT_EQ(current.cameras[0].file, "data/animations/level_10_shake.anm");
    ASSERT_EQ(current.spawns.size(), 1u);
    EXPECT_EQ(current.spawns[0].name, "level_10_explsion");
    EXPECT_EQ(current.spawns[0].x, 104.0f);
    EXPECT_EQ(app.sounds.back().name, "sounds/levels/level_10_explosion");

    // The coal mine's mechanism drops coal on its own board, by the level's frame rules as the
    // game installs them; without them nothing drops.
    AddSequence("images/buildings/coal_mine/work/mehanizm/work_stop/mehanizm_", 24, 4, 4, 0.01f);
    AddImage("images/coal_1", 8, 8, 0xFF000000u);
    CDrawableObject coal("images/coal_1", &board);
    coal.SetPosition(50.0f, 60.0f);
    board.objects = {&coal};
    {
        CDrawableObject bare("images/buildings/coal_mine/work/mehanizm/work_stop/mehanizm_0000", &board);
        Step(bare, 23);
        EXPECT_TRUE(board.spawns.empty());
    }
    CLevelFrameRules frameRules;
    const FrameRulesInstalled installed(frameRules);
    CDrawableObject mechanism("images/buildings/coal_mine/work/mehanizm/work_stop/mehanizm_0000", &board);
    Step(mechanism, 23);
    ASSERT_EQ(board.spawns.size(), 1u);
    EXPECT_EQ(board.spawns[0].name, "coal_1");
    EXPECT_TRUE(CVector2(board.spawns[0].x, board.spawns[0].y) == CVector2(50.0f, 60.0f));
}

TEST_F(DrawableObjectUpdateTest, HitTests) {
    auto tree = Tree();
    tree->SetPosition(100.0f, 100.0f); // 64 x 32 from (68, 84)
    EXPECT_TRUE(tree->GetBounds(0.0f, 0.0f) == IntRect(68, 84, 64, 32));
    EXPECT_TRUE(tree->HitTest(68, 84));
    EXPECT_FALSE(tree->HitTest(132, 100));
    EXPECT_FALSE(tree->HitTestPixels(100, 100)) << "no pixel masks: only rectangles are picked";
    tree->collideByRect = true;
    EXPECT_TRUE(tree->HitTestPixels(100, 100));

    tree->hitMargin = 2;
    tree->hitInsets = IntRect(1, 1, 4, 4);
    EXPECT_TRUE(tree->GetBounds(5.0f, 3.0f) == IntRect(66, 84, 64 + 6 - 4, 32 + 2 - 4));

    tree->SetHidden(true);
    EXPECT_FALSE(tree->HitTest(100, 100));
    tree->noHitWhenHidden = false;
    EXPECT_TRUE(tree->HitTest(100, 100));
    tree->SetAlpha(0.0f);
    EXPECT_FALSE(tree->HitTest(100, 100));
    tree->SetAlpha(10.0f);
    tree->Fade().StartIn(3.0f, 0.0f, false);
    EXPECT_FALSE(tree->HitTest(100, 100));
    tree->Fade().StartOut(3.0f, 0.0f);
    EXPECT_TRUE(tree->HitTest(100, 100));
    tree->SetCollidable(false);
    EXPECT_FALSE(tree->HitTest(100, 100));
}

TEST_F(DrawableObjectUpdateTest, SortKeysAndRandomFrames) {
    board.offset = CVector2(0.0f, 40.0f);
    auto tree = Tree();
    tree->SetPosition(5.0f, 7.0f);
    EXPECT_EQ(static_cast<CDrawableDummy&>(*tree).GetSortY(), 47.0f);
    CDrawableObject loose("images/scene/tree", nullptr);
    loose.SetPosition(5.0f, 7.0f);
    EXPECT_EQ(static_cast<CDrawableDummy&>(loose).GetSortY(), 7.0f);

    AddSequence("images/scene/fire_", 6, 4, 4, 0.1f);
    CDrawableObject fire("images/scene/fire_0000", &board);
    app.randomFloats = {4.5f};
    fire.Playback().RandomizeFrame();
    EXPECT_EQ(fire.Playback().GetCurrentFrame(), 4.5f);
    EXPECT_EQ(app.randomFloatBounds, (std::vector<float>{6.0f}));
    fire.Playback().SetFrame(6.0f);
    EXPECT_EQ(fire.Playback().GetCurrentFrame(), 0.0f);
    EXPECT_EQ(fire.Playback().GetLastFrameIndex(), 5);
}

} // namespace
} // namespace scenetest
