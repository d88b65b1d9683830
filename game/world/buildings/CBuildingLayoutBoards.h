#pragma once
// The layouts of a building as boards of scene objects, loaded from
// data/buildings/<type name>/<folder>/back.xml and placed at the level object's top-left.
// It owns the current layout and the layout fading out behind it; named anchor objects are
// taken out of each layout as it loads and only leave their points, which later layouts
// overwrite (a missing anchor keeps the earlier point).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/world/buildings/CBuildingLayouts.h"

namespace Ruba {
class CBaseBoard;
}

class CBuildingLayoutBoards : public CBuildingLayouts {
public:
    // typeName must already be a safe folder name (the interaction object keeps it so).
    CBuildingLayoutBoards(const std::string& typeName, CVector2 origin);
    ~CBuildingLayoutBoards() override;

    void Show(const std::string& folder, bool fadeOld) override;
    std::string GetShownFolder() const override { return folder_; }
    bool HasPathObjects() const override;
    std::vector<CVector2> TakePathCentres(CVector2& obstaclePoint) override;
    float GetAnimationLength() const override;
    void SetAnimationsSpeedFactor(float factor) override;
    void PauseAnimations(bool paused) override;
    bool AreAnimationsFinished() const override;
    void KeepNearestActionEmitter(CVector2 point) override;
    void SpawnActionEmitter(CSceneBoard& board, CVector2 point) override;
    void ShowSelectionMarker(bool on) override;
    void MoveTo(CVector2 topLeft) override;
    Ruba::CBaseBoard* GetCurrentBoard() const override { return current_.get(); }
    IntRect GetRect() const override;
    bool ContainsPoint(int x, int y) const override;
    void FadeIn(float delay) override;
    void FadeOut() override;
    void UpdateFading() override;
    void UpdateCurrent() override;
    void Draw(Ruba::Graphics& graphics, float highlightAlpha) override;
    std::vector<Ruba::CDrawableObject*> FindObjects(const std::string& name) override;
    void LoadPreview(const std::string& folder, float top) override;
    float StepPreview(const std::string& folder, bool rising) override;
    void DropPreview(const std::string& folder) override;

    // The point an anchor left (layout offset plus its position); false when no layout had it.
    bool GetAnchor(const std::string& name, CVector2& point) const override;
    Ruba::CBaseBoard* GetCurrent() const { return current_.get(); }
    Ruba::CBaseBoard* GetFading() const { return fading_.get(); }

    // The anchors taken out of every layout, in the order they are read.
    static const std::vector<std::string>& AnchorNames();

private:
    std::string typeName_;
    CVector2 origin_;
    std::string folder_;
    std::unique_ptr<Ruba::CBaseBoard> current_;
    std::unique_ptr<Ruba::CBaseBoard> fading_;
    // The fading layout's alpha, falling by 2 per second; the layout goes when it reaches 0.
    float fadeAlpha_ = 0.0f;
    // KeepNearestActionEmitter ran on the current layout: its one action emitter is the one.
    bool emittersReduced_ = false;
    // Where the boards are drawn now (the origin but while the building's animation runs).
    CVector2 drawnAt_;
    std::map<std::string, CVector2> anchors_;
    struct Preview {
        std::unique_ptr<Ruba::CBaseBoard> board;
        float value = kPreviewLow;
        float top = 1.0f;
    };
    std::map<std::string, Preview> previews_; // "stay" drawn before "stay_level_2"
};
