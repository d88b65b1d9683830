// Dialog files read into pages: page attributes and the timing law, root attributes, arrows,
// the files whose pages point at objects of the level, and files that are missing or damaged.
#include <gtest/gtest.h>

#include "GameDialogFixture.h"

#include <string>
#include <vector>

#include "game/world/board/CBaseBoard.h"
#include "game/world/objects/CDrawableObject.h"

namespace gamedialogtest {
namespace {

TEST_F(GameDialogTest, PageAttributesAndTheTimingLaw) {
    struct Case {
        const char* attributes;
        bool skipByTime, skipByClick, modal, personsUpdate, letter, yesNo;
        const char* marker;
        float duration, revealTime;
        size_t textLength;
    } cases[] = {
        // Without a text a page lasts 10 s and types out in 10 s; the flags have their defaults.
        {"", true, true, true, false, false, false, "", 10.0f, 10.0f, 0},
        // 20 characters: at least 7 s, typed at 40 a second; 100 characters: 15 s and 2.5 s.
        {"text='20'", true, true, true, false, false, false, "", 7.0f, 0.5f, 20},
        {"text='100'", true, true, true, false, false, false, "", 15.0f, 2.5f, 100},
        // A text id with no text: an empty text, 7 s, nothing to type.
        {"text='77'", true, true, true, false, false, false, "", 7.0f, 0.0f, 0},
        {"skip_by_time='0' skip_by_click='0' modal='0'", false, false, false, false, false, false, "", 10.0f,
         10.0f, 0},
        {"need_persons_update='1' letter_phrase='5' need_yesno_buttons='-1' special_marker='tutorial_wolf'",
         true, true, true, true, true, true, "tutorial_wolf", 10.0f, 10.0f, 0},
        // Malformed numbers read as 0.
        {"skip_by_time='yes' modal=' 1x'", false, true, true, false, false, false, "", 10.0f, 10.0f, 0},
    };
    for (const Case& c : cases) {
        auto dialog = OpenPages({c.attributes});
        ASSERT_EQ(dialog->GetPageCount(), 1) << c.attributes;
        const CGameDialogPage& page = dialog->GetPage(0);
        EXPECT_EQ(page.skipByTime, c.skipByTime) << c.attributes;
        EXPECT_EQ(page.skipByClick, c.skipByClick) << c.attributes;
        EXPECT_EQ(page.modal, c.modal) << c.attributes;
        EXPECT_EQ(page.personsUpdate, c.personsUpdate) << c.attributes;
        EXPECT_EQ(page.letter, c.letter) << c.attributes;
        EXPECT_EQ(page.yesNoQuestion, c.yesNo) << c.attributes;
        EXPECT_EQ(page.specialMarker, c.marker) << c.attributes;
        EXPECT_FLOAT_EQ(page.duration, c.duration) << c.attributes;
        EXPECT_FLOAT_EQ(page.revealTime, c.revealTime) << c.attributes;
        EXPECT_EQ(page.text.size(), c.textLength) << c.attributes;
        EXPECT_FALSE(page.arrow) << c.attributes;
    }
}

TEST_F(GameDialogTest, RootAttributesPositionAndGoalLists) {
    struct Case {
        const char* attributes;
        bool wide;
        float x, y;
        bool startGame;
        std::vector<int> endIds, startIds;
    } cases[] = {
        {"", false, 172.0f, 400.0f, false, {}, {}},
        {"", true, 300.0f, 400.0f, false, {}, {}},
        {"position='500 100'", false, 372.0f, 100.0f, false, {}, {}},
        {"position='500 100'", true, 500.0f, 100.0f, false, {}, {}},
        // One or three numbers leave the default.
        {"position='500'", true, 300.0f, 400.0f, false, {}, {}},
        {"position='500 100 7'", true, 300.0f, 400.0f, false, {}, {}},
        // Far beyond any screen: held 10000 pixels out.
        {"position='1e39 -1e30'", true, 10000.0f, -10000.0f, false, {}, {}},
        {"start_game_on_end='1' enable_level_task_id_on_end='3  4' enable_level_task_id_on_start='x 2'",
         true,
         300.0f,
         400.0f,
         true,
         {3, 4},
         {0, 2}},
    };
    for (const Case& c : cases) {
        app.wideScreen = c.wide;
        auto dialog = Open("root.xml", std::string("<d ") + c.attributes + "><p/></d>");
        EXPECT_FLOAT_EQ(dialog->GetX(), c.x) << c.attributes;
        EXPECT_FLOAT_EQ(dialog->GetY(), c.y) << c.attributes;
        EXPECT_EQ(dialog->StartsGameOnEnd(), c.startGame) << c.attributes;
        EXPECT_EQ(dialog->GetEndTaskIds(), c.endIds) << c.attributes;
        EXPECT_EQ(dialog->GetStartTaskIds(), c.startIds) << c.attributes;
        // The skip button stands under the box, shown but transparent.
        EXPECT_EQ(skip.GetX(), static_cast<int>(c.x) - 125) << c.attributes;
        EXPECT_EQ(skip.GetY(), static_cast<int>(c.y) + 191) << c.attributes;
        EXPECT_TRUE(skip.IsVisible());
        EXPECT_TRUE(skip.IsHide());
        EXPECT_EQ(skip.GetAlpha(), 0.0f);
    }
}

TEST_F(GameDialogTest, ArrowsArePlacedOnlyWithTwoNumbersAndMayIgnoreTheCamera) {
    AddImage("images/arrow", 10, 10, 0xFF0000FFu);
    struct Case {
        const char* attributes;
        float x, y, angle;
        bool followsCamera;
    } cases[] = {
        {"arrow_image='images/arrow' arrow_pos='600 200' arrow_angle='45'", 472.0f, 200.0f, 45.0f, true},
        // Without two numbers the arrow keeps where its image puts it (its centre).
        {"arrow_image='images/arrow' arrow_pos='600'", 5.0f, 5.0f, 0.0f, true},
        {"arrow_image='images/arrow' arrow_pos='1 2 3' special_marker='dont_scale_arrow'", 5.0f, 5.0f, 0.0f,
         false},
        // A keyframe file outside the data folder is not read.
        {"arrow_image='images/arrow' arrow_pos='200 50' anim_file='../../outside.anm'", 72.0f, 50.0f, 0.0f,
         true},
    };
    for (const Case& c : cases) {
        auto dialog = OpenPages({c.attributes});
        const CGameDialogPage& page = dialog->GetPage(0);
        ASSERT_TRUE(page.arrow) << c.attributes;
        EXPECT_FLOAT_EQ(page.arrow->GetCentre().x, c.x) << c.attributes;
        EXPECT_FLOAT_EQ(page.arrow->GetCentre().y, c.y) << c.attributes;
        EXPECT_FLOAT_EQ(page.arrow->GetAngle(), c.angle) << c.attributes;
        EXPECT_EQ(page.arrow->followsSceneScale, c.followsCamera) << c.attributes;
        EXPECT_EQ(page.arrow->followsSceneShift, c.followsCamera) << c.attributes;
        EXPECT_EQ(page.arrow->GetAlpha(), 0.0f) << c.attributes;
    }
}

TEST_F(GameDialogTest, ParticularFilesPointTheirPagesAtObjectsOfTheLevel) {
    MapObject researchPoint("research_point", "research_point");
    MapObject hall("town_hall", "town_hall");
    MapObject foundry("golden_foundry", "golden_foundry");
    owner.orderables["research_point"] = &researchPoint;
    owner.buildings["town_hall"] = &hall;
    owner.buildings["golden_foundry"] = &foundry;
    struct Case {
        const char* file;
        int pages;
        bool town;
        int targetPage;
        CInteractionObj* target;
    } cases[] = {
        {"tutorial_research_point.xml", 1, false, 0, &researchPoint},
        {"tutorial_research_point.xml", 2, false, -1, nullptr},
        {"tutorial_research_point.xml", 1, true, -1, nullptr},
        {"level_23_foundry.xml", 3, false, 0, &foundry},
        {"lelel_0_tree_builded.xml", 6, false, 5, &hall},
        {"lelel_0_tree_builded.xml", 5, false, -1, nullptr},
        // The kind is looked up, and nothing of it on the map leaves the page without a target.
        {"level_20_pigsty.xml", 1, false, -1, nullptr},
    };
    for (const Case& c : cases) {
        owner.town = c.town;
        std::string xml = "<d>";
        for (int i = 0; i < c.pages; ++i)
            xml += "<p/>";
        auto dialog = Open(c.file, xml + "</d>");
        for (int i = 0; i < c.pages; ++i)
            EXPECT_EQ(dialog->GetPage(i).target, i == c.targetPage ? c.target : nullptr)
                << c.file << " " << i;
    }
    EXPECT_EQ(owner.lookups.back(), "orderable pigsty 1");
}

TEST_F(GameDialogTest, SomeLevelDialogsClearTheSelection) {
    Open("level_8_farm_builded.xml", "<d><p/></d>");
    Open("level_8_other.xml", "<d><p/></d>");
    owner.town = true;
    Open("level_8_farm_builded.xml", "<d><p/></d>");
    EXPECT_EQ(owner.calls, std::vector<std::string>{"ClearSelection"});
}

TEST_F(GameDialogTest, MissingEmptyOrDamagedFilesGiveADialogWithoutPagesThatEndsAtOnce) {
    const std::string files[] = {"", "<d/>", "<d><p></d>", "\x01\x02 not xml", "<d start_game_on_end='1'/>"};
    for (const std::string& bytes : files) {
        auto dialog = bytes.empty()
                          ? std::make_unique<CGameDialog>("data/game_dialogs/none.xml", owner, &skip, false)
                          : Open("damaged.xml", bytes);
        EXPECT_EQ(dialog->GetPageCount(), 0) << bytes;
        EXPECT_EQ(UpdatesToEnd(*dialog, 10), 1) << bytes;
        EXPECT_TRUE(dialog->AllowsPersonsUpdate());
        EXPECT_FALSE(dialog->HandleMapInput(nullptr, true));
    }
}

TEST_F(GameDialogTest, SpeakerSceneStandsBesideTheBoxAndFadesIn) {
    AddImage("images/speaker", 20, 20, 0xFFFF0000u);
    folder.write("data/game_dialogs/mayor.xml",
                 "<scene><Object image='images/speaker' pos='10 20'/></scene>");
    auto dialog = OpenPages({"text='20'"}, "person_xml='data/game_dialogs/mayor.xml' position='428 100'");
    Ruba::CBaseBoard* speaker = dialog->GetSpeakerScene();
    ASSERT_NE(speaker, nullptr);
    EXPECT_FLOAT_EQ(speaker->GetBoardOffset().x, 300.0f - 150.0f);
    EXPECT_FLOAT_EQ(speaker->GetBoardOffset().y, 135.0f);
    EXPECT_FALSE(speaker->GetObjects().front()->followsSceneScale);
    EXPECT_EQ(speaker->GetBoardAlpha(), 0.0f);
    // A fade of 2 a second, as a float sum, is up in its 51st update.
    Step(*dialog, 51);
    EXPECT_EQ(speaker->GetBoardAlpha(), 1.0f);
    EXPECT_EQ(skip.GetAlpha(), 1.0f);

    // Town dialogs have no speaker. A speaker file that is missing or empty gives an empty
    // speaker scene, and so does one outside the data folder, which is not read.
    auto town = Open("town.xml", "<d person_xml='data/game_dialogs/mayor.xml'><p/></d>", true);
    EXPECT_EQ(town->GetSpeakerScene(), nullptr);
    folder.write("data/game_dialogs/empty.xml", "<scene/>");
    const std::string outside = folder.path() + "/data/game_dialogs/mayor.xml";
    for (const std::string& path :
         {std::string("data/game_dialogs/gone.xml"), std::string("data/game_dialogs/empty.xml"),
          std::string(), outside, std::string("../game_dialogs/mayor.xml")}) {
        auto other = OpenPages({"text='20'"}, "person_xml='" + path + "'");
        Ruba::CBaseBoard* empty = other->GetSpeakerScene();
        ASSERT_NE(empty, nullptr) << path;
        EXPECT_TRUE(empty->GetObjects().empty()) << path;
        EXPECT_FLOAT_EQ(empty->GetBoardOffset().x, other->GetX() - 150.0f) << path;
        Step(*other, 51);
        EXPECT_EQ(empty->GetBoardAlpha(), 1.0f) << path;
    }
}

} // namespace
} // namespace gamedialogtest
