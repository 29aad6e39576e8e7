#pragma once
// Which of the maker's other games are on the device (a configurable list),
// and opening one of them.
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class InstalledApps {
public:
    // One character per name, in order: "1" installed, "0" not.
    std::string CheckInstalledApps(const std::vector<std::string>& packages) const;
    void OpenApp(const std::string& package, const std::string& referrerMarket);

    // Control surface.
    void SetInstalled(std::vector<std::string> packages) { installed_ = {packages.begin(), packages.end()}; }
    const std::vector<std::pair<std::string, std::string>>& OpenedApps() const { return opened_; }

private:
    std::set<std::string> installed_;
    std::vector<std::pair<std::string, std::string>> opened_;
};

// The platform's app-indexing service: records what the game reports.
class AppIndexing {
public:
    struct Action {
        std::string name, url, description;
    };
    void IndexAndLogAction(const std::string& name, const std::string& url, const std::string& description) {
        actions_.push_back({name, url, description});
    }
    const std::vector<Action>& Actions() const { return actions_; }

private:
    std::vector<Action> actions_;
};

}  // namespace platform
