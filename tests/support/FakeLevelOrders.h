#pragma once
// A stand-in for the level's selection, buttons and order queue: the selection (and how long
// the pointer has been off it), the button sizes and the queue's answers are fields the test
// sets; every change is recorded by name with the object it names. ClearSelection forgets the
// selection as the level does.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/world/roles/CLevelOrders.h"
#include "game/world/roles/CWorldActionButtons.h"

namespace testsupport {

class FakeLevelOrders : public CLevelOrders, public CWorldActionButtons {
public:
    struct Call {
        std::string name;
        const void* object = nullptr;
        bool first = false;
        bool second = false;
    };

    CInteractionObj* GetSelectedObject() override { return selected; }
    CInteractionObj* GetHoveredObject() override { return hovered; }
    float GetSelectionAwayTime() override { return selectionAwayTime; }
    void ClearSelection(const CInteractionObj* object) override {
        Record("ClearSelection", object);
        if (selected == object)
            selected = nullptr;
    }
    void DropSelectionOnce() override { Record("DropSelectionOnce"); }
    void UpdateWorkerButtons(bool later) override { Record("UpdateWorkerButtons", nullptr, later); }
    bool IsMouseOverActionButton() const override {
        ++mouseOverActionButtonAsks;
        return mouseOverActionButton;
    }
    int GetActionButtonWidth(int action) const override {
        auto found = buttonSizes.find(action);
        return found == buttonSizes.end() ? 0 : found->second.first;
    }
    int GetActionButtonHeight(int action) const override {
        auto found = buttonSizes.find(action);
        return found == buttonSizes.end() ? 0 : found->second.second;
    }
    void DrawOrderIndicator(Ruba::Graphics&, CInteractionObj* object) override {
        Record("DrawOrderIndicator", object);
    }
    bool RemoveFromOrderQueue(CInteractionObj* object, bool keep, bool secondFlag) override {
        Record("RemoveFromOrderQueue", object, keep, secondFlag);
        return queued;
    }
    float GetWorkerHireProgress() const override { return hireProgress; }
    bool IsFlyingIconActive(uint64_t flight) override {
        Record("IsFlyingIconActive");
        askedFlights.push_back(flight);
        return iconsFlying;
    }

    std::vector<uint64_t> askedFlights;  // in the order asked
    CInteractionObj* selected = nullptr; // not owned
    CInteractionObj* hovered = nullptr;
    float selectionAwayTime = 0.0f;
    bool mouseOverActionButton = false;
    mutable int mouseOverActionButtonAsks = 0;      // not kept in calls: a question that changes nothing
    std::map<int, std::pair<int, int>> buttonSizes; // action -> width, height
    bool queued = false;
    bool iconsFlying = false;
    float hireProgress = 0.0f;

    std::vector<Call> calls;

private:
    void Record(const char* name, const void* object = nullptr, bool first = false, bool second = false) {
        calls.push_back(Call{name, object, first, second});
    }
};

} // namespace testsupport
