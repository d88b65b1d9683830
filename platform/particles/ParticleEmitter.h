#pragma once
// One running emitter: its settings, its clock and the live particles of each particle kind.
//
// A particle is kept in closed form: the time it was born, and a position, velocity and angle
// at a reference time, from which gravity and spin give every later state. Particles of a kind
// are born on a fixed schedule (slot k at k / rate after the start), and each slot takes
// exactly kDrawsPerParticle numbers from the kind's own random stream, whether or not its
// particle comes to life. So the particles an emitter shows do not depend on how its time was
// cut into updates (as long as no kind reaches its "max"), and slots that would already be dead
// are passed over by skipping their draws instead of making them.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/particles/EffectDocument.h"
#include "platform/particles/Magic.h"
#include "platform/particles/ParticleRandom.h"

namespace Platform::Particles {

struct Particle {
    double birth = 0.0;     // emitter time of birth, milliseconds
    double reference = 0.0; // emitter time at which the fields below hold
    float x = 0.0f, y = 0.0f;
    float vx = 0.0f, vy = 0.0f; // pixels per second
    float ax = 0.0f, ay = 0.0f; // pixels per second squared
    float life = 0.0f;          // milliseconds
    float size = 0.0f;          // pixels
    float angle = 0.0f;         // degrees
    float spin = 0.0f;          // degrees per second
};

struct ParticleKindState {
    ParticleRandom random;
    int64_t nextSlot = 0; // the first birth slot not yet considered
    std::vector<Particle> particles;
};

class ParticleEmitter {
public:
    static constexpr int kDrawsPerParticle = 8;
    // Longest time one update moves an emitter on (about three hours), and the furthest its
    // clock goes (about thirty years), so birth slots always fit in 64-bit counts.
    static constexpr double kMaxStepMs = 1.0e7;
    static constexpr double kMaxClockMs = 1.0e12;

    ParticleEmitter(std::shared_ptr<const EffectDocument> document, int emitterIndex, int id);
    // A duplicate: the source's definition, identity, settings and state, with its own seed.
    ParticleEmitter(const ParticleEmitter& source, uint32_t seed);
    ParticleEmitter& operator=(const ParticleEmitter&) = delete;

    const EffectDocument& document() const { return *document_; }
    const std::shared_ptr<const EffectDocument>& sharedDocument() const { return document_; }
    const EffectEmitter& definition() const { return *definition_; }
    int id() const { return id_; }
    uint32_t seed() const { return seed_; }

    bool interpolation = true;
    int loopMode = MAGIC_ONE_PASS;
    int positionMode = 0;
    int directionMode = 0;
    bool interrupted = false;

    float x() const { return x_; }
    float y() const { return y_; }
    // With position mode 1 the live particles move along.
    void setPosition(float x, float y);
    float direction() const { return direction_; }
    // With direction mode 1 the live particles turn about the emitter.
    void setDirection(float degrees);
    float scale() const { return scale_; }
    void setScale(float scale);

    bool looping() const;
    double updateTime() const { return 1000.0 / definition_->fps; }

    // Back to the start: no particles, time 0; the burst comes with the next update.
    void reset();
    // Moves time on; false when the emitter has ended (its emission is over, by its duration
    // in one pass or by an interrupt, and its last particle has died).
    bool update(double milliseconds);
    // Back to the start, then runs the prewarm time: the state at the start of interval 1.
    void runToInterval1();
    bool inInterval() const { return time_ >= definition_->prewarm; }
    bool ended() const;
    int particleCount() const;

    // The quad of one live particle; uv is the kind's rectangle in its atlas (u0, v0, u1, v1).
    void vertices(const EffectParticleType& kind, const Particle& particle, const float uv[4],
                  MagicParticleVertices& out) const;

    // State for copy files.
    double time() const { return time_; }
    bool burstDone() const { return burstDone_; }
    std::vector<ParticleKindState>& kinds() { return kinds_; }
    const std::vector<ParticleKindState>& kinds() const { return kinds_; }
    void restoreClock(double time, bool burstDone) {
        time_ = time;
        burstDone_ = burstDone;
    }

private:
    void seedStreams();
    void advance(double milliseconds);
    void spawnBurst(int kindIndex);
    void spawnByRate(int kindIndex);
    // Takes the slot's draws and adds its particle when it still lives now.
    void spawnSlot(int kindIndex, double birth);

    std::shared_ptr<const EffectDocument> document_;
    const EffectEmitter* definition_;
    int id_;
    uint32_t seed_;
    float x_ = 0.0f, y_ = 0.0f;
    float direction_ = 0.0f;
    float scale_ = 1.0f;
    double time_ = 0.0;
    bool burstDone_ = false;
    std::vector<ParticleKindState> kinds_;
};

} // namespace Platform::Particles
