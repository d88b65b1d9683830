// The trophy room: its scene, the back button's place and action, and clicks on the room.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../widgets/RecordingGraphics.h"
#include "game/foundation/app/CGameApp.h"
#include "game/foundation/boards/CScreenFader.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/screens/trophyroom/CTrophyRoomMenu.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/objects/SceneFixture.h"
#include "support/TempFolder.h"

namespace {

using Ruba::CTrophyRoomMenu;

class TrophyRoomTest : public ::testing::Test, public scenetest::SceneWorld {
protected:
    void SetUp() override {
        AddImage("images/select_level/button_back", 121, 40, 0xFF806040u);
        AddImage("images/trophy/cup", 60, 80, 0xFFFFD000u);
        app.texts[127] = u"Back";
        const std::string room = folder.write(
            "room.xml",
            "<layout><Object image=\"images/ps\" center_pos=\"640 384\" render_queue=\"0\"/>"
            "<Object image=\"images/trophy/cup\" center_pos=\"300 300\" collide_by_rect=\"1\"/></layout>");
        file = folder.write("trophy.xml",
                            "<board level_type=\"trophyroom_board\" background=\"" + room +
                                "\"><Object image=\"images/trophy/cup\" center_pos=\"500 300\"/></board>");
    }
    void TearDown() override {
        CScreenFader::DestroyInstance();
        gSkipTownLoading = false;
        gReturnToTownFlag = false;
    }

    testsupport::TempFolder folder;
    std::string file;
};

TEST_F(TrophyRoomTest, SceneComesFromTheBackgroundAndTheBackButtonSitsCentredAtTheBottom) {
    for (const int width : {1024, 1280}) {
        app.width = width;
        CTrophyRoomMenu room(file);
        EXPECT_EQ(room.GetBoardKind(), 4);
        EXPECT_EQ(room.GetObjects().size(), 3u);
        room.OnAttachedToManager(nullptr);
        ASSERT_NE(room.GetBackButton(), nullptr);
        EXPECT_EQ(room.GetBackButton()->GetX(), width / 2 - 60) << width;
        EXPECT_EQ(room.GetBackButton()->GetY(), 768 - 40 - 2);
        EXPECT_EQ(room.GetBackButton()->GetWidth(), 121);
        EXPECT_EQ(room.GetBackButton()->GetLabel(), u"Back");
    }
}

TEST_F(TrophyRoomTest, BackGoesToTheTownOnceAndClicksOnTheRoomDoNothing) {
    CTrophyRoomMenu room(file);
    room.OnAttachedToManager(nullptr);
    room.OnMouseDown(300, 300, 1);
    room.OnMouseDown(10, 10, -1);
    EXPECT_TRUE(room.GetRequestedPath().empty());
    EXPECT_TRUE(app.sounds.empty());

    room.OnButtonEnter(1);
    room.OnButtonRelease(1);
    EXPECT_EQ(room.GetRequestedPath(), "data/town/town.xml");
    EXPECT_TRUE(gSkipTownLoading);
    EXPECT_FALSE(gReturnToTownFlag);
    ASSERT_EQ(app.sounds.size(), 2u);
    EXPECT_EQ(app.sounds[0].name, "sounds/button_enter");
    EXPECT_EQ(app.sounds[1].name, "sounds/button_click");
    EXPECT_EQ(app.sounds[1].volume, 100);
    EXPECT_EQ(app.sounds[1].maxInstances, 2);
    // A second press while the switch is pending: nothing, not even a sound.
    room.OnButtonRelease(1);
    EXPECT_EQ(app.sounds.size(), 2u);

    // Escape on the room is the back button from the keyboard; other keys do nothing.
    CTrophyRoomMenu again(file);
    again.OnAttachedToManager(nullptr);
    again.OnKeyDown(Ruba::Widget::kKeyReturn);
    EXPECT_TRUE(again.GetRequestedPath().empty());
    again.OnKeyDown(Ruba::Widget::kKeyEscape);
    EXPECT_EQ(again.GetRequestedPath(), "data/town/town.xml");
}

// Only the trophies of the levels the player has won stand in the room, each with its level's
// name under it; the room itself always shows, and without a player no trophy does.
TEST_F(TrophyRoomTest, OnlyTheTrophiesOfWonLevelsShowEachNamedUnderIt) {
    screentest::StubFont font;
    app.fonts[CFontSource::kSimpleFont] = &font;
    app.texts[162] = u"Level %i";
    std::string trophies;
    for (int level = 0; level < 3; ++level)
        trophies += "<Object image=\"images/trophy/cup\" center_pos=\"" + std::to_string(100 + 200 * level) +
                    " 300\" command_2=\"trophy_level " + std::to_string(level) + "\"/>";
    const std::string room = folder.write(
        "earned.xml", "<layout><Object image=\"images/ps\" center_pos=\"640 384\" render_queue=\"0\"/>" +
                          trophies + "</layout>");
    const std::string earned = folder.write(
        "earned_room.xml", "<board level_type=\"trophyroom_board\" background=\"" + room + "\"/>");
    CUserProfile profile{u"Ann", nullptr};
    profile.StoreLevelResult(0, 3);
    profile.StoreLevelResult(2, 1);
    struct Case {
        CUserProfile* player;
        std::vector<int> shown;
        std::vector<std::u16string> labels;
    };
    const Case cases[] = {
        {&profile, {0, 2}, {u"Level 1", u"Level 3"}},
        {nullptr, {}, {}},
    };
    for (const Case& c : cases) {
        app.activeProfile = c.player;
        CTrophyRoomMenu testBoard(earned);
        std::vector<int> shown;
        int hidden = 0;
        for (Ruba::CDrawableObject* object : testBoard.GetObjects())
            hidden += object->IsHidden() ? 1 : 0;
        for (const CTrophyRoomMenu::Trophy& trophy : testBoard.GetShownTrophies()) {
            EXPECT_FALSE(trophy.object->IsHidden());
            shown.push_back(trophy.level);
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(hidden, 3 - static_cast<int>(c.shown.size())) << "the room itself is never hidden";

        screentest::RecordingGraphics graphics;
        testBoard.DrawOverlay(graphics);
        std::vector<std::u16string> labels;
        for (const screentest::DrawCall& call : graphics.Of(screentest::DrawCall::kText)) {
            labels.push_back(call.text);
            // Under the 80-pixel-high cup standing at y 300, centred on it.
            EXPECT_GT(call.y, 340);
            EXPECT_EQ(
                (call.x + static_cast<int>(call.text.size()) * screentest::StubFont::kCharWidth / 2 - 100) %
                    200,
                0);
        }
        EXPECT_EQ(labels, c.labels);
    }
    app.activeProfile = nullptr;
}

// A trophy's look follows the stars won on its level, as the room's file lists the looks; and
// pointing at one fades in a bubble over it with the level and its stars.
TEST_F(TrophyRoomTest, TrophiesLookAsTheirResultsAndTellThemWhenPointedAt) {
    screentest::StubFont font;
    app.fonts[CFontSource::kSimpleFont] = &font;
    app.fonts[CFontSource::kHintFont] = &font;
    app.texts[162] = u"Level %i";
    app.texts[164] = u"Level %i: %i of 3";
    for (const char* look : {"bronze", "silver", "gold"})
        AddImage(std::string("images/trophy/") + look, 40, 50, 0xFFC08040u);
    std::string trophies;
    for (int level = 0; level < 4; ++level)
        trophies += "<Object image=\"images/trophy/cup\" center_pos=\"" + std::to_string(100 + 200 * level) +
                    " 300\" command_2=\"trophy_level " + std::to_string(level) + "\"/>";
    const std::string room = folder.write("looks.xml", "<layout>" + trophies + "</layout>");
    struct Case {
        const char* looks; // the board file's list
        std::vector<std::string> pictures;
    } cases[] = {
        {"bronze silver gold", {"bronze", "gold", "silver", "gold"}},
        // Fewer looks than stars: the last look for every higher result; a name that is no plain
        // picture name is left out.
        {"../bronze silver", {"silver", "silver", "silver", "silver"}},
        // No list: every trophy keeps its own picture.
        {"", {"cup", "cup", "cup", "cup"}},
    };
    CUserProfile profile{u"Ann", nullptr};
    const int stars[] = {1, 3, 2, 5};
    for (int level = 0; level < 4; ++level)
        profile.StoreLevelResult(level, stars[level]);
    app.activeProfile = &profile;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.looks);
        const std::string roomFile =
            folder.write("looks_room.xml", "<board level_type=\"trophyroom_board\" background=\"" + room +
                                               "\" trophy_looks=\"" + c.looks + "\"/>");
        CTrophyRoomMenu testBoard(roomFile);
        std::vector<std::string> pictures;
        for (const CTrophyRoomMenu::Trophy& trophy : testBoard.GetShownTrophies()) {
            const std::string& path = trophy.object->GetImagePath();
            pictures.push_back(path.substr(path.find_last_of("\\/") + 1));
        }
        EXPECT_EQ(pictures, c.pictures);
    }

    // Pointing at the second trophy (level 1, three stars): its bubble fades in over it within
    // half a second and goes once the pointer has left.
    const std::string roomFile = folder.write(
        "hover_room.xml", "<board level_type=\"trophyroom_board\" background=\"" + room + "\"/>");
    CTrophyRoomMenu testBoard(roomFile);
    const auto bubbles = [&] {
        screentest::RecordingGraphics graphics;
        testBoard.DrawOverlay(graphics);
        std::vector<std::u16string> texts;
        for (const screentest::DrawCall& call : graphics.Of(screentest::DrawCall::kText))
            if (call.text.find(u':') != std::u16string::npos) {
                texts.push_back(call.text);
                EXPECT_LT(call.y, 300 - 40 + 18) << "over the trophy";
                EXPECT_EQ(call.x + static_cast<int>(call.text.size()) * screentest::StubFont::kCharWidth / 2,
                          300);
            }
        return texts;
    };
    EXPECT_TRUE(bubbles().empty());
    gMouseX = 300;
    gMouseY = 300;
    for (int i = 0; i < 50; ++i)
        testBoard.Update();
    EXPECT_EQ(bubbles(), std::vector<std::u16string>{u"Level 2: 3 of 3"});
    gMouseX = 10;
    gMouseY = 10;
    for (int i = 0; i < 50; ++i)
        testBoard.Update();
    EXPECT_TRUE(bubbles().empty());
    app.activeProfile = nullptr;
    gMouseX = gMouseY = 0;
}

} // namespace
