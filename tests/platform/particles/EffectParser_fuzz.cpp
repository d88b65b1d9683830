// Feeds arbitrary bytes to the effect-file reader. What it accepts is then run the way the
// game runs it: a few emitters are made, packed into an atlas, moved on by uneven steps,
// turned, copied to copy-file bytes and back, and their vertices are walked.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/particles/AtlasBook.h"
#include "platform/particles/EffectParser.h"
#include "platform/particles/EmitterSnapshot.h"
#include "platform/particles/ParticleEmitter.h"

using namespace Platform::Particles;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto document = std::make_shared<EffectDocument>();
    std::string error;
    if (!EffectParser::parse(reinterpret_cast<const char*>(data), size, "fuzz.ptc", *document, error))
        return error.empty() ? 1 : 0;
    AtlasBook atlases;
    const size_t count = document->emitters.size() < 4 ? document->emitters.size() : 4;
    for (size_t i = 0; i < count; ++i) {
        ParticleEmitter emitter(document, static_cast<int>(i), static_cast<int>(i) + 1);
        if (document->atlases.empty())
            atlases.place(emitter.id(), document, emitter.definition(), 256, 256, 1, 0.25f);
        else
            atlases.placePrepared(emitter.id(), document, emitter.definition());
        emitter.loopMode = static_cast<int>(i % 3);
        emitter.positionMode = 1;
        emitter.directionMode = 1;
        emitter.runToInterval1();
        for (double step : {16.0, 250.0, 0.5, 4000.0}) {
            emitter.update(step);
            emitter.setDirection(static_cast<float>(step));
            emitter.setPosition(static_cast<float>(step), 3.0f);
        }
        const std::vector<uint8_t> copy = EmitterSnapshot::encode(emitter);
        ParticleEmitter duplicate(emitter, 99u);
        if (!EmitterSnapshot::decode(copy.data(), copy.size(), duplicate))
            __builtin_trap();
        const EmitterPlacement* placement = atlases.placement(emitter.id());
        const float none[4] = {0, 0, 0, 0};
        MagicParticleVertices vertices{};
        for (size_t k = 0; k < emitter.kinds().size(); ++k)
            for (const Particle& p : emitter.kinds()[k].particles)
                emitter.vertices(
                    emitter.definition().types[k], p,
                    placement && k < placement->kindUv.size() ? placement->kindUv[k].data() : none, vertices);
        atlases.release(emitter.id());
    }
    MagicAtlasChange change{};
    while (atlases.nextChange(change)) {
    }
    return 0;
}
