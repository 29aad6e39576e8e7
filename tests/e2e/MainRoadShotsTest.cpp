// The screenshot check the main road relies on: a missing, unreadable,
// wrongly sized or one-colour picture fails it.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/render/Image.h"
#include "tests/e2e/MainRoadFixture.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using engine::render::Image;

// Writes one file per table row into a fresh temporary folder and asks ShotIsUsable for a 54 by 96
// picture each time. Four rows each break one condition and must be refused; the last differs from
// a blank picture by a single pixel and must pass.
TEST(MainRoadShots, OnlyAPictureOfTheScreenWithSomethingOnItPasses) {
    std::string pattern = (fs::temp_directory_path() / "hb-e2e-shots-XXXXXX").string();
    // mkdtemp replaces the X's inside the string itself, so the folder's path is read from pattern
    // only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const engine::Color navy = engine::Color::FromBytes(0x1B, 0x2A, 0x41);

    struct Case {
        const char* what;
        std::function<void(const fs::path&)> write;  // nothing: the file is missing
        bool passes;
    } cases[] = {
        {"missing", nullptr, false},
        {"not a picture", [](const fs::path& p) { std::ofstream(p) << "not a png"; }, false},
        {"one colour", [&](const fs::path& p) { ASSERT_TRUE(engine::render::SavePng(Image(54, 96, navy), p.string())); },
         false},
        {"another size",
         [&](const fs::path& p) {
             // Width and height are swapped, and the white pixel rules out a refusal for being one
             // colour.
             Image image(96, 54, navy);
             image.SetPixel(3, 3, engine::Color::white());
             ASSERT_TRUE(engine::render::SavePng(image, p.string()));
         },
         false},
        {"one pixel differs, in the last corner",
         [&](const fs::path& p) {
             Image image(54, 96, navy);
             // The last pixel of the last row, so a check that samples or stops early would miss
             // it.
             image.SetPixel(53, 95, engine::Color::white());
             ASSERT_TRUE(engine::render::SavePng(image, p.string()));
         },
         true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = dir / ("shot-" + std::to_string(++n) + ".png");
        // An empty function leaves the path without a file.
        if (c.write) c.write(path);
        EXPECT_EQ(static_cast<bool>(ShotIsUsable(path, 54, 96)), c.passes);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace e2e
