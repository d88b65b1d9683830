#include "SoundFixtures.h"

#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundDevice.h"
#include "platform/system/TraceSink.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace SoundFixtures {

namespace {
void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
} // namespace

Chunk fmtChunk(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t size) {
    std::vector<uint8_t> body;
    put16(body, tag);
    put16(body, channels);
    put32(body, rate);
    put32(body, rate * channels * bits / 8);
    put16(body, static_cast<uint16_t>(channels * bits / 8));
    put16(body, bits);
    body.resize(size, 0);
    return {"fmt ", size, body};
}

Chunk dataChunk(const std::vector<uint8_t>& bytes) {
    return {"data", static_cast<uint32_t>(bytes.size()), bytes};
}

std::vector<uint8_t> riff(const std::vector<Chunk>& chunks, uint32_t riffSize) {
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (const Chunk& c : chunks) {
        out.insert(out.end(), c.tag.begin(), c.tag.end());
        put32(out, c.declaredSize);
        out.insert(out.end(), c.body.begin(), c.body.end());
    }
    uint32_t size = riffSize ? riffSize : static_cast<uint32_t>(out.size() - 8);
    std::memcpy(out.data() + 4, &size, 4);
    return out;
}

std::vector<uint8_t> wave(uint16_t channels, uint32_t rate, uint16_t bits, const std::vector<uint8_t>& pcm) {
    return riff({fmtChunk(1, channels, rate, bits), dataChunk(pcm)});
}

std::vector<uint8_t> samples16(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> out(samples.size() * 2);
    if (!out.empty())
        std::memcpy(out.data(), samples.data(), out.size());
    return out;
}

std::vector<int16_t> ramp(size_t count, int first, int step) {
    std::vector<int16_t> out(count);
    for (size_t i = 0; i < count; ++i)
        out[i] = static_cast<int16_t>(first + static_cast<int>(i) * step);
    return out;
}

std::vector<uint8_t> encodeOgg(int channels, int rate, const std::vector<int16_t>& interleaved) {
    vorbis_info info;
    vorbis_info_init(&info);
    EXPECT_EQ(vorbis_encode_init_vbr(&info, channels, rate, 0.4f), 0);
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
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0)
        writePage(page);

    const size_t frames = interleaved.size() / static_cast<size_t>(channels);
    size_t done = 0;
    bool finished = false;
    while (!finished) {
        size_t n = std::min<size_t>(1024, frames - done);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = interleaved[(done + i) * channels + c] / 32768.0f;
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
        std::memcpy(block, name.data(), std::min<size_t>(name.size(), 99));
        std::memcpy(block + 100, "0000644", 7);
        std::snprintf(reinterpret_cast<char*>(block + 124), 12, "%011o", static_cast<unsigned>(bytes.size()));
        std::memcpy(block + 136, "14000000000", 11);
        block[156] = '0';
        std::memcpy(block + 257,
                    "ustar\0"
                    "00",
                    8);
        std::memset(block + 148, ' ', 8);
        unsigned sum = 0;
        for (uint8_t c : block)
            sum += c;
        std::snprintf(reinterpret_cast<char*>(block + 148), 8, "%06o", sum);
        out.insert(out.end(), block, block + 512);
        out.insert(out.end(), bytes.begin(), bytes.end());
        out.resize(out.size() + (512 - bytes.size() % 512) % 512, 0);
    }
    out.resize(out.size() + 1024, 0);
    return out;
}

std::unique_ptr<uint8_t[]> copyBytes(const std::vector<uint8_t>& bytes) {
    std::unique_ptr<uint8_t[]> out(new uint8_t[bytes.size() ? bytes.size() : 1]);
    if (!bytes.empty())
        std::memcpy(out.get(), bytes.data(), bytes.size());
    return out;
}

} // namespace SoundFixtures

namespace {
std::mutex gTraceMutex;
}

void SoundLayerTest::SetUp() {
    Platform::SoundDevice::setForceHeadless(true);
    Platform::setTraceSink([this](const std::string& line) {
        std::lock_guard<std::mutex> guard(gTraceMutex);
        trace_.push_back(line);
    });
}

void SoundLayerTest::TearDown() {
    ZSound::shutdown();
    Platform::SoundDevice::loseBuffersOnNextPlays(0);
    Platform::SoundDevice::failNextDuplicates(0);
    Platform::SoundDevice::setCreateFails(false);
    Platform::setTraceSink(nullptr);
}

bool SoundLayerTest::traced(const std::string& text) const {
    std::lock_guard<std::mutex> guard(gTraceMutex);
    for (const std::string& line : trace_)
        if (line == text)
            return true;
    return false;
}

std::vector<int16_t> SoundLayerTest::render(uint32_t blocks) {
    std::vector<int16_t> out;
    Platform::SoundDevice* device = Platform::SoundDevice::current();
    EXPECT_NE(device, nullptr);
    if (device)
        device->renderBlocks(blocks, &out);
    return out;
}

uint32_t SoundLayerTest::cursor(Platform::SoundBuffer* buffer) {
    uint32_t play = 0;
    buffer->getCurrentPosition(&play, nullptr);
    return play;
}

uint32_t SoundLayerTest::status(Platform::SoundBuffer* buffer) {
    uint32_t s = 0;
    buffer->getStatus(&s);
    return s;
}
