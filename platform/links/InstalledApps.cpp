/*
 * Answers app lookups from a configured set as a string of flags, and records requests to open an
 * app instead of launching one.
 */
#include "platform/links/InstalledApps.h"

namespace platform {

std::string InstalledApps::CheckInstalledApps(const std::vector<std::string>& packages) const {
    std::string out;
    out.reserve(packages.size());
    for (const auto& p : packages) out.push_back(installed_.count(p) ? '1' : '0');
    return out;
}

void InstalledApps::OpenApp(const std::string& package, const std::string& referrerMarket) {
    opened_.emplace_back(package, referrerMarket);
}

}  // namespace platform
