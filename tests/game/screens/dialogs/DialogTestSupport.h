#pragma once
// What the dialog tests share: the application's services faked, the full widget manager as
// the dialogs' root with the application's dialog host on it, catalogue images of given sizes,
// fonts of fixed metrics and a board that records what the dialogs ask of it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/math/IntRect.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/app/CGameApp.h"
#include "game/foundation/app/CManagerDialogHost.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/screens/widgets/RecordingGraphics.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/board/CFadingObjects.h"
#include "support/FakeGameServices.h"

namespace dialogtest {

// A board that keeps what dialogs ask of the current board.
class RecordingBoard : public Ruba::CBaseBoard, public CFadingObjects {
public:
    explicit RecordingBoard(const std::string& file) : CBaseBoard(file, false) {}

    void RequestBoard(const std::string& file, float delay) override {
        requests.push_back(file);
        delays.push_back(delay);
    }
    void RefreshProfileSettings() override { ++refreshes; }
    CFadingObjects& GetFadingObjects() override { return *this; }
    void ResetFadingObjects() override { ++fadingResets; }
    void SetFadingObjectsFade(float fade) override { fadingFades.push_back(fade); }
    void DrawFadingObjects(Ruba::Graphics&) override { ++fadingDraws; }

    std::vector<std::string> requests;
    std::vector<float> delays;
    int refreshes = 0;
    int fadingResets = 0;
    std::vector<float> fadingFades;
    int fadingDraws = 0;
};

class DialogEnvironment {
public:
    DialogEnvironment() : manager(nullptr), host(&manager, nullptr) {
        manager.SetScreenArea(IntRect(0, 0, 1024, 768), IntRect(0, 0, 1024, 768));
        services.dialogHost = &host;
        for (int slot = 0; slot < Ruba::CGameApp::kFontSlotCount; ++slot)
            services.fonts[slot] = &font;
        gReturnToTownFlag = false;
    }
    ~DialogEnvironment() { gReturnToTownFlag = false; }

    // The catalogue holds an image of that size under the name.
    Ruba::RubaImage* Image(const std::string& name, int width, int height) {
        auto image = std::make_unique<screentest::SizedImage>(width, height);
        Ruba::RubaImage* raw = image.get();
        images.push_back(std::move(image));
        CImageEntry entry;
        entry.name = name;
        entry.image = raw;
        services.images[name] = entry;
        return raw;
    }
    // Opens the dialog as the application's opener does: sized to its back image, centred,
    // registered under its id.
    template <class T> T* Open(int id, T* dialog, int width, int height, int yOffset = 0) {
        dialog->Resize(static_cast<int>(1024 * 0.5 - width * 0.5),
                       static_cast<int>(384.0 - height * 0.5 + yOffset), width, height);
        host.AddDialog(id, dialog);
        return dialog;
    }
    // One fixed update of the whole tree (and the deletions deferred by the one before).
    void Step(int count = 1) {
        for (int i = 0; i < count; ++i)
            manager.UpdateFrame();
    }
    void Click(int x, int y) {
        manager.HandleMouseMove(x, y);
        manager.HandleMouseDown(x, y, 1);
        manager.HandleMouseUp(x, y, 1);
    }
    std::vector<std::string> SoundNames() const {
        std::vector<std::string> names;
        for (const auto& call : services.sounds)
            names.push_back(call.name);
        return names;
    }

    testsupport::FakeGameServices services;
    Ruba::WidgetManager manager;
    CManagerDialogHost host;
    screentest::StubFont font;
    std::vector<std::unique_ptr<Ruba::RubaImage>> images;
};

} // namespace dialogtest
