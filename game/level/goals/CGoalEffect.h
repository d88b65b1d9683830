#pragma once
// The particle effect that marks a finished goal: it flies from where the goal was met to the
// goal's task-panel entry, then sweeps along the entry's text and winds down. The goal that
// owns it drives it one update at a time; the goals make it with the maker they are handed
// (CGoalParticleEffect::Make in a level).
namespace Ruba {
class Graphics;
}

class CGoalEffect {
public:
    virtual ~CGoalEffect() = default;

    // One update of the move and the particles.
    virtual void Update() = 0;
    // Still on its way to the last point it was sent to.
    virtual bool IsMoving() const = 0;
    // Sends it from where it stands by distance pixels to the right, in a straight line.
    virtual void SweepRight(float distance) = 0;
    // New particles still appear.
    virtual bool IsEmitting() const = 0;
    // No new particles; the live ones finish.
    virtual void StopEmitting() = 0;
    // Every particle has gone: the effect may be deleted.
    virtual bool IsFinished() const = 0;
    virtual void Draw(Ruba::Graphics& graphics) = 0;
};
