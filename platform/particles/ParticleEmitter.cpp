/*
 * Simulates one emitter: it moves a clock forward, retires dead particles, spawns new ones and
 * computes their quads. A particle stores its state at a reference time, and position, speed and
 * angle are worked out from the time elapsed since, so an update does not touch the survivors.
 * Births by rate fall on fixed slots of the clock, and each slot uses the same number of random
 * draws whether or not its particle is kept. This ties the draws to the slot number and not to the
 * size of the update steps.
 */
#include "platform/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/particles/ParticleMath.h"

namespace Platform::Particles {
namespace {

// Turns (x, y) counter-clockwise on the screen (y down) by the angle whose sine and cosine
// are given.
inline void turn(float& x, float& y, float sine, float cosine) {
    // Both results need the old x and y, hence the temporaries. With sine 1 and cosine 0, (1, 0)
    // becomes (0, -1), which points up on the screen.
    const float nx = x * cosine + y * sine;
    const float ny = -x * sine + y * cosine;
    x = nx;
    y = ny;
}

} // namespace

// definition_ points into the document, which the shared pointer keeps alive. Members are
// initialised in their order of declaration, so document_ has to be declared before definition_,
// and definition_ before seed_.
ParticleEmitter::ParticleEmitter(std::shared_ptr<const EffectDocument> document, int emitterIndex, int id)
    : document_(std::move(document)), definition_(&document_->emitters[static_cast<size_t>(emitterIndex)]),
      id_(id), seed_(definition_->seed) {
    interpolation = definition_->interpolation;
    loopMode = MAGIC_LOOP_AS_EFFECT;
    positionMode = definition_->positionMode;
    directionMode = definition_->directionMode;
    x_ = definition_->x;
    y_ = definition_->y;
    direction_ = definition_->direction;
    kinds_.resize(definition_->types.size());
    seedStreams();
}

// Takes over the clock and the live particles, so the copy looks the same at first. The new seed
// makes later births differ.
ParticleEmitter::ParticleEmitter(const ParticleEmitter& source, uint32_t seed)
    : interpolation(source.interpolation), loopMode(source.loopMode), positionMode(source.positionMode),
      directionMode(source.directionMode), interrupted(source.interrupted), document_(source.document_),
      definition_(source.definition_), id_(source.id_), seed_(seed), x_(source.x_), y_(source.y_),
      direction_(source.direction_), scale_(source.scale_), time_(source.time_),
      burstDone_(source.burstDone_), kinds_(source.kinds_) {
    seedStreams();
}

// Each kind has its own stream, made from the seed and its index, so the draws of one kind do not
// shift those of another.
void ParticleEmitter::seedStreams() {
    for (size_t i = 0; i < kinds_.size(); ++i)
        kinds_[i].random.seed(seed_, i);
}

// Non-finite input is ignored, since one NaN would spread to the particles and stay there. A plain
// shift needs no time correction because it holds for any reference time.
void ParticleEmitter::setPosition(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    if (positionMode != 0) {
        const float dx = x - x_, dy = y - y_;
        for (ParticleKindState& kind : kinds_)
            for (Particle& p : kind.particles) {
                p.x += dx;
                p.y += dy;
            }
    }
    x_ = x;
    y_ = y;
}

void ParticleEmitter::setDirection(float degrees) {
    if (!std::isfinite(degrees))
        return;
    // The turn is relative: from 30 to 90 degrees, live particles turn by 60. With mode 0 only
    // later births follow the new direction.
    const float delta = degrees - direction_;
    direction_ = degrees;
    if (directionMode == 0 || delta == 0.0f)
        return;
    float sine = 0.0f, cosine = 1.0f;
    sinCosDegrees(delta, sine, cosine);
    for (ParticleKindState& kind : kinds_)
        for (Particle& p : kind.particles) {
            // Brought to the present, then turned about the emitter.
            const float since = static_cast<float>((time_ - p.reference) * 0.001);
            // With speed 10, acceleration 4 and 2 seconds elapsed, the offset is 20 + 8 = 28 and
            // the speed becomes 18. The acceleration itself is not turned, so gravity keeps its
            // direction on the screen.
            float rx = p.x + p.vx * since + 0.5f * p.ax * since * since - x_;
            float ry = p.y + p.vy * since + 0.5f * p.ay * since * since - y_;
            float vx = p.vx + p.ax * since;
            float vy = p.vy + p.ay * since;
            turn(rx, ry, sine, cosine);
            turn(vx, vy, sine, cosine);
            p.angle = p.angle + p.spin * since + delta;
            p.x = x_ + rx;
            p.y = y_ + ry;
            p.vx = vx;
            p.vy = vy;
            // Must move together with the values above, or the elapsed motion would be applied
            // twice. The birth time stays, so turning does not lengthen a life.
            p.reference = time_;
        }
}

// Takes effect at birth, in spawnSlot; live particles keep the size and speed they have.
void ParticleEmitter::setScale(float scale) {
    if (std::isfinite(scale))
        scale_ = std::clamp(scale, 0.0f, 1000.0f);
}

bool ParticleEmitter::looping() const {
    return loopMode == MAGIC_LOOP || (loopMode == MAGIC_LOOP_AS_EFFECT && definition_->loop);
}

// The random streams are not reseeded, so the next pass goes on with fresh draws.
void ParticleEmitter::reset() {
    time_ = 0.0;
    burstDone_ = false;
    interrupted = false;
    for (ParticleKindState& kind : kinds_) {
        kind.nextSlot = 0;
        kind.particles.clear();
    }
}

bool ParticleEmitter::update(double milliseconds) {
    advance(milliseconds);
    return !ended();
}

void ParticleEmitter::runToInterval1() {
    reset();
    advance(definition_->prewarm);
}

// Before the first advance nothing has been emitted yet, so an empty emitter does not count as
// ended. A looping one ends only when interrupted and out of particles.
bool ParticleEmitter::ended() const {
    if (!burstDone_)
        return false;
    const bool emissionOver = interrupted || (!looping() && time_ >= definition_->duration);
    return emissionOver && particleCount() == 0;
}

int ParticleEmitter::particleCount() const {
    size_t n = 0;
    for (const ParticleKindState& kind : kinds_)
        n += kind.particles.size();
    return static_cast<int>(n);
}

void ParticleEmitter::advance(double milliseconds) {
    // Written as a negated comparison so that NaN, like a negative step, becomes 0.
    if (!(milliseconds > 0.0))
        milliseconds = 0.0;
    time_ = std::min(time_ + std::min(milliseconds, kMaxStepMs), kMaxClockMs);
    for (ParticleKindState& kind : kinds_) {
        const double now = time_;
        // The dead go before the births, so their places count as free under maxAlive.
        auto dead = std::remove_if(kind.particles.begin(), kind.particles.end(),
                                   [now](const Particle& p) { return now - p.birth >= p.life; });
        kind.particles.erase(dead, kind.particles.end());
    }
    if (!burstDone_) {
        burstDone_ = true;
        for (size_t i = 0; i < kinds_.size(); ++i)
            spawnBurst(static_cast<int>(i));
    }
    for (size_t i = 0; i < kinds_.size(); ++i)
        spawnByRate(static_cast<int>(i));
}

void ParticleEmitter::spawnBurst(int kindIndex) {
    const EffectParticleType& type = definition_->types[static_cast<size_t>(kindIndex)];
    ParticleKindState& kind = kinds_[static_cast<size_t>(kindIndex)];
    if (interrupted) {
        // The draws of the dropped burst are still used up, so later particles get the same values
        // as without the interruption.
        kind.random.skip(static_cast<uint64_t>(type.burst) * kDrawsPerParticle);
        return;
    }
    for (int b = 0; b < type.burst; ++b)
        spawnSlot(kindIndex, 0.0);
}

// Slot k is born at k times the interval. This spawns the slots that fell due since the last call,
// however long the step was.
void ParticleEmitter::spawnByRate(int kindIndex) {
    const EffectParticleType& type = definition_->types[static_cast<size_t>(kindIndex)];
    ParticleKindState& kind = kinds_[static_cast<size_t>(kindIndex)];
    if (!(type.rate > 0.0f))
        return;
    const double interval = 1000.0 / static_cast<double>(type.rate);
    // The slots born by now: k x interval <= time.
    int64_t end = static_cast<int64_t>(std::floor(time_ / interval)) + 1;
    while (end > 0 && static_cast<double>(end - 1) * interval > time_)
        --end;
    while (static_cast<double>(end) * interval <= time_)
        ++end;
    if (!looping()) {
        // In one pass only slots born before the end of the emission.
        int64_t last = static_cast<int64_t>(std::ceil(definition_->duration / interval));
        while (last > 0 && static_cast<double>(last - 1) * interval >= definition_->duration)
            --last;
        while (static_cast<double>(last) * interval < definition_->duration)
            ++last;
        end = std::min(end, last);
    }
    // Also covers a switch from looping to a single pass, where the end can fall behind slots
    // already handled. It guarantees first <= end for the clamp below.
    if (end <= kind.nextSlot)
        return;
    int64_t first = kind.nextSlot;
    if (!interrupted) {
        // Slots whose particle is dead by now whatever its drawn life.
        const double oldest = time_ - static_cast<double>(type.life + type.lifeSpread);
        if (oldest >= 0.0) {
            const int64_t dead = static_cast<int64_t>(std::floor(oldest / interval)) + 1;
            first = std::clamp(dead, first, end);
        }
    } else {
        first = end;
    }
    kind.random.skip(static_cast<uint64_t>(first - kind.nextSlot) * kDrawsPerParticle);
    int64_t k = first;
    for (; k < end; ++k) {
        if (static_cast<int>(kind.particles.size()) >= type.maxAlive)
            break;
        spawnSlot(kindIndex, static_cast<double>(k) * interval);
    }
    // Slots cut off by maxAlive are lost rather than delayed, but their draws are still consumed.
    kind.random.skip(static_cast<uint64_t>(end - k) * kDrawsPerParticle);
    kind.nextSlot = end;
}

void ParticleEmitter::spawnSlot(int kindIndex, double birth) {
    const EffectParticleType& type = definition_->types[static_cast<size_t>(kindIndex)];
    ParticleKindState& kind = kinds_[static_cast<size_t>(kindIndex)];
    // All draws are taken before any early return and whatever the shape needs, which keeps the
    // stream in step with the skips in the callers.
    float draw[kDrawsPerParticle];
    for (float& d : draw)
        d = kind.random.unit();
    // Maps a draw to plus or minus the spread: life 1000 and spread 200 give 800 at 0 and 1100 at
    // 0.75. The floor of 1 ms also keeps the division by life in vertices away from zero.
    const float life = std::max(1.0f, type.life + type.lifeSpread * (draw[0] * 2.0f - 1.0f));
    if (time_ - birth >= static_cast<double>(life))
        return;
    if (static_cast<int>(kind.particles.size()) >= type.maxAlive)
        return;

    const EffectEmitter& def = *definition_;
    Particle p;
    p.birth = birth;
    // Motion counts from the slot's own birth time, so particles born within one long step appear
    // spread along their paths.
    p.reference = birth;
    p.life = life;
    const float speed = (type.speed + type.speedSpread * (draw[1] * 2.0f - 1.0f)) * scale_;
    const float heading = type.direction + direction_ + type.directionSpread * (draw[2] * 2.0f - 1.0f);
    p.size = std::max(0.0f, type.size + type.sizeSpread * (draw[3] * 2.0f - 1.0f)) * scale_;
    p.spin = type.spin + type.spinSpread * (draw[4] * 2.0f - 1.0f);
    p.angle = type.angle + type.angleSpread * (draw[5] * 2.0f - 1.0f);

    float sine = 0.0f, cosine = 1.0f;
    sinCosDegrees(heading, sine, cosine);
    p.vx = speed * cosine + type.windX * scale_;
    // The minus is there because y grows downwards: a heading of 90 degrees moves up.
    p.vy = -speed * sine + type.windY * scale_;
    p.ax = type.gravityX * scale_;
    p.ay = type.gravityY * scale_;

    float ox = 0.0f, oy = 0.0f;
    switch (def.shape) {
    case EmitterShape::Point:
        break;
    case EmitterShape::Line:
        ox = def.shapeWidth * (draw[6] - 0.5f);
        break;
    case EmitterShape::Rectangle:
        ox = def.shapeWidth * (draw[6] - 0.5f);
        oy = def.shapeHeight * (draw[7] - 0.5f);
        break;
    case EmitterShape::Circle: {
        // The square root spreads points evenly over the area: a draw of 0.25 gives half the
        // radius, which encloses a quarter of the disc. The width serves as the radius here, while
        // for a line it is the full length.
        const float radius = def.shapeWidth * std::sqrt(draw[6]);
        float s = 0.0f, c = 1.0f;
        sinCosDegrees(draw[7] * 360.0f, s, c);
        ox = radius * c;
        oy = -radius * s;
        break;
    }
    }
    if (direction_ != 0.0f) {
        float s = 0.0f, c = 1.0f;
        sinCosDegrees(direction_, s, c);
        turn(ox, oy, s, c);
    }
    p.x = x_ + ox * scale_;
    p.y = y_ + oy * scale_;
    kind.particles.push_back(p);
}

// Changes nothing in the emitter, so it can be called repeatedly between updates.
void ParticleEmitter::vertices(const EffectParticleType& kind, const Particle& p, const float uv[4],
                               MagicParticleVertices& out) const {
    const float since = static_cast<float>((time_ - p.reference) * 0.001);
    const float cx = p.x + p.vx * since + 0.5f * p.ax * since * since;
    const float cy = p.y + p.vy * since + 0.5f * p.ay * since * since;
    // The step of the life curves; a particle not yet retired counts as at its end.
    const float lived = static_cast<float>(time_ - p.birth) / p.life * static_cast<float>(kLifeSteps);
    // Limited while still a float, since converting a value too large for an int is undefined. A
    // quarter of the life gives a quarter of kLifeSteps.
    const int step =
        lived >= 0.0f ? static_cast<int>(std::min(lived, static_cast<float>(kLifeSteps - 1))) : 0;
    const float half = 0.5f * p.size * kind.sizes[static_cast<size_t>(step)];
    float sine = 0.0f, cosine = 1.0f;
    sinCosDegrees(p.angle + p.spin * since, sine, cosine);
    // Before the turn the corners run top left, top right, bottom right, bottom left. The uv array
    // is read as left, top, right, bottom.
    static const float kCornerX[4] = {-1.0f, 1.0f, 1.0f, -1.0f};
    static const float kCornerY[4] = {-1.0f, -1.0f, 1.0f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        float dx = kCornerX[i] * half, dy = kCornerY[i] * half;
        turn(dx, dy, sine, cosine);
        out.corners[i].x = cx + dx;
        out.corners[i].y = cy + dy;
        out.corners[i].u = kCornerX[i] < 0.0f ? uv[0] : uv[2];
        out.corners[i].v = kCornerY[i] < 0.0f ? uv[1] : uv[3];
    }
    out.color = kind.colors[static_cast<size_t>(step)];
}

} // namespace Platform::Particles
