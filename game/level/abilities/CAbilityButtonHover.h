#pragma once
// The abilities' buttons as the abilities see them (the HUD keeps the buttons): how long the
// pointer has rested on one (the ability's tooltip fades in once it has rested long enough), and
// a tutorial's arrow pointed at one.
class CGameDialog;

class CAbilityButtonHover {
public:
    virtual ~CAbilityButtonHover() = default;

    // Seconds the pointer has rested on the button with that id (0 when it is elsewhere).
    virtual float GetAbilityHoverTime(int buttonId) = 0;
    // The arrow of the dialog's first page, when it has one, is moved across to the middle of the
    // button with that id.
    virtual void PointArrowAtAbilityButton(CGameDialog* dialog, int buttonId) const = 0;
};
