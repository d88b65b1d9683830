// The cut scenes' backgrounds read by the world's own scene objects, over a copy of the data
// (reading keyframe files leaves binary copies beside them, which the reference must not get):
// every picture is the real one, not the stand-in for a missing image; pictures of cells get
// their grid from their description files; keyframe files load with the frames they were
// written with; and after a few seconds of updates the travellers have travelled.
#include <gtest/gtest.h>

#include "support/ZD3D9TestHost.h"

#include <cmath>

#include "SampleDataTestSupport.h"
#include "engine/system/ZSystem.h"
#include "game/foundation/catalogues/CImageCatalogue.h"
#include "game/foundation/catalogues/FrameSequences.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/level/supplyplane/CSupplyPlane.h"
#include "game/world/animation/CAnimation.h"
#include "game/world/animation/CAnimationCache.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/effects/CSupplyParcel.h"
#include "game/world/objects/CDrawableObject.h"
#include "support/FakeGameServices.h"
#include "support/FakeSceneBoard.h"
#include "support/TempFolder.h"

namespace {

using namespace sampledatatest;

class SampleDataScenes : public ::testing::Test {
protected:
    SampleDataScenes() : savedRenderer_(gRendererType) {
        gRendererType = ZSystem::kRendererD3D9;
        std::filesystem::copy(Reference(), copy_.path(), std::filesystem::copy_options::recursive);
        folder_ = std::make_unique<InFolder>(copy_.path());
        catalogue_.LoadDefaultImage();
        services_.catalogue = &catalogue_;
    }
    ~SampleDataScenes() override {
        gFrameSequenceCache.clear();
        DestroyAnimationCache();
        ResetGameSettings();
        folder_.reset();
        gRendererType = savedRenderer_;
    }

    int savedRenderer_;
    ZD3D9TestHost host_{32, 32};
    testsupport::TempFolder copy_;
    std::unique_ptr<InFolder> folder_;
    CImageCatalogue catalogue_;
    testsupport::FakeGameServices services_;
    testsupport::FakeSceneBoard board_;
};

TEST_F(SampleDataScenes, BackgroundsLoadAsLivingScenes) {
    for (const std::string background :
         {"data/cut_scenes/start_cut_scene/back_1.xml", "data/cut_scenes/start_cut_scene/back_2.xml"}) {
        SCOPED_TRACE(background);
        auto layout = LoadXmlTree(background);
        ASSERT_NE(layout, nullptr);
        std::vector<std::unique_ptr<Ruba::CDrawableObject>> objects;
        std::vector<CVector2> start;
        int travellers = 0;
        for (const auto& element : layout->children) {
            if (element->name != "Object")
                continue;
            const std::string image = Attr(*element, "image");
            SCOPED_TRACE(image);
            auto object = std::make_unique<Ruba::CDrawableObject>("", &board_);
            object->LoadFromXml(*element);
            if (image.find(".emt") == std::string::npos) {
                // The picture the object was given: the catalogue's entry for its image path.
                const CImageEntry entry = catalogue_.GetImage(object->GetImagePath(), false, true, false);
                ASSERT_NE(entry.image, nullptr);
                EXPECT_NE(entry.image, catalogue_.GetDefaultImage()) << "the stand-in for a missing picture";
                if (auto description = LoadXmlTree(image + ".xml")) {
                    EXPECT_EQ(entry.columns, std::atoi(Attr(*description, "cols").c_str()));
                    EXPECT_EQ(object->GetFrameWidth() * entry.columns, entry.frameRect.width);
                }
            }
            const std::string animation = Attr(*element, "animation");
            if (!animation.empty()) {
                Keyframes written;
                std::string why;
                ASSERT_TRUE(ParseKeyframes(ReadText(animation), written, why)) << why;
                ASSERT_NE(object->GetAnimation(), nullptr);
                EXPECT_EQ(object->GetAnimation()->GetFrameCount(), static_cast<int>(written.frames.size()));
                // Travelling more than 20 pixels in the first ten seconds (x in 1024ths).
                const size_t tenSeconds =
                    std::min(written.frames.size() - 1, static_cast<size_t>(std::lround(written.fps * 10)));
                if (std::fabs(written.frames[tenSeconds][0] - written.frames[0][0]) * 1024 > 20)
                    ++travellers;
            }
            start.push_back(object->GetPosition());
            objects.push_back(std::move(object));
        }
        EXPECT_GE(travellers, 1);
        // Ten seconds: whatever travels has moved, and nothing has gone off to nowhere.
        for (int update = 0; update < 1000; ++update)
            for (auto& object : objects)
                object->Update(false);
        int moved = 0;
        for (size_t i = 0; i < objects.size(); ++i) {
            const CVector2 now = objects[i]->GetPosition();
            EXPECT_TRUE(std::isfinite(now.x) && std::isfinite(now.y));
            EXPECT_GT(now.x, -1500.0f);
            EXPECT_LT(now.x, 2800.0f);
            if (std::fabs(now.x - start[i].x) > 20.0f)
                ++moved;
        }
        EXPECT_GE(moved, travellers);
    }
}

// The supply plane's scenes: real pictures, the parcel's box and parachute under the names the
// landing looks for, and a landed parcel that closes and goes within a few seconds.
TEST_F(SampleDataScenes, SupplyPlaneScenesHoldTheirPicturesAndTheParcelCloses) {
    for (const char* file :
         {CSupplyPlane::kRightwardFile, CSupplyPlane::kLeftwardFile, CSupplyParcel::kSceneFile}) {
        SCOPED_TRACE(file);
        Ruba::CBaseBoard scene(file, false);
        scene.LoadObjects(file);
        ASSERT_FALSE(scene.GetObjects().empty());
        for (const Ruba::CDrawableObject* object : scene.GetObjects()) {
            const CImageEntry entry = catalogue_.GetImage(object->GetImagePath(), false, true, false);
            ASSERT_NE(entry.image, nullptr);
            EXPECT_NE(entry.image, catalogue_.GetDefaultImage()) << object->GetName();
        }
    }
    CSupplyParcel parcel(CVector2(300.0f, 540.0f), CVector2(300.0f, 550.0f));
    int updates = 0;
    for (; updates < 100 && !parcel.IsLanded(); ++updates) {
        parcel.UpdateScene();
        parcel.Sink();
    }
    ASSERT_TRUE(parcel.IsLanded());
    ASSERT_NE(parcel.GetScene().GetObjects().front()->GetAnimation(), nullptr) << "the box's closing";
    for (updates = 0; updates < 500 && !parcel.IsSpent(); ++updates)
        parcel.UpdateScene();
    EXPECT_TRUE(parcel.IsSpent());
    EXPECT_GT(updates, 50);
}

} // namespace
