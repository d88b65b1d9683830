#include "game/foundation/app/CDialogFactory.h"

#include "framework/widgets/Widget.h"

namespace {

// The new dialog moved and sized to the opener's rectangle.
Ruba::Widget* Placed(Ruba::Widget* dialog, const CDialogRequest& request) {
    dialog->Resize(request.placement.x, request.placement.y, request.placement.width, request.placement.height);
    return dialog;
}

} // namespace

// One line per dialog class.
// clang-format off
void RegisterGameDialogs(CDialogFactory& factory) {
    (void)factory;
    (void)Placed;
}
// clang-format on
