#pragma once
// Pictures into the data folder: opaque full-screen pictures as JPEG, everything with
// transparency as PNG.
#include <functional>
#include <string>

#include "sampledata/data/OutputFolder.h"
#include "sampledata/raster/Canvas.h"

namespace sampledata {

inline void WritePng(OutputFolder& out, const std::string& relative, const Canvas& canvas,
                     bool alpha = true) {
    const std::vector<uint8_t> bytes = canvas.EncodePng(alpha);
    if (bytes.empty())
        out.Fail("cannot encode " + relative);
    else
        out.Write(relative, bytes);
}

inline void WriteJpeg(OutputFolder& out, const std::string& relative, const Canvas& canvas,
                      int quality = 90) {
    const std::vector<uint8_t> bytes = canvas.EncodeJpeg(quality);
    if (bytes.empty())
        out.Fail("cannot encode " + relative);
    else
        out.Write(relative, bytes);
}

// The three pictures of a building that is put up, each w x h over the same ground: its place
// with the stakes, the building going up, and the building standing (images/buildings/TYPE/
// building_place/building_place.png, building_process/TYPE_process.png, stay/TYPE_stay.png).
// building(c, standing) draws the building half built or finished.
inline void WriteBuildingStages(OutputFolder& out, const std::string& type, int w, int h,
                                const std::function<void(Canvas&)>& ground,
                                const std::function<void(Canvas&)>& stakes,
                                const std::function<void(Canvas&, bool)>& building) {
    const std::string folder = "images/buildings/" + type + "/";
    {
        Canvas c(w, h);
        ground(c);
        stakes(c);
        WritePng(out, folder + "building_place/building_place.png", c);
    }
    for (bool standing : {false, true}) {
        Canvas c(w, h);
        ground(c);
        building(c, standing);
        WritePng(out,
                 folder +
                     (standing ? "stay/" + type + "_stay.png" : "building_process/" + type + "_process.png"),
                 c);
    }
}

} // namespace sampledata
