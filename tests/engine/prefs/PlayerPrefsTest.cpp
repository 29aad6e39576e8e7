/*
 * Exercises the static PlayerPrefs store against real files: typed round trips, pending against
 * saved changes, a writer killed mid-save, damaged database files, and running without storage.
 * The store is process-wide, so the fixture gives each test a fresh directory and closes the store
 * afterwards. Writes are visible in memory at once but reach disk with Save(), so tests call
 * Reopen() to see what was really persisted. The crash test forks a child that writes and kills
 * itself, then the parent inspects what is left.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PlayerPrefsTesting.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using engine::PrefType;

namespace {

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        char tmpl[] = "/tmp/hb_prefs_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        // Closing comes before the directory is removed, and clearing the probe keeps it from
        // firing in a later test's save.
        PlayerPrefs::Close();
        engine::prefs_testing::SetSaveProbe(nullptr);
        std::error_code ec;
        // The error_code overload reports a failed cleanup without throwing out of the teardown.
        fs::remove_all(dir_, ec);
    }
    std::string File() const { return (fs::path(dir_) / PlayerPrefs::kFileName).string(); }
    // Closes without saving, so pending changes are dropped and later reads come from the file.
    // Tests that expect data to survive must call Save() first.
    void Reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(dir_));
    }
    std::string dir_;
};

// One key with its expected value. Only the field that matches type carries meaning; the others
// stay at zero or empty.
struct Entry {
    std::string key;
    PrefType type;
    int i = 0;
    float f = 0;
    std::string s;
};

Entry IntEntry(std::string key, int v) { return {std::move(key), PrefType::Int, v, 0, {}}; }
Entry FloatEntry(std::string key, float v) { return {std::move(key), PrefType::Float, 0, v, {}}; }
Entry TextEntry(std::string key, std::string v) { return {std::move(key), PrefType::String, 0, 0, std::move(v)}; }

// Values chosen to break a careless store: integer limits, the smallest denormal float, infinity,
// non-ASCII text, an embedded NUL, SQL and JSON syntax inside strings, and an empty key. Keys must
// stay distinct, because the round-trip test compares the number of stored keys with the number of
// entries.
std::vector<Entry> SampleEntries() {
    return {
        IntEntry("coins", 1250),
        IntEntry("min", INT_MIN),
        IntEntry("max", INT_MAX),
        FloatEntry("volume", 0.1f),
        FloatEntry("tiny", std::numeric_limits<float>::denorm_min()),
        FloatEntry("neg", -12345.678f),
        FloatEntry("inf", std::numeric_limits<float>::infinity()),
        TextEntry("name", "Zoë 名前"),
        TextEntry("empty", ""),
        TextEntry("nul", std::string("a\0b", 3)),
        TextEntry("json", R"({"3":5,"k":[1,2]})"),
        TextEntry("x'); DROP TABLE prefs; --", "'; DELETE FROM prefs; --"),
        IntEntry("", 7),
    };
}

void Write(const Entry& e) {
    switch (e.type) {
        case PrefType::Int: PlayerPrefs::SetInt(e.key, e.i); break;
        case PrefType::Float: PlayerPrefs::SetFloat(e.key, e.f); break;
        default: PlayerPrefs::SetString(e.key, e.s); break;
    }
}

// Checks that the getter of the stored type returns the value and the other two return the
// caller's default, with no conversion. The defaults -1, -1.5f and "d" appear in none of the
// sample entries, so a default cannot pass for a stored value.
void ExpectStored(const Entry& e) {
    SCOPED_TRACE("key '" + e.key + "'");
    ASSERT_TRUE(PlayerPrefs::HasKey(e.key));
    EXPECT_EQ(PlayerPrefs::TypeOf(e.key), e.type);
    switch (e.type) {
        case PrefType::Int:
            EXPECT_EQ(PlayerPrefs::GetInt(e.key, -1), e.i);
            EXPECT_EQ(PlayerPrefs::GetFloat(e.key, -1.5f), -1.5f);  // wrong getter: default
            EXPECT_EQ(PlayerPrefs::GetString(e.key, "d"), "d");
            break;
        case PrefType::Float:
            // Compared exactly, not within a tolerance: a float must come back unchanged, even a
            // denormal or infinity.
            EXPECT_EQ(PlayerPrefs::GetFloat(e.key, -1.5f), e.f);
            EXPECT_EQ(PlayerPrefs::GetInt(e.key, -1), -1);
            EXPECT_EQ(PlayerPrefs::GetString(e.key, "d"), "d");
            break;
        default:
            EXPECT_EQ(PlayerPrefs::GetString(e.key, "d"), e.s);
            EXPECT_EQ(PlayerPrefs::GetInt(e.key, -1), -1);
            EXPECT_EQ(PlayerPrefs::GetFloat(e.key, -1.5f), -1.5f);
            break;
    }
}

TEST_F(PrefsTest, ValuesRoundTripByTypeAcrossReopen) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    auto entries = SampleEntries();
    for (const auto& e : entries) Write(e);
    for (const auto& e : entries) ExpectStored(e);  // reads see unsaved writes
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    for (const auto& e : entries) ExpectStored(e);
    // Equal counts show that no entry was merged with another, the one with the empty key
    // included, and that no extra key appeared.
    EXPECT_EQ(PlayerPrefs::Keys().size(), entries.size());
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 9), 9);
    EXPECT_EQ(PlayerPrefs::TypeOf("missing"), PrefType::None);
}

TEST_F(PrefsTest, ChangingTheTypeOfAKeyReplacesIt) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    PlayerPrefs::SetInt("k", 5);
    // Saving here puts the integer on disk first, so the next save has to replace a stored row and
    // not just a pending value.
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetString("k", "5");
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::TypeOf("k"), PrefType::String);
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("k"), "5");
}

TEST_F(PrefsTest, DeletesPersistOnlyAfterSave) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetInt("c", 3);
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    Reopen();  // not saved: the delete is lost
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));

    PlayerPrefs::DeleteKey("a");
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"b", "c"}));

    // DeleteAll followed by new writes in the same save: only the new writes remain.
    PlayerPrefs::DeleteAll();
    // Before the wipe the file holds b=2 and c=3. Afterwards c must be gone while b=20 remains,
    // which works only if the wipe takes effect before the new writes.
    PlayerPrefs::SetString("z", "new");
    PlayerPrefs::SetInt("b", 20);
    EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"b", "z"}));
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"b", "z"}));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 20);
}

TEST_F(PrefsTest, ChangeTrackingAndSortedKeys) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    uint64_t c0 = PlayerPrefs::ChangeCount();
    PlayerPrefs::SetInt("zeta", 1);
    PlayerPrefs::SetFloat("alpha", 2);
    PlayerPrefs::SetString("Mid", "m");
    PlayerPrefs::DeleteKey("not-there");  // no change
    // The three sets count one each; deleting an absent key adds nothing.
    EXPECT_EQ(PlayerPrefs::ChangeCount(), c0 + 3);
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
    // The order is by byte value, so uppercase "Mid" (M is 0x4D) comes before "alpha" (a is 0x61).
    EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"Mid", "alpha", "zeta"}));
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    EXPECT_TRUE(PlayerPrefs::Save());  // nothing pending is fine
}

// The writer runs in a child process that dies by SIGKILL, either after setting
// more values without saving, or in the middle of the second save's transaction.
enum class KillPoint { BeforeSecondSave, DuringSecondSave };

// Fires when the save reports its third row. The second save has 52 values to write (level, name
// and 50 extras), so the process dies with the transaction partly written. SIGKILL cannot be
// caught, so no cleanup code gets to run.
void KillSelfProbe(int rowsWritten) {
    if (rowsWritten == 3) kill(getpid(), SIGKILL);
}

// Runs only in the forked child and never returns to the test body. The exit codes tell the parent
// which step went wrong: 10 for opening, 11 for the first save, 13 when the probe did not fire, 12
// when the kill did not take effect. Using _exit skips the exit handlers and stream flushing
// inherited from the parent.
[[noreturn]] void ChildWriter(const std::string& dir, KillPoint point) {
    if (!PlayerPrefs::Open(dir)) _exit(10);
    PlayerPrefs::SetInt("level", 4);
    PlayerPrefs::SetFloat("music", 0.5f);
    PlayerPrefs::SetString("name", "first");
    PlayerPrefs::SetInt("gone-later", 1);
    if (!PlayerPrefs::Save()) _exit(11);
    PlayerPrefs::SetInt("level", 5);
    PlayerPrefs::SetString("name", "second");
    PlayerPrefs::DeleteKey("gone-later");
    for (int i = 0; i < 50; i++) PlayerPrefs::SetInt("extra" + std::to_string(i), i);
    if (point == KillPoint::DuringSecondSave) {
        engine::prefs_testing::SetSaveProbe(&KillSelfProbe);
        PlayerPrefs::Save();
        _exit(13);  // the probe should have killed us inside the transaction
    }
    kill(getpid(), SIGKILL);
    _exit(12);
}

TEST_F(PrefsTest, KilledWriterLeavesExactlyTheLastSavedState) {
    for (KillPoint point : {KillPoint::BeforeSecondSave, KillPoint::DuringSecondSave}) {
        SCOPED_TRACE(point == KillPoint::BeforeSecondSave ? "before save" : "during save");
        std::error_code ec;
        // Each round starts from an empty folder, so the second cannot pass on data left by the
        // first. The folder itself is removed too and has to be created again.
        fs::remove_all(dir_, ec);
        fs::create_directories(dir_);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) ChildWriter(dir_, point);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // A child that exited normally failed at one of its own steps, and the message shows its
        // code.
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exit code " << WEXITSTATUS(status);
        ASSERT_EQ(WTERMSIG(status), SIGKILL);

        engine::LogCapture log;
        ASSERT_TRUE(PlayerPrefs::Open(dir_));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        // The deleted key is back and no "extra" key exists, so nothing from the second batch
        // leaked in, not even the rows written before the kill.
        EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"gone-later", "level", "music", "name"}));
        EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
        EXPECT_EQ(PlayerPrefs::GetFloat("music"), 0.5f);
        EXPECT_EQ(PlayerPrefs::GetString("name"), "first");
        EXPECT_EQ(PlayerPrefs::GetInt("gone-later"), 1);
        // The store must be closed before the next round, or fork would carry an open database
        // into the child.
        PlayerPrefs::Close();
    }
}

// Stores 400 values of 200 bytes, at least 80,000 bytes in all, so the file extends well past the
// region that the page damage overwrites.
void FillValidStore(const std::string& dir) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    for (int i = 0; i < 400; i++) PlayerPrefs::SetString("key" + std::to_string(i), std::string(200, 'v'));
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
}

void Checkpoint(const std::string& dir) {
    // Reopen and close so the WAL is folded into the main file before it is damaged.
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::Close();
}

// Each case builds a valid store, damages the file and opens it again. Opening must succeed with
// an empty store, log an error and keep the damaged file under a numbered name.
TEST_F(PrefsTest, CorruptedFileIsReportedMovedAsideAndReplaced) {
    struct Case {
        const char* name;
        void (*damage)(const std::string& file);
    };
    const Case cases[] = {
        {"not a database",
         [](const std::string& file) {
             std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(5000, 'x');
         }},
        {"damaged pages",
         [](const std::string& file) {
             // Opening for both reading and writing keeps the existing content; output mode alone
             // would truncate the file.
             std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
             // The junk covers bytes 4196 to 12387, that is 4096 + 100 and the 8192 bytes from
             // there.
             f.seekp(4096 + 100);  // inside the table's pages, header left intact
             std::string junk(8192, '\xA5');
             f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        fs::remove_all(dir_, ec);
        fs::create_directories(dir_);
        FillValidStore(dir_);
        Checkpoint(dir_);
        // A leftover write-ahead log could supply intact pages in place of the damaged ones and
        // hide the corruption.
        fs::remove(File() + "-wal", ec);
        fs::remove(File() + "-shm", ec);
        c.damage(File());
        auto damagedSize = fs::file_size(File());

        engine::LogCapture log;
        ASSERT_TRUE(PlayerPrefs::Open(dir_));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "corrupted"));
        EXPECT_TRUE(PlayerPrefs::Keys().empty());
        ASSERT_TRUE(fs::exists(File() + ".corrupt-1"));
        // The same size as measured before opening indicates that the damaged file was kept whole,
        // not truncated or rebuilt.
        EXPECT_EQ(fs::file_size(File() + ".corrupt-1"), damagedSize);

        // The fresh store works and persists.
        PlayerPrefs::SetInt("after", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
        PlayerPrefs::Close();

        // A second corruption does not overwrite the first kept copy.
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << "garbage garbage garbage";
        ASSERT_TRUE(PlayerPrefs::Open(dir_));
        EXPECT_TRUE(fs::exists(File() + ".corrupt-2"));
        // The size still matches the first damaged file, while the second one was only a few bytes
        // long.
        EXPECT_EQ(fs::file_size(File() + ".corrupt-1"), damagedSize);
        PlayerPrefs::Close();
    }
}

TEST_F(PrefsTest, WithoutOpenItWorksInMemoryAndSaysSoOnce) {
    // Capturing starts before the first write, so the single expected warning covers both sets and
    // the failed save together.
    engine::LogCapture log;
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "x");
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("b"), "x");
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_FALSE(PlayerPrefs::Save());  // nothing reached storage
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("memory only"));
}

TEST_F(PrefsTest, UnwritableFolderFallsBackToMemory) {
    // A directory cannot be created beneath a regular file, whatever the user's rights, so this
    // fails even for root, where permission bits would not stop it.
    std::string blocker = dir_ + "/file";
    std::ofstream(blocker) << "x";
    engine::LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Open(blocker + "/sub"));  // a path below a plain file
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "memory only"));
    PlayerPrefs::SetInt("a", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 3);
    // An unusable path must not be treated as a corrupted store, so the blocking file is not moved
    // aside.
    EXPECT_FALSE(fs::exists(blocker + ".corrupt-1"));
}

}  // namespace
