/*
 * Finds makers by dialog id; registering an id again replaces its maker, and an empty maker
 * removes it, so Make never calls an empty function.
 */
#include "game/foundation/app/CDialogFactory.h"

void CDialogFactory::Register(int id, Maker maker) {
    if (maker)
        mMakers[id] = std::move(maker);
    else
        mMakers.erase(id);
}

std::unique_ptr<Ruba::WidgetContainer> CDialogFactory::Make(const CDialogRequest& request) const {
    auto found = mMakers.find(request.id);
    return found != mMakers.end() ? found->second(request) : nullptr;
}
