#pragma once
// The developer log's fixed category names, in their order.
#include <array>
#include <string_view>

class DFilters {
public:
    static constexpr std::array<std::string_view, 7> projectFilters{
        "UI & User Control",       "General APP",      "Data / Save & Load", "Localization & Language",
        "Scene Management",        "External Communication", "NGUI",
    };

    // Empty holders of per-area filter names.
    class g {};
    class s {};
    class dev {};
};
