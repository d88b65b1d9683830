// The particle manager and its emitters on our library: loading every effect file, the table
// of emitters and its walk, the update clock, emitter states, restart copies, duplicates,
// positions and depth.
#include <gtest/gtest.h>

#include "ParticleTestSupport.h"

#include <filesystem>

#include "framework/image/RubaImage.h"
#include "framework/particles/MP_Atlas_WRAP.h"
#include "framework/particles/MP_Copy.h"
#include "framework/particles/MP_Emitter.h"

namespace particletest {
namespace {

std::string emitterBlock(const std::string& name, const std::string& emitterKeys = "",
                         const std::string& particleKeys = "rate 50\nlife 400") {
    return "emitter " + name + "\n" + emitterKeys + "\nparticle p\ntexture dot.png\n" + particleKeys +
           "\nend\nend\n";
}

const std::string kHead = "particle-effects 1\ntexture dot.png 4 4\n";

class ParticleManagerTest : public ParticleWrapperTest {
protected:
    void SetUp() override {
        ParticleWrapperTest::SetUp();
        writeTexture("dot.png", solidPicture(4, 4, 0xFF00FF00u));
    }
    std::vector<std::string> names(MP_Manager* manager) {
        std::vector<std::string> out;
        for (int h = manager->GetFirstEmitterHandle(); h != 0; h = manager->GetNextEmitterHandle(h))
            out.push_back(manager->GetEmitterByHandle(h)->GetName());
        return out;
    }
};

TEST_F(ParticleManagerTest, LoadsEveryEffectFileWalkingItsFolders) {
    writeEffect("b.ptc", kHead + emitterBlock("smoke") + "folder town\n" + emitterBlock("chimney") +
                             "folder deep\n" + emitterBlock("well") + "end\n" + emitterBlock("bell") +
                             "end\n");
    writeEffect("a.PTC", kHead + emitterBlock("fire"));
    writeEffect("broken.ptc", "particle-effects 1\nemitter\n");
    writeEffect("notes.txt", kHead + emitterBlock("ignored"));
    folder.write("particles/folder.ptc/x", "");
    MP_Manager* manager = loadAll();
    EXPECT_EQ(names(manager), (std::vector<std::string>{"fire", "smoke", "chimney", "well", "bell"}));

    // The walk: the handle after the last, or after one not in the list, is 0.
    const int first = manager->GetFirstEmitterHandle();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(manager->GetNextEmitterHandle(5), 0);
    EXPECT_EQ(manager->GetNextEmitterHandle(77), 0);
    EXPECT_EQ(manager->GetNextEmitterHandle(2), 3); // without walking up to it
    EXPECT_EQ(manager->GetEmitterByHandle(-1), nullptr);
    EXPECT_EQ(manager->GetEmitterByHandle(10), nullptr);
    EXPECT_EQ(manager->GetEmitterByHandle(0), nullptr);

    MP_Emitter* well = manager->FindEmitterByName("well");
    ASSERT_NE(well, nullptr);
    EXPECT_EQ(well->GetHandle(), 4);
    EXPECT_EQ(manager->FindEmitterByName("Well"), nullptr);
    EXPECT_EQ(manager->FindEmitterByName("ignored"), nullptr);
    EXPECT_EQ(manager->FindEmitterByName(nullptr), nullptr);
    EXPECT_EQ(std::u16string(well->GetFileName().c_str()), u"b.ptc");
    EXPECT_EQ(well->GetState(), 0);

    // Every emitter's texture went into one atlas, filled from images/particles/dot.
    ASSERT_EQ(manager->GetAtlasCount(), 1);
    auto* atlas = dynamic_cast<MP_Atlas_WRAP*>(manager->GetAtlas(0));
    ASSERT_NE(atlas, nullptr);
    ASSERT_NE(atlas->GetImage(), nullptr);
    EXPECT_EQ(atlas->GetImage()->GetWidth(), 1024);
    EXPECT_EQ(atlas->GetImage()->GetBits()[0], 0xFF00FF00u);
    EXPECT_FALSE(manager->AtlasesNeeded());
    EXPECT_TRUE(Platform::recordedMessageBoxes().empty());
}

TEST_F(ParticleManagerTest, TableGrowsByTenUpToTheLargestHandle) {
    std::string text = kHead;
    for (int i = 1; i <= 25; ++i)
        text += emitterBlock("e" + std::to_string(i));
    writeEffect("many.ptc", text);
    MP_Manager* manager = startManager();
    EXPECT_EQ(manager->GetTableCapacity(), 10);
    EXPECT_EQ(manager->LoadPtcFile(u"many.ptc"), 1);
    EXPECT_EQ(manager->LoadPtcFile(u"missing.ptc"), 0);
    EXPECT_EQ(manager->GetEmitterCount(), 25);
    EXPECT_EQ(manager->GetTableCapacity(), 30);
    EXPECT_EQ(manager->GetEmitterByHandle(25)->GetName(), std::string("e25"));
    EXPECT_TRUE(manager->AtlasesNeeded());
}

TEST_F(ParticleManagerTest, UpdateClockStepsAndSurvivesTheCounterWrapping) {
    // A particle every millisecond: the count tells the time the emitter was moved on.
    writeEffect("clock.ptc", kHead + emitterBlock("tick", "loop yes", "rate 1000\nlife 60000\nmax 10000"));
    MP_Manager* manager = loadAll(true, MAGIC_LOOP_AS_EFFECT);
    MP_Emitter* emitter = manager->FindEmitterByName("tick");
    emitter->SetState(1);
    struct Step {
        unsigned tick;
        int particles; // born by then: one at 0 ms and one per whole millisecond after
    };
    const Step steps[] = {
        {1000u, 1},         // the first call: the gap since 0 is too long, 0.01 ms
        {1016u, 17},        // 16 ms
        {1616u, 17},        // 600 ms is too long: 0.01 ms
        {1616u, 17},        // no time passed: 0.01 ms
        {1916u, 317},       // 300 ms
        {0xFFFFFFF0u, 317}, // a jump: 0.01 ms
        {0x10u, 349},       // past the wrap: 32 ms
        {0x20u, 365},       // 16 ms
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tick);
        platform->tick = step.tick;
        manager->UpdateAll();
        EXPECT_EQ(Magic_GetParticleCount(emitter->GetHandle()), step.particles);
    }
    // Stopped emitters are not moved on.
    emitter->SetState(0);
    platform->tick += 10;
    manager->UpdateAll();
    EXPECT_EQ(Magic_GetParticleCount(emitter->GetHandle()), 0);
}

TEST_F(ParticleManagerTest, StatesStopInterruptAndEnd) {
    writeEffect("fx.ptc", kHead + emitterBlock("puff", "duration 100", "rate 100\nlife 50"));
    MP_Manager* manager = loadAll();
    MP_Emitter* puff = manager->FindEmitterByName("puff");
    const int h = puff->GetHandle();
    struct Case {
        const char* name;
        int state;           // set before the updates
        bool interruptAfter; // the library's interrupt flag once the emitter has ended
    };
    // Ending while running stops the library emitter (which clears its interrupt flag); ending
    // while interrupted only changes the state.
    const Case cases[] = {{"running", 1, false}, {"interrupted", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        puff->SetState(0);
        puff->SetState(1);
        puff->Update(20.0);
        ASSERT_GT(Magic_GetParticleCount(h), 0);
        puff->SetState(c.state);
        EXPECT_EQ(puff->GetState(), c.state);
        EXPECT_EQ(Magic_IsInterrupt(h), c.state == 2);
        for (int i = 0; i < 30 && puff->GetState() != 0; ++i)
            puff->Update(10.0);
        EXPECT_EQ(puff->GetState(), 0);
        EXPECT_EQ(Magic_IsInterrupt(h), c.interruptAfter);
    }
    // Starting again clears an interrupt; other states are kept as they are.
    puff->SetState(1);
    EXPECT_FALSE(Magic_IsInterrupt(h));
    puff->SetState(7);
    EXPECT_EQ(puff->GetState(), 7);
    puff->Update(10.0); // not running: nothing happens
    manager->StopAllEmitters();
    EXPECT_EQ(puff->GetState(), 0);
}

TEST_F(ParticleManagerTest, PrewarmedEmittersRestartThroughOneSharedCopyFile) {
    writeEffect("fx.ptc",
                kHead + emitterBlock("mist", "duration 5000\nprewarm 800\nloop yes", "rate 20\nlife 1000"));
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "copies kept" : "copies released");
        delete gParticleManager;
        Magic_DestroyAll();
        gParticleCopyCounter = 0;
        MP_Manager* manager = loadAll(keep);
        MP_Emitter* mist = manager->FindEmitterByName("mist");
        EXPECT_TRUE(mist->IsRestartPending());
        mist->SetState(1);
        mist->Update(10.0); // the first update restarts through a new copy
        EXPECT_FALSE(mist->IsRestartPending());
        ASSERT_NE(mist->GetCopy(), nullptr);
        EXPECT_EQ(manager->GetCopyCount(), 1);
        const std::string path = platform->ToUtf8(mist->GetCopy()->GetFileName().c_str());
        EXPECT_EQ(path.substr(path.size() - 3), "mp0");
        EXPECT_TRUE(std::filesystem::exists(path));
        // 800 ms of prewarm: births at 0, 50, ... 800 ms.
        EXPECT_EQ(Magic_GetParticleCount(mist->GetHandle()), 17);

        const int first = manager->DuplicateEmitter(mist->GetHandle());
        const int second = manager->DuplicateEmitter(mist->GetHandle());
        MP_Emitter* a = manager->GetEmitterByHandle(first);
        MP_Emitter* b = manager->GetEmitterByHandle(second);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->GetCopy(), mist->GetCopy());
        EXPECT_EQ(b->GetCopy(), mist->GetCopy());
        EXPECT_EQ(mist->GetCopy()->GetReferenceCount(), keep ? 1 : 3);
        EXPECT_EQ(manager->GetCopyCount(), 1);
        EXPECT_TRUE(a->IsRestartPending());
        EXPECT_EQ(a->GetState(), 1);
        EXPECT_EQ(std::u16string(a->GetFileName().c_str()), u"fx.ptc");
        EXPECT_EQ(Magic_GetEmitterID(first), Magic_GetEmitterID(mist->GetHandle()));
        a->Update(10.0);
        EXPECT_EQ(Magic_GetParticleCount(first), 17);

        // Stopped and started again, an emitter goes back to its interval from the copy.
        a->Update(3000.0);
        a->SetState(0);
        a->SetState(1);
        EXPECT_EQ(Magic_GetParticleCount(first), 17);
        EXPECT_EQ(manager->DuplicateEmitter(99), 0);
    }
    // The copies go with the manager.
    const std::string last = platform->ToUtf8(gParticleManager->GetCopy(0)->GetFileName().c_str());
    delete gParticleManager;
    EXPECT_FALSE(std::filesystem::exists(last));
}

TEST_F(ParticleManagerTest, CopyFileNamesPassOverNamesThatCannotBeRemoved) {
    writeEffect("fx.ptc", kHead + emitterBlock("mist", "duration 5000\nprewarm 100"));
    MP_Manager* manager = loadAll();
    // Something the wrapper cannot remove stands where the first copy would go.
    const std::string temp = platform->ToUtf8(platform->GetTempFolder());
    std::filesystem::create_directory(temp + "mp0");
    std::filesystem::create_directory(temp + "mp0/inside");
    MP_Emitter* mist = manager->FindEmitterByName("mist");
    mist->SetState(1);
    mist->Update(1.0);
    ASSERT_NE(mist->GetCopy(), nullptr);
    const std::string path = platform->ToUtf8(mist->GetCopy()->GetFileName().c_str());
    EXPECT_EQ(path.rfind(temp + "mp", 0), 0u);
    EXPECT_NE(path, temp + "mp0");
    EXPECT_EQ(path.back(), '0');
    EXPECT_EQ(path.size(), temp.size() + 4); // "mp" + one random digit + "0"
    EXPECT_TRUE(std::filesystem::exists(temp + "mp0/inside"));
    EXPECT_EQ(gParticleCopyCounter, 1);
}

TEST_F(ParticleManagerTest, PositionsDepthAndMoves) {
    writeEffect("fx.ptc", kHead + emitterBlock("spark", "position 10 20", "burst 1\nmax 1\nlife 60000"));
    MP_Manager* manager = loadAll();
    MP_Emitter* spark = manager->FindEmitterByName("spark");
    ParticlePosition at;
    spark->GetPosition(at);
    EXPECT_EQ(at.x, 10.0f);
    EXPECT_EQ(at.y, 20.0f);
    EXPECT_EQ(at.z, 0.0f);
    spark->SetPosition({30.0f, 40.0f, 5.0f});
    spark->GetPosition(at);
    EXPECT_EQ(at.x, 30.0f);
    EXPECT_EQ(at.z, 5.0f);
    EXPECT_EQ(spark->GetZ(), 5.0f);

    // The particle: a plain move leaves it, Move carries it along and keeps the mode.
    const int h = spark->GetHandle();
    spark->SetState(1);
    spark->Update(1.0);
    auto particleX = [&] {
        MagicRenderedList list{};
        Magic_CreateFirstRenderedParticlesList(h, &list);
        MagicParticleVertices v{};
        Magic_GetNextParticleVertexes(&v);
        return (v.corners[0].x + v.corners[2].x) / 2;
    };
    EXPECT_FLOAT_EQ(particleX(), 30.0f);
    spark->SetPosition({50.0f, 40.0f, 0.0f});
    EXPECT_FLOAT_EQ(particleX(), 30.0f);
    spark->Move({60.0f, 40.0f, 1.0f}, false);
    EXPECT_FLOAT_EQ(particleX(), 40.0f);
    EXPECT_EQ(Magic_GetEmitterPositionMode(h), 0);
    Magic_SetEmitterPositionMode(h, 1);
    spark->Move({70.0f, 40.0f, 1.0f}, false);
    EXPECT_FLOAT_EQ(particleX(), 50.0f);
    EXPECT_EQ(Magic_GetEmitterPositionMode(h), 1);
    // With restart the particles are gone and the emitter stands at the new place.
    spark->Move({0.0f, 0.0f, 2.0f}, true);
    EXPECT_EQ(Magic_GetParticleCount(h), 0);
    spark->Update(1.0);
    EXPECT_FLOAT_EQ(particleX(), 0.0f);
    EXPECT_EQ(spark->GetZ(), 2.0f);

    // Direction, scale and loop mode reach the library.
    const float up = 90.0f;
    spark->SetDirection(&up);
    spark->SetScale(2.0f);
    spark->SetLoopMode(MAGIC_LOOP);
    EXPECT_STREQ(spark->GetName(), "spark");
}

TEST_F(ParticleManagerTest, SettingsOfInitializeReachEveryEmitter) {
    writeEffect("fx.ptc", kHead + emitterBlock("a", "interpolation no\nfollow-position yes\nloop yes"));
    struct Case {
        int interpolation, loopMode, positionMode;
        bool interpolated;
        int position;
    };
    // Interpolation 0 and position mode 2 leave the file's settings.
    const Case cases[] = {{1, 0, 2, true, 1}, {2, 1, 0, false, 0}, {0, 1, 1, false, 1}};
    for (const Case& c : cases) {
        delete gParticleManager;
        Magic_DestroyAll();
        MP_Manager* manager = MP_Manager::GetInstance();
        platform = new TestPlatform(folder.path());
        manager->Initialize(platform, c.interpolation, c.loopMode, c.positionMode, 1024, 1024, 1, 1.0f, 0.1f,
                            true);
        manager->LoadAllPtcFiles();
        const int h = manager->GetFirstEmitterHandle();
        EXPECT_EQ(Magic_IsInterpolationMode(h), c.interpolated);
        EXPECT_EQ(Magic_GetEmitterPositionMode(h), c.position);
    }
}

TEST_F(ParticleManagerTest, AtlasesAreRestoredAfterALostDevice) {
    writeEffect("fx.ptc", kHead + emitterBlock("glow"));
    MP_Manager* manager = loadAll();
    MP_Atlas* before = manager->GetAtlas(0);
    before->ClearRect(nullptr);
    MagicAtlasChange all{};
    all.width = 1024;
    all.height = 1024;
    before->ClearRect(&all);
    manager->RestoreAtlases();
    ASSERT_EQ(manager->GetAtlasCount(), 1);
    auto* after = dynamic_cast<MP_Atlas_WRAP*>(manager->GetAtlas(0));
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->GetImage()->GetBits()[0], 0xFF00FF00u);
}

} // namespace
} // namespace particletest
