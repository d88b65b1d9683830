#pragma once
// In-game dialogs under test: dialog files written into a temporary data folder that is the
// current folder (the dialog compares the paths it is given with the game's file names), the
// application double with texts and pictures, the owner board double and the owner's buttons,
// and map objects of any kind.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/interaction/CInteractionObj.h"
#include "game/world/objects/SceneFixture.h"
#include "support/CurrentFolder.h"
#include "support/FakeGameDialogOwner.h"
#include "support/TempFolder.h"

namespace gamedialogtest {

// A map object with a kind and a base kind.
class MapObject : public CInteractionObj {
public:
    MapObject(const std::string& kind, const std::string& base) : CInteractionObj(0, 0, kind) {
        baseKindName = base;
    }
    bool CanAcceptOrder(bool, bool, bool) override { return true; }
    bool DoWork(CPerson&) override { return true; }
    std::string GetInteractionName() override { return "work"; }
    bool PayForAction(int) override { return true; }
    void RefundAction(int) override {}
    void DrawQueueIcon(Ruba::Graphics&) override {}
    CInteractionObjKind GetObjectKind() override { return kObjectBuilding; }
    void BindWayPoints() override {}
    int GetCursorType() override { return kCursorPointer; }
};

class DialogWorld : public scenetest::SceneWorld {
public:
    DialogWorld() : here(folder.path()), profile(u"player", nullptr) {
        app.activeProfile = &profile;
        // Texts of 20, 100 and 400 characters, and the prompt.
        app.texts[20] = std::u16string(20, u'a');
        app.texts[100] = std::u16string(100, u'b');
        app.texts[400] = std::u16string(400, u'c');
        app.texts[CGameDialog::kPromptTextId] = u"click";
    }

    // The dialog of a file under data/game_dialogs/ written from the XML.
    std::unique_ptr<CGameDialog> Open(const std::string& name, const std::string& xml, bool town = false) {
        folder.write("data/game_dialogs/" + name, xml);
        if (owner.town)
            return std::make_unique<CGameDialog>("data/game_dialogs/" + name, owner.Plain(), &skip, town);
        return std::make_unique<CGameDialog>("data/game_dialogs/" + name, owner, &skip, town);
    }
    // A dialog of one file of pages given as the page elements' attributes.
    std::unique_ptr<CGameDialog> OpenPages(std::initializer_list<std::string> pages,
                                           const std::string& rootAttributes = "") {
        std::string xml = "<dialog " + rootAttributes + ">";
        for (const std::string& page : pages)
            xml += "<page " + page + "/>";
        return Open("test.xml", xml + "</dialog>");
    }
    // Updates n times; whether the last one reported the end.
    static bool Step(CGameDialog& dialog, int updates) {
        bool ended = false;
        for (int i = 0; i < updates; ++i)
            ended = dialog.Update();
        return ended;
    }
    // Updates until the dialog ends; the updates taken, or limit + 1 when it never did.
    static int UpdatesToEnd(CGameDialog& dialog, int limit = 100000) {
        for (int i = 1; i <= limit; ++i)
            if (dialog.Update())
                return i;
        return limit + 1;
    }
    // Updates until the current page index moves on; the updates taken, or limit + 1.
    static int UpdatesToNextPage(CGameDialog& dialog, int limit = 100000) {
        const int page = dialog.GetCurrentPageIndex();
        for (int i = 1; i <= limit; ++i) {
            dialog.Update();
            if (dialog.GetCurrentPageIndex() != page)
                return i;
        }
        return limit + 1;
    }

    testsupport::TempFolder folder;
    testsupport::CurrentFolder here;
    testsupport::FakeGameDialogOwner owner;
    CUserProfile profile;
    Ruba::CMyButton skip{1, nullptr};
    Ruba::CMyButton yes{2, nullptr};
    Ruba::CMyButton no{3, nullptr};
};

class GameDialogTest : public ::testing::Test, public DialogWorld {};

} // namespace gamedialogtest
