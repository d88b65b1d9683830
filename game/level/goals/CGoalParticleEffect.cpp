#include "game/level/goals/CGoalParticleEffect.h"

#include "framework/particles/MP_Emitter.h"
#include "game/foundation/app/CEmitterSource.h"
#include "game/world/objects/CDrawableObject.h"

namespace {

// Pixels per update of the flight to the entry and of the sweep along its text.
constexpr float kFlightStep = 5.0f;
constexpr float kSweepStep = 7.0f;
// The arc's height as a part of the flight's length.
constexpr float kArcPart = 0.2f;
// Emitter states: running, and no new particles while the live ones finish.
constexpr int kRunning = 1;
constexpr int kWindingDown = 2;
constexpr int kStopped = 0;
// The emitter's loop mode that restarts it when it ends.
constexpr int kLooped = 1;

} // namespace

CGoalParticleEffect::CGoalParticleEffect(float x, float y, float toX, float toY)
    : object_(std::make_unique<Ruba::CDrawableObject>(kEffectFile, nullptr)) {
    object_->Emitter().SetStopOnRemove(false);
    // The move carries the emitter along; drawing leaves it where the move put it.
    object_->Emitter().SetFollowsObject(false);
    object_->Move().SetTrailStep(1.0f);
    object_->SetPosition(x, y);
    if (MP_Emitter* emitter = object_->Emitter().Get()) {
        emitter->SetPosition(ParticlePosition{x, y, 0.0f});
        emitter->SetState(kRunning);
        emitter->SetLoopMode(kLooped);
    }
    object_->Move().SetArcHeight((CVector2(toX, toY) - CVector2(x, y)).Length() * kArcPart);
    object_->Move().MoveTo(toX, toY, kFlightStep, 0.0f);
}

std::unique_ptr<CGoalEffect> CGoalParticleEffect::Make(float x, float y, float toX, float toY) {
    return std::make_unique<CGoalParticleEffect>(x, y, toX, toY);
}

CGoalParticleEffect::~CGoalParticleEffect() {
    CEmitterSource::Get().ReleaseEmitter(object_->Emitter().Get());
}

void CGoalParticleEffect::Update() {
    object_->Update(false);
}

bool CGoalParticleEffect::IsMoving() const {
    return object_->Move().IsMoving();
}

void CGoalParticleEffect::SweepRight(float distance) {
    object_->Move().SetArcHeight(0.0f);
    const CVector2 at = object_->GetCentre();
    object_->Move().MoveTo(at.x + distance, at.y, kSweepStep, 0.0f);
}

bool CGoalParticleEffect::IsEmitting() const {
    const MP_Emitter* emitter = object_->Emitter().Get();
    return emitter != nullptr && emitter->GetState() == kRunning;
}

void CGoalParticleEffect::StopEmitting() {
    if (MP_Emitter* emitter = object_->Emitter().Get())
        emitter->SetState(kWindingDown);
}

bool CGoalParticleEffect::IsFinished() const {
    const MP_Emitter* emitter = object_->Emitter().Get();
    return emitter == nullptr || emitter->GetState() == kStopped;
}

void CGoalParticleEffect::Draw(Ruba::Graphics& graphics) {
    object_->Draw(graphics);
}
