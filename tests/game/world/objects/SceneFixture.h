#pragma once
// Scene objects under test: an application double whose image lookup serves pictures made in
// memory by their normalised names, a board double, and XML elements parsed from text.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/image/RubaImage.h"
#include "game/foundation/catalogues/FrameSequences.h"
#include "game/foundation/geometry/SceneCamera.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/foundation/xml/CXmlNode.h"
#include "game/foundation/xml/XmlTree.h"
#include "game/world/animation/CAnimationCache.h"
#include "game/world/objects/CDrawableObject.h"
#include "support/FakeGameServices.h"
#include "support/FakeSceneBoard.h"

namespace scenetest {

class SceneApp : public testsupport::FakeGameServices {
public:
    CImageEntry GetImage(const std::string& name, bool, bool fallback, bool) override {
        imagesAsked.push_back(name);
        auto found = entries.find(NormalizePath(name));
        if (found != entries.end())
            return found->second;
        return fallback ? entries[NormalizePath("images/no_image")] : CImageEntry();
    }
    std::map<std::string, CImageEntry> entries;
};

// The application and board doubles with their pictures; the globals the objects touch are
// put back when it goes.
class SceneWorld {
public:
    SceneWorld() {
        AddImage("images/no_image", 4, 4, 0xFFFF00FFu);
        AddImage("images/ps", 8, 8, 0xFF00FF00u);
    }
    ~SceneWorld() {
        gDeferActionEmitters = false;
        gFrameSequenceCache.clear();
        ResetGameSettings();
        DestroyAnimationCache();
        gSceneScaleX = gSceneScaleY = 1.0f;
        gSceneShiftX = gSceneShiftY = 0.0f;
    }

    // A picture of one colour (0xAARRGGBB), optionally a grid of cells played at a delay.
    CImageEntry& AddImage(const std::string& name, int width, int height, uint32_t argb, int rows = 1,
                          int columns = 1, float frameDelay = 1.0f) {
        auto image = std::make_unique<Ruba::RubaImage>();
        const uint32_t engine = (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
        std::vector<uint32_t> pixels(static_cast<size_t>(width * height), engine);
        image->SetBits(pixels.data(), width, height);
        CImageEntry& entry = app.entries[NormalizePath(name)];
        entry = CImageEntry();
        entry.name = name;
        entry.frameRect = IntRect(0, 0, width, height);
        entry.rows = rows;
        entry.columns = columns;
        entry.animation.frameDelay = frameDelay;
        entry.image = image.get();
        images.push_back(std::move(image));
        return entry;
    }
    // Frames prefix0000 ... of one size, each its own colour.
    void AddSequence(const std::string& prefix, int count, int width, int height, float frameDelay) {
        for (int i = 0; i < count; ++i) {
            char number[16];
            std::snprintf(number, sizeof number, "%04d", i);
            AddImage(prefix + number, width, height, 0xFF000000u | static_cast<uint32_t>(i * 20), 1, 1,
                     frameDelay);
        }
    }
    static std::unique_ptr<CXmlNode> Element(const std::string& xml) {
        std::unique_ptr<CXmlNode> root = ParseXmlTree(xml.data(), xml.size());
        EXPECT_NE(root, nullptr) << xml;
        return root;
    }
    // An object read from one element, on the test board.
    std::unique_ptr<Ruba::CDrawableObject> FromXml(const std::string& attributes) {
        auto object = std::make_unique<Ruba::CDrawableObject>("", &board);
        object->LoadFromXml(*Element("<Object " + attributes + " />"));
        return object;
    }
    static void Step(Ruba::CDrawableObject& object, int updates, bool hovered = false) {
        for (int i = 0; i < updates; ++i)
            object.Update(hovered);
    }

    SceneApp app;
    testsupport::FakeSceneBoard board;
    std::vector<std::unique_ptr<Ruba::RubaImage>> images;
};

class SceneTest : public ::testing::Test, public SceneWorld {};

} // namespace scenetest
