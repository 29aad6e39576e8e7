/*
 * Turns the game's command line into a GameOptions value and builds the usage text that goes with
 * it. The arguments are read once from left to right, and the first bad one ends the parse with a
 * message in `error` and no options. Values with a fixed form, such as numbers, the title, the
 * bot's server address and its pin, are checked here, while paths and links are stored as given.
 * The titles come from PlayableTitles for the check, the error message and the usage alike, so the
 * three agree.
 */
#include "apps/game/GameOptions.h"

#include <charconv>

#include "core/app/Kavelin.h"
#include "core/app/TitleTemplates.h"
#include "engine/crypto/Encoding.h"

std::optional<GameOptions> ParseGameOptions(const std::vector<std::string>& args, std::string& error) {
    GameOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and steps i over it, even if it looks like an
        // option. At the end of the list it sets the error itself, so callers only return nullopt.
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
            // The whole text must be a number, so "10x" fails. Negative counts are refused, which
            // leaves the default -1 as the only way to say "until quit"; 0 is valid and runs no
            // frame.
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
        } else if (a == "--title") {
            if (!value(o.title)) return std::nullopt;
            bool known = false;
            // The name must match exactly, including upper and lower case.
            for (Kavelin::GameNames game : PlayableTitles()) known = known || Kavelin::NameOf(game) == o.title;
            if (!known) {
                error = "unknown title '" + o.title + "'; the titles are: " + TitleNames();
                return std::nullopt;
            }
        } else if (a == "--qa-bot") {
            o.qaBot = true;
        } else if (a == "--qa-bot-time-scale") {
            std::string n;
            if (!value(n)) return std::nullopt;
            float scale = 0;
            auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), scale);
            // Written as !(scale > 0) so that "nan", which from_chars accepts, is refused too:
            // every comparison with it is false. "inf" parses as well and fails the upper bound.
            if (ec != std::errc() || end != n.data() + n.size() || !(scale > 0) || scale > 100) {
                error = "--qa-bot-time-scale needs a number above 0 and at most 100, not '" + n + "'";
                return std::nullopt;
            }
            o.qaBotTimeScale = scale;
        } else if (a == "--qa-bot-server") {
            if (!value(o.qaBotServer)) return std::nullopt;
            if (o.qaBotServer.rfind("http://", 0) != 0 && o.qaBotServer.rfind("https://", 0) != 0) {
                error = "--qa-bot-server needs an http:// or https:// address, not '" + o.qaBotServer + "'";
                return std::nullopt;
            }
        } else if (a == "--qa-bot-pin") {
            if (!value(o.qaBotPin)) return std::nullopt;
            // Decoded only to check it; the option keeps the Base64 text.
            const auto key = engine::Encoding::Base64Decode(o.qaBotPin);
            if (!key || key->empty()) {
                error = "--qa-bot-pin needs the Base64 text of a public key";
                return std::nullopt;
            }
        } else if (a == "--qa-bot-ignore") {
            std::string list;
            if (!value(list)) return std::nullopt;
            // Splits at commas and drops empty names. "Shop,,Quit" gives "Shop" from 0 to 4,
            // nothing at 5, then "Quit" from 6 to the end at 10; start becomes 11, past the size,
            // and the loop ends.
            for (size_t start = 0; start <= list.size();) {
                size_t comma = list.find(',', start);
                if (comma == std::string::npos) comma = list.size();
                if (comma > start) o.qaBotIgnore.push_back(list.substr(start, comma - start));
                start = comma + 1;
            }
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Reached only when every argument was good, so a bad option is reported even if --help came
    // before it.
    return o;
}

std::string TitleNames() {
    std::string names;
    for (Kavelin::GameNames game : PlayableTitles()) {
        // Puts the separator before each name but the first, so the list has no trailing comma.
        if (!names.empty()) names += ", ";
        names += Kavelin::NameOf(game);
    }
    return names;
}

const char* GameUsage() {
    // Static because the caller gets a bare pointer into this string, which must outlive the call.
    // It is built on the first call, since the title list is known only at run time.
    static const std::string usage =
        "usage: game [--headless] [--frames N] [--data-dir DIR] [--content DIR]\n"
        "            [--server URL] [--screenshot FILE] [--deeplink LINK] [--title NAME]\n"
        "            [--qa-bot] [--qa-bot-time-scale X] [--qa-bot-ignore NAME,NAME]\n"
        "            [--qa-bot-server URL] [--qa-bot-pin BASE64]\n"
        "  --deeplink LINK  open with a link: an address (https://..., zorbalee://...)\n"
        "                   or an encoded payload, e.g. from `backend sign-deeplink`\n"
        "  --title NAME     run this title instead of the packaged one; NAME is one of\n"
        "                   " + TitleNames() + "\n"
        "  --qa-bot         on a test device, let the QA bot play from the first lobby;\n"
        "                   the game quits when the bot stops\n"
        "  --qa-bot-time-scale X  the engine's time scale for the bot's run\n"
        "  --qa-bot-ignore NAMES  object names the bot's free choice never presses\n"
        "  --qa-bot-server URL    the test-automation server the bot reports to; by\n"
        "                   default the back-end's process; plain http only on loopback\n"
        "  --qa-bot-pin BASE64    that server's public key (DER, Base64); https uploads\n"
        "                   to a server with another key, or without a pin, are refused\n";
    return usage.c_str();
}
