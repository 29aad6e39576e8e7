#pragma once
// Something the back-end gives the player outside the game's own flow, queued
// until the player collects it.
#include <optional>
#include <string>

#include "engine/text/Decimal.h"

struct Award {
    std::string id;
    std::string kind;
    engine::Decimal amount;
    // The new name of a "name_change" award; never stored with the queue.
    std::optional<std::string> text;
};
