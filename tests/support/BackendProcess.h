#pragma once
// Starts the built back-end as a child process on an ephemeral loopback port,
// with a fresh database in a temporary folder, and stops it cleanly.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace hbtest {

class BackendProcess {
public:
    struct Options {
        bool testControl = true;
        // Defaults: the project's knob folder, settings file and content folder.
        // A knob file instead of a folder serves every title.
        std::string knobsFile;
        std::string contentDir;
        std::string settingsFile;
        std::string leaguesFile;
        // The store's receipt key file; default: StoreKeyPath() in the data folder,
        // which a test writes (the back-end reads it at each check).
        std::string storeKeyFile;
        std::vector<std::string> extraArgs;
        // Starts with the sample live-event schedule instead of an empty one.
        bool sampleEvents = false;
        // Starts with the sample special categories instead of none.
        bool samplePromos = false;
        // With both, the test-automation routes are served over TLS too, on a
        // port of their own (AutomationTlsPort).
        std::string automationTlsCert;
        std::string automationTlsKey;
    };

    // Throws std::runtime_error (with the back-end's log) when it does not start.
    BackendProcess();
    explicit BackendProcess(Options options);
    ~BackendProcess();
    BackendProcess(const BackendProcess&) = delete;
    BackendProcess& operator=(const BackendProcess&) = delete;

    int Port() const { return port_; }
    std::string Host() const { return "127.0.0.1"; }
    std::string BaseUrl() const;  // "http://127.0.0.1:<port>"
    // The TLS listener's port; 0 without one.
    int AutomationTlsPort() const { return tlsPort_; }

    // The temporary folder (removed on destruction), the database and the log in it.
    const std::string& DataDir() const { return dir_; }
    std::string DbPath() const { return dir_ + "/backend.sqlite"; }
    std::string LogPath() const { return dir_ + "/backend.log"; }
    std::string StoreKeyPath() const { return options_.storeKeyFile.empty() ? dir_ + "/store_public_key.txt" : options_.storeKeyFile; }
    std::string ReadLog() const;

    bool Running() const { return pid_ > 0; }
    // SIGTERM, then wait. The exit status (0 after a clean stop), or -1 when it
    // had to be killed or was not running.
    int Stop();
    // SIGKILL at once, as a crash or an out-of-memory kill would end it.
    void Kill();
    // Starts it again with the same options over the same folder and database.
    void Restart();

    // The "Cookie" header value that carries the session a user-sync answer set
    // (from its Set-Cookie header value); "" when it set none.
    static std::string SessionCookie(const std::string& setCookieHeader);

    // The folder of the titles' knob files, and the main title's file in it.
    static std::string DefaultKnobsDir();
    static std::string DefaultKnobsFile();
    static std::string KnobsFileOf(const std::string& title);
    static std::string DefaultContentDir();
    static std::string DefaultSettingsFile();
    static std::string DefaultLeaguesFile();
    static std::string DefaultEventsFile();
    static std::string DefaultPromosFile();
    static std::string DefaultNetworkGamesFile();
    static std::string DefaultVersesFile();
    static std::string DefaultSubscriptionsFile();

private:
    void Start(const Options& options);
    // One line of the child's stdout, by the deadline (throws otherwise).
    std::string ReadLine(std::chrono::steady_clock::time_point deadline);

    Options options_;
    std::string dir_;
    pid_t pid_ = -1;
    int stdoutFd_ = -1;
    int port_ = 0;
    int tlsPort_ = 0;
};

}  // namespace hbtest
