#pragma once
// A small town made in a temporary data folder: its board file, its scene and the scenes of
// its buildings, with pictures of one colour each served by the scene fixture's image lookup.
#include <map>
#include <memory>
#include <string>

#include "game/foundation/boards/CScreenFader.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/town/board/CTownBoard.h"
#include "game/town/buildings/CTownBuilding.h"
#include "game/world/objects/SceneFixture.h"
#include "support/CurrentFolder.h"
#include "support/TempFolder.h"

namespace towntest {

// One scene of a building: a picture at the scene's corner and the markers and path objects
// that the scene carries.
inline std::string SceneFile(const std::string& picture, const std::string& extra) {
    return "<layout><Object image=\"" + picture + "\" pos=\"0 0\" render_queue=\"1\"/>" + extra + "</layout>";
}

inline std::string Marker(const std::string& name, int x, int y) {
    return "<Object image=\"images/markers/" + name + "\" center_pos=\"" + std::to_string(x) + " " +
           std::to_string(y) + "\"/>";
}

class TownWorld : public scenetest::SceneWorld {
public:
    TownWorld() {
        // The town's people walk to distant way points, drawing until one lies far enough away:
        // past the draws a test gives, the draws vary as the game's do.
        app.randomSeed = 1u;
        CScreenFader::DestroyInstance();
        profile = std::make_unique<CUserProfile>(u"Ann", nullptr);
        app.activeProfile = profile.get();
    }
    ~TownWorld() {
        app.currentBoard = nullptr;
        town.reset();
        CScreenFader::DestroyInstance();
        gSkipTownLoading = gReturnToTownFlag = false;
        gSplashImagesPending = false;
        gMouseX = gMouseY = 0;
    }

    // Writes a building's scene under data/town_buildings/<name>/<folder>/back.xml.
    void WriteScene(const std::string& name, const std::string& folder, const std::string& content) {
        folder_.write("data/town_buildings/" + name + "/" + folder + "/back.xml", content);
    }
    void Record(const std::string& name, bool obstacle = false) {
        CTownBuildingSettings& record = gTownBuildingsSettings[name];
        record.name = name;
        record.obstacle = obstacle;
    }
    void Build(const std::string& name) { profile->SetFlag("building_builded_" + name, "yes", false); }

    // The town file naming the scene, and the town board made from it in the data folder.
    void Open(const std::string& sceneObjects, const std::string& bounds = "0 0 2048 1536") {
        folder_.write("data/town/back.xml",
                      "<layout bounds=\"" + bounds + "\">" + sceneObjects + "</layout>");
        const std::string file = folder_.write(
            "data/town/town.xml", "<board level_type=\"town_board\" background=\"data/town/back.xml\"/>");
        (void)file;
        Reopen();
    }
    // The town made again from the files as they are; it is the application's current board,
    // so its purchases come back to it as they do in the game.
    void Reopen() {
        const testsupport::CurrentFolder here(folder_.path());
        app.currentBoard = nullptr;
        town.reset();
        gSkipTownLoading = skipLoading;
        town = std::make_unique<Ruba::CTownBoard>("data/town/town.xml");
        app.currentBoard = town.get();
    }
    void Step(int updates) {
        const testsupport::CurrentFolder here(folder_.path());
        for (int i = 0; i < updates; ++i) {
            CScreenFader::GetInstance()->Update();
            town->Update();
        }
    }
    // A short click at a screen point, after the pointer has rested there the given updates.
    void ClickAfterRest(int x, int y, int restUpdates) {
        gMouseX = x;
        gMouseY = y;
        town->OnMouseMove(x, y);
        Step(restUpdates);
        town->OnMouseDown(x, y, 1);
        town->OnMouseUp(x, y, 1);
    }
    CTownBuilding* Building(const std::string& name) const { return town->Buildings().Find(name); }
    // The town as its inhabitants and its workers reach it, and its dialog.
    CTownPersonHost& Inhabitants() const { return town->Inhabitants(); }
    CTownWorkerHost& Workers() const { return town->Workers(); }
    CTownDialog& Dialog() const { return town->Dialog(); }

    bool skipLoading = true; // the town is shown at once, as when returning from the level map
    testsupport::TempFolder folder_;
    std::unique_ptr<CUserProfile> profile;
    std::unique_ptr<Ruba::CTownBoard> town;
};

} // namespace towntest
