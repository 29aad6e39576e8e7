#include "core/util/RandomSet.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/random/Random.h"

void RandomSet::add(std::int32_t item, float weight) {
    auto found = std::find_if(items.begin(), items.end(), [item](const auto& e) { return e.first == item; });
    if (found != items.end())
        throw std::invalid_argument("RandomSet.add: the item " + std::to_string(item) + " is already in the set");
    items.emplace_back(item, weight);
    totalItemWeight += weight;
}

void RandomSet::addIntRange(std::int32_t lowest, std::int32_t highest) {
    for (std::int64_t i = lowest; i <= highest; ++i) add(static_cast<std::int32_t>(i), 1.0f);
}

std::int32_t RandomSet::roll(bool unweighted) {
    if (items.empty()) return 0;
    const double total = unweighted ? static_cast<double>(items.size()) : static_cast<double>(totalItemWeight);
    // The 31-bit draw as a fraction of its range, scaled to the total: every
    // point of [0, total) is reachable. (A float remainder of the raw draw
    // keeps only a few even values, and 0 for any total that divides them.)
    double x = engine::Random::Shared().Next() / 2147483648.0 * total;
    // A scan that ends without a pick (rounding, or a zero total) takes the last
    // item still in the set, never one that is not in it.
    std::int32_t pick = items.back().first;
    for (const auto& [item, weight] : items) {
        x -= unweighted ? 1.0 : static_cast<double>(weight);
        if (x < 0) {
            pick = item;
            break;
        }
    }
    if (!replacement) use(pick);
    return pick;
}

void RandomSet::use(std::int32_t item) {
    auto found = std::find_if(items.begin(), items.end(), [item](const auto& e) { return e.first == item; });
    if (found == items.end()) return;
    used.push_back(*found);
    totalItemWeight -= found->second;
    totalUsedWeight += found->second;
    items.erase(found);
}

std::int32_t RandomSet::singleInRange(std::int32_t lowest, std::int32_t highest) {
    const std::int64_t span = static_cast<std::int64_t>(highest) - lowest + 1;
    if (span <= 0) return lowest;
    return static_cast<std::int32_t>(lowest + engine::Random::Shared().Next() % span);
}
