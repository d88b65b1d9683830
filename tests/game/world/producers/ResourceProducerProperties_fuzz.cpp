// A resource producer's property words come from a level file. Any words are read without a
// crash, and the items a yield drops land at finite points.
#include "support/FakeLevel.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/world/persons/CPerson.h"
#include "game/world/producers/CResourceProducer.h"
#include "support/FakeGameServices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static testsupport::FakeGameServices app;
    static testsupport::FakeLevel level;
    static CPerson worker(level.context, nullptr, nullptr, "worker", {});
    CResourceProducerSettings settings;
    settings.interactionTime = 0.0f; // every work frame yields
    settings.spawnResourceBatchCount = 2;
    CResourceProducer producer(level.context, "pine_tree", 10.0f, 20.0f, settings);
    producer.ReadPropertyWords(std::string(reinterpret_cast<const char*>(data), size));
    if (!std::isfinite(producer.spawnShift.x) || !std::isfinite(producer.spawnShift.y))
        std::abort();
    level.resources.spawns.clear();
    producer.DoWork(worker);
    for (const auto& spawn : level.resources.spawns)
        if (!std::isfinite(spawn.x) || !std::isfinite(spawn.y))
            std::abort();
    return 0;
}
