// The local back-end: `backend --port N [--db FILE] [--keys FILE] [--content DIR] [--knobs DIR|FILE] [--settings FILE]
// [--leagues FILE] [--subscriptions FILE] [--store-key FILE] [--events FILE] [--promos FILE] [--network-games FILE] [--verses FILE] [--test-control]`. Prints "PORT <n>" on stdout once it listens; stops cleanly on SIGINT or SIGTERM.
// Maintenance: `backend sign-deeplink JSON --key FILE` prints the signed link payload;
// `backend public-key --key FILE` prints the public key the game verifies links with.
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "backend/Database.h"
#include <optional>
#include "backend/DeeplinkSigner.h"
#include "backend/Server.h"
#include "backend/Service.h"
#include "engine/base/Log.h"

namespace {

// Holds what ParseArgs read, as plain text and numbers. Apart from db, an empty string means the
// option was not given, and main tests for that before it calls a loader. Repeating an option
// overwrites the earlier value.
struct Args {
    int port = 0;
    std::string db = ":memory:";
    std::string keys;
    std::string content;
    std::string knobs;
    std::string settings;
    std::string leagues;
    std::string subscriptions;
    // Only the path is kept and handed to the service. Unlike the JSON files, the key file is not
    // opened by main at start-up.
    std::string storeKey;
    std::string events;
    std::string promos;
    std::string networkGames;
    std::string verses;
    // Passed on to the server's options. Main itself uses it only for the wording of the listening
    // line in the log.
    bool testControl = false;
    // The test-automation routes over TLS; off without a certificate.
    int automationTlsPort = 0;
    // This path, not the port, turns the TLS listener on: main binds it only when the certificate
    // is set. A port given alone passes ParseArgs and has no effect.
    std::string automationTlsCert;
    std::string automationTlsKey;
};

// Goes to stderr with exit status 2 when the arguments are wrong. Failures after that point, such
// as an unreadable file or a port that can't be bound, give status 1 and a message of their own.
constexpr const char* kUsage =
    "usage: backend [--port N] [--db FILE] [--content DIR] [--knobs DIR|FILE] [--settings FILE] [--leagues FILE] [--subscriptions FILE] [--store-key FILE] [--events FILE] [--promos FILE] [--network-games FILE] [--verses FILE] [--test-control]\n"
    "               [--automation-tls-port N --automation-tls-cert FILE --automation-tls-key FILE]\n"
    "  --port N        loopback port, 0 (default) picks a free one\n"
    "  --db FILE       SQLite file, created when missing (default: in memory)\n"
    "  --keys FILE     the reward-link key pair, made on first start (default: beside the database)\n"
    "  --content DIR   folder served under /content/\n"
    "  --knobs DIR     one JSON object of knob sections per title, <Title>.json, sent with\n"
    "                  that title's user syncs; titles without a file get Zorbalee.json's\n"
    "  --knobs FILE    the knob sections of every title\n"
    "  --settings FILE JSON feature settings and debug experiments of /api/settings\n"
    "  --leagues FILE  the leagues economy (levels, options, season rewards) of /api/league\n"
    "  --subscriptions FILE  the golden and silver tickets' economy of /api/subscriptions\n"
    "  --store-key FILE the store's receipt key (Base64), read at each receipt check;\n"
    "                  without it every receipt is refused\n"
    "  --events FILE   the live-event schedule, times relative to the start, of /api/game_events\n"
    "  --promos FILE   the special categories, ends relative to the start, of /api/special_categories\n"
    "  --network-games FILE  the maker's games of /api/network_games and /api/gotd\n"
    "  --verses FILE   the verses of the day by language, of /api/qotds\n"
    "  --test-control  enable the /test/ routes (loopback peers only)\n"
    "  --automation-tls-port N  also serve /api/automated_tests/ over TLS on this loopback port\n"
    "                  (0 picks one, printed as \"AUTOMATION_TLS_PORT <n>\" after the main port)\n"
    "  --automation-tls-cert FILE, --automation-tls-key FILE  its PEM certificate and private key\n"
    "       backend sign-deeplink JSON --key FILE\n"
    "  prints the payload JSON with its \"sig\", as URL-escaped Base64 for a link\n"
    "       backend public-key --key FILE\n"
    "  prints the public key of the pair (made when missing), for packaging the game\n"
    "  --key FILE      the installation's key pair (the server's --keys file)\n";

constexpr const char* kKeyFileName = "deeplink_signing.json";

// The key pair's file: given, or beside the database; none for an in-memory store.
std::string KeyFileFor(const Args& args) {
    // An explicit --keys wins even over an in-memory store, so `--db :memory: --keys k.json` still
    // keeps its pair in a file. The empty result below is what tells main to generate a pair for
    // this run.
    if (!args.keys.empty()) return args.keys;
    if (args.db == ":memory:") return {};
    const size_t slash = args.db.rfind('/');
    // Keeps the slash when it cuts the folder out: "data/game.db" has its slash at 4, so the first
    // 5 characters give "data/deeplink_signing.json". A bare "game.db" has no slash and gives the
    // file name alone, in the working folder.
    return (slash == std::string::npos ? std::string() : args.db.substr(0, slash + 1)) + kKeyFileName;
}

// Goes through the same load-or-create call as the server start, so this command and a server
// pointed at the same file work with one pair, whichever runs first. Stdout carries nothing but
// the key, which lets a script capture it; errors go to stderr.
int PublicKeyCommand(int argc, char** argv) {
    // Exactly `backend public-key --key FILE` makes four arguments. The count is tested first, so
    // argv[2] is read only when it exists.
    if (argc != 4 || std::string_view(argv[2]) != "--key") {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string error;
    const auto pair = backend::LoadOrCreateDeeplinkKeys(argv[3], error);
    if (!pair) {
        std::fprintf(stderr, "public-key: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", pair->publicKey.c_str());
    return 0;
}

// Reward links are minted only here, never over HTTP.
int SignDeeplinkCommand(int argc, char** argv) {
    std::string payload, keyFile;
    bool havePayload = false;
    // The payload and --key may come in either order. With `sign-deeplink {} --key k.json`, index
    // 2 becomes the payload, index 3 matches --key and takes index 4 as its file. A second loose
    // argument is refused, which catches JSON that the shell split at a space because it was not
    // quoted.
    for (int i = 2; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--key" && i + 1 < argc) {
            keyFile = argv[++i];
        } else if (!havePayload) {
            payload = argv[i];
            havePayload = true;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (!havePayload || keyFile.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string error;
    const auto key = backend::LoadDeeplinkKey(keyFile, error);
    // Signing is skipped when the key did not load, so `error` still holds the load failure for
    // the one message below. Either failing step leaves link empty.
    const auto link = key ? backend::SignDeeplink(payload, *key, error) : std::nullopt;
    if (!link) {
        std::fprintf(stderr, "sign-deeplink: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", link->c_str());
    return 0;
}

// Turns the command line into Args and returns false at the first unknown option, missing value or
// bad number. It prints nothing; main answers false with the usage text. Files named here are not
// opened yet, so a wrong path shows up only later, in the loaders.
bool ParseArgs(int argc, char** argv, Args& args) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // again as an option. The value is not inspected: `--db --port` makes "--port" the
        // database path.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string text;
        if (a == "--port") {
            if (!value(text)) return false;
            // The end check demands that the whole text is a number: "80x" stops at the x and is
            // refused, and so is an empty value. A number too large for int comes back as an error
            // in ec, while "-1" and "70000" parse and then fail the range test. Port 0 is allowed
            // and asks for a free port.
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), args.port);
            if (ec != std::errc() || end != text.data() + text.size() || args.port < 0 || args.port > 65535)
                return false;
        } else if (a == "--db") {
            if (!value(args.db)) return false;
        } else if (a == "--keys") {
            if (!value(args.keys)) return false;
        } else if (a == "--content") {
            if (!value(args.content)) return false;
        } else if (a == "--knobs") {
            if (!value(args.knobs)) return false;
        } else if (a == "--settings") {
            if (!value(args.settings)) return false;
        } else if (a == "--leagues") {
            if (!value(args.leagues)) return false;
        } else if (a == "--subscriptions") {
            if (!value(args.subscriptions)) return false;
        } else if (a == "--store-key") {
            if (!value(args.storeKey)) return false;
        } else if (a == "--events") {
            if (!value(args.events)) return false;
        } else if (a == "--promos") {
            if (!value(args.promos)) return false;
        } else if (a == "--network-games") {
            if (!value(args.networkGames)) return false;
        } else if (a == "--verses") {
            if (!value(args.verses)) return false;
        } else if (a == "--test-control") {
            args.testControl = true;
        } else if (a == "--automation-tls-port") {
            if (!value(text)) return false;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), args.automationTlsPort);
            if (ec != std::errc() || end != text.data() + text.size() || args.automationTlsPort < 0 ||
                args.automationTlsPort > 65535)
                return false;
        } else if (a == "--automation-tls-cert") {
            if (!value(args.automationTlsCert)) return false;
        } else if (a == "--automation-tls-key") {
            if (!value(args.automationTlsKey)) return false;
        } else {
            // An unknown word ends the parse, so a misspelt option stops the start instead of
            // being ignored.
            return false;
        }
    }
    // The TLS listener needs both halves.
    return args.automationTlsCert.empty() == args.automationTlsKey.empty();
}

// The pattern of the loaders below: read the whole file, pass its text to the service, log the
// failing path and return false. Main then exits with status 1 before any port is bound, so a bad
// file never leaves a server running with part of its data.
bool LoadSettings(backend::Service& service, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("backend: cannot read settings file " + path);
        return false;
    }
    // The extra parentheses around the first iterator matter: without them the line would declare
    // a function named text instead of reading the file. Binary mode hands the bytes over
    // unchanged.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (!service.LoadSettings(text, error)) {
        engine::Log::Error("backend: settings file " + path + ": " + error);
        return false;
    }
    return true;
}

// An unreadable file and a text the service rejects get separate messages, so the log tells a
// wrong path from wrong content. In the second case the service supplies the reason through
// `error`.
bool LoadSubscriptions(backend::Service& service, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("backend: cannot read subscriptions file " + path);
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (!service.LoadSubscriptionEconomy(text, error)) {
        engine::Log::Error("backend: subscriptions file " + path + ": " + error);
        return false;
    }
    return true;
}

// Called only when --leagues was given; without it the service keeps whatever league data it was
// constructed with.
bool LoadLeagues(backend::Service& service, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("backend: cannot read leagues file " + path);
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (!service.LoadLeagues(text, error)) {
        engine::Log::Error("backend: leagues file " + path + ": " + error);
        return false;
    }
    return true;
}

// The text is passed on as read. Turning its relative times into real ones is left to the service,
// so nothing here depends on the clock.
bool LoadGameEvents(backend::Service& service, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("backend: cannot read events file " + path);
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (!service.LoadGameEvents(text, error)) {
        engine::Log::Error("backend: events file " + path + ": " + error);
        return false;
    }
    return true;
}

// Loads the file of --promos; the log messages speak of special categories, the name used by the
// service.
bool LoadSpecialCategories(backend::Service& service, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("backend: cannot read special categories file " + path);
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (!service.LoadSpecialCategories(text, error)) {
        engine::Log::Error("backend: special categories file " + path + ": " + error);
        return false;
    }
    return true;
}

// The stream closes itself on each return path, so neither failure needs clean-up here.
bool LoadNetworkGames(backend::Service& service, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("backend: cannot read network games file " + path);
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (!service.LoadNetworkGames(text, error)) {
        engine::Log::Error("backend: network games file " + path + ": " + error);
        return false;
    }
    return true;
}

// The last of the data loaders main runs. The reward-link keys are handled only after it succeeds,
// so a bad verses file ends the start before a new key file is made.
bool LoadVerses(backend::Service& service, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("backend: cannot read verses file " + path);
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (!service.LoadVerses(text, error)) {
        engine::Log::Error("backend: verses file " + path + ": " + error);
        return false;
    }
    return true;
}

// Loads the knob text of one title. LoadKnobs has already settled the title, either from the file
// name or as the main title, so this function does not check it.
bool LoadKnobFile(backend::Service& service, const std::string& title, const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("backend: cannot read knob file " + path.string());
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (!service.LoadKnobs(title, text, error)) {
        engine::Log::Error("backend: knob file " + path.string() + ": " + error);
        return false;
    }
    return true;
}

// A folder holds one "<Title>.json" per title and must hold the main title's;
// a single file is the main title's.
bool LoadKnobs(backend::Service& service, const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A path that does not exist is not a folder either, so it goes the single-file way and is
    // reported there as an unreadable knob file. The error_code overload keeps the test from
    // throwing.
    if (!fs::is_directory(path, ec)) return LoadKnobFile(service, backend::Service::kMainTitle, path);
    // Collected first and loaded after the sort. Subfolders are not entered, and the extension
    // must match exactly, so "Zorbalee.JSON" is passed over.
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(path, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) {
        engine::Log::Error("backend: cannot list the knob folder " + path + ": " + ec.message());
        return false;
    }
    // A folder is listed in no fixed order. Sorting makes the load order, and with it the first
    // error reported, the same on every run.
    std::sort(files.begin(), files.end());
    bool main = false;
    for (const auto& file : files) {
        // The stem drops only the last extension: "Zorbalee.json" gives "Zorbalee", while
        // "Zorbalee.old.json" gives "Zorbalee.old", which must then pass the title check itself.
        // One file with a wrong name fails the whole folder.
        const std::string title = file.stem().string();
        if (!backend::Service::IsTitleName(title)) {
            engine::Log::Error("backend: knob file " + file.string() + " does not name a title");
            return false;
        }
        // Titles loaded before a failing file stay in the service, which does no harm because main
        // gives up the start on false.
        if (!LoadKnobFile(service, title, file)) return false;
        main = main || title == backend::Service::kMainTitle;
    }
    // Also catches an empty folder, where the loop above never ran.
    if (!main) {
        engine::Log::Error("backend: the knob folder " + path + " has no " + backend::Service::kMainTitle + ".json");
        return false;
    }
    engine::Log::Info("backend: knob sections of " + std::to_string(files.size()) + " titles from " + path);
    return true;
}

}  // namespace

// Runs one of the two maintenance commands, or the server in a fixed order: parse, block signals,
// open the store, load data, settle the keys, bind, announce the ports, serve. Each step that
// fails returns at once, so the ports are printed only after everything before them worked.
int main(int argc, char** argv) {
    // The commands count only as the first argument. They are picked out before ParseArgs, which
    // would refuse them as unknown options.
    if (argc >= 2 && std::string_view(argv[1]) == "sign-deeplink") return SignDeeplinkCommand(argc, argv);
    if (argc >= 2 && std::string_view(argv[1]) == "public-key") return PublicKeyCommand(argc, argv);
    Args args;
    if (!ParseArgs(argc, argv, args)) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    // The signals are taken by one waiting thread, so the stop runs outside a
    // signal handler; block them before any other thread exists.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Threads inherit the mask of the thread that starts them, so the signals stay blocked in
    // those made later too. A stop request that comes while files are loading stays pending until
    // the waiter takes it, instead of killing the process.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the peer has closed would otherwise end the process; ignored, the
    // write just fails with an error.
    signal(SIGPIPE, SIG_IGN);

    try {
        // Made before the loaders because each of them fills it, and inside the try because a
        // database error here must end in a log line and status 1. The server is declared later,
        // so it is destroyed before the service it works on.
        backend::Service service(args.db);
        if (args.db == ":memory:") engine::Log::Warning("backend: no --db given; players are kept in memory only");
        if (!args.knobs.empty() && !LoadKnobs(service, args.knobs)) return 1;
        if (!args.settings.empty() && !LoadSettings(service, args.settings)) return 1;
        if (!args.leagues.empty() && !LoadLeagues(service, args.leagues)) return 1;
        if (!args.subscriptions.empty() && !LoadSubscriptions(service, args.subscriptions)) return 1;
        // Called even without --store-key; the empty path then tells the service that there is no
        // key file.
        service.SetStoreKeyFile(args.storeKey);
        if (!args.events.empty() && !LoadGameEvents(service, args.events)) return 1;
        if (!args.promos.empty() && !LoadSpecialCategories(service, args.promos)) return 1;
        if (!args.networkGames.empty() && !LoadNetworkGames(service, args.networkGames)) return 1;
        if (!args.verses.empty() && !LoadVerses(service, args.verses)) return 1;
        // The reward-link keys are the installation's own; the game learns the
        // public half from its settings answer.
        const std::string keyFile = KeyFileFor(args);
        std::string keyError;
        // Wrapping the generated pair in an optional gives both branches the same type, so one
        // check below serves both.
        const auto keys = keyFile.empty() ? std::optional(backend::GenerateDeeplinkKeyPair())
                                          : backend::LoadOrCreateDeeplinkKeys(keyFile, keyError);
        if (!keys) {
            engine::Log::Error("backend: " + keyError);
            return 1;
        }
        if (keyFile.empty()) engine::Log::Warning("backend: no key file; reward links are signed for this run only");
        // Only the public half is handed over. Signing needs the key file and happens in the
        // sign-deeplink command.
        service.SetDeeplinkPublicKey(keys->publicKey);

        backend::Server server(service, {args.content, args.testControl});
        // Bind returns the port really in use, which differs from args.port when that is 0. This
        // value is the one to print and log; a negative one means failure.
        int port = server.Bind(args.port);
        if (port < 0) {
            engine::Log::Error("backend: cannot listen on 127.0.0.1:" + std::to_string(args.port));
            return 1;
        }
        // Stays -1 when no certificate was given, which also keeps the second port line from being
        // printed.
        int tlsPort = -1;
        if (!args.automationTlsCert.empty()) {
            tlsPort = server.BindAutomationTls(args.automationTlsPort, args.automationTlsCert, args.automationTlsKey);
            if (tlsPort < 0) {
                engine::Log::Error("backend: cannot serve the automation routes over TLS on 127.0.0.1:" +
                                   std::to_string(args.automationTlsPort));
                return 1;
            }
        }
        std::printf("PORT %d\n", port);
        if (tlsPort > 0) std::printf("AUTOMATION_TLS_PORT %d\n", tlsPort);
        // Stdout is buffered when it goes to a pipe, so without the flush a parent process waiting
        // for the port line could wait for as long as the server runs.
        std::fflush(stdout);
        engine::Log::Info("backend: listening on http://127.0.0.1:" + std::to_string(port) +
                          (args.testControl ? " with test control" : ""));

        // Started only after the last early return, so no path above has to join it. It borrows
        // stopSignals and server by reference; the join below keeps both alive until it has ended.
        std::thread waiter([&] {
            int sig = 0;
            sigwait(&stopSignals, &sig);
            server.Stop();
        });
        bool ok = server.Run();
        // Run can also end on its own (a listener failure): release the waiter.
        pthread_kill(waiter.native_handle(), SIGTERM);
        // The SIGTERM sent above is blocked in the waiter, so it ends sigwait there and does not
        // terminate the process. When a real signal caused the stop, the waiter is already past
        // sigwait and the join just collects it.
        waiter.join();
        engine::Log::Info("backend: stopped");
        return ok ? 0 : 1;
    } catch (const backend::DatabaseError& e) {
        // Reached for a database error from any step in the try block, from opening the store to
        // serving.
        engine::Log::Error(std::string("backend: ") + e.what());
        return 1;
    }
}
