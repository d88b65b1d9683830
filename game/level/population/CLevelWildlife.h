#pragma once
// The level's animals and butterflies: the animals made from the scene's animal pictures, which
// walk their own graph and flee from the pointer, and the butterflies that flutter over the
// screen. The level's population keeps them; the scene objects they are made from they ask of
// the level's stage, leaving those that already stand for the level's buildings and producers.
#include <cstddef>
#include <memory>
#include <vector>

class CAnimal;
class CButterfly;
class CDrawableDummy;
class CLevelContext;
class CLevelStage;
class CLevelStructures;
class CXmlNode;
namespace Ruba {
class Graphics;
} // namespace Ruba

class CLevelWildlife {
public:
    // stage, context and structures outlive the wildlife; the animals are handed the context.
    CLevelWildlife(CLevelStage& stage, const CLevelContext& context, CLevelStructures& structures);
    ~CLevelWildlife();
    CLevelWildlife(const CLevelWildlife&) = delete;
    CLevelWildlife& operator=(const CLevelWildlife&) = delete;

    // The level file's bounds on the number of butterflies (each kept within 0 to 64).
    void ReadButterflyCounts(const CXmlNode& level);
    int GetMinButterflies() const { return minButterflies_; }
    int GetMaxButterflies() const { return maxButterflies_; }
    // Between the two bounds, drawn from the recorded random numbers when they differ.
    void CreateButterflies();
    // Every scene object with an animal's picture (and no building or producer) becomes an
    // animal and leaves the scene.
    void CreateAnimals();
    // Butterflies first, then animals (their destructors run in that order).
    void Clear();

    size_t GetAnimalCount() const { return animals_.size(); }
    size_t GetButterflyCount() const { return butterflies_.size(); }

    // One update of each, in list order.
    void UpdateButterflies();
    void UpdateAnimals();
    // The first animal, in list order, that takes fright at the pointer; false when none does.
    bool ScareAnimalsNearCursor();
    // The animals join the depth order, in list order.
    void AppendAnimalsToSort(std::vector<CDrawableDummy*>& depth) const;
    void DrawButterflies(Ruba::Graphics& graphics);

private:
    CLevelStage& stage_;
    CLevelStructures& structures_;
    const CLevelContext& context_;
    std::vector<std::unique_ptr<CAnimal>> animals_;
    std::vector<std::unique_ptr<CButterfly>> butterflies_;
    int minButterflies_ = 2;
    int maxButterflies_ = 4;
};
