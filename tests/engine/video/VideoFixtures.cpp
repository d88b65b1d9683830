/*
 * Turns a VideoPlan into the bytes of a complete Ogg file in memory, so that tests can play, cut
 * or damage clips without stored media. Painters are sampled into three planes, Theora packs each
 * frame, and the resulting packets go through an Ogg stream into pages that PageWriter appends to
 * one byte vector. Sound goes through AudioEncoder into a second stream but the same writer, so
 * the order of flushes is the order of pages in the file. Encoder failures are reported through
 * gtest expectations, which let the caller continue.
 */
#include "VideoFixtures.h"

#include <gtest/gtest.h>
#include <ogg/ogg.h>
#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace VideoFixtures {
namespace {

struct PageWriter {
    std::vector<uint8_t> out;
    void page(const ogg_page& p) {
        out.insert(out.end(), p.header, p.header + p.header_len);
        out.insert(out.end(), p.body, p.body + p.body_len);
    }
    // Forces out partly filled pages too, which decides where pages end. A page points into the
    // stream's own memory, so its bytes are copied before the next call on the stream.
    void flush(ogg_stream_state& stream) {
        ogg_page p;
        while (ogg_stream_flush(&stream, &p) != 0)
            page(p);
    }
};

// The dsp state keeps a pointer to info, and the header packets point into storage owned by the
// dsp state. An instance must therefore stay at one address and outlive the use of its headers.
struct AudioEncoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    ogg_packet headers[3];

    AudioEncoder(int channels, int rate) {
        vorbis_info_init(&info);
        EXPECT_EQ(vorbis_encode_init_vbr(&info, channels, rate, 0.6f), 0);
        vorbis_comment_init(&comment);
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        // The serial number must differ from the video stream's 1001, since readers tell
        // interleaved streams apart by it.
        ogg_stream_init(&stream, 2002);
        vorbis_analysis_headerout(&dsp, &comment, &headers[0], &headers[1], &headers[2]);
    }
    // Releases in reverse order of setup: the block and dsp state refer to what was initialised
    // before them.
    ~AudioEncoder() {
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // Feeds the samples in pieces and drains the encoder after each one. Packets gather in the
    // stream until the flush at the end. With 4000 mono samples the pieces are 1024, 1024, 1024
    // and 928, followed by an empty one that ends the input.
    void encode(const std::vector<int16_t>& interleaved, int channels, PageWriter& writer) {
        const size_t frames = interleaved.size() / static_cast<size_t>(channels);
        size_t done = 0;
        bool finished = false;
        while (!finished) {
            const size_t n = std::min<size_t>(1024, frames - done);
            if (n == 0) {
                // Writing zero samples declares the end of input, which makes the encoder release
                // its remaining blocks and mark the last packet as end of stream.
                vorbis_analysis_wrote(&dsp, 0);
            } else {
                float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
                // Splits the interleaved samples into one float array per channel, scaled to -1 up
                // to just below 1: -32768 becomes -1.0 and 16384 becomes 0.5.
                for (size_t i = 0; i < n; ++i)
                    for (int c = 0; c < channels; ++c)
                        buffer[c][i] =
                            interleaved[(done + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)] /
                            32768.0f;
                vorbis_analysis_wrote(&dsp, static_cast<int>(n));
                done += n;
            }
            // A piece may complete no block or several, so this drains until the encoder asks for
            // more input.
            while (vorbis_analysis_blockout(&dsp, &block) == 1) {
                vorbis_analysis(&block, nullptr);
                vorbis_bitrate_addblock(&block);
                ogg_packet packet;
                while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                    ogg_stream_packetin(&stream, &packet);
                    if (packet.e_o_s)
                        finished = true;
                }
            }
            // The end may be declared just once, so the loop stops here even if no packet carried
            // the end mark.
            if (n == 0)
                finished = true;
        }
        writer.flush(stream);
    }
};

} // namespace

FramePainter solid(YCbCr colour) {
    return [colour](int, int) { return colour; };
}

VideoPlan solidFrames(const std::vector<YCbCr>& colours, int width, int height) {
    VideoPlan plan;
    plan.width = width;
    plan.height = height;
    for (const YCbCr& c : colours)
        plan.frames.push_back(solid(c));
    return plan;
}

// With audioOnly set, the picture fields and frames are ignored and audioChannels must be above 0,
// because the encoder object exists just in that case.
std::vector<uint8_t> encode(const VideoPlan& plan) {
    PageWriter writer;
    std::unique_ptr<AudioEncoder> audio;
    if (plan.audioChannels > 0)
        audio = std::make_unique<AudioEncoder>(plan.audioChannels, plan.audioRate);

    if (plan.audioOnly) {
        ogg_stream_packetin(&audio->stream, &audio->headers[0]);
        writer.flush(audio->stream);
        ogg_stream_packetin(&audio->stream, &audio->headers[1]);
        ogg_stream_packetin(&audio->stream, &audio->headers[2]);
        writer.flush(audio->stream);
        audio->encode(plan.audio, plan.audioChannels, writer);
        return writer.out;
    }

    th_info info;
    th_info_init(&info);
    // Theora codes whole 16x16 blocks, so the frame is rounded up to hold offset plus picture:
    // width 34 at offset 4 gives 38, coded as 48.
    info.frame_width = static_cast<uint32_t>((plan.offsetX + plan.width + 15) & ~15);
    info.frame_height = static_cast<uint32_t>((plan.offsetY + plan.height + 15) & ~15);
    info.pic_width = static_cast<uint32_t>(plan.width);
    info.pic_height = static_cast<uint32_t>(plan.height);
    info.pic_x = static_cast<uint32_t>(plan.offsetX);
    info.pic_y = static_cast<uint32_t>(plan.offsetY);
    info.fps_numerator = static_cast<uint32_t>(plan.fpsNumerator);
    info.fps_denominator = static_cast<uint32_t>(plan.fpsDenominator);
    info.aspect_numerator = info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = static_cast<th_pixel_fmt>(plan.pixelFormat);
    // No target bitrate plus the top quality value keeps decoded colours close to the painted
    // ones.
    info.target_bitrate = 0;
    info.quality = 63;
    th_enc_ctx* encoder = th_encode_alloc(&info);
    EXPECT_NE(encoder, nullptr);
    if (!encoder) {
        th_info_clear(&info);
        return {};
    }
    th_comment comment;
    th_comment_init(&comment);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1001);

    // Beginning-of-stream pages first (each holding only its stream's first header), then
    // the remaining headers, then the data.
    ogg_packet packet;
    EXPECT_GT(th_encode_flushheader(encoder, &comment, &packet), 0);
    ogg_stream_packetin(&stream, &packet);
    writer.flush(stream);
    if (audio) {
        ogg_stream_packetin(&audio->stream, &audio->headers[0]);
        writer.flush(audio->stream);
    }
    // The remaining headers must be drained before the first frame is submitted.
    while (th_encode_flushheader(encoder, &comment, &packet) > 0)
        ogg_stream_packetin(&stream, &packet);
    writer.flush(stream);
    if (audio) {
        ogg_stream_packetin(&audio->stream, &audio->headers[1]);
        ogg_stream_packetin(&audio->stream, &audio->headers[2]);
        writer.flush(audio->stream);
    }

    // Bit 0 stands for full chroma width and bit 1 for full chroma height: format 0 halves both, 2
    // halves the width, 3 halves neither.
    const int shiftX = plan.pixelFormat & 1 ? 0 : 1;
    const int shiftY = plan.pixelFormat & 2 ? 0 : 1;
    std::vector<uint8_t> planes[3];
    th_ycbcr_buffer buffer;
    for (int p = 0; p < 3; ++p) {
        const int w = static_cast<int>(info.frame_width) >> (p ? shiftX : 0);
        const int h = static_cast<int>(info.frame_height) >> (p ? shiftY : 0);
        planes[p].assign(static_cast<size_t>(w * h), 0);
        buffer[p].width = w;
        buffer[p].height = h;
        buffer[p].stride = w;
        buffer[p].data = planes[p].data();
    }
    // Positions in the border around the picture take the nearest picture pixel, so painters see
    // valid coordinates and no hard edge arises at the border. With width 34 and offset 4, column
    // 47 maps to 43 and is limited to 33.
    auto pictureAt = [&plan](int fx, int fy) {
        return std::pair<int, int>{std::clamp(fx - plan.offsetX, 0, plan.width - 1),
                                   std::clamp(fy - plan.offsetY, 0, plan.height - 1)};
    };
    for (size_t f = 0; f < plan.frames.size(); ++f) {
        for (int p = 0; p < 3; ++p) {
            const int sx = p ? shiftX : 0, sy = p ? shiftY : 0;
            for (int y = 0; y < buffer[p].height; ++y)
                for (int x = 0; x < buffer[p].width; ++x) {
                    // A chroma sample takes the colour at the top left of the pixels it covers,
                    // without averaging: chroma column 3 at half width reads frame column 6.
                    auto [px, py] = pictureAt(x << sx, y << sy);
                    const YCbCr c = plan.frames[f](px, py);
                    planes[p][static_cast<size_t>(y * buffer[p].stride + x)] =
                        static_cast<uint8_t>(p == 0   ? c.y
                                             : p == 1 ? c.cb
                                                      : c.cr);
                }
        }
        EXPECT_EQ(th_encode_ycbcr_in(encoder, buffer), 0);
        // Flagging the final frame lets the encoder mark its last packet as end of stream.
        const int last = f + 1 == plan.frames.size() ? 1 : 0;
        while (th_encode_packetout(encoder, last, &packet) > 0)
            ogg_stream_packetin(&stream, &packet);
        // One page per frame, so that files can be cut between frames.
        writer.flush(stream);
    }
    writer.flush(stream);
    // Sound data follows the last video page instead of being interleaved, so a reader passes the
    // frames before it meets any samples.
    if (audio)
        audio->encode(plan.audio, plan.audioChannels, writer);

    ogg_stream_clear(&stream);
    th_comment_clear(&comment);
    th_encode_free(encoder);
    th_info_clear(&info);
    return writer.out;
}

std::string asString(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

} // namespace VideoFixtures
