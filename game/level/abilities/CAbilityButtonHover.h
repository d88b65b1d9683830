#pragma once
// How long the pointer has rested on an ability's button (the HUD keeps the buttons): the
// ability's tooltip fades in once it has rested long enough.
class CAbilityButtonHover {
public:
    virtual ~CAbilityButtonHover() = default;

    // Seconds the pointer has rested on the button with that id (0 when it is elsewhere).
    virtual float GetAbilityHoverTime(int buttonId) = 0;
};
