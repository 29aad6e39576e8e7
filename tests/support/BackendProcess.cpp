/*
 * Runs a server binary for the lifetime of one object: the constructor makes a temporary folder,
 * and Start launches the child and waits until it prints its port. pid_ and stdoutFd_ hold the
 * live child and the read end of its output pipe; Stop and Kill reap the child and set both back
 * to -1, so Restart or the destructor can follow either. The folder outlives each child, which is
 * how the database carries over a restart. When Start throws, the child may still be running and
 * is left for a later Stop.
 */
#include "tests/support/BackendProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "HbTestPaths.h"

namespace hbtest {
namespace {

// Sanitizer builds start slowly; this only bounds a back-end that never starts.
constexpr int kStartTimeoutMs = 60000;
constexpr auto kStopTimeout = std::chrono::seconds(20);

// mkdtemp replaces the X's in place, so the pattern is copied into a writable, null-terminated
// buffer. An unset or empty TMPDIR falls back to /tmp.
std::string MakeTempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/hb-backend-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("cannot create a temporary folder: " + std::string(strerror(errno)));
    return buf.data();
}

}  // namespace

std::string BackendProcess::DefaultKnobsDir() { return HB_BACKEND_SOURCE_DIR "/knobs"; }
std::string BackendProcess::DefaultKnobsFile() { return KnobsFileOf("Zorbalee"); }
std::string BackendProcess::KnobsFileOf(const std::string& title) { return DefaultKnobsDir() + "/" + title + ".json"; }
std::string BackendProcess::DefaultContentDir() { return HB_BACKEND_SOURCE_DIR "/content"; }
std::string BackendProcess::DefaultSettingsFile() { return HB_BACKEND_SOURCE_DIR "/settings.json"; }
std::string BackendProcess::DefaultLeaguesFile() { return HB_BACKEND_SOURCE_DIR "/leagues.json"; }
std::string BackendProcess::DefaultEventsFile() { return HB_BACKEND_SOURCE_DIR "/game_events.json"; }
std::string BackendProcess::DefaultPromosFile() { return HB_BACKEND_SOURCE_DIR "/special_categories.json"; }
std::string BackendProcess::DefaultNetworkGamesFile() { return HB_BACKEND_SOURCE_DIR "/network_games.json"; }
std::string BackendProcess::DefaultVersesFile() { return HB_BACKEND_SOURCE_DIR "/verses.json"; }
std::string BackendProcess::DefaultSubscriptionsFile() { return HB_BACKEND_SOURCE_DIR "/subscriptions.json"; }

BackendProcess::BackendProcess() : BackendProcess(Options{}) {}

BackendProcess::BackendProcess(Options options) : options_(std::move(options)) {
    dir_ = MakeTempDir();
    const Options& start = options_;
    try {
        Start(start);
    } catch (...) {
        // A constructor that throws gets no destructor call, so the child and the folder are
        // cleared here. ReadLine has already copied the log into its exception, and the error_code
        // form keeps a failed removal from replacing that exception.
        Stop();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        throw;
    }
}

BackendProcess::~BackendProcess() {
    // The child has to be gone first, or it could still write into the folder being removed.
    Stop();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

std::string BackendProcess::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

// Gives an empty string when the log cannot be opened. Each start truncates the file, so after a
// restart it holds the latest run only.
std::string BackendProcess::ReadLog() const {
    std::ifstream in(LogPath(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void BackendProcess::Start(const Options& options) {
    // Port 0 asks the system for a free port, which comes back over stdout. StoreKeyPath reads
    // options_ and not the parameter; both callers pass options_, so the two agree.
    std::vector<std::string> args{HB_BACKEND_EXE, "--port", "0", "--db", DbPath(),
                                  "--knobs", options.knobsFile.empty() ? DefaultKnobsDir() : options.knobsFile,
                                  "--content", options.contentDir.empty() ? DefaultContentDir() : options.contentDir,
                                  "--settings", options.settingsFile.empty() ? DefaultSettingsFile() : options.settingsFile,
                                  "--leagues", options.leaguesFile.empty() ? DefaultLeaguesFile() : options.leaguesFile,
                                  "--subscriptions", DefaultSubscriptionsFile(),
                                  "--network-games", DefaultNetworkGamesFile(),
                                  "--verses", DefaultVersesFile(),
                                  "--store-key", StoreKeyPath()};
    if (options.testControl) args.push_back("--test-control");
    if (options.sampleEvents) {
        args.push_back("--events");
        args.push_back(DefaultEventsFile());
    }
    if (options.samplePromos) {
        args.push_back("--promos");
        args.push_back(DefaultPromosFile());
    }
    // One of the two paths alone leaves TLS off: no flags are passed and no second line is awaited
    // below.
    const bool tls = !options.automationTlsCert.empty() && !options.automationTlsKey.empty();
    if (tls) {
        for (const std::string& a : {std::string("--automation-tls-port"), std::string("0"),
                                     std::string("--automation-tls-cert"), options.automationTlsCert,
                                     std::string("--automation-tls-key"), options.automationTlsKey})
            args.push_back(a);
    }
    args.insert(args.end(), options.extraArgs.begin(), options.extraArgs.end());
    // argv points into the strings of args, so args must not change before execv. These and
    // logPath are built ahead of the fork because allocating memory in the child is not
    // async-signal-safe.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string logPath = LogPath();

    int out[2];
    // Close-on-exec keeps both ends out of other programs this process starts; a stray copy of the
    // write end would hide the child's exit from ReadLine.
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) {
        close(out[0]);
        close(out[1]);
        throw std::runtime_error("fork failed");
    }
    if (pid_ == 0) {
        // Only async-signal-safe calls between fork and exec.
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // a crashed test leaves no server behind
        // Had the parent died before prctl took effect, the death signal would never come; a
        // changed parent id reveals that case.
        if (getppid() != parent) _exit(127);
        int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (log >= 0) dup2(log, STDERR_FILENO);
        // The duplicate carries no close-on-exec flag, so stdout survives execv while both
        // original pipe ends close.
        dup2(out[1], STDOUT_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // With the parent's write end closed, read returns 0 as soon as the child exits, instead of
    // poll waiting out the deadline.
    close(out[1]);
    stdoutFd_ = out[0];

    // Read "PORT <n>\n" (and "AUTOMATION_TLS_PORT <n>\n") from the child's stdout.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    const std::string line = ReadLine(deadline);
    if (line.rfind("PORT ", 0) != 0) throw std::runtime_error("unexpected back-end output: " + line);
    // Skips the five characters of the prefix: "PORT 40123\n" gives 40123. atoi yields 0 for text
    // without a number, which the next check rejects.
    port_ = std::atoi(line.c_str() + 5);
    if (port_ <= 0) throw std::runtime_error("back-end reported no usable port: " + line);
    tlsPort_ = 0;
    if (tls) {
        const std::string second = ReadLine(deadline);
        constexpr std::string_view kTls = "AUTOMATION_TLS_PORT ";
        if (second.rfind(kTls, 0) != 0) throw std::runtime_error("unexpected back-end output: " + second);
        tlsPort_ = std::atoi(second.c_str() + kTls.size());
        if (tlsPort_ <= 0) throw std::runtime_error("back-end reported no usable TLS port: " + second);
    }
}

// Reads one byte at a time so that nothing past the newline is consumed; the TLS line may already
// be waiting in the pipe. The time left is worked out anew on each pass, so interrupted calls or
// slow output cannot stretch the wait.
std::string BackendProcess::ReadLine(std::chrono::steady_clock::time_point deadline) {
    std::string line;
    while (line.empty() || line.back() != '\n') {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{stdoutFd_, POLLIN, 0};
        int ready = left.count() > 0 ? poll(&p, 1, static_cast<int>(left.count())) : 0;
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) throw std::runtime_error("back-end did not report its port; log:\n" + ReadLog());
        char ch;
        ssize_t n = read(stdoutFd_, &ch, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error("back-end exited before listening; log:\n" + ReadLog());
        line += ch;
    }
    return line;
}

int BackendProcess::Stop() {
    // Makes a repeated call harmless, and matters for kill too: a pid of -1 there would signal
    // every process the user may signal.
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + kStopTimeout;
    pid_t done = 0;
    // waitpid with WNOHANG returns 0 while the child still runs.
    while ((done = waitpid(pid_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    bool killed = false;
    if (done == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        killed = true;
    }
    pid_ = -1;
    if (stdoutFd_ >= 0) close(stdoutFd_);
    stdoutFd_ = -1;
    // An exit code of 3 returns 3, while death by a signal returns -1. killed is tested as well
    // because the child may exit normally just before SIGKILL arrives.
    if (killed || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

void BackendProcess::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    if (stdoutFd_ >= 0) close(stdoutFd_);
    stdoutFd_ = -1;
}

// After Kill, the Stop here returns at once. The new child asks for a free port again, so callers
// must read Port or BaseUrl afresh.
void BackendProcess::Restart() {
    Stop();
    Start(options_);
}

// "hb_session=abc; Path=/" gives "hb_session=abc". Without a semicolon find returns npos, and the
// whole value is kept.
std::string BackendProcess::SessionCookie(const std::string& setCookie) {
    const std::string name = "hb_session=";
    if (setCookie.rfind(name, 0) != 0) return {};
    return setCookie.substr(0, setCookie.find(';'));
}

}  // namespace hbtest
