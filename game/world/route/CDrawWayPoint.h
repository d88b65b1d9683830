#pragma once
// One dot of a shown route, drawn centred on its position in white with its own opacity.
#include "game/world/CDrawableDummy.h"

namespace Ruba {
class RubaImage;
}

class CDrawWayPoint : public CDrawableDummy {
public:
    // x, y: whole board pixels; image not owned (null draws nothing).
    CDrawWayPoint(float x, float y, Ruba::RubaImage* image);
    ~CDrawWayPoint() override;

    void Draw(Ruba::Graphics& graphics) override;
    float GetSortY() override { return y; }

    float alpha = 0.0f; // 0..1
    float x = 0.0f;
    float y = 0.0f;
    Ruba::RubaImage* image = nullptr;
};
