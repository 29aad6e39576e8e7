#pragma once
// The engine's JSON value: objects keep their members in insertion order, since
// request bodies and saved documents are order-sensitive. Include this where only
// the name is needed; include "engine/json/Json.h" to build or read values.
#include <nlohmann/json_fwd.hpp>

namespace engine {
using Json = nlohmann::ordered_json;
}
