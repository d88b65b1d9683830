// The trophy room: its scene and where it stands on either screen, the back button's place and
// action, and clicks on the room.
#include <gtest/gtest.h>

#include "game/world/objects/SceneFixture.h"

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
        app.wideScreen = width == 1280;
        CTrophyRoomMenu room(file);
        EXPECT_EQ(room.GetBoardKind(), 4);
        ASSERT_EQ(room.GetObjects().size(), 3u);
        // The scene, the background's objects and the board file's alike, stands where its files
        // put it on either screen width: nothing is moved for the narrower screen.
        EXPECT_FLOAT_EQ(room.GetObjects()[0]->GetCentre().x, 640.0f) << width;
        EXPECT_FLOAT_EQ(room.GetObjects()[1]->GetCentre().x, 300.0f) << width;
        EXPECT_FLOAT_EQ(room.GetObjects()[2]->GetCentre().x, 500.0f) << width;
        EXPECT_FLOAT_EQ(room.GetObjects()[2]->GetCentre().y, 300.0f) << width;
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

    // Keys do nothing on the room, Escape included: the back button is the one way out.
    CTrophyRoomMenu again(file);
    again.OnAttachedToManager(nullptr);
    for (const int key : {Ruba::Widget::kKeyReturn, Ruba::Widget::kKeyEscape})
        again.OnKeyDown(key);
    EXPECT_TRUE(again.GetRequestedPath().empty());
}

} // namespace
