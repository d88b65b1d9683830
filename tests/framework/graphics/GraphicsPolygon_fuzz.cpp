// Polygon fill over arbitrary points, translations and clips: the scan conversion must stay
// within its bounds whatever the points are (game data supplies them).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/graphics/Graphics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Ruba::Graphics graphics;
    if (size < 12)
        return 0;
    int32_t header[3];
    std::memcpy(header, data, sizeof(header));
    data += sizeof(header);
    size -= sizeof(header);
    std::vector<int> points(size / sizeof(int32_t));
    if (!points.empty())
        std::memcpy(points.data(), data, points.size() * sizeof(int32_t));

    graphics.PushState();
    graphics.SetColor(Color(255, 255, 255));
    graphics.TranslateF(static_cast<float>(header[0] % 4096) / 16.0f,
                        static_cast<float>(header[1] % 4096) / 16.0f);
    const int clip = header[2];
    graphics.ClipRect(clip & 0xFF, (clip >> 8) & 0xFF, (clip >> 16) & 0x7FF, 768);
    graphics.FillPolygon(points.data(), static_cast<int>(points.size() / 2));
    graphics.PopState();
    return 0;
}
