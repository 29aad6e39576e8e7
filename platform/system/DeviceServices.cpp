/*
 * Checks a web address and hands it to the desktop's opener as a child process. OpenUrl records
 * the address first, then stops unless launching is on and IsLaunchable accepts it.
 */
#include "platform/system/DeviceServices.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "engine/base/Log.h"

extern char** environ;

namespace platform {

bool UrlOpener::IsLaunchable(const std::string& url) {
    auto lower = [](std::string s) {
        for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    const std::string head = lower(url.substr(0, 8));
    const bool web = head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
    if (!web || url.size() > 4096) return false;
    // Reading bytes as unsigned keeps UTF-8 bytes from 0x80 up above the space limit, so they are
    // accepted.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

bool UrlOpener::OpenUrl(const std::string& url) {
    opened_.push_back(url);
    if (!launch_) return false;
    if (!IsLaunchable(url)) {
        engine::Log::Warning("UrlOpener: not opening a non-web address");
        return false;
    }
    // The address is one argument of the program, never shell text.
    std::string program = "xdg-open";
    std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns an error number directly, with 0 for success.
    if (::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) {
        engine::Log::Warning("UrlOpener: xdg-open is not available");
        return false;
    }
    // Reap it in the background so no zombie is left.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    // True means the opener was started; its exit status is not examined.
    return true;
}

}  // namespace platform
