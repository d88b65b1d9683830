#pragma once
// A small town for purchases and workers: building_1 and a mill (three work points, an upgrade
// button and two upgrades), and a profile kept in a profiles file of the test folder, so that
// what a purchase writes can be read back from the file.
#include <string>
#include <vector>

#include "TownFixture.h"
#include "framework/util/StringUtils.h"
#include "game/foundation/profiles/CUserManager.h"
#include "game/town/workers/CTownWorker.h"
#include "game/town/workers/CTownWorkerRoutes.h"

namespace towntest {

// Routes that cannot reach the goals listed, nor leave the starts listed; every other walk
// goes straight.
class BlockedRoutes : public CTownWorkerRoutes {
public:
    bool FindWorkerRoute(const CVector2& from, const CVector2& to, std::vector<CVector2>& between) override {
        between.clear();
        for (const CVector2& goal : unreachable)
            if (goal.x == to.x && goal.y == to.y)
                return false;
        for (const CVector2& start : stuck)
            if (start.x == from.x && start.y == from.y)
                return false;
        ++routesFound;
        return true;
    }
    std::vector<CVector2> unreachable;
    std::vector<CVector2> stuck;
    int routesFound = 0;
};

class EconomyWorld : public TownWorld {
public:
    // The mill stands at (300, 400), 60 by 40, its upgrade button 40 above; its three work
    // points lie below it. building_1 stands at (100, 400) with one work point.
    static constexpr int kMillX = 300;
    static constexpr int kMillY = 400;
    static inline const CVector2 kMillPoints[3] = {{310.0f, 440.0f}, {330.0f, 440.0f}, {350.0f, 440.0f}};

    EconomyWorld() {
        manager.SetProfilesFile(ToWide(folder_.path() + "/profiles.xml"));
        manager.CreateProfile(u"Ann", false);
        app.manager = &manager;
        for (const char* picture : {"images/town/site", "images/town/house", "images/town/house_up",
                                    "images/town/house_up2", "images/town/scaffold"})
            AddImage(picture, 60, 40, 0xFF305070u);
        AddImage("images/town/button_upgrade", 20, 20, 0xFF30A070u);
        MakeBuilding("building_1", 100, 400, {{110.0f, 440.0f}});
        MakeBuilding("mill", kMillX, kMillY, {kMillPoints[0], kMillPoints[1], kMillPoints[2]});
        // Workers walk fast so that a crew's trip takes a few hundred updates.
        gPersonSettings["town_worker"].walkSpeed = 4.0f;
    }
    ~EconomyWorld() {
        town.reset();
        app.manager = nullptr;
    }

    // A building costing 3 stars, 2 for the first upgrade and 4 for the second, built in
    // 0.5 s, its work points given on the board.
    void MakeBuilding(const std::string& name, int x, int y, const std::vector<CVector2>& workPoints) {
        CTownBuildingSettings& record = gTownBuildingsSettings[name];
        record.name = name;
        record.cost = 3;
        record.upgradeCost = 2;
        record.upgradeCost2 = 4;
        record.canBeUpgradedAfterLevelId = 0;
        record.canBeUpgradedToLevel2AfterLevelId = 0;
        record.buildTime = 0.5f;
        std::string points;
        for (const CVector2& point : workPoints)
            points += "<Object image=\"images/path_2\" center_pos=\"" +
                      std::to_string(static_cast<int>(point.x) - x) + " " +
                      std::to_string(static_cast<int>(point.y) - y) + "\"/>";
        const std::string button =
            "<Object image=\"images/town/button_upgrade\" pos=\"0 -40\" render_queue=\"2\"/>";
        WriteScene(name, "building_place", SceneFile("images/town/site", points));
        WriteScene(name, "stay", SceneFile("images/town/house", button + points));
        WriteScene(name, "upgraded", SceneFile("images/town/house_up", button + points));
        WriteScene(name, "upgraded2", SceneFile("images/town/house_up2", points));
        for (const char* process : {"building_process", "building_upgrade", "building_upgrade_2"})
            WriteScene(name, process, SceneFile("images/town/scaffold", ""));
        sceneObjects_ += "<Object image=\"data/town_buildings/" + name + "/building_place/back.xml\" pos=\"" +
                         std::to_string(x) + " " + std::to_string(y) + "\"/>";
    }

    CUserProfile& Ann() { return *manager.GetActiveProfile(); }
    // The town with its camera at the scene's corner.
    void OpenTown() {
        for (const char* flag : {"scene_draw_shift_x", "scene_draw_shift_y"})
            Ann().SetFlag(flag, "0.0", false);
        for (const char* flag : {"scene_draw_scale_x", "scene_draw_scale_y"})
            Ann().SetFlag(flag, "1.0", false);
        Open(sceneObjects_);
        town->Workers().SetRoutes(&routes);
    }
    CTownBuilding* Mill() const { return Building("mill"); }

    // A short click at a screen point (the camera at the scene's corner). An upgrade button
    // lights up in four updates; the town picks it in the next.
    void Click(int x, int y) { ClickAfterRest(x, y, 5); }
    void ClickMill() { Click(kMillX + 10, kMillY + 10); }
    void ClickMillUpgrade() { Click(kMillX + 5, kMillY - 35); }
    // Steps until the condition holds; the updates it took, or -1 after the limit.
    template <typename Condition> int StepUntil(Condition condition, int limit = 5000) {
        for (int n = 1; n <= limit; ++n) {
            Step(1);
            if (condition())
                return n;
        }
        return -1;
    }

    // The profile as the profiles file holds it, after the save the game makes at its next
    // update.
    struct Stored {
        int stars = 0;
        std::string built;
        std::string upgraded;
        std::string upgraded2;
    };
    Stored ReadBack() {
        if (manager.IsSavePending()) {
            EXPECT_TRUE(manager.SaveProfiles(std::string(), false));
        }
        CUserManager fresh;
        fresh.SetProfilesFile(ToWide(folder_.path() + "/profiles.xml"));
        fresh.LoadProfiles(std::string());
        Stored stored;
        const CUserProfile* loaded = fresh.GetActiveProfile();
        EXPECT_NE(loaded, nullptr);
        if (loaded == nullptr)
            return stored;
        stored.stars = loaded->GetStars();
        stored.built = loaded->GetFlag("building_builded_mill");
        stored.upgraded = loaded->GetFlag("building_upgraded_mill");
        stored.upgraded2 = loaded->GetFlag("building_upgraded_to_level_2_mill");
        return stored;
    }

    CUserManager manager;
    BlockedRoutes routes;
    std::string sceneObjects_;
};

} // namespace towntest
