/*
 * Moves the animated objects of a dialog board between talking and standing by queueing the
 * partner of each one's current animation file as its next change. The running clip is taken out
 * of its loop first, so that it can end and make way for the queued one. No talking state is
 * stored here: it is read back from the animations themselves.
 */
#include "game/world/board/SpeakerAnimations.h"

#include <string>

#include "game/world/animation/CAnimation.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/objects/CDrawableObject.h"

namespace {

// The speed of a talking animation.
constexpr float kTalkingSpeed = 2.0f;
// "talk.anm" and "stay.anm" replace this many characters at the end of the file name.
constexpr size_t kSuffixLength = 8;

void SwitchSpeakers(Ruba::CBaseBoard& board, bool talking) {
    for (Ruba::CDrawableObject* object : board.GetObjects()) {
        CAnimation* animation = object->GetAnimation();
        if (animation == nullptr)
            continue;
        animation->SetReturnWhenFinished(true);
        animation->SetLooped(false);
        if (talking)
            animation->SetSpeedFactor(kTalkingSpeed);
        std::string file = animation->GetFileName();
        // Keeps the unsigned subtraction below from wrapping. Looping was already switched off
        // above, so an object with such a short name still loses its loop.
        if (file.size() <= kSuffixLength)
            continue;
        // "hero_stay.anm" has 13 characters: the first 5 are kept, and the new ending gives
        // "hero_talk.anm".
        file.replace(file.size() - kSuffixLength, kSuffixLength, talking ? "talk.anm" : "stay.anm");
        object->Changes().Clear();
        object->Changes().Queue(true, file, 0.0f, true);
    }
}

} // namespace

bool IsSpeakerTalking(Ruba::CBaseBoard& board) {
    for (const Ruba::CDrawableObject* object : board.GetObjects())
        if (const CAnimation* animation = object->GetAnimation())
            return animation->GetShortName().find("_talk") != std::string::npos;
    return false;
}

void SetSpeakersTalking(Ruba::CBaseBoard& board) {
    SwitchSpeakers(board, true);
}

void SetSpeakersSilent(Ruba::CBaseBoard& board) {
    SwitchSpeakers(board, false);
}

void ResetObjectsAnimations(Ruba::CBaseBoard& board) {
    for (Ruba::CDrawableObject* object : board.GetObjects()) {
        object->Changes().Clear();
        if (CAnimation* animation = object->GetAnimation()) {
            animation->SetLooped(true);
            animation->SetSpeedFactor(1.0f);
        }
    }
}

void SetObjectsAnimationFrame(Ruba::CBaseBoard& board, int frame) {
    for (Ruba::CDrawableObject* object : board.GetObjects())
        if (CAnimation* animation = object->GetAnimation())
            animation->SetFrame(static_cast<float>(frame));
}
