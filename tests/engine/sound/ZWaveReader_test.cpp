/*
 * Feeds RIFF files built in memory to ZWaveReader::read and checks the format record and sample
 * bytes it hands back. Each table row pairs a file with its expected outcome, and one loop puts
 * them all through the same checks. For a refused file only the return value is compared, so what
 * a failed read leaves in its outputs is not pinned down.
 */
#include "SoundFixtures.h"
#include "engine/sound/ZWaveReader.h"

#include <gtest/gtest.h>

using namespace SoundFixtures;

namespace {

// The fields after ok matter only when ok is true; refused rows fill them with zeros that are not
// compared.
struct WaveCase {
    const char* name;
    std::vector<uint8_t> file;
    bool ok;
    uint16_t channels;
    uint32_t rate;
    uint16_t bits;
    size_t pcmBytes;
};

TEST(ZWaveReader, ReadsFormatAndDataAndRefusesMalformedFiles) {
    const std::vector<uint8_t> six = {1, 2, 3, 4, 5, 6};
    const Chunk list{"LIST", 4, {'I', 'N', 'F', 'O'}};
    // In the row with 4 + 24, the RIFF size covers the WAVE id (4) and the fmt header and body (8
    // + 16), so the data chunk lies past it. In the wrapping row, LIST starts at 12 and 12 + 8 +
    // 0xFFFFFFF4 is 8 in 32 bits.
    const WaveCase cases[] = {
        {"plain PCM", wave(1, 22050, 16, six), true, 1, 22050, 16, 6},
        {"another format tag is read as PCM", riff({fmtChunk(0x55, 2, 8000, 8), dataChunk(six)}), true, 2,
         8000, 8, 6},
        {"data before fmt", riff({dataChunk(six), fmtChunk(1, 2, 44100, 16)}), true, 2, 44100, 16, 6},
        {"unknown chunks are skipped", riff({list, fmtChunk(1, 1, 11025, 8), list, dataChunk(six)}), true, 1,
         11025, 8, 6},
        {"odd chunk steps by 8 + size",
         riff({Chunk{"junk", 3, {9, 9, 9}}, fmtChunk(1, 1, 8000, 8), dataChunk(six)}), true, 1, 8000, 8, 6},
        {"longer fmt record", riff({fmtChunk(1, 2, 48000, 16, 18), dataChunk(six)}), true, 2, 48000, 16, 6},
        {"fmt without data", riff({fmtChunk(1, 1, 8000, 16)}), true, 1, 8000, 16, 0},
        {"data claiming more than the file keeps what is there",
         riff({fmtChunk(1, 1, 8000, 16), Chunk{"data", 0xFFFFFFF0u, six}}), true, 1, 8000, 16, 6},
        {"chunks past the RIFF size are not read", riff({fmtChunk(1, 1, 8000, 16), dataChunk(six)}, 4 + 24),
         true, 1, 8000, 16, 0},
        {"fmt shorter than 16 bytes", riff({fmtChunk(1, 1, 8000, 16, 14), dataChunk(six)}), false, 0, 0, 0,
         0},
        {"fmt running past the end of the file", riff({Chunk{"fmt ", 40, fmtChunk(1, 1, 8000, 16).body}}),
         false, 0, 0, 0, 0},
        // A size that would wrap a 32-bit position back to the start of the file.
        {"chunk size wrapping the position", riff({Chunk{"LIST", 0xFFFFFFF4u, {}}, fmtChunk(1, 1, 8000, 16)}),
         false, 0, 0, 0, 0},
        {"no fmt chunk", riff({dataChunk(six)}), false, 0, 0, 0, 0},
        {"not RIFF", {'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, false, 0, 0, 0, 0},
        {"not WAVE", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, false, 0, 0, 0, 0},
        {"too short", {'R', 'I', 'F', 'F'}, false, 0, 0, 0, 0},
    };
    for (const WaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::WaveFormat format;
        std::vector<uint8_t> pcm;
        ASSERT_EQ(ZWaveReader::read(c.file.data(), c.file.size(), format, pcm), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(format.formatTag, 1);
        EXPECT_EQ(format.channels, c.channels);
        EXPECT_EQ(format.samplesPerSec, c.rate);
        EXPECT_EQ(format.bitsPerSample, c.bits);
        // Two channels of 16 bits give 4 bytes a block; that row still expects all 6 data bytes,
        // so a partial last block is kept.
        EXPECT_EQ(format.blockAlign, c.channels * c.bits / 8);
        EXPECT_EQ(format.avgBytesPerSec, c.rate * format.blockAlign);
        EXPECT_EQ(format.extraSize, 18);
        ASSERT_EQ(pcm.size(), c.pcmBytes);
        if (c.pcmBytes) {
            EXPECT_EQ(pcm, six);
        }
    }
}

} // namespace
