#pragma once
// What the person tests share: the application and level doubles, frames put straight into
// the frame-sequence cache (no image files), a settings file of a few lines, a way-point graph
// the test builds node by node, and an interaction object whose answers the test sets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/foundation/catalogues/FrameSequences.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/world/interaction/CInteractionObj.h"
#include "game/world/persons/CPerson.h"
#include "game/world/persons/CPersonShelter.h"
#include "game/world/route/CWayPoint.h"
#include "support/FakeGameServices.h"
#include "support/FakeLevel.h"
#include "support/TempFolder.h"

namespace persontest {

// A target whose answers the test sets; it records the visitor and shelter calls.
class TestTarget : public CInteractionObj, public CPersonShelter {
public:
    TestTarget(float x, float y, const std::string& kind) : CInteractionObj(x, y, kind) {}

    bool CanAcceptOrder(bool, bool, bool) override { return acceptsOrder; }
    // Each call is one work step; the work ends at the workSteps-th call of any person.
    bool DoWork(CPerson&) override { return ++workCalls >= workSteps; }
    std::string GetInteractionName() override { return interactionName; }
    bool PayForAction(int) override { return true; }
    void RefundAction(int action) override { calls.push_back("RefundAction " + std::to_string(action)); }
    void RequestRelease(bool release) override {
        calls.push_back(release ? "RequestRelease 1" : "RequestRelease 0");
    }
    bool ShowsWorkerAtWork() override { return showsWorker; }
    void ShowTutorialHint(CPerson&) override { calls.push_back("ShowTutorialHint"); }
    bool IsCampStanding() override { return campStanding; }
    void DrawQueueIcon(Ruba::Graphics&) override {}
    void AddVisitorOfKind(const std::string& kind) override { calls.push_back("AddVisitorOfKind " + kind); }
    void RemoveVisitorOfKind(const std::string& kind) override {
        calls.push_back("RemoveVisitorOfKind " + kind);
    }
    int GetWorkersForState() override { return workersForState; }
    bool IsLongConstruction() override { return longConstruction; }
    bool IsUnbuilt() override { return unbuilt; }
    bool IsBlocked() override { return blockedWork; }
    bool ForcesInteractionDirection() override { return forcesDirection; }
    CInteractionObjKind GetObjectKind() override { return kObjectPersonTarget; }
    void BindWayPoints() override {}
    int GetCursorType() override { return kCursorPointer; }
    void AddExpectedPerson(const std::string& kind) override { calls.push_back("AddExpectedPerson " + kind); }
    void RemoveExpectedPerson(const std::string& kind) override {
        calls.push_back("RemoveExpectedPerson " + kind);
    }

    std::string interactionName = "chop_tree";
    int workSteps = 1000000;
    int workCalls = 0;
    bool showsWorker = true;
    bool acceptsOrder = true;
    bool campStanding = false;
    int workersForState = 1;
    bool longConstruction = false;
    bool unbuilt = false;
    bool blockedWork = false;
    bool forcesDirection = false;
    std::vector<std::string> calls;
};

class PersonTest : public ::testing::Test {
public:
    PersonTest() {
        ResetGameSettings();
        gFrameSequenceCache.clear();
    }
    ~PersonTest() override {
        ResetGameSettings();
        gFrameSequenceCache.clear();
    }

    // count frames under the prefix (the images themselves are not needed).
    void Frames(const std::string& prefix, int count) {
        gFrameSequenceCache[prefix] = std::vector<CImageEntry>(static_cast<size_t>(count));
    }
    void Settings(const std::string& xml) { LoadGameSettings(folder.write("data/game_settings.xml", xml)); }

    CWayPoint* Node(float x, float y, int id) {
        nodes.push_back(std::make_unique<CWayPoint>(x, y, id, nullptr));
        level.routes.mainWayPoints.push_back(nodes.back().get());
        return nodes.back().get();
    }
    static void Link(CWayPoint* a, CWayPoint* b) {
        a->AddNeighbour(b);
        b->AddNeighbour(a);
    }

    std::unique_ptr<CPerson> Make(const std::string& kind, const std::vector<int>& linkedIds = {}) {
        return std::make_unique<CPerson>(level.context, nullptr, nullptr, kind, linkedIds);
    }
    // Updates until the state is no longer the given one; the updates taken (limit + 1 when it
    // never changed).
    static int UpdateWhile(CPerson& person, CPersonState state, int limit = 10000) {
        for (int i = 1; i <= limit; ++i) {
            person.Update(nullptr);
            if (person.Orders().GetState() != state)
                return i;
        }
        return limit + 1;
    }

    testsupport::TempFolder folder;
    testsupport::FakeGameServices app;
    testsupport::FakeLevel level;
    std::vector<std::unique_ptr<CWayPoint>> nodes;
};

} // namespace persontest
