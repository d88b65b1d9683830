#include "game/foundation/app/CDialogFactory.h"

// Each dialog class adds its maker here as it arrives, for example
//   factory.Register(kDialogOptions, [](const CDialogRequest& request) {
//       auto* dialog = new COptionsDialog(request.background, request.fromTown, request.townChoice);
//       dialog->Resize(request.placement.x, request.placement.y, request.placement.width,
//                      request.placement.height);
//       return dialog; });
void RegisterGameDialogs(CDialogFactory& factory) {
    (void)factory;
}
