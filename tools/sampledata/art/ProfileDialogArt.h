#pragma once
// The player-profile dialogs: the create-profile panel with its figure medallions, name
// plate, confirm and close buttons; the profile-list panel with its selection bar and
// scroll thumb; the delete-profile panel.
#include "sampledata/data/OutputFolder.h"

namespace sampledata {

void DrawProfileDialogArt(OutputFolder& out);

} // namespace sampledata
