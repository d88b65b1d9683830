#pragma once
// One fading image of the trail a sped-up person leaves: the person's frame where it stood,
// drawn a little behind it in depth and fainter every update until it is gone.
#include "game/foundation/catalogues/CImageEntry.h"
#include "game/world/CDrawableDummy.h"

class CPersonBackAlpha : public CDrawableDummy {
public:
    // alpha starts at the tuning's tail_start_alpha.
    CPersonBackAlpha(const CImageEntry& frame, float x, float y, float mirror, float scale, int drawShift);

    void Draw(Ruba::Graphics& graphics) override;
    // Just behind the person.
    float GetSortY() override { return y - 1.0f; }

    CImageEntry frame;
    float alpha = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float mirror = 1.0f;
    float scale = 1.0f;
    int drawShift = 0;
};
