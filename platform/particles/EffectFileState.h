#pragma once
// An open effect file: its document and the state of the folder walk, with one search position
// per folder level so that a walk can go down into a folder and come back to where it was.
#include <memory>
#include <string>
#include <vector>

#include "platform/particles/EffectDocument.h"

namespace Platform::Particles {

struct EffectFileState {
    std::shared_ptr<const EffectDocument> document;
    std::vector<int> folders{0};   // the current folder's path: folder indices, the root first
    std::vector<int> positions{0}; // the next entry to look at, per level
    std::vector<int> modes{0};     // the search mode, per level
};

} // namespace Platform::Particles
