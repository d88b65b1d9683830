/*
 * Builds small sound files in memory and sets up the fixture for tests that use them. Each builder
 * returns finished bytes, so a wave or Ogg result can be written to the private folder or packed
 * as a tar entry first. The fixture switches to the headless device and the virtual clock before a
 * test, and takes down the host, the sound layer, the trace and the clock after it. Trace queries
 * count from a mark that clearTrace moves forward.
 */
#include "SoundTestData.h"

#include "engine/sound/ZSound.h"
#include "framework/sound/GlobalVolumes.h"
#include "framework/sound/SoundHost.h"
#include "framework/util/StringUtils.h"
#include "platform/sound/SoundDevice.h"
#include "platform/system/Clock.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace SoundTestData {

namespace {
// Shifting gives little-endian bytes, as RIFF requires, whatever the host's byte order. Bits above
// the low 16 are dropped.
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
void putTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}
} // namespace

std::vector<uint8_t> wave(uint16_t channels, uint32_t rate, size_t frames) {
    // 100 stereo frames give 400 data bytes, a RIFF size of 436 and a file of 444 bytes, because
    // the RIFF size leaves out its own 8-byte chunk header.
    const uint32_t dataBytes = static_cast<uint32_t>(frames * channels * 2);
    std::vector<uint8_t> out;
    putTag(out, "RIFF");
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * channels * 2);
    put16(out, channels * 2u);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    // The ramp counts interleaved samples, not frames, and wraps below 4000: sample 571 is 3997
    // and sample 572 is 4.
    for (size_t i = 0; i < frames * channels; ++i)
        put16(out, static_cast<uint16_t>(static_cast<int16_t>((i * 7) % 4000)));
    return out;
}

std::vector<uint8_t> ogg(int channels, int rate, size_t frames) {
    vorbis_info info;
    vorbis_info_init(&info);
    EXPECT_EQ(vorbis_encode_init_vbr(&info, channels, rate, 0.1f), 0);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 77);

    std::vector<uint8_t> out;
    // A page only points into the stream's buffers, so its bytes are copied out before the next
    // libogg call.
    auto writePage = [&out](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Unlike pageout, flush also emits pages that are not full. Vorbis audio must begin on a fresh
    // page, so the three headers have to be out before the first audio packet goes in.
    while (ogg_stream_flush(&stream, &page) != 0)
        writePage(page);

    size_t done = 0;
    bool finished = false;
    while (!finished) {
        const size_t n = std::min<size_t>(1024, frames - done);
        // Writing zero frames tells the encoder that the input has ended. The page with its last
        // packet then carries the end-of-stream flag, which ends the outer loop.
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            // The phase follows done + i, so the tone runs on unbroken from one chunk of 1024
            // frames to the next.
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = 0.2f * std::sin(static_cast<float>(done + i) * 0.03f);
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            done += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    writePage(page);
                    if (ogg_page_eos(&page))
                        finished = true;
                }
            }
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::vector<uint8_t> tar(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
    std::vector<uint8_t> out;
    for (const auto& [name, bytes] : entries) {
        uint8_t block[512] = {};
        // Cutting the name at 99 bytes keeps a closing zero in the 100-byte field.
        std::memcpy(block, name.data(), std::min<size_t>(name.size(), 99));
        std::memcpy(block + 100, "0000644", 7);
        // Eleven octal digits and a zero fill the 12-byte field: 513 bytes are written as
        // 00000001001.
        std::snprintf(reinterpret_cast<char*>(block + 124), 12, "%011o", static_cast<unsigned>(bytes.size()));
        std::memcpy(block + 136, "14000000000", 11);
        block[156] = '0';
        std::memcpy(block + 257, "ustar", 6);
        std::memcpy(block + 263, "00", 2);
        // The checksum counts its own eight bytes as spaces, so they are filled in after the other
        // fields and before the sum. The six digits and their zero then replace seven of them, and
        // the last space stays.
        std::memset(block + 148, ' ', 8);
        unsigned sum = 0;
        for (uint8_t c : block)
            sum += c;
        std::snprintf(reinterpret_cast<char*>(block + 148), 8, "%06o", sum);
        out.insert(out.end(), block, block + 512);
        out.insert(out.end(), bytes.begin(), bytes.end());
        // Pads the data to a 512-byte boundary: 513 bytes get 511 zeros, 512 bytes get none.
        out.resize(out.size() + (512 - bytes.size() % 512) % 512, 0);
    }
    // Two zero blocks mark the end of the archive.
    out.resize(out.size() + 1024, 0);
    return out;
}

std::string text(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

} // namespace SoundTestData

void SoundManagerTestBase::SetUp() {
    ASSERT_FALSE(folder_.path().empty());
    Platform::SoundDevice::setForceHeadless(true);
    // Nothing here may depend on the passing of time: the managers count updates.
    Platform::setVirtualClock(true);
    trace_ = std::make_unique<testsupport::TraceCapture>();
    gMusicVolume = 70;
    gSfxVolume = 70;
}

void SoundManagerTestBase::TearDown() {
    Ruba::SoundHost::Install(nullptr);
    ZSound::shutdown();
    trace_.reset();
    Platform::setVirtualClock(false);
}

std::u16string SoundManagerTestBase::write(const std::string& name, const std::vector<uint8_t>& bytes) {
    folder_.write(name, SoundTestData::text(bytes));
    return path(name);
}

std::u16string SoundManagerTestBase::path(const std::string& name) const {
    return ToWide(folder_.file(name));
}

bool SoundManagerTestBase::traced(const std::string& line) const {
    return tracedCount(line) > 0;
}

size_t SoundManagerTestBase::tracedCount(const std::string& line) const {
    std::vector<std::string> lines = trace_->lines();
    size_t n = 0;
    for (size_t i = traceStart_; i < lines.size(); ++i)
        if (lines[i] == line)
            ++n;
    return n;
}

void SoundManagerTestBase::clearTrace() {
    // The capture keeps its earlier lines; they just fall before the mark and are no longer
    // counted.
    traceStart_ = trace_->lines().size();
}
