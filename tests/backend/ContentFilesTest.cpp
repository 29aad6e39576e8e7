/*
 * Checks that a requested name resolves to a path only when it leads to a file inside the content
 * folder, and that a file's extension picks its content type. The fixture builds a small tree with
 * links that stay inside and links that lead out, a table of names is resolved against it, and the
 * tree is removed afterwards. The type table needs no files.
 */
#include "backend/ContentFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

class ContentFiles : public ::testing::Test {
protected:
    void SetUp() override {
        top = fs::temp_directory_path() / ("hb-content-" + std::to_string(::getpid()));
        // A tree left by an earlier process with the same id goes first, as create_symlink fails
        // on a name that exists.
        fs::remove_all(top);
        root = top / "content";
        fs::create_directories(root / "pics");
        Write(root / "readme.txt");
        Write(root / "pics" / "a.png");
        Write(top / "secret.txt");
        fs::create_symlink(top / "secret.txt", root / "escape.txt");
        fs::create_directory_symlink(top, root / "up");
        fs::create_symlink(root / "pics" / "a.png", root / "alias.png");
    }
    void TearDown() override { fs::remove_all(top); }

    static void Write(const fs::path& p) { std::ofstream(p) << "x"; }

    fs::path top, root;
};

TEST_F(ContentFiles, ResolvesOnlyFilesInsideTheFolder) {
    struct Case {
        const char* name;
        bool served;
    } cases[] = {
        {"readme.txt", true},
        {"pics/a.png", true},
        {"alias.png", true},  // a link that stays inside
        {"", false},
        {"/etc/passwd", false},
        {"../secret.txt", false},
        {"pics/../readme.txt", false},
        {"./readme.txt", false},
        {"pics//a.png", false},
        {"pics/", false},
        {"pics\\a.png", false},
        {"pics", false},  // a folder, not a file
        {"missing.txt", false},
        {"escape.txt", false},       // a link that points outside
        {"up/secret.txt", false},    // a linked folder that leads outside
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = backend::ResolveContentPath(root, c.name);
        EXPECT_EQ(file.has_value(), c.served);
        if (file) {
            // rfind at position 0 is a starts-with test. The root is made canonical because the
            // temporary folder's own path may contain links.
            EXPECT_EQ(file->string().rfind(fs::canonical(root).string(), 0), 0u);
        }
    }
    // The length 15 keeps the NUL and ".png"; without it the string would end at "readme.txt", a
    // name that is served.
    std::string withNul("readme.txt\0.png", 15);
    EXPECT_FALSE(backend::ResolveContentPath(root, withNul));
    EXPECT_FALSE(backend::ResolveContentPath(top / "nope", "readme.txt"));
}

TEST(ContentTypes, ByExtension) {
    struct Case {
        const char* file;
        const char* type;
    } cases[] = {{"a.png", "image/png"},         {"b.JPG", "image/jpeg"}, {"c.jpeg", "image/jpeg"},
                 {"d.json", "application/json"}, {"e.txt", "text/plain; charset=utf-8"},
                 {"f.bin", "application/octet-stream"}, {"noext", "application/octet-stream"}};
    for (const auto& c : cases) EXPECT_EQ(backend::ContentTypeFor(c.file), c.type) << c.file;
}

}  // namespace
