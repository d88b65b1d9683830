#pragma once
// Pictures into the data folder: opaque full-screen pictures as JPEG, everything with
// transparency as PNG.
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

} // namespace sampledata
