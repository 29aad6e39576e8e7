#pragma once
// The maker's activity helper: the build log the build was made from, as the
// platform configuration holds it (the game's main fills it from the file
// CMake writes at configure time; tests set it).
#include <string>

namespace platform {

class ActivityHelper {
public:
    explicit ActivityHelper(std::string buildLog) : log_(std::move(buildLog)) {}
    const std::string& getGitHubLog() const { return log_; }
    void SetGitHubLog(std::string log) { log_ = std::move(log); }

    // The running platform's log; empty without a platform or the helper.
    static std::string GetGitHubLog();

private:
    std::string log_;
};

}  // namespace platform
