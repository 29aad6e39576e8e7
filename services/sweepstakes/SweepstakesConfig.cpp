/*
 * Fills the settings from JSON through a table of field names and joins relative service addresses
 * to the back-end's.
 */
#include "services/sweepstakes/SweepstakesConfig.h"

#include "core/app/ConfigFields.h"

namespace harbrook::sweepstakes {
namespace {
const config_fields::Table<SweepstakesConfig>& Fields() {
    using C = SweepstakesConfig;
    // Built once, on the first call; a member without a row here is not read from JSON.
    static const config_fields::Table<C> table{{
        {"serverUrl", &C::serverUrl},
        {"stagingServerUrl", &C::stagingServerUrl},
        {"campaignId", &C::campaignId},
        {"apiKey", &C::apiKey},
        {"apiSecret", &C::apiSecret},
    }};
    return table;
}
}  // namespace

void SweepstakesConfig::Read(const engine::Json& json) { Fields().Read(*this, json, "SweepstakesConfig"); }

std::string SweepstakesConfig::Resolve(const std::string& url, const std::string& backendUrl) {
    if (url.empty() || url.front() != '/') return url;
    // "host/api//" and "/sweepstakes" give "host/api/sweepstakes", with one slash at the join.
    std::string base = backendUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + url;
}

}  // namespace harbrook::sweepstakes
