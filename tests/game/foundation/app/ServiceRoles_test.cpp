// The game's service roles: what each answers while nothing is installed, how an installed one
// replaces and gives back the do-nothing one, and the application answering every role while
// it lives.
#include <gtest/gtest.h>

#include "GameAppTestSupport.h"

#include "game/foundation/app/CEmitterSource.h"
#include "game/foundation/boards/CBoardSwitcher.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/dialogs/CDialogOpener.h"
#include "game/foundation/profiles/CProfileSource.h"
#include "game/foundation/recording/CRandomSource.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/foundation/texts/CTextSource.h"
#include "game/foundation/ui/CFontSource.h"

namespace serviceroles {
namespace {

// Checks the service roles that game code reaches through a static Get. With nothing installed,
// Get still returns an object, so callers need no null check on the role itself. Install swaps in
// another object and returns the one before, which lets a caller put things back in reverse order.
// The application takes over the ten roles compared here while it exists, and its destruction
// brings the fallbacks back.
TEST(ServiceRolesTest, WithNothingInstalledEachRoleAnswersAsAGameWithoutThatService) {
    EXPECT_EQ(CTextSource::Get().GetGameText(150), u"");
    EXPECT_FALSE(CTextSource::Get().HasGameText(150));
    EXPECT_EQ(CImageSource::Get().GetImage("images/a", false, true, false).image, nullptr);
    EXPECT_EQ(CRandomSource::Get().RecordedRandomInt(10), 0);
    EXPECT_EQ(CRandomSource::Get().RecordedRandomFloat(1.0f), 0.0f);
    EXPECT_EQ(CSoundPlayer::Get().PlaySoundByName("sounds/click", true, 100, 2), -1);
    // Starts at a value that is not the answer, so the -1 below proves that the call writes the
    // channel even when it returns false.
    int channel = 5;
    EXPECT_FALSE(CSoundPlayer::Get().IsSoundPlayingByName("sounds/click", &channel));
    EXPECT_EQ(channel, -1);
    EXPECT_EQ(CSoundPlayer::Get().GetCurrentMusicName(), "");
    // Whatever handle PlayMusic gives without a player is passed straight back, and must count as
    // not playing.
    EXPECT_FALSE(CSoundPlayer::Get().IsMusicStreamPlaying(CSoundPlayer::Get().PlayMusic("music/a")));
    EXPECT_EQ(CEmitterSource::Get().AcquireEmitter("snow"), nullptr);
    CEmitterSource::Get().ReleaseEmitter(nullptr);
    EXPECT_EQ(CProfileSource::Get().GetActiveProfile(), nullptr);
    CProfileSource::Get().NotifyProfileChanged();
    EXPECT_EQ(CScreenInfo::Get().GetWidth(), 1024);
    EXPECT_EQ(CScreenInfo::Get().GetHeight(), 768);
    EXPECT_FALSE(CScreenInfo::Get().IsWideScreen());
    EXPECT_TRUE(CScreenInfo::Get().IsActive());
    EXPECT_EQ(CFontSource::Get().GetGameFont(0), nullptr);
    EXPECT_EQ(CDialogOpener::Get().GetDialogHost(), nullptr);
    // Nothing to compare here: the request has no dialog host to go to and must simply return.
    CDialogOpener::Get().ShowCreateUserDialog(0);
    EXPECT_EQ(CBoardSwitcher::Get().GetCurrentBoard(), nullptr);
    EXPECT_EQ(CBoardSwitcher::Get().GetCurrentBoardAs<CSwitchableBoard>(), nullptr);
    EXPECT_FALSE(CBoardSwitcher::Get().CanSwitchTo("data/town/town.xml"));
    // The switch is accepted and dropped, so the current board is still null afterwards.
    CBoardSwitcher::Get().SwitchToBoard("data/town/town.xml");
    EXPECT_EQ(CBoardSwitcher::Get().GetCurrentBoard(), nullptr);
}

class FixedTexts : public CTextSource {
public:
    std::u16string GetGameText(int) override { return u"text"; }
};

TEST(ServiceRolesTest, AnInstalledRoleAnswersUntilTheOneBeforeIsPutBack) {
    FixedTexts first;
    FixedTexts second;
    // The fallback is reported as null and not by its address, so a caller can hand the result
    // back to Install later without a special case.
    EXPECT_EQ(CTextSource::Install(&first), nullptr) << "the do-nothing one was installed";
    EXPECT_EQ(&CTextSource::Get(), &first);
    EXPECT_EQ(CTextSource::Install(&second), &first);
    EXPECT_EQ(CTextSource::Get().GetGameText(1), u"text");
    EXPECT_EQ(CTextSource::Install(&first), &second);
    // Null brings the fallback back. It has to happen before the test ends, since first and second
    // are locals and the role would otherwise keep a pointer to a destroyed object.
    EXPECT_EQ(CTextSource::Install(nullptr), &first);
    EXPECT_EQ(CTextSource::Get().GetGameText(1), u"");
}

class ServiceRolesAppTest : public gameapptest::GameAppTest {};

TEST_F(ServiceRolesAppTest, TheApplicationAnswersEveryRoleWhileItLives) {
    Ruba::CGameApp& game = Start();
    static_cast<CBoardSwitcher&>(game).SwitchToBoard("data/town/town.xml");
    // The cast gives the address of the role's part inside the application, which can differ from
    // the address of the application itself, so each role is compared through its own type.
    EXPECT_EQ(&CTextSource::Get(), static_cast<CTextSource*>(&game));
    EXPECT_EQ(&CImageSource::Get(), static_cast<CImageSource*>(&game));
    EXPECT_EQ(&CRandomSource::Get(), static_cast<CRandomSource*>(&game));
    EXPECT_EQ(&CSoundPlayer::Get(), static_cast<CSoundPlayer*>(&game));
    EXPECT_EQ(&CEmitterSource::Get(), static_cast<CEmitterSource*>(&game));
    EXPECT_EQ(&CProfileSource::Get(), static_cast<CProfileSource*>(&game));
    EXPECT_EQ(&CScreenInfo::Get(), static_cast<CScreenInfo*>(&game));
    EXPECT_EQ(&CFontSource::Get(), static_cast<CFontSource*>(&game));
    EXPECT_EQ(&CDialogOpener::Get(), static_cast<CDialogOpener*>(&game));
    EXPECT_EQ(&CBoardSwitcher::Get(), static_cast<CBoardSwitcher*>(&game));
    // Differs from the fallback's 1024, so the answer must come from the application.
    EXPECT_EQ(CScreenInfo::Get().GetWidth(), 1280) << "a 1920 x 1080 desktop";
    ASSERT_NE(CBoardSwitcher::Get().GetCurrentBoard(), nullptr);
    EXPECT_EQ(CBoardSwitcher::Get().GetCurrentBoard()->GetBoardFile(), "data/town/town.xml");

    // Destroying the application must by itself give the roles back; no Install(nullptr) is called
    // here.
    app.reset();
    gApp = nullptr;
    EXPECT_EQ(CBoardSwitcher::Get().GetCurrentBoard(), nullptr) << "the do-nothing role again";
    EXPECT_EQ(CScreenInfo::Get().GetWidth(), 1024);
}

} // namespace
} // namespace serviceroles
