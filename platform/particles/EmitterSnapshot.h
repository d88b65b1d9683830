#pragma once
// Copy files: the state of an emitter at the start of its interval 1, written once and read
// back whenever the emitter or one of its duplicates restarts, instead of running the prewarm
// again. Little-endian, explicit sizes:
//
//   "PTCS", u32 version 1, u64 fingerprint of the definition, f64 time (ms), u8 burst done,
//   3 zero bytes, u32 particle kinds; then per kind: i64 next birth slot, u32 particle count,
//   and per particle f64 birth, f64 reference time and ten f32 (x, y relative to the emitter,
//   vx, vy, ax, ay, life, size, angle, spin).
//
// A file that is not a copy of this very definition, or breaks any limit, is refused whole.
// The random streams are not part of a copy: each emitter goes on with its own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Platform::Particles {

class ParticleEmitter;

class EmitterSnapshot {
public:
    static constexpr uint32_t kVersion = 1;
    static constexpr size_t kHeaderBytes = 32;
    static constexpr size_t kKindBytes = 12;
    static constexpr size_t kParticleBytes = 56;

    static std::vector<uint8_t> encode(const ParticleEmitter& emitter);
    // False, with the emitter unchanged, when the bytes are not a valid copy for it.
    static bool decode(const uint8_t* bytes, size_t size, ParticleEmitter& emitter);

    // The file is written whole or not at all (a partly written file is removed again).
    static bool write(const ParticleEmitter& emitter, const std::string& path);
    static bool read(const std::string& path, ParticleEmitter& emitter);
};

} // namespace Platform::Particles
