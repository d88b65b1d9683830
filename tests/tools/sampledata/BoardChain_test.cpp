// The opening as the sample data lays it out: the splash board leads to the first cut scene,
// cut scenes chain through "next_level" (and skip to level 0) and end at level 0, the first
// level, every board on the way is of a kind the game builds, and everything the boards name
// (captions, texts, sounds, music, background objects, keyframes, effects) is there.
#include <gtest/gtest.h>

#include "SampleDataTestSupport.h"

#include <set>
#include <sstream>

#include "engine/image/ZImage.h"
#include "game/foundation/texts/CGameTexts.h"

namespace {

using namespace sampledatatest;

const std::string kSplashes = "data/splashes/splashes.xml";
// Where the splash board goes after its last picture, and where the opening story's skip
// button goes, whatever the files say.
const std::string kFirstCutScene = "data/cut_scenes/start_cut_scene/start_cut_scene_1.xml";
const std::string kOpeningSkip = "data/levels/level_0.xml";

// The boards of the opening, in the order the player meets them, up to the first that is not a
// cut scene or comes round again (that one included last).
std::vector<std::string> OpeningChain() {
    std::vector<std::string> chain{kSplashes, kFirstCutScene};
    std::set<std::string> seen(chain.begin(), chain.end());
    for (;;) {
        auto tree = LoadXmlTree(Ref(chain.back()));
        if (!tree || Attr(*tree, "level_type") != "cut_scene")
            return chain;
        const std::string next = Attr(*tree, "next_level");
        chain.push_back(next);
        if (!seen.insert(next).second || chain.size() > 20)
            return chain;
    }
}

std::vector<std::string> CutScenesOfTheChain() {
    std::vector<std::string> out;
    for (const std::string& board : OpeningChain()) {
        auto tree = LoadXmlTree(Ref(board));
        if (tree && Attr(*tree, "level_type") == "cut_scene" &&
            std::find(out.begin(), out.end(), board) == out.end())
            out.push_back(board);
    }
    return out;
}

TEST(OpeningChain, RunsThroughBoardsTheGameBuildsAndComesRound) {
    const std::vector<std::string> chain = OpeningChain();
    ASSERT_GE(chain.size(), 4u);
    SCOPED_TRACE(::testing::PrintToString(chain));
    // Only splash and cut-scene boards up to the first level.
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        auto tree = LoadTree(chain[i]);
        ASSERT_NE(tree, nullptr) << chain[i];
        const std::string kind = Attr(*tree, "level_type");
        EXPECT_EQ(kind, i == 0 ? "splash_screen" : "cut_scene") << chain[i];
    }
    // It ends where the opening story's skip button leads, level 0 (never a missing board):
    // played through or skipped, one way into the first level.
    EXPECT_EQ(chain.back(), kOpeningSkip);
    auto level = LoadTree(chain.back());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(Attr(*level, "level_type"), "game_board");
    // Every cut scene of the opening belongs to the opening story, so its skip goes there too.
    for (size_t i = 1; i + 1 < chain.size(); ++i)
        EXPECT_NE(chain[i].find("start_cut_scene"), std::string::npos) << chain[i];
    EXPECT_EQ(chain[2], "data/cut_scenes/start_cut_scene/start_cut_scene_2.xml");
}

TEST(OpeningChain, SplashBoardHasThreePicturesAndItsMusic) {
    int pictures = 0;
    while (pictures < 10 && !ImageFile("splashes/splash_" + std::to_string(pictures + 1)).empty())
        ++pictures;
    EXPECT_GE(pictures, 3);
    auto tree = LoadTree(kSplashes);
    ASSERT_NE(tree, nullptr);
    for (const std::string& track : Words(Attr(*tree, "music")))
        EXPECT_TRUE(Exists(Ref(track))) << track;
}

TEST(OpeningChain, CutScenesHaveCaptionsFromTheTextsWithTheirSounds) {
    CGameTexts texts;
    texts.Load(Ref("data/gametexts.txt"));
    std::vector<std::set<std::string>> loopedBySound;
    const std::vector<std::string> scenes = CutScenesOfTheChain();
    ASSERT_GE(scenes.size(), 3u);
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        auto tree = LoadTree(scene);
        ASSERT_NE(tree, nullptr);
        EXPECT_NE(LoadXmlTree(Ref(Attr(*tree, "background"))), nullptr) << "background";
        for (const std::string& track : Words(Attr(*tree, "music")))
            EXPECT_TRUE(Exists(Ref(track))) << track;

        const CXmlNode* captions = tree->FindChild("dialog_settings");
        ASSERT_NE(captions, nullptr);
        ASSERT_GE(captions->GetChildCount(), 1);
        for (int i = 0; i < captions->GetChildCount(); ++i) {
            const CXmlNode& caption = *captions->GetChild(i);
            const int id = std::atoi(Attr(caption, "text").c_str());
            EXPECT_TRUE(texts.HasText(id)) << "caption text " << id;
            EXPECT_GE(texts.GetText(id).size(), 20u) << "caption text " << id;
            const std::string sound = Attr(caption, "sound_path");
            if (!sound.empty()) {
                EXPECT_FALSE(SoundFile(sound).empty()) << sound;
            }
        }

        // The board's sounds file: every sound there, the looped ones noted.
        const std::string soundsFile = Attr(*tree, "sounds");
        ASSERT_FALSE(soundsFile.empty());
        auto sounds = LoadTree(soundsFile);
        ASSERT_NE(sounds, nullptr);
        std::set<std::string> looped;
        for (int i = 0; i < sounds->GetChildCount(); ++i) {
            const CXmlNode& sound = *sounds->GetChild(i);
            EXPECT_FALSE(SoundFile(Attr(sound, "path")).empty()) << Attr(sound, "path");
            if (!Attr(sound, "looped").empty() && Attr(sound, "looped") != "0")
                looped.insert(Attr(sound, "path"));
        }
        loopedBySound.push_back(looped);
    }
    // The wind runs on from one part of the opening story into the next without a gap.
    std::vector<std::string> shared;
    std::set_intersection(loopedBySound[0].begin(), loopedBySound[0].end(), loopedBySound[1].begin(),
                          loopedBySound[1].end(), std::back_inserter(shared));
    EXPECT_FALSE(shared.empty());
}

TEST(OpeningChain, BackgroundObjectsHaveTheirPicturesKeyframesAndEffects) {
    const std::set<std::string> emitters = EmitterNames();
    std::set<std::string> backgrounds;
    for (const std::string& scene : CutScenesOfTheChain())
        if (auto tree = LoadXmlTree(Ref(scene)))
            backgrounds.insert(Attr(*tree, "background"));
    ASSERT_GE(backgrounds.size(), 2u);
    for (const std::string& background : backgrounds) {
        SCOPED_TRACE(background);
        auto layout = LoadTree(background);
        ASSERT_NE(layout, nullptr);
        int objects = 0, animated = 0;
        for (int i = 0; i < layout->GetChildCount(); ++i) {
            const CXmlNode& object = *layout->GetChild(i);
            if (object.name != "Object")
                continue;
            ++objects;
            const std::string image = Attr(object, "image");
            SCOPED_TRACE(image);
            EXPECT_EQ(Words(Attr(object, "center_pos")).size(), 2u);
            if (image.find(".emt") != std::string::npos) {
                const std::string stem = std::filesystem::path(image).stem().string();
                EXPECT_TRUE(emitters.count(stem)) << "no effect file holds the emitter " << stem;
            } else {
                const std::string file = ImageFile(image);
                ASSERT_FALSE(file.empty());
                // A picture of animation cells plays them at the rate its description gives.
                if (auto description = LoadXmlTree(Ref(image + ".xml"))) {
                    ZImage picture;
                    const std::vector<uint8_t> bytes = ReadBytes(Ref(file));
                    ASSERT_TRUE(
                        picture.decode(ZImage::detectFormat(file.c_str()), bytes.data(), bytes.size()));
                    const int cols = std::atoi(Attr(*description, "cols").c_str());
                    EXPECT_GE(cols, 2);
                    EXPECT_EQ(picture.getWidth() % std::max(cols, 1), 0);
                    EXPECT_GT(std::atof(Attr(*description, "frame_delay").c_str()), 0.0);
                }
            }
            const std::string animation = Attr(object, "animation");
            if (!animation.empty()) {
                ++animated;
                Keyframes keys;
                std::string why;
                ASSERT_TRUE(ParseKeyframes(ReadText(Ref(animation)), keys, why)) << animation << ": " << why;
                EXPECT_GE(keys.frames.size(), 2u);
                EXPECT_GT(keys.fps, 0.0f);
                for (const auto& f : keys.frames) {
                    EXPECT_GE(f[5], 0.0f) << animation;
                    EXPECT_LE(f[5], 1.0f) << animation;
                    EXPECT_GT(f[3], 0.0f) << animation;
                    EXPECT_GT(f[4], 0.0f) << animation;
                }
            }
        }
        // A scene of animated objects, not a still picture.
        EXPECT_GE(objects, 5);
        EXPECT_GE(animated, 3);
        // The first object is the full backdrop of the 1280-wide layout.
        const std::string backdrop = ImageFile(Attr(*layout->GetChild(0), "image"));
        ZImage picture;
        const std::vector<uint8_t> bytes = ReadBytes(Ref(backdrop));
        ASSERT_TRUE(picture.decode(ZImage::detectFormat(backdrop.c_str()), bytes.data(), bytes.size()));
        EXPECT_EQ(picture.getWidth(), 1280);
        EXPECT_EQ(picture.getHeight(), 768);
    }
}

} // namespace
