#pragma once
// Level boards under test: a data folder made here (game settings with a few building types
// and one producer kind, a level file and its scene), the application double with pictures
// made in memory, the software window for frames, and the board run behind its loading screen
// on the update count.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/GraphicsWindowTest.h"
#include "game/foundation/boards/CScreenFader.h"
#include "game/foundation/catalogues/CatalogueTables.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/level/board/CGameBoard.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/items/CSpawnedResource.h"
#include "game/world/objects/SceneFixture.h"
#include "support/CurrentFolder.h"
#include "support/TempFolder.h"

namespace levelboardtest {

// The palette of the pictures, one letter each; '.' is black.
inline const std::map<char, uint32_t>& Palette() {
    static const std::map<char, uint32_t> palette = {
        {'K', 0xFF000080u}, {'R', 0xFFFF0000u}, {'Y', 0xFFFFFF00u}, {'G', 0xFF00FF00u}, {'.', 0xFF000000u}};
    return palette;
}

// The small level's game settings, with more buildings' entries after its own and more sections
// after the buildings'.
inline std::string SettingsXmlWith(const std::string& buildings, const std::string& sections = "") {
    return "<settings>"
           "<building_upgrade_levels camp='3' research_point='9'/>"
           "<resource_producers_settings><tree_00 resource_name='wood' "
           "resource_count='5'/></resource_producers_settings>"
           "<buildings_settings>"
           "<camp build_time='0.1'/><research_point build_time='0.1'/><gold_mine build_time='1'/>"
           "<fence obstacle='1' build_time='0.1'/>" +
           buildings + "</buildings_settings>" + sections + "</settings>";
}

inline const std::string kSettingsXml = SettingsXmlWith("");

// A small level: a standing camp with a path graph of five nodes (one unlinked, one numbered 3),
// an animals' graph of two nodes, one tree, a research point over a gold mine, a fence place
// on a node, a wolf and a frog.
inline const char* kSceneXml =
    "<board>"
    "<Object image='images/test/back' center_pos='100 75' render_queue='0'/>"
    "<Object image='images/buildings/camp/stay/camp' center_pos='40 40' render_queue='1'/>"
    "<Object image='images/path' id='1' linked_to_id='2' center_pos='20 100'/>"
    "<Object image='images/path' id='2' linked_to_id='1 3' center_pos='60 100'/>"
    "<Object image='images/path' id='3' linked_to_id='2 4 99' center_pos='100 100'/>"
    "<Object image='images/path' id='4' linked_to_id='3' center_pos='140 100'/>"
    "<Object image='images/path' id='5' center_pos='180 100'/>"
    "<Object image='images/path_2' id='21' linked_to_id='22' center_pos='20 140'/>"
    "<Object image='images/path_2' id='22' linked_to_id='21' center_pos='60 140'/>"
    "<Object image='images/path_3' id='31' linked_to_id='1' center_pos='20 20'/>"
    "<Object image='images/tree_00' center_pos='150 40' render_queue='1'/>"
    "<Object image='images/buildings/research_point/building_place/building_place' center_pos='300 300'/>"
    "<Object image='images/buildings/gold_mine/stay/gold_mine_stay' center_pos='305 305'/>"
    "<Object image='images/persons/wolf/stay/stay_0000' center_pos='500 500'/>"
    "<Object image='images/persons/wolf/stay/stay_0000' center_pos='520 500'/>"
    "<Object image='images/animals/frog/stay/stay_0000' center_pos='600 600'/>"
    "</board>";

class LevelBoardTest : public graphicstest::GraphicsWindowTest, public scenetest::SceneWorld {
protected:
    void SetUp() override {
        GraphicsWindowTest::SetUp();
        here = std::make_unique<testsupport::CurrentFolder>(folder.path());
        app.width = 1280;
        LoadGameSettings(folder.write("data/game_settings.xml", kSettingsXml));
        AddImage("images/test/back", 200, 150, Palette().at('K'));
        // The camp's scene picture is yellow, its layout red: the building draws the layout.
        AddImage("images/buildings/camp/stay/camp", 20, 20, Palette().at('Y'));
        AddImage("images/test/camp_look", 20, 20, Palette().at('R'));
        AddImage("images/buildings/research_point/building_place/building_place", 40, 40, Palette().at('Y'));
        AddImage("images/buildings/gold_mine/stay/gold_mine_stay", 20, 20, Palette().at('Y'));
        AddImage("images/test/tree_look", 10, 30, Palette().at('G'));
        folder.write("data/buildings/camp/stay/back.xml",
                     "<board><Object image='images/test/camp_look' center_pos='10 10'/></board>");
        // The research point's layout covers the gold mine's.
        folder.write("data/buildings/research_point/building_place/back.xml",
                     "<board><Object image='images/test/research_look' center_pos='20 20'/></board>");
        folder.write("data/buildings/gold_mine/stay/back.xml",
                     "<board><Object image='images/test/mine_look' center_pos='10 10'/></board>");
        AddImage("images/test/research_look", 40, 40, Palette().at('Y'));
        AddImage("images/test/mine_look", 20, 20, Palette().at('Y'));
        folder.write("data/resource_producers/tree_00/back.xml",
                     "<board><Object image='images/test/tree_look' center_pos='5 15'/></board>");
        folder.write("data/levels/level_3_back.xml", kSceneXml);
        CScreenFader::DestroyInstance();
        gCurrentSeason = "left_over";
        // Tests that rest the pointer on a building must not leave it there for the next.
        savedMouseX_ = gMouseX;
        savedMouseY_ = gMouseY;
    }
    void TearDown() override {
        board.reset();
        CScreenFader::DestroyInstance();
        gLevelPreloadSet.clear();
        gImageGroups.clear();
        gAnimationFileSet.clear();
        gCurrentSeason.clear();
        gMouseX = savedMouseX_;
        gMouseY = savedMouseY_;
        here.reset();
        GraphicsWindowTest::TearDown();
    }

    // The level file data/levels/level_<id>.xml with the root attributes and children given.
    std::string WriteLevel(int id, const std::string& attributes, const std::string& children = "") {
        const std::string name = "data/levels/level_" + std::to_string(id) + ".xml";
        folder.write(name, "<level level_type='game_board' " + attributes + ">" + children + "</level>");
        return name;
    }
    // The board made by the switch for the file, run behind its loading screen until the level
    // is set up and shown; false when that took too long.
    bool Load(const std::string& file) {
        board = std::make_unique<Ruba::CGameBoard>(file);
        for (int i = 0; i < 2000; ++i) {
            Step(1);
            if (!board->Loading().IsActive())
                return true;
        }
        return false;
    }
    void Step(int updates) {
        for (int i = 0; i < updates; ++i) {
            CScreenFader::GetInstance()->Update();
            board->Update();
        }
    }
    // A press at (x, y) as the widget manager delivers it: the pointer comes onto the board at
    // (x, y) first, and the board sees that move before the press.
    void ClickAt(int x, int y, int code = 1) {
        board->OnMouseMove(x, y);
        board->OnMouseDown(x, y, code);
    }
    // Clicks (x, y), a producer, and waits until the item its worker brings out lies past its
    // pop-out, where it can be picked up; null when none came.
    const CSpawnedResource* ItemLyingAfterClick(int x, int y) {
        ClickAt(x, y);
        for (int updates = 0; board->GetLevelStock().GetItemCount() == 0 && updates < 1000; ++updates)
            Step(1);
        if (board->GetLevelStock().GetItemCount() != 1u)
            return nullptr;
        Step(30);
        const CSpawnedResource* item = &board->GetLevelStock().GetItem(0);
        return item->IsLying() ? item : nullptr;
    }
    // Steps until the condition holds, at most the given number of updates; false when it never did.
    template <typename Condition> bool StepUntil(Condition condition, int most) {
        for (int i = 0; i < most; ++i) {
            if (condition())
                return true;
            Step(1);
        }
        return condition();
    }
    // One letter per 10 x 10 cell, sampled at its centre.
    std::string Frame() { return letterFrame(Palette()); }
    // The first building of the type on the board; null when there is none.
    CBuilding* Building(const std::string& type) {
        for (CBuilding* building : board->GetLevelStructures().GetBuildings())
            if (building->GetTypeName() == type)
                return building;
        return nullptr;
    }
    // Every building of the type on the board, in the board's order.
    std::vector<CBuilding*> BuildingsOfType(const std::string& type) {
        std::vector<CBuilding*> found;
        for (CBuilding* building : board->GetLevelStructures().GetBuildings())
            if (building->GetTypeName() == type)
                found.push_back(building);
        return found;
    }

    testsupport::TempFolder folder;
    std::unique_ptr<testsupport::CurrentFolder> here;
    std::unique_ptr<Ruba::CGameBoard> board;
    CUserProfile profile{u"tester", nullptr};

private:
    int savedMouseX_ = 0;
    int savedMouseY_ = 0;
};

} // namespace levelboardtest
