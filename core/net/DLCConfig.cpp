/*
 * Reads the content settings from JSON through one static table, built on first use, that pairs
 * each key with the member it fills.
 */
#include "core/net/DLCConfig.h"

#include "core/app/ConfigFields.h"

namespace {
const config_fields::Table<DLCConfig>& Fields() {
    using C = DLCConfig;
    static const config_fields::Table<C> table{{
        {"version", &C::version},
        {"packing_tags", &C::packing_tags},
        {"folders", &C::folders},
        {"contentServerURL", &C::contentServerURL},
    }};
    return table;
}
}  // namespace

void DLCConfig::Read(const engine::Json& json) { Fields().Read(*this, json, "DLCConfig"); }
