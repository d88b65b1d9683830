// The level selection map: icons marked from the profile, the tutorial arrow, hover hints,
// starting a level, the way back to the town and what the overlay draws.
#include <gtest/gtest.h>

#include "game/world/objects/SceneFixture.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../widgets/RecordingGraphics.h"
#include "framework/math/Transform.h"
#include "framework/util/StringUtils.h"
#include "game/foundation/app/CGameApp.h"
#include "game/foundation/boards/CScreenFader.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/screens/selectlevel/CSelectLevelMenu.h"
#include "game/screens/widgets/CMyButton.h"
#include "support/CurrentFolder.h"
#include "support/TempFolder.h"

namespace {

using Ruba::CDrawableObject;
using Ruba::CSelectLevelMenu;

// Also records images drawn through a transform, at their position.
class StarGraphics : public screentest::RecordingGraphics {
public:
    // One recorded call: which image, and the position handed over with it. The image is not
    // owned.
    struct Placed {
        const Ruba::RubaImage* image;
        float x;
        float y;
    };
    // Keeps the position as it was passed and ignores the transform, so a rotation or scale does
    // not show in the record. Nothing is handed on to the base class.
    void DrawImageTransformed(Ruba::RubaImage* image, Ruba::Transform&, float x, float y) override {
        placed.push_back(Placed{image, x, y});
    }
    std::vector<Placed> placed;
};

// What a level's icon says: a stored result, the next level to play, open without a result, or
// locked.
enum class Mark { kFinished, kFlag, kPlayable, kUnavailable };

class SelectLevelTest : public ::testing::Test, public scenetest::SceneWorld {
protected:
    void SetUp() override {
        for (const char* name : {"images/select_level/level_icon", "images/select_level/level_icon_down",
                                 "images/select_level/flag", "images/select_level/flag_over",
                                 "images/select_level/level_unavailable_icon"})
            AddImage(name, 40, 40, 0xFF3060A0u);
        // Both star pictures are kept, because the overlay test tells won stars from missing ones
        // by comparing image pointers.
        star = AddImage("images/select_level/star", 16, 16, 0xFFFFD000u).image;
        emptyStar = AddImage("images/select_level/star_02", 16, 16, 0xFF505050u).image;
        AddImage("images/dialogs/arrow_tutorial", 30, 50, 0xFFFF0000u);
        AddImage("images/select_level/button_back", 120, 40, 0xFF806040u);
        app.texts[156] = u"Stars %i of %i";
        app.texts[162] = u"Level %i";
        app.texts[127] = u"Back";
        app.fonts[Ruba::CGameApp::kSimpleFont] = &font;
        app.fonts[Ruba::CGameApp::kHintFont] = &font;
        app.fonts[Ruba::CGameApp::kMainMenuFont] = &font;
        // Points at the fixture's member. A test can assign a new profile to it and the pointer
        // stays valid.
        app.activeProfile = &profile;
    }
    // The fader, the two town flags and the pointer position are global and outlive a test. Left
    // as they are, they would reach the next one: a pointer resting on an icon would start a hint
    // there.
    void TearDown() override {
        CScreenFader::DestroyInstance();
        gReturnToTownFlag = false;
        gSkipTownLoading = false;
        gMouseX = gMouseY = 0;
    }

    // A map of `count` icons 150 pixels apart on y (the first at x 200), its board file, and
    // the board made from it and attached.
    std::unique_ptr<CSelectLevelMenu> MakeBoard(int count, int y = 400) {
        // The first object has no level_id and is there to show that ordinary scenery does not
        // become an icon.
        std::string objects = "<Object image=\"images/ps\" center_pos=\"640 384\" render_queue=\"0\"/>";
        for (int k = 1; k <= count; ++k)
            objects += "<Object image=\"images/select_level/level_icon\" center_pos=\"" +
                       std::to_string(50 + 150 * k) + " " + std::to_string(y) + "\" command_2=\"level_id " +
                       std::to_string(k) + "\"/>";
        const std::string map = folder.write("map.xml", "<layout>" + objects + "</layout>");
        // The map is written first, because the board file names it by its path.
        const std::string file = folder.write(
            "select_level.xml", "<board level_type=\"selectlevel_board\" background=\"" + map + "\"/>");
        auto menu = std::make_unique<CSelectLevelMenu>(file);
        static_cast<CSwitchableBoard&>(*menu).PlaceBoard(0, 0, 1024, 768);
        // Attaching reads the icons and marks them from the active profile, so a test stores its
        // results before it calls MakeBoard.
        menu->OnAttachedToManager(nullptr);
        return menu;
    }
    static void Step(CSelectLevelMenu& board, int updates = 1) {
        for (int i = 0; i < updates; ++i) {
            // The fader is a singleton that the board does not update here, so it is stepped along
            // with the board.
            CScreenFader::GetInstance()->Update();
            board.Update();
        }
    }
    static Mark MarkOf(const CSelectLevelMenu& board, size_t i) {
        const CDrawableObject* icon = board.GetIcons()[i];
        // The flag is tested first. It stands on a level without a result, so its 0 stars would
        // otherwise make it kPlayable in the last line.
        if (icon == board.GetFlagIcon())
            return Mark::kFlag;
        // The picture alone does not decide: an icon with the locked picture counts as unavailable
        // only if it cannot be hit either.
        if (icon->GetName() == "level_unavailable_icon")
            return icon->IsCollidable() ? Mark::kPlayable : Mark::kUnavailable;
        return board.GetIconStars()[i] > 0 ? Mark::kFinished : Mark::kPlayable;
    }
    // Pairs of level, counted from 0, and stars won. Boards that already exist keep the marks they
    // were made with.
    void Results(const std::vector<std::pair<int, int>>& results) {
        for (const auto& [level, stars] : results)
            profile.StoreLevelResult(level, stars);
    }
    // The file name of the picture an icon shows.
    static std::string Picture(const CDrawableObject* icon) {
        const std::string& path = icon->GetImagePath();
        // Takes what follows the last slash or backslash. Without either, npos + 1 wraps to 0 and
        // the whole path is returned.
        return path.substr(path.find_last_of("\\/") + 1);
    }
    std::vector<std::string> SoundNames() const {
        std::vector<std::string> names;
        for (const auto& sound : app.sounds)
            names.push_back(sound.name);
        return names;
    }

    testsupport::TempFolder folder;
    screentest::StubFont font;
    CUserProfile profile{u"Ann", nullptr};
    Ruba::RubaImage* star = nullptr;
    Ruba::RubaImage* emptyStar = nullptr;
};

TEST_F(SelectLevelTest, IconsAreMarkedFromTheProfilesResults) {
    using M = Mark;
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> results;
        std::vector<Mark> marks; // six icons, levels 0 to 5
        int flag;                // icon index, -1 none
        int won;
        // Three stars for every level with a result, so 5 finished levels give 15. Levels without
        // a result add nothing, which is why a fresh map says 0 of 0.
        int possible;
    } cases[] = {
        {"fresh",
         {},
         {M::kPlayable, M::kFlag, M::kUnavailable, M::kUnavailable, M::kUnavailable, M::kUnavailable},
         1,
         0,
         0},
        {"levels 0 to 4 done",
         {{0, 3}, {1, 2}, {2, 1}, {3, 3}, {4, 2}},
         {M::kFinished, M::kFinished, M::kFinished, M::kFinished, M::kFinished, M::kFlag},
         5,
         11,
         15},
        {"level 0 skipped",
         {{1, 3}, {2, 3}, {3, 1}},
         {M::kPlayable, M::kFinished, M::kFinished, M::kFinished, M::kFlag, M::kUnavailable},
         4,
         7,
         9},
        {"all done",
         {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}},
         {M::kFinished, M::kFinished, M::kFinished, M::kFinished, M::kFinished, M::kFinished},
         -1,
         6,
         18},
    };
    // The flag goes to the level after the highest one with a result, not to the first gap: with
    // levels 1 to 3 done and 0 skipped it is on 4. A fresh profile has it on level 1, with level 0
    // open beside it. With level 5 done no icon is left for it.
    for (const Case& c : cases) {
        profile = CUserProfile(u"Ann", nullptr);
        Results(c.results);
        auto testBoard = MakeBoard(6);
        ASSERT_EQ(testBoard->GetIcons().size(), 6u) << c.what;
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(MarkOf(*testBoard, i), c.marks[i]) << c.what << " icon " << i;
            // Icons are drawn by the testBoard's overlay, yet stay clickable.
            EXPECT_TRUE(testBoard->GetIcons()[i]->IsHidden());
            EXPECT_TRUE(testBoard->GetIcons()[i]->collideByRect);
        }
        const CDrawableObject* flag =
            c.flag < 0 ? nullptr : testBoard->GetIcons()[static_cast<size_t>(c.flag)];
        EXPECT_EQ(testBoard->GetFlagIcon(), flag) << c.what;
        if (flag != nullptr) {
            EXPECT_EQ(flag->GetName(), "flag");
        }
        // For "levels 0 to 4 done" this is 3 + 2 + 1 + 3 + 2 = 11.
        EXPECT_EQ(testBoard->GetStarsWon(), c.won) << c.what;
        EXPECT_EQ(testBoard->GetStarsPossible(), c.possible) << c.what;
        EXPECT_EQ(testBoard->GetTitle(),
                  ToWide("Stars " + std::to_string(c.won) + " of " + std::to_string(c.possible)))
            << c.what;
    }
}

TEST_F(SelectLevelTest, TitleCountsOnlyFinishedLevelsAndMissingProfileShowsAFreshMap) {
    auto fresh = MakeBoard(3);
    EXPECT_EQ(fresh->GetTitle(), u"Stars 0 of 0");
    Results({{0, 2}, {1, 3}});
    auto played = MakeBoard(3);
    // The stars 2 + 3 make 5, out of 3 for each of the two finished levels. The third icon has no
    // result and is left out.
    EXPECT_EQ(played->GetTitle(), u"Stars 5 of 6");

    // The active profile was deleted: the map is that of a fresh profile, the arrow at once.
    app.activeProfile = nullptr;
    auto none = MakeBoard(3);
    EXPECT_EQ(MarkOf(*none, 0), Mark::kPlayable);
    EXPECT_EQ(none->GetFlagIcon(), none->GetIcons()[1]);
    EXPECT_EQ(MarkOf(*none, 2), Mark::kUnavailable);
    // A timer at 0 means that the arrow is due at once and does not wait its twelve seconds.
    EXPECT_FLOAT_EQ(none->GetArrowTimer(), 0.0f);
    Step(*none, 3);
    // Either state will do, as the test asks whether the arrow has started and not how far it has
    // come.
    EXPECT_TRUE(none->GetArrow()->Fade().IsFadingIn() || none->GetArrow()->GetAlpha() > 0.0f);
}

TEST_F(SelectLevelTest, IconsAreReadOnceAndStopAtTheFirstGap) {
    auto testBoard = MakeBoard(4);
    // A second attach (the testBoard is put back after a dialog) reads nothing again.
    testBoard->OnAttachedToManager(nullptr);
    EXPECT_EQ(testBoard->GetIcons().size(), 4u);
    EXPECT_EQ(testBoard->GetIconStars().size(), 4u);

    // Level ids 1 and 3 with no 2 between them: reading stops at the missing id, so the icon with
    // id 3 is left out even though it is in the map.
    const std::string map = folder.write(
        "gap.xml", "<layout><Object image=\"images/select_level/level_icon\" command_2=\"level_id 1\"/>"
                   "<Object image=\"images/select_level/level_icon\" command_2=\"level_id 3\"/></layout>");
    // Calls LoadLevels itself, with no placing or attaching, to test the reading alone.
    CSelectLevelMenu gap(folder.write("gap_board.xml", "<board background=\"" + map + "\"/>"));
    gap.LoadLevels();
    EXPECT_EQ(gap.GetIcons().size(), 1u);
    // No background at all: an empty map that still works.
    CSelectLevelMenu empty(folder.write("empty.xml", "<board/>"));
    empty.LoadLevels();
    EXPECT_TRUE(empty.GetIcons().empty());
    // With no icons to hit, a click has to pass without effect.
    empty.OnMouseDown(10, 10, 1);
    EXPECT_TRUE(empty.GetRequestedPath().empty());
}

TEST_F(SelectLevelTest, ArrowPointsAtTheFlagAtOnceOrAfterTwelveSeconds) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> results;
        int iconY;
        // Number of the update in which the arrow starts to fade in. 1 is at once, and 1200
        // updates of 0.01 s are the twelve seconds.
        int updatesBeforeArrow; // -1 never
        // The arrow normally stands 80 pixels above the flag. With the flag at y 100 that would be
        // y 20, so it goes 90 below, turned by 180 degrees to point up.
        float dy;               // the arrow's place relative to the flag
        float angle;
    } cases[] = {
        {"no result for level 1", {{0, 3}}, 400, 1, -80.0f, 0.0f},
        {"level 1 done", {{0, 3}, {1, 3}}, 400, 1200, -80.0f, 0.0f},
        {"flag near the top", {}, 100, 1, 90.0f, 180.0f},
        {"no flag", {{0, 1}, {1, 1}, {2, 1}}, 400, -1, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        profile = CUserProfile(u"Ann", nullptr);
        Results(c.results);
        auto testBoard = MakeBoard(3, c.iconY);
        CDrawableObject* arrow = testBoard->GetArrow();
        if (c.updatesBeforeArrow < 0) {
            // 15 seconds, well past the twelve after which the arrow would have come.
            Step(*testBoard, 1500);
            EXPECT_EQ(arrow->GetAlpha(), 0.0f) << c.what;
            EXPECT_FALSE(arrow->Fade().IsFadingIn()) << c.what;
            continue;
        }
        // Stops one update short, to show that the arrow starts in exactly the expected update.
        // For a value of 1 this runs no update at all.
        Step(*testBoard, c.updatesBeforeArrow - 1);
        EXPECT_FALSE(arrow->Fade().IsFadingIn()) << c.what;
        Step(*testBoard);
        EXPECT_TRUE(arrow->Fade().IsFadingIn()) << c.what;
        const CVector2 flag = testBoard->GetFlagIcon()->GetCentre();
        EXPECT_FLOAT_EQ(arrow->GetCentre().x, flag.x) << c.what;
        EXPECT_FLOAT_EQ(arrow->GetCentre().y, flag.y + c.dy) << c.what;
        EXPECT_FLOAT_EQ(arrow->GetAngle(), c.angle) << c.what;
    }
}

TEST_F(SelectLevelTest, ClickStartsTheLevelHalfASecondLaterWithThePressedLook) {
    auto testBoard = MakeBoard(3);
    Step(*testBoard);
    const CDrawableObject* level0 = testBoard->GetIcons()[0];
    const CVector2 at = level0->GetCentre();
    // Level 0 has no result and does not carry the flag, yet it can be played. The click only
    // changes the look and plays the sound; the path is requested later.
    testBoard->OnMouseDown(static_cast<int>(at.x), static_cast<int>(at.y), 1);
    EXPECT_EQ(SoundNames(), std::vector<std::string>{"sounds/button_click"});
    EXPECT_EQ(Picture(level0), "level_icon_down");
    EXPECT_TRUE(testBoard->GetRequestedPath().empty());

    // A second click within the half second replaces the first.
    Step(*testBoard, 20);
    const CVector2 flagAt = testBoard->GetIcons()[1]->GetCentre();
    testBoard->OnMouseDown(static_cast<int>(flagAt.x), static_cast<int>(flagAt.y), 1);
    EXPECT_EQ(Picture(testBoard->GetIcons()[1]), "flag_down");
    // The pressed look's 0.3 s, less 0.01 per update in float, runs out in the 31st update.
    Step(*testBoard, 30);
    EXPECT_EQ(Picture(testBoard->GetIcons()[1]), "flag_down");
    Step(*testBoard, 1);
    EXPECT_EQ(Picture(level0), "level_icon");
    EXPECT_EQ(Picture(testBoard->GetIcons()[1]), "flag");
    EXPECT_TRUE(testBoard->GetRequestedPath().empty());
    // Half a second stepped down by 0.01 in float first reaches 0 in the 51st update.
    Step(*testBoard, 19);
    EXPECT_TRUE(testBoard->GetRequestedPath().empty());
    Step(*testBoard, 1);
    // 30 + 1 + 19 + 1 = 51 updates after the second click. The second icon is level 1, counted
    // from 0, hence level_1.xml; the first click's level 0 is never requested.
    EXPECT_EQ(testBoard->GetRequestedPath(), "data/levels/level_1.xml");

    // Pending: nothing more is started.
    testBoard->OnMouseDown(static_cast<int>(at.x), static_cast<int>(at.y), 1);
    EXPECT_EQ(testBoard->GetRequestedPath(), "data/levels/level_1.xml");
    // One sound for each of the two clicks that counted. The third came with a switch already
    // pending and stays silent.
    EXPECT_EQ(app.sounds.size(), 2u);
}

TEST_F(SelectLevelTest, UnavailableIconsAndTheSceneTakeNoClicks) {
    auto testBoard = MakeBoard(4);
    // On a fresh map of four, level 0 is open and level 1 has the flag, so the fourth icon is
    // locked.
    const CVector2 locked = testBoard->GetIcons()[3]->GetCentre();
    testBoard->OnMouseDown(static_cast<int>(locked.x), static_cast<int>(locked.y), 1);
    // Far below the row of icons at y 400, so this click hits the map itself.
    testBoard->OnMouseDown(640, 700, 1);
    // About twice the delay between a click and the start of a level, so a start that was only
    // postponed would show.
    Step(*testBoard, 100);
    EXPECT_TRUE(testBoard->GetRequestedPath().empty());
    EXPECT_TRUE(app.sounds.empty());
}

TEST_F(SelectLevelTest, BackReturnsToTheTownWithBothTownFlags) {
    auto testBoard = MakeBoard(2);
    ASSERT_NE(testBoard->GetBackButton(), nullptr);
    // 20 pixels from the right edge and 2 from the bottom, for a button of 120 x 40.
    EXPECT_EQ(testBoard->GetBackButton()->GetX(), 1024 - 120 - 20);
    EXPECT_EQ(testBoard->GetBackButton()->GetY(), 768 - 40 - 2);
    EXPECT_EQ(testBoard->GetBackButton()->GetLabel(), u"Back");
    testBoard->OnButtonEnter(1);
    testBoard->OnButtonRelease(1);
    // Set by the release itself, with no update in between, unlike a level's delayed start.
    EXPECT_EQ(testBoard->GetRequestedPath(), "data/town/town.xml");
    EXPECT_TRUE(gReturnToTownFlag);
    EXPECT_TRUE(gSkipTownLoading);
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"sounds/button_enter", "sounds/button_click"}));
    // A second press while the switch is pending does nothing, not even a sound.
    testBoard->OnButtonRelease(1);
    EXPECT_EQ(app.sounds.size(), 2u);
}

TEST_F(SelectLevelTest, HoverGrowsTheIconAndHintsFadeWithThePointer) {
    auto testBoard = MakeBoard(3);
    const CVector2 at = testBoard->GetIcons()[0]->GetCentre();
    // Both ways are fed: the globals are enough for the hint, as the overlay test shows, and
    // OnMouseMove passes the move to the board as an event.
    gMouseX = static_cast<int>(at.x);
    gMouseY = static_cast<int>(at.y);
    testBoard->OnMouseMove(gMouseX, gMouseY);
    Step(*testBoard);
    EXPECT_EQ(SoundNames(), std::vector<std::string>{"sounds/button_enter"});
    // Hints are asked for by the number shown to the player, so icon 0 is level 1. One update adds
    // 0.02.
    EXPECT_NEAR(testBoard->GetHintStrength(1), 0.02f, 1e-5f);
    Step(*testBoard, 99);
    // Still the same icon: no second sound; grown toward 1.15, hint held at 1.
    EXPECT_EQ(app.sounds.size(), 1u);
    EXPECT_NEAR(testBoard->GetIcons()[0]->GetBaseScale().x, 1.15f, 1e-4f);
    // 100 updates of 0.02 would add up to 2; the strength is held at 1.
    EXPECT_FLOAT_EQ(testBoard->GetHintStrength(1), 1.0f);
    EXPECT_LE(testBoard->GetHintStrength(2), 0.0f);

    // Away: the hint falls to -0.5 and the icon shrinks back.
    gMouseX = gMouseY = 5;
    testBoard->OnMouseMove(5, 5);
    Step(*testBoard, 200);
    // The strength is held at -0.5 and not at 0, so at 0.02 an update a hint that has gone fully
    // down needs about 25 updates before it rises above 0 again.
    EXPECT_FLOAT_EQ(testBoard->GetHintStrength(1), -0.5f);
    EXPECT_FLOAT_EQ(testBoard->GetIcons()[0]->GetBaseScale().x, 1.0f);
}

TEST_F(SelectLevelTest, OverlayDrawsStarsIconsHintsAndTitle) {
    Results({{0, 2}});
    auto testBoard = MakeBoard(3);
    const CVector2 at = testBoard->GetIcons()[0]->GetCentre();
    gMouseX = static_cast<int>(at.x);
    gMouseY = static_cast<int>(at.y);
    // Ten updates with the pointer on the icon raise the hint to about 0.2, enough for its text to
    // be drawn.
    Step(*testBoard, 10);
    StarGraphics graphics;
    testBoard->DrawOverlay(graphics);

    // Three stars around the finished icon: two won, one not.
    ASSERT_EQ(graphics.placed.size(), 3u);
    EXPECT_EQ(graphics.placed[0].image, star);
    EXPECT_EQ(graphics.placed[1].image, star);
    EXPECT_EQ(graphics.placed[2].image, emptyStar);
    EXPECT_FLOAT_EQ(graphics.placed[1].x, at.x - 2.0f);
    EXPECT_FLOAT_EQ(graphics.placed[1].y, at.y - 35.0f);
    // The side stars are 45 degrees to either side, at the same height.
    EXPECT_NEAR(graphics.placed[0].y, graphics.placed[2].y, 1.0f);
    // The middle star stands 2 pixels left of the icon's centre, and the side stars lie evenly
    // around that same line.
    EXPECT_NEAR(graphics.placed[0].x + graphics.placed[2].x, 2.0f * (at.x - 2.0f), 1.5f);
    // On a circle of 35 pixels, 45 degrees to each side puts them 2 x 35 x 0.7071, about 49.5
    // pixels, apart.
    EXPECT_NEAR(std::abs(graphics.placed[0].x - graphics.placed[2].x), 2.0f * 35.0f * 0.7071f, 1.5f);

    std::vector<std::u16string> texts;
    for (const auto& call : graphics.Of(screentest::DrawCall::kText))
        texts.push_back(call.text);
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"Level 1", u"Stars 2 of 3"}));
    const auto text = graphics.Of(screentest::DrawCall::kText);
    // The hint is centred over the icon 55 pixels up; the title on the testBoard's width at y 25.
    EXPECT_EQ(text[0].x, static_cast<int>(at.x) - 7 * 6 / 2);
    EXPECT_EQ(text[0].y, static_cast<int>(at.y - 55.0f + 18.0f));
    EXPECT_TRUE(text[0].colorize);
    // "Stars 2 of 3" is 12 x 6 = 72 pixels wide, so it starts at (1024 - 72) / 2 = 476.
    EXPECT_EQ(text[1].x, (1024 - 12 * 6) / 2);
    EXPECT_EQ(text[1].y, 25);
}

TEST_F(SelectLevelTest, TheTrophyRoomsStopFollowsTheMapsRulesLikeALevel) {
    // Icon 3 leads to the trophy room (its file makes a trophy room board): the map asks only
    // for the profile's results, so the stop is unavailable until reached, carries the flag when
    // it is next and keeps it, since the room stores no result.
    folder.write("data/levels/level_2.xml", "<board level_type=\"trophyroom_board\"/>");
    // The map names level files by a relative path, so the current folder has to be the one that
    // holds the level_2.xml just written.
    const testsupport::CurrentFolder here(folder.path());
    struct Case {
        std::vector<std::pair<int, int>> results;
        std::vector<Mark> marks;
    } cases[] = {
        {{}, {Mark::kPlayable, Mark::kFlag, Mark::kUnavailable}},
        {{{0, 3}, {1, 2}}, {Mark::kFinished, Mark::kFinished, Mark::kFlag}},
    };
    for (const Case& c : cases) {
        // A profile of its own for each case, so that no result is carried over.
        CUserProfile player{u"Ann", nullptr};
        app.activeProfile = &player;
        for (const auto& [level, stars] : c.results)
            player.StoreLevelResult(level, stars);
        auto testBoard = MakeBoard(3);
        // The board has read its marks by now, and the local profile ends with this round of the
        // loop. Left in place, the pointer would outlive it.
        app.activeProfile = &profile;
        std::vector<Mark> marks;
        for (size_t i = 0; i < testBoard->GetIcons().size(); ++i)
            marks.push_back(MarkOf(*testBoard, i));
        EXPECT_EQ(marks, c.marks);
        // 0 for the first case and 6 for the second; the room itself adds no possible stars.
        EXPECT_EQ(testBoard->GetStarsPossible(), 3 * static_cast<int>(c.results.size()));
    }
    // Reached: named as the third stop, and a click opens the room.
    CUserProfile player{u"Ann", nullptr};
    app.activeProfile = &player;
    player.StoreLevelResult(0, 3);
    player.StoreLevelResult(1, 2);
    auto testBoard = MakeBoard(3);
    app.activeProfile = &profile;
    CDrawableObject* room = testBoard->GetIcons()[2];
    const CVector2 at = room->GetCentre();
    gMouseX = static_cast<int>(at.x);
    gMouseY = static_cast<int>(at.y);
    testBoard->OnMouseMove(gMouseX, gMouseY);
    Step(*testBoard, 10);
    screentest::RecordingGraphics graphics;
    testBoard->DrawOverlay(graphics);
    const auto texts = graphics.Of(screentest::DrawCall::kText);
    ASSERT_FALSE(texts.empty());
    // The hint is drawn before the title, so it is the first text. The third icon is level 2
    // counted from 0 and is shown as 3.
    EXPECT_EQ(texts[0].text, u"Level 3");
    testBoard->OnMouseDown(gMouseX, gMouseY, 1);
    // More than the 51 updates that a click takes to request its file.
    Step(*testBoard, 60);
    EXPECT_EQ(testBoard->GetRequestedPath(), "data/levels/level_2.xml");
}

TEST_F(SelectLevelTest, DigestFollowsTheBoardsState) {
    auto testBoard = MakeBoard(3);
    // Starts a new hasher every time, so that two values can be compared without the first one's
    // input in the second.
    auto digest = [&] {
        CDigestHasher hasher;
        testBoard->AddToDigest(hasher);
        return hasher.Value();
    };
    const auto before = digest();
    // Taking the digest must not change the board, or two in a row would differ.
    EXPECT_EQ(digest(), before);
    gMouseX = static_cast<int>(testBoard->GetIcons()[0]->GetCentre().x);
    gMouseY = static_cast<int>(testBoard->GetIcons()[0]->GetCentre().y);
    // A single update with the pointer on an icon raises the hint and starts the icon's growth,
    // which is enough to change the digest.
    Step(*testBoard);
    EXPECT_NE(digest(), before);
}

} // namespace
