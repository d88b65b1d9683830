#pragma once
// Why a disabled action button cannot act: the missing amounts (or why else), shown over the
// button from a click on it until the pointer has left it and the panel has faded out.
#include <string>

namespace Ruba {
class CMyButton;
}

struct ActionTooltipRecord {
    float alpha = 0.0f; // 0..1
    // Missing amounts, each empty when nothing of that resource is missing; the worker text
    // says a worker is missing.
    std::u16string goldText;
    std::u16string woodText;
    std::u16string coalText;
    std::u16string foodText;
    std::u16string workerText;
    int extraWidth = 0;                // the icons and texts after the title on the second line
    std::u16string title;              // the reason, first on the second line
    Ruba::CMyButton* button = nullptr; // the HUD button it explains; owned by the board
    bool fadingOut = false;
    float idleTime = 0.0f; // seconds since the pointer was last on the button
};
