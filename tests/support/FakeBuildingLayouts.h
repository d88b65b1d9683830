#pragma once
// A building's layouts that show nothing: no animations (a running layout lasts the default
// 10 s and counts as finished), no path objects, no anchors - what missing layout files give.
// Tests that record what the building asks for derive from it.
#include <string>
#include <vector>

#include "game/world/buildings/CBuildingLayouts.h"

namespace testsupport {

class FakeBuildingLayouts : public CBuildingLayouts {
public:
    void Show(const std::string& /*folder*/, bool /*fadeOld*/) override {}
    std::string GetShownFolder() const override { return std::string(); }
    bool HasPathObjects() const override { return false; }
    std::vector<CVector2> TakePathCentres(CVector2& /*obstaclePoint*/) override { return {}; }
    float GetAnimationLength() const override { return kDefaultAnimationLength; }
    void SetAnimationsSpeedFactor(float /*factor*/) override {}
    void PauseAnimations(bool /*paused*/) override {}
    bool AreAnimationsFinished() const override { return true; }
    void KeepNearestActionEmitter(CVector2 /*point*/) override {}
    void SpawnActionEmitter(CSceneBoard& /*board*/, CVector2 /*point*/) override {}
    void ShowSelectionMarker(bool /*on*/) override {}
    void MoveTo(CVector2 /*topLeft*/) override {}
    Ruba::CBaseBoard* GetCurrentBoard() const override { return nullptr; }
    IntRect GetRect() const override { return IntRect(); }
    bool ContainsPoint(int /*x*/, int /*y*/) const override { return false; }
    bool GetAnchor(const std::string& /*name*/, CVector2& /*point*/) const override { return false; }
    void FadeIn(float /*delay*/) override {}
    void FadeOut() override {}
    void Draw(Ruba::Graphics& /*graphics*/, float /*highlightAlpha*/) override {}
    std::vector<Ruba::CDrawableObject*> FindObjects(const std::string& /*name*/) override { return {}; }
    void LoadPreview(const std::string& /*folder*/, float /*top*/) override {}
    float StepPreview(const std::string& /*folder*/, bool /*rising*/) override { return kPreviewLow; }
    void DropPreview(const std::string& /*folder*/) override {}
    void UpdateFading() override {}
    void UpdateCurrent() override {}
};

} // namespace testsupport
