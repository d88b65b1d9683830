#pragma once
// Generated sounds as files: 16-bit PCM WAVE, and Ogg Vorbis through the reference encoder
// with a fixed stream serial number, so the same samples give the same bytes.
#include <cstdint>
#include <vector>

#include "sampledata/audio/AudioClip.h"

namespace sampledata {

std::vector<uint8_t> EncodeWav(const AudioClip& clip);
// Empty when the encoder refuses the settings.
std::vector<uint8_t> EncodeOggVorbis(const AudioClip& clip, float quality, uint32_t serial);

} // namespace sampledata
