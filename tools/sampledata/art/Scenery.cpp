/*
 * Builds the landscape, buildings, plants, people and birds of the sample pictures out of simple
 * overlapping shapes. The functions whose names begin with Draw paint straight onto a canvas; the
 * others return a Path, which the caller fills in one go, as for a silhouette. Heights are
 * subtracted from a ground line because y grows downwards, and most measures are multiples of a
 * size or scale argument. Since the shapes in a path overlap, an even-odd fill would cut holes in
 * them. Nothing is kept between calls: variation comes from the seed passed in.
 */
#include "sampledata/art/Scenery.h"

#include <algorithm>
#include <cmath>

#include "sampledata/art/Palette.h"
#include "sampledata/raster/Noise.h"

namespace sampledata {

namespace {

constexpr float kSceneryPi = 3.14159265358979f;

// The angle is in degrees and, with y growing downwards, turns clockwise on the picture: 0 points
// right and 90 points straight down. With centre (0, 0), radius 10 and 90 degrees the result is
// (0, 10). Limbs hang at 90 for this reason.
Vec2 SceneryPolar(Vec2 centre, float radius, float degrees) {
    const float r = degrees * kSceneryPi / 180.0f;
    return {centre.x + radius * std::cos(r), centre.y + radius * std::sin(r)};
}

// A gable-roofed house body: walls from groundY up to wall height, roof peak above.
void AddGableHouse(Path& p, float x, float g, float w, float wall, float roof, float overhang) {
    // The eaves lie one unit below the top of the walls, so roof and walls overlap and no hairline
    // gap opens between them.
    p.AddRect(x, g - wall, w, wall);
    p.AddPolygon(
        {{x - overhang, g - wall + 1}, {x + w / 2, g - wall - roof}, {x + w + overhang, g - wall + 1}});
}

} // namespace

// Samples noise along x and closes the outline through the two bottom corners. A noise of 0.5 puts
// the crest at baseY, 1 lifts it by the amplitude and 0 sinks it by as much. The noise is read at
// the picture's own x, so the same seed and wavelength give the same hills wherever the range
// begins. The wavelength must not be zero.
Path Ridge(float x0, float x1, float baseY, float amplitude, float wavelength, uint32_t seed, float bottom) {
    std::vector<Vec2> points;
    // About one point for every 4 units, and at least 8 steps, so a narrow or empty range never
    // divides by zero. From -10 to 810 this makes 205 steps and 206 points.
    const int steps = std::max(8, static_cast<int>((x1 - x0) / 4));
    for (int i = 0; i <= steps; ++i) {
        const float x = x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(steps);
        const float n = Fbm(x / wavelength, 0.37f, seed, 4);
        points.push_back({x, baseY - amplitude * (n - 0.5f) * 2});
    }
    points.push_back({x1, bottom});
    points.push_back({x0, bottom});
    Path p;
    p.AddPolygon(points);
    return p;
}

// The ridge runs 10 units past both sides of the canvas, which keeps its cut ends out of the
// picture. The gradient is tied to baseY and the amplitude rather than to the outline itself, so
// crests at the same height get the same colour.
void DrawHills(Canvas& canvas, float baseY, float amplitude, float wavelength, uint32_t seed,
               const Color& top, const Color& bottom, float bottomY) {
    const Path ridge =
        Ridge(-10, static_cast<float>(canvas.Width()) + 10, baseY, amplitude, wavelength, seed, bottomY);
    canvas.FillPath(ridge, LinearGradient{0, baseY - amplitude, 0, bottomY, {{0, top}, {1, bottom}}});
}

// Lays a row of buildings from left to right. The parameter x serves as a cursor: each building is
// drawn from it and then moves it on by its own width and a gap, so changing one advance shifts
// everything after it. At scale 1 the advances add up to 784 and the fence ends at 874, while the
// chapel's top reaches 210 above the ground; allow for that when placing the row.
Path Settlement(float x, float g, float s, std::vector<Rect>* windows) {
    Path p;
    // Windows are only reported, never cut out of the path, so the caller has to paint them over
    // the filled silhouette. They are appended to whatever the vector already holds, and a null
    // pointer leaves them out.
    auto window = [&](float wx, float wy, float ww, float wh) {
        if (windows)
            windows->push_back({wx, wy, ww, wh});
    };
    // A barn with a gambrel roof.
    p.AddRect(x, g - 55 * s, 120 * s, 55 * s);
    p.AddPolygon({{x - 4 * s, g - 54 * s},
                  {x + 14 * s, g - 86 * s},
                  {x + 60 * s, g - 102 * s},
                  {x + 106 * s, g - 86 * s},
                  {x + 124 * s, g - 54 * s}});
    window(x + 52 * s, g - 84 * s, 16 * s, 12 * s);
    // The step has to cover the eaves on both sides: at scale 1 the barn's roof ends at 124 and
    // the cabin's begins at 134 - 6 = 128, which leaves a gap of 4.
    x += 134 * s;
    // A log cabin with a chimney.
    AddGableHouse(p, x, g, 70 * s, 40 * s, 30 * s, 6 * s);
    // The chimney's foot is sunk below the roof's slope, so no gap shows under it, and its top
    // stands 8 above the roof's peak at scale 1.
    p.AddRect(x + 48 * s, g - 78 * s, 10 * s, 30 * s);
    window(x + 12 * s, g - 28 * s, 14 * s, 12 * s);
    x += 84 * s;
    // The general store with its false front.
    p.AddPolygon({{x, g},
                  {x, g - 88 * s},
                  {x + 12 * s, g - 88 * s},
                  {x + 12 * s, g - 98 * s},
                  {x + 78 * s, g - 98 * s},
                  {x + 78 * s, g - 88 * s},
                  {x + 90 * s, g - 88 * s},
                  {x + 90 * s, g}});
    p.AddRect(x - 6 * s, g - 40 * s, 102 * s, 5 * s); // porch roof
    window(x + 10 * s, g - 70 * s, 18 * s, 16 * s);
    window(x + 62 * s, g - 70 * s, 18 * s, 16 * s);
    // This one stands on the ground as a lit doorway. Its height of 30 is more than 1.6 times its
    // width (28.8), so DrawLitWindows gives it no cross bars.
    window(x + 36 * s, g - 30 * s, 18 * s, 30 * s);
    x += 104 * s;
    // The chapel and its steeple.
    AddGableHouse(p, x, g, 70 * s, 58 * s, 34 * s, 5 * s);
    // The tower begins 50 above the ground, inside the 58-high walls, and the spire's base
    // overlaps the tower's top by 2, so the three parts join without a seam.
    p.AddRect(x + 24 * s, g - 150 * s, 22 * s, 100 * s);
    p.AddPolygon({{x + 21 * s, g - 148 * s}, {x + 35 * s, g - 196 * s}, {x + 49 * s, g - 148 * s}});
    // The upright starts 2 below the spire's tip at 196 and ends at 210; the bar crosses it near
    // the top.
    p.AddRect(x + 34 * s, g - 210 * s, 2.5f * s, 16 * s);
    p.AddRect(x + 29.5f * s, g - 205 * s, 11 * s, 2.5f * s);
    window(x + 30 * s, g - 132 * s, 10 * s, 14 * s);
    window(x + 10 * s, g - 44 * s, 10 * s, 18 * s);
    window(x + 50 * s, g - 44 * s, 10 * s, 18 * s);
    x += 86 * s;
    // A two-storey house.
    AddGableHouse(p, x, g, 80 * s, 78 * s, 36 * s, 6 * s);
    p.AddRect(x + 10 * s, g - 124 * s, 11 * s, 30 * s);
    window(x + 12 * s, g - 64 * s, 14 * s, 14 * s);
    window(x + 52 * s, g - 64 * s, 14 * s, 14 * s);
    window(x + 12 * s, g - 30 * s, 14 * s, 14 * s);
    x += 96 * s;
    // The water tower on its stilts.
    {
        // The legs and the tank are both measured from this height. The tank reaches 2 below it
        // and hides the legs' ends, so moving the one without the other would leave the tank
        // floating.
        const float legTop = g - 70 * s;
        p.AddStroke({{x + 8 * s, g}, {x + 14 * s, legTop}}, 4 * s);
        p.AddStroke({{x + 52 * s, g}, {x + 46 * s, legTop}}, 4 * s);
        p.AddStroke({{x + 22 * s, g}, {x + 24 * s, legTop}}, 3 * s);
        p.AddStroke({{x + 38 * s, g}, {x + 36 * s, legTop}}, 3 * s);
        p.AddStroke({{x + 12 * s, g - 20 * s}, {x + 48 * s, g - 48 * s}}, 2 * s);
        p.AddStroke({{x + 48 * s, g - 20 * s}, {x + 12 * s, g - 48 * s}}, 2 * s);
        p.AddRoundRect(x + 6 * s, legTop - 42 * s, 48 * s, 44 * s, 4 * s);
        p.AddPolygon(
            {{x + 2 * s, legTop - 40 * s}, {x + 30 * s, legTop - 64 * s}, {x + 58 * s, legTop - 40 * s}});
    }
    x += 70 * s;
    // The windmill.
    {
        const Vec2 hub{x + 24 * s, g - 98 * s};
        p.AddPolygon({{x, g}, {x + 10 * s, g - 92 * s}, {x + 38 * s, g - 92 * s}, {x + 48 * s, g}});
        p.AddPolygon({{x + 6 * s, g - 90 * s}, {x + 24 * s, g - 110 * s}, {x + 42 * s, g - 90 * s}});
        for (int blade = 0; blade < 4; ++blade) {
            // The sails stand a quarter turn apart and are tilted by 22 degrees so that they do
            // not form an upright cross. The lowest, at 112 degrees, ends about 40 above the
            // ground at scale 1.
            const float angle = 22.0f + 90.0f * static_cast<float>(blade);
            const Vec2 tip = SceneryPolar(hub, 62 * s, angle);
            p.AddStroke({hub, tip}, 3 * s);
            const Vec2 a = SceneryPolar(hub, 18 * s, angle), b = SceneryPolar(tip, 0, 0);
            // Taken about the origin, this is an offset and not a point. It is at right angles to
            // the arm and 9 wide, and adding it to both ends of the arm makes the sail a strip
            // along one side, from 18 out to the tip.
            const Vec2 side = SceneryPolar({0, 0}, 9 * s, angle + 90);
            p.AddPolygon({a, b, {b.x + side.x, b.y + side.y}, {a.x + side.x, a.y + side.y}});
        }
        p.AddCircle(hub.x, hub.y, 4 * s);
        window(x + 18 * s, g - 60 * s, 10 * s, 12 * s);
    }
    x += 70 * s;
    // Two cabins and a fence to close the row.
    AddGableHouse(p, x, g, 64 * s, 38 * s, 26 * s, 5 * s);
    p.AddRect(x + 8 * s, g - 70 * s, 9 * s, 26 * s);
    window(x + 40 * s, g - 28 * s, 13 * s, 11 * s);
    x += 76 * s;
    AddGableHouse(p, x, g, 56 * s, 34 * s, 24 * s, 5 * s);
    window(x + 10 * s, g - 25 * s, 12 * s, 10 * s);
    x += 64 * s;
    // The last post starts at 6 x 14 = 84 and is 3 wide, so the rails, 90 long, run a little past
    // it.
    for (int post = 0; post < 7; ++post)
        p.AddRect(x + static_cast<float>(post) * 14 * s, g - 18 * s, 3 * s, 18 * s);
    p.AddRect(x, g - 15 * s, 90 * s, 2.5f * s);
    p.AddRect(x, g - 8 * s, 90 * s, 2.5f * s);
    return p;
}

// Paints in three layers: a soft additive glow, the sharp panes over it, and the cross bars last,
// so that neither light washes them out. The rectangles are in canvas coordinates, as Settlement
// reports them.
void DrawLitWindows(Canvas& canvas, const std::vector<Rect>& windows, const Color& light, float glow) {
    Path lit;
    for (const Rect& r : windows)
        lit.AddRect(r.x, r.y, r.w, r.h);
    const Mask mask = Mask::FromPath(lit, canvas.Width(), canvas.Height());
    // The glow is the radius of the blur; zero or less leaves the halo out and keeps the panes.
    if (glow > 0)
        canvas.Fill(mask.Blurred(glow), light, 0.55f, Blend::Add);
    canvas.Fill(mask, [&](float, float y) {
        (void)y;
        return light;
    });
    // The frames' cross bars.
    Path bars;
    for (const Rect& r : windows) {
        // Openings much taller than wide are left without bars. A 10 x 18 window is skipped, since
        // 18 is over 16, while a 10 x 14 one gets its cross.
        if (r.h > r.w * 1.6f)
            continue;
        // Half the bar's thickness is taken off to centre it on the pane. The thickness stays at
        // 1.2 whatever the window's size.
        bars.AddRect(r.x + r.w / 2 - 0.6f, r.y, 1.2f, r.h);
        bars.AddRect(r.x, r.y + r.h / 2 - 0.6f, r.w, 1.2f);
    }
    canvas.FillPath(bars, Shade(light, -0.55f), 0.8f);
}

// Stacks six ragged tiers over a short trunk that reaches slightly below the ground line. All the
// irregularity is drawn from the seed in a fixed order, so an added, removed or moved draw
// reshapes every bough that follows it.
Path Pine(float x, float g, float h, uint32_t seed) {
    Random random(seed);
    Path p;
    p.AddRect(x - h * 0.022f, g - h * 0.22f, h * 0.044f, h * 0.23f);
    // Overlapping tiers of drooping boughs, narrower towards the top.
    const int tiers = 6;
    for (int i = 0; i < tiers; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(tiers - 1);
        // Tiers start 0.13 of the height apart but are 0.3 tall, so each overlaps the next and no
        // sky shows between them. The last one is stretched to end exactly at the tree's full
        // height.
        const float bottom = g - h * (0.14f + 0.13f * static_cast<float>(i));
        const float top = i == tiers - 1 ? g - h : bottom - h * 0.3f;
        const float half = h * (0.24f - 0.19f * t) * random.Range(0.88f, 1.08f);
        const float lean = random.Range(-0.02f, 0.02f) * h;
        const float droop = h * 0.035f;
        std::vector<Vec2> tier{{x + lean, top}};
        const std::vector<Vec2> right = Path::Quadratic({x + lean, top}, {x + half * 0.5f, bottom - h * 0.1f},
                                                        {x + half, bottom + droop}, 8);
        // The outline goes from the tip down the right side, along the lower edge to the left, and
        // back up. The first point of this curve and the last of the left one are dropped, because
        // both repeat the tip already in the list.
        tier.insert(tier.end(), right.begin() + 1, right.end());
        // A ragged lower edge of needle tufts.
        const int tufts = 5;
        for (int k = 1; k < tufts * 2; ++k) {
            const float u = static_cast<float>(k) / static_cast<float>(tufts * 2);
            const float bx = x + half - 2 * half * u;
            const float curve = droop * (1 - std::fabs(1 - 2 * u) * 0.4f);
            // Odd steps are notches slightly above the tier's base and even steps are tufts that
            // hang below it. The droop is greatest in the middle, where u is 0.5, and shrinks
            // towards 0.6 of that at the sides.
            tier.push_back({bx, bottom + (k % 2 == 1 ? -h * 0.02f : curve * random.Range(0.6f, 1.0f))});
        }
        const std::vector<Vec2> left = Path::Quadratic(
            {x - half, bottom + droop}, {x - half * 0.5f, bottom - h * 0.1f}, {x + lean, top}, 8);
        tier.insert(tier.end(), left.begin(), left.end() - 1);
        p.AddPolygon(tier);
    }
    return p;
}

Path LeafyTree(float x, float g, float h, uint32_t seed) {
    Random random(seed);
    Path p;
    // The trunk ends at 0.55 of the height, while the crown's lower edge is at 0.68 - 0.22 = 0.46,
    // so its top is hidden among the leaves.
    p.AddTaperedStroke({{x, g}, {x + h * 0.02f, g - h * 0.35f}, {x - h * 0.01f, g - h * 0.55f}}, h * 0.09f,
                       h * 0.04f);
    const Vec2 crown{x, g - h * 0.68f};
    p.AddEllipse(crown.x, crown.y, h * 0.28f, h * 0.22f);
    for (int i = 0; i < 7; ++i) {
        // Seven steps of 51.4 degrees go once round the crown, and the random 15 either way keeps
        // the clumps from looking evenly spaced.
        const float angle = static_cast<float>(i) * 51.4f + random.Range(-15, 15);
        const Vec2 c = SceneryPolar(crown, h * random.Range(0.16f, 0.24f), angle);
        p.AddCircle(c.x, c.y * 0.98f, h * random.Range(0.12f, 0.17f));
    }
    return p;
}

Path GrassTufts(float x0, float x1, float g, float h, uint32_t seed) {
    Random random(seed);
    Path p;
    // Each step is at least 2 units, so the loop always advances; a range with x0 at or beyond x1
    // gives an empty path. The spacing does not follow h, so taller grass is not sparser.
    for (float x = x0; x < x1; x += random.Range(2.0f, 6.0f)) {
        const float bladeH = h * random.Range(0.4f, 1.0f);
        const float lean = random.Range(-0.5f, 0.5f) * bladeH;
        // The blades are rooted 2 units below the ground line, so their blunt ends are buried if
        // the ground is painted over them.
        p.AddTaperedStroke(
            Path::Quadratic({x, g + 2}, {x + lean * 0.2f, g - bladeH * 0.6f}, {x + lean, g - bladeH}, 6),
            random.Range(1.8f, 3.0f), 0.4f);
    }
    return p;
}

// Draws one standing or walking figure with its feet at g. Kind 0 wears a brimmed hat, kind 1 a
// dress and bonnet, and the rest a cap. A negative walk means standing still; otherwise it is the
// position in the stride, which repeats at every whole number. Facing is 1 for right and -1 for
// left, and multiplies the sideways offsets that have a direction.
Path Person(float x, float g, float h, int kind, float walk, float facing) {
    Path p;
    const float scale = kind == 2 ? 0.68f : 1.0f;
    // The height is scaled before anything is measured from it, so a kind 2 figure keeps its
    // proportions and still stands on the ground: 100 becomes 68.
    h *= scale;
    const float headR = h * 0.085f;
    const Vec2 head{x + facing * h * 0.01f, g - h * 0.9f};
    const float shoulderY = g - h * 0.78f, hipY = g - h * 0.47f;
    // The swing runs from -1 to 1: a walk of 0 or 0.5 brings the legs together and 0.25 or 0.75
    // spreads them furthest.
    const float swing = walk < 0 ? 0.0f : std::sin(walk * 2 * kSceneryPi);
    // Legs.
    const float legW = h * 0.075f;
    for (int side = -1; side <= 1; side += 2) {
        const float a = static_cast<float>(side) * swing * 24.0f;
        const Vec2 hip{x + static_cast<float>(side) * h * 0.03f, hipY};
        // Thigh and shin add up to 0.47 of the height, the same as the hip's distance from the
        // ground, so a standing figure's feet land exactly on g. Change these together with hipY.
        const float knee = h * 0.24f, shin = h * 0.23f;
        const Vec2 k = SceneryPolar(hip, knee, 90 - a * facing);
        // Only the leg that is swinging forward bends. At full swing its thigh is 24 degrees from
        // the vertical and its shin 24 - 18 = 6, while the trailing leg stays straight.
        const float bend = walk < 0 ? 0.0f : std::max(0.0f, static_cast<float>(side) * swing) * 18.0f;
        const Vec2 foot = SceneryPolar(k, shin, 90 - (a - bend) * facing);
        p.AddStroke({hip, k, foot}, legW);
        p.AddStroke({foot, {foot.x + facing * h * 0.06f, foot.y}}, legW * 0.8f);
    }
    // The dress covers the legs down to 0.12 of the height above the ground, and its hem sways
    // slightly with the stride.
    if (kind == 1) {
        // A dress falling from the waist.
        p.AddPolygon({{x - h * 0.1f, shoulderY + h * 0.02f},
                      {x + h * 0.1f, shoulderY + h * 0.02f},
                      {x + h * 0.2f + swing * h * 0.02f, g - h * 0.12f},
                      {x - h * 0.2f + swing * h * 0.02f, g - h * 0.12f}});
    }
    // Body.
    p.AddPolygon({{x - h * 0.11f, shoulderY},
                  {x + h * 0.11f, shoulderY},
                  {x + h * 0.095f, hipY + h * 0.02f},
                  {x - h * 0.095f, hipY + h * 0.02f}});
    // Arms swing against the legs.
    for (int side = -1; side <= 1; side += 2) {
        // The minus sign sets each arm against the leg on its own side: when that leg is 24
        // degrees forward, the arm is 22 degrees back.
        const float a = -static_cast<float>(side) * swing * 22.0f;
        const Vec2 shoulder{x + static_cast<float>(side) * h * 0.09f, shoulderY + h * 0.02f};
        const Vec2 elbow = SceneryPolar(shoulder, h * 0.17f, 90 - a * facing);
        const Vec2 hand = SceneryPolar(elbow, h * 0.15f, 90 - (a - 12.0f * facing) * facing);
        p.AddStroke({shoulder, elbow, hand}, h * 0.06f);
    }
    // Neck and head.
    p.AddRect(x - h * 0.025f, shoulderY - h * 0.05f, h * 0.05f, h * 0.06f);
    p.AddCircle(head.x, head.y, headR);
    if (kind == 0) {
        p.AddEllipse(head.x, head.y - headR * 0.75f, headR * 1.9f, headR * 0.28f);
        p.AddRoundRect(head.x - headR * 1.0f, head.y - headR * 1.9f, headR * 2.0f, headR * 1.2f,
                       headR * 0.35f);
    } else if (kind == 1) {
        // A bonnet: a deep brim round the face and a knot of hair behind.
        p.AddEllipse(head.x - facing * headR * 0.15f, head.y - headR * 0.25f, headR * 1.12f, headR * 1.08f);
        p.AddCircle(head.x - facing * headR * 1.0f, head.y + headR * 0.2f, headR * 0.45f);
    } else {
        p.AddEllipse(head.x + facing * headR * 0.3f, head.y - headR * 0.7f, headR * 1.3f, headR * 0.45f);
    }
    return p;
}

// The height is that of the person standing, to match Person's proportions; seated, the hat's top
// comes to about 0.72 of it. The feet rest at g and the hip is only 0.1 above, so g is the level
// of the feet and not of a chair.
Path SittingPerson(float x, float g, float h, float facing) {
    Path p;
    const float headR = h * 0.085f;
    const float hipY = g - h * 0.1f;
    const Vec2 hip{x, hipY};
    const Vec2 shoulder{x + facing * h * 0.06f, hipY - h * 0.34f};
    p.AddStroke({hip, shoulder}, h * 0.2f);
    const Vec2 knee{x + facing * h * 0.26f, hipY - h * 0.1f};
    const Vec2 foot{x + facing * h * 0.32f, g};
    p.AddStroke({hip, knee, foot}, h * 0.08f);
    const Vec2 hand{x + facing * h * 0.3f, hipY - h * 0.14f};
    p.AddStroke({shoulder, {x + facing * h * 0.16f, hipY - h * 0.16f}, hand}, h * 0.06f);
    p.AddCircle(shoulder.x + facing * h * 0.03f, shoulder.y - h * 0.12f, headR);
    p.AddEllipse(shoulder.x + facing * h * 0.03f, shoulder.y - h * 0.12f - headR * 0.75f, headR * 1.9f,
                 headR * 0.28f);
    p.AddRoundRect(shoulder.x + facing * h * 0.03f - headR, shoulder.y - h * 0.12f - headR * 1.9f, headR * 2,
                   headR * 1.2f, headR * 0.35f);
    return p;
}

// Draws either a perched or a flying bird around its centre. The wing phase matters only in
// flight: 0 is fully up, 0.5 fully down, and whole numbers repeat.
Path Raven(float cx, float cy, float size, bool perched, float wing, float facing) {
    Path p;
    const float f = facing;
    if (perched) {
        // Body tilted up towards the head; tail down behind.
        p.AddPolygon({{cx - f * size * 0.45f, cy + size * 0.15f},
                      {cx - f * size * 0.1f, cy - size * 0.22f},
                      {cx + f * size * 0.25f, cy - size * 0.28f},
                      {cx + f * size * 0.3f, cy + size * 0.05f},
                      {cx, cy + size * 0.25f}});
        p.AddPolygon({{cx - f * size * 0.3f, cy + size * 0.05f},
                      {cx - f * size * 0.8f, cy + size * 0.45f},
                      {cx - f * size * 0.62f, cy + size * 0.5f},
                      {cx - f * size * 0.1f, cy + size * 0.2f}});
        const Vec2 head{cx + f * size * 0.3f, cy - size * 0.32f};
        p.AddCircle(head.x, head.y, size * 0.15f);
        p.AddPolygon({{head.x + f * size * 0.08f, head.y - size * 0.06f},
                      {head.x + f * size * 0.42f, head.y + size * 0.04f},
                      {head.x + f * size * 0.08f, head.y + size * 0.08f}});
        // The legs end 0.45 of the size below the centre. To perch a bird of size 40 on a branch,
        // put its centre 18 above the branch.
        p.AddStroke({{cx + f * size * 0.02f, cy + size * 0.2f}, {cx + f * size * 0.05f, cy + size * 0.45f}},
                    size * 0.04f);
        p.AddStroke({{cx + f * size * 0.12f, cy + size * 0.16f}, {cx + f * size * 0.16f, cy + size * 0.45f}},
                    size * 0.04f);
    } else {
        // Wings spread in a shallow, flapping "m" with fingered tips; head, beak and tail
        // show the way the bird flies.
        const float lift = std::cos(wing * 2 * kSceneryPi); // 1 up, -1 down
        const float half = size * 0.75f;
        const Vec2 shoulder{cx, cy};
        for (int side = -1; side <= 1; side += 2) {
            const float sx = static_cast<float>(side);
            const Vec2 tip{cx + sx * half, cy - lift * half * 0.42f + half * 0.08f};
            // The elbow is the curve's control point, which the wing bends towards without
            // touching. Both it and the tip follow the lift, so the whole wing flaps rather than
            // just its end.
            const Vec2 elbow{cx + sx * half * 0.42f, cy - lift * half * 0.36f - half * 0.12f};
            p.AddTaperedStroke(Path::Quadratic(shoulder, elbow, tip, 10), size * 0.2f, size * 0.05f);
            for (int finger = 0; finger < 3; ++finger) {
                // The three fingers fan out from just inside the tip, one above, one level and one
                // below, so that they grow out of the wing and do not float beside it.
                const float spread = static_cast<float>(finger - 1) * 0.06f * half;
                p.AddTaperedStroke({{tip.x - sx * half * 0.12f, tip.y + spread * 0.5f},
                                    {tip.x + sx * half * 0.05f, tip.y + spread + half * 0.04f}},
                                   size * 0.05f, size * 0.015f);
            }
        }
        p.AddEllipse(cx, cy + size * 0.02f, size * 0.1f, size * 0.22f);
        p.AddCircle(cx + f * size * 0.1f, cy + size * 0.18f, size * 0.07f);
        p.AddPolygon({{cx + f * size * 0.14f, cy + size * 0.16f},
                      {cx + f * size * 0.28f, cy + size * 0.22f},
                      {cx + f * size * 0.14f, cy + size * 0.22f}});
        p.AddPolygon({{cx - size * 0.06f, cy - size * 0.12f},
                      {cx - f * size * 0.12f - size * 0.08f, cy - size * 0.32f},
                      {cx - f * size * 0.12f + size * 0.08f, cy - size * 0.34f},
                      {cx + size * 0.06f, cy - size * 0.12f}});
    }
    return p;
}

Path Bird(float cx, float cy, float span, float wing) {
    Path p;
    const float lift = std::cos(wing * 2 * kSceneryPi);
    const float half = span / 2;
    // Below a span of about 17 the wings stop getting thinner, so that distant birds do not fade
    // away.
    const float w = std::max(1.2f, span * 0.07f);
    p.AddTaperedStroke(Path::Quadratic({cx, cy}, {cx - half * 0.4f, cy - lift * half * 0.55f - half * 0.1f},
                                       {cx - half, cy - lift * half * 0.35f + half * 0.1f}, 8),
                       w, w * 0.3f);
    p.AddTaperedStroke(Path::Quadratic({cx, cy}, {cx + half * 0.4f, cy - lift * half * 0.55f - half * 0.1f},
                                       {cx + half, cy - lift * half * 0.35f + half * 0.1f}, 8),
                       w, w * 0.3f);
    p.AddEllipse(cx, cy + w * 0.2f, w * 0.9f, w * 0.6f);
    return p;
}

// Paints the wagon from back to front, so later parts cover earlier ones and the order of the
// blocks matters. The box's left edge is at x and its floor is 34 above the ground at scale 1. No
// wheels are painted here; DrawWheel is a separate call.
void DrawWagon(Canvas& canvas, float x, float g, float s, bool lit, bool withHorse) {
    using namespace palette;
    const int W = canvas.Width(), H = canvas.Height();
    const float boxTop = g - 62 * s, boxBottom = g - 34 * s;
    // Shadow on the ground.
    Path shadow;
    // Both shadows begin 10 left of the wagon at scale 1; with the horse the shadow reaches 290,
    // about as far as the horse's nose, and without it 180.
    shadow.AddEllipse(x + (withHorse ? 140 : 85) * s, g - 2 * s, (withHorse ? 150 : 95) * s, 9 * s);
    canvas.Fill(Mask::FromPath(shadow, W, H).Blurred(5 * s), Hex(0x1a1410), 0.45f);
    if (!withHorse) {
        Path tongue;
        // With no horse to hold it up, the tongue slopes down to the ground.
        tongue.AddStroke({{x + 150 * s, g - 40 * s}, {x + 200 * s, g - 4 * s}}, 4 * s);
        canvas.FillPath(tongue, kWoodDark);
    }
    // Tongue to the horse.
    Path tongue;
    tongue.AddStroke({{x + 150 * s, boxBottom + 2 * s}, {x + 196 * s, g - 50 * s}}, 4 * s);
    if (withHorse)
        canvas.FillPath(tongue, kWoodDark);
    // The horse, walking to the right.
    if (withHorse) {
        Path horse;
        // The horse's parts are all placed from this point, its body's middle height, except the
        // hooves, which are measured from the ground.
        const float hx = x + 200 * s, hy = g - 62 * s;
        horse.AddEllipse(hx + 30 * s, hy, 38 * s, 18 * s);
        horse.AddEllipse(hx + 6 * s, hy + 1 * s, 14 * s, 15 * s);
        horse.AddPolygon({{hx + 44 * s, hy - 14 * s},
                          {hx + 62 * s, hy - 42 * s},
                          {hx + 76 * s, hy - 36 * s},
                          {hx + 66 * s, hy + 2 * s}});
        horse.AddPolygon({{hx + 60 * s, hy - 44 * s},
                          {hx + 72 * s, hy - 48 * s},
                          {hx + 92 * s, hy - 30 * s},
                          {hx + 92 * s, hy - 23 * s},
                          {hx + 84 * s, hy - 21 * s},
                          {hx + 70 * s, hy - 30 * s}});
        horse.AddPolygon(
            {{hx + 64 * s, hy - 46 * s}, {hx + 67 * s, hy - 56 * s}, {hx + 71 * s, hy - 46 * s}});
        const float legW = 6 * s;
        horse.AddStroke({{hx + 8 * s, hy + 6 * s}, {hx + 2 * s, hy + 30 * s}, {hx + 4 * s, g - 4 * s}}, legW);
        horse.AddStroke({{hx + 16 * s, hy + 8 * s}, {hx + 20 * s, hy + 32 * s}, {hx + 18 * s, g - 4 * s}},
                        legW);
        horse.AddStroke({{hx + 48 * s, hy + 6 * s}, {hx + 56 * s, hy + 30 * s}, {hx + 60 * s, g - 4 * s}},
                        legW);
        horse.AddStroke({{hx + 54 * s, hy + 6 * s}, {hx + 50 * s, hy + 32 * s}, {hx + 46 * s, g - 4 * s}},
                        legW);
        Path tail;
        tail.AddTaperedStroke(Path::Quadratic({hx - 2 * s, hy - 6 * s}, {hx - 14 * s, hy + 4 * s},
                                              {hx - 10 * s, hy + 28 * s}, 10),
                              6 * s, 2 * s);
        // The tail goes under the body, which hides its root; the mane and the harness go over it.
        canvas.FillPath(tail, Hex(0x2b1a12));
        canvas.FillPath(horse,
                        LinearGradient{0, hy - 40 * s, 0, g, {{0, Hex(0x8a5634)}, {1, Hex(0x4e2f1d)}}});
        Path mane;
        mane.AddTaperedStroke(
            {{hx + 50 * s, hy - 12 * s}, {hx + 60 * s, hy - 30 * s}, {hx + 67 * s, hy - 42 * s}}, 6 * s,
            3 * s);
        canvas.FillPath(mane, Hex(0x2b1a12));
        Path harness;
        harness.AddStroke({{hx + 40 * s, hy - 14 * s}, {hx + 52 * s, hy + 8 * s}}, 3 * s);
        harness.AddStroke({{hx + 2 * s, hy - 2 * s}, {hx + 48 * s, hy - 2 * s}}, 2 * s);
        canvas.FillPath(harness, Hex(0x3a2a20));
    }
    // The box with its planks.
    Path box;
    box.AddRect(x, boxTop, 160 * s, boxBottom - boxTop);
    canvas.FillPath(box, LinearGradient{0, boxTop, 0, boxBottom, {{0, kWoodLight}, {1, kWood}}});
    Path planks;
    for (int i = 1; i < 3; ++i)
        planks.AddRect(x, boxTop + (boxBottom - boxTop) * static_cast<float>(i) / 3.0f - 0.7f * s, 160 * s,
                       1.4f * s);
    for (int i = 0; i < 6; ++i)
        planks.AddRect(x + 8 * s + static_cast<float>(i) * 29 * s, boxTop, 2 * s, boxBottom - boxTop);
    canvas.FillPath(planks, kWoodDark, 0.7f);
    // The canvas bonnet over its hoops.
    Path bonnet;
    // The curve starts and ends 2 below the box's top edge, so the cloth overlaps the wood. The
    // control points only pull at it: the bonnet rises about 58 above the box, not 86.
    std::vector<Vec2> top = Path::Cubic({x + 4 * s, boxTop + 2 * s}, {x - 6 * s, boxTop - 70 * s},
                                        {x + 150 * s, boxTop - 86 * s}, {x + 152 * s, boxTop + 2 * s}, 40);
    bonnet.AddPolygon(top);
    canvas.FillPath(bonnet,
                    LinearGradient{0, boxTop - 70 * s, 0, boxTop, {{0, kCanvasCloth}, {1, Hex(0xc9b894)}}});
    Path hoops;
    for (int i = 1; i < 5; ++i) {
        const float hxp = x + static_cast<float>(i) * 30 * s;
        hoops.AddStroke(
            Path::Quadratic({hxp - 4 * s, boxTop}, {hxp, boxTop - 80 * s}, {hxp + 4 * s, boxTop}, 12),
            1.6f * s);
    }
    const Mask bonnetMask = Mask::FromPath(bonnet, W, H);
    // Clipping to the bonnet's mask keeps the hoops from showing outside the cloth.
    canvas.Fill(Mask::FromPath(hoops, W, H).Intersect(bonnetMask), Hex(0xa08a66), 0.8f);
    // The opening at the front, dark inside.
    Path opening;
    opening.AddEllipse(x + 146 * s, boxTop - 26 * s, 10 * s, 26 * s);
    // The ellipse reaches 156 while the cloth ends at 152, so without the clip a dark sliver would
    // hang in the air in front of the bonnet.
    canvas.Fill(Mask::FromPath(opening, W, H).Intersect(bonnetMask), Hex(0x3b2a1c));
    // The driver on the seat.
    if (withHorse)
        canvas.FillPath(SittingPerson(x + 150 * s, boxTop + 4 * s, 52 * s, 1), Hex(0x2a2220));
    if (lit) {
        Path lamp;
        lamp.AddRoundRect(x + 160 * s, boxTop - 18 * s, 7 * s, 10 * s, 2 * s);
        const Mask lampMask = Mask::FromPath(lamp, W, H);
        // The glow is added before the lamp itself, which then stays sharp in the middle of its
        // halo.
        canvas.Fill(lampMask.Blurred(14 * s), kLamp, 0.7f, Blend::Add);
        canvas.Fill(lampMask, kGoldLight);
    }
}

// The turn is in degrees, and with twelve spokes the wheel looks the same after every 30 of them.
// An animation that loops must therefore turn by a multiple of 30.
void DrawWheel(Canvas& canvas, float cx, float cy, float r, float turn) {
    using namespace palette;
    const int W = canvas.Width(), H = canvas.Height();
    Path rim;
    rim.AddCircle(cx, cy, r);
    rim.AddCircle(cx, cy, r * 0.84f);
    // The even-odd rule leaves only the ring between the two circles; another rule could fill the
    // whole disc.
    canvas.Fill(Mask::FromPath(rim, W, H, FillRule::EvenOdd), Hex(0x3a2414));
    Path spokes;
    for (int i = 0; i < 12; ++i) {
        const float a = turn + static_cast<float>(i) * 30.0f;
        // The spokes start under the hub (0.15 against its 0.2 of the radius) and end on the rim,
        // whose inner edge is at 0.84, so no gap shows at either end. Below a radius of 20 they
        // keep a width of 1.4.
        spokes.AddStroke({SceneryPolar({cx, cy}, r * 0.15f, a), SceneryPolar({cx, cy}, r * 0.88f, a)},
                         std::max(1.4f, r * 0.07f));
    }
    canvas.FillPath(spokes, kWood);
    Path hub;
    hub.AddCircle(cx, cy, r * 0.2f);
    canvas.FillPath(hub, Hex(0x2e1d12));
    Path shine;
    // The highlight ignores the turn, because the light stays in place while the wheel rolls.
    shine.AddCircle(cx - r * 0.05f, cy - r * 0.06f, r * 0.08f);
    canvas.FillPath(shine, Hex(0x8a6a48), 0.8f);
}

} // namespace sampledata
