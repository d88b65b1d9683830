/*
 * Paints four small pictures with filled paths and writes each one as a PNG. The entry function at
 * the end calls one painter per picture; a painter builds its own canvas and returns it, so no
 * state passes between them and their order is free. Within a canvas later fills cover earlier
 * ones, so bodies come before their details.
 */
#include "sampledata/art/SupplyPlaneArt.h"

#include <vector>

#include "sampledata/art/ArtOutput.h"
#include "sampledata/art/Palette.h"
#include "sampledata/raster/Canvas.h"
#include "sampledata/raster/Path.h"

namespace sampledata {

namespace {

using namespace palette;

// A small high-wing plane, nose to the right, or mirrored (nose to the left).
Canvas Plane(bool mirrored) {
    const float w = 150.0f;
    // Mirrors a single x about the 150-pixel width: the propeller at 142 lands at 8. Lists of
    // points get the same treatment through the next helper, so a shape added without either would
    // stay on the unmirrored side.
    auto x = [&](float at) { return mirrored ? w - at : at; };
    auto points = [&](std::vector<Vec2> list) {
        for (Vec2& p : list)
            p.x = x(p.x);
        return list;
    };
    Canvas c(150, 60);
    Path body;
    body.AddPolygon(
        points({{12, 24}, {30, 28}, {120, 26}, {138, 30}, {136, 40}, {118, 44}, {40, 40}, {14, 32}}));
    c.FillPath(body, kRoofRed);
    Path tail;
    tail.AddPolygon(points({{8, 8}, {20, 8}, {32, 28}, {14, 30}}));
    c.FillPath(tail, kRoofRed);
    Path wing;
    wing.AddPolygon(points({{52, 18}, {104, 18}, {100, 24}, {56, 24}}));
    c.FillPath(wing, kWoodLight);
    Path window;
    window.AddPolygon(points({{100, 28}, {116, 28}, {114, 34}, {100, 34}}));
    c.FillPath(window, kDawnBlue);
    Path strut;
    strut.AddStroke({{x(80), 24}, {x(84), 40}}, 2);
    c.FillPath(strut, kWoodDark);
    Path propeller;
    propeller.AddEllipse(x(142), 34, 3, 14);
    c.FillPath(propeller, kSlate, 0.7f);
    Path wheels;
    wheels.AddCircle(x(70), 50, 5);
    wheels.AddCircle(x(108), 50, 5);
    c.FillPath(wheels, kSilhouette);
    return c;
}

Canvas Parachute() {
    Canvas c(60, 50);
    Path canopy;
    canopy.AddPie(30, 24, 28, 180, 360);
    c.FillPath(canopy, kCanvasCloth);
    Path stripes;
    // Both stripes are slices of the canopy's own circle, with the same centre and radius, so
    // their outer edge follows its rim; they lie evenly about 270 degrees.
    stripes.AddPie(30, 24, 28, 225, 255);
    stripes.AddPie(30, 24, 28, 285, 315);
    c.FillPath(stripes, kRuby);
    Path lines;
    lines.AddStroke({{3, 24}, {30, 49}}, 1);
    lines.AddStroke({{30, 24}, {30, 49}}, 1);
    lines.AddStroke({{57, 24}, {30, 49}}, 1);
    c.FillPath(lines, kInk, 0.8f);
    return c;
}

Canvas Box() {
    Canvas c(30, 26);
    Path box;
    box.AddRect(1, 1, 28, 24);
    c.FillPath(box, kWood);
    Path bands;
    bands.AddRect(1, 10, 28, 5);
    bands.AddRect(12, 1, 5, 24);
    c.FillPath(bands, kWoodDark);
    return c;
}

} // namespace

void DrawSupplyPlaneArt(OutputFolder& out) {
    WritePng(out, "images/buildings/plane/plane.png", Plane(false));
    WritePng(out, "images/buildings/plane/plane_mirror.png", Plane(true));
    WritePng(out, "images/buildings/plane/brolly.png", Parachute());
    WritePng(out, "images/buildings/plane/parsel.png", Box());
}

} // namespace sampledata
