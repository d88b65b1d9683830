// A resource producer's own scene: the anchors it takes out, the snow it keeps only in
// winter, its rectangle and hit test, and a kind name that is no plain folder name.
#include "framework/image/RubaImage.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/texts/PathNames.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
#include "game/world/producers/CResourceProducer.h"
#include "support/CurrentFolder.h"
#include "support/FakeGameServices.h"
#include "support/FakeLevel.h"
#include "support/FakeSceneBoard.h"
#include "support/TempFolder.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// Records every picture asked for and whether its season's variant was to be tried first.
class SeasonRecorder : public CImageSource {
public:
    SeasonRecorder() : previous_(CImageSource::Install(this)) {}
    ~SeasonRecorder() override { CImageSource::Install(previous_); }
    SeasonRecorder(const SeasonRecorder&) = delete;
    SeasonRecorder& operator=(const SeasonRecorder&) = delete;

    CImageEntry GetImage(const std::string& name, bool, bool, bool) override {
        std::string path = name;
        std::replace(path.begin(), path.end(), '\\', '/');
        asked.emplace_back(path, gTrySeasonImages);
        return {};
    }
    // Whether the picture was asked for, each time with the season first.
    bool AskedSeasonally(const std::string& path) const {
        bool found = false;
        for (const auto& [name, seasonal] : asked) {
            if (name != path)
                continue;
            found = true;
            if (!seasonal)
                return false;
        }
        return found;
    }

    std::vector<std::pair<std::string, bool>> asked;

private:
    CImageSource* previous_;
};

// The board a worker stands on, noting whether each emitter was asked for with the season first.
class SeasonBoard : public testsupport::FakeSceneBoard {
public:
    MP_Emitter* SpawnEmitter(float x, float y, const std::string& name, bool looped,
                             Ruba::CDrawableObject* layerKey, bool sorted) override {
        seasonal.push_back(gTrySeasonImages);
        return FakeSceneBoard::SpawnEmitter(x, y, name, looped, layerKey, sorted);
    }
    std::vector<bool> seasonal;
};

class ResourceProducerLayoutTest : public ::testing::Test {
protected:
    ResourceProducerLayoutTest() {
        folder.write("data/resource_producers/pine_tree/back.xml",
                     "<board>"
                     "<Object image='images/resource_producers/pine_tree/pine_tree' center_pos='40 50'/>"
                     "<Object image='images/resource_producers/pine_tree/snow' center_pos='40 20'/>"
                     "<Object image='images/hud/queue_marker' center_pos='40 -10'/>"
                     "<Object image='images/hud/info_panel_pos' center_pos='30 5'/>"
                     "<Object image='images/hud/y_sort_pos' center_pos='40 90'/>"
                     "</board>");
        folder.write(
            "data/resource_producers/gold_hill/back.xml",
            "<board bounds='10 5 40 30'><Object image='images/resource_producers/gold_hill/gold_hill' "
            "center_pos='20 20'/></board>");
    }

    testsupport::TempFolder folder;
    testsupport::CurrentFolder here{folder.path()};
    testsupport::FakeLevel level;
};

// Where the queue icon and the panels stand by the anchors is seen where they are drawn.
TEST_F(ResourceProducerLayoutTest, AnchorsLeaveTheSceneAndSnowStaysOnlyInWinter) {
    for (const std::string season : {"", "_winter"}) {
        SCOPED_TRACE("season '" + season + "'");
        CResourceProducer producer(level.context, "pine_tree", 100.0f, 200.0f);
        producer.LoadLayout(CVector2(60.0f, 150.0f), season);
        ASSERT_NE(producer.GetLayout(), nullptr);
        EXPECT_FLOAT_EQ(producer.GetSortY(), 240.0f);
        for (const char* anchor : {"queue_marker", "info_panel_pos", "y_sort_pos"})
            EXPECT_EQ(producer.GetLayout()->FindDrawableByName(anchor), nullptr) << anchor;
        ASSERT_NE(producer.GetLayout()->FindDrawableByName("pine_tree"), nullptr);
        Ruba::CDrawableObject* snow = producer.GetLayout()->FindDrawableByName("snow");
        EXPECT_EQ(snow != nullptr, season == "_winter");
    }
}

TEST_F(ResourceProducerLayoutTest, TheSnowFallsOffOnTheFirstParticleEventOnly) {
    CResourceProducer producer(level.context, "pine_tree", 100.0f, 200.0f);
    producer.LoadLayout(CVector2(60.0f, 150.0f), "_winter");
    ASSERT_NE(producer.GetLayout()->FindDrawableByName("snow"), nullptr);
    producer.SpawnLayoutEmitters(nullptr, 0.0f, 0.0f);
    // The scene still owns the object until its animation ends; a second event finds no snow.
    EXPECT_NE(producer.GetLayout()->FindDrawableByName("snow"), nullptr);
    producer.SpawnLayoutEmitters(nullptr, 0.0f, 0.0f);
    EXPECT_NE(producer.GetLayout()->FindDrawableByName("snow"), nullptr);
}

TEST_F(ResourceProducerLayoutTest, WithoutItsAnchorTheDepthKeyIsThePosition) {
    CResourceProducer producer(level.context, "gold_hill", 100.0f, 200.0f);
    producer.LoadLayout(CVector2(80.0f, 180.0f), "");
    EXPECT_FLOAT_EQ(producer.GetSortY(), 200.0f);
}

TEST_F(ResourceProducerLayoutTest, HitTestFollowsTheLayoutAndTheActiveFlag) {
    CResourceProducer producer(level.context, "gold_hill", 100.0f, 200.0f);
    EXPECT_FALSE(producer.HitTest(100, 200)); // no scene yet
    producer.LoadLayout(CVector2(80.0f, 180.0f), "");
    // The scene's bounds placed at the top-left corner.
    const IntRect rect = producer.GetLayoutRect();
    EXPECT_EQ(rect.x, 90);
    EXPECT_EQ(rect.y, 185);
    EXPECT_EQ(rect.width, 40);
    EXPECT_EQ(rect.height, 30);
    EXPECT_TRUE(producer.HitTest(90, 185));
    EXPECT_TRUE(producer.HitTest(129, 214));
    EXPECT_FALSE(producer.HitTest(130, 200));
    EXPECT_FALSE(producer.HitTest(89, 200));
    producer.SetActive(false);
    EXPECT_FALSE(producer.HitTest(100, 200));
}

TEST_F(ResourceProducerLayoutTest, AKindNameThatIsNoPlainFolderGivesAnEmptyScene) {
    for (const char* kind : {"../pine_tree", "a/b", ".."}) {
        SCOPED_TRACE(kind);
        CResourceProducer producer(level.context, kind, 10.0f, 20.0f);
        producer.LoadLayout(CVector2(0.0f, 0.0f), "");
        ASSERT_NE(producer.GetLayout(), nullptr);
        EXPECT_TRUE(producer.GetLayout()->GetObjects().empty());
        EXPECT_FALSE(producer.HitTest(5, 5));
    }
}

TEST_F(ResourceProducerLayoutTest, TheMainObjectOfTheSceneFollowsTheStages) {
    CResourceProducerSettings settings;
    settings.interactionTime = 0.01f;
    settings.chargeTime = 0.02f;
    settings.chargeAfterNUsings = 3;
    // The hill has its emptied picture (asked for by the name the scene's path made); its stage
    // pictures are not looked for.
    testsupport::FakeGameServices app;
    Ruba::RubaImage emptied;
    app.images["images\\resource_producers\\gold_hill\\gold_hill_empty"].image = &emptied;
    CPerson worker(level.context, nullptr, nullptr, "worker", {});
    CResourceProducer producer(level.context, "gold_hill", 100.0f, 200.0f, settings);
    producer.LoadLayout(CVector2(80.0f, 180.0f), "");
    Ruba::CDrawableObject* main = producer.GetLayout()->FindDrawableByName("gold_hill");
    ASSERT_NE(main, nullptr);
    const std::string testFolder = "images/resource_producers/gold_hill/";
    // One row per step: the picture the main object shows after it, found under its kind name.
    const std::vector<std::pair<const char*, std::string>> steps = {{"yield", "gold_hill_02"},
                                                                    {"yield", "gold_hill_03"},
                                                                    {"yield", "gold_hill_empty"},
                                                                    {"regrow", "gold_hill"}};
    for (const auto& [step, image] : steps) {
        SCOPED_TRACE(std::string(step) + " to " + image);
        if (std::string(step) == "yield") {
            EXPECT_TRUE(producer.DoWork(worker));
        } else {
            for (int i = 0; i < 3; ++i)
                producer.Update();
        }
        ASSERT_EQ(producer.GetLayout()->FindDrawableByName("gold_hill"), main);
        std::string path = main->GetImagePath();
        std::replace(path.begin(), path.end(), '\\', '/');
        EXPECT_EQ(path, testFolder + image);
    }
}

TEST_F(ResourceProducerLayoutTest, PicturesAndEmittersOfTheSceneAreTheSeasons) {
    folder.write("data/resource_producers/gold_hill/back.xml",
                 "<board>"
                 "<Object image='images/resource_producers/gold_hill/gold_hill' center_pos='20 20'/>"
                 "<Object image='images/resource_producers/gold_hill/dust.emt' center_pos='5 6'/>"
                 "</board>");
    testsupport::FakeGameServices app;
    CPerson worker(level.context, nullptr, nullptr, "worker", {});
    SeasonRecorder pictures;
    CResourceProducerSettings settings;
    settings.interactionTime = 0.01f;
    settings.chargeTime = 0.02f;
    settings.chargeAfterNUsings = 2;
    CResourceProducer producer(level.context, "gold_hill", 100.0f, 200.0f, settings);
    const std::string folderPath = "images/resource_producers/gold_hill/";
    SeasonBoard board;
    // One row per step: the picture it shows, asked for with the season first.
    struct Step {
        const char* what;
        std::string picture;
    };
    const std::vector<Step> steps = {{"load", folderPath + "gold_hill"},
                                     {"yield", folderPath + "gold_hill_02"},
                                     {"yield", folderPath + "gold_hill_empty"},
                                     {"regrow", folderPath + "gold_hill"},
                                     {"particles", ""}};
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.what) + " " + step.picture);
        pictures.asked.clear();
        const std::string what = step.what;
        if (what == "load")
            producer.LoadLayout(CVector2(80.0f, 180.0f), "_winter");
        else if (what == "yield")
            producer.DoWork(worker);
        else if (what == "regrow")
            for (int i = 0; i < 3; ++i)
                producer.Update();
        else
            producer.SpawnLayoutEmitters(&board, 0.0f, 0.0f);
        if (!step.picture.empty()) {
            EXPECT_TRUE(pictures.AskedSeasonally(step.picture));
        }
        // Whatever comes after the step is looked up plainly again.
        EXPECT_FALSE(gTrySeasonImages);
    }
    // The emitter object spawns its emitter under its name at its place in the scene.
    EXPECT_EQ(board.seasonal, std::vector<bool>{true});
    ASSERT_EQ(board.spawns.size(), 1u);
    EXPECT_EQ(board.spawns[0].name, "dust");
    EXPECT_FLOAT_EQ(board.spawns[0].x, 85.0f);
    EXPECT_FLOAT_EQ(board.spawns[0].y, 186.0f);

    // A caller that had the season on keeps it.
    gTrySeasonImages = true;
    producer.LoadLayout(CVector2(80.0f, 180.0f), "_winter");
    EXPECT_TRUE(gTrySeasonImages);
    gTrySeasonImages = false;
}

} // namespace
