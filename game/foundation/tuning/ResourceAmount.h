#pragma once
// An amount of each of the four resources: a stock, a price, a payment or a yield. One value
// travels wherever the four go together, so no caller spells them out in its own order. Its
// sums and differences stop at the ends of int instead of overflowing (see ResourceAmounts.h).
#include <array>
#include <cstddef>
#include <string_view>

#include "game/foundation/tuning/ResourceAmounts.h"

// The resources in the order the files and the digests list them.
enum class Resource : std::size_t { kGold, kFood, kWood, kCoal };

constexpr std::array<Resource, 4> kResources = {Resource::kGold, Resource::kFood, Resource::kWood,
                                                Resource::kCoal};

// The resource's name in the files ("gold", "food", "wood", "coal").
constexpr const char* ResourceName(Resource resource) {
    constexpr const char* kNames[] = {"gold", "food", "wood", "coal"};
    return kNames[static_cast<std::size_t>(resource)];
}

// The resource of the name; false (resource untouched) for any other name.
constexpr bool FindResource(std::string_view name, Resource& resource) {
    for (Resource r : kResources) {
        if (name == ResourceName(r)) {
            resource = r;
            return true;
        }
    }
    return false;
}

class ResourceAmount {
public:
    constexpr ResourceAmount() = default;
    // Gold, food, wood and coal, in that order.
    constexpr explicit ResourceAmount(const std::array<int, 4>& values) : values_(values) {}

    // That much of one resource and nothing of the others.
    static constexpr ResourceAmount Of(Resource resource, int amount) {
        ResourceAmount result;
        result[resource] = amount;
        return result;
    }
    // That much of the resource of the name; nothing for any other name.
    static constexpr ResourceAmount Named(std::string_view name, int amount) {
        Resource resource = Resource::kGold;
        return FindResource(name, resource) ? Of(resource, amount) : ResourceAmount();
    }

    constexpr int operator[](Resource resource) const { return values_[static_cast<std::size_t>(resource)]; }
    constexpr int& operator[](Resource resource) { return values_[static_cast<std::size_t>(resource)]; }
    constexpr int Gold() const { return (*this)[Resource::kGold]; }
    constexpr int Food() const { return (*this)[Resource::kFood]; }
    constexpr int Wood() const { return (*this)[Resource::kWood]; }
    constexpr int Coal() const { return (*this)[Resource::kCoal]; }
    // The amount of the resource of the name; 0 for any other name.
    constexpr int Get(std::string_view name) const {
        Resource resource = Resource::kGold;
        return FindResource(name, resource) ? (*this)[resource] : 0;
    }
    const std::array<int, 4>& Values() const { return values_; }

    constexpr bool IsZero() const { return *this == ResourceAmount(); }
    // Every resource here is at least the price's.
    constexpr bool Covers(const ResourceAmount& price) const {
        for (Resource r : kResources)
            if ((*this)[r] < price[r])
                return false;
        return true;
    }
    // Each resource below 0 raised to 0.
    constexpr ResourceAmount AtLeastZero() const {
        ResourceAmount result = *this;
        for (int& value : result.values_)
            value = value < 0 ? 0 : value;
        return result;
    }

    ResourceAmount& operator+=(const ResourceAmount& other) {
        for (Resource r : kResources)
            (*this)[r] = amounts::Add((*this)[r], other[r]);
        return *this;
    }
    ResourceAmount& operator-=(const ResourceAmount& other) {
        for (Resource r : kResources)
            (*this)[r] = amounts::Subtract((*this)[r], other[r]);
        return *this;
    }
    friend ResourceAmount operator+(ResourceAmount a, const ResourceAmount& b) { return a += b; }
    friend ResourceAmount operator-(ResourceAmount a, const ResourceAmount& b) { return a -= b; }
    constexpr bool operator==(const ResourceAmount& other) const = default;

private:
    std::array<int, 4> values_{};
};
