#pragma once
// Values and records of the sound device stand-in, numbered as the desktop sound API numbers
// them, because the engine stores and compares them as they are.
#include <cstdint>

namespace Platform {

// Result codes.
constexpr int32_t kSoundOk = 0;
constexpr int32_t kSoundErrInvalidParam = static_cast<int32_t>(0x80070057u);
constexpr int32_t kSoundErrInvalidCall = static_cast<int32_t>(0x88780032u);
constexpr int32_t kSoundErrOutOfMemory = static_cast<int32_t>(0x8007000Eu);
constexpr int32_t kSoundErrNoDriver = static_cast<int32_t>(0x88780078u);
constexpr int32_t kSoundErrBufferLost = static_cast<int32_t>(0x88780096u);
constexpr int32_t kSoundErrGeneric = static_cast<int32_t>(0x80004005u);

// Buffer description flags.
constexpr uint32_t kBufferPrimary = 0x00000001;
constexpr uint32_t kBufferStatic = 0x00000002;
constexpr uint32_t kBufferLocSoftware = 0x00000008;
constexpr uint32_t kBufferCtrlPan = 0x00000040;
constexpr uint32_t kBufferCtrlVolume = 0x00000080;
constexpr uint32_t kBufferGlobalFocus = 0x00008000;
constexpr uint32_t kBufferGetCurrentPosition2 = 0x00010000;

// Play flags, lock flags and status bits.
constexpr uint32_t kPlayLooping = 0x00000001;
constexpr uint32_t kLockFromWriteCursor = 0x00000001;
constexpr uint32_t kLockEntireBuffer = 0x00000002;
constexpr uint32_t kStatusPlaying = 0x00000001;
constexpr uint32_t kStatusBufferLost = 0x00000002;
constexpr uint32_t kStatusLooping = 0x00000004;
// Location bits, reported only by buffers whose location is chosen when they play; buffers
// of this stand-in are always in software from creation, so they never report these.
constexpr uint32_t kStatusLocHardware = 0x00000008;
constexpr uint32_t kStatusLocSoftware = 0x00000010;

// Volume in hundredths of a decibel and pan, and the limits of a secondary buffer.
constexpr int32_t kVolumeMin = -10000;
constexpr int32_t kVolumeMax = 0;
constexpr int32_t kPanLeft = -10000;
constexpr int32_t kPanRight = 10000;
constexpr uint32_t kBufferSizeMin = 4;
constexpr uint32_t kBufferSizeMax = 0x0FFFFFFF;
constexpr uint32_t kFrequencyMin = 100;
constexpr uint32_t kFrequencyMax = 200000;

// Cooperative levels.
constexpr uint32_t kCoopNormal = 1;
constexpr uint32_t kCoopPriority = 2;

constexpr uint16_t kWaveFormatPcm = 1;

// PCM wave format record (explicit sizes; the engine fills it field by field).
struct WaveFormat {
    uint16_t formatTag = kWaveFormatPcm;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
};

// Description of a buffer to create.
struct BufferDesc {
    uint32_t size = 20; // the size of the record as the engine fills it in
    uint32_t flags = 0;
    uint32_t bufferBytes = 0;
    uint32_t reserved = 0;
    const WaveFormat* format = nullptr;
};

} // namespace Platform
