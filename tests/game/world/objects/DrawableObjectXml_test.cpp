// Scene objects read from "Object" elements and made from paths.
#include <gtest/gtest.h>

#include "SceneFixture.h"

#include <filesystem>
#include <functional>

#include "game/world/animation/CAnimation.h"
#include "game/world/animation/CAnimationCache.h"
#include "support/CurrentFolder.h"
#include "support/TempFolder.h"
#include "support/TraceCapture.h"

namespace scenetest {
namespace {

using Ruba::CDrawableObject;

// One row of the table: the element's attributes as text and the checks to run on the object read
// from them. The name becomes part of the test's name, so GoogleTest needs it unique and made only
// of letters, digits and underscores.
struct XmlCase {
    const char* name;
    const char* attributes;
    std::function<void(CDrawableObject&)> check;
};

// Adds the table parameter and a set of pictures to SceneTest. The plain TEST_F cases below use
// SceneTest itself, so they start without these pictures and add their own.
class DrawableObjectXmlTest : public SceneTest, public ::testing::WithParamInterface<XmlCase> {
protected:
    DrawableObjectXmlTest() {
        // The sizes matter: the checks work out centres and cell widths from them.
        AddImage("images/scene/tree", 64, 32, 0xFF008000u);
        AddImage("images/scene/fire", 10, 10, 0xFFFF0000u);
        // Three numbered pictures share their stem with the single "fire" above, so the cases can
        // tell a sequence from a still picture.
        AddSequence("images/scene/fire_", 3, 10, 10, 0.1f);
        AddImage("images/scene/path_2", 16, 16, 0xFFFFFFFFu);
        // One row of four cells, so a cell is 40 / 4 = 10 pixels wide.
        AddImage("images/scene/strip", 40, 10, 0xFFFFFFFFu, 1, 4, 0.05f);
        AddImage("images/video", 12, 8, 0xFF000000u);
    }
};

TEST_P(DrawableObjectXmlTest, Reads) {
    auto object = FromXml(GetParam().attributes);
    GetParam().check(*object);
}

INSTANTIATE_TEST_SUITE_P(
    Elements, DrawableObjectXmlTest,
    ::testing::Values(
        XmlCase{"PosIsTheTopLeft", R"(image="images/scene/tree.png" pos="100 200")",
                [](CDrawableObject& o) {
                    // Half the 64x32 picture is added to pos: 100 + 32 = 132 and 200 + 16 = 216.
                    EXPECT_TRUE(o.GetCentre() == CVector2(132.0f, 216.0f));
                    EXPECT_EQ(o.GetName(), "tree");
                    // The stored path has lost its extension and uses backslashes, whichever way
                    // the element wrote it.
                    EXPECT_EQ(o.GetImagePath(), "images\\scene\\tree");
                    EXPECT_TRUE(o.Playback().GetFrames().empty());
                }},
        XmlCase{"CenterPosWins", R"(image="images/scene/tree" pos="100 200" center_pos="5 6")",
                [](CDrawableObject& o) { EXPECT_TRUE(o.GetCentre() == CVector2(5.0f, 6.0f)); }},
        XmlCase{"PosUsesTheCellSize", R"(image="Images/Scene/Strip.png" pos="0 0")",
                [](CDrawableObject& o) {
                    EXPECT_EQ(o.GetFrameWidth(), 10);
                    // Half of one 10x10 cell. Half of the whole 40-pixel strip would give x = 20.
                    EXPECT_TRUE(o.GetCentre() == CVector2(5.0f, 5.0f));
                    // The element wrote "Strip.png"; the name comes back in lower case and without
                    // the extension.
                    EXPECT_EQ(o.GetName(), "strip");
                }},
        XmlCase{"NumberedImageIsASequence", R"(image="images/scene/fire_0000")",
                [](CDrawableObject& o) {
                    // Naming the first picture is enough: the other two of the sequence are found
                    // from it.
                    EXPECT_EQ(o.Playback().GetFrames().size(), 3u);
                    EXPECT_EQ(o.Playback().GetLoopFrame(), 0);
                }},
        XmlCase{"NameWithoutUnderscoreStaysStill", R"(image="images/scene/fire")",
                [](CDrawableObject& o) { EXPECT_TRUE(o.Playback().GetFrames().empty()); }},
        XmlCase{"WayPointObjectOfList2", R"(image="anywhere/path_2" id="7" linked_to_id="3 4")",
                [](CDrawableObject& o) {
                    EXPECT_TRUE(o.isWayPointObject);
                    // The list number comes from the end of the picture's name, "path_2"; the
                    // folder before it plays no part.
                    EXPECT_EQ(o.wayPointList, 2);
                    EXPECT_EQ(o.id, 7);
                    EXPECT_EQ(o.linkedIds, (std::vector<int>{3, 4}));
                }},
        XmlCase{"ColourOfFourWordsSetsTheAlpha", R"(image="images/scene/tree" color="10 20 300 128")",
                [](CDrawableObject& o) { EXPECT_EQ(o.GetAlpha(), 128.0f); }},
        XmlCase{"ColourOfTwoWordsKeepsTheAlpha", R"(image="images/scene/tree" color="10 20")",
                [](CDrawableObject& o) { EXPECT_EQ(o.GetAlpha(), 255.0f); }},
        XmlCase{
            "Flags",
            R"(image="images/scene/tree" colladable="0" collide_by_rect="1" command_2="level_id 3" angle="30" render_queue="4" scale="-1 2" animation_looped="0")",
            [](CDrawableObject& o) {
                EXPECT_FALSE(o.IsCollidable());
                EXPECT_TRUE(o.collideByRect);
                // The text of a numbered attribute, command_2 here, is kept whole, with its
                // argument.
                EXPECT_EQ(o.propertyText, "level_id 3");
                EXPECT_EQ(o.GetAngle(), 30.0f);
                EXPECT_EQ(o.GetRenderQueue(), 4);
                // A negative factor keeps its sign.
                EXPECT_TRUE(o.GetScale() == CVector2(-1.0f, 2.0f));
                EXPECT_FALSE(o.Playback().AreFramesLooped());
            }},
        XmlCase{"NestedDescription", R"(image="data/scenes/inner.xml" center_pos="3 4")",
                [](CDrawableObject& o) {
                    EXPECT_TRUE(o.isNestedDescription);
                    EXPECT_EQ(o.GetFrameWidth(), 0) << "no picture";
                    // With no picture the size is zero, so the top left and the centre are the
                    // same point.
                    EXPECT_TRUE(o.GetTopLeft() == CVector2(3.0f, 4.0f));
                }},
        XmlCase{"UnknownEmitter", R"(image="particles/smoke_action_1.emt")",
                [](CDrawableObject& o) {
                    EXPECT_EQ(o.Emitter().Get(), nullptr);
                    // Known from the file name alone, since no emitter was found.
                    EXPECT_TRUE(o.Emitter().IsActionEmitter());
                    EXPECT_FALSE(o.deferredActionEmitter);
                    EXPECT_EQ(o.GetFrameWidth(), 8) << "the catalogue's images/ps";
                }},
        XmlCase{"VideoThatDoesNotOpen", R"(image="movies/missing.ogv" pos="10 10")",
                [](CDrawableObject& o) {
                    EXPECT_EQ(o.GetFrameWidth(), 12) << "no video: the catalogue's images/video";
                    EXPECT_TRUE(o.GetCentre() == CVector2(16.0f, 14.0f));
                }},
        XmlCase{"MissingImageGivesTheDefault", R"(image="images/scene/nothing")",
                [](CDrawableObject& o) { EXPECT_EQ(o.GetFrameWidth(), 4); }}),
    [](const ::testing::TestParamInfo<XmlCase>& testCase) { return testCase.param.name; });

TEST_F(SceneTest, ActionEmittersWaitWhileDeferred) {
    gDeferActionEmitters = true;
    auto deferred = FromXml(R"(image="particles/smoke_action_1.emt")");
    EXPECT_TRUE(deferred->deferredActionEmitter);
    // Checked before the second object is made, because that one does ask for its emitter.
    EXPECT_TRUE(app.emittersAsked.empty());
    auto other = FromXml(R"(image="particles/smoke.emt")");
    EXPECT_FALSE(other->deferredActionEmitter);
    // The plain emitter is asked for at once, by its bare name without folder or extension. The
    // exact list also shows that the deferred one has still not been asked for.
    EXPECT_EQ(app.emittersAsked, (std::vector<std::string>{"smoke"}));
}

TEST_F(SceneTest, PathAloneHasItsTopLeftAtTheOrigin) {
    AddImage("images/hud/arrow", 31, 20, 0xFFFFFFFFu, 1, 1);
    CDrawableObject object("images/hud/arrow", nullptr);
    // The odd width shows the rounding: the centre takes the whole-number half, 31 / 2 = 15, while
    // the top left goes back by the exact half, 15 - 15.5 = -0.5.
    EXPECT_TRUE(object.GetCentre() == CVector2(15.0f, 10.0f));
    EXPECT_TRUE(object.GetTopLeft() == CVector2(-0.5f, 0.0f));
    EXPECT_EQ(app.imagesAsked.front(), "images/hud/arrow") << "the path as given";
}

TEST_F(SceneTest, AnimationAttributeLoadsThroughTheCacheAndPlacesIt) {
    testsupport::TempFolder folder;
    const testsupport::CurrentFolder here(folder.path()); // scene paths are relative to it
    const std::string still = "still.anm";
    const std::string sway = "anims/sway.anm";
    // In both files the first number is one less than the count of rows that follow the second: 1
    // for two rows here, 3 for four rows below.
    folder.write(still, "1\n10\n0 0 0 1 1 0.5\n0 0 0 1 1 1\n");
    folder.write(sway, "3\n10\n0 0\n0.01 0\n0.02 0\n0.01 0\n");
    AddImage("images/scene/tree", 64, 32, 0xFF008000u);
    auto object = FromXml("image=\"images/scene/tree\" animation=\"" + still +
                          "\" animation_looped=\"0\" loop_frame=\"7\" center_pos=\"100 50\"");
    ASSERT_NE(object->GetAnimation(), nullptr);
    EXPECT_FALSE(object->GetAnimation()->IsLooped());
    // Two keyframes have indices 0 and 1, so the 7 asked for becomes 1.
    EXPECT_EQ(object->GetAnimation()->GetLoopFrame(), 1) << "clamped to the frames";
    EXPECT_TRUE(object->GetAnimation()->GetMeshOrigin() == CVector2(100.0f, 50.0f));

    auto moving = FromXml("image=\"images/scene/tree\" animation=\"" + sway + "\"");
    // Without animation_looped an animation loops.
    EXPECT_TRUE(moving->GetAnimation()->IsLooped());
}

// Loading an animation writes its binary copy beside it, so a scene may only name animations
// inside the data folder; any other path is refused with a trace line and nothing is written.
TEST_F(SceneTest, AnimationPathsOutsideTheDataFolderAreRefused) {
    testsupport::TempFolder folder;
    std::filesystem::create_directories(folder.file("game/data"));
    // The data folder is the current one, "game", and not its subfolder "data". The file in
    // "outside" is therefore a sibling that relative paths can reach.
    const testsupport::CurrentFolder here(folder.file("game"));
    const std::string outside = folder.write("outside/x.anm", "1\n10\n0 0\n0.01 0\n");
    folder.write("game/data/x.anm", "1\n10\n0 0\n0.01 0\n");
    AddImage("images/scene/tree", 64, 32, 0xFF008000u);
    struct Case {
        std::string path;
        bool accepted;
    };
    // Several refused paths lead to the file that really exists in "outside", so a missing file
    // can't explain the refusal. "data/../../outside/x.anm" starts inside but climbs from
    // game/data to game and then above it, so looking at the start of a path is not enough.
    // Backslashes and a drive letter must be recognised too.
    const Case cases[] = {
        {outside, false},
        {"../outside/x.anm", false},
        {"data/../../outside/x.anm", false},
        {"..\\outside\\x.anm", false},
        {"c:\\outside\\x.anm", false},
        {"data/x.anm", true},
        {"./data/x.anm", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Each case starts without the animations of the one before, so its result comes from its
        // own path.
        DestroyAnimationCache();
        testsupport::TraceCapture trace;
        auto object = FromXml("image=\"images/scene/tree\" animation=\"" + c.path + "\"");
        EXPECT_EQ(object->GetAnimation() != nullptr, c.accepted);
        // Holds both ways: a refusal must leave the trace line and an accepted path must not.
        EXPECT_EQ(trace.contains("outside the data folder"), !c.accepted);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.file("outside/x.bnm")));
    // Shows that loading does write the copy, which gives the absence checked above its meaning.
    EXPECT_TRUE(std::filesystem::exists(folder.file("game/data/x.bnm")));
    // Keeps animations loaded from this temporary folder from reaching later tests.
    DestroyAnimationCache();
}

} // namespace
} // namespace scenetest
