// The cut scene: its file, the caption timing, clicks, the skip and the way on.
#include <gtest/gtest.h>

#include "game/world/objects/SceneFixture.h"

#include <cstdint>
#include <string>
#include <vector>

#include "game/foundation/boards/CScreenFader.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/screens/cutscene/CCutScene.h"
#include "support/CurrentFolder.h"
#include "support/TempFolder.h"

namespace {

using Ruba::CCutScene;

// A silent 16-bit mono WAVE file of that many seconds at 1000 frames a second.
std::string SilentWave(double seconds) {
    const uint32_t bytes = static_cast<uint32_t>(seconds * 1000.0) * 2;
    auto u32 = [](uint32_t v) {
        std::string out;
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
        return out;
    };
    std::string body = "WAVEfmt " + u32(16) + std::string("\x01\x00\x01\x00", 4) + u32(1000) + u32(2000) +
                       std::string("\x02\x00\x10\x00", 4) + "data" + u32(bytes) + std::string(bytes, '\0');
    return "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
}

class CutSceneTest : public ::testing::Test, public scenetest::SceneWorld {
protected:
    void SetUp() override {
        app.texts[1] = std::u16string(100, u'a');
        app.texts[2] = std::u16string(300, u'b');
        app.texts[3] = u"Short.";
    }
    void TearDown() override { CScreenFader::DestroyInstance(); }

    // A scene file in the folder; its name holds "start_cut_scene" for the opening story.
    std::string SceneFile(const std::string& captions, const std::string& attributes = "",
                          const std::string& name = "scene.xml") {
        return folder.write(name,
                            "<board level_type=\"cut_scene\" " + attributes + ">" + captions + "</board>");
    }
    static std::string Captions(const std::string& elements) {
        return "<dialog_settings>" + elements + "</dialog_settings>";
    }
    static void Step(CCutScene& board, int updates = 1) {
        for (int i = 0; i < updates; ++i) {
            CScreenFader::GetInstance()->Update();
            board.Update();
        }
    }
    // Updates until the caption index moves on or the scene asks for its next board.
    static int UpdatesOfCaption(CCutScene& board) {
        const int start = board.GetCurrentCaption();
        int updates = 0;
        while (board.GetCurrentCaption() == start && board.GetRequestedPath().empty() && updates < 10000) {
            Step(board);
            ++updates;
        }
        return updates;
    }

    testsupport::TempFolder folder;
};

TEST_F(CutSceneTest, CaptionTimesFollowTheTextLengthUnlessTheFileGivesAShowTime) {
    struct Case {
        const char* element;
        float typing;
        float show;
    } cases[] = {
        {"<c text=\"1\"/>", 3.5f, 7.5f},                 // 100 characters
        {"<c text=\"2\"/>", 7.5f, 9.375f},               // 300 characters
        {"<c text=\"2\" show_time=\"2\"/>", 7.5f, 2.0f}, // cut off mid-typing
        {"<c sound_path=\"sounds/x\"/>", 1.0f, 1.0f},    // no text
        {"<c show_time=\"4.5\"/>", 1.0f, 4.5f},          // a pause
        {"<anything text=\"3\"/>", 3.5f, 7.5f},          // any element name
    };
    for (const auto& c : cases) {
        CCutScene testBoard(SceneFile(Captions(c.element)));
        ASSERT_EQ(testBoard.GetCaptions().size(), 1u) << c.element;
        EXPECT_FLOAT_EQ(testBoard.GetCaptions()[0].typingTime, c.typing) << c.element;
        EXPECT_FLOAT_EQ(testBoard.GetCaptions()[0].showTime, c.show) << c.element;
    }
}

TEST_F(CutSceneTest, FileGivesBackgroundNextBoardAndCaptionsInOrder) {
    const std::string background =
        folder.write("back.xml", "<board><Object image=\"images/ps\" pos=\"200 100\"/></board>");
    CCutScene testBoard(SceneFile(Captions("<c text=\"3\" sound_path=\"sounds/one\"/><c text=\"1\"/>"),
                                  "background=\"" + background + "\" next_level=\"data/next.xml\""));
    EXPECT_EQ(testBoard.GetBoardKind(), 6);
    EXPECT_EQ(testBoard.GetObjects().size(), 1u);
    EXPECT_EQ(testBoard.GetNextBoard(), "data/next.xml");
    ASSERT_EQ(testBoard.GetCaptions().size(), 2u);
    EXPECT_EQ(testBoard.GetCaptions()[0].text, u"Short.");
    EXPECT_EQ(testBoard.GetCaptions()[0].sound, "sounds/one");
    EXPECT_FALSE(testBoard.IsOpeningStory());
    CCutScene opening(SceneFile("", "", "start_cut_scene_7.xml"));
    EXPECT_TRUE(opening.IsOpeningStory());
}

// Scenes are laid out for the 1280-wide screen; on the 1024-wide one the whole scene stands
// 128 pixels further left. An object whose keyframe animation holds it off its place moves by
// the 128 like every other: only its place moves, not the animation's offset along with it.
TEST_F(CutSceneTest, OnTheNarrowScreenEveryObjectStands128PixelsLeftAnimatedOrNot) {
    const testsupport::CurrentFolder here(folder.path());
    // Two frames holding the object a tenth of the scene's width (102.4 pixels) to the right.
    folder.write("anims/aside.anm", "1\n1\n0.1 0\n0.1 0\n");
    const std::string background =
        folder.write("back.xml", "<board><Object image=\"images/ps\" pos=\"200 100\"/>"
                                 "<Object image=\"images/ps\" pos=\"600 300\" animation=\"anims/aside.anm\"/>"
                                 "</board>");
    const std::string file = SceneFile("", "background=\"" + background + "\"");
    std::vector<float> wide;
    for (bool wideScreen : {true, false}) {
        app.wideScreen = wideScreen;
        app.width = wideScreen ? 1280 : 1024;
        CCutScene testBoard(file);
        ASSERT_EQ(testBoard.GetObjects().size(), 2u);
        const float animated = testBoard.GetObjects()[1]->GetPosition().x;
        EXPECT_FLOAT_EQ(animated - testBoard.GetObjects()[1]->GetCentre().x, 102.4f)
            << "the animation's offset";
        if (wideScreen) {
            wide = {testBoard.GetObjects()[0]->GetPosition().x, animated};
            continue;
        }
        EXPECT_FLOAT_EQ(testBoard.GetObjects()[0]->GetPosition().x, wide[0] - 128.0f);
        EXPECT_FLOAT_EQ(animated, wide[1] - 128.0f);
    }
}

TEST_F(CutSceneTest, CaptionsRunInTurnAndTheNextBoardIsAskedForOnce) {
    CCutScene testBoard(SceneFile(Captions("<c text=\"1\"/><c text=\"2\" show_time=\"2\"/>"),
                                  "next_level=\"data/next.xml\""));
    // The elapsed time, a float sum of the update step, passes the 7.5 s show time in the
    // 750th update; the next caption counts from the update after.
    EXPECT_EQ(UpdatesOfCaption(testBoard), 750);
    EXPECT_EQ(testBoard.GetCurrentCaption(), 1);
    // The cross-fade: the old caption goes in half a second while the new one comes, both by
    // 0.02 an update from the update that changed the caption: 26 steps so far.
    Step(testBoard, 25);
    EXPECT_NEAR(testBoard.GetCaptions()[0].alpha, 1.0f - 26 * 0.02f, 1e-4f);
    EXPECT_NEAR(testBoard.GetCaptions()[1].alpha, 26 * 0.02f, 1e-4f);
    // 2 s of float steps first reach 2.0 in the 201st update.
    EXPECT_EQ(UpdatesOfCaption(testBoard) + 25, 201);
    EXPECT_EQ(testBoard.GetCurrentCaption(), 1);
    EXPECT_EQ(testBoard.GetRequestedPath(), "data/next.xml");
    Step(testBoard, 100);
    ASSERT_FALSE(app.switches.empty());
    EXPECT_EQ(app.switches.front(), "data/next.xml");

    // A next testBoard that cannot be opened is not asked for over and over.
    app.switches.clear();
    app.switchSucceeds = false;
    CCutScene failing(SceneFile(Captions("<c show_time=\"0.5\"/>"), "next_level=\"data/none.xml\"", "f.xml"));
    Step(failing, 1000);
    EXPECT_EQ(app.refusedSwitches.size(), 1u);
    EXPECT_TRUE(app.switches.empty());
}

// A scene whose file names no next board, or names an empty one, goes to the town when its
// last caption is over, as its skip does.
TEST_F(CutSceneTest, ASceneWithoutANextBoardEndsInTheTown) {
    struct Case {
        const char* what;
        const char* attributes;
    } cases[] = {
        {"no next_level", ""},
        {"an empty next_level", "next_level=\"\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app.switches.clear();
        CCutScene testBoard(SceneFile(Captions("<c show_time=\"0.5\"/>"), c.attributes));
        EXPECT_EQ(testBoard.GetNextBoard(), "data/town/town.xml");
        UpdatesOfCaption(testBoard);
        EXPECT_EQ(testBoard.GetRequestedPath(), "data/town/town.xml");
        Step(testBoard, 100);
        ASSERT_FALSE(app.switches.empty());
        EXPECT_EQ(app.switches.front(), "data/town/town.xml");
        CScreenFader::DestroyInstance();
    }
}

TEST_F(CutSceneTest, CaptionWaitsForItsSoundByTheSoundFilesLength) {
    const std::string longSound = folder.write("sounds/long.wav", SilentWave(9.0));
    const std::string path = longSound.substr(0, longSound.size() - 4);
    CCutScene testBoard(SceneFile(Captions("<c text=\"3\" sound_path=\"" + path + "\"/><c text=\"3\"/>")));
    Step(testBoard);
    ASSERT_EQ(app.sounds.size(), 1u);
    EXPECT_EQ(app.sounds[0].name, path);
    EXPECT_FALSE(app.sounds[0].looped);
    EXPECT_EQ(app.sounds[0].volume, 100);
    EXPECT_EQ(app.sounds[0].maxInstances, 2);
    // The sound (9 s) outlasts the show time (7.5 s); the same without a sound device.
    EXPECT_EQ(UpdatesOfCaption(testBoard) + 1, 900);

    // A sound that cannot be read: the show time alone.
    app.soundsFail = true;
    CCutScene missing(
        SceneFile(Captions("<c text=\"3\" sound_path=\"sounds/none\"/><c text=\"3\"/>"), "", "m.xml"));
    EXPECT_EQ(UpdatesOfCaption(missing), 750);
}

TEST_F(CutSceneTest, FirstClickCompletesTheTypingSecondEndsTheCaption) {
    CCutScene testBoard(SceneFile(Captions("<c text=\"2\"/><c text=\"1\"/>")));
    Step(testBoard, 10);
    testBoard.OnMouseDown(5, 5, 1);
    EXPECT_EQ(app.sounds.back().name, "sounds/dialog_click");
    EXPECT_FLOAT_EQ(testBoard.GetCaptions()[0].elapsed, 7.5f);
    EXPECT_EQ(testBoard.GetCurrentCaption(), 0);
    testBoard.OnMouseDown(5, 5, -1);
    EXPECT_FLOAT_EQ(testBoard.GetCaptions()[0].elapsed, 9.375f);
    Step(testBoard);
    EXPECT_EQ(testBoard.GetCurrentCaption(), 1);
}

TEST_F(CutSceneTest, SkipLeavesAtOnceTheOpeningStoryAlwaysForTheFirstLevel) {
    struct Case {
        const char* name;
        const char* next;
        const char* expected;
    } cases[] = {
        {"start_cut_scene_1.xml", "data/cut_scenes/part_2.xml", "data/levels/level_0.xml"},
        {"ending.xml", "data/credits/credits.xml", "data/credits/credits.xml"},
        {"lost.xml", nullptr, "data/town/town.xml"},
        {"blank.xml", "", "data/town/town.xml"},
    };
    for (const auto& c : cases) {
        const std::string next = c.next ? std::string("next_level=\"") + c.next + "\"" : "";
        CCutScene testBoard(SceneFile(Captions("<c text=\"1\"/>"), next, c.name));
        Step(testBoard, 5);
        app.sounds.clear();
        testBoard.OnButtonPress(CCutScene::kSkipButtonId);
        EXPECT_EQ(testBoard.GetRequestedPath(), c.expected) << c.name;
        ASSERT_FALSE(app.sounds.empty());
        EXPECT_EQ(app.sounds.back().name, "sounds/button_click");
        // A second press while the request is pending does nothing.
        testBoard.OnButtonPress(CCutScene::kSkipButtonId);
        EXPECT_EQ(app.sounds.size(), 1u) << c.name;
        CScreenFader::DestroyInstance();
    }
}

TEST_F(CutSceneTest, SkipStopsTheCaptionsSoundOnlyWhileItPlays) {
    const std::string sound = folder.write("sounds/two.wav", SilentWave(2.0));
    const std::string path = sound.substr(0, sound.size() - 4);
    CCutScene testBoard(SceneFile(Captions("<c text=\"3\" sound_path=\"" + path + "\"/>")));
    Step(testBoard, 50);
    testBoard.Skip();
    ASSERT_EQ(app.stoppedChannels.size(), 1u);
    EXPECT_EQ(app.stoppedChannels[0], app.sounds[0].channel);

    CCutScene later(SceneFile(Captions("<c text=\"3\" sound_path=\"" + path + "\"/>"), "", "later.xml"));
    Step(later, 300); // the sound is over
    later.Skip();
    EXPECT_EQ(app.stoppedChannels.size(), 1u);
}

TEST_F(CutSceneTest, ScenesWithoutCaptionsStayUntilSkipAndMissingTextsArePauses) {
    // No dialog settings, an empty list: nothing advances until the skip button.
    for (const std::string& content : {std::string(""), Captions("")}) {
        CCutScene testBoard(SceneFile(content, "next_level=\"data/next.xml\""));
        EXPECT_TRUE(testBoard.GetCaptions().empty());
        Step(testBoard, 3000);
        EXPECT_TRUE(testBoard.GetRequestedPath().empty());
        testBoard.Skip();
        EXPECT_EQ(testBoard.GetRequestedPath(), "data/next.xml");
        CScreenFader::DestroyInstance();
    }
    CCutScene unreadable(folder.write("bad.xml", "<board><unclosed"));
    EXPECT_TRUE(unreadable.GetCaptions().empty());

    // A caption whose text is not among the game texts stays, empty, for the shortest times.
    CCutScene testBoard(SceneFile(Captions("<c text=\"77\"/><c text=\"3\"/>")));
    ASSERT_EQ(testBoard.GetCaptions().size(), 2u);
    EXPECT_EQ(testBoard.GetCaptions()[0].text, u"");
    EXPECT_FLOAT_EQ(testBoard.GetCaptions()[0].typingTime, 3.5f);
    EXPECT_FLOAT_EQ(testBoard.GetCaptions()[0].showTime, 7.5f);
    EXPECT_EQ(testBoard.GetCaptions()[1].text, u"Short.");
    EXPECT_EQ(UpdatesOfCaption(testBoard), 750);
}

TEST_F(CutSceneTest, ClicksHurryTheTextButNeverTheSound) {
    const std::string sound = folder.write("sounds/nine.wav", SilentWave(9.0));
    const std::string path = sound.substr(0, sound.size() - 4);
    CCutScene testBoard(SceneFile(
        Captions("<c text=\"3\" sound_path=\"" + path + "\"/><c text=\"3\" sound_path=\"" + path + "\"/>")));
    Step(testBoard, 10);
    testBoard.OnMouseDown(5, 5, 1);
    testBoard.OnMouseDown(5, 5, 1);
    EXPECT_FLOAT_EQ(testBoard.GetCaptions()[0].elapsed, 7.5f);
    // The caption's time has reached its end, its sound has played 0.1 s of 9: the next
    // caption (and its sound) waits for the sound.
    EXPECT_EQ(UpdatesOfCaption(testBoard) + 10, 900);
    EXPECT_EQ(testBoard.GetCurrentCaption(), 1);
    Step(testBoard, 100);
    EXPECT_EQ(app.sounds.size(), 4u); // two clicks, then the second caption's sound
    testBoard.OnMouseDown(5, 5, 1);
    testBoard.OnMouseDown(5, 5, 1);
    // The skip still stops the sound that plays on after the clicks.
    testBoard.Skip();
    ASSERT_EQ(app.stoppedChannels.size(), 1u);
    EXPECT_EQ(app.stoppedChannels[0], app.sounds[3].channel);
}

TEST_F(CutSceneTest, KeysAndReleasesDoNothingAndTheDigestFollowsTheCaptions) {
    CCutScene testBoard(SceneFile(Captions("<c text=\"1\"/>")));
    testBoard.OnKeyDown(7);
    testBoard.OnMouseUp(1, 1, 1);
    EXPECT_FLOAT_EQ(testBoard.GetCaptions()[0].elapsed, 0.0f);
    CDigestHasher before;
    testBoard.AddToDigest(before);
    Step(testBoard);
    CDigestHasher after;
    testBoard.AddToDigest(after);
    EXPECT_NE(before.Value(), after.Value());
}

} // namespace
