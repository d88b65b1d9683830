/*
 * Draws a route dot from its current fields, setting the colour, draw mode and filter itself on
 * each draw and not restoring them.
 */
#include "game/world/route/CDrawWayPoint.h"

#include "framework/graphics/Graphics.h"
#include "framework/math/Color.h"
#include "framework/math/Transform.h"
#include "game/foundation/geometry/GameMath.h"

CDrawWayPoint::CDrawWayPoint(float atX, float atY, Ruba::RubaImage* picture)
    : x(atX), y(atY), image(picture) {}

CDrawWayPoint::~CDrawWayPoint() = default;

void CDrawWayPoint::Draw(Ruba::Graphics& graphics) {
    if (!image)
        return;
    graphics.SetColorizeImages(true);
    // Clamping first keeps opacity within 0 to 255 when alpha strays outside 0..1; 0.5 gives
    // 127.5, cut to 127.
    graphics.SetColor(Color(255, 255, 255, TruncateToInt(ClampToRange(alpha, 0.0f, 1.0f) * 255.0f)));
    graphics.SetDrawMode(0);
    graphics.SetLinearFilter(false);
    Ruba::Transform identity;
    graphics.DrawImageTransformed(image, identity, x, y);
}
