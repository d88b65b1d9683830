#pragma once
// The image and keyframe-animation changes a scene object waits to make: one delayed change of
// image (a later ChangeImage replaces it), and a queue of changes that run one after another,
// each after its own delay once no keyframe animation holds the object. The object counts
// them down in its update and carries out what falls due.
#include <optional>
#include <string>
#include <vector>

#include "game/world/objects/CFloatDelay.h"

class CImageChangeQueue {
public:
    // A change of image or keyframe animation waiting its turn.
    struct QueuedChange {
        bool flag = false; // the animation's looped flag
        std::string name;  // an image name, or an .anm file
        CFloatDelay delay;
        bool useAnimationCall = false; // PlayAnimation instead of AttachAnimation; whole path
    };
    // A change of image waiting for its delay.
    struct PendingImageChange {
        std::string name;
        CFloatDelay delay;
        bool keepOld = false;
        bool wholePath = false;
    };

    void Queue(bool flag, const std::string& name, float delay, bool useAnimationCall);
    void Clear() { queued_.clear(); }
    const std::vector<QueuedChange>& GetQueued() const { return queued_; }
    // Counts the first queued change down and hands it over once its delay is over.
    std::optional<QueuedChange> TickFront();
    // Hands the first queued change over when its delay is already over.
    std::optional<QueuedChange> TakeReady();

    void SetPending(const std::string& name, float delay, bool keepOld, bool wholePath);
    // Forgets an image change still waiting for its delay.
    void ClearPending() { pending_.reset(); }
    bool HasPending() const { return pending_.has_value(); }
    const std::string& GetPendingName() const;
    // Counts the delayed change down and hands it over once its delay is over.
    std::optional<PendingImageChange> TickPending();

private:
    QueuedChange PopFront();

    std::vector<QueuedChange> queued_;
    std::optional<PendingImageChange> pending_;
};
