/*
 * Paints three 1280 by 768 opening pictures and writes them as JPEGs: a lantern medallion, a cut
 * ruby, and a dusk skyline with a title over it. The pictures are built back to front on a Canvas,
 * since later fills cover earlier ones. The skyline is a separate step that returns its canvas,
 * and the caller passes it back in, so one drawn sky can serve more than the title picture. Random
 * parts take fixed seeds, which keeps the result repeatable from run to run. Missing fonts are
 * reported through the output folder.
 */
#include "sampledata/art/Splashes.h"

#include <cmath>

#include "sampledata/art/ArtOutput.h"
#include "sampledata/art/Lettering.h"
#include "sampledata/art/Palette.h"
#include "sampledata/art/Scenery.h"
#include "sampledata/raster/Noise.h"
#include "sampledata/raster/TextSetter.h"

namespace sampledata {

namespace {

using namespace palette;

// The drawing code below uses literal coordinates such as the centre x of 640, so changing these
// two sizes alone would leave the artwork off centre.
constexpr int kSplashWidth = 1280;
constexpr int kSplashHeight = 768;

// A soft darkening towards the corners.
void Vignette(Canvas& c, float strength) {
    // Distance is measured as a share of the way from the centre to a corner, so the effect
    // follows the canvas shape. At 1280 by 768 the reach is about 746 pixels and darkening starts
    // about 336 pixels out. A corner has d = 1, just short of the 1.05 end, so it stays slightly
    // under full strength.
    const float cx = static_cast<float>(c.Width()) / 2, cy = static_cast<float>(c.Height()) / 2;
    const float reach = std::sqrt(cx * cx + cy * cy);
    c.FillAll([&](float x, float y) {
        const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / reach;
        return WithAlpha(kBlack, strength * SmoothStep(0.45f, 1.05f, d));
    });
}

// Fine grain, lighter and darker by turns, so that large gradients do not look synthetic.
void Grain(Canvas& c, float amount, uint32_t seed) {
    c.FillAll([&](float x, float y) {
        // The low 16 bits of the hash become a value from 0 to 1, and its distance from 0.5 sets
        // the alpha. The strongest speck therefore has half of amount: 0.05 gives at most 0.025.
        // The hash depends on pixel position and seed alone, so the grain does not depend on the
        // order in which pixels are visited.
        const float n =
            static_cast<float>(Hash2(static_cast<int>(x), static_cast<int>(y), seed) & 0xFFFF) / 65535.0f;
        return n > 0.5f ? WithAlpha(kWhite, (n - 0.5f) * amount) : WithAlpha(kBlack, (0.5f - n) * amount);
    });
}

// Scatters count stars between the top edge and bottom, fading them out towards bottom. All values
// come from one random sequence, so adding, removing or reordering a draw in the loop moves the
// stars that follow.
void Stars(Canvas& c, float bottom, int count, uint32_t seed) {
    Random random(seed);
    const int W = c.Width(), H = c.Height();
    Path small, bright;
    for (int i = 0; i < count; ++i) {
        const float x = random.Range(0, static_cast<float>(W));
        const float depth = random.Range(0, bottom);
        // The second factor pulls stars upwards and thins them out near bottom: a depth of 200
        // ends up anywhere from 60 to 200.
        const float y = depth * random.Range(0.3f, 1.0f);
        // About 8 in 100 stars are large. The two radius ranges leave a gap between 0.9 and 1.2,
        // so the 1.1 test below sorts them cleanly without a separate flag.
        const float r = random.Unit() < 0.08f ? random.Range(1.2f, 1.8f) : random.Range(0.45f, 0.9f);
        (r > 1.1f ? bright : small).AddCircle(x, y, r);
    }
    // Alpha falls from full at the top edge to nothing at bottom, so the star field has no visible
    // lower border.
    auto fade = [&](float, float y) { return WithAlpha(Hex(0xfff6e0), 1.0f - SmoothStep(0, bottom, y)); };
    c.Fill(Mask::FromPath(small, W, H), fade, 0.8f);
    const Mask brightMask = Mask::FromPath(bright, W, H);
    // The blurred copy is added as light first, and the sharp star goes over it, which gives the
    // large stars a halo without softening their cores.
    c.Fill(brightMask.Blurred(3), fade, 0.6f, Blend::Add);
    c.Fill(brightMask, fade);
}

// Draws the medallion, then the lettering, then the finish. If a font does not load it reports the
// failure and returns before the write, so no splash_1.jpg comes from that call.
void DrawStudioSplash(OutputFolder& out) {
    Canvas c(kSplashWidth, kSplashHeight);
    c.FillAll(
        RadialGradient{640, 330, 760, {{0, Hex(0x26374f)}, {0.55f, Hex(0x141c30)}, {1, Hex(0x080b14)}}});
    const int W = kSplashWidth, H = kSplashHeight;
    const Vec2 centre{640, 300};

    // The medallion.
    Path disc;
    disc.AddCircle(centre.x, centre.y, 132);
    c.Shadow(Mask::FromPath(disc, W, H), 0, 10, 18, WithAlpha(kBlack, 0.6f));
    c.FillPath(disc, RadialGradient{centre.x, centre.y - 40, 170, {{0, Hex(0x2a3552)}, {1, Hex(0x111626)}}});
    Path ring;
    // Two circles in one path make a ring under the even-odd rule: the inner disc is covered twice
    // and so left empty. Radii 132 and 118 leave a band 14 pixels wide. The inner ring and the
    // lantern handle use the same method.
    ring.AddCircle(centre.x, centre.y, 132).AddCircle(centre.x, centre.y, 118);
    c.Fill(Mask::FromPath(ring, W, H, FillRule::EvenOdd),
           LinearGradient{
               0, centre.y - 132, 0, centre.y + 132, {{0, kGoldLight}, {0.45f, kGold}, {1, kGoldDeep}}});
    Path innerRing;
    innerRing.AddCircle(centre.x, centre.y, 112).AddCircle(centre.x, centre.y, 109);
    c.Fill(Mask::FromPath(innerRing, W, H, FillRule::EvenOdd), kGold, 0.6f);

    // The lantern inside it: glow first, then glass, then the iron frame.
    Path glass;
    glass.AddPolygon({{centre.x - 34, centre.y - 38},
                      {centre.x + 34, centre.y - 38},
                      {centre.x + 26, centre.y + 52},
                      {centre.x - 26, centre.y + 52}});
    const Mask glassMask = Mask::FromPath(glass, W, H);
    c.Fill(glassMask.Blurred(40), kFire, 0.55f, Blend::Add);
    c.Fill(glassMask,
           RadialGradient{centre.x, centre.y + 14, 60, {{0, kGoldLight}, {0.5f, kLamp}, {1, Hex(0xd9782a)}}});
    Path flame;
    // The flame is two curved halves, each closed by the straight line x = 640 between y 330 and
    // 278. They share that line, so together they read as one shape; moving an end point of one
    // half needs the same move in the other.
    flame.AddPolygon(Path::Cubic({centre.x, centre.y + 30}, {centre.x - 22, centre.y + 20},
                                 {centre.x - 6, centre.y - 8}, {centre.x, centre.y - 22}, 16));
    flame.AddPolygon(Path::Cubic({centre.x, centre.y - 22}, {centre.x + 6, centre.y - 8},
                                 {centre.x + 22, centre.y + 20}, {centre.x, centre.y + 30}, 16));
    c.FillPath(flame, Hex(0xfffbe8), 0.95f);
    Path frame;
    // The side bars run along the slanted edges of the glass polygon and hide them, so they must
    // follow any change to the glass corners.
    frame.AddStroke({{centre.x - 34, centre.y - 38}, {centre.x - 26, centre.y + 52}}, 6);
    frame.AddStroke({{centre.x + 34, centre.y - 38}, {centre.x + 26, centre.y + 52}}, 6);
    frame.AddStroke({{centre.x, centre.y - 38}, {centre.x, centre.y + 52}}, 2.5f);
    frame.AddRoundRect(centre.x - 44, centre.y - 52, 88, 16, 5);
    frame.AddPolygon(
        {{centre.x - 30, centre.y - 52}, {centre.x, centre.y - 78}, {centre.x + 30, centre.y - 52}});
    frame.AddRoundRect(centre.x - 36, centre.y + 50, 72, 14, 4);
    // The handle has its own path because it needs even-odd filling for its hole. The frame parts
    // overlap one another, and even-odd would punch holes where they do.
    Path handle;
    handle.AddCircle(centre.x, centre.y - 90, 13).AddCircle(centre.x, centre.y - 90, 8);
    c.FillPath(frame,
               LinearGradient{0, centre.y - 90, 0, centre.y + 64, {{0, Hex(0x4a4f60)}, {1, Hex(0x1d2030)}}});
    c.Fill(Mask::FromPath(handle, W, H, FillRule::EvenOdd), Hex(0x3c4152));

    // The name.
    TextSetter serif(LiberationFont("LiberationSerif-Bold.ttf"), 78);
    TextSetter italic(LiberationFont("LiberationSerif-Italic.ttf"), 28);
    if (!serif.Ok() || !italic.Ok()) {
        out.Fail("the Liberation fonts are missing (package fonts-liberation)");
        return;
    }
    LetteringStyle name;
    name.fill = {{0, kGoldLight}, {0.5f, kGold}, {1, kGoldDeep}};
    name.shadow = WithAlpha(kBlack, 0.7f);
    name.shadowBlur = 6;
    name.shadowDy = 5;
    name.glow = WithAlpha(kGold, 0.25f);
    name.glowRadius = 22;
    name.tracking = 18;
    // The drawn width sizes the line beneath the name, so the two stay matched if the text, font
    // size or tracking changes. A width of 600 would give a line from x 340 to 940.
    const float width = DrawLettering(c, serif, u"TALVERN", 640, 535, name);
    Path rule;
    rule.AddRect(640 - width / 2, 560, width, 2);
    // The ends fade to gold with zero alpha rather than to another colour, so the line dissolves
    // without a change of hue.
    c.FillPath(rule, LinearGradient{640 - width / 2,
                                    0,
                                    640 + width / 2,
                                    0,
                                    {{0, WithAlpha(kGold, 0)}, {0.5f, kGold}, {1, WithAlpha(kGold, 0)}}});
    LetteringStyle small;
    small.fill = {{0, kParchment}, {1, Hex(0xcdbb95)}};
    small.tracking = 3;
    DrawLettering(c, italic, u"presents", 640, 600, small);

    // Grain goes on before the vignette, so the specks near the corners are darkened along with
    // the picture.
    Grain(c, 0.05f, 11);
    Vignette(c, 0.55f);
    WriteJpeg(out, "splashes/splash_1.jpg", c, 92);
}

// Follows the same course as the studio picture: background, emblem, lettering, finish, with an
// early return and no file when a font fails to load.
void DrawFrameworkSplash(OutputFolder& out) {
    Canvas c(kSplashWidth, kSplashHeight);
    const int W = kSplashWidth, H = kSplashHeight;
    c.FillAll(RadialGradient{640, 360, 800, {{0, Hex(0xf7eedb)}, {0.6f, Hex(0xeadbb9)}, {1, Hex(0xc9b38a)}}});
    c.FillAll([](float x, float y) {
        // Dividing both coordinates by 240 makes broad, even blotches. Noise below 0.45 is clamped
        // to no tint at all, and above it the tint stays faint: 0.65 gives an alpha of 0.07.
        const float n = Fbm(x / 240, y / 240, 77, 5);
        return WithAlpha(Hex(0x8a6a3a), std::max(0.0f, n - 0.45f) * 0.35f);
    });

    // A cut ruby: crown facets around a table, pavilion facets below.
    const Vec2 g{640, 290};
    const float r = 120;
    // The named corners are shared by the outline, the facets and the edge lines, so moving one
    // here reshapes all three together. The outline itself is used just for the shadow.
    const Vec2 girdleL{g.x - r, g.y - 26}, girdleR{g.x + r, g.y - 26};
    const Vec2 topL{g.x - 58, g.y - 78}, topR{g.x + 58, g.y - 78};
    const Vec2 tip{g.x, g.y + 126};
    Path outline;
    outline.AddPolygon({topL, topR, girdleR, tip, girdleL});
    c.Shadow(Mask::FromPath(outline, W, H), 0, 16, 16, WithAlpha(Hex(0x3a2410), 0.45f));
    struct Facet {
        std::vector<Vec2> points;
        Color color;
    };
    const Vec2 crownMidL{g.x - 30, g.y - 26}, crownMidR{g.x + 30, g.y - 26};
    const Vec2 pavL{g.x - 48, g.y + 30}, pavR{g.x + 48, g.y + 30};
    // The ten facets tile the outline with no gaps or overlaps, so their order does not matter.
    // Lighter and darker reds alone give the stone its depth. A facet left out would show the
    // background through the stone.
    const std::vector<Facet> facets = {
        {{topL, topR, crownMidR, crownMidL}, Hex(0xe24a5c)},
        {{topL, crownMidL, girdleL}, Hex(0xa81c30)},
        {{topR, girdleR, crownMidR}, Hex(0xc7283e)},
        {{girdleL, crownMidL, pavL}, Hex(0x8a1426)},
        {{crownMidL, crownMidR, tip}, Hex(0xd63348)},
        {{crownMidL, tip, pavL}, Hex(0xb01e34)},
        {{crownMidR, girdleR, pavR}, Hex(0x9c1a2c)},
        {{crownMidR, pavR, tip}, Hex(0x7c1022)},
        {{girdleL, pavL, tip}, Hex(0x6a0c1c)},
        {{girdleR, tip, pavR}, Hex(0x5a0a18)},
    };
    for (const Facet& f : facets) {
        Path p;
        p.AddPolygon(f.points);
        c.FillPath(p, f.color);
    }
    Path edges;
    // Lines are gathered into one path and filled once. Filled one by one at 45 percent, they
    // would show brighter spots where they meet at the corners.
    auto edge = [&](Vec2 a, Vec2 b) { edges.AddStroke({a, b}, 1.6f); };
    edge(topL, topR);
    edge(topR, girdleR);
    edge(girdleR, tip);
    edge(tip, girdleL);
    edge(girdleL, topL);
    // This one line also runs along the lower edge of the table facet, because both crown points
    // lie at the same height as the girdle ends.
    edge(girdleL, girdleR);
    edge(topL, crownMidL);
    edge(topR, crownMidR);
    edge(crownMidL, tip);
    edge(crownMidR, tip);
    edge(crownMidL, pavL);
    edge(crownMidR, pavR);
    c.FillPath(edges, Hex(0xffd0d6), 0.45f);
    Path sparkle;
    // A four-pointed star around (610, 224): the points reach 20 pixels out and the inner corners
    // sit 4 pixels off on both axes. It lies across the upper left part of the crown.
    sparkle.AddPolygon({{g.x - 30, g.y - 86},
                        {g.x - 26, g.y - 70},
                        {g.x - 10, g.y - 66},
                        {g.x - 26, g.y - 62},
                        {g.x - 30, g.y - 46},
                        {g.x - 34, g.y - 62},
                        {g.x - 50, g.y - 66},
                        {g.x - 34, g.y - 70}});
    const Mask sparkleMask = Mask::FromPath(sparkle, W, H);
    c.Fill(sparkleMask.Blurred(8), kWhite, 0.6f, Blend::Add);
    c.Fill(sparkleMask, kWhite);

    TextSetter sans(LiberationFont("LiberationSans-Bold.ttf"), 84);
    TextSetter italic(LiberationFont("LiberationSerif-Italic.ttf"), 30);
    if (!sans.Ok() || !italic.Ok()) {
        out.Fail("the Liberation fonts are missing (package fonts-liberation)");
        return;
    }
    LetteringStyle word;
    word.fill = {{0, Hex(0x4a2a1c)}, {1, Hex(0x24140c)}};
    word.tracking = 22;
    word.shadow = WithAlpha(kWhite, 0.5f);
    word.shadowDy = 2;
    DrawLettering(c, sans, u"RUBA", 640, 540, word);
    LetteringStyle tagline;
    tagline.fill = {{0, Hex(0x7a2a2a)}, {1, Hex(0x5a1a1a)}};
    tagline.tracking = 2;
    DrawLettering(c, italic, u"game framework", 640, 590, tagline);

    Grain(c, 0.04f, 12);
    Vignette(c, 0.35f);
    WriteJpeg(out, "splashes/splash_2.jpg", c, 92);
}

} // namespace

// Returns the finished scene without lettering, with grain and vignette already applied. Layers
// run from far to near, and the colours darken on the way, which carries the sense of distance.
Canvas DrawSkyline() {
    Canvas c(kSplashWidth, kSplashHeight);
    const int W = kSplashWidth, H = kSplashHeight;
    c.FillAll(LinearGradient{0,
                             0,
                             0,
                             640,
                             {{0, kNight},
                              {0.3f, kIndigo},
                              {0.56f, kDuskViolet},
                              {0.74f, kDuskRose},
                              {0.88f, kHorizonAmber},
                              {1, kSunGold}}});
    // The stars end at y 330, where the cloud band begins, and they are drawn first so that clouds
    // lie over them.
    Stars(c, 330, 260, 5);
    // Thin clouds lit from below.
    c.FillAll([](float x, float y) {
        // The product of a rising and a falling step keeps clouds between y 330 and 560, at full
        // strength from 430 to 470.
        const float band = SmoothStep(330, 430, y) * (1 - SmoothStep(470, 560, y));
        // The noise is stretched about eight times wider than tall, which turns blotches into
        // streaks. In the full band a value of 0.6 gives an alpha of about 0.21.
        const float n = Fbm(x / 380, y / 46, 9, 5);
        const float a = std::max(0.0f, n - 0.48f) * 2.2f * band;
        return WithAlpha(Mix(kDuskRose, kHorizonAmber, SmoothStep(380, 540, y)), a * 0.8f);
    });
    // The last of the sun behind the far hills.
    c.FillAll(RadialGradient{870,
                             620,
                             420,
                             {{0, WithAlpha(kSunGold, 0.75f)},
                              {0.35f, WithAlpha(kHorizonAmber, 0.3f)},
                              {1, WithAlpha(kHorizonAmber, 0)}}},
              1.0f, Blend::Add);

    // Far mountains, mid hills, the settlement, the near ridge.
    DrawHills(c, 528, 58, 260, 21, Hex(0x8a6f93), Hex(0xb4809a), 700);
    DrawHills(c, 582, 26, 180, 22, Hex(0x5c4a72), Hex(0x6f5478), 720);
    std::vector<Rect> windows;
    // The same call gives the silhouette and fills the list of window rectangles, which is kept
    // until the ground and trees are painted; lighting the windows earlier would let those layers
    // cover them.
    const Path town = Settlement(248, 652, 1.18f, &windows);
    c.FillPath(town, LinearGradient{0, 420, 0, 660, {{0, Hex(0x2c2440)}, {1, Hex(0x1c1830)}}});
    // The ground has the colour in which the town's gradient ends, so the feet of the buildings
    // merge into it without a seam. Starting and ending 10 pixels outside the canvas keeps the
    // ridge's ends out of view.
    Path townBase = Ridge(-10, W + 10, 650, 8, 120, 23, H);
    c.FillPath(townBase, Hex(0x1c1830));
    // A few trees at the ends of the row.
    Path trees;
    trees.Append(LeafyTree(1112, 654, 96, 2)).Append(Pine(1172, 660, 120, 3));
    c.FillPath(trees, Hex(0x1f1a33));
    DrawLitWindows(c, windows, kLamp, 6);
    // Chimney smoke drifting right.
    for (int i = 0; i < 3; ++i) {
        // Smoke starts at points given in the settlement's own units, scaled by 1.18 and offset
        // from (248, 652). The first is x = 248 + 187 * 1.18, about 469, and y = 652 - 78 * 1.18,
        // about 560. These numbers repeat the arguments of the Settlement call, so a change there
        // must be made here too.
        const float sx =
            i == 0 ? 248 + 134 * 1.18f + 53 * 1.18f : (i == 1 ? 248 + 504 * 1.18f : 248 + 790 * 1.18f);
        const float sy = i == 0 ? 652 - 78 * 1.18f : (i == 1 ? 652 - 124 * 1.18f : 652 - 70 * 1.18f);
        Path smoke;
        // The stroke widens from 8 to 30 as it climbs, and the blur and low alpha turn it into a
        // thin haze.
        smoke.AddTaperedStroke(
            Path::Cubic({sx, sy}, {sx + 10, sy - 40}, {sx + 50, sy - 60}, {sx + 110, sy - 90}, 20), 8, 30);
        c.Fill(Mask::FromPath(smoke, W, H).Blurred(8), Hex(0xcab0c8), 0.22f);
    }

    // The near ridge with pines and the raven on its post.
    Path near = Ridge(-10, W + 10, 690, 18, 150, 24, H);
    near.Append(Pine(70, 700, 250, 4)).Append(Pine(150, 702, 190, 5)).Append(Pine(1218, 700, 260, 6));
    near.Append(Pine(1150, 706, 170, 7)).Append(GrassTufts(0, W, 704, 22, 8));
    near.AddRect(206, 602, 12, 110);
    near.AddRect(200, 596, 24, 8);
    near.Append(Raven(214, 568, 58, true, 0, 1));
    c.FillPath(near, LinearGradient{0, 560, 0, H, {{0, Hex(0x121020)}, {1, Hex(0x07060c)}}});
    // Two ravens on the wing.
    Path flying;
    flying.Append(Raven(1045, 352, 56, false, 0.08f, -1)).Append(Raven(1122, 392, 36, false, 0.55f, -1));
    c.FillPath(flying, Hex(0x161426));

    Grain(c, 0.035f, 13);
    Vignette(c, 0.4f);
    return c;
}

namespace {

void DrawTitleSplash(OutputFolder& out, const Canvas& skyline) {
    // The title goes on a copy, which leaves the caller's skyline without lettering. Grain and
    // vignette are already in the skyline and are not applied again, so the letters stay crisp.
    Canvas c = skyline;
    if (!DrawGameTitle(c))
        out.Fail("the Liberation fonts are missing (package fonts-liberation)");
    WriteJpeg(out, "splashes/splash_3.jpg", c, 92);
}

} // namespace

// Draws the title and subtitle at fixed positions centred on x = 640, so it suits a canvas of the
// splash width. Both fonts are checked before anything is drawn: on false the canvas is unchanged,
// and reporting the failure is left to the caller.
bool DrawGameTitle(Canvas& c) {
    TextSetter serif(LiberationFont("LiberationSerif-Bold.ttf"), 128);
    TextSetter sans(LiberationFont("LiberationSans-Bold.ttf"), 30);
    if (serif.Ok() && sans.Ok()) {
        LetteringStyle title;
        title.fill = {{0, kGoldLight}, {0.45f, kGold}, {1, Hex(0xb5782a)}};
        title.outline = Hex(0x2a160a);
        title.outlineWidth = 4;
        title.shadow = WithAlpha(kBlack, 0.6f);
        title.shadowBlur = 8;
        title.shadowDy = 7;
        title.glow = WithAlpha(kHorizonAmber, 0.35f);
        title.glowRadius = 28;
        title.tracking = 2;
        DrawLettering(c, serif, u"Ravenmoor", 640, 228, title);
        LetteringStyle sub;
        sub.fill = {{0, kParchment}, {1, Hex(0xe0c89a)}};
        sub.tracking = 16;
        sub.shadow = WithAlpha(kBlack, 0.6f);
        sub.shadowBlur = 3;
        sub.shadowDy = 2;
        const float w = DrawLettering(c, sans, u"SETTLEMENT", 640, 290, sub);
        Path rules;
        // The ornaments are placed from the measured subtitle width, mirrored about x = 640. With
        // w = 400 the left line runs from 310 to 420 and its diamond from 426 to 438, ending 2
        // pixels before the text. The lines are 2 pixels thick from y 279, so they are centred on
        // the diamonds' middle at 280.
        rules.AddRect(640 - w / 2 - 130, 279, 110, 2).AddRect(640 + w / 2 + 20, 279, 110, 2);
        rules.AddPolygon({{640 - w / 2 - 14, 280},
                          {640 - w / 2 - 8, 274},
                          {640 - w / 2 - 2, 280},
                          {640 - w / 2 - 8, 286}});
        rules.AddPolygon({{640 + w / 2 + 2, 280},
                          {640 + w / 2 + 8, 274},
                          {640 + w / 2 + 14, 280},
                          {640 + w / 2 + 8, 286}});
        c.FillPath(rules, kGold);
        return true;
    }
    return false;
}

// Expects a skyline of the splash size, as DrawSkyline returns it. The three pictures do not
// depend on each other, and a font failure in one does not stop the next from being tried.
void DrawSplashes(OutputFolder& out, const Canvas& skyline) {
    DrawStudioSplash(out);
    DrawFrameworkSplash(out);
    DrawTitleSplash(out, skyline);
}

} // namespace sampledata
