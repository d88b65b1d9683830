#pragma once
// Animals under test: the level's role doubles with a small animal graph the test builds, an
// application double that serves one-pixel frames for the sequences the test names and hands
// out the recorded numbers the test queues, and the tuning of the animal kinds.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/image/RubaImage.h"
#include "game/foundation/queries/FrameSequences.h"
#include "game/foundation/queries/PathNames.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/world/route/CWayPoint.h"
#include "support/FakeGameServices.h"
#include "support/FakeLevel.h"

namespace animaltest {

class AnimalApp : public testsupport::FakeGameServices {
public:
    CImageEntry GetImage(const std::string& name, bool, bool, bool) override {
        auto found = entries.find(NormalizePath(name));
        return found != entries.end() ? found->second : CImageEntry();
    }
    std::map<std::string, CImageEntry> entries;
};

class AnimalTest : public ::testing::Test {
protected:
    AnimalTest() {
        std::vector<uint32_t> pixel(1, 0xFFFFFFFFu);
        image.SetBits(pixel.data(), 1, 1);
    }
    ~AnimalTest() override {
        gFrameSequenceCache.clear();
        ResetGameSettings();
    }

    // Frames prefix0000 ... prefix<count - 1>.
    void AddSequence(const std::string& prefix, int count) {
        for (int i = 0; i < count; ++i) {
            char number[16];
            std::snprintf(number, sizeof number, "%04d", i);
            CImageEntry& entry = app.entries[NormalizePath(prefix + number)];
            entry.name = prefix + number;
            entry.frameRect = IntRect(0, 0, 1, 1);
            entry.image = &image;
        }
    }
    // The stay animation and the five walk animations of the kind, each of that many frames.
    void AddKind(const std::string& kind, int stayFrames, int walkFrames, float walkSpeed, float frameRate,
                 float stayTime) {
        AddSequence("images/animals/" + kind + "/stay/stay_", stayFrames);
        for (const char* direction : {"up", "down", "right", "right_up", "right_down"}) {
            const std::string name = std::string("walk_") + direction;
            AddSequence("images/animals/" + kind + "/walk/" + name + "/" + name + "_", walkFrames);
        }
        CPersonSettings& settings = gPersonSettings[kind];
        settings.walkSpeed = walkSpeed;
        settings.frameRate = frameRate;
        settings.stayTime = stayTime;
    }
    // A node of the animal graph, linked both ways to the ones given.
    CWayPoint* AddNode(float x, float y, std::initializer_list<CWayPoint*> links = {}) {
        nodes.push_back(std::make_unique<CWayPoint>(x, y, static_cast<int>(nodes.size()), nullptr));
        CWayPoint* node = nodes.back().get();
        for (CWayPoint* other : links) {
            node->AddNeighbour(other);
            other->AddNeighbour(node);
        }
        level.routes.animalWayPoints.push_back(node);
        return node;
    }

    AnimalApp app;
    Ruba::RubaImage image;
    testsupport::FakeLevel level;
    std::vector<std::unique_ptr<CWayPoint>> nodes;
};

} // namespace animaltest
