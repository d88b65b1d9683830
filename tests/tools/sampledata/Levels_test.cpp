// The sample levels read by the game's own readers, over a copy of the data (reading keyframe
// files leaves binary copies beside them, which the reference must not get): each level file
// is a level board with goals that its own scene can meet; every scene object shows a real
// picture, not the stand-in for a missing one; what the classification tables make of the
// objects (buildings, producers, persons, animals) loads its settings, its layouts in every
// state it can reach, its worked stages and its frames, and stands by a way point; and the
// way-point graphs hang together. A broken name anywhere in the chain fails here.
#include <gtest/gtest.h>

#include "support/ZD3D9TestHost.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

#include "SampleDataTestSupport.h"
#include "engine/system/ZSystem.h"
#include "game/foundation/catalogues/CImageCatalogue.h"
#include "game/foundation/catalogues/FrameSequences.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/queries/SettingsQueries.h"
#include "game/foundation/texts/CGameTexts.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/world/animals/CAnimal.h"
#include "game/world/animation/CAnimation.h"
#include "game/world/animation/CAnimationCache.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingLayoutBoards.h"
#include "game/world/classify/LevelObjectTables.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
#include "game/world/producers/CResourceProducer.h"
#include "game/world/route/CPathFinder.h"
#include "game/world/route/CWayPoint.h"
#include "support/FakeGameDialogOwner.h"
#include "support/FakeGameServices.h"
#include "support/FakeLevel.h"
#include "support/FakeSceneBoard.h"
#include "support/PersonAccess.h"
#include "support/TempFolder.h"

namespace {

using namespace sampledatatest;

const char* const kLevels[] = {
    "data/levels/level_0.xml",  "data/levels/level_1.xml",  "data/levels/level_2.xml",
    "data/levels/level_3.xml",  "data/levels/level_4.xml",  "data/levels/level_5.xml",
    "data/levels/level_12.xml", "data/levels/level_26.xml", "data/levels/level_40.xml"};
const std::set<std::string> kResources = {"gold", "food", "wood", "coal"};
const std::set<std::string> kGoalTypes = {"build_n_buildings", "collect_n_resources", "buy_n_workers",
                                          "free_n_workers", "produce_resource_from_building"};

class SampleDataLevels : public ::testing::Test {
protected:
    SampleDataLevels() : savedRenderer_(gRendererType) {
        gRendererType = ZSystem::kRendererD3D9;
        std::filesystem::copy(Reference(), copy_.path(), std::filesystem::copy_options::recursive);
        folder_ = std::make_unique<InFolder>(copy_.path());
        catalogue_.LoadDefaultImage();
        services_.catalogue = &catalogue_;
        LoadGameSettings("data/game_settings.xml");
    }
    ~SampleDataLevels() override {
        gFrameSequenceCache.clear();
        DestroyAnimationCache();
        ResetGameSettings();
        folder_.reset();
        gRendererType = savedRenderer_;
    }

    // A picture the catalogue found, not its stand-in for a missing one.
    bool IsReal(const CImageEntry& entry) const {
        return entry.image != nullptr && entry.image != catalogue_.GetDefaultImage();
    }
    // An object's picture is real: the catalogue's entry for its image path, which the object
    // was given (an emitter object shows particles, not a picture of its own).
    bool ShowsRealPicture(Ruba::CDrawableObject& object) {
        return object.Emitter().IsEmitterObject() ||
               IsReal(catalogue_.GetImage(object.GetImagePath(), false, true, false));
    }

    // One level: its file, its scene's objects loaded as the board loads them, and its two
    // way-point graphs linked as the board links them.
    struct Level {
        int id = 0;
        std::unique_ptr<CXmlNode> file;
        std::unique_ptr<CXmlNode> scene;
        std::vector<std::unique_ptr<Ruba::CDrawableObject>> objects;
        std::vector<std::unique_ptr<CWayPoint>> main, animal;
    };

    Level Load(const std::string& file) {
        Level level;
        level.id = std::atoi(file.substr(file.rfind('_') + 1).c_str());
        level.file = LoadXmlTree(file);
        EXPECT_NE(level.file, nullptr) << file;
        if (!level.file)
            return level;
        level.scene = LoadXmlTree(Attr(*level.file, "background"));
        EXPECT_NE(level.scene, nullptr) << file << ": the background";
        if (!level.scene)
            return level;
        std::map<int, CWayPoint*> byId;
        std::vector<std::pair<CWayPoint*, std::vector<int>>> links;
        for (const auto& element : level.scene->children) {
            if (element->name != "Object")
                continue;
            auto object = std::make_unique<Ruba::CDrawableObject>("", &board_);
            object->LoadFromXml(*element);
            if (object->isWayPointObject && object->wayPointList <= 2) {
                auto& list = object->wayPointList == 1 ? level.main : level.animal;
                list.push_back(std::make_unique<CWayPoint>(object->GetCentre().x, object->GetCentre().y,
                                                           object->id, nullptr));
                EXPECT_TRUE(byId.emplace(object->id, list.back().get()).second)
                    << file << ": way point id " << object->id << " twice";
                links.emplace_back(list.back().get(), object->linkedIds);
            }
            level.objects.push_back(std::move(object));
        }
        for (const auto& [node, ids] : links)
            for (int id : ids) {
                auto found = byId.find(id);
                EXPECT_TRUE(found != byId.end()) << file << ": way point " << node->id << " links to " << id;
                if (found == byId.end())
                    continue;
                node->AddNeighbour(found->second);
                found->second->AddNeighbour(node);
            }
        UseGraphsOf(level);
        return level;
    }

    // The fake level's routes hold this level's graphs.
    void UseGraphsOf(const Level& level) {
        fake_.routes.mainWayPoints.clear();
        fake_.routes.animalWayPoints.clear();
        for (const auto& node : level.main)
            fake_.routes.mainWayPoints.push_back(node.get());
        for (const auto& node : level.animal)
            fake_.routes.animalWayPoints.push_back(node.get());
        fake_.status.levelId = level.id;
    }

    // Every object of a building's or producer's layout file shows a real picture.
    void ExpectRealPictures(const std::string& layoutFile) {
        auto layout = LoadXmlTree(layoutFile);
        ASSERT_NE(layout, nullptr) << layoutFile;
        int objects = 0;
        for (const auto& element : layout->children) {
            if (element->name != "Object")
                continue;
            ++objects;
            Ruba::CDrawableObject object("", &board_);
            object.LoadFromXml(*element);
            EXPECT_TRUE(ShowsRealPicture(object)) << layoutFile << ": " << Attr(*element, "image");
        }
        EXPECT_GE(objects, 1) << layoutFile;
    }

    // A frame set a person plays, with every direction it draws.
    void ExpectInteraction(CPerson& person, const std::string& action) {
        person.Look().LoadInteractionAnimations(action, false, true);
        const CDirectionalAnimation& set = person.Look().GetInteractionAnimations().at(action);
        const std::string what = person.GetKindName() + " " + action;
        EXPECT_GT(set.down.Count(), 0) << what;
        // A set drawn one way only has its down frames in up and right too.
        const bool oneWay = set.rightUp.Count() == 0 && set.rightDown.Count() == 0 &&
                            set.up.Count() == set.down.Count() && set.right.Count() == set.down.Count();
        if (!oneWay) {
            for (const CFrameAnimation* frames : {&set.up, &set.right, &set.rightUp, &set.rightDown})
                EXPECT_GT(frames->Count(), 0) << what;
        }
    }

    // One of the person's frame sets by name ("stay2", "walkUp", ...).
    static const CFrameAnimation& Frames(CPerson& person, const std::string& name) {
        return testsupport::PersonAccess::Frames(person, name);
    }

    void ExpectWalks(CPerson& person, const std::string& set) {
        person.Look().LoadWalkAnimations(set);
        for (const CFrameAnimation* frames :
             {&Frames(person, "walkUp"), &Frames(person, "walkDown"), &Frames(person, "walkRight"),
              &Frames(person, "walkRightUp"), &Frames(person, "walkRightDown")})
            EXPECT_GT(frames->Count(), 0) << person.GetKindName() << " " << set;
    }

    int savedRenderer_;
    ZD3D9TestHost host_{32, 32};
    testsupport::TempFolder copy_;
    std::unique_ptr<InFolder> folder_;
    CImageCatalogue catalogue_;
    testsupport::FakeGameServices services_;
    testsupport::FakeSceneBoard board_;
    testsupport::FakeLevel fake_;
};

TEST_F(SampleDataLevels, LevelFilesAreLevelBoardsWhoseGoalsTheirScenesCanMeet) {
    CGameTexts texts;
    texts.Load("data/gametexts.txt");
    for (const char* file : kLevels) {
        SCOPED_TRACE(file);
        Level level = Load(file);
        ASSERT_NE(level.scene, nullptr);
        const CXmlNode& root = *level.file;
        EXPECT_EQ(Attr(root, "level_type"), "game_board");
        EXPECT_FALSE(SoundFile(Attr(root, "music")).empty());
        const int workers = std::atoi(Attr(root, "workers_at_main_building").c_str());
        EXPECT_GE(workers, 1);
        EXPECT_LE(workers, std::atoi(Attr(root, "workers_at_main_building_max").c_str()));
        EXPECT_GT(std::atof(Attr(root, "gold_time").c_str()), 0.0);
        for (const std::string& id : Words(Attr(root, "happy_pathes_id"))) {
            EXPECT_NE(FindWayPointById(fake_.routes.mainWayPoints, std::atoi(id.c_str())), nullptr)
                << "happy path " << id;
        }

        // What the scene holds, by building type and by the resource that something yields.
        std::map<std::string, int> buildings;
        std::set<std::string> yielded;
        for (const auto& object : level.objects) {
            std::string type, state;
            if (ClassifyBuildingImage(object->GetImagePath(), type, state)) {
                const std::string base = GetBuildingBaseName(type);
                ++buildings[base];
                if (gBuildingsSettings.count(base))
                    yielded.insert(gBuildingsSettings.at(base).resourceName);
            }
            if (HasResourceProducerSettings(object->GetName()))
                yielded.insert(gResourceProducersSettings.at(object->GetName()).resourceName);
        }
        EXPECT_EQ(buildings["camp"], 1) << "one camp, the main building";

        const CXmlNode* goals = root.FindChild("goals");
        ASSERT_NE(goals, nullptr);
        ASSERT_GE(goals->GetChildCount(), 2);
        std::set<std::string> types;
        for (int i = 0; i < goals->GetChildCount(); ++i) {
            const CXmlNode& goal = *goals->GetChild(i);
            const std::string type = Attr(goal, "type"), name = Attr(goal, "need_name");
            const int need = std::atoi(Attr(goal, "need_count").c_str());
            SCOPED_TRACE(type + " " + name);
            EXPECT_TRUE(kGoalTypes.count(type));
            types.insert(type);
            EXPECT_GT(need, 0);
            EXPECT_TRUE(texts.HasText(std::atoi(Attr(goal, "text").c_str()))) << "goal text";
            if (type == "build_n_buildings") {
                EXPECT_GE(buildings[name], need) << "not enough places to build on";
            } else if (type == "collect_n_resources") {
                EXPECT_TRUE(kResources.count(name));
                EXPECT_TRUE(yielded.count(name)) << "nothing in the level yields it";
            }
            for (const std::string& enabled : Words(Attr(goal, "enable_level_task_id"))) {
                EXPECT_GE(std::atoi(enabled.c_str()), 1);
                EXPECT_LE(std::atoi(enabled.c_str()), goals->GetChildCount());
            }
        }
        EXPECT_GE(types.size(), 2u) << "goals of two kinds";
    }
}

TEST_F(SampleDataLevels, SceneObjectsShowRealPicturesAndBecomeTheirWorldObjects) {
    for (const char* file : kLevels) {
        SCOPED_TRACE(file);
        Level level = Load(file);
        ASSERT_NE(level.scene, nullptr);
        int places = 0, producers = 0, animals = 0;
        for (const auto& object : level.objects) {
            const std::string image = object->GetImagePath();
            SCOPED_TRACE(image);
            EXPECT_TRUE(ShowsRealPicture(*object));
            if (object->isWayPointObject)
                continue;
            const CVector2 topLeft = object->GetTopLeft();
            std::string type, state, kind;
            if (ClassifyBuildingImage(image, type, state)) {
                ASSERT_TRUE(gBuildingsSettings.count(GetBuildingBaseName(type))) << "settings of " << type;
                CBuilding building(object.get(), type, state, fake_.context, CBuilding::Links{});
                ASSERT_FALSE(building.useWayPoints.empty());
                EXPECT_NE(building.useWayPoints.front(), nullptr) << "no way point to work the building from";
                // Every layout the building can show from its first state on.
                std::vector<std::string> folders{"stay"};
                if (state == "not_build") {
                    ++places;
                    folders = {"building_place", "building_process", "stay"};
                } else if (state == "broken") {
                    // Something to mend counts as something to build.
                    ++places;
                    folders = {"broken", "repair_process", "stay"};
                }
                // A building that may be enlarged on this level shows its upgrade and its
                // second look too.
                const int levelId =
                    std::atoi(std::string(file).substr(std::strlen("data/levels/level_")).c_str());
                if (HasBuildingUpgradeLevel(type, levelId)) {
                    folders.push_back("upgrade_process");
                    folders.push_back("stay_level_2");
                }
                for (const std::string& folder : folders) {
                    const std::string layout = "data/buildings/" + type + "/" + folder + "/back.xml";
                    ExpectRealPictures(layout);
                    CBuildingLayoutBoards boards(type, topLeft);
                    boards.Show(folder, false);
                    ASSERT_NE(boards.GetCurrent(), nullptr);
                    EXPECT_FALSE(boards.GetCurrent()->GetObjects().empty()) << layout;
                    CVector2 point;
                    EXPECT_TRUE(boards.GetAnchor("queue_marker", point)) << layout;
                    CVector2 obstacle;
                    EXPECT_FALSE(boards.TakePathCentres(obstacle).empty()) << layout << ": no use point";
                }
            } else if (HasResourceProducerSettings(object->GetName())) {
                ++producers;
                const std::string name = object->GetName();
                const CResourceProducerSettings& settings = gResourceProducersSettings.at(name);
                EXPECT_TRUE(kResources.count(settings.resourceName));
                ExpectRealPictures("data/resource_producers/" + name + "/back.xml");
                CResourceProducer producer(fake_.context, name, object->GetCentre().x, object->GetCentre().y);
                producer.LoadLayout(topLeft, "");
                ASSERT_NE(producer.GetLayout(), nullptr);
                Ruba::CDrawableObject* main = producer.GetLayout()->FindDrawableByName(name);
                ASSERT_NE(main, nullptr) << "the producer's own picture in its scene";
                producer.BindWayPoints();
                ASSERT_FALSE(producer.useWayPoints.empty());
                EXPECT_NE(producer.useWayPoints.front(), nullptr) << "no way point to work the producer from";
                // The stages it shows while worked and when worked out, beside its picture.
                std::string folder = image.substr(0, image.find_last_of("/\\") + 1);
                std::replace(folder.begin(), folder.end(), '\\', '/');
                if (name == "pine_tree" || name == "gold_hill") {
                    for (int stage = 1; stage <= settings.chargeAfterNUsings; ++stage) {
                        EXPECT_FALSE(ImageFile(folder + name + "_0" + std::to_string(stage)).empty())
                            << "stage " << stage;
                    }
                }
                if (name == "gold_hill") {
                    EXPECT_FALSE(ImageFile(folder + name + "_empty").empty());
                }
                std::vector<std::string> animations;
                if (name == "pine_tree")
                    animations = {"data/animations/resources/pine_tree/pine_tree_falling.anm",
                                  "data/animations/resources/pine_tree/pine_tree_hit.anm"};
                else if (name == "fruits_bush")
                    animations = {"data/animations/resources/fruits_bush/fruits_bush_tearing.anm"};
                for (const std::string& animation : animations) {
                    CAnimation keys(animation, this);
                    EXPECT_GT(keys.GetFrameCount(), 1) << animation;
                }
            } else if (ClassifyPersonImage(image, kind)) {
                CPerson person(fake_.context, nullptr, object.get(), kind, object->linkedIds);
                EXPECT_GT(person.Look().GetStay().Count(), 0) << kind;
                ExpectWalks(person, "walk");
                if (kind == "wolf") {
                    EXPECT_GT(Frames(person, "stay2").Count(), 0);
                    ExpectWalks(person, "run");
                    ExpectInteraction(person, "wolf_feared");
                    // The wolf keeps watch at its linked way point; the hero scares it off.
                    ASSERT_EQ(object->linkedIds.size(), 1u);
                    EXPECT_NE(FindWayPointById(fake_.routes.mainWayPoints, object->linkedIds[0]), nullptr);
                    CPerson hero(fake_.context, nullptr, nullptr, "main_person", {});
                    ExpectInteraction(hero, "scare_wolf");
                } else if (kind == "bear") {
                    ExpectInteraction(person, "feeding");
                    // Fed at its first linked way point, it leaves by the second.
                    ASSERT_EQ(object->linkedIds.size(), 2u);
                    for (int id : object->linkedIds)
                        EXPECT_NE(FindWayPointById(fake_.routes.mainWayPoints, id), nullptr) << id;
                    CPerson hero(fake_.context, nullptr, nullptr, "main_person", {});
                    ExpectInteraction(hero, "feeding");
                } else if (kind == "robber") {
                    ExpectWalks(person, "run_fright");
                    for (const char* action : {"robber_feared", "fright", "arrest"})
                        ExpectInteraction(person, action);
                    // The hero and the sheriff go after it.
                    CPerson hero(fake_.context, nullptr, nullptr, "main_person", {});
                    ExpectInteraction(hero, "scare_wolf");
                    CPerson sheriff(fake_.context, nullptr, nullptr, "sheriff", {});
                    EXPECT_GT(sheriff.Look().GetStay().Count(), 0);
                    ExpectWalks(sheriff, "walk");
                    ExpectInteraction(sheriff, "scare_wolf");
                    sheriff.Look().StartSecondIdle();
                    EXPECT_GT(sheriff.Look().GetStay().Count(), 0) << "the sheriff's second stay";
                }
            } else if (ClassifyAnimalImage(image, kind)) {
                ++animals;
                CAnimal animal(fake_.context, kind, object->GetCentre().x, object->GetCentre().y);
                EXPECT_GT(animal.GetStayAnimation().Count(), 0) << kind;
                for (int direction = 0; direction < 5; ++direction)
                    EXPECT_GT(animal.GetWalkAnimation(direction).Count(), 0) << kind << " " << direction;
                EXPECT_NE(FindNearestAnimalWayPoint(fake_.routes.animalWayPoints, object->GetCentre().x,
                                                    object->GetCentre().y, 150.0f),
                          nullptr)
                    << kind << " has no way point to roam from";
            }
        }
        EXPECT_GE(places, 1);
        EXPECT_GE(producers, 3);
        EXPECT_GE(animals, 1);
    }
}

TEST_F(SampleDataLevels, PersonsHaveTheFramesOfEveryWorkTheLevelsGiveThem) {
    // Who does which work: the hero what only the hero may do, workers the rest.
    std::map<std::string, std::set<std::string>> work;
    for (const char* file : kLevels) {
        Level level = Load(file);
        for (const auto& object : level.objects) {
            std::string type, state;
            if (ClassifyBuildingImage(object->GetImagePath(), type, state)) {
                CBuilding building(object.get(), type, state, fake_.context, CBuilding::Links{});
                const CBuildingSettings& settings = gBuildingsSettings[GetBuildingBaseName(type)];
                std::set<std::string>& actions = work[building.servedByMainHero ? "main_person" : "worker"];
                actions.insert(static_cast<CInteractionObj&>(building).GetInteractionName());
                if (!building.servedByMainHero) {
                    actions.insert(settings.buildInteractionName);
                    actions.insert(settings.interactionName);
                }
            } else if (HasResourceProducerSettings(object->GetName())) {
                work["worker"].insert(gResourceProducersSettings.at(object->GetName()).interactionAnimName);
            }
        }
    }
    ASSERT_TRUE(work["main_person"].count("free_mans")) << "level 0's fallen pine";
    CUserProfile man(u"Ann", nullptr);
    man.SetFlag("male", "yes", false);
    for (const auto& [kind, actions] : work) {
        for (CUserProfile* profile : {static_cast<CUserProfile*>(nullptr), &man}) {
            services_.activeProfile = profile;
            CPerson person(fake_.context, nullptr, nullptr, kind, {});
            SCOPED_TRACE(person.GetKindName());
            for (const std::string& action : actions)
                ExpectInteraction(person, action);
            EXPECT_GT(person.Look().GetStay().Count(), 0);
            ExpectWalks(person, "walk");
            EXPECT_GT(Frames(person, "happy1").Count(), 0);
            EXPECT_GT(Frames(person, "happy2").Count(), 0);
            if (kind == "main_person") {
                EXPECT_GT(Frames(person, "stayUp").Count(), 0);
            } else {
                EXPECT_GT(Frames(person, "attention").Count(), 0);
                for (const CFrameAnimation* frames :
                     {&Frames(person, "frightUp"), &Frames(person, "frightDown"),
                      &Frames(person, "frightRight"), &Frames(person, "frightRightUp"),
                      &Frames(person, "frightRightDown")})
                    EXPECT_GT(frames->Count(), 0);
                ExpectWalks(person, "run_fright");
            }
        }
    }
    services_.activeProfile = nullptr;
}

TEST_F(SampleDataLevels, WayPointGraphsHangTogetherWithinTheirSizes) {
    for (const char* file : kLevels) {
        SCOPED_TRACE(file);
        Level level = Load(file);
        EXPECT_GE(level.main.size(), 15u);
        EXPECT_LE(level.main.size(), 40u);
        EXPECT_GE(level.animal.size(), 2u);
        // From the first way point every other of its graph is reached, and the two graphs
        // never link into each other.
        CPathFinder finder;
        for (auto* graph : {&level.main, &level.animal}) {
            ASSERT_FALSE(graph->empty());
            for (const auto& node : *graph) {
                std::vector<CWayPoint*> route;
                EXPECT_TRUE(finder.FindPath(graph->front().get(), node.get(), route, false))
                    << "way point " << node->id << " is cut off";
                for (CWayPoint* neighbour : node->GetNeighbours())
                    EXPECT_TRUE(std::any_of(graph->begin(), graph->end(),
                                            [&](const auto& other) { return other.get() == neighbour; }))
                        << node->id << " links across graphs";
            }
        }
    }
}

TEST_F(SampleDataLevels, BoardPicturesSoundsAndAmbientFramesAreThere) {
    // What the level board and the world objects draw over every level: HUD, icons, the
    // items lying on the map and the stars of a win.
    for (const char* name : {"images/hud/time_panel_over",
                             "images/hud/time_panel",
                             "images/hud/time_panel_back",
                             "images/hud/time_stick",
                             "images/hud/frost",
                             "images/buildings/food_cost",
                             "images/buildings/wood_cost",
                             "images/buildings/coal_cost",
                             "images/buildings/gold_cost",
                             "images/buildings/worker_icon",
                             "images/buildings/main_person_icon",
                             "images/buildings/main_person_man_icon",
                             "images/hud/buy_worker_progress_back",
                             "images/hud/buy_worker_progress",
                             "images/hud/buy_worker_icon",
                             "images/hud/checkbox_on",
                             "images/hud/checkbox_off",
                             "images/hud/line_left",
                             "images/hud/line_right",
                             "images/hud/line_middle",
                             "images/hud/resources_panel",
                             "images/hud/hud_1280",
                             "images/hud/hud",
                             "images/hud/medal",
                             "images/hud/click_to_start",
                             "images/hud/queue_marker",
                             "images/hud/progress_full_hourglass",
                             "images/hud/progress_full_hammer",
                             "images/hud/way",
                             "images/hud/way_impassable",
                             "images/buildings/worker_inside",
                             "images/buildings/worker_empty",
                             "images/resource_producers/progress",
                             "images/resource_producers/progress_back",
                             "images/dialogs/arrow_tutorial",
                             "images/dialogs/back",
                             "images/resources/gold",
                             "images/resources/food",
                             "images/resources/wood",
                             "images/resources/coal",
                             "images/statistic/star",
                             "images/hud/add_worker_button_max",
                             "images/hud/buy_worker_button_max"})
        EXPECT_TRUE(IsReal(catalogue_.GetImage(name, false, false, false))) << name;
    // The HUD buttons the sample buildings' actions use, in every look they take.
    for (const std::string button :
         {"to_menu_button", "add_worker_button", "remove_worker_button", "buy_worker_button"}) {
        for (const char* look : {"", "_over", "_down", "_disabled"}) {
            if (button == "to_menu_button" && std::string(look) == "_disabled")
                continue;
            EXPECT_TRUE(IsReal(catalogue_.GetImage("images/hud/" + button + look, false, false, false)))
                << button << look;
        }
    }
    // What the world objects play: the picked bush's sound and burst of berries, the
    // emptied building's knock, the refusal of an order that cannot be paid for.
    for (const char* sound : {"sounds/berries", "sounds/building_empty", "sounds/not_enough_res"})
        EXPECT_FALSE(SoundFile(sound).empty()) << sound;
    // And what the level board plays on every level.
    for (const char* sound :
         {"sounds/spawn_resourse/spawn_resourse_0000", "sounds/collect_resourse/collect_resourse_0000",
          "sounds/new_task", "sounds/crossing_task", "sounds/level_completed/level_completed_0000",
          "sounds/medal_drop", "sounds/statistic/star_move", "sounds/way_blocked",
          "sounds/win_fireworks/win_fireworks_0000", "sounds/worker_hired",
          "sounds/worker_start_action/worker_start_action_0000",
          "sounds/mh_start_action/mh_start_action_0000", "sounds/mh_male_start_action/mh_start_action_0000"})
        EXPECT_FALSE(SoundFile(sound).empty()) << sound;
    EXPECT_TRUE(EmitterNames().count("berries"));
    // The HUD backs span their screens.
    EXPECT_EQ(SizeOfPicture("images/hud/hud").width, 1024);
    EXPECT_EQ(SizeOfPicture("images/hud/hud_1280").width, 1280);
    // The items of a batch pop out one animation each (a robber's loot is the largest batch).
    for (const std::string animation :
         {"data/animations/levels/click_to_start.anm", "data/animations/tutorial_arrow.anm",
          "data/animations/spawn_resource_1.anm", "data/animations/spawn_resource_2.anm",
          "data/animations/spawn_resource_3.anm", "data/animations/spawn_resource_4.anm",
          "data/animations/spawn_resource_5.anm", "data/animations/levels/medal_drop.anm",
          "data/animations/statistics/star.anm", "data/animations/obstacle.anm"}) {
        CAnimation keys(animation, this);
        EXPECT_GT(keys.GetFrameCount(), 1) << animation;
    }
    // Butterflies of every kind the level may pick, and the mayor level 0's start hides.
    for (const char* prefix :
         {"images/animals/butterfly_1/stay/stay_", "images/animals/butterfly_2/stay/stay_",
          "images/animals/butterfly_3/stay/stay_", "images/town_persons/mayor/stay/stay_"}) {
        std::vector<CImageEntry> frames;
        EXPECT_TRUE(LoadFrameSequence(frames, prefix)) << prefix;
        EXPECT_GE(frames.size(), 2u) << prefix;
    }
    auto level0 = LoadTree("data/levels/level_0/back.xml");
    ASSERT_NE(level0, nullptr);
    EXPECT_TRUE(std::any_of(level0->children.begin(), level0->children.end(), [](const auto& element) {
        return IsSamePath(Attr(*element, "image"), "images/town_persons/mayor/stay/stay_0000");
    }));
}

TEST_F(SampleDataLevels, LevelDialogsSpeakInTextsThatFitTheirBox) {
    // Level 0 opens one dialog when its fallen pine is cleared and one when it is won; the
    // other levels name theirs in the level file: the start dialog and those a goal opens.
    CGameTexts texts;
    texts.Load("data/gametexts.txt");
    std::vector<std::string> files{"data/game_dialogs/lelel_0_tree_builded.xml",
                                   "data/game_dialogs/level_0_completed.xml"};
    for (const char* level : kLevels) {
        auto root = LoadTree(level);
        ASSERT_NE(root, nullptr) << level;
        if (!Attr(*root, "dialog").empty())
            files.push_back(Attr(*root, "dialog"));
        if (const CXmlNode* goals = root->FindChild("goals"))
            for (int i = 0; i < goals->GetChildCount(); ++i)
                if (!Attr(*goals->GetChild(i), "start_dialog_xml").empty())
                    files.push_back(Attr(*goals->GetChild(i), "start_dialog_xml"));
    }
    EXPECT_GE(files.size(), 6u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        auto dialog = LoadTree(file);
        ASSERT_NE(dialog, nullptr);
        ASSERT_GE(dialog->GetChildCount(), 1);
        EXPECT_EQ(Words(Attr(*dialog, "position")).size(), 2u);
        for (int i = 0; i < dialog->GetChildCount(); ++i) {
            const int id = std::atoi(Attr(*dialog->GetChild(i), "text").c_str());
            ASSERT_TRUE(texts.HasText(id)) << "page " << i + 1;
            // Four lines of the box (570 pixels of the dialog font) hold about 240 letters.
            EXPECT_GE(texts.GetText(id).size(), 20u) << id;
            EXPECT_LE(texts.GetText(id).size(), 240u) << id;
            // A page that points shows a real arrow at a place on the screen.
            const std::string arrow = Attr(*dialog->GetChild(i), "arrow_image");
            if (!arrow.empty()) {
                EXPECT_FALSE(ImageFile(arrow).empty()) << arrow;
                EXPECT_EQ(Words(Attr(*dialog->GetChild(i), "arrow_pos")).size(), 2u) << "page " << i + 1;
            }
        }
        // Read by the game's dialog: every page, and the mayor speaking beside the box with
        // his standing and talking keyframes.
        testsupport::FakeGameDialogOwner owner;
        CGameDialog game(file, owner, nullptr, false);
        EXPECT_EQ(game.GetPageCount(), dialog->GetChildCount());
        ASSERT_NE(game.GetSpeakerScene(), nullptr);
        for (Ruba::CDrawableObject* speaker : game.GetSpeakerScene()->GetObjects()) {
            EXPECT_TRUE(ShowsRealPicture(*speaker)) << speaker->GetImagePath();
            ASSERT_NE(speaker->GetAnimation(), nullptr);
            std::string talk = speaker->GetAnimation()->GetFileName();
            const size_t stay = talk.rfind("_stay");
            ASSERT_NE(stay, std::string::npos) << talk;
            talk.replace(stay, 5, "_talk");
            CAnimation keys(talk, this);
            EXPECT_GT(keys.GetFrameCount(), 1) << talk;
        }
    }
}

// A page that shows the "click to continue" prompt waits for that click: no page of the levels'
// or the town's dialogs also turns by time, and a letter page (which shows the prompt as well)
// always takes the click. Pages that wait for an event instead show no prompt.
TEST_F(SampleDataLevels, PagesThatShowThePromptWaitForTheClick) {
    int pages = 0;
    for (const std::string& name : DialogFileNames()) {
        const std::unique_ptr<CXmlNode> root = LoadTree("data/game_dialogs/" + name);
        ASSERT_NE(root, nullptr);
        SCOPED_TRACE(name);
        testsupport::FakeGameDialogOwner owner;
        CGameDialog game("data/game_dialogs/" + name, owner, nullptr, name.rfind("town_dialogs/", 0) == 0);
        ASSERT_GE(game.GetPageCount(), 1);
        for (int i = 0; i < game.GetPageCount(); ++i) {
            ++pages;
            EXPECT_FALSE(game.GetPage(i).skipByTime && game.GetPage(i).skipByClick) << "page " << i + 1;
            EXPECT_TRUE(!game.GetPage(i).letter || game.GetPage(i).skipByClick) << "page " << i + 1;
        }
    }
    EXPECT_GT(pages, 40);
}

TEST_F(SampleDataLevels, MillBrookBendsItsBannerAndBrookThroughMeshesAndItsWayPointsSayWhereToFace) {
    Level level = Load("data/levels/level_13.xml");
    ASSERT_NE(level.scene, nullptr);
    int meshes = 0;
    for (const auto& object : level.objects) {
        CAnimation* animation = object->GetAnimation();
        if (animation == nullptr)
            continue;
        SCOPED_TRACE(object->GetImagePath());
        ++meshes;
        // The brook's comes in the binary form only, the banner's as text: both read whole.
        ASSERT_TRUE(animation->HasMesh());
        EXPECT_GT(animation->GetFrameCount(), 10);
        const std::vector<Ruba::TexturedVertex> still = animation->GetVertices();
        // Through the loop, the edge the cloth hangs from (texture column 0) stays where it is;
        // the far edge swings by pixels, not by a crumb.
        float farthest = 0.0f;
        for (int frame = 1; frame < animation->GetFrameCount(); ++frame) {
            animation->SetFrame(static_cast<float>(frame));
            const std::vector<Ruba::TexturedVertex>& moved = animation->GetVertices();
            ASSERT_EQ(moved.size(), still.size());
            for (size_t i = 0; i < still.size(); ++i) {
                if (still[i].u == 0.0f) {
                    EXPECT_NEAR(moved[i].x, still[i].x, 0.01f);
                    EXPECT_NEAR(moved[i].y, still[i].y, 0.01f);
                }
                if (still[i].u == 1.0f)
                    farthest = std::max(farthest, std::fabs(moved[i].y - still[i].y));
            }
        }
        EXPECT_GT(farthest, 1.5f);
        // The mesh covers the picture it bends, centred on the object.
        float left = still.front().x, right = still.front().x;
        for (const Ruba::TexturedVertex& vertex : still) {
            left = std::min(left, vertex.x);
            right = std::max(right, vertex.x);
        }
        EXPECT_NEAR(right - left, static_cast<float>(object->GetFrameWidth()), 0.5f);
        EXPECT_NEAR((left + right) / 2.0f, object->GetCentre().x, 0.5f);
    }
    EXPECT_EQ(meshes, 2);
    // The water wheel's clip opens in the engine's video player at its own size.
    const auto wheel = std::find_if(level.objects.begin(), level.objects.end(), [](const auto& object) {
        return object->GetImagePath().find("mill_wheel") != std::string::npos;
    });
    ASSERT_NE(wheel, level.objects.end());
    EXPECT_EQ((*wheel)->GetFrameWidth(), 96);
    EXPECT_EQ((*wheel)->GetFrameHeight(), 96);
    // The words of the talking spots, read by the way points the board makes of them.
    std::map<int, std::unique_ptr<CWayPoint>> spots;
    for (const auto& object : level.objects)
        if (object->isWayPointObject && !object->propertyText.empty())
            spots[object->id] = std::make_unique<CWayPoint>(0.0f, 0.0f, object->id, object.get());
    ASSERT_EQ(spots.size(), 2u);
    ASSERT_TRUE(spots.count(3) && spots.count(9));
    EXPECT_EQ(spots.at(3)->facing, kDirRightDown);
    EXPECT_TRUE(spots.at(3)->minimalNoise);
    EXPECT_EQ(spots.at(9)->facing, kDirLeft);
    EXPECT_FALSE(spots.at(9)->minimalNoise);
}

} // namespace
