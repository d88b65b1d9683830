/*
 * Answers questions about the level's persons from public fields that a test fills in, and logs
 * what was asked. Most methods append to calls before they answer, while the searches for the
 * nearest hostile go to searches instead, so the order between the two logs is not kept. The plain
 * worker counts, the no-person zone and the walk delay are answered without a trace. Operations
 * such as recalling or stationing persons leave the answer fields as they are; only taking a happy
 * path uses one up.
 */
#pragma once
// A stand-in for the level's persons: the counts and the persons found are answers the test
// sets; every operation is recorded by name, with the objects and persons it was given.
#include <string>
#include <vector>

#include "game/world/roles/CLevelPersons.h"

namespace testsupport {

class FakeLevelPersons : public CLevelPersons {
public:
    // The pointers are untyped so that one record can hold objects, buildings and persons alike.
    // They serve for comparing addresses and do not keep the object alive.
    struct Call {
        std::string name;
        const void* first = nullptr;  // the object, building or person the call names first
        const void* second = nullptr; // the second one, if any
        // Also carries a flag as a word: "skip_robbers" or "screen" when the flag was true, empty
        // when it was false.
        std::string text;             // a kind name
    };
    struct Search {
        std::string name; // FindNearestWolf or FindNearestRobber
        float x = 0.0f;
        float y = 0.0f;
        float radiusSquared = 0.0f;
        const CPerson* excluded = nullptr;
        bool skipInactive = false;
    };

    CPerson* AddPerson(CInteractionObj* object, const std::string& kind) override {
        Record("AddPerson", object, nullptr, kind);
        return addedPerson;
    }
    // The four worker counts are separate fields with no arithmetic between them: setting workers
    // to 3 leaves workerCount and freeWorkers at 0.
    int GetWorkerCount() override { return workerCount; }
    int GetMaxWorkers() override { return maxWorkers; }
    int CountWorkers() override { return workers; }
    int CountFreeWorkers() override { return freeWorkers; }
    int CountPersonsWorkingAt(const CInteractionObj* object) override {
        Record("CountPersonsWorkingAt", object);
        // Comes from its own field, not from the size of workingPersons, so a test that needs both
        // to agree must set both.
        return personsWorkingAt;
    }
    int CountPersonsTargeting(const CInteractionObj* object, bool skipRobbers) override {
        Record("CountPersonsTargeting", object, nullptr, skipRobbers ? "skip_robbers" : "");
        return personsTargeting;
    }
    CPerson* FindPersonWorkingAt(const CInteractionObj* object) override {
        Record("FindPersonWorkingAt", object);
        return workingPersons.empty() ? nullptr : workingPersons.front();
    }
    void CollectPersonsWorkingAt(std::vector<CPerson*>& out, const CInteractionObj* object) override {
        Record("CollectPersonsWorkingAt", object);
        // Appends without clearing: if out already holds one person and workingPersons has two,
        // out ends with three.
        out.insert(out.end(), workingPersons.begin(), workingPersons.end());
    }
    void RecallPersonsFrom(CBuilding* building) override { Record("RecallPersonsFrom", building); }
    void StopPersonsHeadingTo(CInteractionObj* object, CPerson* person) override {
        Record("StopPersonsHeadingTo", object, person);
    }
    bool IsPersonStationed(const CPerson* person) override {
        Record("IsPersonStationed", person);
        return stationed;
    }
    void SetBuildingOccupant(CBuilding* building, CPerson* person) override {
        Record("SetBuildingOccupant", building, person);
    }
    // Recorded under the kind's name: FindNearestWolf or FindNearestRobber.
    CPerson* FindNearestHostile(Hostile kind, float x, float y, float radiusSquared, const CPerson* excluded,
                                bool skipInactive) override {
        // Any kind other than kWolf is logged and answered as a robber.
        const bool wolf = kind == Hostile::kWolf;
        searches.push_back(Search{wolf ? "FindNearestWolf" : "FindNearestRobber", x, y, radiusSquared,
                                  excluded, skipInactive});
        // The radius, the excluded person and skipInactive are only recorded. The preset person is
        // returned even if it is the excluded one.
        return wolf ? nearestWolf : nearestRobber;
    }
    CPerson* FindActiveRobber(bool screenTest) override {
        Record("FindActiveRobber", nullptr, nullptr, screenTest ? "screen" : "");
        return activeRobber;
    }
    void OnHostileEngaged(Hostile kind, CPerson* hero, CPerson* hostile) override {
        Record(kind == Hostile::kWolf ? "OnWolfEngaged" : "OnRobberEngaged", hero, hostile);
    }
    bool IsInNoPersonZone(float, float) override { return inNoPersonZone; }
    CWayPoint* TakeNextHappyPath() override {
        // Logged before the empty check, so a request that gets null still counts.
        Record("TakeNextHappyPath");
        if (happyPaths.empty())
            return nullptr;
        // The pointer is copied out before the erase shifts the list. With two paths A and B, the
        // calls return A, then B, then null.
        CWayPoint* next = happyPaths.front();
        happyPaths.erase(happyPaths.begin());
        return next;
    }
    float GetHappyWalkDelay() override { return happyWalkDelay; }

    // Answers.
    CPerson* addedPerson = nullptr; // not owned
    int workerCount = 0;
    int maxWorkers = 0;
    int workers = 0;
    int freeWorkers = 0;
    int personsWorkingAt = 0;
    int personsTargeting = 0;
    std::vector<CPerson*> workingPersons; // not owned
    bool stationed = false;
    CPerson* nearestWolf = nullptr;
    CPerson* nearestRobber = nullptr;
    CPerson* activeRobber = nullptr;
    bool inNoPersonZone = false;
    std::vector<CWayPoint*> happyPaths; // handed out from the front
    float happyWalkDelay = 0.0f;

    std::vector<Call> calls;
    std::vector<Search> searches;

private:
    void Record(const char* name, const void* first = nullptr, const void* second = nullptr,
                const std::string& text = std::string()) {
        calls.push_back(Call{name, first, second, text});
    }
};

} // namespace testsupport
