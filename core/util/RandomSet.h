#pragma once
// A weighted random draw. Without replacement (the default) a drawn item leaves
// the set, so k rolls give k distinct items. All sets draw from the engine's
// shared random source.
#include <cstdint>
#include <utility>
#include <vector>

class RandomSet {
public:
    bool replacement = false;
    // Items still in the set, in the order they were added, with their weights.
    std::vector<std::pair<std::int32_t, float>> items;
    float totalItemWeight = 0;
    std::vector<std::pair<std::int32_t, float>> used;
    float totalUsedWeight = 0;

    // An item can be in the set once; adding it again throws std::invalid_argument.
    void add(std::int32_t item, float weight);
    // Every integer of [lowest, highest] with weight 1.
    void addIntRange(std::int32_t lowest, std::int32_t highest);
    // One item, by weight (or evenly when `unweighted`). An empty set gives 0,
    // which is not a drawn item.
    std::int32_t roll(bool unweighted = false);
    // Moves the item with its weight from the set to `used`.
    void use(std::int32_t item);

    // lowest + the shared source's next value modulo the range's size.
    static std::int32_t singleInRange(std::int32_t lowest, std::int32_t highest);
};
