#pragma once
// Sound files made by the tests: Ogg Vorbis encoded with the reference encoder, and a ustar
// archive to hold files the sound layer finds by name.
#include <vorbis/codec.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Runs interleaved 16-bit samples (frames x channels values) through a set-up analysis,
// ends the stream, and hands every packet the encoder gives out to onPacket.
void analyseVorbis(vorbis_dsp_state& dsp, vorbis_block& block, int channels,
                   const std::vector<int16_t>& interleaved, const std::function<void(ogg_packet&)>& onPacket);

// One Ogg Vorbis stream of interleaved 16-bit samples (frames x channels values).
std::vector<uint8_t> encodeOggVorbis(int channels, int rate, const std::vector<int16_t>& interleaved,
                                     float quality = 0.4f);

// A tar archive of the entries (name, bytes), in order, with its two closing blocks.
std::vector<uint8_t> tarArchive(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries);

} // namespace testsupport
