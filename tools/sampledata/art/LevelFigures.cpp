/*
 * Draws the people and animals of the levels and the town frame by frame, and writes them as
 * numbered PNG sequences through the OutputFolder. DrawLevelFigures calls one function per
 * character; that function pairs a fixed look (colours and clothing) with pose functions that turn
 * a loop time t into joint angles. WriteSequence steps t from 0 towards 1, PersonFrame, WolfFrame,
 * BearFrame or a small animal's frame function paints the moment on a canvas, and WritePng stores
 * it. Apart from constant looks and sizes the functions share no state, so a character's frames
 * depend on its look, its direction and t alone. The folder and file names built here are part of
 * the result.
 */
#include "sampledata/art/LevelFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "sampledata/art/ArtOutput.h"
#include "sampledata/art/Palette.h"
#include "sampledata/raster/Canvas.h"
#include "sampledata/raster/Path.h"

namespace sampledata {

namespace {

using namespace palette;

// Angles in this code are kept in degrees and turned into radians with this value; the pose
// functions also use it to run a sine through a full turn while t goes from 0 to 1.
constexpr float kFigurePi = 3.14159265358979f;

// Person frames: 96 x 104 with the feet at y 98, so that every frame of a kind lines up.
constexpr int kPersonW = 96, kPersonH = 104;
constexpr float kFeetY = 98, kFigureH = 68;

// The values index kDirNames, so the two lists must keep the same order. There are no views to the
// left here.
enum Dir { kUp, kDown, kRight, kRightUp, kRightDown };
// These words go straight into folder and file names, so changing one moves the pictures to
// another path.
const char* const kDirNames[] = {"up", "down", "right", "right_up", "right_down"};
// The directions that a full set of walks or actions is drawn in. Adding one here makes the loops
// over this list write more folders, and DrawFigure, WolfFrame and the other frame functions must
// then know how to draw it.
constexpr Dir kAllDirs[] = {kUp, kDown, kRight, kRightUp, kRightDown};

// What DrawTool can put into the front hand; None draws nothing.
enum class FigureTool { None, Axe, Shovel, Hammer, Saw };

// The looks below are filled by position, so the order of these members matters: six colours
// first, then skirt, top hat and scarf. Swapping two colours would still compile and dress the
// figures wrongly.
struct FigureLook {
    Color skin, shirt, trousers, hat, boots, hair;
    bool skirt = false;
    bool topHat = false;
    // Alpha 0 stands for no scarf: DrawFigure tests scarf.a and skips the scarf unless it is above
    // 0.
    Color scarf = WithAlpha(kWhite, 0);
};

// One moment of a figure: the stride (-1..1), how far it is lifted, how far the upper body
// leans forward (degrees), the arms' angles from hanging straight down (degrees, positive
// forward or, seen from the front, outwards), and what the front hand holds.
struct Pose {
    // A positive stride brings the near leg forward and the far leg back, 26 degrees at 1. Seen
    // from the front it raises one foot instead. Values beyond 1 are allowed and widen the step,
    // as the running poses do with 1.3 and 1.4.
    float stride = 0;
    // In pixels. A negative value sinks the figure below its usual footing, which the ducking
    // neighbour in DrawNeighbor uses.
    float lift = 0;
    // Has an effect in the side views only; DrawFigure sets it to 0 for the up and down views.
    float lean = 0;
    float frontArm = 8;
    float backArm = -8;
    // Bend of the forearm against the upper arm, positive forwards, side views only. The back arm
    // has no such field; DrawFigure gives it a fixed bend of 10.
    float frontElbow = 10;
    FigureTool tool = FigureTool::None;
    // Degrees added to the direction of the forearm, so the tool follows the arm and this sets
    // only the angle between the two.
    float toolTurn = 0;
};

// The point at distance r from c in screen angles: y grows downwards, so 0 is right, 90 is down
// and -90 is up. From (0, 0) with r 10, 90 degrees gives (0, 10). A negative r goes the opposite
// way, which DrawTool uses for the handle end behind the hand.
Vec2 FigurePolar(Vec2 c, float r, float degrees) {
    const float a = degrees * kFigurePi / 180.0f;
    return Vec2{c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

// Pads the index to four digits, so the names sort in playing order: prefix "walk_up_" and 7 give
// "walk_up_0007.png". The buffer has room for seven digits; a longer number would be cut off.
std::string Frame(const std::string& prefix, int i) {
    char number[8];
    std::snprintf(number, sizeof number, "%04d", i);
    return prefix + number + ".png";
}

// A tool held in a hand at `hand`, pointing along `degrees` (screen angle).
void DrawTool(Canvas& c, FigureTool tool, Vec2 hand, float degrees, float h) {
    // Sizes below are fractions of h, the figure's height, so a tool keeps its proportion to the
    // person holding it. With h at 68 the axe handle reaches 0.36 of that, about 24 pixels, beyond
    // the hand.
    const Color handle = kWoodLight, metal = Hex(0x9aa3ad), metalDark = Hex(0x5d646e);
    switch (tool) {
    case FigureTool::None:
        break;
    case FigureTool::Axe: {
        const Vec2 end = FigurePolar(hand, h * 0.36f, degrees);
        Path p;
        p.AddStroke({FigurePolar(hand, -h * 0.05f, degrees), end}, h * 0.035f);
        c.FillPath(p, handle);
        Path blade;
        // The axe head lies on the +90 side of the handle, which is below it when the tool points
        // right. The four corners run from just past the handle's end, out to the cutting edge,
        // and back to a point behind the end.
        const Vec2 side = FigurePolar(end, h * 0.1f, degrees + 90);
        const Vec2 back = FigurePolar(end, h * 0.07f, degrees + 180);
        blade.AddPolygon({FigurePolar(end, h * 0.02f, degrees), FigurePolar(side, h * 0.05f, degrees),
                          FigurePolar(back, h * 0.1f, degrees + 90), back});
        c.FillPath(blade, metal);
        break;
    }
    case FigureTool::Shovel: {
        const Vec2 end = FigurePolar(hand, h * 0.42f, degrees);
        Path p;
        p.AddStroke({FigurePolar(hand, -h * 0.12f, degrees), end}, h * 0.03f);
        c.FillPath(p, handle);
        Path blade;
        // The blade is built around the origin so that it can be turned about its own centre. It
        // is longer in y than in x, hence the turn by degrees - 90: a shovel pointing straight
        // down (90) needs no turn, and other angles bring the long axis in line with the handle.
        blade.AddEllipse(0, 0, h * 0.05f, h * 0.08f);
        c.FillPath(blade.Transformed(Affine::Translate(FigurePolar(end, h * 0.06f, degrees).x,
                                                       FigurePolar(end, h * 0.06f, degrees).y) *
                                     Affine::Rotate(degrees - 90)),
                   metalDark);
        break;
    }
    case FigureTool::Hammer: {
        const Vec2 end = FigurePolar(hand, h * 0.2f, degrees);
        Path p;
        p.AddStroke({hand, end}, h * 0.03f);
        c.FillPath(p, handle);
        Path head;
        // The head is a short thick stroke across the end of the handle, reaching equally far to
        // both sides.
        head.AddStroke({FigurePolar(end, h * 0.05f, degrees + 90), FigurePolar(end, h * 0.05f, degrees - 90)},
                       h * 0.05f);
        c.FillPath(head, metalDark);
        break;
    }
    case FigureTool::Saw: {
        const Vec2 end = FigurePolar(hand, h * 0.4f, degrees);
        Path blade;
        // The blade narrows from 0.09 of h at the hand to 0.06 at the tip, with its straight back
        // on the line the hand points along.
        blade.AddPolygon({hand, end, FigurePolar(end, h * 0.06f, degrees + 90),
                          FigurePolar(hand, h * 0.09f, degrees + 90)});
        c.FillPath(blade, metal);
        Path grip;
        // The grip starts behind the hand, opposite to the blade, so the fist sits between the
        // two.
        grip.AddStroke(
            {FigurePolar(hand, h * 0.02f, degrees + 180), FigurePolar(hand, h * 0.06f, degrees + 180)},
            h * 0.05f);
        c.FillPath(grip, handle);
        break;
    }
    }
}

// A figure seen from the side (facing right), three-quarters (the same with the face turned
// towards or away), or from the front and back.
void DrawFigure(Canvas& c, const FigureLook& look, Dir dir, const Pose& pose) {
    const float h = kFigureH;
    const float x = kPersonW / 2.0f;
    // The height of the soles in this frame. Body parts are measured from g and rise with the
    // lift, while the shadow below uses kFeetY and stays on the ground.
    const float g = kFeetY - pose.lift;
    // The direction acts only through these two flags, so kRight and kRightDown give the same
    // picture, and kRightUp differs from them in the head alone. A view that should look different
    // needs its own test here.
    const bool side = dir == kRight || dir == kRightUp || dir == kRightDown;
    const bool facesViewer = dir == kDown || dir == kRightDown || dir == kRight;
    // With no lift the hips are at 98 - 0.47 * 68, about y 66, and the shoulders at about y 45.
    const float hipY = g - h * 0.47f, shoulderY = g - h * 0.78f;
    const Color shade = WithAlpha(kBlack, 0.28f);

    // A soft shadow on the ground, left where the figure stood when it jumps.
    Path shadow;
    shadow.AddEllipse(x, kFeetY, h * 0.2f, h * 0.05f);
    c.FillPath(shadow, WithAlpha(kBlack, 0.22f));

    const float lean = side ? pose.lean : 0.0f;
    // The upper body turns about the hips. The legs start at that same point in the side view, so
    // a leaning figure stays joined at the waist. Points of the trunk, the shoulders and the head
    // must pass through U; the legs must not.
    const Affine upper = Affine::Rotate(lean, x, hipY);
    auto U = [&](Vec2 p) { return upper.Apply(p); };

    if (side) {
        // Legs: the far one darker.
        for (int leg = 0; leg < 2; ++leg) {
            // The far leg (0) gets the opposite stride and is painted first, so the near leg
            // covers it where they cross.
            const float s = leg == 0 ? -pose.stride : pose.stride;
            const float a = s * 26.0f;
            const Vec2 hip{x, hipY};
            // Straight down is 90 degrees and the figure faces right, so subtracting a swings the
            // leg forward when a is positive.
            const Vec2 knee = FigurePolar(hip, h * 0.24f, 90 - a);
            // Only a leg that trails (negative s) bends its knee, by up to 30 degrees at s = -1.
            // There a is -26, so the thigh points to 116 degrees and the shin to 146, with the
            // foot lifted behind.
            const Vec2 foot = FigurePolar(knee, h * 0.23f, 90 - a + std::max(0.0f, -s) * 30.0f);
            Path p;
            p.AddStroke({hip, knee, foot}, h * 0.085f);
            c.FillPath(p, leg == 0 ? Shade(look.trousers, -0.25f) : look.trousers);
            Path boot;
            // The toe points to the right, the way the side views face.
            boot.AddStroke({foot, {foot.x + h * 0.07f, foot.y}}, h * 0.07f);
            c.FillPath(boot, look.boots);
        }
    } else {
        for (int leg = -1; leg <= 1; leg += 2) {
            // From the front a step shows as one raised foot. With stride 1 the foot on the right
            // of the picture goes up by 0.08 * 68, about 5 pixels, and the other stays down
            // because max cuts its negative value to 0.
            const float up = std::max(0.0f, static_cast<float>(leg) * pose.stride) * h * 0.08f;
            const Vec2 hip{x + static_cast<float>(leg) * h * 0.055f, hipY};
            const Vec2 foot{x + static_cast<float>(leg) * h * 0.065f, g - up};
            Path p;
            p.AddStroke({hip, foot}, h * 0.085f);
            c.FillPath(p, look.trousers);
            Path boot;
            boot.AddEllipse(foot.x, foot.y, h * 0.045f, h * 0.03f);
            c.FillPath(boot, look.boots);
        }
    }

    // The arms hang from the shoulders; the far (back) arm goes behind the body.
    auto arm = [&](float angle, float elbowBend, float sideX, bool far) {
        // sideX shifts the shoulder from the body's middle. In the front views its sign also tells
        // which way is outwards, so it must not be 0 there.
        const Vec2 shoulder = U({x + sideX, shoulderY + h * 0.03f});
        Vec2 elbow, hand;
        if (side) {
            // The lean is added to both angles because the arm turns with the trunk: an arm angle
            // is measured from the line of the leaning body and not from the vertical.
            elbow = FigurePolar(shoulder, h * 0.17f, 90 - angle + lean);
            hand = FigurePolar(elbow, h * 0.16f, 90 - angle - elbowBend + lean);
        } else {
            // Seen from the front an arm swinging forwards only shortens; raised, it goes out.
            const float out = sideX > 0 ? 1.0f : -1.0f;
            // Stays 0 until the arm is 60 degrees from hanging, then grows: 150 degrees gives (150
            // - 60) / 120 = 0.75. The absolute value makes forward and backward swings look alike
            // from the front.
            const float spread = std::max(0.0f, std::fabs(angle) - 60.0f) / 120.0f;
            // The height of the arm as the viewer sees it: 1 when hanging, 0 when it points at the
            // viewer at 90 degrees, and negative above that, which puts the hand over the
            // shoulder. The elbow bend plays no part in this view.
            const float reach = std::cos(angle * kFigurePi / 180.0f);
            elbow = {shoulder.x + out * h * (0.03f + 0.1f * spread), shoulder.y + h * 0.16f * reach};
            hand = {elbow.x + out * h * (0.02f + 0.1f * spread), elbow.y + h * 0.15f * reach};
        }
        Path p;
        p.AddStroke({shoulder, elbow, hand}, h * 0.07f);
        c.FillPath(p, far ? Shade(look.shirt, -0.25f) : look.shirt);
        Path fist;
        fist.AddCircle(hand.x, hand.y, h * 0.035f);
        c.FillPath(fist, far ? Shade(look.skin, -0.2f) : look.skin);
        // The caller needs both points, since the line from elbow to hand gives the direction of a
        // held tool.
        return std::pair<Vec2, Vec2>(elbow, hand);
    };

    // From the side the far arm must be painted before the body so that the body covers it. The
    // front views draw their second arm at the end instead.
    if (side)
        arm(pose.backArm, 10, -h * 0.02f, true);

    // Body (and skirt).
    if (look.skirt) {
        Path skirt;
        // The waist corners pass through U and lean with the trunk, while the hem is placed from
        // the ground line and stays over the feet. The skirt is painted over the legs, leaving
        // only what is below 0.12 of the height visible.
        skirt.AddPolygon({U({x - h * 0.09f, hipY - h * 0.06f}),
                          U({x + h * 0.09f, hipY - h * 0.06f}),
                          {x + h * 0.17f, g - h * 0.12f},
                          {x - h * 0.17f, g - h * 0.12f}});
        c.FillPath(skirt, Shade(look.shirt, -0.12f));
    }
    Path body;
    // Half the width of the trunk; a body seen from the side is narrower than from the front. The
    // belt, scarf and shading are all set out in parts of it, so they follow when it changes.
    const float bw = side ? h * 0.1f : h * 0.13f;
    body.AddPolygon({U({x - bw, shoulderY}), U({x + bw, shoulderY}), U({x + bw * 0.85f, hipY + h * 0.03f}),
                     U({x - bw * 0.85f, hipY + h * 0.03f})});
    c.FillPath(body, look.shirt);
    Path belt;
    belt.AddPolygon({U({x - bw * 0.88f, hipY - h * 0.01f}), U({x + bw * 0.88f, hipY - h * 0.01f}),
                     U({x + bw * 0.86f, hipY + h * 0.03f}), U({x - bw * 0.86f, hipY + h * 0.03f})});
    c.FillPath(belt, Shade(look.trousers, -0.35f));
    if (look.scarf.a > 0) {
        Path scarf;
        scarf.AddStroke(
            {U({x - bw * 0.8f, shoulderY + h * 0.01f}), U({x + bw * 0.8f, shoulderY + h * 0.01f})},
            h * 0.05f);
        c.FillPath(scarf, look.scarf);
    }
    // Side light from the upper left.
    Path rim;
    // The light shows as its opposite: a strip along the right edge of the trunk is darkened with
    // see-through black, over the shirt, belt and scarf painted before it.
    rim.AddPolygon({U({x + bw * 0.4f, shoulderY}), U({x + bw, shoulderY}),
                    U({x + bw * 0.85f, hipY + h * 0.03f}), U({x + bw * 0.35f, hipY + h * 0.03f})});
    c.FillPath(rim, shade);

    // Head.
    const Vec2 head = U({x + (side ? h * 0.015f : 0.0f), g - h * 0.9f});
    const float r = h * 0.095f;
    Path neck;
    // Painted before the skull, which then hides the upper end of the neck.
    neck.AddRect(head.x - h * 0.025f, head.y + r * 0.6f, h * 0.05f, h * 0.06f);
    c.FillPath(neck, Shade(look.skin, -0.15f));
    Path skull;
    skull.AddCircle(head.x, head.y, r);
    c.FillPath(skull, look.skin);
    if (!facesViewer) {
        Path hair;
        // Turned away, the hair covers nearly the whole skull. In the three-quarter view it is
        // moved back by a quarter of the radius, which leaves a strip of skin at the right edge as
        // the cheek.
        hair.AddEllipse(head.x - (side ? r * 0.25f : 0.0f), head.y + r * 0.05f, r * 0.98f, r * 0.9f);
        c.FillPath(hair, look.hair);
    } else {
        Path hair;
        // Facing the viewer, the hair sits on the upper part of the head, and from the side
        // towards the back, so that the face stays free.
        hair.AddEllipse(head.x - (side ? r * 0.55f : 0.0f), head.y - r * 0.35f, r * (side ? 0.7f : 1.0f),
                        r * 0.55f);
        c.FillPath(hair, look.hair);
        Path eyes;
        if (side) {
            eyes.AddCircle(head.x + r * 0.5f, head.y - r * 0.05f, r * 0.13f);
        } else {
            eyes.AddCircle(head.x - r * 0.35f, head.y - r * 0.05f, r * 0.13f);
            eyes.AddCircle(head.x + r * 0.35f, head.y - r * 0.05f, r * 0.13f);
        }
        c.FillPath(eyes, kInk);
    }
    // Hat.
    Path hat;
    // The top hat wins over the skirt's bonnet if a look asks for both. A look with neither flag
    // gets the broad-brimmed hat, so there is no bareheaded figure.
    if (look.topHat) {
        hat.AddEllipse(head.x, head.y - r * 0.7f, r * 1.5f, r * 0.25f);
        hat.AddRect(head.x - r * 0.75f, head.y - r * 2.0f, r * 1.5f, r * 1.35f);
    } else if (!look.skirt) {
        hat.AddEllipse(head.x, head.y - r * 0.7f, r * 1.8f, r * 0.3f);
        hat.AddRoundRect(head.x - r * 0.9f, head.y - r * 1.65f, r * 1.8f, r * 1.05f, r * 0.35f);
    } else {
        // A bonnet tied under the chin.
        hat.AddEllipse(head.x - (side ? r * 0.2f : 0.0f), head.y - r * 0.35f, r * 1.15f, r * 0.95f);
    }
    if (!(look.skirt && facesViewer && !side))
        c.FillPath(hat, look.hat);
    else
        c.FillPath(hat, look.hat, 0.9f);
    // The bonnet is one large ellipse over the head and hides the face and eyes painted earlier.
    // The face is therefore laid on again, a little smaller than the skull so that the bonnet
    // frames it, and the eyes after it.
    if (look.skirt && facesViewer) {
        Path face;
        face.AddCircle(head.x + (side ? r * 0.3f : 0.0f), head.y + r * 0.1f, r * 0.72f);
        c.FillPath(face, look.skin);
        Path eyes;
        if (side)
            eyes.AddCircle(head.x + r * 0.6f, head.y, r * 0.13f);
        else {
            eyes.AddCircle(head.x - r * 0.3f, head.y, r * 0.13f);
            eyes.AddCircle(head.x + r * 0.3f, head.y, r * 0.13f);
        }
        c.FillPath(eyes, kInk);
    }

    // The near arm, with what it holds.
    const auto [elbow, hand] = arm(pose.frontArm, pose.frontElbow, side ? h * 0.02f : h * 0.13f, false);
    // From the front neither arm is the far one, so the second also goes over the body and keeps
    // the unshaded colours.
    if (!side)
        arm(pose.backArm, 10, -h * 0.13f, false);
    if (pose.tool != FigureTool::None) {
        // The screen angle of the forearm; atan2 also copes with a vertical one. A forearm hanging
        // straight down gives 90, and a turn of -70 then points the tool to 20 degrees, almost
        // level and forwards.
        const float along = std::atan2(hand.y - elbow.y, hand.x - elbow.x) * 180.0f / kFigurePi;
        DrawTool(c, pose.tool, hand, along + pose.toolTurn, h);
    }
}

// Starts from a new canvas for each frame. Pictures that need something painted behind or in front
// of the person on the same canvas call DrawFigure themselves, as GangsterInBoat does.
Canvas PersonFrame(const FigureLook& look, Dir dir, const Pose& pose) {
    Canvas c(kPersonW, kPersonH);
    DrawFigure(c, look, dir, pose);
    return c;
}

using PoseAt = std::function<Pose(float)>;

// Calls draw with t = i / frames, so t starts at 0 and stops short of 1: eight frames give 0,
// 0.125 up to 0.875. A pose that returns to its start at t = 1 thus loops without showing the same
// frame twice. With 0 frames nothing is written.
void WriteSequence(OutputFolder& out, const std::string& prefix, int frames,
                   const std::function<Canvas(float)>& draw) {
    for (int i = 0; i < frames; ++i)
        WritePng(out, Frame(prefix, i), draw(static_cast<float>(i) / static_cast<float>(frames)));
}

// "<folder>/<set>/<set>_<dir>/<set>_<dir>_0000": walking and running.
void WriteWalks(OutputFolder& out, const std::string& folder, const std::string& set, const FigureLook& look,
                const PoseAt& pose) {
    for (Dir dir : kAllDirs) {
        // The inner names begin with "walk_" whatever the set is called: the worker's "run_fright"
        // gives run_fright/walk_up/walk_up_0000.png. The folder is joined as it stands, so it must
        // end with a slash.
        const std::string name = std::string("walk_") + kDirNames[dir];
        WriteSequence(out, folder + set + "/" + name + "/" + name + "_", 8,
                      [&](float t) { return PersonFrame(look, dir, pose(t)); });
    }
}

// "<folder>/interaction/<action>/<dir>/interaction_0000".
void WriteInteraction(OutputFolder& out, const std::string& folder, const std::string& action,
                      const FigureLook& look, int frames, bool oneDirection, const PoseAt& pose) {
    for (Dir dir : kAllDirs) {
        // An action in one direction is drawn from the front and still gets its "down" folder, so
        // the path has the same shape as for the others.
        if (oneDirection && dir != kDown)
            continue;
        WriteSequence(out, folder + "interaction/" + action + "/" + kDirNames[dir] + "/interaction_", frames,
                      [&](float t) { return PersonFrame(look, dir, pose(t)); });
    }
}

// One full step cycle with both legs. The arms swing against the legs of their own side: at t =
// 0.25 and swing 1 the near leg is fully forward and the near arm 28 degrees back. The body is
// highest, by 2 pixels, when the legs pass each other and lowest at the full stride; swing does
// not change that rise.
Pose Walking(float t, float swing) {
    Pose p;
    const float s = std::sin(t * 2 * kFigurePi);
    p.stride = s * swing;
    p.lift = std::fabs(std::cos(t * 2 * kFigurePi)) * 2.0f;
    p.frontArm = -s * 28.0f * swing;
    p.backArm = s * 28.0f * swing;
    return p;
}

// Breathing: the body moves 0.6 pixels up and down and the front arm sways between 4 and 8
// degrees. Several characters start from this pose and then replace the arms or the lean.
Pose Standing(float t) {
    Pose p;
    p.lift = std::sin(t * 2 * kFigurePi) * 0.6f;
    p.frontArm = 6 + std::sin(t * 2 * kFigurePi) * 2;
    return p;
}

Pose Chopping(float t) {
    // A slow lift over the shoulder, a fast blow, a short rest.
    Pose p;
    p.tool = FigureTool::Axe;
    p.stride = 0.35f;
    float a;
    // The arm rises from 20 to 170 degrees, falls to 0 and comes back to 20, so the end joins the
    // start. In ten frames, 0 to 5 lift the axe, frame 6 is caught in the blow at about 113
    // degrees, frame 7 is at 0, and 8 and 9 recover. The pieces must keep meeting at 0.55 and 0.7,
    // or the arm would jump.
    if (t < 0.55f)
        a = 20 + (t / 0.55f) * 150;
    else if (t < 0.7f)
        a = 170 - ((t - 0.55f) / 0.15f) * 170;
    else
        a = 0 + (t - 0.7f) / 0.3f * 20;
    p.frontArm = a;
    p.backArm = a - 10;
    p.frontElbow = 5;
    // The body throws itself forward with the blow and a moment after it; in ten frames these are
    // frames 6 and 7.
    p.lean = t >= 0.55f && t < 0.75f ? 12 : 4;
    p.toolTurn = 0;
    return p;
}

Pose Digging(float t) {
    Pose p;
    p.tool = FigureTool::Shovel;
    p.stride = 0.4f;
    // Lean and arms follow the same sine, so the whole body goes into the push: the lean runs
    // between 4 and 24 degrees and the front arm between 25 and 65.
    const float s = std::sin(t * 2 * kFigurePi);
    p.lean = 14 + s * 10;
    p.frontArm = 45 + s * 20;
    p.backArm = 60 + s * 15;
    p.frontElbow = 30;
    p.toolTurn = 35;
    return p;
}

Pose Hammering(float t) {
    Pose p;
    p.tool = FigureTool::Hammer;
    p.stride = 0.3f;
    // Arm and elbow lift together. In the side view at t = 0.75 the forearm points to 76 degrees
    // and the hammer, with its turn of -70, to 6, almost level. At t = 0.25 the forearm is at -64
    // and the hammer at -134, up and behind the head.
    const float s = std::sin(t * 2 * kFigurePi);
    p.lean = 16;
    p.frontArm = 60 + s * 50;
    p.backArm = 40;
    p.frontElbow = 40 + s * 20;
    p.toolTurn = -70;
    return p;
}

Pose Picking(float t) {
    Pose p;
    // The hand reaches between 60 and 90 degrees, and the elbow straightens to 0 at the lower end.
    const float s = std::sin(t * 2 * kFigurePi);
    p.lean = 10;
    p.frontArm = 75 + s * 15;
    p.backArm = 20;
    p.frontElbow = 10 + s * 10;
    return p;
}

Pose Sawing(float t) {
    Pose p;
    p.tool = FigureTool::Saw;
    p.stride = 0.4f;
    const float s = std::sin(t * 2 * kFigurePi);
    p.lean = 18;
    p.frontArm = 55 + s * 18;
    p.backArm = 55 + s * 18;
    // The elbow works against the arm: with the arm forward at 73 degrees it bends 10, with the
    // arm back at 37 it bends 60. The forearm then keeps nearly the same direction in the side
    // view, so the saw slides and does not swing.
    p.frontElbow = 35 - s * 25;
    p.toolTurn = 45;
    return p;
}

Pose Waving(float t) {
    Pose p;
    const float s = std::sin(t * 2 * kFigurePi);
    // The arms wave against each other, because s is added to one and subtracted from the other.
    p.frontArm = 160 + s * 25;
    p.backArm = 150 - s * 25;
    p.frontElbow = -10;
    p.stride = 0.45f;
    p.lean = -4;
    return p;
}

Pose Cheering(float t) {
    Pose p;
    const float s = std::sin(t * 2 * kFigurePi);
    // One jump per loop: the first half of the sine lifts the figure up to 10 pixels, and in the
    // second half max holds it on the ground while the arms go on moving.
    p.lift = std::max(0.0f, s) * 10.0f;
    p.frontArm = 150 + s * 20;
    p.backArm = 150 + s * 20;
    p.frontElbow = -5;
    return p;
}

Pose Frightened(float t) {
    Pose p;
    // Twice the usual speed, so the figure trembles two times per loop and still ends where it
    // began.
    const float s = std::sin(t * 2 * kFigurePi * 2);
    p.frontArm = 130 + s * 10;
    p.backArm = 120 - s * 10;
    p.lean = -10;
    p.stride = 0.2f;
    p.lift = std::fabs(s) * 1.5f;
    return p;
}

// Holding something out at arm's length, leaning towards it a little: food for a bear.
Pose Offering(float t) {
    Pose p;
    // The lean and the arm move together, so the hand goes out and back in one slow motion; the
    // arm stays between 74 and 86 degrees, near the horizontal.
    const float s = std::sin(t * 2 * kFigurePi);
    p.lean = 8 + s * 3;
    p.frontArm = 80 + s * 6;
    p.frontElbow = 5;
    p.backArm = 10;
    p.stride = 0.3f;
    return p;
}

// Bent over, both hands reaching in and pulling back: a robber at his loot.
Pose Grabbing(float t) {
    Pose p;
    const float s = std::sin(t * 2 * kFigurePi);
    p.lean = 20;
    p.stride = 0.5f;
    // The signs differ, so one hand reaches in while the other pulls back.
    p.frontArm = 70 + s * 25;
    p.backArm = 60 - s * 20;
    p.frontElbow = 25 + s * 20;
    return p;
}

// Hands up: the robber caught.
Pose HandsUp(float t) {
    Pose p;
    // Not a cycle like most poses here: the arm sinks from 170 to 160 degrees in the first half
    // and then holds, because min stops the movement at t = 0.5. A repeat would start with a small
    // jump back to 170.
    p.frontArm = 170 - std::min(t * 2, 1.0f) * 10;
    p.backArm = 165;
    p.frontElbow = -15;
    p.lean = -3;
    return p;
}

// The arm out straight and steady, the other on the hip: the sheriff sees a hostile off.
Pose Aiming(float t) {
    Pose p;
    // A sway of 3 degrees around 88, so the arm is steady but not frozen.
    p.frontArm = 88 + std::sin(t * 2 * kFigurePi) * 3;
    p.frontElbow = 0;
    p.backArm = 30;
    p.stride = 0.5f;
    p.lean = -2;
    return p;
}

Pose Attentive(float t) {
    Pose p;
    // One raised arm waves between 135 and 165 degrees; the other keeps the hanging angle that
    // Pose starts with.
    const float s = std::sin(t * 2 * kFigurePi);
    p.frontArm = 150 + s * 15;
    p.frontElbow = -20;
    return p;
}

// Filled in the order of FigureLook: skin, shirt, trousers, hat, boots, hair. Skirt, top hat and
// scarf keep their defaults.
const FigureLook kWorker{Hex(0xe0b08a), Hex(0x4f6f9a), Hex(0x6b4a2e),
                         Hex(0xd9b66a), Hex(0x3a2618), Hex(0x5a3a22)};

// Besides the common walks and actions the worker has a few sequences with paths of their own,
// written straight through WriteSequence because WriteInteraction would add a folder for the
// direction.
void DrawWorker(OutputFolder& out) {
    const std::string folder = "images/persons/worker/";
    WriteSequence(out, folder + "stay/stay_", 8,
                  [](float t) { return PersonFrame(kWorker, kRightDown, Standing(t)); });
    WriteWalks(out, folder, "walk", kWorker, [](float t) { return Walking(t, 1.0f); });
    WriteWalks(out, folder, "run_fright", kWorker, [](float t) {
        Pose p = Walking(t, 1.3f);
        // Running with raised arms: the swing of up to 36 degrees is halved and laid around 140
        // and 130. Walking moves the arms in opposite ways, so the minus sign on the back arm
        // makes both rise and fall together.
        p.frontArm = 140 + p.frontArm * 0.5f;
        p.backArm = 130 - p.backArm * 0.5f;
        return p;
    });
    WriteInteraction(out, folder, "chop_tree", kWorker, 10, false, Chopping);
    WriteInteraction(out, folder, "digg_shovel", kWorker, 10, false, Digging);
    WriteInteraction(out, folder, "build_building", kWorker, 8, false, Hammering);
    WriteInteraction(out, folder, "fruits_bush", kWorker, 10, false, Picking);
    for (int n = 1; n <= 2; ++n)
        WriteSequence(out, folder + "happy/happy_" + std::to_string(n) + "/happy_", 10, [n](float t) {
            Pose p = Cheering(t);
            // The second cheer is the first with one arm left down; the jump stays the same.
            if (n == 2)
                p.backArm = 10;
            return PersonFrame(kWorker, kDown, p);
        });
    WriteSequence(out, folder + "interaction/attention/interaction_", 6,
                  [](float t) { return PersonFrame(kWorker, kDown, Attentive(t)); });
    for (Dir dir : kAllDirs) {
        // These names repeat the direction in the folder but not in the file, as in
        // fright/fright_up/fright_0000.png, a layout that neither WriteWalks nor WriteInteraction
        // produces.
        const std::string name = std::string("fright_") + kDirNames[dir];
        WriteSequence(out, folder + "fright/" + name + "/fright_", 6,
                      [dir](float t) { return PersonFrame(kWorker, dir, Frightened(t)); });
    }
}

// The hero: "main_person" is the heroine in her riding dress, "gg_man" the man in his long coat.
void DrawHero(OutputFolder& out, const std::string& kind, const FigureLook& look) {
    // Both heroes get the same set of files under their own folder, so whatever is added for one
    // is there for the other too.
    const std::string folder = "images/persons/" + kind + "/";
    WriteSequence(out, folder + "stay/stay_", 8,
                  [&](float t) { return PersonFrame(look, kRightDown, Standing(t)); });
    WriteSequence(out, folder + "stay/up/stay_up_", 8,
                  [&](float t) { return PersonFrame(look, kUp, Standing(t)); });
    WriteWalks(out, folder, "walk", look, [](float t) { return Walking(t, 1.0f); });
    // Drawn from the front only, where DrawFigure ignores the lean and the elbow; the arms' angles
    // alone move the saw.
    WriteInteraction(out, folder, "free_mans", look, 10, true, Sawing);
    WriteInteraction(out, folder, "scare_wolf", look, 8, false, Waving);
    WriteInteraction(out, folder, "feeding", look, 8, false, Offering);
    WriteInteraction(out, folder, "trade", look, 8, false, Offering);
    for (int n = 1; n <= 2; ++n)
        WriteSequence(out, folder + "happy/happy_" + std::to_string(n) + "/happy_", 10, [&, n](float t) {
            Pose p = Cheering(t);
            if (n == 2)
                p.frontArm = 20;
            return PersonFrame(look, kDown, p);
        });
}

void DrawMayor(OutputFolder& out) {
    // DrawTownPeople repeats these colours for the mayor's walks. The two must be changed
    // together, or he would change his clothes between standing and walking.
    FigureLook mayor{Hex(0xe8bc98), Hex(0x5b5f6e), Hex(0x2f2f38),
                     Hex(0x1a1a20), Hex(0x1a1410), Hex(0x9a9a9a)};
    mayor.topHat = true;
    mayor.scarf = kRuby;
    // A long loop (four seconds at the town's pace): he breathes six times with his hand at his
    // waistcoat and gestures once at its start. The town's mayor moves on only when the loop
    // comes round, so its length is the pause a player gets between his talks.
    constexpr int kBreaths = 6;
    WriteSequence(out, "images/town_persons/mayor/stay/stay_", 8 * kBreaths, [&](float t) {
        // Splits the loop into breaths and gives the place within the current one. Of the 48
        // frames, frame 12 has t = 0.25, so t * 6 = 1.5 and breath = 0.5.
        const float breath = std::fmod(t * kBreaths, 1.0f);
        Pose p = Standing(breath);
        // The gesture runs only while t * 6 is below 1, the first eight frames, and reaches 48
        // degrees at frame 2. Its sine is back at 0 when the first breath ends, so the arm passes
        // into its rest at 40 without a jump.
        p.frontArm = 40 + (t * kBreaths < 1.0f ? std::sin(breath * 2 * kFigurePi) * 8 : 0.0f);
        p.frontElbow = 70;
        return PersonFrame(mayor, kRightDown, p);
    });
}

// The robber, in a dark coat with a red scarf over his face, and the sheriff in his tan shirt.
const FigureLook kRobber{Hex(0xd8a882), Hex(0x2f2a2a), Hex(0x3a3430), Hex(0x1c1a1a), Hex(0x141010),
                         Hex(0x2a1a10), false,         false,         Hex(0xa82a2a)};
const FigureLook kSheriff{Hex(0xe0b08a), Hex(0xc8a060), Hex(0x4a3a2a), Hex(0x8a6a3a), Hex(0x3a2618),
                          Hex(0x5a3a22), false,         false,         Hex(0x8a2a2a)};

void DrawRobber(OutputFolder& out) {
    const std::string folder = "images/persons/robber/";
    WriteSequence(out, folder + "stay/stay_", 8, [](float t) {
        Pose p = Standing(t);
        // Set after Standing has returned, since each pose function starts from a fresh Pose and
        // would overwrite nothing but its own fields. The lean gives him a stoop in the side
        // views.
        p.lean = 6;
        return PersonFrame(kRobber, kRightDown, p);
    });
    WriteWalks(out, folder, "walk", kRobber, [](float t) {
        Pose p = Walking(t, 0.9f);
        p.lean = 8;
        return p;
    });
    WriteWalks(out, folder, "run_fright", kRobber, [](float t) {
        Pose p = Walking(t, 1.4f);
        p.lean = 12;
        // Only the front arm is raised, with 0.4 of its swing left around 130 degrees; the back
        // arm keeps the full swing of the run.
        p.frontArm = 130 + p.frontArm * 0.4f;
        return p;
    });
    WriteInteraction(out, folder, "robber_feared", kRobber, 10, false, Grabbing);
    WriteInteraction(out, folder, "fright", kRobber, 6, false, Frightened);
    WriteInteraction(out, folder, "arrest", kRobber, 8, false, HandsUp);
}

void DrawSheriff(OutputFolder& out) {
    const std::string folder = "images/persons/sheriff/";
    WriteSequence(out, folder + "stay/stay_", 8,
                  [](float t) { return PersonFrame(kSheriff, kRightDown, Standing(t)); });
    // After a job: thumbs in the belt, looking about.
    WriteSequence(out, folder + "stay_2/stay_2_", 8, [](float t) {
        Pose p = Standing(t);
        p.frontArm = 20;
        p.frontElbow = -50;
        p.backArm = -20;
        // The first four frames look to the side and the last four to the viewer. The lean and the
        // elbow bend count only in the first half.
        return PersonFrame(kSheriff, t < 0.5f ? kRightDown : kDown, p);
    });
    WriteWalks(out, folder, "walk", kSheriff, [](float t) { return Walking(t, 1.1f); });
    WriteInteraction(out, folder, "scare_wolf", kSheriff, 8, false, Aiming);
    // Off on his glider: hanging from its bar under the red wing, legs trailing.
    Canvas sit(kPersonW + 80, kPersonH + 40);
    // The wing and bar are painted first and the sheriff over them, so his raised hands lie in
    // front of the bar.
    Path wing;
    wing.AddPolygon({{10, 34}, {170, 14}, {64, 58}});
    sit.FillPath(wing, LinearGradient{
                           10, 30, 170, 30, {{0, Hex(0x8a2a24)}, {0.5f, Hex(0xd8453a)}, {1, Hex(0xe8705a)}}});
    Path bar;
    bar.AddStroke({{78, 44}, {70, 66}}, 2);
    bar.AddStroke({{70, 66}, {104, 62}}, 2);
    bar.AddStroke({{104, 62}, {96, 38}}, 2);
    sit.FillPath(bar, Hex(0x8d8779));
    Pose hanging;
    hanging.frontArm = 165;
    hanging.backArm = 160;
    hanging.frontElbow = -10;
    hanging.lean = 30;
    hanging.stride = 0.6f;
    // The person's frame of 96 x 104 placed at (40, 36) ends at (136, 140), inside this canvas of
    // 176 x 144. Changing the frame size or the offset needs the same check, and the bar's points
    // must stay under his hands.
    sit.Draw(PersonFrame(kSheriff, kRight, hanging), 40, 36);
    WritePng(out, folder + "interaction/deltaplan_sit/interaction_0000.png", sit);
}

// The neighbour of level 20 waiting by his broken fence (a figure of his house's layout), and
// the motorman whose clothes the level puts him in: oil-stained blue overalls and a leather cap.
void DrawNeighbour(OutputFolder& out) {
    const FigureLook neighbour{Hex(0xe2b48e), Hex(0x7a8a4a), Hex(0x5a4a3a),
                               Hex(0x8a6a3a), Hex(0x3a2618), Hex(0x8a7a6a)};
    // Goes into the folder of a building and not under the persons, with a longer file prefix.
    WriteSequence(out, "images/buildings/neighbor/building_place/neighbor_stay_", 8,
                  [&](float t) { return PersonFrame(neighbour, kRightDown, Standing(t)); });
    const FigureLook motorman{Hex(0xdcae88), Hex(0x35507a), Hex(0x2c3f62),
                              Hex(0x3a2a1e), Hex(0x1a120c), Hex(0x4a3020)};
    WriteSequence(out, "images/persons/motorman/stay/stay_", 8, [&](float t) {
        Pose p = Standing(t);
        p.frontArm = 20;
        p.frontElbow = -50;
        return PersonFrame(motorman, kRightDown, p);
    });
}

// The gangster of levels 24 and 25 in a black coat and bowler with a red scarf: he stands, walks
// off, plants his bomb and laughs (levels 24), and sits laughing in his boat before he rows away
// (level 25).
const FigureLook kGangster{Hex(0xd8aa86), Hex(0x22222a), Hex(0x2a2a30),
                           Hex(0x18181c), Hex(0x101010), Hex(0x2a1a10)};

// The whole figure is drawn and the hull painted over it from y 74 to 96. Even at the top of the
// 10-pixel jump in Cheering the feet are at y 88, still behind the planks.
Canvas GangsterInBoat(float t, bool laughing) {
    Canvas c(kPersonW, kPersonH);
    Pose p = laughing ? Cheering(t) : Standing(t);
    DrawFigure(c, kGangster, kRightDown, p);
    // The boat hides his legs: a plank hull with a dark gunwale.
    Path hull;
    hull.AddPolygon({{6, 74}, {90, 74}, {80, 96}, {16, 96}});
    c.FillPath(hull, LinearGradient{0, 74, 0, 96, {{0, kWoodLight}, {1, kWoodDark}}});
    Path gunwale;
    gunwale.AddRect(4, 72, 88, 4);
    c.FillPath(gunwale, kWoodDark);
    return c;
}

void DrawGangster(OutputFolder& out) {
    // A copy, so the scarf set here does not touch the shared constant.
    FigureLook look = kGangster;
    look.scarf = kRuby;
    const std::string folder = "images/persons/gangster/";
    WriteSequence(out, folder + "stay/stay_", 8,
                  [&](float t) { return PersonFrame(look, kRightDown, Standing(t)); });
    WriteWalks(out, folder, "walk", look, [](float t) { return Walking(t, 1.0f); });
    WriteInteraction(out, folder, "bomb", look, 10, true, Offering);
    WriteInteraction(out, folder, "laughter", look, 10, true, Cheering);
    // Sitting in the boat: the still the level shows first, and the sequence it belongs to.
    WritePng(out, folder + "interaction/boat_stay/interaction_00.png", GangsterInBoat(0, false));
    // This writes interaction_0000.png and onwards. The still above has two digits in its name, so
    // both can lie in the same folder.
    WriteSequence(out, folder + "interaction/boat_stay/interaction_", 3,
                  [](float t) { return GangsterInBoat(t, false); });
    WriteSequence(out, folder + "interaction/boat_laughter/interaction_", 6,
                  [](float t) { return GangsterInBoat(t, true); });
    WriteSequence(out, folder + "boat/boat_", 8, [](float t) { return GangsterInBoat(t, false); });
}

// ---- The townspeople of the town map: the mayor walking between the buildings, and the
// inhabitants who stroll, stand about and talk in pairs (images/town_persons/<kind>/).

// A speaker's turn: the front hand rises and falls as the words come.
Pose Talking(float t) {
    Pose p;
    // Arm and elbow rise together, the arm between 30 and 80 degrees and the bend between 45 and
    // 75, so the hand moves further than either angle would carry it alone.
    const float s = std::sin(t * 2 * kFigurePi);
    p.frontArm = 55 + s * 25;
    p.frontElbow = 60 + s * 15;
    p.backArm = -6;
    p.lean = 2;
    return p;
}

// A listener: still, hands folded in front, a small nod.
Pose Listening(float t) {
    Pose p;
    p.frontArm = 25;
    p.backArm = 20;
    p.frontElbow = 70;
    // The nod is a lean of the whole upper body between -0.5 and 2.5 degrees, visible because
    // talks are drawn in side views.
    p.lean = 1 + std::sin(t * 2 * kFigurePi) * 1.5f;
    return p;
}

void DrawInhabitant(OutputFolder& out, const std::string& kind, const FigureLook& look) {
    const std::string folder = "images/town_persons/" + kind + "/";
    WriteSequence(out, folder + "stay/stay_", 8,
                  [&](float t) { return PersonFrame(look, kRightDown, Standing(t)); });
    // A second way of standing about: looking around with a hand on the hip.
    WriteSequence(out, folder + "stay_2/stay_", 8, [&](float t) {
        Pose p = Standing(t);
        p.frontArm = 35;
        p.frontElbow = -60;
        // Turns from the side view to the front after half of the frames, which reads as looking
        // around.
        return PersonFrame(look, t < 0.5f ? kRightDown : kDown, p);
    });
    // A swing of 0.7 shortens the steps and the arm movement to a stroll; the frame count stays at
    // eight.
    WriteWalks(out, folder, "walk", look, [](float t) { return Walking(t, 0.7f); });
    // Talks exist in the two slanting directions only, one turned towards the viewer and one away.
    // The direction is repeated in the folder name, as in talk/talk_right_up/talk_0000.png.
    for (Dir dir : {kRightDown, kRightUp}) {
        const std::string name = kDirNames[dir];
        WriteSequence(out, folder + "notalk/notalk_" + name + "/notalk_", 8,
                      [&](float t) { return PersonFrame(look, dir, Listening(t)); });
        WriteSequence(out, folder + "talk/talk_" + name + "/talk_", 8,
                      [&](float t) { return PersonFrame(look, dir, Talking(t)); });
    }
}

void DrawTownPeople(OutputFolder& out) {
    // Must match the look in DrawMayor, which writes his standing frames into the same folder.
    FigureLook mayor{Hex(0xe8bc98), Hex(0x5b5f6e), Hex(0x2f2f38),
                     Hex(0x1a1a20), Hex(0x1a1410), Hex(0x9a9a9a)};
    mayor.topHat = true;
    mayor.scarf = kRuby;
    WriteWalks(out, "images/town_persons/mayor/", "walk", mayor, [](float t) { return Walking(t, 0.6f); });
    // The skirt stands beside the look because the tables fill only the six colours; the loop
    // below copies it in before drawing.
    struct Inhabitant {
        const char* kind;
        FigureLook look;
        bool skirt;
    } const inhabitants[] = {
        {"man_1",
         {Hex(0xdcae88), Hex(0x7a5a3a), Hex(0x3b3f4a), Hex(0x6b4a2e), Hex(0x2a1a10), Hex(0x4a3020)},
         false},
        {"man_2",
         {Hex(0xc89a74), Hex(0x3f6a4a), Hex(0x5a4a3a), Hex(0x2f2a24), Hex(0x1a120c), Hex(0x2a1a10)},
         false},
        {"woman_1",
         {Hex(0xf0c8a4), Hex(0x9a4a5a), Hex(0x4a3a4a), Hex(0xd9c6a0), Hex(0x2a1a10), Hex(0x8a5a2a)},
         true},
        {"woman_2",
         {Hex(0xe6b890), Hex(0x4a5a8a), Hex(0x3a3a52), Hex(0x6a3a5a), Hex(0x241710), Hex(0x3a2414)},
         true},
        {"bankir",
         {Hex(0xe8bc98), Hex(0x2a2a30), Hex(0x1f1f26), Hex(0x141418), Hex(0x101010), Hex(0x5a5a5a)},
         false},
        {"indian",
         {Hex(0xb8825a), Hex(0xa8703a), Hex(0x7a5030), Hex(0xc83a2a), Hex(0x5a3a1a), Hex(0x141010)},
         false},
        {"pastor",
         {Hex(0xe6ba94), Hex(0x18181c), Hex(0x18181c), Hex(0x18181c), Hex(0x101010), Hex(0x8a8a8a)},
         false},
        {"theatral",
         {Hex(0xf0c8a4), Hex(0x6a2a7a), Hex(0x2a2a3a), Hex(0xb8902a), Hex(0x1a1410), Hex(0xa04a1a)},
         false},
    };
    for (const Inhabitant& inhabitant : inhabitants) {
        FigureLook look = inhabitant.look;
        look.skirt = inhabitant.skirt;
        // The top hat hangs on this kind's name, so renaming the entry in the table would silently
        // take it away.
        look.topHat = std::string(inhabitant.kind) == "bankir";
        DrawInhabitant(out, inhabitant.kind, look);
    }
}

// ---- The wolf: 110 x 72 frames, feet at y 66, drawn facing right; the up and down views are
// the side view turned a little and foreshortened.
constexpr int kWolfW = 110, kWolfH = 72;

// All zero is a wolf standing at rest. WolfFrame adds each value to the resting shape, so a pose
// sets only what differs.
struct WolfPose {
    float stride = 0; // -1..1
    // Widens the swing of the legs from 24 to 38 degrees at full stride. The lift of the run is a
    // separate field that the caller sets.
    float gallop = 0; // 0 walk, 1 run
    float headUp = 0; // degrees, positive lifts the head
    // Lowers the body by up to 8 pixels, shortens the legs, drops the head and lays the ear back,
    // all from this one value.
    float crouch = 0; // 0..1
    float tail = 0;   // degrees, positive up
    float lift = 0;
};

Canvas WolfFrame(Dir dir, const WolfPose& w) {
    Canvas c(kWolfW, kWolfH);
    const Color fur = Hex(0x6f6a66), furDark = Hex(0x46423f), belly = Hex(0xb5aca2);
    const float g = 66 - w.lift;
    // y grows downwards, so adding the crouch lowers the body. The legs, tail, neck and head are
    // placed from bodyY and come down with it.
    const float bodyY = g - 30 + w.crouch * 8;
    Path shadow;
    shadow.AddEllipse(55, 66, 36, 5);
    c.FillPath(shadow, WithAlpha(kBlack, 0.22f));
    // The animal gets a canvas of its own so that it can be squeezed as a whole for the up and
    // down views; the shadow is already on the final one and keeps its width.
    Canvas figure(kWolfW, kWolfH);
    // Legs, the far pair darker.
    const float legs[4][2] = {{34, 1}, {40, -1}, {70, -1}, {76, 1}};
    for (int i = 0; i < 4; ++i) {
        // Each entry holds the x of a leg and its sign, 1 for the near side and -1 for the far
        // side; the first two are the hind legs. Flipping the fore pair makes diagonal legs move
        // together: the near hind and the far fore leg get +stride, the other two -stride.
        const float phase = legs[i][1] * w.stride * (i < 2 ? 1.0f : -1.0f);
        const float a = phase * (24 + 14 * w.gallop);
        const Vec2 top{legs[i][0], bodyY + 6};
        const Vec2 knee = FigurePolar(top, 14 - w.crouch * 4, 90 - a);
        // The lower leg takes only 0.4 of the swing, so it hangs steeper than the upper one and
        // the knee shows.
        const Vec2 paw = FigurePolar(knee, 14 - w.crouch * 3, 90 - a * 0.4f);
        Path p;
        p.AddStroke({top, knee, paw}, 6);
        figure.FillPath(p, legs[i][1] < 0 ? furDark : fur);
    }
    Path body;
    body.AddEllipse(55, bodyY, 30, 13 - w.crouch * 2);
    figure.FillPath(body, fur);
    Path underside;
    underside.AddEllipse(57, bodyY + 6, 22, 5);
    figure.FillPath(underside, belly);
    // Tail.
    Path tail;
    // The tail value moves the middle and the end of the curve by different amounts: 10 raises the
    // control point by 3 pixels and the tip by 5, while the root stays on the body.
    tail.AddTaperedStroke(Path::Quadratic({27, bodyY - 3}, {12, bodyY - 6 - w.tail * 0.3f},
                                          {6, bodyY + 10 - w.tail * 0.5f}, 10),
                          7, 3);
    figure.FillPath(tail, furDark);
    // Neck and head.
    const Vec2 neck{80, bodyY - 6};
    // At rest the head is 20 degrees above the neck's level. The full howl (55) gives -75, almost
    // upright; a cowering wolf with headUp at -10 gives -20 + 10 + 40 = 30, below the neck.
    const Vec2 head = FigurePolar(neck, 14, -20 - w.headUp + w.crouch * 40);
    Path neckPath;
    neckPath.AddStroke({{74, bodyY - 2}, head}, 14);
    figure.FillPath(neckPath, fur);
    Path skull;
    skull.AddEllipse(head.x, head.y, 10, 8);
    // The muzzle follows the head with 0.8 of its angle: 15 degrees down at rest, and 29 up in the
    // full howl.
    const Vec2 nose = FigurePolar(head, 14, -w.headUp * 0.8f + 15 + w.crouch * 20);
    skull.AddStroke({head, nose}, 8);
    figure.FillPath(skull, fur);
    Path ear;
    const Vec2 earBase = FigurePolar(head, 5, -120);
    // The tip of the ear turns from -100, nearly upright, to -160 at full crouch, which lays it
    // flat to the back.
    ear.AddPolygon({{earBase.x - 4, earBase.y + 2},
                    {earBase.x + 4, earBase.y + 2},
                    FigurePolar(earBase, 9, -100 - w.crouch * 60)});
    figure.FillPath(ear, furDark);
    Path noseTip;
    noseTip.AddCircle(nose.x + 2, nose.y, 2.5f);
    figure.FillPath(noseTip, kInk);
    // The eye is left out in the views turned away; apart from it kRightUp is the same picture as
    // kRight.
    if (dir != kUp && dir != kRightUp) {
        Path eye;
        eye.AddCircle(head.x + 4, head.y - 2, 1.6f);
        figure.FillPath(eye, Hex(0xf0d040));
    }
    if (dir == kRight || dir == kRightDown || dir == kRightUp) {
        c.Draw(figure, 0, 0);
    } else {
        // Seen walking towards or away: shorter, turned.
        Canvas turned = figure.Resized(kWolfW * 6 / 10, kWolfH);
        c.Draw(turned, (kWolfW - turned.Width()) / 2, 0);
    }
    return c;
}

void DrawWolf(OutputFolder& out) {
    const std::string folder = "images/persons/wolf/";
    WriteSequence(out, folder + "stay/stay_", 8, [](float t) {
        WolfPose w;
        w.tail = std::sin(t * 2 * kFigurePi) * 10;
        w.headUp = std::sin(t * 2 * kFigurePi) * 3;
        return WolfFrame(kRightDown, w);
    });
    WriteSequence(out, folder + "stay_2/stay_", 12, [](float t) {
        // Howling: the head goes up and stays there a moment.
        WolfPose w;
        // The sine climbs to 55 degrees at t = 1/3 and is back at 0 by t = 2/3; min then holds it
        // there. In twelve frames the head is highest at frame 4 and rests from frame 8 on.
        w.headUp = 55 * std::sin(std::min(t * 1.5f, 1.0f) * kFigurePi);
        w.tail = -5;
        return WolfFrame(kRightDown, w);
    });
    for (const char* set : {"walk", "run"}) {
        const bool run = std::string(set) == "run";
        for (Dir dir : kAllDirs) {
            // Files in the "run" folder are called "walk_" as well; only the set's folder tells
            // them apart.
            const std::string name = std::string("walk_") + kDirNames[dir];
            WriteSequence(out, folder + set + "/" + name + "/" + name + "_", 8, [&](float t) {
                WolfPose w;
                w.stride = std::sin(t * 2 * kFigurePi);
                w.gallop = run ? 1.0f : 0.0f;
                // In the run the body is highest, 4 pixels up, when the legs pass under it, and
                // touches down at the full stride.
                w.lift = run ? std::fabs(std::cos(t * 2 * kFigurePi)) * 4 : 0;
                w.tail = run ? 10 : 0;
                return WolfFrame(dir, w);
            });
        }
    }
    for (Dir dir : kAllDirs)
        WriteSequence(out, folder + "interaction/wolf_feared/" + kDirNames[dir] + "/interaction_", 8,
                      [dir](float t) {
                          WolfPose w;
                          w.crouch = 1;
                          w.tail = -30;
                          // 4 * pi makes two shivers per loop. The head stays lowered between -14
                          // and -6, and the stride of 0.1 below lets the legs tremble in the same
                          // beat.
                          w.headUp = -10 + std::sin(t * 4 * kFigurePi) * 4;
                          w.stride = std::sin(t * 4 * kFigurePi) * 0.1f;
                          return WolfFrame(dir, w);
                      });
}

// ---- The bear: 140 x 100 frames, feet at y 92, heavy and round, drawn facing right; like the
// wolf, the up and down views are the side view turned and foreshortened.
constexpr int kBearW = 140, kBearH = 100;

struct BearPose {
    float stride = 0;   // -1..1
    // Reads the other way round from the wolf's headUp: here a positive value lowers the head.
    float headDown = 0; // degrees, positive lowers the head (to its food)
    // Sinks the body by up to 6 pixels while the hind legs move back and shorten. Values between,
    // such as 0.6 for feeding, give half a crouch.
    float sit = 0;      // 0..1: sits back on its haunches
    float jaw = 0;      // 0..1
};

Canvas BearFrame(Dir dir, const BearPose& b) {
    Canvas c(kBearW, kBearH);
    const Color fur = Hex(0x5a3c24), furDark = Hex(0x3a2616), muzzle = Hex(0x9c7a56);
    const float g = 92;
    const float bodyY = g - 36 + b.sit * 6;
    Path shadow;
    shadow.AddEllipse(70, 92, 46, 6);
    c.FillPath(shadow, WithAlpha(kBlack, 0.24f));
    Canvas figure(kBearW, kBearH);
    const float legs[4][2] = {{44, 1}, {52, -1}, {92, -1}, {100, 1}};
    for (int i = 0; i < 4; ++i) {
        // The same scheme as the wolf's legs: diagonal legs share a phase, with the hind pair
        // first in the table.
        const float phase = legs[i][1] * b.stride * (i < 2 ? 1.0f : -1.0f);
        const float a = phase * 20;
        const Vec2 top{legs[i][0] - (i < 2 ? b.sit * 6 : 0.0f), bodyY + 8};
        // At full sit a hind leg shrinks from 24 to 16 pixels and starts 6 further back, while the
        // fore legs keep their length; that makes the rear look folded.
        const float length = i < 2 ? 24 - b.sit * 8 : 24;
        const Vec2 paw = FigurePolar(top, length, 90 - a);
        Path p;
        p.AddStroke({top, paw}, 13);
        figure.FillPath(p, legs[i][1] < 0 ? furDark : fur);
    }
    Path body;
    body.AddEllipse(72, bodyY, 40, 22 - b.sit * 2);
    figure.FillPath(body, fur);
    Path hump;
    hump.AddEllipse(88, bodyY - 14 + b.sit * 4, 16, 10);
    figure.FillPath(hump, fur);
    // Feeding lowers the head by 15 to 45 degrees, so it hangs between level with its joint and 30
    // degrees below it.
    const Vec2 head = FigurePolar({104, bodyY - 10 + b.sit * 2}, 16, -15 + b.headDown);
    Path skull;
    skull.AddCircle(head.x, head.y, 14);
    figure.FillPath(skull, fur);
    const Vec2 nose = FigurePolar(head, 15, 20 + b.headDown * 0.6f);
    Path snout;
    snout.AddStroke({head, nose}, 12);
    figure.FillPath(snout, muzzle);
    // A closed jaw draws no mouth at all. The stroke starts 3 pixels from the nose and grows to 7
    // at jaw 1.
    if (b.jaw > 0) {
        Path mouth;
        mouth.AddStroke({FigurePolar(nose, 3, 100), FigurePolar(nose, 3 + b.jaw * 4, 110)}, 3);
        figure.FillPath(mouth, kInk);
    }
    Path ears;
    ears.AddCircle(head.x - 6, head.y - 12, 5);
    ears.AddCircle(head.x + 4, head.y - 13, 5);
    figure.FillPath(ears, furDark);
    Path noseTip;
    noseTip.AddCircle(nose.x + 4, nose.y, 3);
    figure.FillPath(noseTip, kInk);
    if (dir != kUp && dir != kRightUp) {
        Path eye;
        eye.AddCircle(head.x + 5, head.y - 4, 1.8f);
        figure.FillPath(eye, kInk);
    }
    if (dir == kRight || dir == kRightDown || dir == kRightUp) {
        c.Draw(figure, 0, 0);
    } else {
        // As for the wolf: 84 of 140 pixels, centred at x 28, over a shadow that keeps its full
        // width.
        Canvas turned = figure.Resized(kBearW * 6 / 10, kBearH);
        c.Draw(turned, (kBearW - turned.Width()) / 2, 0);
    }
    return c;
}

void DrawBear(OutputFolder& out) {
    const std::string folder = "images/persons/bear/";
    // It sits across the way, swaying its head.
    WriteSequence(out, folder + "stay/stay_down/stay_down_", 10, [](float t) {
        BearPose b;
        // Sitting without a stride; the head sways 8 degrees to either side of its resting angle.
        b.sit = 1;
        b.headDown = std::sin(t * 2 * kFigurePi) * 8;
        return BearFrame(kDown, b);
    });
    for (Dir dir : kAllDirs) {
        const std::string name = std::string("walk_") + kDirNames[dir];
        WriteSequence(out, folder + "walk/" + name + "/" + name + "_", 8, [dir](float t) {
            BearPose b;
            b.stride = std::sin(t * 2 * kFigurePi);
            b.headDown = 10;
            return BearFrame(dir, b);
        });
        // Eating what it was given: the head down to it and up again, chewing.
        WriteSequence(out, folder + "interaction/feeding/" + kDirNames[dir] + "/interaction_", 10,
                      [dir](float t) {
                          BearPose b;
                          b.sit = 0.6f;
                          b.headDown = 30 + std::sin(t * 2 * kFigurePi) * 15;
                          // The absolute value of a sine with two periods opens the jaw four times
                          // while the head makes one dip.
                          b.jaw = std::fabs(std::sin(t * 4 * kFigurePi));
                          return BearFrame(dir, b);
                      });
    }
}

// ---- Small animals: 48 x 40 frames, feet at y 36.
Canvas FrogFrame(Dir dir, float hop, float throat) {
    Canvas c(48, 40);
    const Color green = Hex(0x5f9a3a), dark = Hex(0x3c6b24), light = Hex(0xc8d98a);
    // hop runs from 0 to 1 over one leap: the sine gives 0 at both ends and 10 pixels in the
    // middle, so the frog starts and lands on the same line.
    const float lift = std::sin(hop * kFigurePi) * 10;
    Path shadow;
    shadow.AddEllipse(24, 36, 11, 3);
    c.FillPath(shadow, WithAlpha(kBlack, 0.2f));
    // 0 from behind and 1 for the other directions, which therefore look the same. It moves the
    // belly and eyes to the right and also decides whether the right leg stretches along with the
    // left.
    const float facing = dir == kUp ? 0.0f : 1.0f;
    Path legs;
    const float stretch = std::sin(hop * kFigurePi) * 8;
    // The feet rise with half the lift of the body, so the legs trail behind it and lengthen
    // during the leap.
    legs.AddStroke({{16, 32 - lift}, {10 - stretch, 36 - lift * 0.5f}}, 5);
    legs.AddStroke({{32, 32 - lift}, {38 + stretch * (1 - facing), 36 - lift * 0.5f}}, 5);
    c.FillPath(legs, dark);
    Path body;
    body.AddEllipse(24, 28 - lift, 13, 8);
    c.FillPath(body, green);
    Path belly;
    // A swelling throat grows the light patch and lowers its centre by the same amount, so it
    // bulges downwards.
    belly.AddEllipse(24 + facing * 3, 31 - lift + throat, 8, 3 + throat);
    c.FillPath(belly, light);
    Path eyes;
    eyes.AddCircle(18 + facing * 6, 20 - lift, 3.5f);
    eyes.AddCircle(30 + facing * 4, 20 - lift, 3.5f);
    c.FillPath(eyes, green);
    if (dir != kUp) {
        Path pupils;
        pupils.AddCircle(19 + facing * 6, 19.5f - lift, 1.5f);
        pupils.AddCircle(31 + facing * 4, 19.5f - lift, 1.5f);
        c.FillPath(pupils, kInk);
    }
    return c;
}

Canvas RabbitFrame(Dir dir, float hop, float ears) {
    Canvas c(48, 40);
    const Color fur = Hex(0x9c7a56), light = Hex(0xe9dcc7);
    const float lift = std::sin(hop * kFigurePi) * 8;
    Path shadow;
    shadow.AddEllipse(24, 36, 12, 3);
    c.FillPath(shadow, WithAlpha(kBlack, 0.2f));
    const bool side = dir == kRight || dir == kRightUp || dir == kRightDown;
    Path body;
    if (side) {
        body.AddEllipse(22, 28 - lift, 11, 8);
        body.AddEllipse(33, 22 - lift, 6, 5.5f);
        // In the leap the hind foot moves back by up to 6 pixels and rises with half of the body's
        // lift.
        body.AddStroke({{15, 34 - lift}, {25 - std::sin(hop * kFigurePi) * 6, 35 - lift * 0.5f}}, 4);
    } else {
        body.AddEllipse(24, 28 - lift, 9, 9);
        body.AddEllipse(24, 19 - lift, 6, 5.5f);
    }
    c.FillPath(body, fur);
    Path earsPath;
    const Vec2 head = side ? Vec2{33, 22 - lift} : Vec2{24, 19 - lift};
    earsPath.AddTaperedStroke({head, FigurePolar(head, 13, -100 - ears)}, 3.5f, 2.5f);
    // From the side both ears lean backwards. From the front the second mirrors the first around
    // -90, so a larger value spreads them: 8 gives -108 and -72.
    earsPath.AddTaperedStroke({head, FigurePolar(head, 13, side ? -115 - ears : -80 + ears)}, 3.5f, 2.5f);
    c.FillPath(earsPath, fur);
    Path tail;
    tail.AddCircle(side ? 11.0f : 24.0f, (side ? 27.0f : 33.0f) - lift, 3.5f);
    c.FillPath(tail, light);
    if (dir != kUp && dir != kRightUp) {
        Path eye;
        eye.AddCircle(side ? head.x + 2.5f : head.x - 2.5f, head.y - 1, 1.3f);
        if (!side)
            eye.AddCircle(head.x + 2.5f, head.y - 1, 1.3f);
        c.FillPath(eye, kInk);
    }
    return c;
}

// The callback takes the direction, a hop from 0 to 1 and a second movement whose meaning is the
// animal's own: throat for the frog, ears for the rabbit. Standing leaves the hop at 0, and
// walking leaves the other at 0.
void DrawSmallAnimal(OutputFolder& out, const std::string& kind,
                     const std::function<Canvas(Dir, float, float)>& frame) {
    const std::string folder = "images/animals/" + kind + "/";
    WriteSequence(out, folder + "stay/stay_", 10, [&](float t) {
        // Moves from 0 to 2 and back in the first half of the loop and rests in the second, where
        // max cuts off the negative sine.
        return frame(kRightDown, 0.0f, std::max(0.0f, std::sin(t * 2 * kFigurePi)) * 2);
    });
    for (Dir dir : kAllDirs) {
        const std::string name = std::string("walk_") + kDirNames[dir];
        // t serves as the hop itself, so one loop of eight frames is one leap, highest at frame 4.
        WriteSequence(out, folder + "walk/" + name + "/" + name + "_", 8,
                      [&, dir](float t) { return frame(dir, t, 0.0f); });
    }
}

void DrawButterflies(OutputFolder& out) {
    const Color wings[3][2] = {
        {Hex(0xf2b33d), Hex(0x8a4b12)}, {Hex(0x7fb6e8), Hex(0x2c4f7a)}, {Hex(0xf4f1e6), Hex(0xc0283a)}};
    for (int k = 0; k < 3; ++k) {
        WriteSequence(out, "images/animals/butterfly_" + std::to_string(k + 1) + "/stay/stay_", 8,
                      [&](float t) {
                          Canvas c(24, 20);
                          // One wing beat per loop: fully open at t = 0, a quarter open at t =
                          // 0.5, and opening again after that. The 0.25 keeps the wings from
                          // shrinking to a line behind the body.
                          const float open = 0.25f + 0.75f * std::fabs(std::cos(t * kFigurePi));
                          Path upper, lower;
                          // The centre moves out by the same amount as the wing widens, so its
                          // inner edge stays half a pixel past the middle at any opening and no
                          // gap shows beside the body.
                          upper.AddEllipse(12 - 5 * open, 8, 5 * open + 0.5f, 5);
                          upper.AddEllipse(12 + 5 * open, 8, 5 * open + 0.5f, 5);
                          lower.AddEllipse(12 - 3.5f * open, 13, 3.5f * open + 0.5f, 3.5f);
                          lower.AddEllipse(12 + 3.5f * open, 13, 3.5f * open + 0.5f, 3.5f);
                          c.FillPath(upper, wings[k][0]);
                          c.FillPath(lower, wings[k][1]);
                          Path body;
                          body.AddStroke({{12, 5}, {12, 16}}, 1.8f);
                          c.FillPath(body, kInk);
                          return c;
                      });
    }
}

} // namespace

// A frame sequence's pace as scene objects play it (persons set their own): the description
// beside its first frame.
void WriteFrameDelay(OutputFolder& out, const std::string& firstFrame, float seconds) {
    // firstFrame is the path without its extension; the file becomes firstFrame.xml. The delay is
    // written with two decimals, so finer steps than a hundredth of a second are lost.
    char description[160];
    std::snprintf(description, sizeof(description),
                  "<?xml version=\"1.0\" encoding=\"windows-1251\" ?>\n<root frame_delay=\"%.2f\" />\n",
                  static_cast<double>(seconds));
    out.Write(firstFrame + ".xml", std::string(description));
}

// The neighbour at his toll gate, in a waistcoat and a bowler: standing, turned to trade with
// the hero (right, down and up), and his blast: he leans on the plunger of his detonator box,
// pushes it home at the 29th frame and ducks with his hands over his hat.
void DrawNeighbor(OutputFolder& out) {
    FigureLook neighbor{Hex(0xe3b48e), Hex(0x6e4a2a), Hex(0x3a3a44),
                        Hex(0x2a2420), Hex(0x1e140c), Hex(0x6a4a2a)};
    neighbor.scarf = Hex(0xd9b66a);
    const std::string folder = "images/persons/neighbor/";
    WriteSequence(out, folder + "stay/neighbor_stay_", 8,
                  [&](float t) { return PersonFrame(neighbor, kRightDown, Standing(t)); });
    // Three directions only, in a layout without the "interaction" folder that WriteInteraction
    // would put in.
    for (Dir dir : {kRight, kDown, kUp})
        WriteSequence(out, folder + "trade/" + kDirNames[dir] + "/interaction_", 10,
                      [&](float t) { return PersonFrame(neighbor, dir, Offering(t)); });
    // These must name the first frames of the sequences written above; a new direction there needs
    // its entry here.
    for (const char* first : {"stay/neighbor_stay_0000", "trade/right/interaction_0000",
                              "trade/down/interaction_0000", "trade/up/interaction_0000"})
        WriteFrameDelay(out, folder + first, 0.1f);
    // Thirty frames in two seconds: t runs 0 .. 29/30, the handle home at the 28th.
    WriteFrameDelay(out, folder + "boom/boom_0000", 0.07f);
    WriteSequence(out, folder + "boom/boom_", 30, [&](float t) {
        Canvas c(kPersonW, kPersonH);
        // The detonator box before him, its handle going down as he pushes.
        const float push = std::min(1.0f, t / 0.87f);
        Path box;
        box.AddRect(58, 84, 22, 14);
        c.FillPath(box, kWoodDark);
        Path handle;
        // The crossbar goes from y 62 down to 78 as push runs from 0 to 1, and stays clear of the
        // box, whose top is at 84.
        const float top = 62 + push * 16;
        handle.AddStroke({{69, top}, {69, 84}}, 2.5f);
        handle.AddStroke({{61, top}, {77, top}}, 3);
        c.FillPath(handle, kInk);
        Pose p;
        // Frame index 27 gives t = 0.9 and is the first of three ducking frames; push has reached
        // 1 there as well. Up to index 26 the body follows the handle: the lean grows from 10 to
        // almost 26 degrees while both arms drop.
        if (t < 0.9f) {
            p.lean = 10 + push * 16;
            p.frontArm = 60 - push * 20;
            p.backArm = 50 - push * 16;
            p.frontElbow = 20;
            // The negative lift makes him sink with the handle, and the ducking pose below carries
            // on from -4 to -6.
            p.lift = -push * 4;
        } else {
            // Done: he ducks, hands over his hat.
            p.lean = 18;
            p.frontArm = 165;
            p.backArm = 160;
            p.frontElbow = -40;
            p.lift = -6;
        }
        // Drawn after the box and handle, so his hands lie over the grip.
        DrawFigure(c, neighbor, kRight, p);
        return c;
    });
}

// The indian at his trading post: standing by it, and offering his goods to the right.
void DrawIndian(OutputFolder& out) {
    FigureLook indian{Hex(0xb9794e), Hex(0xa8804e), Hex(0x7a5a34),
                      Hex(0x2a1a10), Hex(0x6a4a2a), Hex(0x1a1410)};
    indian.scarf = kRuby;
    const std::string folder = "images/persons/indian/";
    WriteSequence(out, folder + "stay/stay_", 8,
                  [&](float t) { return PersonFrame(indian, kDown, Standing(t)); });
    // The folder repeats the action before the direction, as trade/trade_right, so the path is
    // written out here.
    WriteSequence(out, folder + "interaction/trade/trade_right/interaction_", 10,
                  [&](float t) { return PersonFrame(indian, kRight, Offering(t)); });
    WriteFrameDelay(out, folder + "stay/stay_0000", 0.12f);
    WriteFrameDelay(out, folder + "interaction/trade/trade_right/interaction_0000", 0.1f);
}

// The entry point. The calls write to different paths, so their order does not affect the result;
// a new character needs its call added here.
void DrawLevelFigures(OutputFolder& out) {
    DrawWorker(out);
    FigureLook heroine{Hex(0xeec4a0), Hex(0x8c3a2b), Hex(0x4a2f1c),
                       Hex(0x3d2a1c), Hex(0x241710), Hex(0x7a3f1c)};
    // The skirt flag also swaps the hat for a bonnet in DrawFigure.
    heroine.skirt = true;
    DrawHero(out, "main_person", heroine);
    FigureLook hero{Hex(0xdcae88), Hex(0x4a3a2a), Hex(0x3b3f4a), Hex(0x1f1a16), Hex(0x1a120c), Hex(0x3a2414)};
    hero.scarf = kRuby;
    DrawHero(out, "gg_man", hero);
    DrawNeighbor(out);
    DrawIndian(out);
    DrawMayor(out);
    DrawTownPeople(out);
    DrawRobber(out);
    DrawSheriff(out);
    DrawNeighbour(out);
    DrawGangster(out);
    DrawWolf(out);
    DrawBear(out);
    DrawSmallAnimal(out, "frog",
                    [](Dir dir, float hop, float throat) { return FrogFrame(dir, hop, throat); });
    // The shared movement runs from 0 to 2; the factor 4 turns it into an ear angle of up to 8
    // degrees.
    DrawSmallAnimal(out, "rabbit_summer",
                    [](Dir dir, float hop, float ears) { return RabbitFrame(dir, hop, ears * 4); });
    DrawButterflies(out);
}

} // namespace sampledata
