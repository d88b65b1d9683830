// Any bytes as the town's scene file, with a camera kept in the profile taken from the first
// line: the town sets itself up and runs a few updates without a crash; every building's
// name is a plain folder name (or none), the camera is finite, zoomed in (a positive scale)
// and inside the scene, way-point links go both ways and meeting spots pair mutually.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "game/foundation/boards/CScreenFader.h"
#include "game/foundation/geometry/SceneCamera.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/texts/PathNames.h"
#include "game/town/board/CTownBoard.h"
#include "game/town/buildings/CTownBuilding.h"
#include "game/town/people/CTownMeetingSpot.h"
#include "game/world/route/CWayPoint.h"
#include "support/CurrentFolder.h"
#include "support/FakeGameServices.h"
#include "support/TempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static testsupport::FakeGameServices services;
    static testsupport::TempFolder folder;
    static CUserProfile profile(u"Ann", nullptr);
    services.activeProfile = &profile;
    // The town's people walk to distant way points, drawing until one lies far enough away: the
    // draws vary as the game's do, the same for every input.
    services.randomSeed = 1u;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t lineEnd = input.find('\n');
    std::istringstream camera(input.substr(0, lineEnd));
    std::string shiftX, shiftY, scale;
    camera >> shiftX >> shiftY >> scale;
    profile.SetFlag("building_builded_building_1", "yes", false);
    profile.SetFlag("scene_draw_shift_x", shiftX, false);
    profile.SetFlag("scene_draw_shift_y", shiftY, false);
    profile.SetFlag("scene_draw_scale_x", scale, false);
    profile.SetFlag("scene_draw_scale_y", scale, false);
    folder.write("data/town/back.xml",
                 lineEnd == std::string::npos ? std::string() : input.substr(lineEnd + 1));
    folder.write("data/town/town.xml", "<board background=\"data/town/back.xml\"/>");

    const testsupport::CurrentFolder here(folder.path());
    gSkipTownLoading = true;
    {
        Ruba::CTownBoard town("data/town/town.xml");
        for (const auto& building : town.Buildings().GetAll())
            if (!building->GetName().empty() && !IsPlainFileName(building->GetName()))
                std::abort();
        const float width = town.Camera().GetSceneWidth();
        const float height = town.Camera().GetSceneHeight();
        if (!std::isfinite(gSceneShiftX) || !std::isfinite(gSceneShiftY) || !std::isfinite(gSceneScaleX) ||
            !(gSceneScaleX > 0.0f) || gSceneScaleX != gSceneScaleY)
            std::abort();
        // Where the stored camera was read, it is within the scene's limits.
        if (!shiftX.empty() || !scale.empty()) {
            const float dx = 1024.0f - width * gSceneScaleX;
            if (width > 0.0f && height > 0.0f &&
                (gSceneShiftX > std::max(dx, 0.0f) + 0.01f || gSceneShiftX < std::min(dx, 0.0f) - 0.01f))
                std::abort();
        }
        // Links go both ways and meeting spots pair up with each other only.
        for (const auto& node : town.Inhabitants().GetPersonWayPoints())
            for (const CWayPoint* next : node->GetNeighbours()) {
                const auto& back = next->GetNeighbours();
                if (std::find(back.begin(), back.end(), node.get()) == back.end())
                    std::abort();
            }
        for (const auto& spot : town.Inhabitants().GetMeetingSpots())
            if (spot->partner != nullptr && spot->partner->partner != spot.get())
                std::abort();
        town.OnMouseWheel(3);
        for (int i = 0; i < 5; ++i) {
            CScreenFader::GetInstance()->Update();
            town.Update();
        }
    }
    CScreenFader::DestroyInstance();
    gSceneShiftX = gSceneShiftY = 0.0f;
    gSceneScaleX = gSceneScaleY = 1.0f;
    return 0;
}
