#pragma once
// Reading request bodies: JSON objects only, and never nested deeper than the
// answers can be written back out.
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "backend/Service.h"

namespace backend {

constexpr int kMaxNesting = 64;

// Counts brackets outside strings: deep nesting would overflow the stack when
// the document is written back out.
bool NestingWithin(std::string_view text, int limit);

// A body that must be a JSON object; on failure `error` holds the 400 reply.
std::optional<nlohmann::ordered_json> ParseJsonObject(std::string_view body, Reply& error);

}  // namespace backend
