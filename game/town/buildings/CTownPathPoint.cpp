#include "game/town/buildings/CTownPathPoint.h"

#include "game/foundation/recording/CRandomSource.h"

std::string CTownPathPoint::PickDialog() const {
    if (activeDialogs.empty())
        return std::string();
    if (activeDialogs.size() == 1)
        return activeDialogs[0];
    // Which dialog opens is town state, so the pick is a recorded draw: a playback must open
    // the dialog its recording opened, and the framework generator is not advanced by the
    // recorded numbers a playback reads, so its next value there is not the recording's. The
    // draw leaves out the last name of the list; an odd number from a recording still picks
    // a name.
    const int count = static_cast<int>(activeDialogs.size()) - 1;
    const int drawn = CRandomSource::Get().RecordedRandomInt(count);
    return activeDialogs[static_cast<size_t>(drawn >= 0 && drawn < count ? drawn : 0)];
}
