// Every sample level as a player first sees it: its own level file, scene, tuning, layouts and
// dialogs on a level board, with the pictures made in memory at their real sizes (what the
// pointer hits is their extent), on the 1280-wide screen and on the 1024-wide one.
#include <gtest/gtest.h>

#include "SampleBoardFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/image/ZImage.h"
#include "game/foundation/boards/CSwitchableBoard.h"
#include "game/foundation/settings/LogicalScreen.h"
#include "game/foundation/texts/CGameTexts.h"
#include "game/foundation/tuning/CBuildingActionType.h"
#include "game/foundation/tuning/ResourceAmount.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/persons/CPerson.h"
#include "game/world/producers/CResourceProducer.h"
#include "game/world/route/CWayPoint.h"
#include "support/FakeGameDialogOwner.h"

namespace {

using namespace sampledatatest;

// The level files of game boards, campaign and scenario levels alike, with their level ids.
struct LevelFile {
    std::string path;
    int id;
};

std::vector<LevelFile> GameBoardLevels() {
    std::vector<LevelFile> levels;
    for (const std::string& file : FilesUnder(Ref("data/levels"))) {
        const size_t slash = file.rfind('/');
        const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
        if (name.rfind("level_", 0) != 0 || name.size() < 11 || name.substr(name.size() - 4) != ".xml")
            continue;
        const std::string digits = name.substr(6, name.size() - 10);
        if (digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::unique_ptr<CXmlNode> root = LoadTree("data/levels/" + file);
        if (!root || Attr(*root, "level_type") != "game_board")
            continue;
        levels.push_back({"data/levels/" + file, std::stoi(digits)});
    }
    return levels;
}

class SampleLevelPlay : public SampleBoardTest {
protected:
    void SetUp() override {
        SampleBoardTest::SetUp();
        AddPicturesUnder("images");
        CGameTexts texts;
        texts.Load(Ref("data/gametexts.txt"));
        for (int id = 0; id < 10000; ++id)
            if (!texts.GetText(id).empty())
                app.texts[id] = texts.GetText(id);
    }

    // The level on a new board laid out for a screen of the given width; a player who has won
    // it before gets no start dialog, so his first click is an ordinary click too.
    bool LoadLevel(const LevelFile& level, int width, bool wonBefore) {
        board.reset();
        app.width = width;
        app.wideScreen = width >= 1280;
        if (wonBefore)
            profile.StoreLevelResult(level.id, 3);
        board = std::make_unique<Ruba::CGameBoard>(level.path);
        // Placed over the screen as the board switch places it, before the set-up lays the goal
        // panel out for that width.
        static_cast<CSwitchableBoard&>(*board).PlaceBoard(0, 0, width, 768);
        // A loading screen that shows a tip waits for a click once everything is loaded.
        for (int i = 0; i < 3000 && board->Loading().IsActive(); ++i) {
            Step(1);
            board->Loading().AcknowledgeTip();
        }
        if (board->Loading().IsActive())
            return false;
        board->OnAttachedToManager(nullptr);
        return true;
    }

    // A click, and two updates for what it sets going.
    void Click(int x, int y) {
        SampleBoardTest::Click(x, y);
        Step(2);
    }

    // What a click at (x, y) has set going: persons sent to the building or producer under it,
    // or to an animal there (a bear fed, a wolf scared off), orders queued, a selection, or a
    // stock spent. (A level's own start may send persons elsewhere meanwhile.)
    std::string OrdersGiven(int x, int y, const ResourceAmount& stockBefore) {
        std::ostringstream what;
        auto under = [&](const IntRect& area) {
            return area.x <= x && x < area.x + area.width && area.y <= y && y < area.y + area.height;
        };
        for (CBuilding* building : board->GetLevelStructures().GetBuildings()) {
            const IntRect area = building->GetLayouts().GetRect();
            if (under(area) && board->GetPopulation().CountPersonsTargeting(building, true) > 0)
                what << " sent to " << building->GetTypeName() << " (" << area.x << " " << area.y << " "
                     << area.width << " x " << area.height << ")";
        }
        for (CResourceProducer* producer : board->GetLevelStructures().GetProducers()) {
            const IntRect area = producer->GetLayoutRect();
            if (under(area) && board->GetPopulation().CountPersonsTargeting(producer, true) > 0)
                what << " sent to a producer (" << area.x << " " << area.y << " " << area.width << " x "
                     << area.height << ")";
        }
        for (const CPerson* person : board->GetPopulation().GetPersons()) {
            const CInteractionObj* animal = person->GetPersonTarget();
            if (animal != nullptr && (person->IsWorker() || person->IsMainHero()) &&
                std::abs(animal->position.x - static_cast<float>(x)) < 80.0f &&
                std::abs(animal->position.y - static_cast<float>(y)) < 80.0f)
                what << " sent to an animal";
        }
        if (!board->GetOrderDesk().GetOrderQueue().empty())
            what << " queued";
        if (board->GetOrderDesk().GetSelectedObject() != nullptr)
            what << " selected";
        const ResourceAmount stock = board->GetLevelStock().GetStock();
        if (stock.Gold() != stockBefore.Gold() || stock.Food() != stockBefore.Food() ||
            stock.Wood() != stockBefore.Wood() || stock.Coal() != stockBefore.Coal())
            what << " stock changed";
        return what.str();
    }

    // The food in store and on its way there: lying on the map or still popping out.
    int FoodHeldAndLying() {
        int food = board->GetLevelStock().GetStock().Food();
        for (size_t i = 0; i < board->GetLevelStock().GetItemCount(); ++i)
            if (board->GetLevelStock().GetItem(i).GetResourceName() == "food")
                food += board->GetLevelStock().GetItem(i).GetAmount();
        return food;
    }

    // The HUD's bars as it draws them on a screen of the given width, 768 high: the goals' bar
    // along the bottom, the clock's panel from y 407 with the medals centred on x 54 beside it
    // (the Pioneer's clock), the stores centred along the top.
    static std::vector<std::pair<std::string, IntRect>> HudBars(int width) {
        const PictureSize hud = SizeOfPicture("images/hud/hud");
        const PictureSize stores = SizeOfPicture("images/hud/resources_panel");
        const PictureSize clock = SizeOfPicture("images/hud/time_panel_back");
        const PictureSize medal = SizeOfPicture("images/hud/medal");
        EXPECT_GT(hud.height, 0);
        return {
            {"the goals' bar", IntRect(0, 768 - hud.height + 1, width, hud.height)},
            {"the clock and medals",
             IntRect(0, 407, std::max(clock.width, 54 + medal.width / 2), clock.height)},
            {"the stores", IntRect((width - stores.width) / 2, 0, stores.width, stores.height)},
        };
    }

    // The bars and the HUD's buttons over the map of the loaded level: the menu button in the
    // bottom right corner and the abilities' buttons under the stores.
    std::vector<std::pair<std::string, IntRect>> HudPanels(int width) {
        std::vector<std::pair<std::string, IntRect>> panels = HudBars(width);
        auto rectOf = [](const Ruba::CMyButton& button) {
            return IntRect(button.GetX(), button.GetY(), button.GetWidth(), button.GetHeight());
        };
        const Ruba::CMyButton* menu = board->GetLevelHud().GetHudButton(CLevelHud::kToMenuButton);
        EXPECT_NE(menu, nullptr);
        if (menu != nullptr)
            panels.emplace_back("the menu button", rectOf(*menu));
        for (const auto& button : board->GetLevelHud().GetAbilityButtons())
            if (button->GetWidth() > 0)
                panels.emplace_back("an ability's button", rectOf(*button));
        return panels;
    }
};

bool Overlap(const IntRect& a, const IntRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string Describe(const IntRect& r) {
    std::ostringstream out;
    out << r.x << " " << r.y << ", " << r.width << " x " << r.height;
    return out.str();
}

// The middle half of an object's layout, which leaves room around its picture: what must stay
// in sight.
IntRect Middle(const IntRect& r) {
    return IntRect(r.x + r.width / 4, r.y + r.height / 4, r.width / 2, r.height / 2);
}

// The campaign's levels, the ones the level map's road leads through.
std::vector<LevelFile> CampaignLevels() {
    std::vector<LevelFile> levels;
    for (int id = 0; id <= 5; ++id)
        levels.push_back({"data/levels/level_" + std::to_string(id) + ".xml", id});
    return levels;
}

// "Click to start" breathes in the middle of the screen on either width until the first click,
// which, with no start dialog to open, is an ordinary click as well: nothing that takes an order
// may lie under the banner. The first click lands in its middle, the next ones cover the rest of
// it, each a click a player could have made to start the level.
TEST_F(SampleLevelPlay, NothingUnderTheStartBannerTakesAnOrder) {
    const std::vector<LevelFile> levels = GameBoardLevels();
    ASSERT_GT(levels.size(), 20u);
    for (const LevelFile& level : levels) {
        for (const int width : {1280, 1024}) {
            ASSERT_TRUE(LoadLevel(level, width, true)) << level.path;
            const Ruba::CDrawableObject* banner = board->GetLevelDialogs().GetStartHint();
            ASSERT_NE(banner, nullptr) << level.path;
            // The banner's extent at its largest breath (it swells by 6%).
            const IntRect drawn = banner->GetBounds(0.0f, 0.0f);
            const int cx = drawn.x + drawn.width / 2, cy = drawn.y + drawn.height / 2;
            EXPECT_EQ(cx, width / 2) << level.path;
            // The ribbon fills the picture's width and its middle three quarters of height.
            const int halfWidth = drawn.width * 53 / 100, halfHeight = drawn.height * 40 / 100;
            std::vector<std::pair<int, int>> points = {{cx, cy}};
            for (int y = cy - halfHeight; y <= cy + halfHeight; y += 8)
                for (int x = cx - halfWidth; x <= cx + halfWidth; x += 10)
                    points.emplace_back(x, y);
            const ResourceAmount stock = board->GetLevelStock().GetStock();
            for (const auto& [x, y] : points) {
                Click(x, y);
                const std::string what = OrdersGiven(x, y, stock);
                if (!what.empty()) {
                    ADD_FAILURE() << level.path << " at " << width << " wide: a click at " << x << " " << y
                                  << what;
                    break;
                }
                // A first click that opened a dialog (a level's own first-click dialog) was
                // taken by it, and so are the clicks after it.
                if (board->GetContext().Dialogs().GetOpenDialog() != nullptr)
                    break;
            }
        }
    }
}

// The rock pass's trading post trades only through its paid buttons: clicks on the post itself
// select it and show its buttons, but bring nothing however often they are made; a paid trade
// takes its gold and brings its food.
TEST_F(SampleLevelPlay, TheTradingPostGivesItsGoodsOnlyForAPaidTrade) {
    const LevelFile rockPass{"data/levels/level_10.xml", 10};
    ASSERT_TRUE(LoadLevel(rockPass, 1280, true));
    CBuilding* post = Building("indian_hut");
    ASSERT_NE(post, nullptr);
    const IntRect area = post->GetLayouts().GetRect();
    const int x = area.x + area.width / 2, y = area.y + area.height / 2;
    const int gold = board->GetLevelStock().GetStock().Gold(), food = FoodHeldAndLying();
    for (int click = 0; click < 3; ++click) {
        Click(x, y);
        EXPECT_EQ(board->GetOrderDesk().GetSelectedObject(), post);
        Step(800);
    }
    EXPECT_EQ(board->GetLevelStock().GetStock().Gold(), gold);
    EXPECT_EQ(FoodHeldAndLying(), food) << "the clicks on the post brought goods";
    // Its buttons are there, and the smallest trade is paid and delivered.
    Click(x, y);
    Ruba::CMyButton* trade = board->GetLevelActionButtons().GetActionButton(kActionBuyFood1);
    ASSERT_NE(trade, nullptr);
    for (int i = 0; i < 60 && trade->GetAlpha() < 1.0f; ++i) {
        Step(1);
        trade->Update();
    }
    ASSERT_TRUE(trade->IsVisible());
    board->OnButtonPress(Ruba::CGameBoard::kBuyFood1Button);
    EXPECT_EQ(board->GetLevelStock().GetStock().Gold(), gold - 5);
    ASSERT_TRUE(StepUntil([&] { return FoodHeldAndLying() > food; }, 3000));
    Step(800);
    EXPECT_EQ(FoodHeldAndLying(), food + 5);
}

// The rock pass keeps the neighbour's charge and the cutting out of sight until their moments:
// the charge fades in once the hero starts talking the toll gate round, the cutting shows once
// the blast has gone off, and the charge goes with the blast.
TEST_F(SampleLevelPlay, TheRockPassShowsTheChargeAndTheCuttingOnlyInTheirTurn) {
    // The keeper's blast as the game reads it: its 31 frames, 0.07 s each (the pictures made
    // here are single ones).
    const PictureSize boom = SizeOfPicture("images/persons/neighbor/boom/boom_0000");
    AddSequence("images/persons/neighbor/boom/boom_", 31, boom.width, boom.height, 0.07f);
    ASSERT_TRUE(LoadLevel({"data/levels/level_10.xml", 10}, 1280, true));
    // The blast's frames act on the board on the screen.
    app.currentBoard = board.get();
    struct OffTheScreen {
        scenetest::SceneApp& app;
        ~OffTheScreen() { app.currentBoard = nullptr; }
    } offTheScreen{app};
    auto seen = [](const Ruba::CDrawableObject* object) {
        return object->IsAlive() && object->GetStartDelay() <= 0.0f && object->GetAlpha() > 0.0f;
    };
    const std::vector<Ruba::CDrawableObject*> charges = board->FindDrawablesByName("dinamit_02");
    const std::vector<Ruba::CDrawableObject*> cuttings = board->FindDrawablesByName("cutting_01");
    ASSERT_EQ(charges.size(), 1u);
    ASSERT_EQ(cuttings.size(), 1u);
    Ruba::CDrawableObject* charge = charges.front();
    Ruba::CDrawableObject* cutting = cuttings.front();
    Step(100);
    EXPECT_FALSE(seen(charge));
    EXPECT_FALSE(seen(cutting));
    CBuilding* post = Building("neighbor");
    ASSERT_NE(post, nullptr);
    const IntRect area = post->GetLayouts().GetRect();
    Click(area.x + area.width / 2, area.y + area.height / 2);
    ASSERT_TRUE(StepUntil([&] { return post->GetState() == kBuildingConstruction; }, 3000));
    ASSERT_TRUE(StepUntil([&] { return seen(charge); }, 500));
    EXPECT_FALSE(seen(cutting));
    ASSERT_TRUE(StepUntil([&] { return post->IsBuilt(); }, 1000));
    EXPECT_TRUE(StepUntil([&] { return seen(cutting); }, 1000));
    EXPECT_TRUE(StepUntil([&] { return !seen(charge); }, 500));
}

// The camp's panel says what a hire takes and gives: the food of the camp's first action is
// the whole price, and as many settlers as one paid hire brings.
TEST_F(SampleLevelPlay, TheCampsPanelGivesWhatAHireTakesAndBrings) {
    ASSERT_TRUE(LoadLevel({"data/levels/level_10.xml", 10}, 1280, true));
    CBuilding* camp = Building("camp");
    ASSERT_NE(camp, nullptr);
    const IntRect area = camp->GetLayouts().GetRect();
    Click(area.x + area.width / 2, area.y + area.height / 2);
    ASSERT_EQ(board->GetOrderDesk().GetSelectedObject(), camp);
    Ruba::CMyButton* hire = board->GetLevelActionButtons().GetActionButton(kActionBuyWorker);
    ASSERT_NE(hire, nullptr);
    for (int i = 0; i < 60 && hire->GetAlpha() < 1.0f; ++i) {
        Step(1);
        hire->Update();
    }
    const int workers = board->GetPopulation().GetWorkerCount();
    const ResourceAmount before = board->GetLevelStock().GetStock();
    board->OnButtonPress(Ruba::CGameBoard::kBuyWorkerButton);
    ASSERT_FALSE(camp->GetSettings().actionButtons.empty());
    ResourceAmount paid;
    paid[Resource::kFood] = camp->GetSettings().actionButtons.front().cost.Food();
    EXPECT_GT(paid.Food(), 0);
    const ResourceAmount after = board->GetLevelStock().GetStock();
    for (Resource resource : {Resource::kGold, Resource::kFood, Resource::kWood, Resource::kCoal})
        EXPECT_EQ(before[resource] - after[resource], paid[resource]) << static_cast<int>(resource);
    Step(300);
    EXPECT_EQ(board->GetPopulation().GetWorkerCount() - workers, camp->GetSettings().resourceCount);
}

// The rainy heath's trading post opens its dialog at the first click: the mayor talks of the
// post, his arrow just above it, on either screen.
TEST_F(SampleLevelPlay, TheTradingPostsDialogTalksOfThePostAndPointsAtIt) {
    for (const int width : {1280, 1024}) {
        ASSERT_TRUE(LoadLevel({"data/levels/level_40.xml", 40}, width, true));
        CBuilding* post = Building("indian_hut");
        ASSERT_NE(post, nullptr);
        const IntRect area = post->GetLayouts().GetRect();
        Click(area.x + area.width / 2, area.y + area.height / 2);
        CGameDialog* dialog = board->GetContext().Dialogs().GetOpenDialog();
        ASSERT_NE(dialog, nullptr) << width;
        const CGameDialogPage* page = dialog->GetCurrentPage();
        ASSERT_NE(page, nullptr) << width;
        EXPECT_NE(page->text.find(u"trading post"), std::u16string::npos) << width;
        ASSERT_NE(page->arrow, nullptr) << width;
        const IntRect arrow = page->arrow->GetBounds(0.0f, 0.0f);
        const int middle = arrow.x + arrow.width / 2;
        EXPECT_GT(middle, area.x + area.width / 4) << width;
        EXPECT_LT(middle, area.x + area.width * 3 / 4) << width;
        EXPECT_LE(arrow.y + arrow.height, area.y + 10) << width;
        EXPECT_GE(arrow.y + arrow.height, area.y - 30) << width;
    }
}

// What a player must see and reach stays on the 1024-wide screen, where the scenes, laid out
// for 1280 pixels, move 128 to the left: every building and building place (those a level shows
// only later too) and every entry of the goal panel.
TEST_F(SampleLevelPlay, BuildingsAndGoalsFitTheNarrowScreen) {
    auto inside = [](const IntRect& area) {
        return area.x >= 0 && area.y >= 0 && area.x + area.width <= 1024 && area.y + area.height <= 768;
    };
    for (const LevelFile& level : GameBoardLevels()) {
        ASSERT_TRUE(LoadLevel(level, 1024, true)) << level.path;
        for (CBuilding* building : board->GetLevelStructures().GetBuildings()) {
            const IntRect area = building->GetLayouts().GetRect();
            EXPECT_TRUE(inside(area)) << level.path << ": " << building->GetTypeName() << " at " << area.x
                                      << " " << area.y << ", " << area.width << " x " << area.height;
        }
        for (const LevelGoal& goal : board->GetLevelGoals().GetGoals())
            EXPECT_TRUE(inside(goal.hitRect)) << level.path << ": goal entry at " << goal.hitRect.x << ", "
                                              << goal.hitRect.width << " wide";
    }
}

// What a picture shows: the smallest rectangle that holds its pixels of at least half opacity,
// in the picture's own coordinates (empty when the picture is missing or shows nothing).
IntRect ShownPart(const std::string& name) {
    ZImage picture;
    if (!DecodePicture(name, picture))
        return {};
    int left = picture.getWidth(), top = picture.getHeight(), right = -1, bottom = -1;
    for (int py = 0; py < picture.getHeight(); ++py)
        for (int px = 0; px < picture.getWidth(); ++px)
            if ((picture.getPixels()[static_cast<size_t>(py) * picture.getWidth() + px] >> 24) >= 128) {
                left = std::min(left, px);
                top = std::min(top, py);
                right = std::max(right, px);
                bottom = std::max(bottom, py);
            }
    return right < 0 ? IntRect() : IntRect(left, top, right - left + 1, bottom - top + 1);
}

IntRect Moved(const IntRect& r, int x, int y) {
    return IntRect(r.x + x, r.y + y, r.width, r.height);
}

// Every in-game dialog of the levels, as the game places it on either screen: its text box and
// the speaker beside it stand whole on the screen (the speaker's hat too) and off the level's
// HUD (what the stores' plank, the goals' bar and the clock with its medals show), and the
// parchment leaves a margin around the text, which the dialog sets from 45 pixels in to 25
// short of the box's right edge, up to four lines (the most a page's text fills) standing on
// rows 18 apart round y 85. The town's closing dialog, which opens over the town, stands whole on the screen
// too.
TEST_F(SampleLevelPlay, LevelDialogsStandWholeOnTheScreenOffTheHudWithAMarginAroundTheirText) {
    const PictureSize box = SizeOfPicture("images/dialogs/back");
    ASSERT_GT(box.width, 100);
    const IntRect boxShows = ShownPart("images/dialogs/back");
    const IntRect storesShow = ShownPart("images/hud/resources_panel");
    ASSERT_GT(storesShow.height, 0);
    int dialogs = 0;
    for (const int width : {1280, 1024}) {
        app.width = width;
        app.wideScreen = width == 1280;
        const std::vector<std::pair<std::string, IntRect>> bars = HudBars(width);
        const std::vector<std::pair<std::string, IntRect>> hud = {
            bars[0], bars[1], {"the stores", Moved(storesShow, bars[2].second.x, bars[2].second.y)}};
        for (const std::string& name : DialogFileNames()) {
            // The town's sign dialogs have a look and a place of their own.
            if (name.find('/') != std::string::npos)
                continue;
            SCOPED_TRACE(name + " at " + std::to_string(width));
            ++dialogs;
            const bool overTheLevel = name != "game_finished_dialog.xml";
            testsupport::FakeGameDialogOwner owner;
            CGameDialog dialog("data/game_dialogs/" + name, owner, nullptr, false);
            float x = 0.0f, y = 0.0f;
            dialog.GetBackPosition(x, y);
            const IntRect back(static_cast<int>(x), static_cast<int>(y), box.width, box.height);
            std::vector<std::pair<std::string, IntRect>> parts = {{"the box", back}};
            std::vector<std::pair<std::string, IntRect>> shown = {
                {"the box", Moved(boxShows, back.x, back.y)}};
            if (Ruba::CBaseBoard* speaker = dialog.GetSpeakerScene()) {
                parts.emplace_back("the speaker", speaker->GetBoardRect());
                // Each of its pictures where the speaker's scene stands.
                for (const Ruba::CDrawableObject* object : speaker->GetObjects()) {
                    const IntRect at = object->GetBounds(0.0f, 0.0f);
                    std::string picture = object->GetImagePath();
                    std::replace(picture.begin(), picture.end(), '\\', '/');
                    shown.emplace_back("the speaker", Moved(ShownPart(picture), at.x, at.y));
                }
            }
            for (const auto& [part, area] : parts) {
                EXPECT_GE(area.x, 0) << part << " at " << Describe(area);
                EXPECT_GE(area.y, 0) << part << " at " << Describe(area);
                EXPECT_LE(area.x + area.width, width) << part << " at " << Describe(area);
                EXPECT_LE(area.y + area.height, 768) << part << " at " << Describe(area);
            }
            if (!overTheLevel)
                continue;
            for (const auto& [part, area] : shown)
                for (const auto& [bar, under] : hud)
                    EXPECT_FALSE(Overlap(area, under)) << part << ", showing at " << Describe(area)
                                                       << ", over " << bar << " at " << Describe(under);
        }
    }
    EXPECT_GT(dialogs, 40);
    // The parchment: light and opaque wherever the text may run, and a margin beyond. The lines
    // stand on the rows the dialog sets them at, 18 apart, and the dialog font's letters reach a
    // capital's height (14 rows) above that row and a descender (4 rows) below it.
    const std::string file = ImageFile("images/dialogs/back");
    const std::vector<uint8_t> bytes = ReadBytes(Ref(file));
    ZImage picture;
    ASSERT_TRUE(picture.decode(ZImage::detectFormat(file.c_str()), bytes.data(), bytes.size()));
    constexpr int kMargin = 12, kRowMargin = 3, kLines = 4, kCapital = 14, kDescender = 4;
    const int left = 45 - kMargin, right = picture.getWidth() - 25 + kMargin;
    const int first = 85 - kLines * 17 / 2;
    const int top = first - kCapital - kRowMargin,
              bottom = first + (kLines - 1) * 18 + kDescender + kRowMargin;
    int dark = 0;
    for (int py = top; py < bottom; ++py)
        for (int px = left; px < right; ++px) {
            const uint32_t argb = picture.getPixels()[static_cast<size_t>(py) * picture.getWidth() + px];
            const int luma = (((argb >> 16) & 0xFF) * 3 + ((argb >> 8) & 0xFF) * 6 + (argb & 0xFF)) / 10;
            if ((argb >> 24) < 250 || luma < 150)
                ++dark;
        }
    EXPECT_EQ(dark, 0) << "the parchment ends within " << kMargin << " pixels beside the text or "
                       << kRowMargin << " above or below its letters";
}

// The level dialogs on the level each opens on, as the game places them on either screen: the
// HUD's bars (the goals along the bottom, the clock and medals on the left, the stores along
// the top) lie under none of the dialog's buttons, the mayor beside the box leaves the medals
// in sight, and a page that points at a building or producer (by its arrow, or by the target
// the game aims it at) covers neither the arrow nor the middle of what it points at with the
// box or the mayor.
TEST_F(SampleLevelPlay, LevelDialogsLeaveTheHudAndWhatTheyPointAtInSight) {
    // The tutorials of a robber, a wolf and an ability have their arrows moved by the game onto
    // what moves or onto the button; their placement is seen in their scenarios (the robber's
    // in the wild pass), so only their buttons and mayor are checked here.
    struct Case {
        const char* dialog;
        LevelFile level;
        bool arrowMovedByTheGame = false;
    };
    const Case cases[] = {
        {"lelel_0_tree_builded.xml", {"data/levels/level_0.xml", 0}},
        {"level_0_completed.xml", {"data/levels/level_0.xml", 0}},
        {"tutorial_resource_panel.xml", {"data/levels/level_0.xml", 0}},
        {"level_2_start.xml", {"data/levels/level_2.xml", 2}},
        {"level_3_start.xml", {"data/levels/level_3.xml", 3}},
        {"level_4_start.xml", {"data/levels/level_4.xml", 4}},
        {"level_4_home.xml", {"data/levels/level_4.xml", 4}},
        {"level_5_start.xml", {"data/levels/level_5.xml", 5}},
        {"tutorial_drop_resources.xml", {"data/levels/level_5.xml", 5}, true},
        {"tutorial_robber.xml", {"data/levels/level_12.xml", 12}, true},
        {"tutorial_wolf.xml", {"data/levels/level_12.xml", 12}, true},
        {"tutorial_lose_star.xml", {"data/levels/level_12.xml", 12}},
        {"level_14_start.xml", {"data/levels/level_14.xml", 14}},
        {"level_15_coal_mine_builded.xml", {"data/levels/level_15.xml", 15}},
        {"level_16_upgrade_dialog.xml", {"data/levels/level_16.xml", 16}},
        {"level_24_dialog_explosion.xml", {"data/levels/level_24.xml", 24}},
        {"level_25_sherif_dialog.xml", {"data/levels/level_25.xml", 25}},
        {"level_38_mayor_dialog.xml", {"data/levels/level_38.xml", 38}},
        {"level_40_trader.xml", {"data/levels/level_40.xml", 40}},
        {"tutorial_fast_run.xml", {"data/levels/level_40.xml", 40}, true},
        {"tutorial_froze_time.xml", {"data/levels/level_40.xml", 40}, true},
        {"tutorial_fast_work.xml", {"data/levels/level_13.xml", 13}, true},
        {"level_2_gold.xml", {"data/levels/scenarios/level_2.xml", 2}},
        {"level_4_dialog_gold_river.xml", {"data/levels/scenarios/level_4.xml", 4}},
        {"level_4_dialog_gold_river_builded.xml", {"data/levels/scenarios/level_4.xml", 4}},
        {"level_5_dialog_gold_mine.xml", {"data/levels/scenarios/level_5.xml", 5}},
        {"level_5_dialog_gold_mine_builded.xml", {"data/levels/scenarios/level_5.xml", 5}},
        {"level_6_coal.xml", {"data/levels/scenarios/level_6.xml", 6}},
        {"level_7_dialog_earthquake.xml", {"data/levels/scenarios/level_7.xml", 7}},
        {"level_7_sawmill_work.xml", {"data/levels/scenarios/level_7.xml", 7}},
        {"level_9_drilling_rig.xml", {"data/levels/scenarios/level_9.xml", 9}},
    };
    const PictureSize box = SizeOfPicture("images/dialogs/back");
    const PictureSize skip = SizeOfPicture("images/dialogs/button_skip");
    ASSERT_GT(box.width, 0);
    ASSERT_GT(skip.width, 0);
    for (const Case& c : cases) {
        for (const int width : {1280, 1024}) {
            SCOPED_TRACE(std::string(c.dialog) + " on " + c.level.path + " at " + std::to_string(width));
            ASSERT_TRUE(LoadLevel(c.level, width, true));
            const std::vector<std::pair<std::string, IntRect>> bars = HudBars(width);
            const IntRect& medals = bars[1].second;
            CGameDialog* dialog =
                board->GetLevelDialogs().StartDialog("data/game_dialogs/" + std::string(c.dialog), 0.0f);
            ASSERT_NE(dialog, nullptr);
            float x = 0.0f, y = 0.0f;
            dialog->GetBackPosition(x, y);
            const IntRect back(static_cast<int>(x), static_cast<int>(y), box.width, box.height);
            const IntRect button(back.x - 125, back.y + 191, skip.width, skip.height);
            for (const auto& [name, bar] : bars)
                EXPECT_FALSE(Overlap(button, bar))
                    << "a button at " << Describe(button) << " over " << name << " at " << Describe(bar);
            std::vector<IntRect> covers = {back};
            if (Ruba::CBaseBoard* speaker = dialog->GetSpeakerScene()) {
                const IntRect area = speaker->GetBoardRect();
                EXPECT_FALSE(Overlap(area, medals))
                    << "the mayor at " << Describe(area) << " covers the medals";
                covers.push_back(area);
            }
            for (int i = 0; i < dialog->GetPageCount(); ++i) {
                const CGameDialogPage& page = dialog->GetPage(i);
                if (page.arrow == nullptr || c.arrowMovedByTheGame)
                    continue;
                const IntRect arrow = page.arrow->GetBounds(0.0f, 0.0f);
                // What the arrow's tip touches: below it, or above it when it is turned over.
                const bool up = std::fabs(page.arrow->GetAngle()) > 90.0f;
                const int tipX = arrow.x + arrow.width / 2,
                          tipY = up ? arrow.y - 10 : arrow.y + arrow.height + 10;
                std::vector<IntRect> pointed;
                auto under = [&](const IntRect& r) {
                    return r.x <= tipX && tipX < r.x + r.width && r.y <= tipY && tipY < r.y + r.height;
                };
                for (CBuilding* building : board->GetLevelStructures().GetBuildings())
                    if (building == page.target || under(building->GetLayouts().GetRect()))
                        pointed.push_back(Middle(building->GetLayouts().GetRect()));
                for (CResourceProducer* producer : board->GetLevelStructures().GetProducers())
                    if (producer == page.target || under(producer->GetLayoutRect()))
                        pointed.push_back(Middle(producer->GetLayoutRect()));
                for (const IntRect& cover : covers) {
                    EXPECT_FALSE(Overlap(cover, arrow)) << "page " << i + 1 << ": the arrow at "
                                                        << Describe(arrow) << " under " << Describe(cover);
                    for (const IntRect& object : pointed)
                        EXPECT_FALSE(Overlap(cover, object))
                            << "page " << i + 1 << ": what it points at, " << Describe(object) << ", under "
                            << Describe(cover);
                }
            }
        }
    }
}

// A level dialog also leaves in sight what it sends the player to, on either screen: neither its
// box nor the mayor covers the middle of a hill, bush or pine whose resource a goal still open
// when it opens asks for, nor of a building place or obstacle such a goal asks to build or clear,
// nor of an object of a kind its pages' words send the player to ("fell the pines" names the
// pines; a table here, per dialog), nor, where its words name them, a wolf, its way and its hover
// panel or the abilities' buttons. The table holds every dialog that opens on a campaign level,
// each on the level it opens on (the lost-medal page on each of them: it opens on any in the
// Pioneer's game), and every start dialog a campaign level's file names.
TEST_F(SampleLevelPlay, LevelDialogsLeaveWhatTheirGoalsAndWordsSendThePlayerToInSight) {
    struct Case {
        std::string dialog;
        int level;
        size_t openGoalsFrom;           // the goals before this one are met when it opens
        std::vector<std::string> named; // the kinds its words send the player to
    };
    std::vector<Case> cases = {
        {"lelel_0_tree_builded.xml", 0, 1, {"pine_tree", "fruits_bush", "farm"}},
        {"tutorial_resource_panel.xml", 0, 1, {}},
        {"level_0_completed.xml", 0, 3, {}},
        {"tutorial_wolf.xml", 1, 0, {"wolf"}},
        {"level_2_start.xml", 2, 0, {"camp", "farm"}},
        {"level_3_start.xml", 3, 0, {"farm", "pine_tree", "gold_hill"}},
        {"level_4_start.xml", 4, 0, {"fallen_tree"}},
        {"level_4_home.xml", 4, 2, {"gold_hill"}},
        {"level_5_start.xml", 5, 0, {"pine_tree", "farm", "gold_hill", "ability buttons"}},
        {"tutorial_drop_resources.xml", 5, 0, {"ability buttons"}},
    };
    for (const LevelFile& level : CampaignLevels())
        cases.push_back({"tutorial_lose_star.xml", level.id, 0, {}});
    // Every start dialog of a campaign level and every dialog one of its goals opens is there.
    for (const LevelFile& level : CampaignLevels()) {
        const std::unique_ptr<CXmlNode> root = LoadTree(level.path);
        ASSERT_NE(root, nullptr) << level.path;
        std::vector<std::string> files = {Attr(*root, "dialog")};
        if (const CXmlNode* goals = root->FindChild("goals"))
            for (int i = 0; i < goals->GetChildCount(); ++i)
                files.push_back(Attr(*goals->GetChild(i), "start_dialog_xml"));
        for (const std::string& file : files) {
            if (file.empty())
                continue;
            const std::string name = file.substr(file.rfind('/') + 1);
            EXPECT_TRUE(std::any_of(cases.begin(), cases.end(),
                                    [&](const Case& c) { return c.dialog == name && c.level == level.id; }))
                << level.path << " opens " << file << ", which the table leaves out";
        }
    }
    // The resource each producer kind yields, from the tuning.
    std::map<std::string, std::string> resourceOfKind;
    {
        auto settings = LoadTree("data/game_settings.xml");
        ASSERT_NE(settings, nullptr);
        const CXmlNode* producers = settings->FindChild("resource_producers_settings");
        ASSERT_NE(producers, nullptr);
        for (int i = 0; i < producers->GetChildCount(); ++i)
            resourceOfKind[producers->GetChild(i)->name] = Attr(*producers->GetChild(i), "resource_name");
    }
    const PictureSize box = SizeOfPicture("images/dialogs/back");
    ASSERT_GT(box.width, 0);
    for (const Case& c : cases) {
        const LevelFile level = CampaignLevels()[static_cast<size_t>(c.level)];
        auto named = [&](const std::string& kind) {
            return std::find(c.named.begin(), c.named.end(), kind) != c.named.end();
        };
        for (const int width : {1280, 1024}) {
            SCOPED_TRACE(c.dialog + " on " + level.path + " at " + std::to_string(width));
            ASSERT_TRUE(LoadLevel(level, width, true));
            std::vector<std::string> wanted;
            const std::vector<LevelGoal>& goals = board->GetLevelGoals().GetGoals();
            for (size_t i = c.openGoalsFrom; i < goals.size(); ++i)
                if (!goals[i].done && !goals[i].needName.empty())
                    wanted.push_back(goals[i].needName);
            auto sent = [&](const std::string& kind, const std::string& yields) {
                return named(kind) ||
                       std::find_if(wanted.begin(), wanted.end(), [&](const std::string& need) {
                           return need == kind || (!yields.empty() && need == yields);
                       }) != wanted.end();
            };
            std::vector<std::pair<std::string, IntRect>> sought;
            std::set<std::string> kindsThere;
            for (CResourceProducer* producer : board->GetLevelStructures().GetProducers()) {
                kindsThere.insert(producer->GetKindName());
                if (sent(producer->GetKindName(), resourceOfKind[producer->GetKindName()]))
                    sought.emplace_back(producer->GetKindName(), Middle(producer->GetLayoutRect()));
            }
            for (CBuilding* building : board->GetLevelStructures().GetBuildings()) {
                kindsThere.insert(building->GetTypeName());
                if (sent(building->GetTypeName(), ""))
                    sought.emplace_back(building->GetTypeName(), Middle(building->GetLayouts().GetRect()));
            }
            // A wolf is sought where it stands, along its way to the way points it keeps to and
            // under its hover panel, which stands 100 above it and ends at x 1000 at the most.
            for (const CPerson* person : board->GetPopulation().GetPersons()) {
                if (!person->IsWolf())
                    continue;
                kindsThere.insert("wolf");
                if (!named("wolf"))
                    continue;
                const CVector2 at = person->GetPosition();
                float left = at.x, top = at.y, right = at.x, bottom = at.y;
                for (const CWayPoint* point : person->Motion().GetWayList()) {
                    left = std::min(left, point->x);
                    top = std::min(top, point->y);
                    right = std::max(right, point->x);
                    bottom = std::max(bottom, point->y);
                }
                sought.emplace_back("wolf's way",
                                    IntRect(static_cast<int>(left) - 40, static_cast<int>(top) - 60,
                                            static_cast<int>(right - left) + 80,
                                            static_cast<int>(bottom - top) + 70));
                const int panelRight = std::min(static_cast<int>(at.x) + 150, 1000);
                sought.emplace_back("wolf's hover panel",
                                    IntRect(panelRight - 300, static_cast<int>(at.y) - 100, 300, 90));
            }
            for (const auto& button : board->GetLevelHud().GetAbilityButtons()) {
                kindsThere.insert("ability buttons");
                if (named("ability buttons"))
                    sought.emplace_back("ability's button", IntRect(button->GetX(), button->GetY(),
                                                                    button->GetWidth(), button->GetHeight()));
            }
            for (const std::string& kind : c.named)
                EXPECT_EQ(kindsThere.count(kind), 1u)
                    << "the words name " << kind << ", which is not on the level";
            CGameDialog* dialog = board->GetLevelDialogs().StartDialog("data/game_dialogs/" + c.dialog, 0.0f);
            ASSERT_NE(dialog, nullptr);
            float x = 0.0f, y = 0.0f;
            dialog->GetBackPosition(x, y);
            std::vector<std::pair<std::string, IntRect>> covers = {
                {"the box", IntRect(static_cast<int>(x), static_cast<int>(y), box.width, box.height)}};
            if (Ruba::CBaseBoard* speaker = dialog->GetSpeakerScene())
                covers.emplace_back("the mayor", speaker->GetBoardRect());
            for (const auto& [coverName, cover] : covers)
                for (const auto& [name, object] : sought)
                    EXPECT_FALSE(Overlap(cover, object))
                        << "the middle of a " << name << " at " << Describe(object) << " under " << coverName
                        << " at " << Describe(cover);
        }
    }
}

// The campaign's levels as the game shows them on every desktop shape it meets (5:4 and 4:3
// desktops get the 1024-wide screen, which shows the middle 1024 of the scene's 1280 pixels and
// does not scroll): every building and building place, every hill, bush and pine, and every wolf,
// bear or robber where it stands and at each way point it keeps to, lies whole on the screen and
// clear of the HUD's bars and buttons, so that whatever a goal, a page or a script sends the
// player to is seen whole and clicked without a hunt.
TEST_F(SampleLevelPlay, CampaignObjectsLieWholeInTheViewClearOfTheHud) {
    struct Desktop {
        int width, height;
    };
    for (const LevelFile& level : CampaignLevels()) {
        for (const Desktop desktop :
             {Desktop{1024, 768}, Desktop{1280, 1024}, Desktop{1280, 800}, Desktop{1920, 1080}}) {
            const CLogicalScreen screen = ChooseLogicalScreen(desktop.width, desktop.height);
            SCOPED_TRACE(level.path + " on a " + std::to_string(desktop.width) + "x" +
                         std::to_string(desktop.height) + " desktop, " + std::to_string(screen.width) +
                         " wide");
            ASSERT_TRUE(LoadLevel(level, screen.width, true));
            std::vector<std::pair<std::string, IntRect>> objects;
            for (CBuilding* building : board->GetLevelStructures().GetBuildings())
                objects.emplace_back(building->GetTypeName(), building->GetLayouts().GetRect());
            for (CResourceProducer* producer : board->GetLevelStructures().GetProducers())
                objects.emplace_back(producer->GetKindName(), producer->GetLayoutRect());
            for (const CPerson* person : board->GetPopulation().GetPersons()) {
                if (!person->IsWolf() && !person->IsBear() && !person->IsRobber())
                    continue;
                // Drawn centred on where it stands, as its standing picture.
                const PictureSize size =
                    SizeOfPicture("images/persons/" + person->GetKindName() + "/stay/stay_0000");
                ASSERT_GT(size.width, 0) << person->GetKindName();
                auto at = [&](float x, float y) {
                    return IntRect(static_cast<int>(x) - size.width / 2,
                                   static_cast<int>(y) - size.height / 2, size.width, size.height);
                };
                objects.emplace_back(person->GetKindName(),
                                     at(person->GetPosition().x, person->GetPosition().y));
                for (const CWayPoint* point : person->Motion().GetWayList())
                    objects.emplace_back(person->GetKindName() + " at its way point", at(point->x, point->y));
            }
            ASSERT_GT(objects.size(), 3u);
            const std::vector<std::pair<std::string, IntRect>> panels = HudPanels(screen.width);
            for (const auto& [name, area] : objects) {
                EXPECT_TRUE(area.x >= 0 && area.y >= 0 && area.x + area.width <= screen.width &&
                            area.y + area.height <= screen.height)
                    << name << " at " << Describe(area) << " is not whole on the screen";
                for (const auto& [panel, panelArea] : panels)
                    EXPECT_FALSE(Overlap(area, panelArea)) << name << " at " << Describe(area) << " under "
                                                           << panel << " at " << Describe(panelArea);
            }
        }
    }
}

// The supply plane's tutorial stands while the player may call the plane, so neither its box nor
// the mayor covers where a parcel lands: on the screen, within 100 pixels of its drop (x 400
// when the plane flies west, 650 when it flies east) and between y 550 and 630, its parachute
// reaching 75 above that and its pictures 30 to either side.
TEST_F(SampleLevelPlay, TheSupplyPlanesTutorialLeavesWhereParcelsLandInSight) {
    const IntRect landing(400 - 100 - 30, 550 - 75, 650 - 400 + 200 + 60, 630 - 550 + 75 + 5);
    const PictureSize box = SizeOfPicture("images/dialogs/back");
    ASSERT_GT(box.width, 0);
    for (const int width : {1280, 1024}) {
        SCOPED_TRACE(width);
        ASSERT_TRUE(LoadLevel({"data/levels/level_5.xml", 5}, width, true));
        CGameDialog* dialog =
            board->GetLevelDialogs().StartDialog("data/game_dialogs/tutorial_drop_resources.xml", 0.0f);
        ASSERT_NE(dialog, nullptr);
        float x = 0.0f, y = 0.0f;
        dialog->GetBackPosition(x, y);
        EXPECT_FALSE(
            Overlap(IntRect(static_cast<int>(x), static_cast<int>(y), box.width, box.height), landing))
            << "the box at " << x << " " << y;
        ASSERT_NE(dialog->GetSpeakerScene(), nullptr);
        const IntRect mayor = dialog->GetSpeakerScene()->GetBoardRect();
        EXPECT_FALSE(Overlap(mayor, landing)) << "the mayor at " << mayor.x << " " << mayor.y;
    }
}

} // namespace
