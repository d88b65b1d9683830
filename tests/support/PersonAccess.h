#pragma once
// Puts a person straight into the situation a test of one step of its state machine starts
// from, by writing its parts' state as the state machine itself would. The game changes that
// state only through the person; tests that arrange a moment in the middle of a walk or a
// work cycle come here.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/world/persons/CPerson.h"

namespace testsupport {

class PersonAccess {
public:
    // Orders.
    static CPersonState& State(CPerson& p) { return p.Orders().state_; }
    static CInteractionObj*& Target(CPerson& p) { return p.Orders().target_; }
    static bool& FirstWorker(CPerson& p) { return p.Orders().firstWorker_; }
    static float& WinDelay(CPerson& p) { return p.Orders().winDelay_; }
    static float& IdleTimer(CPerson& p) { return p.Orders().idleTimer_; }
    // Motion.
    static CVector2& Position(CPerson& p) { return p.Motion().position_; }
    // Look.
    static CFrameAnimation*& Current(CPerson& p) { return p.Look().current_; }
    static float& Frame(CPerson& p) { return p.Look().frame_; }
    static int& Mirror(CPerson& p) { return p.Look().mirror_; }
    static std::string& AnimationName(CPerson& p) { return p.Look().animationName_; }
    static float& AnimSpeedFactor(CPerson& p) { return p.Look().animSpeedFactor_; }
    static std::vector<std::unique_ptr<CPersonBackAlpha>>& TrailImages(CPerson& p) {
        return p.Look().trailImages_;
    }
    // One of the look's frame sets by its name ("stay2", "walkUp", "frightRightDown", ...).
    static CFrameAnimation& Frames(CPerson& p, const std::string& name) {
        static const std::map<std::string, CFrameAnimation CDirectionalAnimation::*> kWalks = {
            {"walkUp", &CDirectionalAnimation::up},
            {"walkRightUp", &CDirectionalAnimation::rightUp},
            {"walkRightDown", &CDirectionalAnimation::rightDown},
            {"walkRight", &CDirectionalAnimation::right},
            {"walkDown", &CDirectionalAnimation::down},
        };
        if (auto walk = kWalks.find(name); walk != kWalks.end())
            return p.Look().walk_.*walk->second;
        static const std::map<std::string, CFrameAnimation CPersonLook::*> kSets = {
            {"frightUp", &CPersonLook::frightUp_},
            {"frightRightUp", &CPersonLook::frightRightUp_},
            {"frightRightDown", &CPersonLook::frightRightDown_},
            {"frightRight", &CPersonLook::frightRight_},
            {"frightDown", &CPersonLook::frightDown_},
            {"stay", &CPersonLook::stay_},
            {"stay2", &CPersonLook::stay2_},
            {"stayUp", &CPersonLook::stayUp_},
            {"happy1", &CPersonLook::happy1_},
            {"happy2", &CPersonLook::happy2_},
            {"attention", &CPersonLook::attention_},
            {"frozen", &CPersonLook::frozen_},
        };
        return p.Look().*kSets.at(name);
    }
    // Hostile.
    static bool& HomeFlag(CPerson& p) { return p.Hostile().homeFlag_; }
    static bool& Engaged(CPerson& p) { return p.Hostile().engaged_; }
    static float& RobberOnScreenTime(CPerson& p) { return p.Hostile().robberOnScreenTime_; }
    static int& FeedCost(CPerson& p) { return p.Hostile().feedCost_; }
};

} // namespace testsupport
