// The board's own services to the level's components (CLevelStage) that take more than a line:
// the scene objects it makes and takes in, the particle effects it sets off, and the locks on
// picking.
#include <memory>
#include <string>
#include <utility>

#include "game/foundation/dialogs/CDialogHost.h"
#include "game/foundation/dialogs/CDialogOpener.h"
#include "game/level/board/CGameBoard.h"
#include "game/world/objects/CDrawableObject.h"

namespace Ruba {

namespace {

constexpr float kPickLockedAbove = 0.0f;

} // namespace

CDrawableObject* CGameBoard::MakeSceneObject(const std::string& image, const std::string& animation, float x,
                                             float y) {
    auto object = std::make_unique<CDrawableObject>(image, this);
    object->SetPosition(x, y);
    object->AttachAnimation(animation, true, true);
    return AddSceneObject(std::move(object));
}

CDrawableObject* CGameBoard::AddSceneObject(std::unique_ptr<CDrawableObject> object) {
    CDrawableObject* raw = object.get();
    AddDrawable(object.release());
    return raw;
}

void CGameBoard::SpawnEffect(const std::string& name, float x, float y) {
    SpawnEmitter(x, y, name, false, nullptr, false);
}

bool CGameBoard::IsPickingLocked() {
    CDialogHost* host = CDialogOpener::Get().GetDialogHost();
    return (host != nullptr && host->GetDialogCount() > 0) || !GetRequestedPath().empty() ||
           inputLockTimer_ > kPickLockedAbove;
}

} // namespace Ruba
