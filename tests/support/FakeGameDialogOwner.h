#pragma once
// A stand-in for the level that owns an in-game dialog: what it answers are fields the test
// sets (still on the screen, objects by kind, the add-worker button), and every action the
// dialog asks of it is recorded in order. Handed over as Plain(), it is an owner that is no
// level, as the town map is.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/screens/gamedialog/CLevelDialogOwner.h"

namespace testsupport {

class FakeGameDialogOwner : public CLevelDialogOwner {
public:
    struct Task {
        int id = 0;
        bool layOut = false;
        bool operator==(const Task& other) const { return id == other.id && layOut == other.layOut; }
    };

    // The owner as one that answers no level question.
    CGameDialogOwner& Plain() { return *this; }
    bool IsCurrentBoard() override { return current; }
    CInteractionObj* FindOrderableObject(const std::string& kind, int order) override {
        lookups.push_back("orderable " + kind + " " + std::to_string(order));
        auto found = orderables.find(kind);
        return found == orderables.end() ? nullptr : found->second;
    }
    CInteractionObj* FindBuildingOfType(const std::string& type) override {
        lookups.push_back("building " + type);
        auto found = buildings.find(type);
        return found == buildings.end() ? nullptr : found->second;
    }
    bool GetActionButtonCenter(int action, float& x, float& y) override {
        buttonsAsked.push_back(action);
        if (!hasActionButton)
            return false;
        x = actionButtonX;
        y = actionButtonY;
        return true;
    }
    void ClearSelection() override { calls.push_back("ClearSelection"); }
    void ActivateTask(int id, bool layOut) override {
        tasks.push_back(Task{id, layOut});
        if (onActivateTask)
            onActivateTask(id);
    }
    void WakeActiveRobber() override { calls.push_back("WakeActiveRobber"); }
    void ReviveSceneObject(const std::string& name) override { calls.push_back("Revive " + name); }

    // The fixtures hand the owner over as Plain() (the town's way).
    bool town = false;
    bool current = true;
    std::map<std::string, CInteractionObj*> orderables; // by kind, not owned
    std::map<std::string, CInteractionObj*> buildings;  // by type, not owned
    bool hasActionButton = false;
    float actionButtonX = 0.0f;
    float actionButtonY = 0.0f;
    // Runs after each goal is recorded (a goal that completes the level opens a dialog).
    std::function<void(int)> onActivateTask;

    std::vector<std::string> lookups;
    std::vector<int> buttonsAsked;
    std::vector<Task> tasks;
    std::vector<std::string> calls;
};

} // namespace testsupport
