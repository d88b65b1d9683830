#pragma once
// A stand-in for the highlight of a resource's sources: records the resources, in order.
#include <string>
#include <vector>

#include "game/world/roles/CResourceHighlights.h"

namespace testsupport {

class FakeResourceHighlights : public CResourceHighlights {
public:
    void HighlightResourceSources(const std::string& resourceName) override {
        highlighted.push_back(resourceName);
    }

    std::vector<std::string> highlighted;
};

} // namespace testsupport
