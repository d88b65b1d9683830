#include "game/town/buildings/CTownPathPoint.h"

#include "game/foundation/recording/CRandomSource.h"

std::string CTownPathPoint::PickDialog() const {
    if (activeDialogs.empty())
        return std::string();
    if (activeDialogs.size() == 1)
        return activeDialogs[0];
    // The draw leaves out the last name of the list.
    const int count = static_cast<int>(activeDialogs.size()) - 1;
    const int drawn = CRandomSource::Get().RecordedRandomInt(count);
    return activeDialogs[static_cast<size_t>(drawn >= 0 && drawn < count ? drawn : 0)];
}
