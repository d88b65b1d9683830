// The written data through the game's own readers: the texts, the tuning, the catalogues
// (read as they are, not rebuilt), the framework's default properties, and the particle
// effects with their textures.
#include <gtest/gtest.h>

#include "support/FakeGameServices.h"

#include <sstream>

#include "SampleDataTestSupport.h"
#include "framework/data/RubaProperties.h"
#include "framework/data/RubaPropertiesParser.h"
#include "game/foundation/catalogues/AtlasCatalogue.h"
#include "game/foundation/catalogues/CatalogueTables.h"
#include "game/foundation/catalogues/ImageGroupCatalogue.h"
#include "game/foundation/catalogues/SoundGroupCatalogue.h"
#include "game/foundation/texts/CGameTexts.h"
#include "game/foundation/tuning/GameSettings.h"
#include "platform/particles/Magic.h"

namespace {

using namespace sampledatatest;

TEST(SampleDataFormats, GameTextsAreUtf16WithWhatStartUpAndTheScreensAsk) {
    const std::string bytes = ReadText(Ref("data/gametexts.txt"));
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    CGameTexts texts;
    texts.Load(Ref("data/gametexts.txt"));
    EXPECT_EQ(texts.GetText(-1), u"Ravenmoor Settlement"); // the window title
    for (int id : {100, 123, 126, 150})                    // build, skip, click prompt, new profile
        EXPECT_FALSE(texts.GetText(id).empty()) << id;
    // Typographic marks survive the trip from the UTF-8 source.
    EXPECT_NE(texts.GetText(1002).find(u'\u2019'), std::u16string::npos);
    EXPECT_NE(texts.GetText(1006).find(u'\u2026'), std::u16string::npos);
    // Comment lines of the source hold no id and give no text.
    EXPECT_FALSE(texts.HasText(0));
}

// Every text the game shows has words in the sample texts: the ids the screens, panels and HUD
// ask for themselves, and every id the data names (page and goal texts, the names of buildings,
// producers and persons, the words of a building's order).
TEST(SampleDataFormats, EveryTextTheGameShowsHasWords) {
    CGameTexts texts;
    texts.Load(Ref("data/gametexts.txt"));
    // The labels of the profile and options screens, the HUD, the panels and hints, the town.
    const int shown[] = {1,   2,   3,   6,   9,   18,  19,  49,  100, 101, 102, 103, 105, 106, 107, 108,
                         109, 110, 111, 112, 113, 114, 115, 117, 121, 122, 123, 124, 125, 126, 128, 129,
                         140, 150, 151, 152, 153, 154, 155, 156, 159, 160, 161, 162, 163, 236, 237};
    for (int id : shown)
        EXPECT_TRUE(texts.HasText(id)) << "text " << id;
    int named = 0;
    for (const std::string& file : FilesUnder(Reference())) {
        if (file.size() < 4 || file.substr(file.size() - 4) != ".xml" || file.rfind("data/", 0) != 0)
            continue;
        const std::unique_ptr<CXmlNode> root = LoadTree(file);
        if (!root)
            continue;
        std::vector<const CXmlNode*> open = {root.get()};
        while (!open.empty()) {
            const CXmlNode* node = open.back();
            open.pop_back();
            for (int i = 0; i < node->GetChildCount(); ++i)
                open.push_back(node->GetChild(i));
            for (const char* attribute : {"text", "draw_name", "build_action_string"}) {
                const std::string value = Attr(*node, attribute);
                if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos)
                    continue;
                ++named;
                EXPECT_TRUE(texts.HasText(std::stoi(value)))
                    << file << ": " << node->name << " " << attribute << "=" << value;
            }
        }
    }
    EXPECT_GT(named, 100);
}

TEST(SampleDataFormats, TuningReadsWithTheTipsItNames) {
    testsupport::FakeGameServices services;
    CGameTexts texts;
    texts.Load(Ref("data/gametexts.txt"));
    for (int id = 3000; id < 3100; ++id)
        if (texts.HasText(id))
            services.texts[id] = texts.GetText(id);
    ResetGameSettings();
    LoadGameSettings(Ref("data/game_settings.xml"));
    EXPECT_TRUE(gShowSplashes);
    EXPECT_FALSE(gCanEnableCheats);
    EXPECT_FALSE(gCanEnableF5);
    ASSERT_EQ(gLoadScreenTips.size(), 3u);
    for (const CLoadScreenTip& tip : gLoadScreenTips)
        EXPECT_FALSE(tip.text.empty());
    EXPECT_FLOAT_EQ(gTailStartAlpha, 0.8f);
    ResetGameSettings();
}

TEST(SampleDataFormats, CataloguesReadAsWrittenSoTheGameDoesNotRebuildThem) {
    InFolder folder(Reference());
    ClearCatalogueTables();
    EXPECT_TRUE(ReadAtlasesInfo());
    EXPECT_TRUE(ReadSoundGroups());
    EXPECT_TRUE(ReadImagesGroups());
    EXPECT_TRUE(ReadResourceList("town_resources.xml", gTownPreloadSet));
    EXPECT_TRUE(ReadResourceList("all_animations.xml", gAnimationFileSet));
    // The person groups the rebuild always adds while load_all_images is on.
    EXPECT_TRUE(gImageGroups.count("worker"));
    ClearCatalogueTables();
}

TEST(SampleDataFormats, DefaultPropertiesParse) {
    Ruba::RubaProperties properties;
    Ruba::RubaPropertiesParser parser(&properties);
    const std::string path = Ref("properties/default.xml");
    EXPECT_TRUE(parser.ParsePropertiesFile(std::u16string(path.begin(), path.end())))
        << std::string(parser.GetErrorText().begin(), parser.GetErrorText().end());
}

TEST(SampleDataFormats, ParticleEffectsOpenWithUniqueEmittersAndTheirTextures) {
    std::set<std::string> names;
    const std::vector<std::string> files = FilesWithExtension(".ptc");
    ASSERT_GE(files.size(), 2u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const int handle = Magic_OpenFile(Ref(file).c_str());
        ASSERT_GE(handle, 1) << Magic_GetLastError();
        std::istringstream in(ReadText(Ref(file)));
        std::vector<std::string> folders;
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line.substr(0, line.find('#')));
            std::string key, value;
            words >> key >> value;
            if (key == "texture" && value.find('.') != std::string::npos &&
                line.find("embedded") == std::string::npos && folders.empty()) {
                EXPECT_FALSE(ImageFile("images/particles/" + value.substr(0, value.rfind('.'))).empty())
                    << value;
            }
            if (key == "folder")
                folders.push_back(value);
            if (key == "emitter") {
                // The game finds emitters by name, across all files.
                EXPECT_TRUE(names.insert(value).second) << "emitter " << value << " is named twice";
                std::string path;
                for (const std::string& f : folders)
                    path += f + "/";
                const int emitter = Magic_LoadEmitter(handle, (path + value).c_str());
                EXPECT_NE(emitter, 0) << path + value << ": " << Magic_GetLastError();
                if (emitter != 0)
                    Magic_UnloadEmitter(emitter);
                folders.push_back("");
            }
            if (key == "particle")
                folders.push_back("");
            if (key == "end" && !folders.empty())
                folders.pop_back();
        }
        Magic_CloseFile(handle);
    }
}

} // namespace
