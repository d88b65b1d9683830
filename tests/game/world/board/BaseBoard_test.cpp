// The board base: its file, objects and picking, its timers (delayed request, board fade,
// hover pick), music, the hand-over to the application at a switch, and the
// loading screen's steps.
#include <gtest/gtest.h>

#include "game/world/objects/SceneFixture.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/particles/MP_Emitter.h"
#include "game/foundation/boards/CBoardKind.h"
#include "game/foundation/boards/CBoardSound.h"
#include "game/foundation/boards/CBoardSwitcher.h"
#include "game/foundation/boards/CPlaceholderBoard.h"
#include "game/foundation/boards/CScreenFader.h"
#include "game/foundation/dialogs/CDialogHost.h"
#include "game/foundation/geometry/SceneCamera.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/world/animation/CAnimation.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/board/SpeakerAnimations.h"
#include "support/CurrentFolder.h"
#include "support/FakeDialogHost.h"
#include "support/ParticleEffects.h"
#include "support/TempFolder.h"

namespace boardtest {
namespace {

using Ruba::CBaseBoard;
using Ruba::CDrawableObject;

// A board as the derived boards build one.
class TestBoard : public CBaseBoard {
public:
    explicit TestBoard(const std::string& file) : CBaseBoard(file, true) {
        LoadObjects(file);
        Sounds().LoadListed();
        Music().AdoptCurrent();
    }
    void OnLoaded() override { ++loaded; }
    void OnLeave() override { ++left; }
    bool IsModalPanelShown() override { return modalPanel; }
    int loaded = 0;
    int left = 0;
    bool modalPanel = false;
};

// A board that runs its objects' property commands in its set-up, as the level board does,
// and looks an object up by its property text before and after, as the menus do.
class PropertyBoard : public TestBoard {
public:
    explicit PropertyBoard(const std::string& file) : TestBoard(file) {
        foundBefore = FindDrawableByProperties("level_id 3");
        ApplyObjectProperties();
        foundAfter = FindDrawableByProperties("level_id 3");
    }
    CDrawableObject* foundBefore = nullptr;
    CDrawableObject* foundAfter = nullptr;
};

class BaseBoardTest : public ::testing::Test, public scenetest::SceneWorld {
protected:
    void SetUp() override {
        app.dialogHost = &dialogs;
        gMouseX = gMouseY = -1000;
        AddImage("images/a", 20, 20, 0xFFFF0000u);
        AddImage("images/b", 20, 20, 0xFF00FF00u);
    }
    void TearDown() override { CScreenFader::DestroyInstance(); }

    std::string BoardFile(const std::string& attributes, const std::string& objects) {
        return folder.write("board" + std::to_string(++files) + ".xml",
                            "<Board " + attributes + ">" + objects + "</Board>");
    }
    // An object the pointer can pick (by its rectangle).
    static std::string Hit(const std::string& image, int x, int y, int layer) {
        return "<Object image=\"" + image + "\" pos=\"" + std::to_string(x) + " " + std::to_string(y) +
               "\" render_queue=\"" + std::to_string(layer) + "\" collide_by_rect=\"1\"/>";
    }
    // One game update as the application runs it: the fader first, then the board.
    static void Step(CBaseBoard& board, int updates = 1) {
        for (int i = 0; i < updates; ++i) {
            CScreenFader::GetInstance()->Update();
            board.Update();
        }
    }

    testsupport::TempFolder folder;
    FakeDialogHost dialogs;
    int files = 0;
};

TEST_F(BaseBoardTest, FileGivesMusicSoundsObjectsAndBounds) {
    const std::string sounds = folder.write("sounds.xml", "<Sounds/>");
    TestBoard testBoard(
        BoardFile("music=\"Music/One music/two\" sounds=\"" + sounds + "\" bounds=\"10 20 300 200\"",
                  "<Object image=\"images/a\" pos=\"50 50\" render_queue=\"3\"/>"
                  "<Object image=\"images/b\" pos=\"80 50\" render_queue=\"-2\"/>"
                  "<Object image=\"path\" pos=\"80 50\" render_queue=\"9\"/>"
                  "<Thing image=\"images/b\"/>"));
    EXPECT_EQ(testBoard.Music().GetTracks(), (std::vector<std::string>{"music\\one", "music\\two"}));
    EXPECT_EQ(testBoard.Sounds().GetListFile(), sounds);
    ASSERT_EQ(testBoard.GetObjects().size(), 3u);
    EXPECT_EQ(testBoard.GetLayoutBounds(), IntRect(10, 20, 300, 200));
    testBoard.SetBoardOffset(5.7f, -3.2f);
    EXPECT_EQ(testBoard.GetBoardRect(), IntRect(15, 17, 300, 200));
    EXPECT_TRUE(testBoard.ContainsBoardPoint(15, 17));
    EXPECT_FALSE(testBoard.ContainsBoardPoint(315, 17));
    EXPECT_EQ(CScreenFader::GetInstance()->GetState(), CScreenFader::kFadingIn);
}

TEST_F(BaseBoardTest, BoundsComeFromTheObjectsWithoutAUsableAttribute) {
    struct Case {
        std::string attributes;
        std::string objects;
        IntRect bounds;
    };
    const Case cases[] = {
        {"", "", IntRect(1000, 1000, -1000, -1000)},
        {"bounds=\"1 2 3\"", "", IntRect(1000, 1000, -1000, -1000)},
        {"bounds=\"1 2 0 4\"", "<Object image=\"images/a\" pos=\"50 60\"/>", IntRect(50, 60, 20, 20)},
        {"", "<Object image=\"images/a\" pos=\"50 60\"/><Object image=\"images/b\" pos=\"100 10\"/>",
         IntRect(50, 10, 70, 70)},
    };
    for (const Case& c : cases) {
        TestBoard testBoard(BoardFile(c.attributes, c.objects));
        EXPECT_EQ(testBoard.GetLayoutBounds(), c.bounds) << c.attributes << c.objects;
    }
    TestBoard missing(folder.file("none.xml"));
    EXPECT_TRUE(missing.GetObjects().empty());
    EXPECT_TRUE(missing.Music().GetTracks().empty());
}

TEST_F(BaseBoardTest, PickPrefersTheHigherLayerThenTheLaterObject) {
    TestBoard testBoard(
        BoardFile("", Hit("images/a", 0, 0, 5) + Hit("images/b", 0, 0, 1) + Hit("images/b", 10, 10, 5)));
    const auto& objects = testBoard.GetObjects();
    EXPECT_EQ(testBoard.FindObjectAt(5, 5), objects[0]);
    EXPECT_EQ(testBoard.FindObjectAt(15, 15), objects[2]);
    EXPECT_EQ(testBoard.FindObjectAt(100, 100), nullptr);
}

// An emitter object is never picked, not even one whose emitter the pool lacked: it shows the
// emitters' placeholder picture, marked here to be picked by its rectangle.
TEST_F(BaseBoardTest, PickPassesOverEmitterObjects) {
    TestBoard testBoard(BoardFile("", Hit("images/a", 0, 0, 1) + Hit("particles/unknown.emt", 0, 0, 5)));
    const auto& objects = testBoard.GetObjects();
    ASSERT_EQ(objects.size(), 2u);
    ASSERT_TRUE(objects[1]->Emitter().IsEmitterObject());
    ASSERT_EQ(objects[1]->Emitter().Get(), nullptr);
    EXPECT_EQ(testBoard.FindObjectAt(5, 5), objects[0]);
    EXPECT_EQ(testBoard.FindObjectAt(25, 5), nullptr);
}

TEST_F(BaseBoardTest, PickSpansTheWholeIntRangeOfLayers) {
    TestBoard testBoard(BoardFile("", Hit("images/a", 0, 0, 2147483647) +
                                          Hit("images/b", 0, 0, -2147483647 - 1) +
                                          Hit("images/b", 40, 0, -2147483647 - 1)));
    const auto& objects = testBoard.GetObjects();
    EXPECT_EQ(testBoard.FindObjectAt(5, 5), objects[0]);
    EXPECT_EQ(testBoard.FindObjectAt(45, 5), objects[2]);
}

TEST_F(BaseBoardTest, HoverFollowsThePointerAndARemovedObjectLeavesNoReference) {
    TestBoard testBoard(BoardFile("", Hit("images/a", 0, 0, 0) + Hit("images/b", 40, 0, 0)));
    // The same board without the object the test takes out again, run alongside.
    TestBoard alone(BoardFile("", Hit("images/a", 0, 0, 0)));
    auto stepBoth = [&](int updates) {
        for (int i = 0; i < updates; ++i) {
            CScreenFader::GetInstance()->Update();
            testBoard.Update();
            alone.Update();
        }
    };
    auto digest = [](CBaseBoard& shown) {
        CDigestHasher hasher;
        shown.AddToDigest(hasher);
        return hasher.Value();
    };
    CDrawableObject* first = testBoard.GetObjects()[0];
    CDrawableObject* second = testBoard.GetObjects()[1];
    gMouseX = gMouseY = 5;
    // A still pointer is looked at every half second: the timer, 0.5 s stepped down by 0.01,
    // runs out in the 51st update. The object picked shows its hover look from the update after.
    stepBoth(51);
    EXPECT_FLOAT_EQ(first->Hover().GetAlpha(), 0.0f);
    stepBoth(1);
    EXPECT_FLOAT_EQ(first->Hover().GetAlpha(), 10.0f);
    // A moving one at the next update.
    gMouseX = 45;
    testBoard.OnMouseMove(45, 5);
    alone.OnMouseMove(45, 5);
    stepBoth(1);
    EXPECT_FLOAT_EQ(first->Hover().GetAlpha(), 20.0f);
    EXPECT_FLOAT_EQ(second->Hover().GetAlpha(), 0.0f);
    stepBoth(1);
    EXPECT_FLOAT_EQ(first->Hover().GetAlpha(), 10.0f);
    EXPECT_FLOAT_EQ(second->Hover().GetAlpha(), 10.0f);
    // Taken out, the hovered object is forgotten: the board is the one that never had it.
    EXPECT_NE(digest(testBoard), digest(alone));
    testBoard.RemoveDrawable(second, false);
    EXPECT_EQ(digest(testBoard), digest(alone));
    // An object that is not on the testBoard is left alone.
    auto stranger = FromXml("image=\"images/a\"");
    testBoard.RemoveDrawable(stranger.get(), false);
    EXPECT_EQ(testBoard.GetObjects().size(), 1u);
}

// The sounds file's volume is a percentage from a file: what atof makes of any text ends as a
// volume from 0 to the board volume, and "nan" counts as no volume at all.
TEST_F(BaseBoardTest, SoundsFileVolumesOfAnyTextGiveAVolumeInRange) {
    const struct {
        const char* volume;
        int played;
    } cases[] = {
        {"50", 35},   {"nan", 70},  {"-nan", 70}, {"NAN(1)", 70}, {"inf", 70}, {"-inf", 0},
        {"1e40", 70}, {"-1e40", 0}, {"-50", 0},   {"abc", 0},     {"", 0},     {"200", 70},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume);
        app.sounds.clear();
        const std::string sounds =
            folder.write("sounds.xml", std::string("<Sounds volume=\"") + c.volume +
                                           "\"><Sound path=\"sounds/wind\" looped=\"1\"/></Sounds>");
        TestBoard testBoard(BoardFile("sounds=\"" + sounds + "\"", ""));
        ASSERT_EQ(app.sounds.size(), 1u);
        EXPECT_EQ(app.sounds[0].volume, c.played);
    }
}

TEST_F(BaseBoardTest, ADelayedRequestFadesOutAfterItsDelayAndTheSwitchWaitsForTheFader) {
    TestBoard testBoard(BoardFile("", ""));
    Step(testBoard, 128); // the testBoard's own fade-in
    ASSERT_TRUE(CScreenFader::GetInstance()->IsIdle());
    testBoard.RequestBoard("data/next.xml", 2.0f);
    // 2 s stepped down by 0.01 first reaches 0 in the 201st update.
    Step(testBoard, 200);
    EXPECT_TRUE(testBoard.GetRequestedPath().empty());
    Step(testBoard);
    EXPECT_EQ(testBoard.GetRequestedPath(), "data/next.xml");
    EXPECT_EQ(CScreenFader::GetInstance()->GetState(), CScreenFader::kFadingOut);
    // A second request while the switch runs is ignored.
    testBoard.RequestBoard("data/other.xml", 0.0f);
    Step(testBoard, 31);
    EXPECT_TRUE(app.switches.empty());
    Step(testBoard);
    EXPECT_EQ(app.switches, (std::vector<std::string>{"data/next.xml"}));
    EXPECT_EQ(testBoard.left, 1);
}

TEST_F(BaseBoardTest, ASwitchTheApplicationRefusesFadesTheBoardBackIn) {
    TestBoard testBoard(BoardFile("", ""));
    app.switchSucceeds = false;
    testBoard.RequestBoard("data/broken.xml", 0.0f);
    Step(testBoard, 40);
    EXPECT_EQ(app.refusedSwitches, (std::vector<std::string>{"data/broken.xml"}));
    EXPECT_TRUE(app.switches.empty());
    // Refused before the board let go of anything: it has not left.
    EXPECT_EQ(testBoard.left, 0);
    EXPECT_TRUE(testBoard.GetRequestedPath().empty());
    EXPECT_EQ(CScreenFader::GetInstance()->GetState(), CScreenFader::kFadingIn);
    // The player can ask again.
    testBoard.RequestBoard("data/next.xml", 0.0f);
    EXPECT_EQ(testBoard.GetRequestedPath(), "data/next.xml");
}

// The board's fade moves 2 a second in float steps of 0.02, which leave it a crumb short of
// its end after 50 updates: it ends in the 51st, both ways. A show delay of 0.5 s also runs out
// in its 51st update, and the rise starts in the update after.
TEST_F(BaseBoardTest, TheBoardAlphaFadesOverFiftyOneUpdatesAfterItsShowDelay) {
    TestBoard testBoard(BoardFile("", ""));
    testBoard.BeginHide();
    Step(testBoard, 50);
    EXPECT_GT(testBoard.GetBoardAlpha(), 0.0f);
    EXPECT_TRUE(testBoard.IsHiding());
    Step(testBoard);
    EXPECT_EQ(testBoard.GetBoardAlpha(), 0.0f);
    EXPECT_FALSE(testBoard.IsHiding());

    testBoard.BeginShow(0.5f);
    Step(testBoard, 51);
    EXPECT_EQ(testBoard.GetBoardAlpha(), 0.0f);
    Step(testBoard);
    EXPECT_GT(testBoard.GetBoardAlpha(), 0.0f);
    Step(testBoard, 49);
    EXPECT_LT(testBoard.GetBoardAlpha(), 1.0f);
    Step(testBoard);
    EXPECT_EQ(testBoard.GetBoardAlpha(), 1.0f);
    Step(testBoard, 50);
    EXPECT_EQ(testBoard.GetBoardAlpha(), 1.0f);

    // Without a delay the rise starts at once.
    testBoard.SetBoardAlpha(0.0f);
    testBoard.BeginShow(0.0f);
    Step(testBoard, 50);
    EXPECT_LT(testBoard.GetBoardAlpha(), 1.0f);
    Step(testBoard);
    EXPECT_EQ(testBoard.GetBoardAlpha(), 1.0f);
}
// The occasional sounds of a sounds file replay, through the board's own updates, once their
// timer (a float sum of 0.01 steps from the last play) is greater than their wait as the file
// gives it: a wait of 0 or below replays in every update, 0.3 s in the 31st, 0.2 s in the
// 20th (twenty steps sum to a crumb above 0.2); a wait that is not a number never passes.
TEST_F(BaseBoardTest, OccasionalSoundsOfTheSoundsFileReplayAfterTheirWaitAsWritten) {
    struct Case {
        const char* waits;
        std::vector<int> plays; // the updates that play the sound
    };
    std::vector<int> everyUpdate;
    for (int update = 1; update <= 62; ++update)
        everyUpdate.push_back(update);
    const Case cases[] = {
        {"min_wait=\"0\" max_wait=\"0\"", everyUpdate},  {"min_wait=\"-3\" max_wait=\"-3\"", everyUpdate},
        {"min_wait=\"0.3\" max_wait=\"0.3\"", {31, 62}}, {"min_wait=\"0.2\" max_wait=\"0.2\"", {20, 40, 60}},
        {"min_wait=\"nan\" max_wait=\"1\"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waits);
        const std::string sounds = folder.write(
            "sounds.xml", std::string("<Sounds><Sound path=\"sounds/owl\" ") + c.waits + "/></Sounds>");
        TestBoard testBoard(BoardFile("sounds=\"" + sounds + "\"", ""));
        app.sounds.clear();
        std::vector<int> plays;
        for (int update = 1; update <= 62; ++update) {
            const size_t before = app.sounds.size();
            Step(testBoard);
            for (size_t i = before; i < app.sounds.size(); ++i) {
                EXPECT_EQ(app.sounds[i].name, "sounds\\owl");
                EXPECT_EQ(app.sounds[i].volume, 70);
                EXPECT_EQ(app.sounds[i].maxInstances, 2);
                plays.push_back(update);
            }
        }
        EXPECT_EQ(plays, c.plays);
    }
}

// A delayed sound and a delayed camera animation start in the update in which their delay,
// stepped down by 0.01 in float, first reaches 0.
TEST_F(BaseBoardTest, DelayedSoundsAndCameraStartWhenTheirFloatDelayRunsOut) {
    const testsupport::CurrentFolder here(folder.path());
    // Two frames a second apart, both with the scene moved by half its width.
    folder.write("shake.anm", "1\n1\n0.5 0\n0.5 0\n");
    struct Case {
        bool camera;
        float delay;
        int startsIn;
    };
    const Case cases[] = {
        {false, 0.3f, 31}, {false, 1.2f, 121}, {false, 0.01f, 1}, {true, 0.5f, 51}, {true, 2.0f, 201}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.camera ? "camera " : "sound ") << c.delay);
        TestBoard testBoard(BoardFile("", ""));
        app.sounds.clear();
        if (c.camera)
            static_cast<CSceneBoard&>(testBoard).StartCameraAnimation("shake.anm", c.delay);
        else
            testBoard.ScheduleSound("sounds/bell", c.delay, 2);
        const auto started = [&] { return c.camera ? gSceneShiftX != 0.0f : !app.sounds.empty(); };
        Step(testBoard, c.startsIn - 1);
        EXPECT_FALSE(started());
        Step(testBoard);
        EXPECT_TRUE(started());
        if (!c.camera) {
            ASSERT_EQ(app.sounds.size(), 1u);
            EXPECT_EQ(app.sounds[0].name, "sounds/bell");
            EXPECT_EQ(app.sounds[0].volume, 100);
            EXPECT_EQ(app.sounds[0].maxInstances, 2);
        } else {
            EXPECT_FLOAT_EQ(gSceneShiftX, -512.0f);
        }
    }
    gSceneShiftX = 0.0f;
}

TEST_F(BaseBoardTest, InTheBackgroundNothingAdvances) {
    TestBoard testBoard(BoardFile("", "<Object image=\"images/a\" pos=\"0 0\" animation_looped=\"1\"/>"));
    testBoard.RequestBoard("data/next.xml", 1.0f);
    testBoard.BeginHide();
    app.active = false;
    for (int i = 0; i < 300; ++i)
        testBoard.Update();
    EXPECT_FLOAT_EQ(testBoard.GetBoardAlpha(), 1.0f);
    EXPECT_TRUE(testBoard.GetRequestedPath().empty());
    app.active = true;
    testBoard.Update();
    EXPECT_LT(testBoard.GetBoardAlpha(), 1.0f);
}

TEST_F(BaseBoardTest, MusicPlaysInRandomOrderWithoutRepeatingTheLastTrack) {
    TestBoard testBoard(BoardFile("music=\"m/a m/b m/c\"", ""));
    app.randoms = {1};
    Step(testBoard);
    EXPECT_EQ(app.musicPlayed, (std::vector<std::string>{"m\\b"}));
    // Playing on: no new draw.
    Step(testBoard, 10);
    EXPECT_EQ(app.musicPlayed.size(), 1u);
    // The track ended: the draw that hits the last track is drawn again.
    app.musicPlaying = false;
    app.randoms = {1, 1, 2};
    app.randomBounds.clear();
    testBoard.Update();
    EXPECT_EQ(app.musicPlayed.back(), "m\\c");
    EXPECT_EQ(app.randomBounds, (std::vector<int>{3, 3, 3}));
    // Sixteen draws of the last track in a row play it again.
    app.randoms = std::vector<int>(16, 2);
    app.randomBounds.clear();
    testBoard.Update();
    EXPECT_EQ(app.musicPlayed.back(), "m\\c");
    EXPECT_EQ(app.randomBounds.size(), 16u);
}

TEST_F(BaseBoardTest, ABoardAdoptsTheTrackAlreadyPlaying) {
    app.PlayMusic("m\\b", true);
    TestBoard testBoard(BoardFile("music=\"M/A M/B\"", ""));
    EXPECT_EQ(testBoard.Music().GetStream(), app.currentStream);
    Step(testBoard, 5);
    EXPECT_EQ(app.musicPlayed.size(), 1u);
}

TEST_F(BaseBoardTest, ASwitchKeepsOnlyTheLoopedTracksTheNextBoardPlays) {
    const std::string sounds = folder.write("sounds.xml", "<Sounds>"
                                                          "<Sound path=\"sounds/wind.ogg\" looped=\"1\"/>"
                                                          "<Sound path=\"sounds/birds.ogg\" looped=\"1\"/>"
                                                          "</Sounds>");
    TestBoard testBoard(BoardFile("sounds=\"" + sounds + "\"", ""));
    ASSERT_EQ(testBoard.Sounds().GetCount(), 2u);
    const int wind = testBoard.Sounds().Get(0)->GetChannel();
    const int birds = testBoard.Sounds().Get(1)->GetChannel();
    static_cast<CSwitchableBoard&>(testBoard).StopSoundsForSwitch({"Sounds\\Wind"});
    EXPECT_EQ(app.stoppedChannels, (std::vector<int>{birds}));
    EXPECT_NE(wind, birds);
}

TEST_F(BaseBoardTest, ObjectPropertiesAndBulkOperations) {
    app.randomFloats = {1.5f};
    PropertyBoard testBoard(
        BoardFile("", "<Object image=\"images/a\" pos=\"0 0\" command_2=\"disable_after_end_anim 2 4\"/>"
                      "<Object image=\"images/a\" pos=\"0 0\" command_2=\"level_id 3\"/>"));
    EXPECT_EQ(testBoard.foundBefore, testBoard.GetObjects()[1]);
    const CDrawableObject* first = testBoard.GetObjects()[0];
    EXPECT_EQ(app.randomFloatBounds, (std::vector<float>{2.0f}));
    EXPECT_FLOAT_EQ(first->GetStartDelay(), 3.5f);
    EXPECT_FALSE(first->Playback().AreFramesLooped());
    EXPECT_TRUE(first->propertyText.empty());
    EXPECT_EQ(testBoard.foundAfter, nullptr);
    EXPECT_FALSE(testBoard.AnyObjectFlagged());
    EXPECT_TRUE(testBoard.AreAnimationsFinished());
}

TEST_F(BaseBoardTest, NarrowScreensShiftSceneObjectsLeft) {
    TestBoard testBoard(BoardFile("", "<Object image=\"images/a\" pos=\"300 10\"/>"));
    app.width = 1024;
    const float before = testBoard.GetObjects()[0]->GetCentre().x;
    testBoard.ShiftObjectsForScreenWidth(testBoard.GetObjects());
    EXPECT_FLOAT_EQ(testBoard.GetObjects()[0]->GetCentre().x, before - 128.0f);
    app.wideScreen = true;
    testBoard.ShiftObjectsForScreenWidth(testBoard.GetObjects());
    EXPECT_FLOAT_EQ(testBoard.GetObjects()[0]->GetCentre().x, before - 128.0f);
}

// --- The loading screen.

class LoadingBoard : public TestBoard {
public:
    LoadingBoard(const std::string& file, const std::set<std::string>* list) : TestBoard(file) {
        Loading().SetPreloadList(list);
        Loading().Begin();
    }
};

// A board that shows its loading screen as the level board does: while loading, its update is
// the loading step.
class PreloadingBoard : public LoadingBoard {
public:
    using LoadingBoard::LoadingBoard;
    void Update() override {
        if (Loading().IsActive()) {
            Loading().Update(true);
            return;
        }
        LoadingBoard::Update();
    }
};

// Through the board's own updates: a profile that must be named first holds the loading back
// and keeps the bar's alpha at 0; once it is named, the bar fades in by 0.01 a step in float
// and reaches 1 in the 101st update, the first that loads.
TEST_F(BaseBoardTest, LoadingStartsInTheHundredAndFirstUpdateAfterTheProfileCheck) {
    std::set<std::string> list;
    for (int i = 0; i < 15; ++i)
        list.insert("images/preload_" + std::to_string(100 + i));
    CUserProfile profile(u"Tester", nullptr);
    profile.SetFlag("tech_user", "yes", false);
    app.activeProfile = &profile;
    PreloadingBoard testBoard(BoardFile("", ""), &list);
    Step(testBoard, 200);
    EXPECT_EQ(testBoard.Loading().GetAlpha(), 0.0f);
    EXPECT_EQ(testBoard.Loading().GetPreloadedCount(), 0);
    ASSERT_TRUE(CScreenFader::GetInstance()->IsIdle());

    profile.SetFlag("tech_user", "no", false);
    Step(testBoard, 100);
    EXPECT_LT(testBoard.Loading().GetAlpha(), 1.0f);
    EXPECT_EQ(testBoard.Loading().GetPreloadedCount(), 0);
    Step(testBoard);
    EXPECT_EQ(testBoard.Loading().GetAlpha(), 1.0f);
    EXPECT_EQ(testBoard.Loading().GetPreloadedCount(), 10);
    Step(testBoard);
    EXPECT_EQ(testBoard.Loading().GetPreloadedCount(), 15);
    EXPECT_EQ(testBoard.loaded, 0);
    Step(testBoard);
    EXPECT_EQ(testBoard.loaded, 1);
    app.activeProfile = nullptr;
}

TEST_F(BaseBoardTest, LoadingWaitsASecondThenLoadsTenPerUpdate) {
    std::set<std::string> list;
    for (int i = 0; i < 25; ++i)
        list.insert("images/preload_" + std::to_string(100 + i));
    LoadingBoard testBoard(BoardFile("", ""), &list);
    Step(testBoard, 128); // the fade-in of the testBoard
    app.imagesAsked.clear();
    // The bar's alpha, 0.01 a step in float from 0, is a crumb short of 1 after 100 steps.
    for (int i = 0; i < 100; ++i)
        testBoard.Loading().Update(true);
    EXPECT_EQ(testBoard.Loading().GetPreloadedCount(), 0);
    EXPECT_LT(testBoard.Loading().GetAlpha(), 1.0f);
    const int expected[] = {0, 10, 20, 25};
    for (int count : expected) {
        EXPECT_EQ(testBoard.Loading().GetPreloadedCount(), count);
        EXPECT_EQ(testBoard.loaded, 0);
        testBoard.Loading().Update(true);
    }
    // The fourth step found the end.
    EXPECT_EQ(testBoard.loaded, 1);
    EXPECT_EQ(app.imagesAsked.size(), 25u);
    EXPECT_EQ(CScreenFader::GetInstance()->GetState(), CScreenFader::kFadingOut);
    // Once black, the scene fades in and the loading screen ends.
    for (int i = 0; i < 32; ++i)
        CScreenFader::GetInstance()->Update();
    testBoard.Loading().Update(true);
    EXPECT_FALSE(testBoard.Loading().IsActive());
    EXPECT_EQ(CScreenFader::GetInstance()->GetState(), CScreenFader::kFadingIn);
}

TEST_F(BaseBoardTest, LoadingStandsStillForDialogsTechUsersAndUnacknowledgedTips) {
    std::set<std::string> empty;
    LoadingBoard testBoard(BoardFile("", ""), &empty);
    Step(testBoard, 128);
    // An open dialog: nothing advances.
    dialogs.AddDialog(1, new Ruba::WidgetContainer());
    for (int i = 0; i < 200; ++i)
        testBoard.Loading().Update(true);
    EXPECT_EQ(testBoard.loaded, 0);
    dialogs.RemoveDialog(1);

    // A technical-user profile is asked for a real name first, in placeholder mode: the
    // placeholder is named rather than a second profile made beside it.
    CUserProfile profile(u"Tester", nullptr);
    profile.SetFlag("tech_user", "yes", false);
    app.activeProfile = &profile;
    for (int i = 0; i < 150; ++i)
        testBoard.Loading().Update(true);
    EXPECT_EQ(app.createUserDialogs, std::vector<int>(150, 1));
    EXPECT_EQ(testBoard.loaded, 0);
    app.activeProfile = nullptr;

    // An empty list loads on the first step after the second of fade-in, the 101st; a tip then
    // waits.
    CLoadScreenTip tip;
    tip.textId = 7;
    testBoard.Loading().SetTip(&tip);
    for (int i = 0; i < 100; ++i)
        testBoard.Loading().Update(true);
    EXPECT_EQ(testBoard.loaded, 0);
    testBoard.Loading().Update(true);
    EXPECT_EQ(testBoard.loaded, 1);
    EXPECT_TRUE(testBoard.Loading().IsLoadedWaitingForFade());
    for (int i = 0; i < 500; ++i)
        testBoard.Loading().Update(true);
    EXPECT_TRUE(testBoard.Loading().IsLoadedWaitingForFade());
    // The wait's clock ran in those 500 steps only: 5 s, less than half a step off.
    EXPECT_NEAR(testBoard.Loading().GetTimeSinceLoaded(), 5.0f, 0.005f);
    testBoard.Loading().AcknowledgeTip();
    testBoard.Loading().Update(true);
    EXPECT_FALSE(testBoard.Loading().IsLoadedWaitingForFade());
    EXPECT_EQ(CScreenFader::GetInstance()->GetState(), CScreenFader::kFadingOut);
}

TEST_F(BaseBoardTest, TheDigestFollowsTheBoardState) {
    TestBoard testBoard(BoardFile("", "<Object image=\"images/a\" pos=\"0 0\"/>"));
    auto digest = [&] {
        CDigestHasher hasher;
        testBoard.AddToDigest(hasher);
        return hasher.Value();
    };
    const uint32_t start = digest();
    EXPECT_EQ(digest(), start);
    testBoard.GetObjects()[0]->SetPosition(3.0f, 0.0f);
    const uint32_t moved = digest();
    EXPECT_NE(moved, start);
    testBoard.RequestBoard("data/x.xml", 0.0f);
    EXPECT_NE(digest(), moved);
}

// A board that draws only its scene, so that its draw signature is the scene's.
class StillBoard : public TestBoard {
public:
    using TestBoard::TestBoard;
    void AddToDrawSignature(CDigestHasher& hasher) override { AddSceneToDrawSignature(hasher); }
};

// Whether an update (the board's and its tree's, as the widget manager runs it) asked for the
// board to be drawn again.
bool RedrawnAfterUpdate(CBaseBoard& board) {
    board.SetDirty(false);
    CScreenFader::GetInstance()->Update();
    board.Update();
    board.UpdateTree(Ruba::WidgetFlagWords{});
    return board.IsDirty();
}

// A looped keyframe animation starts each pass again at its loop frame, also one before the
// first frame. One that cannot be read has no frames, so its loop frame is -1: its frame runs up
// from -1 and back, and its frame-0 sound plays each time the whole frame comes to 0 (every 7th
// update at 15 frames a second). A file's loop frame below 0 stays as it is; before the first
// frame the object stands where the first frame puts it.
TEST_F(BaseBoardTest, ALoopedAnimationStartsEachPassAtItsLoopFrameEvenBeforeTheFirstFrame) {
    const testsupport::CurrentFolder here(folder.path());
    folder.write("data/animations/three.anm", "2\n15\n0 0\n10 0\n20 0\n");
    gAnimFrameSounds["missing"] = {CAnimFrameSound{"sounds/tick", 0}};
    gAnimFrameSounds["three"] = {CAnimFrameSound{"sounds/tick", 0}};
    struct Case {
        const char* what;
        const char* attributes;
        int updates;
        float lowest; // the lowest frame it ran through
        int ticks;
    };
    const Case cases[] = {
        // Wraps in the 1st, 8th and 15th updates, reaching 0 in the next.
        {"cannot be read", "animation=\"data/animations/missing.anm\"", 20, -1.0f, 3},
        // Wraps in the 20th update (a float sum of 0.15 per update first reaches 3 there), and
        // comes to 0 in the 27th.
        {"loop frame below 0", "animation=\"data/animations/three.anm\" loop_frame=\"-2\"", 40, -2.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app.sounds.clear();
        TestBoard testBoard(
            BoardFile("", std::string("<Object image=\"images/a\" pos=\"10 10\" ") + c.attributes + "/>"));
        ASSERT_EQ(testBoard.GetObjects().size(), 1u);
        const CAnimation* animation = testBoard.GetObjects()[0]->GetAnimation();
        ASSERT_NE(animation, nullptr);
        float lowest = 0.0f;
        for (int i = 0; i < c.updates; ++i) {
            Step(testBoard);
            lowest = std::min(lowest, animation->GetFrame());
            if (animation->GetFrame() < 0.0f) {
                EXPECT_EQ(animation->GetPosition().x, 0.0f) << "frame " << animation->GetFrame();
            }
        }
        EXPECT_EQ(lowest, c.lowest);
        const auto ticks = std::count_if(app.sounds.begin(), app.sounds.end(),
                                         [](const auto& call) { return call.name == "sounds/tick"; });
        EXPECT_EQ(ticks, c.ticks);
    }
}

TEST_F(BaseBoardTest, ABoardIsDrawnAgainOnlyWhenWhatItDrawsChanged) {
    const testsupport::CurrentFolder here(folder.path());
    folder.write("sway.anm", "1\n10\n0 0\n0 0\n");
    StillBoard testBoard(BoardFile("", "<Object image=\"images/a\" pos=\"10 10\"/>"
                                       "<Object image=\"images/b\" pos=\"50 50\" animation=\"sway.anm\"/>"));
    CDrawableObject* still = testBoard.GetObjects()[0];
    CDrawableObject* swaying = testBoard.GetObjects()[1];
    ASSERT_NE(swaying->GetAnimation(), nullptr);
    // The first update asks for a first frame; a keyframe animation moves in every update.
    EXPECT_TRUE(RedrawnAfterUpdate(testBoard));
    EXPECT_TRUE(RedrawnAfterUpdate(testBoard));
    // Wholly transparent, the animated object shows nothing: once the fade-in is over, the
    // scene stands still.
    swaying->SetAlpha(0.0f);
    Step(testBoard, 200);
    EXPECT_TRUE(CScreenFader::GetInstance()->IsIdle());
    RedrawnAfterUpdate(testBoard);
    EXPECT_FALSE(RedrawnAfterUpdate(testBoard));
    EXPECT_FALSE(RedrawnAfterUpdate(testBoard));
    // Every change of what an object shows asks for one frame.
    const std::vector<std::function<void()>> changes = {
        [&] { still->SetPosition(11.0f, 10.0f); }, [&] { still->SetAlpha(128.0f); },
        [&] { still->SetScale(2.0f, 2.0f); },      [&] { still->SetHidden(true); },
        [&] { still->SetHidden(false); },          [&] { swaying->SetAlpha(255.0f); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        changes[i]();
        EXPECT_TRUE(RedrawnAfterUpdate(testBoard));
        if (i + 1 < changes.size()) {
            EXPECT_FALSE(RedrawnAfterUpdate(testBoard));
        }
    }
    // The testBoard's own fades count too.
    swaying->SetAlpha(0.0f);
    RedrawnAfterUpdate(testBoard);
    EXPECT_FALSE(RedrawnAfterUpdate(testBoard));
    testBoard.SetBoardAlpha(0.5f);
    EXPECT_TRUE(RedrawnAfterUpdate(testBoard));
}

TEST_F(BaseBoardTest, ABoardThatDrawsMoreThanItsSceneIsDrawnAfterEveryUpdate) {
    TestBoard testBoard(BoardFile("", "<Object image=\"images/a\" pos=\"10 10\"/>"));
    Step(testBoard, 200);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(RedrawnAfterUpdate(testBoard));
}

} // namespace
} // namespace boardtest

namespace boardtest {
namespace {

TEST_F(BaseBoardTest, SpeakersSwitchBetweenTheirTalkingAndStandingAnimations) {
    // Scenes name their animations inside the data folder, the current one.
    const testsupport::CurrentFolder here(folder.path());
    const std::string talk = "hero_talk.anm";
    const std::string stay = "wife_stay.anm";
    folder.write(talk, "1\n10\n0 0\n0 0\n");
    folder.write(stay, "1\n10\n0 0\n0 0\n");
    TestBoard testBoard(BoardFile(
        "", "<Object image=\"images/a\" animation=\"" + talk + "\"/><Object image=\"images/b\" animation=\"" +
                stay + "\"/><Object image=\"images/b\" animation=\"a.anm\"/><Object image=\"images/b\"/>"));
    const auto& objects = testBoard.GetObjects();
    ASSERT_NE(objects[0]->GetAnimation(), nullptr);
    ASSERT_NE(objects[2]->GetAnimation(), nullptr);
    EXPECT_TRUE(IsSpeakerTalking(testBoard));

    auto queued = [](const CDrawableObject* object) {
        return object->Changes().GetQueued().empty() ? std::string()
                                                     : object->Changes().GetQueued().back().name;
    };
    SetSpeakersSilent(testBoard);
    EXPECT_EQ(queued(objects[0]), NormalizePath("hero_stay.anm"));
    EXPECT_EQ(queued(objects[1]), NormalizePath("wife_stay.anm"));
    EXPECT_EQ(queued(objects[2]), "");
    EXPECT_FALSE(objects[0]->GetAnimation()->IsLooped());
    EXPECT_TRUE(objects[0]->GetAnimation()->IsReturnPending());

    SetSpeakersTalking(testBoard);
    EXPECT_EQ(queued(objects[1]), NormalizePath("wife_talk.anm"));
    EXPECT_FLOAT_EQ(objects[1]->GetAnimation()->GetSpeedFactor(), 2.0f);
    EXPECT_EQ(objects[1]->Changes().GetQueued().size(), 1u);

    ResetObjectsAnimations(testBoard);
    EXPECT_TRUE(objects[1]->Changes().GetQueued().empty());
    EXPECT_TRUE(objects[1]->GetAnimation()->IsLooped());
    EXPECT_FLOAT_EQ(objects[1]->GetAnimation()->GetSpeedFactor(), 1.0f);
}

} // namespace
} // namespace boardtest

namespace boardtest {
namespace {

// Boards with real emitters of the particle library in the application double's pool.
class BoardEmitterTest : public BaseBoardTest {
protected:
    void SetUp() override {
        BaseBoardTest::SetUp();
        Magic_DestroyAll();
        for (int i = 0; i < 3; ++i) {
            const int handle =
                particletest::loadEmitter(folder, particletest::effect("loop yes", "life 500"), "spray");
            emitters.push_back(std::make_unique<MP_Emitter>(handle, nullptr));
        }
    }
    void TearDown() override {
        emitters.clear();
        Magic_DestroyAll();
        BaseBoardTest::TearDown();
    }
    std::vector<std::unique_ptr<MP_Emitter>> emitters;
};

TEST_F(BoardEmitterTest, SpawnedEmittersGoBackToThePoolOnceStopped) {
    TestBoard testBoard(BoardFile("", ""));
    testBoard.SetBoardOffset(5.0f, 7.0f);
    EXPECT_EQ(static_cast<CSceneBoard&>(testBoard).SpawnEmitter(1.0f, 2.0f, "none", false, nullptr, false),
              nullptr);
    EXPECT_EQ(testBoard.Emitters().GetCount(), 0u);

    app.emitters["spray"] = {emitters[0].get(), emitters[1].get()};
    MP_Emitter* once =
        static_cast<CSceneBoard&>(testBoard).SpawnEmitter(10.0f, 20.0f, "spray", false, nullptr, false);
    ASSERT_EQ(once, emitters[0].get());
    EXPECT_EQ(once->GetState(), 1);
    ParticlePosition at;
    once->GetPosition(at);
    EXPECT_FLOAT_EQ(at.x, 15.0f);
    EXPECT_FLOAT_EQ(at.y, 27.0f);
    MP_Emitter* sorted =
        static_cast<CSceneBoard&>(testBoard).SpawnEmitter(30.0f, 40.0f, "spray", true, nullptr, true);
    ASSERT_EQ(testBoard.Emitters().GetSorted().size(), 1u);
    EXPECT_FLOAT_EQ(testBoard.Emitters().GetSorted()[0]->GetSortY(), 47.0f);

    // A stopped effect is noticed at the next check, at most a second later; a sorted one at
    // once.
    once->SetState(0);
    sorted->SetState(0);
    Step(testBoard, 1);
    EXPECT_EQ(app.releasedEmitters, (std::vector<MP_Emitter*>{sorted}));
    Step(testBoard, 99);
    EXPECT_EQ(testBoard.Emitters().GetCount(), 1u);
    Step(testBoard, 1);
    EXPECT_EQ(testBoard.Emitters().GetCount(), 0u);
    EXPECT_EQ(app.releasedEmitters, (std::vector<MP_Emitter*>{sorted, once}));
}

// The emitters an owner names for an object's fade-out reach the board on the screen through
// the board's own update: once, when the fade-out chained to the object's fade-in starts
// running, at the object, over the scene; the object goes when it has faded out. An object the
// board holds that belongs to no board (as the weather's do) reaches it all the same.
TEST_F(BoardEmitterTest, AFadeOutSpawnsTheEmittersNamedForItOnceOnTheBoard) {
    for (const bool ownBoard : {true, false}) {
        SCOPED_TRACE(ownBoard ? "an object of the board" : "an object of no board");
        app.emitters["spray"] = {emitters[0].get(), emitters[1].get()};
        app.emittersAsked.clear();
        TestBoard testBoard(BoardFile("", ownBoard ? "<Object image=\"images/a\" pos=\"100 50\"/>" : ""));
        if (!ownBoard) {
            auto object = std::make_unique<CDrawableObject>("images/a", nullptr);
            object->SetPosition(110.0f, 60.0f);
            testBoard.AddDrawable(object.release());
        }
        testBoard.SetBoardOffset(5.0f, 7.0f);
        app.currentBoard = &testBoard;
        CDrawableObject* post = testBoard.FindDrawableByName("a");
        ASSERT_NE(post, nullptr);
        post->Fade().AddSpawnOnFadeOut("spray");
        post->Fade().SetChainFadeOut(true, 0.02f);
        post->Fade().StartIn(255.0f, 0.0f, true);
        Step(testBoard, 3);
        EXPECT_TRUE(post->Fade().IsFadingOut());
        EXPECT_EQ(testBoard.Emitters().GetCount(), 0u) << "the chained delay";
        Step(testBoard, 1);
        ASSERT_EQ(testBoard.Emitters().GetCount(), 1u);
        EXPECT_TRUE(testBoard.Emitters().GetSorted().empty());
        ParticlePosition at;
        emitters[0]->GetPosition(at);
        EXPECT_FLOAT_EQ(at.x, post->GetPosition().x + 5.0f);
        EXPECT_FLOAT_EQ(at.y, post->GetPosition().y + 7.0f);
        Step(testBoard, 85);
        EXPECT_FALSE(post->IsAlive());
        EXPECT_EQ(app.emittersAsked, std::vector<std::string>{"spray"});
        app.currentBoard = nullptr;
    }
}

TEST_F(BoardEmitterTest, ADyingBoardLeavesItsEmittersToTheNextBoard) {
    app.emitters["spray"] = {emitters[0].get(), emitters[1].get()};
    {
        TestBoard testBoard(BoardFile("", ""));
        ASSERT_NE(
            static_cast<CSceneBoard&>(testBoard).SpawnEmitter(0.0f, 0.0f, "spray", true, nullptr, false),
            nullptr);
        ASSERT_NE(static_cast<CSceneBoard&>(testBoard).SpawnEmitter(0.0f, 0.0f, "spray", true, nullptr, true),
                  nullptr);
        // The switch has pooled every emitter before it marks the testBoard; the next testBoard may
        // hold them by the time this one is deleted.
        static_cast<CSwitchableBoard&>(testBoard).MarkDying();
        Step(testBoard, 200);
    }
    EXPECT_TRUE(app.releasedEmitters.empty());
    {
        TestBoard testBoard(BoardFile("", ""));
        app.emitters["spray"] = {emitters[2].get()};
        ASSERT_NE(
            static_cast<CSceneBoard&>(testBoard).SpawnEmitter(0.0f, 0.0f, "spray", true, nullptr, false),
            nullptr);
    }
    EXPECT_EQ(app.releasedEmitters, (std::vector<MP_Emitter*>{emitters[2].get()}));
}

TEST_F(BoardEmitterTest, TheOldBoardsLateDeletionLeavesTheEmitterTheNewBoardTookFromThePool) {
    // The switch pools every emitter in use before the new board is made, and the old board is
    // deleted only after the main-loop pass: by then the new board may hold the very copy the
    // old one spawned. Were the old board to give its emitters back when it is deleted, the pool
    // would stop that copy under the new board.
    MP_Emitter* shared = emitters[0].get();
    app.emitters["spray"] = {shared};
    auto old = std::make_unique<TestBoard>(BoardFile("", ""));
    ASSERT_EQ(static_cast<CSceneBoard&>(*old).SpawnEmitter(0.0f, 0.0f, "spray", true, nullptr, false),
              shared);
    static_cast<CSwitchableBoard&>(*old).MarkDying();

    app.emitters["spray"] = {shared}; // the pool hands the same copy out again
    TestBoard next(BoardFile("", ""));
    MP_Emitter* taken =
        static_cast<CSceneBoard&>(next).SpawnEmitter(0.0f, 0.0f, "spray", true, nullptr, false);
    ASSERT_EQ(taken, shared);
    old.reset();
    EXPECT_TRUE(app.releasedEmitters.empty()) << "the old board gave back the new board's emitter";
    EXPECT_EQ(next.Emitters().GetCount(), 1u);
}

TEST_F(BoardEmitterTest, WeatherComesAndGoesInRandomPeriods) {
    app.emitters["weather_rain_1"] = {emitters[0].get(), emitters[0].get()};
    app.emitters["weather_rain_2"] = {emitters[1].get(), emitters[1].get()};
    const std::string after =
        folder.write("after.xml", "<root><Object image=\"images/a\" pos=\"0 0\"/></root>");
    TestBoard testBoard(BoardFile("", ""));
    // Quiet for 90 % of 10 s, then on for 110 % of 50 s.
    app.randomFloats = {0.0f, 0.2f, 0.1f, 0.05f};
    auto weather = Element("<weather name=\"rain\" enabled_time=\"50\" disabled_time=\"10\" "
                           "work_on_start_level_prob=\"0.25\" after_weather_effect=\"" +
                           after + "\"/>");
    testBoard.Weather().LoadSettings(*weather);
    const auto& objects = testBoard.Weather().GetObjects();
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0]->Emitter().Get(), emitters[0].get());
    EXPECT_EQ(objects[1]->Emitter().Get(), emitters[1].get());
    EXPECT_TRUE(objects[2]->IsHidden());
    EXPECT_EQ(testBoard.GetObjects().size(), 3u);
    EXPECT_FLOAT_EQ(testBoard.Weather().GetStartProbability(), 0.25f);
    EXPECT_TRUE(testBoard.Weather().GetSound().empty()); // no sound file for it
    EXPECT_FLOAT_EQ(testBoard.Weather().GetQuietRemaining(), 9.0f);
    EXPECT_FLOAT_EQ(testBoard.Weather().GetActiveRemaining(), 55.0f);

    // Each period is a float stepped down by 0.01 until it is 0 or less: 9 s end in the 900th
    // update, 50 s in the 5001st.
    Step(testBoard, 899);
    EXPECT_FALSE(testBoard.Weather().IsActive());
    Step(testBoard);
    ASSERT_TRUE(testBoard.Weather().IsActive());
    EXPECT_FLOAT_EQ(testBoard.Weather().GetActiveRemaining(), 50.0f);
    // The emitters come in 2.5 s apart, the first after 2.3 s (the objects' own update that
    // follows in the same testBoard update has counted one update off already).
    EXPECT_NEAR(objects[0]->GetStartDelay(), 2.29f, 1e-4f);
    EXPECT_NEAR(objects[1]->GetStartDelay(), 4.79f, 1e-4f);

    // The scene darkens to at most 0.15, which the float sum of 0.0005 steps reaches in the
    // 301st update.
    Step(testBoard, 300);
    EXPECT_LT(testBoard.Weather().GetDarkness(), 0.15f);
    Step(testBoard, 1);
    EXPECT_EQ(testBoard.Weather().GetDarkness(), 0.15f);
    Step(testBoard, 4699);
    EXPECT_TRUE(testBoard.Weather().IsActive());
    EXPECT_FLOAT_EQ(testBoard.Weather().GetDarkness(), 0.15f);

    // At the end the emitters go out one after another, the first last; the after-weather
    // object plays once, starting about when the last emitter goes.
    Step(testBoard);
    ASSERT_FALSE(testBoard.Weather().IsActive());
    EXPECT_FLOAT_EQ(testBoard.Weather().GetQuietRemaining(), 9.5f);
    EXPECT_TRUE(objects[0]->IsAlive());
    EXPECT_TRUE(objects[1]->IsAlive());
    EXPECT_TRUE(objects[2]->IsAlive());
    EXPECT_NEAR(objects[2]->GetStartDelay(), 4.49f, 1e-4f);
    // Lightening runs at twice the rate of darkening.
    Step(testBoard, 149);
    EXPECT_GT(testBoard.Weather().GetDarkness(), 0.0f);
    Step(testBoard, 1);
    EXPECT_FLOAT_EQ(testBoard.Weather().GetDarkness(), 0.0f);
    // The emitters' objects go 4.99 s and 7.49 s after the end (its own update counted one).
    Step(testBoard, 348);
    EXPECT_TRUE(objects[1]->IsAlive());
    Step(testBoard);
    EXPECT_FALSE(objects[1]->IsAlive());
    Step(testBoard, 249);
    EXPECT_TRUE(objects[0]->IsAlive());
    Step(testBoard);
    EXPECT_FALSE(objects[0]->IsAlive());
}

TEST_F(BaseBoardTest, ObjectsReachTheBoardOnTheScreenOnlyThroughTheirOwnBoard) {
    TestBoard current(BoardFile("", ""));
    CBaseBoard layout(BoardFile("", ""), false);
    CSceneBoard* currentScene = &current;

    // No board on the screen: neither board reports one.
    EXPECT_EQ(static_cast<CSceneBoard&>(current).GetCurrentSceneBoard(), nullptr);
    EXPECT_EQ(static_cast<CSceneBoard&>(layout).GetCurrentSceneBoard(), nullptr);

    // The board on the screen reports itself; a layout (or a board still being made) reports it.
    app.currentBoard = &current;
    EXPECT_EQ(static_cast<CSceneBoard&>(current).GetCurrentSceneBoard(), currentScene);
    EXPECT_EQ(static_cast<CSceneBoard&>(layout).GetCurrentSceneBoard(), currentScene);
    EXPECT_EQ(CBoardSwitcher::Get().GetCurrentBoardAs<CSceneBoard>(), currentScene);

    // A board without a scene on the screen takes no scene role.
    CPlaceholderBoard placeholder(kBoardTown, "data/town/town.xml", nullptr);
    app.currentBoard = &placeholder;
    EXPECT_EQ(static_cast<CSceneBoard&>(layout).GetCurrentSceneBoard(), nullptr);
    EXPECT_EQ(CBoardSwitcher::Get().GetCurrentBoardAs<CSceneBoard>(), nullptr);
    app.currentBoard = nullptr;
}

} // namespace
} // namespace boardtest
