/*
 * Tests file access against a real temporary folder, above all the promise that WriteAtomic leaves
 * either the old content or the new one. Each test gets its own folder from the fixture, which
 * deletes it afterwards. To interrupt a write half-way, a forked child runs it under a small
 * file-size limit, and the parent then inspects the child's exit status and what remains on disk.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/io/Files.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal.
        char tmpl[] = "/tmp/hb-files-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Files in the folder other than the named one (leftover temporaries).
    std::vector<std::string> Others(const std::string& keep) {
        std::vector<std::string> out;
        // List yields bare names rather than full paths, which is why they can be compared with
        // keep directly.
        for (const auto& n : Files::List(dir_))
            if (n != keep) out.push_back(n);
        return out;
    }

    fs::path dir_;
};

// Runs WriteAtomic in a child process whose file-size limit is far below the
// payload, so the write stops half-way. With the signal left at its default the
// child dies mid-write (a crash); with it ignored the write fails with EFBIG.
int WriteInLimitedChild(const fs::path& path, bool dieMidWrite) {
    // The limits and the signal setting below change only the child, so the test process keeps its
    // own.
    pid_t pid = ::fork();
    if (pid == 0) {
        // A core limit of zero keeps the intended crash from leaving a dump behind.
        rlimit core{0, 0};
        ::setrlimit(RLIMIT_CORE, &core);
        // The payload of 1 << 20 bytes is 256 times this limit, so the write cannot complete.
        rlimit limit{4096, 4096};
        ::signal(SIGXFSZ, dieMidWrite ? SIG_DFL : SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Exit code 3 stands for a failure that WriteAtomic reported itself. _exit skips the exit
        // handlers and stream buffers inherited from the test process.
        bool ok = Files::WriteAtomic(path, std::string(1 << 20, 'N'));
        ::_exit(ok ? 0 : 3);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // This is the raw wait status, which callers must take apart with WIFSIGNALED or WIFEXITED.
    return status;
}

}  // namespace

TEST_F(FilesTest, WriteThenReadBackReplacesWholeContent) {
    const fs::path p = dir_ / "save.json";
    // A missing file gives an empty optional, unlike the empty file further down, which gives an
    // empty string.
    EXPECT_FALSE(Files::ReadBytes(p).has_value());
    ASSERT_TRUE(Files::WriteAtomic(p, "first version, longer"));
    // The second text is shorter than the first, so writing over the old bytes without truncating
    // would leave a visible tail.
    ASSERT_TRUE(Files::WriteAtomic(p, "second"));
    EXPECT_EQ(Files::ReadBytes(p).value_or("?"), "second");
    // The NUL, the 0xff and the line-end bytes would expose any text handling on the way to disk
    // or back.
    const std::string binary("\0\x01\xff\n\r", 5);
    ASSERT_TRUE(Files::WriteAtomic(p, binary));
    EXPECT_EQ(Files::ReadBytes(p).value_or("?"), binary);
    ASSERT_TRUE(Files::WriteAtomic(p, ""));
    EXPECT_EQ(Files::ReadBytes(p).value_or("?"), "");
    EXPECT_TRUE(Others("save.json").empty()) << "no temporary left behind";
}

TEST_F(FilesTest, ReadTextDropsByteOrderMarkOnly) {
    const fs::path p = dir_ / "lang.txt";
    // Only the mark at the start is dropped; the same three bytes at the end are content. On disk
    // there are 3 + 5 + 3 = 11 bytes, which ReadBytes returns in full.
    ASSERT_TRUE(Files::WriteAtomic(p, "\xEF\xBB\xBFhello\xEF\xBB\xBF"));
    EXPECT_EQ(Files::ReadText(p).value_or("?"), "hello\xEF\xBB\xBF");
    EXPECT_EQ(Files::ReadBytes(p)->size(), 11u);
}

TEST_F(FilesTest, CrashMidWriteLeavesPreviousFileIntact) {
    const fs::path p = dir_ / "prefs.db";
    ASSERT_TRUE(Files::WriteAtomic(p, "old content"));
    int status = WriteInLimitedChild(p, true);
    // WTERMSIG has meaning only once this holds.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child should have died in the write";
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(Files::ReadBytes(p).value_or("?"), "old content");
    // A later write still succeeds despite the dead writer's leftover.
    ASSERT_TRUE(Files::WriteAtomic(p, "new content"));
    EXPECT_EQ(Files::ReadBytes(p).value_or("?"), "new content");
}

TEST_F(FilesTest, FailedWriteReportsFailureKeepsOldFileAndCleansUp) {
    const fs::path p = dir_ / "prefs.db";
    ASSERT_TRUE(Files::WriteAtomic(p, "old content"));
    int status = WriteInLimitedChild(p, false);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3) << "failure must be reported, not success";
    EXPECT_EQ(Files::ReadBytes(p).value_or("?"), "old content");
    // Unlike a killed writer, one that sees the error is still running and has to remove its own
    // temporary file.
    EXPECT_TRUE(Others("prefs.db").empty()) << "temporary file removed";
}

TEST_F(FilesTest, WriteFailsCleanlyWhenTheFolderCannotExist) {
    // Must exist before the failing writes so that their errors are counted.
    LogCapture log;
    ASSERT_TRUE(Files::WriteAtomic(dir_ / "plain", "x"));
    // "plain" is a regular file, so no folder of that name can be created for the child.
    EXPECT_FALSE(Files::WriteAtomic(dir_ / "plain" / "child.txt", "y")) << "parent is a file";
    EXPECT_FALSE(Files::WriteAtomic(dir_ / "", "y")) << "no file name";
    EXPECT_GE(log.Count(LogLevel::Error), 2u);
}

TEST_F(FilesTest, ModesSetPermissions) {
    // Fixes the mask so that the default mode comes out as 0666 without 022, that is 0644,
    // whatever the environment had set.
    const mode_t old = ::umask(022);
    ASSERT_TRUE(Files::WriteAtomic(dir_ / "normal", "x"));
    ASSERT_TRUE(Files::WriteAtomic(dir_ / "secret", "x", FileMode::OwnerOnly));
    ::umask(old);
    struct stat st {};
    ASSERT_EQ(::stat((dir_ / "normal").c_str(), &st), 0);
    // The mask 0777 strips the file type bits that st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    ASSERT_EQ(::stat((dir_ / "secret").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(FilesTest, FolderOperations) {
    const fs::path nested = dir_ / "a" / "b";
    EXPECT_TRUE(Files::CreateDirectories(nested));
    EXPECT_TRUE(Files::CreateDirectories(nested)) << "existing folder is fine";
    ASSERT_TRUE(Files::WriteAtomic(dir_ / "z.txt", "1"));
    ASSERT_TRUE(Files::WriteAtomic(dir_ / "m" / "deep.txt", "1")) << "parent created on demand";
    // Names come back sorted, with folders and files mixed, and only from the top level: "m"
    // appears but "deep.txt" does not.
    EXPECT_EQ(Files::List(dir_), (std::vector<std::string>{"a", "m", "z.txt"}));
    EXPECT_TRUE(Files::List(dir_ / "missing").empty());
    EXPECT_TRUE(Files::Exists(nested));
    // Removal is recursive, as "a" still contains "b". Removing something that is not there counts
    // as success as well.
    EXPECT_TRUE(Files::Remove(dir_ / "a"));
    EXPECT_FALSE(Files::Exists(nested));
    EXPECT_TRUE(Files::Remove(dir_ / "never-there"));
    EXPECT_TRUE(Files::Remove(dir_ / "z.txt"));
    EXPECT_EQ(Files::List(dir_), (std::vector<std::string>{"m"}));
}
