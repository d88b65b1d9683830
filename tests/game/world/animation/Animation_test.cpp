#include <gtest/gtest.h>

#include "support/FakeGameServices.h"

#include "game/world/animation/CAnimation.h"

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "game/foundation/geometry/SceneCamera.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/world/animation/CAnimationCache.h"
#include "support/TempFolder.h"

namespace {

// Ten frames; frame i sits at x = 10 i and y = i, so a position names the blend exactly.
std::string TenFrames(float fps) {
    std::string text = "9\n" + std::to_string(fps) + "\n";
    for (int i = 0; i < 10; ++i)
        text += std::to_string(10 * i) + " " + std::to_string(i) + "\n";
    return text;
}

class AnimationTest : public ::testing::Test {
protected:
    ~AnimationTest() override {
        DestroyAnimationCache();
        ResetGameSettings();
        gSceneScaleX = gSceneScaleY = 1.0f;
    }
    std::unique_ptr<CAnimation> Make(const std::string& name, const std::string& text) {
        return std::make_unique<CAnimation>(folder.write(name + ".anm", text), nullptr);
    }
    testsupport::TempFolder folder;
    testsupport::FakeGameServices app;
};

struct PlayCase {
    const char* name;
    float fps;
    std::function<void(CAnimation&)> setUp;
    int updates;
    float frame;
    float x; // interpolated position x
    bool finished;
};

class AnimationPlayTest : public AnimationTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(AnimationPlayTest, FrameAndValueAfterUpdates) {
    const PlayCase& c = GetParam();
    auto animation = Make(c.name, TenFrames(c.fps));
    ASSERT_EQ(animation->GetFrameCount(), 10);
    c.setUp(*animation);
    for (int i = 0; i < c.updates; ++i)
        animation->Update();
    EXPECT_FLOAT_EQ(animation->GetFrame(), c.frame);
    EXPECT_FLOAT_EQ(animation->GetPosition().x, c.x);
    EXPECT_EQ(animation->IsFinished(), c.finished);
}

void Once(CAnimation& a) {
    a.SetLooped(false);
}

INSTANTIATE_TEST_SUITE_P(
    Playback, AnimationPlayTest,
    ::testing::Values(
        // Forward, frame b.0 shows frame b - 1; the last frame of a finished animation shows
        // exactly.
        PlayCase{"OnceHoldsTheLastFrame", 100.0f, Once, 15, 9.0f, 90.0f, true},
        PlayCase{"OnceMidway", 100.0f, Once, 4, 4.0f, 30.0f, false},
        // A slow rate moves by the float sum of its steps: a hundred steps of 0.02 end a crumb
        // short of frame 2, so the whole frame is still 1 there.
        PlayCase{"SlowRateIsTheFloatSumOfItsSteps", 2.0f, Once, 100, 1.99999869f, 9.9999869f, false},
        PlayCase{"LoopReturnsToItsLoopFrame", 100.0f, [](CAnimation& a) { a.SetLoopFrame(5); }, 10, 5.0f,
                 40.0f, false},
        PlayCase{"WrapDropsTheFraction", 100.0f,
                 [](CAnimation& a) {
                     a.SetLoopFrame(5);
                     a.SetFrame(9.3f);
                 },
                 1, 5.0f, 40.0f, false},
        PlayCase{"LoopFrameIsClampedToTheFrames", 100.0f, [](CAnimation& a) { a.SetLoopFrame(40); }, 10, 9.0f,
                 80.0f, false},
        PlayCase{"FirstPassShowsFrameZero", 50.0f, [](CAnimation&) {}, 1, 0.5f, 0.0f, false},
        PlayCase{"AfterTheFirstWrapTheEndsBlend", 50.0f, [](CAnimation&) {}, 21, 0.5f, 45.0f, false},
        PlayCase{"StopFrameHolds", 100.0f, [](CAnimation& a) { a.SetStopFrame(4); }, 8, 4.0f, 30.0f, false},
        PlayCase{"StopFramePastTheEndHoldsTheLast", 100.0f,
                 [](CAnimation& a) {
                     a.SetLooped(false);
                     a.SetStopFrame(25);
                 },
                 30, 9.0f, 90.0f, true},
        // A stop frame the loop never reaches does not hold it: it wraps at its end twice.
        PlayCase{"StopFramePastTheEndKeepsALoopLooping", 100.0f, [](CAnimation& a) { a.SetStopFrame(25); },
                 25, 5.0f, 40.0f, false},
        PlayCase{"PauseHolds", 100.0f, [](CAnimation& a) { a.SetPaused(true); }, 5, 0.0f, 0.0f, false},
        PlayCase{"StartDelayWaits", 100.0f, [](CAnimation& a) { a.SetStartDelay(0.05f); }, 8, 3.0f, 20.0f,
                 false},
        // 0.1 s less 0.01 per update, in float, runs out in the 11th update; the 12th moves.
        PlayCase{"StartDelayIsAFloatSumStillWaiting", 100.0f, [](CAnimation& a) { a.SetStartDelay(0.1f); },
                 11, 0.0f, 0.0f, false},
        PlayCase{"StartDelayIsAFloatSumThenMoves", 100.0f, [](CAnimation& a) { a.SetStartDelay(0.1f); }, 12,
                 1.0f, 0.0f, false},
        PlayCase{"SpeedFactor", 50.0f,
                 [](CAnimation& a) {
                     a.SetLooped(false);
                     a.SetSpeedFactor(2.0f);
                 },
                 3, 3.0f, 20.0f, false},
        PlayCase{"BackwardLoopWraps", 100.0f,
                 [](CAnimation& a) {
                     a.SetDirection(-1);
                     a.SetFrame(2.0f);
                 },
                 3, 9.0f, 90.0f, false},
        PlayCase{"BackwardOnceEndsAtZero", 100.0f,
                 [](CAnimation& a) {
                     a.SetLooped(false);
                     a.SetDirection(-1);
                     a.SetFrame(3.0f);
                 },
                 5, 0.0f, 0.0f, true},
        PlayCase{"ZeroFrameRateStands", 0.0f, [](CAnimation&) {}, 100, 0.0f, 0.0f, false},
        // A negative speed runs the frame out of the frames; the values are read at the nearest.
        PlayCase{"NegativeSpeedLeavesTheFramesReadingTheFirst", 100.0f,
                 [](CAnimation& a) { a.SetSpeedFactor(-1.0f); }, 3, -3.0f, 0.0f, false},
        PlayCase{"NegativeSpeedBackwardLeavesTheFramesReadingTheLast", 100.0f,
                 [](CAnimation& a) {
                     a.SetLooped(false);
                     a.SetDirection(-1);
                     a.SetSpeedFactor(-1.0f);
                 },
                 12, 12.0f, 90.0f, false},
        // A speed that makes the frame not a number (or endless) stands at frame 0 instead of
        // looking up a frame with it.
        PlayCase{"NaNSpeedStandsAtFrameZero", 100.0f,
                 [](CAnimation& a) { a.SetSpeedFactor(std::numeric_limits<float>::quiet_NaN()); }, 3, 0.0f,
                 0.0f, false},
        PlayCase{"EndlessSpeedStandsAtFrameZero", 100.0f,
                 [](CAnimation& a) { a.SetSpeedFactor(std::numeric_limits<float>::infinity()); }, 3, 0.0f,
                 0.0f, false}),
    [](const ::testing::TestParamInfo<PlayCase>& testCase) { return testCase.param.name; });

TEST_F(AnimationTest, AnglesBlendTheShortWayRound) {
    // The file's angles are negated: -350 is stored as 350, -10 as 10.
    auto animation = Make("turn", "2\n50\n0 0 -350\n0 0 -10\n0 0 -10\n");
    animation->SetLooped(false);
    for (int i = 0; i < 3; ++i)
        animation->Update();
    EXPECT_FLOAT_EQ(animation->GetFrame(), 1.5f);
    EXPECT_FLOAT_EQ(animation->GetAngle(), 360.0f) << "350 + 20 x 0.5, not through 180";
}

TEST_F(AnimationTest, ScaleAndAlphaBlendLikeThePosition) {
    auto animation = Make("grow", "1\n50\n0 0 0 1 1 0\n0 0 0 3 5 1\n");
    animation->SetLooped(false);
    animation->SetFrame(1.0f);
    EXPECT_FLOAT_EQ(animation->GetScale().x, 3.0f) << "the finished last frame as it is";
    EXPECT_FLOAT_EQ(animation->GetAlpha(), 1.0f);
    animation->SetLooped(true);
    animation->SetFrame(1.0f);
    EXPECT_FLOAT_EQ(animation->GetScale().y, 1.0f) << "frame 1.0 of a loop shows frame 0";
    EXPECT_FALSE(animation->IsStill()) << "it scales";
    EXPECT_TRUE(Make("fade", "1\n50\n0 0 0 1 1 0\n0 0 0 1 1 1\n")->IsStill())
        << "opacity alone moves nothing";
}

TEST_F(AnimationTest, WithoutFramesEverythingIsDefinedAndNothingHangs) {
    auto animation = Make("empty", "-1\n15\n");
    EXPECT_EQ(animation->GetFrameCount(), 0);
    animation->SetDirection(-1);
    animation->SetStopFrame(5);
    animation->SetLoopFrame(3);
    animation->SetFrame(7.0f);
    // A backward loop has no frames to wrap into: it runs on below 0, 0.15 a step in float.
    for (int i = 0; i < 100; ++i)
        animation->Update();
    EXPECT_FLOAT_EQ(animation->GetFrame(), -14.9999857f);
    EXPECT_TRUE(animation->GetPosition() == CVector2(0.0f, 0.0f));
    EXPECT_TRUE(animation->GetScale() == CVector2(1.0f, 1.0f));
    EXPECT_EQ(animation->GetAngle(), 0.0f);
    EXPECT_EQ(animation->GetAlpha(), 1.0f);
    EXPECT_FALSE(animation->IsFinished()) << "a loop never finishes";
    animation->SetLooped(false);
    EXPECT_TRUE(animation->IsFinished()) << "backward, at frame 0 or below";
    // Forward, the last frame is -1.
    animation->SetDirection(1);
    EXPECT_EQ(animation->JumpToLastFrame(), 0);
    EXPECT_EQ(animation->GetFrame(), -1.0f);
    EXPECT_TRUE(animation->IsFinished());

    auto missing = std::make_unique<CAnimation>(folder.file("missing.anm"), nullptr);
    EXPECT_EQ(missing->GetFrameCount(), 0);
    EXPECT_EQ(missing->GetFramesPerSecond(), 15.0f);
}

TEST_F(AnimationTest, FrameSoundsPlayWhenTheWholeFrameReachesThem) {
    gAnimFrameSounds["steps"] = {CAnimFrameSound{"sounds/step", 3}, CAnimFrameSound{"sounds/thud", 9}};
    auto animation = Make("Steps", TenFrames(100.0f));
    for (int i = 0; i < 2; ++i)
        animation->Update();
    EXPECT_TRUE(app.sounds.empty());
    animation->Update();
    ASSERT_EQ(app.sounds.size(), 1u);
    EXPECT_EQ(app.sounds[0].name, "sounds/step");
    EXPECT_FALSE(app.sounds[0].looped);
    EXPECT_EQ(app.sounds[0].volume, 100);
    EXPECT_EQ(app.sounds[0].maxInstances, 2);
    animation->SetPaused(true);
    animation->Update();
    EXPECT_EQ(app.sounds.size(), 1u);
}

// The whole frame a slow animation shows changes where the float sum of its steps first
// reaches it: at 2 frames a second (0.02 a step) frame 1 in the 51st update and frame 2 in the
// 101st, and the frame sounds play there.
TEST_F(AnimationTest, SlowFrameSoundsPlayWhereTheFloatSumReachesTheirFrame) {
    gAnimFrameSounds["slow"] = {CAnimFrameSound{"sounds/one", 1}, CAnimFrameSound{"sounds/two", 2}};
    auto animation = Make("Slow", TenFrames(2.0f));
    std::vector<int> playedAt;
    for (int update = 1; update <= 120; ++update) {
        const size_t before = app.sounds.size();
        animation->Update();
        if (app.sounds.size() > before)
            playedAt.push_back(update);
    }
    ASSERT_EQ(app.sounds.size(), 2u);
    EXPECT_EQ(app.sounds[0].name, "sounds/one");
    EXPECT_EQ(app.sounds[1].name, "sounds/two");
    EXPECT_EQ(playedAt, (std::vector<int>{51, 101}));
}

// One triangle over two frames; the points are fractions of the 1024 x 768 scene.
const char kTriangle[] = "1\n100\n0 0\n0 0\n1\n0 0\n1 0\n0 1\n"
                         "0 0\n0.5 0\n0 0.5\n"
                         "0.25 0.25\n0.75 0.25\n0.25 0.75\n";

TEST_F(AnimationTest, MeshVerticesFollowPointsOriginOffsetAndZoom) {
    auto animation = Make("mesh", kTriangle);
    ASSERT_TRUE(animation->HasMesh());
    EXPECT_EQ(animation->GetTriangleCount(), 1);
    const auto& v = animation->GetVertices();
    // Vertex 0 takes point 2, vertex 2 point 0; texture positions likewise.
    EXPECT_FLOAT_EQ(v[0].y, 384.0f);
    EXPECT_FLOAT_EQ(v[1].x, 512.0f);
    EXPECT_FLOAT_EQ(v[2].x, 0.0f);
    EXPECT_FLOAT_EQ(v[0].v, 1.0f);
    EXPECT_FLOAT_EQ(v[1].u, 1.0f);
    EXPECT_EQ(v[0].color, 0xFFFFFFFFu);

    animation->SetMeshOrigin(10.0f, 20.0f);
    animation->SetMeshOffset(1.0f, 2.0f);
    EXPECT_FLOAT_EQ(v[2].x, 11.0f);
    EXPECT_FLOAT_EQ(v[2].y, 22.0f);
    EXPECT_FLOAT_EQ(animation->GetOrigin().x, (11.0f + 523.0f + 11.0f) / 3.0f);

    // Rebuilt at most every 0.04 s: the first three updates leave the vertices alone.
    animation->SetLooped(false);
    gSceneScaleX = 2.0f;
    for (int i = 0; i < 3; ++i)
        animation->Update();
    EXPECT_FLOAT_EQ(v[1].x, 523.0f);
    animation->Update();
    EXPECT_FLOAT_EQ(animation->GetFrame(), 1.0f);
    EXPECT_FLOAT_EQ(v[1].x, 0.5f * 1024.0f * 2.0f + 11.0f) << "zoomed; frame 1.0 still shows frame 0";
    animation->SetFollowsSceneScale(false);
    animation->RebuildMesh(true);
    EXPECT_FLOAT_EQ(v[1].x, 523.0f);
    // After a wrap, frame 0.0 shows the last frame.
    animation->SetLooped(true);
    animation->Update();
    EXPECT_FLOAT_EQ(animation->GetFrame(), 0.0f);
    animation->RebuildMesh(true);
    EXPECT_FLOAT_EQ(v[1].x, 0.75f * 1024.0f + 11.0f);

    animation->SetMeshColor(Color(255, 255, 255, 128));
    EXPECT_EQ(v[2].color, 0x80FFFFFFu);
    animation->SetTextureOffset(0.5f, 0.25f);
    EXPECT_FLOAT_EQ(v[1].u, 1.5f);
    EXPECT_FLOAT_EQ(v[0].v, 1.25f);
}

TEST_F(AnimationTest, RememberedMeshRotationSurvivesRebuilds) {
    auto animation = Make("turnmesh", kTriangle);
    const auto& v = animation->GetVertices();
    // Point (0, 0.5) of frame 0 is vertex 0 at (0, 384); a quarter turn about (0, 0) in the
    // drawing context's sense takes (x, y) to (y, -x).
    animation->RotateMesh(0.0f, 0.0f, 90.0f, true);
    EXPECT_NEAR(v[0].x, 384.0f, 1e-3);
    EXPECT_NEAR(v[0].y, 0.0f, 1e-3);
    animation->RebuildMesh(true);
    EXPECT_NEAR(v[0].x, 384.0f, 1e-3) << "turned again after the rebuild";
    animation->RotateMesh(0.0f, 0.0f, 0.0f, false);
    animation->RebuildMesh(true);
    EXPECT_NEAR(v[0].y, 384.0f, 1e-3) << "a turn not remembered is gone after the rebuild";
}

} // namespace
