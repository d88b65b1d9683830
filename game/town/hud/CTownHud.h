#pragma once
// The town's HUD: its buttons (the board hears their presses and decides where they lead), the
// star panel with the player's stars and its star icon, the bottom panel, the profiles button
// that slides down while pointed at, and the line naming the active profile under it. The HUD
// fades in on a visit, or shows at once on a return from the level map.
#include <memory>

#include "framework/math/IntRect.h"
#include "game/foundation/catalogues/CImageEntry.h"

class CTownStage;

namespace Ruba {
class ButtonListener;
class CDrawableObject;
class CMyButton;
class Graphics;
class WidgetManagerBase;
} // namespace Ruba

class CTownHud {
public:
    enum ButtonId {
        kProfilesButton = 1,
        kPlayButton = 2,
        kOptionsButton = 5,
        kExitButton = 6,
        kSkipButton = 9,
        kMapPanelButton = 10,
        kMoreGamesButton = 11
    };
    // The profiles button hangs this far above the screen until pointed at.
    static constexpr float kProfilesButtonTop = -29.0f;

    // The buttons report to the listener; both it and the stage are borrowed. The skip button
    // is made at once (the town dialog is given it), the others on the first attachment.
    CTownHud(Ruba::ButtonListener& listener, CTownStage& stage);
    ~CTownHud();
    CTownHud(const CTownHud&) = delete;
    CTownHud& operator=(const CTownHud&) = delete;

    // Makes the buttons on the first call, then adds them all to the manager.
    void Attach(Ruba::WidgetManagerBase* manager);
    void Detach(Ruba::WidgetManagerBase* manager);
    // The button of the id, or null before the buttons are made (the skip button is there from
    // the start).
    Ruba::CMyButton* GetButton(int id) const;
    // The pointer rests on one of the HUD's main buttons.
    bool IsMouseOverHud() const;
    // The star icon joins the scene (drawn by the HUD over its star panel).
    void CreateStarIcon();
    // The star icon shakes: the player has too few stars (not again while it still shakes).
    void ShakeStarIcon();

    // --- The frame.
    // Shown at once, without the fade of a visit (a return from the level map).
    void ShowAtOnce() { alpha_ = 1.0f; }
    void UpdateAlpha();
    void SlideProfilesButton();
    void Draw(Ruba::Graphics& graphics);
    void DrawProfileLine(Ruba::Graphics& graphics);

    // The bottom panel's rectangle on the screen; empty without its picture.
    IntRect GetPanelRect() const;
    float GetAlpha() const { return alpha_; }
    float GetProfilesButtonY() const { return profilesButtonY_; }

private:
    Ruba::CMyButton* MakeButton(int id, const char* image);
    void MakeButtons();

    Ruba::ButtonListener& listener_;
    CTownStage& stage_;
    std::unique_ptr<Ruba::CMyButton> profilesButton_;
    std::unique_ptr<Ruba::CMyButton> playButton_;
    std::unique_ptr<Ruba::CMyButton> mapPanelButton_;
    std::unique_ptr<Ruba::CMyButton> optionsButton_;
    std::unique_ptr<Ruba::CMyButton> exitButton_;
    std::unique_ptr<Ruba::CMyButton> skipButton_;
    std::unique_ptr<Ruba::CMyButton> moreGamesButton_;
    float profilesButtonY_ = kProfilesButtonTop;
    float alpha_ = 0.0f;
    CImageEntry storePanelImage_;
    CImageEntry townBackImage_;
    Ruba::CDrawableObject* starIcon_ = nullptr; // owned by the scene
};
