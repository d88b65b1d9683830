/*
 * Checks the lengths in seconds read from sound files, first from bytes in memory and then from
 * files found by name. The helpers build WAVE files chunk by chunk, so that order, padding and
 * claimed sizes can be varied, and encode real Ogg Vorbis streams. Damaged or unknown input must
 * give exactly 0 or the length of what is really there.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/foundation/sound/SoundFileLength.h"
#include "support/SoundFiles.h"
#include "support/TempFolder.h"

namespace {

// Writes the lowest byte first, as RIFF wants: 16 becomes 10 00 00 00 in hex.
void PutU32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A WAVE file of 16-bit mono frames; the chunks in the order given ("fmt", "data", "junk").
std::string Wave(int rate, uint32_t frames, const std::vector<std::string>& order, uint32_t claimedData = 0) {
    std::string body = "WAVE";
    for (const auto& chunk : order) {
        if (chunk == "fmt") {
            body += "fmt ";
            PutU32(body, 16);
            // The length is given because the text holds zero bytes, which would otherwise end it
            // early. The two values are format 1 (PCM) and one channel.
            body += std::string("\x01\x00\x01\x00", 4);
            PutU32(body, static_cast<uint32_t>(rate));
            // Bytes per second: two for each mono 16-bit frame, so 22050 frames need 44100.
            PutU32(body, static_cast<uint32_t>(rate * 2));
            body += std::string("\x02\x00\x10\x00", 4);
        } else if (chunk == "data") {
            body += "data";
            // Zero means the true size; any other value lets the header claim more than the bytes
            // that follow.
            PutU32(body, claimedData != 0 ? claimedData : frames * 2);
            body += std::string(frames * 2, '\0');
        } else {
            body += "junk";
            // The size leaves out the padding byte, so a reader must step over four bytes to reach
            // the next chunk.
            PutU32(body, 3);
            body += "abc";
            body += '\0'; // padding to even
        }
    }
    std::string file = "RIFF";
    PutU32(file, static_cast<uint32_t>(body.size()));
    return file + body;
}

std::string Ogg(int rate, int frames) {
    const std::vector<int16_t> samples(static_cast<size_t>(frames), 0);
    const auto bytes = testsupport::encodeOggVorbis(1, rate, samples);
    return std::string(bytes.begin(), bytes.end());
}

TEST(SoundFileLength, WaveAndOggLengthsAndDamagedFiles) {
    const std::string ogg = Ogg(22050, 33075);
    struct Case {
        const char* name;
        std::string bytes;
        double seconds;
    } cases[] = {
        {"wave", Wave(22050, 44100, {"fmt", "data"}), 2.0},
        {"wave with a padded chunk first", Wave(8000, 4000, {"junk", "fmt", "data"}), 0.5},
        {"wave data claiming more than the file", Wave(8000, 4000, {"fmt", "data"}, 0x7FFFFFF0u), 0.5},
        {"wave data before its format", Wave(8000, 4000, {"data", "fmt"}), 0.0},
        {"wave without data", Wave(8000, 0, {"fmt"}), 0.0},
        {"ogg vorbis", ogg, 1.5},
        {"ogg cut after its first page", ogg.substr(0, 60), 0.0},
        {"not a sound", "hello, world", 0.0},
        {"empty", "", 0.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(SoundFileSeconds(c.bytes), c.seconds, 1e-6) << c.name;

    // A granule position far beyond what the file could hold reads as damage.
    std::string forged = ogg;
    // The last page carries the final granule position, eight bytes starting at offset 6 of its
    // header, lowest byte first. Setting only the top byte to 0x10 makes it 2 to the power 60.
    const size_t last = forged.rfind("OggS");
    ASSERT_NE(last, std::string::npos);
    for (int i = 0; i < 8; ++i)
        forged[last + 6 + static_cast<size_t>(i)] = i == 7 ? '\x10' : '\x00';
    EXPECT_EQ(SoundFileSeconds(forged), 0.0);
}

TEST(SoundFileLength, NamesAreTriedWithTheGamesExtensions) {
    testsupport::TempFolder folder;
    folder.write("sounds/Caption.OGG", Ogg(11025, 11025));
    folder.write("sounds/click.wav", Wave(8000, 800, {"fmt", "data"}));
    // The case differs from the name on disk, and the next request leaves out the extension; both
    // must still find their files.
    EXPECT_NEAR(SoundNameSeconds(folder.path() + "/sounds/caption.ogg"), 1.0, 1e-6);
    EXPECT_NEAR(SoundNameSeconds(folder.path() + "/sounds/click"), 0.1, 1e-6);
    EXPECT_EQ(SoundNameSeconds(folder.path() + "/sounds/none"), 0.0);
}

} // namespace
