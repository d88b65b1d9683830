/*
 * Draws each mouse cursor twice, at rest and pressed, and writes both as PNG. A tool function
 * returns a list of parts, each a path with its colours, placed around the working point at the
 * origin; the list's order is the painting order, so later parts cover earlier ones. RenderCursor
 * places that list on a canvas of double size, adds outline and shadow and scales the result down.
 * DrawCursors holds the table that ties a file name to a tool and to the pose it takes while
 * pressed.
 */
#include "sampledata/art/Cursors.h"

#include <functional>
#include <string>
#include <vector>

#include "sampledata/art/ArtOutput.h"
#include "sampledata/art/Palette.h"

namespace sampledata {

namespace {

using namespace palette;

// The game draws a cursor centred on the mouse, so every cursor's working point (the
// arrow's tip, the hammer's face, the blade's edge) is the picture's centre. The tools are
// drawn in their own frame: working point at (0, 0), the handle running down and to the
// right, 1 unit = 1 pixel of the 64-pixel cursor.
struct Part {
    Path path;
    Stops colors; // from the top (y -30) to the bottom (y 30) of the frame
};

using Tool = std::vector<Part>;

Stops Metal() {
    return {{0, Hex(0xe8edf2)}, {0.5f, Hex(0xa7b0ba)}, {1, Hex(0x5e6670)}};
}
Stops Wood() {
    return {{0, Hex(0xd29a5a)}, {0.5f, Hex(0xa06a34)}, {1, Hex(0x6a4020)}};
}
Stops Gold() {
    return {{0, kGoldLight}, {0.5f, kGold}, {1, kGoldDeep}};
}
Stops Parchment() {
    return {{0, Hex(0xfffaf0)}, {1, Hex(0xe8d6ae)}};
}

// A handle from the point a to b.
Part Handle(Vec2 a, Vec2 b, float width) {
    Part p{Path(), Wood()};
    p.path.AddStroke({a, b}, width);
    return p;
}

Tool Pointer() {
    Part arrow{Path(), Parchment()};
    arrow.path.AddPolygon({{0, 0}, {0, 22}, {5, 17}, {9, 26}, {13, 24}, {9, 15}, {16, 15}});
    Part cuff{Path(), Gold()};
    cuff.path.AddPolygon({{1.5f, 4}, {1.5f, 8}, {11, 14}, {14, 14}});
    return {arrow, cuff};
}

Tool PointingHand() {
    Part hand{Path(), Parchment()};
    hand.path.AddStroke({{0, 0}, {0, 12}}, 5);
    hand.path.AddRoundRect(-4, 9, 17, 15, 5);
    hand.path.AddStroke({{-4, 16}, {-7, 12}}, 4.5f);
    hand.path.AddStroke({{4, 10}, {4, 14}}, 4.5f);
    hand.path.AddStroke({{8.5f, 11}, {8.5f, 15}}, 4.5f);
    Part cuff{Path(), Gold()};
    cuff.path.AddRoundRect(-3, 23, 15, 6, 2);
    return {hand, cuff};
}

Tool Hammer(bool mallet) {
    // The head lies across the top of the handle; its striking face (lower left) is the
    // working point.
    const float k = 0.70710678f;
    const Vec2 across{-k, k}; // from the head's back to its face
    const float length = mallet ? 15.0f : 17.0f, thickness = mallet ? 9.0f : 6.5f;
    // Steps back from the origin by half the head's length, so that the middle of the face lands
    // on (0, 0). For the mallet, 15 long, the centre is about (5.3, -5.3), and 7.5 along the head
    // leads back to the origin.
    const Vec2 centre{across.x * -length / 2, across.y * -length / 2};
    Tool t;
    // Added before the head, so that the head covers the handle's upper end, which starts at the
    // head's centre.
    t.push_back(Handle(centre, {centre.x + 27 * k, centre.y + 27 * k}, 4.5f));
    Part head{Path(), mallet ? Wood() : Metal()};
    // Turns positions on the head into the tool's frame: along runs from the back to the face,
    // side at a right angle to it in the direction of the handle. Both directions have length 1,
    // so the head's measures stay in the frame's units.
    auto at = [&](float along, float side) {
        return Vec2{centre.x + across.x * along + k * side, centre.y + across.y * along + k * side};
    };
    const float h = length / 2, w = thickness / 2;
    if (mallet)
        head.path.AddPolygon({at(-h, -w), at(h, -w), at(h, w), at(-h, w)});
    else
        head.path.AddPolygon({at(-h - 2, -w * 0.4f), at(-h + 3, -w), at(h - 2, -w), at(h, -w - 1),
                              at(h, w + 1), at(h - 2, w), at(-h + 3, w), at(-h - 2, w * 0.4f)});
    t.push_back(head);
    if (mallet) {
        Part band{Path(), Metal()};
        band.path.AddStroke({at(-h + 2.5f, -w), at(-h + 2.5f, w)}, 1.8f);
        band.path.AddStroke({at(h - 2.5f, -w), at(h - 2.5f, w)}, 1.8f);
        t.push_back(band);
    }
    return t;
}

Tool FishingRod() {
    Tool t;
    t.push_back(Handle({10, 4}, {24, 26}, 3));
    Part grip{Path(), {{0, Hex(0x3a2a20)}, {1, Hex(0x1a120c)}}};
    grip.path.AddStroke({{19, 18}, {24, 26}}, 5);
    t.push_back(grip);
    // The line leaves from (10, 4), where the rod begins, and ends in a short drop through the
    // origin, which brings the hook to the working point. The rod's tip and this start must stay
    // the same point.
    Part line{Path(), {{0, Hex(0xf0f0f0)}, {1, Hex(0xc0c0c0)}}};
    line.path.AddStroke(Path::Quadratic({10, 4}, {4, -6}, {0, -2}, 8), 1);
    line.path.AddStroke({{0, -2}, {0, 4}}, 1);
    t.push_back(line);
    Part hook{Path(), Metal()};
    hook.path.AddStroke(Path::Quadratic({0, 2}, {0, 8}, {-4, 4}, 6), 1.6f);
    t.push_back(hook);
    Part bob{Path(), {{0, Hex(0xff6a50)}, {1, Hex(0xa02a20)}}};
    bob.path.AddCircle(0, -4, 2.6f);
    t.push_back(bob);
    return t;
}

Tool Money() {
    Tool t;
    Part bag{Path(), {{0, Hex(0xd8c08a)}, {1, Hex(0x8a6a3a)}}};
    bag.path.AddEllipse(8, 14, 11, 10);
    bag.path.AddPolygon({{2, 6}, {14, 6}, {11, 2}, {5, 2}});
    t.push_back(bag);
    Part tie{Path(), {{0, Hex(0x8a2a20)}, {1, Hex(0x5a1a14)}}};
    tie.path.AddRect(3, 5, 10, 2.4f);
    t.push_back(tie);
    Part coin{Path(), Gold()};
    coin.path.AddCircle(0, 0, 6);
    t.push_back(coin);
    Part mark{Path(), {{0, Hex(0x9a6a1c)}, {1, Hex(0x6a4410)}}};
    mark.path.AddStroke({{0, -3.5f}, {0, 3.5f}}, 1.4f);
    mark.path.AddStroke({{-2, -1.5f}, {1.5f, -2}}, 1.2f);
    mark.path.AddStroke({{-1.5f, 2}, {2, 1.5f}}, 1.2f);
    t.push_back(mark);
    return t;
}

Tool Magnifier() {
    Tool t;
    t.push_back(Handle({7, 7}, {22, 22}, 5));
    // The rim is a full disc of radius 10, and the glass of radius 7.5 painted over it leaves a
    // gold ring 2.5 wide. The handle starts at (7, 7), about 9.9 from the centre, so its end is
    // hidden just under the rim.
    Part rim{Path(), Gold()};
    rim.path.AddCircle(0, 0, 10);
    t.push_back(rim);
    Part glass{Path(), {{0, Hex(0xe6f4ff)}, {1, Hex(0x8ab4d8)}}};
    glass.path.AddCircle(0, 0, 7.5f);
    t.push_back(glass);
    Part shine{Path(), {{0, Hex(0xffffff)}, {1, Hex(0xffffff)}}};
    shine.path.AddEllipse(-3, -3, 2.4f, 1.4f);
    t.push_back(shine);
    return t;
}

Tool Revolver() {
    Tool t;
    Part iron{Path(), Metal()};
    iron.path.AddPolygon({{-2, 0}, {1, -3}, {16, 11}, {13, 14}});
    iron.path.AddEllipse(15, 14, 5, 4.5f);
    iron.path.AddPolygon({{12, 16}, {18, 10}, {21, 14}, {15, 19}});
    t.push_back(iron);
    Part grip{Path(), Wood()};
    grip.path.AddPolygon({{16, 17}, {21, 13}, {27, 22}, {23, 26}});
    t.push_back(grip);
    Part guard{Path(), {{0, Hex(0x4a4f58)}, {1, Hex(0x2a2e34)}}};
    guard.path.AddStroke(Path::Quadratic({13, 18}, {12, 23}, {17, 22}, 6), 1.4f);
    t.push_back(guard);
    return t;
}

Tool Shovel(bool snow) {
    Tool t;
    t.push_back(Handle({6, 6}, {22, 22}, 4));
    Part grip{Path(), Wood()};
    // The cross grip's middle is (22, 22), the handle's lower end, so the two form a T.
    grip.path.AddStroke({{19, 25}, {25, 19}}, 4);
    t.push_back(grip);
    Part blade{Path(), snow ? Stops{{0, Hex(0xd8e6f0)}, {1, Hex(0x7a98b0)}} : Metal()};
    if (snow)
        blade.path.AddPolygon({{-9, 3}, {3, -9}, {11, -1}, {-1, 11}});
    else
        blade.path.AddPolygon({{0, 0}, {3, -4}, {10, 1}, {10, 6}, {6, 10}, {1, 10}, {-4, 3}});
    t.push_back(blade);
    return t;
}

Tool Machete() {
    Tool t;
    Part blade{Path(), Metal()};
    blade.path.AddPolygon({{0, 0}, {2, -3}, {16, 12}, {12, 16}, {-1, 4}});
    t.push_back(blade);
    Part grip{Path(), {{0, Hex(0x4a2a18)}, {1, Hex(0x2a160c)}}};
    grip.path.AddStroke({{16, 16}, {24, 24}}, 5);
    t.push_back(grip);
    Part guard{Path(), Gold()};
    guard.path.AddStroke({{12, 18}, {18, 12}}, 2.4f);
    t.push_back(guard);
    return t;
}

Tool Axe() {
    Tool t;
    t.push_back(Handle({4, 2}, {22, 26}, 4));
    Part head{Path(), Metal()};
    head.path.AddPolygon({{-6, 6}, {-2, -4}, {6, -6}, {9, 2}, {5, 6}});
    t.push_back(head);
    Part edge{Path(), {{0, Hex(0xffffff)}, {1, Hex(0xd0d8e0)}}};
    edge.path.AddStroke({{-5.5f, 5}, {-1.8f, -3.5f}}, 1.2f);
    t.push_back(edge);
    return t;
}

// Draws the tool at 128 pixels and scales it to the 64-pixel cursor: an outline, a soft
// shadow, then the parts.
Canvas RenderCursor(const Tool& tool, const Affine& pose) {
    Canvas big(128, 128);
    // The pose acts first, while the working point is still at the origin, so turning or shrinking
    // leaves that point at (64, 64), the middle of the canvas. A scale of 1.85 here comes to 0.925
    // cursor pixels per unit after the halving.
    const Affine frame = Affine::Translate(64, 64) * Affine::Scale(1.85f, 1.85f) * pose;
    Mask all;
    // Keeps the transformed paths in the tool's order, so that the same index finds a part's
    // colours when the parts are painted below.
    std::vector<Path> placed;
    for (const Part& part : tool) {
        placed.push_back(part.path.Transformed(frame));
        all.Union(Mask::FromPath(placed.back(), 128, 128));
    }
    // The outline grows from the union of the parts, so it runs round the whole tool and not
    // between its parts. Its 3 pixels become 1.5 in the finished cursor.
    const Mask outline = all.Dilated(3);
    big.Shadow(outline, 4, 6, 4, WithAlpha(kBlack, 0.4f));
    big.Fill(outline, Hex(0x1e140c));
    // The gradient is fixed to the canvas and not to the part, so the light still comes from above
    // when a pressed tool is turned. A part shows just the stretch of its colours that its height
    // covers: y 0 in the tool's frame is pixel 64, which is (64 - 4) / 120 = 0.5, the middle of
    // the stops.
    for (size_t i = 0; i < tool.size(); ++i)
        big.FillPath(placed[i], LinearGradient{0, 4, 0, 124, tool[i].colors});
    return big.Resized(64, 64);
}

} // namespace

void DrawCursors(OutputFolder& out) {
    struct Cursor {
        // Becomes part of both file names: "ax" gives ax.png and ax_down.png.
        const char* name;
        // A std::function takes the plain tool functions as well as the lambdas that fix the flag
        // of Hammer and Shovel.
        std::function<Tool()> tool;
        float pressTurn; // degrees the tool turns about its working point while pressed
        float pressScale;
    };
    const std::vector<Cursor> cursors = {
        {"fish", FishingRod, 12, 1},
        {"hammer", [] { return Hammer(false); }, -16, 1},
        {"hammer_2", [] { return Hammer(true); }, -16, 1},
        {"money", Money, 0, 0.88f},
        {"pointer", Pointer, 0, 0.88f},
        {"pointer_2", PointingHand, 0, 0.88f},
        {"research_point", Magnifier, 0, 0.9f},
        {"revolver", Revolver, 14, 1},
        {"shovel", [] { return Shovel(false); }, 18, 1},
        {"shovel_snow", [] { return Shovel(true); }, 18, 1},
        {"machete", Machete, -14, 1},
        {"ax", Axe, -14, 1},
    };
    for (const Cursor& cursor : cursors) {
        const Tool tool = cursor.tool();
        WritePng(out, std::string("images/cursors/") + cursor.name + ".png", RenderCursor(tool, Affine{}));
        const Affine pressed =
            Affine::Rotate(cursor.pressTurn) * Affine::Scale(cursor.pressScale, cursor.pressScale);
        WritePng(out, std::string("images/cursors/") + cursor.name + "_down.png",
                 RenderCursor(tool, pressed));
    }
}

} // namespace sampledata
