#pragma once
// The pictures a building shows for its state: one layout board per state folder
// (data/buildings/<type name>/<folder>/back.xml), the layout being faded out behind it, and
// what the state machine asks of the layout's animations. The building owns one; the class
// that loads real layout boards implements it (a missing layout file gives no animations, so a
// running layout lasts the default 10 s and counts as finished, and no path objects).
#include <string>
#include <vector>

#include "framework/math/IntRect.h"
#include "game/foundation/geometry/CVector2.h"

namespace Ruba {
class CBaseBoard;
class CDrawableObject;
class Graphics;
} // namespace Ruba
class CSceneBoard;

class CBuildingLayouts {
public:
    virtual ~CBuildingLayouts() = default;

    // Shows the folder's layout; with fadeOld the layout shown until now fades out behind it
    // (a layout still fading from before is dropped first), else it is dropped at once.
    virtual void Show(const std::string& folder, bool fadeOld) = 0;
    // The folder shown last; empty before the first.
    virtual std::string GetShownFolder() const = 0;
    // The current layout has path objects (where persons use the building).
    virtual bool HasPathObjects() const = 0;
    // Takes the path objects out of the current layout: their centres in scene order, and the
    // centre of the "obstacle_path" object into obstaclePoint when there is one.
    virtual std::vector<CVector2> TakePathCentres(CVector2& obstaclePoint) = 0;
    // The longest running time (frames over frames per second) of the layout's non-looped
    // animations: 0 when none of them has frames, below 0 when all run at negative rates; 10 s
    // when there is none that ends in time.
    virtual float GetAnimationLength() const = 0;
    virtual void SetAnimationsSpeedFactor(float factor) = 0;
    virtual void PauseAnimations(bool paused) = 0;
    // Every non-looped animation of the layout has played to its end.
    virtual bool AreAnimationsFinished() const = 0;
    // Keeps only the action emitter nearest the point (the person doing the work).
    virtual void KeepNearestActionEmitter(CVector2 point) = 0;
    // The action emitters of a layout are held back when it loads and only burst when the
    // worker's animation asks for them: the one kept by KeepNearestActionEmitter, else the one
    // nearest the point (within about 316 px), is spawned on the board at its place.
    virtual void SpawnActionEmitter(CSceneBoard& board, CVector2 point) = 0;
    // The "selection" marker of the current layout shows exactly while on; "mouse_over" stays
    // hidden.
    virtual void ShowSelectionMarker(bool on) = 0;
    // Every layout of the building (current, fading, previews) is drawn with its top-left at
    // the point: the building's own keyframe animation shakes them. Anchors keep the points
    // they were read at.
    virtual void MoveTo(CVector2 topLeft) = 0;
    // The board of the current layout (owned here); null without one.
    virtual Ruba::CBaseBoard* GetCurrentBoard() const = 0;
    // The current layout's rectangle (level coordinates); empty without a layout.
    virtual IntRect GetRect() const = 0;
    // The point (level coordinates) lies on the current layout.
    virtual bool ContainsPoint(int x, int y) const = 0;
    // The point a named anchor of a layout left (queue_marker, worker_icon, building_progress,
    // button_upgrade, remove_by_robber_path, info_panel_pos, interaction_dircetion_marker,
    // y_sort_pos); false when no layout had it.
    virtual bool GetAnchor(const std::string& name, CVector2& point) const = 0;
    // The current layout fades in from transparent after the delay, or fades out.
    virtual void FadeIn(float delay) = 0;
    virtual void FadeOut() = 0;
    // Draws the current layout with its objects lit by the highlight alpha (0..255), then the
    // layout fading out behind it.
    virtual void Draw(Ruba::Graphics& graphics, float highlightAlpha) = 0;
    // The current layout's objects of that name (not owned), for the effects of particular types.
    virtual std::vector<Ruba::CDrawableObject*> FindObjects(const std::string& name) = 0;
    // A preview drawn over the building: a folder's layout without its anchors, shown while its
    // value (from -1.2 up to top) is 0 or more, at that value as alpha.
    virtual void LoadPreview(const std::string& folder, float top) = 0;
    // Moves the preview's value by 0.02 (2 per second) up or down; returns it, or -1.2 when
    // there is no such preview.
    virtual float StepPreview(const std::string& folder, bool rising) = 0;
    virtual void DropPreview(const std::string& folder) = 0;
    // Per-update animation of the layouts, in two parts so that the building's own keyframe
    // animation can move them in between: the old layout fades and goes once transparent, then
    // the current one updates.
    virtual void UpdateFading() = 0;
    virtual void UpdateCurrent() = 0;

    static constexpr float kDefaultAnimationLength = 10.0f;
    static constexpr float kPreviewLow = -1.2f;
};
