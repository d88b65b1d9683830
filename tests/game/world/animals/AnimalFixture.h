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
#include "game/foundation/catalogues/FrameSequences.h"
#include "game/foundation/texts/PathNames.h"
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

// The doubles and pictures; the globals the animals touch are put back when it goes.
class AnimalWorld {
public:
    AnimalWorld() {
        std::vector<uint32_t> pixel(1, 0xFFFFFFFFu);
        image.SetBits(pixel.data(), 1, 1);
    }
    ~AnimalWorld() {
        gFrameSequenceCache.clear();
        ResetGameSettings();
    }

    // Frames prefix0000 ... prefix<count - 1>, all showing the picture given (by default a
    // white pixel).
    void AddSequence(const std::string& prefix, int count, Ruba::RubaImage* picture = nullptr) {
        for (int i = 0; i < count; ++i) {
            char number[16];
            std::snprintf(number, sizeof number, "%04d", i);
            CImageEntry& entry = app.entries[NormalizePath(prefix + number)];
            entry.name = prefix + number;
            Ruba::RubaImage* shown = picture ? picture : &image;
            entry.frameRect = IntRect(0, 0, shown->GetWidth(), shown->GetHeight());
            entry.image = shown;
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

class AnimalTest : public ::testing::Test, public AnimalWorld {};

} // namespace animaltest
