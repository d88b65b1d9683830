#include "sampledata/art/MillWheelVideo.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "sampledata/art/Palette.h"
#include "sampledata/raster/Canvas.h"
#include "sampledata/raster/Mask.h"
#include "sampledata/raster/Path.h"

namespace sampledata {

namespace {

using namespace palette;

constexpr float kMillPi = 3.14159265358979f;
// The clip: 96 x 96 pixels (a multiple of 16, as Theora's frames are), 12 frames a second, one
// turn of an eight-spoked wheel by an eighth in 12 frames, so the loop has no seam.
constexpr int kSize = 96;
constexpr int kFrames = 12;
constexpr int kFps = 12;
constexpr uint32_t kSerial = 1313;

// One frame: the race's planks and its water behind, and the wheel turned by the angle. The
// clip has no alpha, so the frame is opaque to its edges and framed like a box of timber.
Canvas WheelFrame(float turn) {
    Canvas c(kSize, kSize);
    c.FillAll([](float x, float y) {
        const float plank = std::fmod(y, 12.0f) < 1.2f ? -0.25f : std::sin(x / 5.0f) * 0.05f;
        return Shade(kWood, plank);
    });
    Path water;
    water.AddRect(0, 62, kSize, kSize - 62.0f);
    c.FillPath(water, LinearGradient{0, 62, 0, kSize, {{0, Hex(0x6f9fc0)}, {1, Hex(0x2f5a78)}}});
    const float cx = kSize / 2.0f, cy = 50.0f, r = 36.0f;
    Path rim, spokes, paddles;
    std::vector<Vec2> circle;
    for (int k = 0; k <= 48; ++k) {
        const float a = 2 * kMillPi * static_cast<float>(k) / 48.0f;
        circle.push_back(Vec2{cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    rim.AddStroke(circle, 4);
    for (int s = 0; s < 8; ++s) {
        const float a = turn + 2 * kMillPi * static_cast<float>(s) / 8.0f;
        const Vec2 tip{cx + r * std::cos(a), cy + r * std::sin(a)};
        spokes.AddStroke({Vec2{cx, cy}, tip}, 3);
        const Vec2 out{cx + (r + 8) * std::cos(a), cy + (r + 8) * std::sin(a)};
        paddles.AddStroke({tip, out}, 7);
    }
    c.FillPath(paddles, kWoodLight);
    c.FillPath(spokes, kWoodDark);
    c.FillPath(rim, kWoodDark);
    Path hub;
    hub.AddCircle(cx, cy, 6);
    c.FillPath(hub, kSlate);
    // Spray where the paddles meet the water.
    Path spray;
    for (int k = 0; k < 9; ++k)
        spray.AddCircle(cx - 20 + static_cast<float>(k) * 5,
                        64 + 2 * std::sin(turn * 8 + static_cast<float>(k)), 2);
    c.FillPath(spray, kWhite, 0.7f);
    return c;
}

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

void AppendPages(ogg_stream_state& stream, std::vector<uint8_t>& bytes) {
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) {
        bytes.insert(bytes.end(), page.header, page.header + page.header_len);
        bytes.insert(bytes.end(), page.body, page.body + page.body_len);
    }
}

// The frames as an Ogg Theora stream (4:2:0, the picture the whole frame); empty when the
// encoder refuses.
std::vector<uint8_t> EncodeClip() {
    th_info info;
    th_info_init(&info);
    info.frame_width = info.pic_width = kSize;
    info.frame_height = info.pic_height = kSize;
    info.fps_numerator = kFps;
    info.fps_denominator = 1;
    info.aspect_numerator = info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = TH_PF_420;
    info.quality = 48;
    th_enc_ctx* encoder = th_encode_alloc(&info);
    th_info_clear(&info);
    std::vector<uint8_t> bytes;
    if (encoder == nullptr)
        return bytes;
    th_comment comment;
    th_comment_init(&comment);
    ogg_stream_state stream;
    ogg_stream_init(&stream, static_cast<int>(kSerial));
    ogg_packet packet;
    // The first header alone on the first page, then the others, then the frames.
    if (th_encode_flushheader(encoder, &comment, &packet) > 0) {
        ogg_stream_packetin(&stream, &packet);
        AppendPages(stream, bytes);
    }
    while (th_encode_flushheader(encoder, &comment, &packet) > 0)
        ogg_stream_packetin(&stream, &packet);
    AppendPages(stream, bytes);

    std::vector<uint8_t> planes[3] = {std::vector<uint8_t>(kSize * kSize),
                                      std::vector<uint8_t>(kSize * kSize / 4),
                                      std::vector<uint8_t>(kSize * kSize / 4)};
    th_ycbcr_buffer buffer;
    for (int p = 0; p < 3; ++p) {
        buffer[p].width = buffer[p].height = buffer[p].stride = p == 0 ? kSize : kSize / 2;
        buffer[p].data = planes[p].data();
    }
    for (int f = 0; f < kFrames; ++f) {
        const Canvas frame = WheelFrame(2 * kMillPi / 8 * static_cast<float>(f) / kFrames);
        // Video-range BT.601: luma per pixel, the colour differences per 2 x 2 block.
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const Premul& p = frame.At(x, y);
                planes[0][static_cast<size_t>(y * kSize + x)] =
                    Byte(16 + 65.481f * p.r + 128.553f * p.g + 24.966f * p.b);
            }
        for (int y = 0; y < kSize / 2; ++y)
            for (int x = 0; x < kSize / 2; ++x) {
                float r = 0, g = 0, b = 0;
                for (int k = 0; k < 4; ++k) {
                    const Premul& p = frame.At(2 * x + k % 2, 2 * y + k / 2);
                    r += p.r / 4;
                    g += p.g / 4;
                    b += p.b / 4;
                }
                const size_t at = static_cast<size_t>(y * (kSize / 2) + x);
                planes[1][at] = Byte(128 - 37.797f * r - 74.203f * g + 112.0f * b);
                planes[2][at] = Byte(128 + 112.0f * r - 93.786f * g - 18.214f * b);
            }
        th_encode_ycbcr_in(encoder, buffer);
        while (th_encode_packetout(encoder, f + 1 == kFrames ? 1 : 0, &packet) > 0)
            ogg_stream_packetin(&stream, &packet);
        AppendPages(stream, bytes);
    }
    ogg_stream_clear(&stream);
    th_comment_clear(&comment);
    th_encode_free(encoder);
    return bytes;
}

} // namespace

void MakeMillWheelVideo(OutputFolder& out) {
    const std::vector<uint8_t> clip = EncodeClip();
    if (clip.empty()) {
        out.Fail("the mill wheel's clip could not be encoded");
        return;
    }
    out.Write("data/levels/level_13/mill_wheel.ogv", clip);
}

} // namespace sampledata
