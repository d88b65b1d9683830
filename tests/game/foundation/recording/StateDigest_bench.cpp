// What the state digest costs every update of a recorded or replayed run: the widget tree
// walk and the profile tables.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "framework/util/StringUtils.h"
#include "framework/widgets/WidgetContainer.h"
#include "game/foundation/profiles/CUserManager.h"
#include "game/foundation/profiles/ProfileNames.h"
#include "game/foundation/recording/StateDigestParts.h"
#include "game/foundation/xml/CXmlNode.h"

namespace {

void BM_DigestWidgetTree(benchmark::State& state) {
    Ruba::WidgetContainer root;
    std::vector<std::unique_ptr<Ruba::WidgetContainer>> widgets;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        widgets.push_back(std::make_unique<Ruba::WidgetContainer>());
        // Ten widgets per panel, panels on the root.
        Ruba::WidgetContainer* parent = i % 10 == 0 ? &root : widgets[static_cast<size_t>(i - i % 10)].get();
        parent->AddWidget(widgets.back().get());
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(DigestWidgetTree(&root));
    state.SetItemsProcessed(state.iterations() * count);
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
        if ((*it)->GetParent() != nullptr)
            (*it)->GetParent()->RemoveWidget(it->get());
}
BENCHMARK(BM_DigestWidgetTree)->Arg(100)->Arg(1000);

// Eight profiles of forty level results and the given number of flags each, read from a tree
// (nothing is written to disk).
void BM_DigestProfiles(benchmark::State& state) {
    CXmlNode root("root");
    for (int p = 0; p < 8; ++p) {
        CXmlNode* user = root.AddChild("user");
        user->AddAttribute("name", EncodeProfileName(ToWide(FormatString("Player %i", p))));
        CXmlNode* flags = user->AddChild("flags");
        for (int f = 0; f < state.range(0); ++f) {
            CXmlNode* flag = flags->AddChild("flag");
            flag->AddAttribute("name", FormatString("building_builded_%i", f));
            flag->AddAttribute("val", "yes");
        }
        CXmlNode* results = user->AddChild("level_results");
        for (int level = 1; level <= 40; ++level) {
            CXmlNode* result = results->AddChild("level_result");
            result->AddAttribute("level_id", FormatString("%i", level));
            result->AddAttribute("result", FormatString("%i", level % 4));
        }
    }
    CUserManager manager;
    manager.ReadProfiles(root);
    for (auto _ : state)
        benchmark::DoNotOptimize(DigestProfiles(&manager));
}
BENCHMARK(BM_DigestProfiles)->Arg(50)->Arg(300);

} // namespace
