#pragma once
// The features the back-end serves settings for, keyed by name in its answer.
#include <optional>
#include <string>
#include <string_view>

enum class FeatureSettingsIds {
    none = 0,
    banner_control = 1,
    remove_ads_forever_price_update = 2,
    video_ads = 3,
};

// The value's own name ("video_ads", ...).
std::string_view FeatureSettingsIdName(FeatureSettingsIds id);
// A key names a feature when it is one of the names (exact case) or one of
// their numbers ("3").
std::optional<FeatureSettingsIds> ParseFeatureSettingsId(std::string_view key);
