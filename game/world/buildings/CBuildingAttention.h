#pragma once
// What a building shows over itself to call the player: the dialog the level gave it to open on
// a click, with its attention icon (the level's own icon, or one made and owned here) replayed
// every 20 s while the dialog waits and faded out once it was opened, and the tutorial arrow
// over a long construction that ran out of resources.
#include <memory>
#include <string>

#include "game/foundation/geometry/CVector2.h"

class CBuildingEffects;
class CBuildingHighlight;
struct CBuildingKind;

namespace Ruba {
class CDrawableObject;
class Graphics;
} // namespace Ruba

class CBuildingAttention {
public:
    // levelObject is the level's scene object the building stands on (not owned; may be null),
    // position and highlight the building's; the kind may replay the icon sooner and with a
    // sound.
    CBuildingAttention(Ruba::CDrawableObject* levelObject, const CVector2& position,
                       const CBuildingHighlight& highlight, CBuildingEffects& effects,
                       const CBuildingKind& kind);
    ~CBuildingAttention();

    // The dialog to open on a click; the icon comes (once).
    void SetDialog(const std::string& dialog);
    bool HasDialog() const { return !dialog_.empty(); }
    const std::string& GetDialog() const { return dialog_; }
    // The dialog was opened: it is gone and its icon fades out.
    void ClearDialog() { dialog_.clear(); }
    void FadeOutIcon();

    // One update of the arrow (early in the building's update, so that an arrow shown later in
    // it starts from where it was shown).
    void UpdateTutorialArrow();
    // One update of the icon (last in the building's update): an icon made here moves on; while
    // the dialog waits the icon is replayed when its time comes.
    void UpdateIcon();
    bool HitsIcon(int x, int y) const;

    // The arrow over the building fades in (made once, 70 px above it) or out (3.5 per second).
    void ShowTutorialArrow();
    void HideTutorialArrow();

    // The tutorial arrow when there is one, then the attention icon lit with the building's
    // highlight (added to the icon's own).
    void Draw(Ruba::Graphics& graphics);

    // The attention icon and the tutorial arrow; null without one.
    Ruba::CDrawableObject* GetIcon() const { return icon_; }
    Ruba::CDrawableObject* GetTutorialArrow() const { return tutorialArrow_.get(); }

private:
    void AttachIcon();

    Ruba::CDrawableObject* levelObject_;
    const CVector2& position_;
    const CBuildingHighlight& highlight_;
    CBuildingEffects& effects_;
    std::string dialog_;
    Ruba::CDrawableObject* icon_ = nullptr;
    std::unique_ptr<Ruba::CDrawableObject> ownIcon_;
    float period_ = 10.0f;
    std::string sound_;
    // Seconds until the icon is replayed, counted down while the dialog waits.
    float replay_ = 0.0f;
    std::unique_ptr<Ruba::CDrawableObject> tutorialArrow_;
};
