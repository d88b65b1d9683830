#pragma once
// The completion effect of a goal as a scene object of its own: the particle effect
// "task_completed.emt", started and looped where the goal was met, flying to the goal's entry
// on an arc a fifth as high as the way is long, trailing its particles one pixel at a time.
// Its emitter is given back to the application's pool when the effect is deleted. Without
// that effect in the effect files the object still flies, but shows and emits nothing.
#include <memory>

#include "game/level/goals/CGoalEffect.h"

namespace Ruba {
class CDrawableObject;
}

class CGoalParticleEffect : public CGoalEffect {
public:
    static constexpr const char* kEffectFile = "task_completed.emt";

    CGoalParticleEffect(float x, float y, float toX, float toY);
    // The goals' maker of completion effects in a level.
    static std::unique_ptr<CGoalEffect> Make(float x, float y, float toX, float toY);
    ~CGoalParticleEffect() override;
    CGoalParticleEffect(const CGoalParticleEffect&) = delete;
    CGoalParticleEffect& operator=(const CGoalParticleEffect&) = delete;

    void Update() override;
    bool IsMoving() const override;
    void SweepRight(float distance) override;
    bool IsEmitting() const override;
    void StopEmitting() override;
    bool IsFinished() const override;
    void Draw(Ruba::Graphics& graphics) override;

    const Ruba::CDrawableObject& GetObject() const { return *object_; }

private:
    std::unique_ptr<Ruba::CDrawableObject> object_;
};
