/*
 * Reduces the widget tree and the player profiles to one hash each. Values are fed to a fresh
 * hasher in a fixed order, so equal states give equal hashes, and adding, dropping or reordering a
 * field here changes the digests of unchanged states.
 */
#include "game/foundation/recording/StateDigestParts.h"

#include <vector>

#include "framework/widgets/WidgetContainer.h"
#include "game/foundation/profiles/CUserManager.h"
#include "game/foundation/recording/CDigestHasher.h"

namespace {

// Deep trees are walked with an explicit stack.
void AddTree(CDigestHasher& hasher, const Ruba::WidgetContainer* root) {
    std::vector<const Ruba::WidgetContainer*> pending{root};
    while (!pending.empty()) {
        const Ruba::WidgetContainer* widget = pending.back();
        pending.pop_back();
        hasher.AddInt(widget->GetX());
        hasher.AddInt(widget->GetY());
        hasher.AddInt(widget->GetWidth());
        hasher.AddInt(widget->GetHeight());
        hasher.AddBool(widget->IsVisible());
        hasher.AddInt(widget->GetZOrder());
        const auto& children = widget->GetChildren();
        // The count marks where a widget's children end, so trees with the same widgets nested
        // differently feed different data.
        hasher.AddU32(static_cast<uint32_t>(children.size()));
        // Pushed last to first because the stack hands back the newest: of children A, B, C, A
        // comes off first and its whole subtree is hashed before B.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.push_back(*it);
    }
}

} // namespace

uint32_t DigestWidgetTree(const Ruba::WidgetContainer* root) {
    CDigestHasher hasher;
    // A null root gives the value of a hasher that was fed nothing.
    if (root != nullptr)
        AddTree(hasher, root);
    return hasher.Value();
}

uint32_t DigestProfiles(const CUserManager* manager) {
    CDigestHasher hasher;
    if (manager == nullptr)
        return hasher.Value();
    hasher.AddInt(manager->GetProfileCount());
    for (int i = 0; i < manager->GetProfileCount(); ++i) {
        const CUserProfile* profile = manager->GetProfileAt(i);
        hasher.AddBool(profile == manager->GetActiveProfile());
        hasher.AddWide(profile->GetName());
        // The size before each table keeps its entries apart from what follows.
        hasher.AddU32(static_cast<uint32_t>(profile->GetLevelResults().size()));
        for (const auto& [level, stars] : profile->GetLevelResults()) {
            hasher.AddInt(level);
            hasher.AddInt(stars);
        }
        hasher.AddU32(static_cast<uint32_t>(profile->GetFlags().size()));
        for (const auto& [name, value] : profile->GetFlags()) {
            hasher.AddString(name);
            hasher.AddString(value);
        }
    }
    return hasher.Value();
}
