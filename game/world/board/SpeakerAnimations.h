#pragma once
// The speakers of a dialog's scene: the scene objects of a small board whose keyframe
// animations come in pairs named ..._stay.anm and ..._talk.anm, switched between talking and
// standing as the dialog's text runs.
namespace Ruba {
class CBaseBoard;
}

// The first object with a keyframe animation decides: its animation's short name contains
// "_talk". No animated object: false.
bool IsSpeakerTalking(Ruba::CBaseBoard& board);
// Every animated object plays its "..._talk.anm" (at double speed) or "..._stay.anm" next,
// once its current animation ends; names of 8 characters or fewer are left alone.
void SetSpeakersTalking(Ruba::CBaseBoard& board);
void SetSpeakersSilent(Ruba::CBaseBoard& board);
// Clears every object's queued changes; animations loop again at normal speed.
void ResetObjectsAnimations(Ruba::CBaseBoard& board);
// Every animation jumps to the frame (held inside its frames).
void SetObjectsAnimationFrame(Ruba::CBaseBoard& board, int frame);
