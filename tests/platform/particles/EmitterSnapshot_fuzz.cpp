// Feeds arbitrary bytes to the copy-file reader as the copy of a fixed emitter. The bytes
// carry that emitter's fingerprint where the reader looks for it, so the fuzzer gets past the
// check that would otherwise refuse nearly every input at once.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/particles/EffectParser.h"
#include "platform/particles/EmitterSnapshot.h"
#include "platform/particles/ParticleEmitter.h"

using namespace Platform::Particles;

namespace {

std::shared_ptr<const EffectDocument> effect() {
    static const std::string text = "particle-effects 1\n"
                                    "texture a.png 8 8\n"
                                    "emitter e\n  prewarm 300\n"
                                    "  particle p\n    texture a.png\n    rate 50\n    max 20\n  end\n"
                                    "  particle q\n    texture a.png\n    burst 3\n    max 5\n  end\n"
                                    "end\n";
    auto document = std::make_shared<EffectDocument>();
    std::string error;
    if (!EffectParser::parse(text.data(), text.size(), "fixed.ptc", *document, error))
        __builtin_trap();
    return document;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::shared_ptr<const EffectDocument> document = effect();
    std::vector<uint8_t> bytes(data, data + size);
    const uint64_t fingerprint = document->emitters[0].fingerprint;
    for (size_t i = 0; i < 8 && 8 + i < bytes.size(); ++i)
        bytes[8 + i] = static_cast<uint8_t>(fingerprint >> (8 * i));
    ParticleEmitter emitter(document, 0, 1);
    if (EmitterSnapshot::decode(bytes.data(), bytes.size(), emitter)) {
        emitter.update(16.0);
        const float uv[4] = {0, 0, 1, 1};
        MagicParticleVertices vertices{};
        for (size_t k = 0; k < emitter.kinds().size(); ++k)
            for (const Particle& p : emitter.kinds()[k].particles)
                emitter.vertices(emitter.definition().types[k], p, uv, vertices);
    }
    return 0;
}
