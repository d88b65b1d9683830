/*
 * Turns a clip into the bytes of a finished file in memory: a 44-byte WAVE header followed by
 * 16-bit samples, or an Ogg Vorbis stream. The WAVE path is built from little-endian byte writers.
 * The Ogg path feeds samples to libvorbis in chunks, moves the resulting packets into an Ogg
 * stream and appends its pages as they fill. All encoder state lives within one call.
 */
#include "sampledata/audio/AudioEncoders.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>

namespace sampledata {

namespace {

// Low byte first, as RIFF requires, so 0x1234 becomes 34 12; bits above the sixteenth are dropped.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}

// Clamping comes before scaling, so a sample of 1.5 saturates at 32767 instead of wrapping to a
// negative value.
int16_t ToPcm(float v) {
    return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

void AppendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

std::vector<uint8_t> EncodeWav(const AudioClip& clip) {
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    const uint32_t channels = static_cast<uint32_t>(clip.channels);
    const uint32_t rate = static_cast<uint32_t>(clip.rate);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36, plus the samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * channels * 2);
    Put16(out, channels * 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : clip.samples)
        Put16(out, static_cast<uint16_t>(ToPcm(s)));
    return out;
}

std::vector<uint8_t> EncodeOggVorbis(const AudioClip& clip, float quality, uint32_t serial) {
    std::vector<uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    // Only info has been set up at this point, so it alone is cleared.
    if (vorbis_encode_init_vbr(&info, clip.channels, clip.rate, quality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, static_cast<int>(serial));

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing, unlike pageout, emits pages that are not yet full, so the first audio packet
    // starts on a fresh page, as Ogg Vorbis requires.
    while (ogg_stream_flush(&stream, &page) != 0)
        AppendPage(out, page);

    const size_t frames = clip.Frames();
    const size_t chunk = 1024;
    size_t done = 0;
    bool ended = false;
    while (!ended) {
        const size_t count = std::min(chunk, frames - done);
        if (count > 0) {
            // libvorbis takes a separate array for each channel, so the interleaved frames are
            // split here.
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (size_t i = 0; i < count; ++i)
                for (int c = 0; c < clip.channels; ++c)
                    buffer[c][i] = clip.samples[(done + i) * static_cast<size_t>(clip.channels) +
                                                static_cast<size_t>(c)];
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            done += count;
        } else {
            // A count of zero marks the end of input; the encoder then drains what it holds and
            // flags its last packet, which makes the end-of-stream page that stops the loop. An
            // empty clip comes here on the first pass.
            vorbis_analysis_wrote(&dsp, 0);
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    AppendPage(out, page);
                    if (ogg_page_eos(&page))
                        ended = true;
                }
            }
        }
        // Guarantees an exit after the final drain even if no end-of-stream page turned up.
        if (count == 0 && !ended) {
            while (ogg_stream_flush(&stream, &page) != 0)
                AppendPage(out, page);
            ended = true;
        }
    }

    // Teardown runs in reverse of setup; info goes last because the dsp state points to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

} // namespace sampledata
