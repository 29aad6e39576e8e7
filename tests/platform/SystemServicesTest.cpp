/*
 * Checks the platform's system services against a real directory and process environment: a
 * credential store kept in a file, an online start-up whose outcome the test commands, and the
 * opening of web addresses through an external program. The file-based tests work under dir_,
 * where building a second store over the same directory plays the part of a new run. The umask and
 * PATH belong to the whole process, so the tests that change them also put them back.
 */
#include <sys/stat.h>

#include <fstream>
#include <thread>

#include "PlatformTestSupport.h"
#include "engine/io/Files.h"
#include "platform/system/CredentialStore.h"
#include "platform/system/DeviceServices.h"
#include "platform/system/OnlineServices.h"

using namespace platform;
using SystemServicesTest = platformtest::PlatformTest;

namespace {
// Zero-initialising st makes a failed stat read as mode 0 rather than as leftover memory. The mask
// drops the file-type bits, so a regular file's 0100600 comes back as 0600.
mode_t Mode(const std::filesystem::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
}
}  // namespace

TEST_F(SystemServicesTest, CredentialsLiveInAnOwnerOnlyStoreAcrossRuns) {
    engine::LogCapture log;
    const mode_t old = ::umask(0);  // even a permissive umask must not widen the store
    {
        CredentialStore store(dir_);
        EXPECT_FALSE(store.Get("fb_access_token").has_value());
        ASSERT_TRUE(store.Set("fb_access_token", "EAAB-secret-token"));
        ASSERT_TRUE(store.Set("other", "v"));
        EXPECT_EQ(Mode(store.file()), 0600u);
    }
    ::umask(old);
    // The first store has been destroyed by now, so the token has to come from what it left under
    // dir_.
    CredentialStore store(dir_);
    EXPECT_EQ(store.Get("fb_access_token").value_or(""), "EAAB-secret-token");
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"fb_access_token", "other"}));
    EXPECT_TRUE(store.Remove("other"));
    EXPECT_TRUE(store.Remove("never-set"));
    // A fresh store is asked, because the one above could have changed just its own memory.
    EXPECT_EQ(CredentialStore(dir_).Keys(), (std::vector<std::string>{"fb_access_token"}));
    EXPECT_EQ(store.file().parent_path(), dir_);
    EXPECT_FALSE(log.Contains("EAAB-secret-token")) << "secrets never reach the log";
}

TEST_F(SystemServicesTest, WidenedStorePermissionsAreClosedAgain) {
    {
        CredentialStore store(dir_);
        store.Set("k", "v");
    }
    ::chmod((dir_ / "credentials.json").c_str(), 0644);
    engine::LogCapture log;
    CredentialStore store(dir_);
    EXPECT_EQ(store.Get("k").value_or(""), "v");
    EXPECT_EQ(Mode(store.file()), 0600u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "restricting"));
}

TEST_F(SystemServicesTest, DamagedCredentialStoreStartsEmpty) {
    ASSERT_TRUE(engine::Files::WriteAtomic(dir_ / "credentials.json", "{oops", engine::FileMode::OwnerOnly));
    engine::LogCapture log;
    CredentialStore store(dir_);
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CredentialStore"));
    EXPECT_TRUE(store.Set("k", "v"));
}

TEST(OnlineServices, SucceedsFailsOrWaitsOnCommand) {
    struct Case {
        bool succeed;
        Completion completion;
    } cases[] = {{true, Completion::Immediate}, {false, Completion::Immediate}, {true, Completion::Held}};
    for (const auto& c : cases) {
        OnlineServices services;
        services.SetOutcome(c.succeed, "no network");
        services.SetCompletion(c.completion);
        // A list rather than one result, so a second callback would show up as a second entry.
        std::vector<std::pair<bool, std::string>> got;
        services.Initialize("production", [&](bool ok, const std::string& err) { got.emplace_back(ok, err); });
        EXPECT_EQ(services.Environment(), "production");
        if (c.completion == Completion::Held) {
            EXPECT_TRUE(got.empty());
            EXPECT_EQ(services.state(), OnlineServices::State::Initializing);
            services.Release();
        }
        services.Release();  // nothing pending any more
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].first, c.succeed);
        EXPECT_EQ(got[0].second, c.succeed ? "" : "no network");
        EXPECT_EQ(services.state(), c.succeed ? OnlineServices::State::Initialized : OnlineServices::State::Failed);
    }
}

TEST(UrlOpener, OnlyWebAddressesAreLaunchable) {
    const char* yes[] = {"http://example.org", "https://example.org/a?b=c&d=%20", "HTTPS://EXAMPLE.ORG",
                         "https://x/?a=1;b=$(id)"};
    // Besides other schemes, this refuses blanks and line breaks inside the address, a single
    // slash after the colon, and a leading dash, which a launched program could take for an
    // option.
    const char* no[] = {"", "file:///etc/passwd", "javascript:alert(1)", "whatsapp://send?text=hi", "-https://x",
                        "https://x y", "https://x\n/y", "ftp://x", "https:/x"};
    for (const char* u : yes) EXPECT_TRUE(UrlOpener::IsLaunchable(u)) << u;
    for (const char* u : no) EXPECT_FALSE(UrlOpener::IsLaunchable(u)) << u;
}

TEST_F(SystemServicesTest, OpenUrlRecordsAndLaunchesOnlyWhenAskedWithTheUrlAsOneArgument) {
    // A stand-in xdg-open that writes the arguments it got, one per line.
    const auto bin = dir_ / "bin";
    std::filesystem::create_directories(bin);
    const auto out = dir_ / "args.txt";
    {
        std::ofstream script(bin / "xdg-open");
        // The script writes to a .tmp name and moves it into place, so the polling loop below
        // cannot find a half-written args.txt.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out.string() << ".tmp'\nmv '"
               << out.string() << ".tmp' '" << out.string() << "'\n";
    }
    ::chmod((bin / "xdg-open").c_str(), 0755);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);

    UrlOpener opener;
    EXPECT_FALSE(opener.OpenUrl("https://example.org/help")) << "headless: recorded only";
    opener.SetLaunchExternal(true);
    EXPECT_FALSE(opener.OpenUrl("file:///etc/passwd"));
    // Handed to a shell, the semicolon would end the command and the touch would create the pwned
    // file.
    const std::string tricky = "https://example.org/?q=1;touch${IFS}" + (dir_ / "pwned").string() + "&x=`id`";
    EXPECT_TRUE(opener.OpenUrl(tricky));
    // The launched program may finish later than OpenUrl returns. The wait ends after 5000 sleeps
    // of 1 ms, about five seconds, and a file still absent then reads as empty text below.
    for (int i = 0; i < 5000 && !engine::Files::Exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ::setenv("PATH", oldPath.c_str(), 1);

    EXPECT_EQ(engine::Files::ReadText(out).value_or(""), tricky + "\n") << "exactly one argument, unchanged";
    EXPECT_FALSE(engine::Files::Exists(dir_ / "pwned")) << "no shell ever saw the address";
    EXPECT_EQ(opener.Opened(), (std::vector<std::string>{"https://example.org/help", "file:///etc/passwd", tricky}));
}
