#pragma once
// Reads the text of an effect file into an EffectDocument (the format is described in
// docs/particle-effects.md). Every count, size and number is checked against the limits below
// before it is used; a file that breaks any rule is refused whole with one message naming the
// line, and nothing of it is kept.
#include <cstddef>
#include <string>

#include "platform/particles/EffectDocument.h"

namespace Platform::Particles {

class EffectParser {
public:
    static constexpr size_t kMaxFileBytes = 16u << 20;
    static constexpr size_t kMaxLineBytes = 4096;
    static constexpr int kMaxFolderDepth = 16;
    static constexpr size_t kMaxEmitters = 1024;
    static constexpr size_t kMaxParticleTypes = 16;
    static constexpr size_t kMaxTextures = 256;
    static constexpr size_t kMaxAtlases = 16;
    static constexpr size_t kMaxCurveKeys = 32;
    static constexpr size_t kMaxNameBytes = 64;
    static constexpr int kMaxTextureSide = 4096;
    static constexpr size_t kMaxEmbeddedBytes = 8u << 20;
    static constexpr int kMaxAlive = 10000;
    // The live particles of all kinds of one file (the sum of their "max"): every emitter of a
    // file running at once then holds at most this many particles, 56 bytes each plus their
    // vertices while drawn, which keeps the largest file within 256 MB.
    static constexpr size_t kMaxFileAlive = 1000000;
    static constexpr float kMaxRate = 5000.0f;    // particles per second
    static constexpr float kMaxLifeMs = 60000.0f; // life plus its spread
    static constexpr double kMaxDurationMs = 3600000.0;
    static constexpr float kMaxDistance = 100000.0f; // speeds, sizes, shapes, accelerations
    static constexpr double kMaxFps = 1000.0;

    // False with a message "name:line: what" when the text is not a valid effect file.
    static bool parse(const char* text, size_t size, const std::string& fileName, EffectDocument& document,
                      std::string& error);
};

} // namespace Platform::Particles
