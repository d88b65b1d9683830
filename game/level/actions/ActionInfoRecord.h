#pragma once
// The hint over one action button of the selected building: what the action costs and what it
// gives, faded in while the pointer rests on the button. Filled when a building is selected.
#include <string>

struct CImageEntry;

struct ActionInfoRecord {
    float alpha = 0.0f; // 0..1; drawn only while above 0
    // Prices, each empty when the action needs none of that resource.
    std::u16string goldText;
    std::u16string woodText;
    std::u16string coalText;
    std::u16string foodText;
    // What the action gives, and its icon (a resource's cost icon or the worker icon; null
    // when it gives nothing to show). The icon belongs to the HUD.
    std::u16string produceText;
    const CImageEntry* produceIcon = nullptr;
};
