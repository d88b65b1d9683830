// The application's particle emitter pool over the particle manager: copies handed out by
// name (the season's variant first), pooled when given back, and all taken back at once.
#include <gtest/gtest.h>

#include "GameAppTestSupport.h"

#include "framework/particles/MP_Emitter.h"
#include "framework/particles/MP_Manager.h"
#include "framework/particles/MP_Platform_WINDOWS.h"
#include "framework/particles/ParticleGlobals.h"
#include "game/foundation/app/CEmitterPool.h"

using namespace gameapptest;

namespace {

// Builds the text of one emitter block; only the name varies. Each block uses dot.png, so the file
// that holds these blocks also declares that texture in its header.
std::string Emitter(const std::string& name) {
    return "emitter " + name +
           "\n  duration 1000\n  particle p\n    texture dot.png\n    rate 10\n  end\nend\n";
}

class EmitterPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The current folder belongs to the whole process, so it is kept here and put back in
        // TearDown for the tests that follow.
        saved_ = Platform::currentFolder();
        Platform::setMessageBoxAutoAnswer(true);
        folder_.write("images/particles/dot.png", Png(8, 8, 0xFFFFFFFFu));
        folder_.write("particles/effects.ptc", "particle-effects 1\ntexture dot.png 8 8\n" +
                                                   Emitter("spray") + Emitter("spray_winter") +
                                                   Emitter("smoke"));
        ASSERT_TRUE(Platform::setCurrentFolder(folder_.path()));
        MP_Manager* manager = MP_Manager::GetInstance();
        manager->Initialize(new MP_Platform_WINDOWS(folder_.path()), 1, 0, 2, 1024, 1024, 1, 1.0f, 0.1f,
                            true);
        manager->LoadAllPtcFiles();
        manager->CloseFiles();
        // Stops here if the effects did not load, so a later null from Acquire points at the pool
        // and not at the test data.
        ASSERT_NE(manager->FindEmitterByName("spray"), nullptr);
    }
    void TearDown() override {
        // The pool is a member and outlives TearDown, so it is emptied by hand while the manager
        // still exists.
        pool_.Clear();
        delete gParticleManager;
        // The season globals outlast the fixture; left set, they would make a later test's "spray"
        // come back as "spray_winter".
        gTrySeasonImages = false;
        gCurrentSeason.clear();
        Platform::setCurrentFolder(saved_);
        Platform::setMessageBoxAutoAnswer(false);
    }

    testsupport::TempFolder folder_;
    std::string saved_;
    CEmitterPool pool_;
};

TEST_F(EmitterPoolTest, CopiesAreHandedOutPooledAndReused) {
    // An unknown name gives null and must leave both lists untouched.
    EXPECT_EQ(pool_.Acquire("fog"), nullptr);
    EXPECT_TRUE(pool_.GetInUse().empty());
    EXPECT_TRUE(pool_.GetPool().empty());

    MP_Emitter* loaded = MP_Manager::GetInstance()->FindEmitterByName("spray");
    MP_Emitter* first = pool_.Acquire("spray");
    MP_Emitter* second = pool_.Acquire("spray");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, loaded) << "a copy, never the loaded emitter";
    EXPECT_NE(first, second);
    EXPECT_STREQ(first->GetName(), "spray");
    EXPECT_EQ(pool_.GetInUse().size(), 2u);

    // A non-zero state is set first, so the zero read after Release shows that Release stopped the
    // emitter.
    first->SetState(1);
    pool_.Release(first);
    // Releasing twice, or releasing null, must change nothing. A second entry for the same emitter
    // would let two later calls to Acquire share it.
    pool_.Release(first);
    pool_.Release(nullptr);
    EXPECT_EQ(first->GetState(), 0);
    EXPECT_EQ(pool_.GetPool(), std::vector<MP_Emitter*>{first}) << "pooled once";
    EXPECT_EQ(pool_.GetInUse(), std::vector<MP_Emitter*>{second});

    // A pooled copy of the name is taken before a new one is made.
    EXPECT_EQ(pool_.Acquire("smoke") == first, false);
    // The smoke request could not use the pooled spray and made a third copy; this one takes the
    // pooled spray, which empties the pool.
    EXPECT_EQ(pool_.Acquire("spray"), first);
    EXPECT_TRUE(pool_.GetPool().empty());

    // A board switch takes everything back, stopped.
    second->SetState(1);
    pool_.ReleaseAll();
    EXPECT_TRUE(pool_.GetInUse().empty());
    // Three copies exist by now: first, second and the smoke one.
    EXPECT_EQ(pool_.GetPool().size(), 3u);
    EXPECT_EQ(second->GetState(), 0);
}

TEST_F(EmitterPoolTest, TheSeasonsVariantComesFirst) {
    gCurrentSeason = "winter";
    gTrySeasonImages = true;
    MP_Emitter* winter = pool_.Acquire("spray");
    ASSERT_NE(winter, nullptr);
    EXPECT_STREQ(winter->GetName(), "spray_winter");
    // The flag must still be on after a lookup, or the smoke request below would not test the
    // fallback.
    EXPECT_TRUE(gTrySeasonImages);
    MP_Emitter* smoke = pool_.Acquire("smoke");
    ASSERT_NE(smoke, nullptr);
    EXPECT_STREQ(smoke->GetName(), "smoke") << "no winter smoke: the plain one";

    // The season stays "winter"; switching off the flag alone is enough to get the plain name.
    gTrySeasonImages = false;
    MP_Emitter* plain = pool_.Acquire("spray");
    ASSERT_NE(plain, nullptr);
    EXPECT_STREQ(plain->GetName(), "spray");
}

} // namespace
