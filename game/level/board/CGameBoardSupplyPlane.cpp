// The level board's glue to its supply plane: the plane is made at its first call, updated
// and drawn with the board, and its state goes into the replay digest.
#include "game/foundation/recording/CDigestHasher.h"
#include "game/level/board/CGameBoard.h"
#include "game/world/effects/CSupplyPlane.h"
#include "game/world/effects/CSupplyPlaneWorld.h"

namespace Ruba {

// The plane's engine sound, looped on the board.
class CGameBoard::PlaneSounds : public CSupplyPlaneWorld {
public:
    explicit PlaneSounds(CBaseBoard& board) : board_(board) {}
    void StartLoopedSound(const std::string& name) override { board_.Sounds().Add(name, false, 0.0f, 1.0f); }
    void FadeOutLoopedSound(const std::string& name) override {
        board_.Sounds().Stop(name, true, 0.0f, 1.0f);
    }

private:
    CBaseBoard& board_;
};

CSupplyPlane& CGameBoard::GetOrMakeSupplyPlane() {
    if (!supplyPlane_) {
        planeSounds_ = std::make_unique<PlaneSounds>(*this);
        supplyPlane_ = std::make_unique<CSupplyPlane>(*planeSounds_, levelStock_);
    }
    return *supplyPlane_;
}

void CGameBoard::LaunchSupplyPlane() {
    GetOrMakeSupplyPlane().Launch();
}

void CGameBoard::UpdateSupplyPlane() {
    if (supplyPlane_)
        supplyPlane_->UpdatePlane();
}

void CGameBoard::DropParcel(float x, float y) {
    GetOrMakeSupplyPlane().DropParcel(x, y);
}

void CGameBoard::UpdateParcels() {
    if (supplyPlane_)
        supplyPlane_->UpdateParcels();
}

void CGameBoard::DrawParcels(Graphics& graphics) {
    if (supplyPlane_)
        supplyPlane_->DrawParcels(graphics);
}

void CGameBoard::AddSupplyPlaneToDigest(CDigestHasher& hasher) {
    if (supplyPlane_)
        supplyPlane_->AddToDigest(hasher);
}

} // namespace Ruba
