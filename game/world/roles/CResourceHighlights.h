#pragma once
// Where a resource comes from, shown on the map: a click on a missing resource lights up every
// building and producer related to it. The level's buildings and producers implement it.
#include <string>

class CResourceHighlights {
public:
    virtual ~CResourceHighlights() = default;

    // Every building and producer related to the resource shows its highlight.
    virtual void HighlightResourceSources(const std::string& resourceName) = 0;
};
