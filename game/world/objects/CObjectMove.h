#pragma once
// The move of a scene object toward a target point, a fixed step per update after its delay.
// An object with a particle emitter moves in even sub-steps and carries the emitter along each,
// so that its particles leave an even trail along a straight line or, with an arc height, an
// arc lifted to the left of the way. The object steps it once per update.
#include "game/foundation/geometry/CVector2.h"
#include "game/world/objects/CFloatDelay.h"

class CObjectEmitter;
class CObjectMoveHost;

class CObjectMove {
public:
    CObjectMove(CObjectMoveHost& host, CObjectEmitter& emitter) : host_(host), emitter_(emitter) {}

    // Toward (x, y) by step pixels per update after delay seconds; (0, 0) means no move.
    void MoveTo(float x, float y, float step, float delay);
    bool IsMoving() const { return target_.x != 0.0f || target_.y != 0.0f; }
    // Pixels per emitter sub-step (100 by default); 0 moves an emitter in whole steps.
    void SetTrailStep(float pixels) { trailStep_ = pixels; }
    // How far a trail's middle is lifted off the straight way; 0 for none.
    void SetArcHeight(float height) { arcHeight_ = height; }

    // One fixed update.
    void Update();

private:
    void TrailMove();

    CObjectMoveHost& host_;
    CObjectEmitter& emitter_;
    CVector2 target_;
    CVector2 start_;
    float step_ = 1.0f;
    CFloatDelay delay_;
    float trailStep_ = 100.0f;
    float arcHeight_ = 0.0f;
};
