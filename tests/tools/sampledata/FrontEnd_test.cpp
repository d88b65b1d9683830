// The front-end screens as the sample data lays them out: the town leads to the level map,
// the map's icons are numbered without gaps and stand where the map's road has its stops,
// every picture the boards ask for is there, the map's road leads through the campaign's levels
// to the trophy room, whose cabinet stands whole over its back button on every screen, and the
// credits have their texts and a link file the game accepts.
#include <gtest/gtest.h>

#include "game/world/objects/SceneFixture.h"

#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "SampleDataTestSupport.h"
#include "game/foundation/settings/LogicalScreen.h"
#include "game/foundation/texts/CGameTexts.h"
#include "game/screens/credits/LinkFiles.h"
#include "game/screens/trophyroom/CTrophyRoomMenu.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/town/workers/CTownWayPointRoutes.h"
#include "sampledata/art/FrontEndArt.h"
#include "support/CurrentFolder.h"
#include "support/TempFolder.h"

namespace {

using namespace sampledatatest;

TEST(SampleDataFrontEnd, BoardsAreOfTheirKindsAndHaveTheirScenes) {
    struct Case {
        const char* file;
        const char* kind;
    } cases[] = {
        {"data/town/town.xml", "town_board"},
        {"data/select_level/select_level.xml", "selectlevel_board"},
        {"data/levels/level_6.xml", "trophyroom_board"},
        {"data/credits/credits.xml", "credits_board"},
    };
    for (const Case& c : cases) {
        auto board = LoadTree(c.file);
        ASSERT_NE(board, nullptr) << c.file;
        EXPECT_EQ(Attr(*board, "level_type"), c.kind) << c.file;
        EXPECT_FALSE(SoundFile(Attr(*board, "music")).empty()) << c.file;
        auto scene = LoadTree(Attr(*board, "background"));
        ASSERT_NE(scene, nullptr) << c.file;
        for (int i = 0; i < scene->GetChildCount(); ++i) {
            const std::string image = Attr(*scene->GetChild(i), "image");
            // A town building names its scene; the scene's own pictures are checked below.
            if (image.ends_with(".xml"))
                EXPECT_NE(LoadTree(image), nullptr) << c.file << ": " << image;
            else
                EXPECT_FALSE(ImageFile(image).empty()) << c.file << ": " << image;
        }
    }
}

TEST(SampleDataFrontEnd, TownBuildingsHaveTheirSceneForEveryState) {
    // Every building of the town scene has its tuning record and, in its folder, a scene for
    // each look it can show: the site, and for a building the built look and both upgrades,
    // each with the look while the crew works on it; an obstacle its pile, the pile while it
    // is cleared and what is left once it is cleared. Every picture they name is
    // there. At least four buildings and an obstacle.
    auto scene = LoadTree("data/town/town_back.xml");
    ASSERT_NE(scene, nullptr);
    auto settings = LoadTree("data/game_settings.xml");
    ASSERT_NE(settings, nullptr);
    const CXmlNode* records = settings->FindChild("town_buildings");
    ASSERT_NE(records, nullptr);
    int buildings = 0;
    int obstacles = 0;
    for (int i = 0; i < scene->GetChildCount(); ++i) {
        const std::string image = Attr(*scene->GetChild(i), "image");
        const std::string prefix = "data/town_buildings/";
        if (!image.ends_with(".xml"))
            continue;
        ASSERT_TRUE(image.starts_with(prefix)) << image;
        const std::string name = image.substr(prefix.size(), image.find('/', prefix.size()) - prefix.size());
        const CXmlNode* record = records->FindChild(name);
        ASSERT_NE(record, nullptr) << name;
        const bool obstacle = Attr(*record, "obstacle") == "1";
        ++(obstacle ? obstacles : buildings);
        const std::vector<std::string> folders =
            obstacle ? std::vector<std::string>{"building_place", "building_process", "stay"}
                     : std::vector<std::string>{"building_place",   "building_process", "stay",
                                                "building_upgrade", "upgraded",         "building_upgrade_2",
                                                "upgraded2"};
        for (const std::string& folder : folders) {
            const std::string file = prefix + name + "/" + folder + "/back.xml";
            auto look = LoadTree(file);
            ASSERT_NE(look, nullptr) << file;
            for (int k = 0; k < look->GetChildCount(); ++k)
                EXPECT_FALSE(ImageFile(Attr(*look->GetChild(k), "image")).empty())
                    << file << ": " << Attr(*look->GetChild(k), "image");
        }
    }
    EXPECT_GE(buildings, 4);
    EXPECT_GE(obstacles, 1);
}

TEST(SampleDataFrontEnd, TownCrewsReachEveryWorkPointOverTheWorkerWayPoints) {
    // A crew walks from its home to the worker way point nearest each end of its walk (within
    // the routes' reach) and along linked way points between them; a work point without a way
    // point in reach, or on a part of the network the home's way point cannot reach, leaves its
    // worker at home and the building to fewer hands.
    const CVector2 home(835.0f, 495.0f); // where the town's crew lives once the house stands
    const float reach = CTownWayPointRoutes::kReach;
    auto scene = LoadTree("data/town/town_back.xml");
    ASSERT_NE(scene, nullptr);
    const auto pointOf = [](const std::string& text) {
        float x = 0.0f, y = 0.0f;
        EXPECT_EQ(std::sscanf(text.c_str(), "%f %f", &x, &y), 2) << text;
        return CVector2(x, y);
    };
    std::map<int, CVector2> wayPoints;
    std::map<int, std::vector<int>> links;
    std::vector<std::pair<std::string, CVector2>> workPoints;
    for (int i = 0; i < scene->GetChildCount(); ++i) {
        const CXmlNode& object = *scene->GetChild(i);
        const std::string image = Attr(object, "image");
        if (image == "images/town_buildings/markers/path_2") {
            const int id = std::atoi(Attr(object, "id").c_str());
            wayPoints[id] = pointOf(Attr(object, "center_pos"));
            for (const std::string& word : Words(Attr(object, "linked_to_id")))
                links[id].push_back(std::atoi(word.c_str()));
        } else if (image.starts_with("data/town_buildings/") && image.ends_with("/building_place/back.xml")) {
            const CVector2 corner = pointOf(Attr(object, "pos"));
            auto site = LoadTree(image);
            ASSERT_NE(site, nullptr) << image;
            for (int k = 0; k < site->GetChildCount(); ++k)
                if (Attr(*site->GetChild(k), "image") == "images/town_buildings/markers/path_2")
                    workPoints.emplace_back(image, corner + pointOf(Attr(*site->GetChild(k), "center_pos")));
        }
    }
    ASSERT_FALSE(workPoints.empty());
    const auto nearest = [&](const CVector2& at) {
        int found = -1;
        float best = reach * reach;
        for (const auto& [id, point] : wayPoints) {
            const float d = (point.x - at.x) * (point.x - at.x) + (point.y - at.y) * (point.y - at.y);
            if (d <= best) {
                best = d;
                found = id;
            }
        }
        return found;
    };
    const int start = nearest(home);
    ASSERT_GE(start, 0) << "no worker way point near the crew's home";
    std::set<int> reached{start};
    std::vector<int> open{start};
    while (!open.empty()) {
        const int id = open.back();
        open.pop_back();
        for (int next : links[id])
            if (wayPoints.count(next) != 0 && reached.insert(next).second)
                open.push_back(next);
    }
    for (const auto& [site, point] : workPoints) {
        const int goal = nearest(point);
        EXPECT_GE(goal, 0) << site << ": a work point at " << point.x << " " << point.y << " out of reach";
        EXPECT_TRUE(goal < 0 || reached.count(goal) != 0) << site << ": way point " << goal << " cut off";
    }
}

TEST(SampleDataFrontEnd, TownTrainRunsAlongTheRailwayAcrossTheTownClearOfTheBuildings) {
    // The railway spans the town's width; the engine (first, since the train's sound follows
    // it), its steam and the wagon each run once from out of sight beyond the west edge to out
    // of sight beyond the east edge on a level line, the wheels on the rails, and nothing of
    // the railway or the train ever overlaps a building in any of its looks.
    struct Area {
        float x0, y0, x1, y1;
    };
    const auto pointOf = [](const std::string& text) {
        float x = 0.0f, y = 0.0f;
        EXPECT_EQ(std::sscanf(text.c_str(), "%f %f", &x, &y), 2) << text;
        return CVector2(x, y);
    };
    auto scene = LoadTree("data/town/town_back.xml");
    ASSERT_NE(scene, nullptr);
    const std::vector<std::string> bounds = Words(Attr(*scene, "bounds"));
    ASSERT_EQ(bounds.size(), 4u);
    const float townWidth = std::strtof(bounds[2].c_str(), nullptr);
    std::vector<Area> buildings;
    std::optional<Area> railway;
    struct Part {
        std::string name;
        Area box;
        std::string animation;
    };
    std::vector<Part> train;
    for (int i = 0; i < scene->GetChildCount(); ++i) {
        const CXmlNode& object = *scene->GetChild(i);
        const std::string image = Attr(object, "image");
        const std::string name = image.substr(image.rfind('/') + 1);
        if (image.starts_with("data/town_buildings/")) {
            // Each look of the building is laid out from its corner within the scene's bounds.
            const CVector2 corner = pointOf(Attr(object, "pos"));
            const std::string folder = image.substr(0, image.rfind("/building_place/"));
            for (const char* look : {"building_place", "building_process", "stay", "upgraded", "upgraded2"}) {
                auto tree = LoadXmlTree(Ref(folder + "/" + look + "/back.xml"));
                if (!tree)
                    continue;
                const std::vector<std::string> size = Words(Attr(*tree, "bounds"));
                ASSERT_EQ(size.size(), 4u) << folder << " " << look;
                buildings.push_back({corner.x, corner.y, corner.x + std::strtof(size[2].c_str(), nullptr),
                                     corner.y + std::strtof(size[3].c_str(), nullptr)});
            }
            continue;
        }
        const PictureSize size = name == "iron_road_01" || name.starts_with("train_") || name == "wagon_big"
                                     ? SizeOfPicture(image)
                                     : PictureSize{};
        const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
        if (name == "iron_road_01") {
            const CVector2 corner = pointOf(Attr(object, "pos"));
            railway = Area{corner.x, corner.y, corner.x + w, corner.y + h};
        } else if (name.starts_with("train_") || name == "wagon_big") {
            const CVector2 centre = pointOf(Attr(object, "center_pos"));
            train.push_back({name,
                             {centre.x - w / 2, centre.y - h / 2, centre.x + w / 2, centre.y + h / 2},
                             Attr(object, "animation")});
        }
    }
    ASSERT_TRUE(railway.has_value());
    EXPECT_LE(railway->x0, 0.0f);
    EXPECT_GE(railway->x1, townWidth);
    ASSERT_GE(train.size(), 3u);
    EXPECT_EQ(train.front().name, "train_big");
    ASSERT_GE(buildings.size(), 5u);
    const auto overlaps = [](const Area& a, const Area& b) {
        return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
    };
    for (const Area& building : buildings) {
        EXPECT_FALSE(overlaps(*railway, building))
            << "the rails cross a building at " << building.x0 << " " << building.y0;
    }
    for (const Part& part : train) {
        SCOPED_TRACE(part.name);
        Keyframes keys;
        std::string why;
        ASSERT_TRUE(ReadKeyframeFile(Ref(part.animation), keys, why)) << part.animation << ": " << why;
        ASSERT_GE(keys.frames.size(), 2u);
        // Keyframe positions are in 1024ths of the width and 768ths of the height.
        const float startX = keys.frames.front()[0] * 1024.0f, endX = keys.frames.back()[0] * 1024.0f;
        EXPECT_LT(part.box.x1 + startX, 0.0f) << "seen before it starts";
        EXPECT_GT(part.box.x0 + endX, townWidth) << "seen when it ends";
        for (const auto& frame : keys.frames) {
            ASSERT_NEAR(frame[1] * 768.0f, 0.0f, 0.5f) << "off its level line";
            ASSERT_GE(frame[0] * 1024.0f, startX) << "running backwards";
        }
        // Swept across the town on its line, it passes every building by.
        const Area swept{part.box.x0 + startX, part.box.y0, part.box.x1 + endX, part.box.y1};
        for (const Area& building : buildings)
            EXPECT_FALSE(overlaps(swept, building))
                << "runs through a building at " << building.x0 << " " << building.y0;
        if (part.name != "train_smoke_1") {
            // Its wheels, at the bottom of the picture, stand on the railway.
            EXPECT_GT(part.box.y1, railway->y0);
            EXPECT_LT(part.box.y1, railway->y1);
        }
    }
}

TEST(SampleDataFrontEnd, TrophyRoomClaimsNoResult) {
    // The room stores nothing and cannot know a level's stars, so nothing in it is marked as a
    // level's.
    auto scene = LoadTree("data/trophy_room/trophy_room_back.xml");
    ASSERT_NE(scene, nullptr);
    auto board = LoadTree("data/levels/level_6.xml");
    ASSERT_NE(board, nullptr);
    for (const CXmlNode* file : {scene.get(), board.get()})
        for (int i = 0; i < file->GetChildCount(); ++i)
            EXPECT_EQ(Attr(*file->GetChild(i), "command_2"), "") << Attr(*file->GetChild(i), "image");
}

// The trophy room as the game shows it on the desktops it meets (5:4, 4:3, 16:10 and 16:9), each
// on the logical screen the game takes for it, where the room stands as its files place it: the
// room's picture covers the screen, its cabinet stands whole on the screen, clear of its edges,
// with the room's back button under it, and whatever else the room holds stands whole on the
// screen.
class SampleTrophyRoom : public ::testing::Test, public scenetest::SceneWorld {
protected:
    void SetUp() override {
        CopyReferenceData(folder_.path());
        ForEachPictureSize("images", [&](const std::string& name, int width, int height) {
            AddImage(name, width, height, 0xFF808080u);
        });
        // The room's picture is a JPEG.
        const PictureSize room = SizeOfPicture("images/trophy_room/room");
        AddImage("images/trophy_room/room", room.width, room.height, 0xFF806040u);
    }
    testsupport::TempFolder folder_;
};

TEST_F(SampleTrophyRoom, TheCabinetStandsWholeOverTheBackButtonOnEveryDesktop) {
    constexpr float kMargin = 16.0f;
    struct Desktop {
        int width, height;
    };
    for (const Desktop desktop :
         {Desktop{1024, 768}, Desktop{1280, 1024}, Desktop{1280, 800}, Desktop{1920, 1080}}) {
        const CLogicalScreen screen = ChooseLogicalScreen(desktop.width, desktop.height);
        SCOPED_TRACE(std::to_string(desktop.width) + "x" + std::to_string(desktop.height) + " shows " +
                     std::to_string(screen.width) + "x" + std::to_string(screen.height));
        app.width = screen.width;
        app.height = screen.height;
        app.wideScreen = screen.wide;
        const testsupport::CurrentFolder here(folder_.path());
        Ruba::CTrophyRoomMenu room("data/levels/level_6.xml");
        room.OnAttachedToManager(nullptr);
        const float width = static_cast<float>(screen.width);
        const float height = static_cast<float>(screen.height);
        int rooms = 0;
        for (const Ruba::CDrawableObject* object : room.GetObjects()) {
            const CVector2 at = object->GetTopLeft();
            const float right = at.x + static_cast<float>(object->GetFrameWidth());
            const float bottom = at.y + static_cast<float>(object->GetFrameHeight());
            if (object->GetName() != "room") {
                EXPECT_GE(at.x, kMargin) << object->GetName();
                EXPECT_LE(right, width - kMargin) << object->GetName();
                EXPECT_GE(at.y, kMargin) << object->GetName();
                EXPECT_LE(bottom, height - kMargin) << object->GetName();
                continue;
            }
            ++rooms;
            EXPECT_LE(at.x, 0.0f);
            EXPECT_GE(right, width);
            EXPECT_LE(at.y, 0.0f);
            EXPECT_GE(bottom, height);
            const float left = at.x + sampledata::kTrophyCabinet.left;
            const float end = at.x + sampledata::kTrophyCabinet.right;
            const float top = at.y + sampledata::kTrophyCabinet.top;
            const float foot = at.y + sampledata::kTrophyCabinet.bottom;
            const std::string cabinet =
                "the cabinet from " + std::to_string(left) + " to " + std::to_string(end);
            EXPECT_GE(left, kMargin) << cabinet;
            EXPECT_LE(end, width - kMargin) << cabinet;
            EXPECT_GE(top, kMargin) << cabinet;
            EXPECT_LE(foot, height - kMargin) << cabinet;
            // Back stands under the cabinet: the button's whole width lies within the cabinet's,
            // below it.
            const Ruba::CMyButton* back = room.GetBackButton();
            ASSERT_NE(back, nullptr);
            EXPECT_GE(static_cast<float>(back->GetX()), left) << cabinet;
            EXPECT_LE(static_cast<float>(back->GetX() + back->GetWidth()), end) << cabinet;
            EXPECT_GE(static_cast<float>(back->GetY()), foot) << cabinet;
        }
        EXPECT_EQ(rooms, 1);
    }
}

TEST(SampleDataFrontEnd, TutorialArrowEndsAboveTheFlagsHintBubble) {
    // The arrow is centred 80 pixels above the flag, the hint bubble starts 55 above it.
    EXPECT_LE(SizeOfPicture("images/dialogs/arrow_tutorial").height / 2, 80 - 55 - 2);
}

TEST(SampleDataFrontEnd, LevelIconsFollowTheRoadWithEveryLook) {
    auto scene = LoadTree("data/select_level/select_level_back.xml");
    ASSERT_NE(scene, nullptr);
    size_t icons = 0;
    for (int i = 0; i < scene->GetChildCount(); ++i) {
        const CXmlNode& object = *scene->GetChild(i);
        const std::string property = Attr(object, "command_2");
        if (property.empty())
            continue;
        ++icons;
        ASSERT_LE(icons, std::size(sampledata::kLevelIconPoints));
        EXPECT_EQ(property, "level_id " + std::to_string(icons));
        const sampledata::MapPoint at = sampledata::kLevelIconPoints[icons - 1];
        EXPECT_EQ(Attr(object, "center_pos"),
                  std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y)));
        for (const char* look : {"", "_over", "_down"})
            EXPECT_FALSE(ImageFile(Attr(object, "image") + look).empty()) << property << look;
    }
    EXPECT_EQ(icons, std::size(sampledata::kLevelIconPoints));
    for (const char* name : {"flag", "flag_over", "flag_down", "level_unavailable_icon", "star", "star_02",
                             "button_back", "button_back_over", "button_back_down"})
        EXPECT_FALSE(ImageFile(std::string("images/select_level/") + name).empty()) << name;
    for (const char* name :
         {"images/dialogs/arrow_tutorial", "images/credits/button_back", "images/credits/button_back_over",
          "images/credits/button_back_down", "images/hud/info_panels/resources_dialog_01_left",
          "images/hud/info_panels/resources_dialog_01_middle",
          "images/hud/info_panels/resources_dialog_01_right", "images/town_hud/button_play",
          "images/town_hud/button_profiles", "images/town_hud/button_menu", "images/town_hud/more_games"})
        EXPECT_FALSE(ImageFile(name).empty()) << name;
    EXPECT_TRUE(Exists(Ref("data/animations/tutorial_arrow.anm")));
}

TEST(SampleDataFrontEnd, MapLeadsThroughTheCampaignToTheTrophyRoom) {
    // Icon K opens data/levels/level_<K - 1>.xml: every icon but the last a level board, the
    // last the trophy room, with a look of its own; no board file lies beyond the road's end,
    // and no level file is left over from a longer road.
    auto scene = LoadTree("data/select_level/select_level_back.xml");
    ASSERT_NE(scene, nullptr);
    std::vector<std::string> icons;
    for (int i = 0; i < scene->GetChildCount(); ++i)
        if (!Attr(*scene->GetChild(i), "command_2").empty())
            icons.push_back(Attr(*scene->GetChild(i), "image"));
    ASSERT_GE(icons.size(), 6u);
    for (size_t k = 1; k <= icons.size(); ++k) {
        const std::string file = "data/levels/level_" + std::to_string(k - 1) + ".xml";
        auto board = LoadTree(file);
        ASSERT_NE(board, nullptr) << file;
        const bool last = k == icons.size();
        EXPECT_EQ(Attr(*board, "level_type"), last ? "trophyroom_board" : "game_board") << file;
        EXPECT_EQ(icons[k - 1] == "images/select_level/trophy_icon", last) << icons[k - 1];
    }
    // The levels of their own off the road (the rock pass, the wild pass) are no leftovers.
    const std::set<size_t> ownLevels = {10, 12};
    for (size_t k = icons.size(); k < icons.size() + 4; ++k)
        if (ownLevels.count(k) == 0) {
            EXPECT_FALSE(Exists(Ref("data/levels/level_" + std::to_string(k) + ".xml"))) << k;
        }
    // The trophy icon is its own picture, not a copy of a numbered one.
    const std::string trophy = ImageFile("images/select_level/trophy_icon");
    ASSERT_FALSE(trophy.empty());
    EXPECT_NE(ReadText(Ref(trophy)), ReadText(Ref(ImageFile("images/select_level/level_icon_1"))));
}

TEST(SampleDataFrontEnd, CreditsHaveTextsAndAnAcceptedLink) {
    CGameTexts texts;
    texts.Load(Ref("data/gametexts.txt"));
    for (const int id : {6, 9, 127, 129, 130, 156, 159, 160, 162, 163, 1100})
        EXPECT_TRUE(texts.HasText(id)) << id;
    int lines = 0;
    while (texts.HasText(1100 + lines))
        ++lines;
    EXPECT_GE(lines, 10);
    // The signpost of the credits scene names its link file.
    EXPECT_TRUE(IsLinkName("studio_site"));
    EXPECT_EQ(ParseLinkFile(ReadText(Ref("studio_site.url"))), "https://example.org/");
    EXPECT_FALSE(ImageFile("images/credits/studio_site_over").empty());
}

} // namespace
