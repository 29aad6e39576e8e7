#pragma once
// Full JSON header: the value type plus the engine's helpers. Heavy; prefer
// "engine/json/JsonFwd.h" in headers.
#include <nlohmann/json.hpp>

#include "engine/json/JsonFwd.h"
#include "engine/json/JsonHelpers.h"
