/*
 * Builds sound test data in memory: 16-bit samples become Vorbis packets, packets become Ogg
 * pages, and named byte blocks become a ustar archive. encodeOggVorbis sets up the encoder and the
 * page stream, then lets analyseVorbis push the samples through and hand packets back by callback,
 * so the analysis loop knows nothing of pages. tarArchive stands apart and shares no state with
 * them.
 */
#include "support/SoundFiles.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace testsupport {

// Submits at most 1024 frames per pass: 2500 frames go in as 1024, 1024, 452 and then 0. The zero
// pass marks the end and still drains the blocks this releases before returning. channels must not
// be zero, and samples short of a whole frame are dropped.
void analyseVorbis(vorbis_dsp_state& dsp, vorbis_block& block, int channels,
                   const std::vector<int16_t>& interleaved,
                   const std::function<void(ogg_packet&)>& onPacket) {
    const size_t frames = interleaved.size() / static_cast<size_t>(channels);
    for (size_t done = 0;;) {
        const size_t n = std::min<size_t>(1024, frames - done);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0); // the end of the stream
        } else {
            // The encoder wants one float array per channel; -32768 becomes -1.0 and 32767 stays
            // just below 1.0.
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] =
                        interleaved[(done + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)] /
                        32768.0f;
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            done += n;
        }
        // One submission may release no block or several. Packets come out through the bitrate
        // manager, hence the null packet argument.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet))
                onPacket(packet);
        }
        if (n == 0)
            return;
    }
}

std::vector<uint8_t> encodeOggVorbis(int channels, int rate, const std::vector<int16_t>& interleaved,
                                     float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        // Only info has been set up by now, so nothing else needs clearing.
        vorbis_info_clear(&info);
        throw std::invalid_argument("the encoder refuses these channels, rate or quality");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1234);

    std::vector<uint8_t> out;
    auto writePage = [&out](const ogg_page& page) {
        // A page points into memory the stream owns, so its bytes are copied before the next
        // stream call.
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing forces the headers out at once, so that audio begins on a fresh page as Ogg Vorbis
    // requires.
    while (ogg_stream_flush(&stream, &page) != 0)
        writePage(page);

    analyseVorbis(dsp, block, channels, interleaved, [&](ogg_packet& packet) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0)
            writePage(page);
    });
    while (ogg_stream_flush(&stream, &page) != 0)
        writePage(page);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::vector<uint8_t> tarArchive(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
    std::vector<uint8_t> out;
    for (const auto& [name, bytes] : entries) {
        uint8_t block[512] = {};
        // Stopping at 99 bytes leaves a closing zero in the 100-byte name field.
        std::memcpy(block, name.data(), std::min<size_t>(name.size(), 99));
        std::memcpy(block + 100, "0000644", 7);
        // Eleven octal digits and a zero: 1000 bytes give "00000001750".
        std::snprintf(reinterpret_cast<char*>(block + 124), 12, "%011o", static_cast<unsigned>(bytes.size()));
        std::memcpy(block + 136, "14000000000", 11);
        block[156] = '0';
        std::memcpy(block + 257, "ustar", 6);
        std::memcpy(block + 263, "00", 2);
        // The checksum counts its own field as eight spaces, so they must be in place before
        // summing.
        std::memset(block + 148, ' ', 8);
        unsigned sum = 0;
        for (uint8_t c : block)
            sum += c;
        std::snprintf(reinterpret_cast<char*>(block + 148), 8, "%06o", sum);
        out.insert(out.end(), block, block + 512);
        out.insert(out.end(), bytes.begin(), bytes.end());
        // Pads to a whole block: 700 bytes get 324 zeros, 1024 get none.
        out.resize(out.size() + (512 - bytes.size() % 512) % 512, 0);
    }
    out.resize(out.size() + 1024, 0);
    return out;
}

} // namespace testsupport
