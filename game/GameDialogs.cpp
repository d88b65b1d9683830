/*
 * Fills the dialog factory with one maker per dialog id. A maker picks the request fields its
 * dialog class needs, constructs the dialog with them and passes it through Placed, which gives it
 * its rectangle. The request is only borrowed for the call, and the finished dialog goes back to
 * the factory's caller as the sole owner.
 */
#include <memory>

#include "framework/widgets/Widget.h"
#include "game/GameComposition.h"
#include "game/foundation/app/CDialogFactory.h"
#include "game/screens/dialogs/CLevelWinDialog.h"
#include "game/screens/dialogs/COptionsDialog.h"
#include "game/screens/dialogs/CSelectDifficultyDialog.h"
#include "game/screens/profiles/CCreateUserDialog.h"
#include "game/screens/profiles/CDeleteUserDialog.h"
#include "game/screens/profiles/CUserManagerDialog.h"

namespace {

// The new dialog moved and sized to the opener's rectangle.
template <class Dialog>
std::unique_ptr<Ruba::WidgetContainer> Placed(std::unique_ptr<Dialog> dialog, const CDialogRequest& request) {
    // The rectangle arrives only after construction, so a dialog's constructor cannot count on its
    // final position or size.
    dialog->Resize(request.placement.x, request.placement.y, request.placement.width,
                   request.placement.height);
    // The return moves the pointer into one of the base type; ownership goes with it.
    return dialog;
}

} // namespace

// One line per dialog class.
// clang-format off
void RegisterGameDialogs(CDialogFactory& factory) {
    factory.Register(kDialogLevelWin, [](const CDialogRequest& r) { return Placed(std::make_unique<Ruba::CLevelWinDialog>(r.background, r.levelId, r.stars, r.showDelay), r); });
    factory.Register(kDialogOptions, [](const CDialogRequest& r) { return Placed(std::make_unique<Ruba::COptionsDialog>(r.background, r.fromTown, r.townChoice), r); });
    factory.Register(kDialogSelectDifficulty, [](const CDialogRequest& r) { return Placed(std::make_unique<Ruba::CSelectDifficultyDialog>(r.background, r.profiles, r.profileName), r); });
    factory.Register(kDialogUserManager, [](const CDialogRequest& r) { return Placed(std::make_unique<Ruba::CUserManagerDialog>(r.background, r.profiles), r); });
    // The mode shrinks to a flag here: 0 gives false, while 1 and 2 both give true.
    factory.Register(kDialogCreateUser, [](const CDialogRequest& r) { return Placed(std::make_unique<Ruba::CCreateUserDialog>(r.background, r.mode != 0, r.profiles), r); });
    factory.Register(kDialogDeleteUser, [](const CDialogRequest& r) { return Placed(std::make_unique<Ruba::CDeleteUserDialog>(r.background, r.profileName, r.profiles), r); });
}
// clang-format on
