#include "apps/game/GameOptions.h"

#include <charconv>

std::optional<GameOptions> ParseGameOptions(const std::vector<std::string>& args, std::string& error) {
    GameOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            std::string n;
            if (!value(n)) return std::nullopt;
            auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), o.frames);
            if (ec != std::errc() || end != n.data() + n.size() || o.frames < 0) {
                error = "--frames needs a whole number of frames, not '" + n + "'";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--content") {
            if (!value(o.contentDir)) return std::nullopt;
        } else if (a == "--server") {
            if (!value(o.serverUrl)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile)) return std::nullopt;
        } else if (a == "--deeplink") {
            if (!value(o.deeplink)) return std::nullopt;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

const char* GameUsage() {
    return "usage: game [--headless] [--frames N] [--data-dir DIR] [--content DIR]\n"
           "            [--server URL] [--screenshot FILE] [--deeplink LINK]\n"
           "  --deeplink LINK  open with a link: an address (https://..., zorbalee://...)\n"
           "                   or an encoded payload, e.g. from `backend sign-deeplink`\n";
}
