// Screenshot sharing on the main title's lobby stage: the crop table, the
// rectangle's place on screen under overlay and camera canvases, the share
// capture with its file checks, the default picture and the share texts.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/app/AppConfigs.h"
#include "core/app/GameConfig.h"
#include "core/app/TrackingComponent.h"
#include "core/util/ScreenCamera.h"
#include "core/util/WidgetStyle.h"
#include "engagement/KVScreenshotter.h"
#include "engine/base/Log.h"
#include "engine/json/JsonHelpers.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "tests/engagement/ReviewFixture.h"
#include "HbTestPaths.h"

namespace review_test {
namespace {

namespace fs = std::filesystem;
using engine::Rect;
using engine::render::Image;

// A picture whose every pixel tells its place: red = column, green = row from the top.
Image Numbered(int w, int h) {
    Image picture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = picture.at(x, y);
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = 7;
            p[3] = 255;
        }
    return picture;
}

TEST(ScreenshotterCropTest, TheCropFollowsItsTableAndFallsBackToTheWholeCapture) {
    // Keeps the error lines that cropping logs out of the test output; LogCapture is still used to
    // check for them.
    engine::Log::SetEcho(false);
    const Image picture = Numbered(40, 30);
    struct Case {
        const char* name;
        Rect area;
        int width, height;
        // -2 marks an empty result. In the fractions row the size is cut to 5 by 4 and column 2.6
        // to 2, yet the top is 4, not 3: this matches rounding down from the bottom edge, where 30
        // - 3.4 - 4.2 = 22.4 becomes 22 and 30 - 22 - 4 = 4.
        int column, top;  // the first pixel's place in the capture; -1: the capture itself
    } cases[] = {
        {"the whole picture", {0, 0, 40, 30}, 40, 30, 0, 0},
        {"a block inside", {5, 4, 10, 6}, 10, 6, 5, 4},
        {"fractions round down", {2.6f, 3.4f, 5.9f, 4.2f}, 5, 4, 2, 4},
        {"past the right edge", {35, 0, 10, 10}, 40, 30, -1, -1},
        {"past the top edge", {5, -5, 10, 10}, 40, 30, -1, -1},
        {"past the bottom edge", {5, 25, 10, 10}, 40, 30, -1, -1},
        {"left of the picture", {-1, 0, 10, 10}, 40, 30, -1, -1},
        {"zero width", {5, 5, 0, 10}, 0, 10, -2, -2},
        {"zero height", {5, 5, 10, 0}, 10, 0, -2, -2},
        {"negative width", {5, 5, -3, 10}, 40, 30, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        const Image out = KVScreenshotter::CropWithRect(picture, c.area);
        // Holds for the zero-sized crops as well: they come back as valid images without pixels
        // that keep the other dimension, such as 0 by 10.
        ASSERT_TRUE(out.valid());
        EXPECT_EQ(out.width, c.width);
        EXPECT_EQ(out.height, c.height);
        if (c.column == -1) {
            EXPECT_EQ(out.pixels, picture.pixels) << "the capture unchanged";
        }
        if (c.column == -2) {
            EXPECT_TRUE(out.empty());
        }
        if (c.column >= 0) {
            for (int y = 0; y < out.height; ++y)
                for (int x = 0; x < out.width; ++x) {
                    // For the block at {5, 4} the first pixel must read red 5 and green 4, which
                    // proves the crop was neither shifted nor flipped.
                    ASSERT_EQ(out.at(x, y)[0], c.column + x) << x << "," << y;
                    ASSERT_EQ(out.at(x, y)[1], c.top + y) << x << "," << y;
                }
        }
        // The "Rect :" line is expected at error level for good crops too. Only the row with a
        // negative width goes without it, so its presence does not signal a failed crop.
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Rect :"), c.area.width >= 0 && c.area.height >= 0);
    }
}

TEST(ScreenshotterTextTest, ParametersAndMasks) {
    // A null table and an empty one both give an empty string. Otherwise pairs are joined by "&"
    // with none at the end, and an empty value keeps its "x=".
    EXPECT_EQ(KVScreenshotter::ToGetParams(nullptr), "");
    const std::vector<std::pair<std::string, std::string>> none;
    EXPECT_EQ(KVScreenshotter::ToGetParams(&none), "");
    const std::vector<std::pair<std::string, std::string>> table{{"a", "1"}, {"level", "twelve"}, {"x", ""}};
    EXPECT_EQ(KVScreenshotter::ToGetParams(&table), "a=1&level=twelve&x=");
    EXPECT_EQ(KVScreenshotter::ReplaceAll("secret", '*'), "******");
    // The text has 11 characters but 13 bytes in UTF-8, as é and ö take two each, so a mask made
    // per byte would be two signs too long.
    EXPECT_EQ(KVScreenshotter::ReplaceAll("héllo wörld", '#'), "###########") << "characters, not bytes";
    EXPECT_EQ(KVScreenshotter::ReplaceAll("", '*'), "");
}

// Puts the screenshotter on a lobby drawn by an offscreen renderer, so captures hold real pixels
// and the files and share records can be checked.
class ScreenshotterTest : public ReviewTest {
protected:
    void SetUp() override {
        ReviewTest::SetUp();
        // Needed before any capture: without a renderer the engine writes no file, which one test
        // below uses to make a share time out.
        engine::UiSystem::SetRenderer(&renderer);
        Step();
        shooter = KVScreenshotter::Instance();
        ASSERT_NE(shooter, nullptr);
        // Counts announcements, so tests can tell a finished capture from one that was dropped.
        shooter->OnScreenshotTaken.Add([this] { ++taken; });
    }
    void TearDown() override {
        // The UI system only holds the address of this fixture's renderer, so it must let go of it
        // before the fixture is destroyed.
        engine::UiSystem::SetRenderer(nullptr);
        ReviewTest::TearDown();
    }
    // A rect under the lobby canvas, `size` screen pixels, its bottom-left at `corner`.
    engine::RectTransform& Area(engine::GameObject& parent, engine::Vector2 corner, engine::Vector2 size) {
        auto* go = engine::GameObject::Create<engine::RectTransform>("Area", &parent);
        auto& rect = *go->GetComponent<engine::RectTransform>();
        // Canvas units are screen pixels divided by the scale factor: at a factor of 2, a corner
        // at 40 pixels is placed at 20 units. A parent without a canvas of its own is taken at a
        // factor of 1.
        const float scale = parent.GetComponent<engine::Canvas>() ? ParentScale(parent) : 1.0f;
        // Anchors and pivot all sit at the bottom-left, so the anchored position is exactly the
        // rect's lower-left corner.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition({corner.x / scale, corner.y / scale});
        rect.SetSizeDelta({size.x / scale, size.y / scale});
        // A plain reddish fill that a test can recognise in the captured picture.
        go->AddComponent<engine::Image>().SetColor(engine::Color(0.9f, 0.3f, 0.2f, 1));
        // Runs a frame so layout has settled before the caller measures or captures the rect.
        Step();
        return rect;
    }
    // The object must carry a Canvas; Area() checks for one before calling.
    static float ParentScale(engine::GameObject& canvasObject) {
        return canvasObject.GetComponent<engine::Canvas>()->scaleFactor();
    }
    static const std::vector<platform::ShareSheet::Record>& Shares() {
        return platform::Platform::Current()->Share()->Records();
    }
    static fs::path Destination() { return KVScreenshotter::CapturePath(); }
    // A file that is missing or unreadable gives -1 by -1, which no expected size matches.
    static std::pair<int, int> SizeOf(const fs::path& path) {
        auto picture = engine::render::LoadImageFile(path.string());
        return picture ? std::make_pair(picture->width, picture->height) : std::make_pair(-1, -1);
    }

    engine::render::OffscreenRenderer renderer;
    KVScreenshotter* shooter = nullptr;
    int taken = 0;
};

TEST_F(ScreenshotterTest, ARectangleOnAnOverlayOrCameraCanvasHasTheSameScreenArea) {
    const int W = engine::Screen::width(), H = engine::Screen::height();
    engine::RectTransform& overlay = Area(*canvas, {30, 100}, {200, 300});
    EXPECT_EQ(KVScreenshotter::GetCamera(overlay), nullptr);
    // The input corner counts up from the bottom, the result down from the top. The rect's upper
    // edge is 100 + 300 = 400 pixels above the bottom, hence y = H - 400.
    const Rect a = KVScreenshotter::GetScreenPositionFromRect(overlay, nullptr);
    EXPECT_NEAR(a.x, 30, 0.5);
    EXPECT_NEAR(a.y, H - 400, 0.5) << "from the top edge down to the rect's top";
    EXPECT_NEAR(a.width, 200, 0.5);
    EXPECT_NEAR(a.height, 300, 0.5);

    engine::Camera& camera = ScreenCamera::CreateMainCamera();
    engine::GameObject* cameraCanvas = trivia_scene::AddPortraitCanvas();
    ScreenCamera::RenderThrough(*cameraCanvas->GetComponent<engine::Canvas>(), &camera);
    Step(2);
    auto* nested = engine::GameObject::Create<engine::RectTransform>("Nested", cameraCanvas);
    WidgetStyle::Stretch(*nested);
    // The nested canvas gets no camera of its own, so the lookup from inside it has to go up to
    // the root canvas.
    nested->AddComponent<engine::Canvas>();
    Step();
    engine::RectTransform& drawn = Area(*cameraCanvas, {30, 100}, {200, 300});
    EXPECT_EQ(KVScreenshotter::GetCamera(drawn), &camera);
    auto* inner = engine::GameObject::Create<engine::RectTransform>("Inner", nested);
    EXPECT_EQ(KVScreenshotter::GetCamera(*inner->GetComponent<engine::RectTransform>()), &camera)
        << "a nested canvas draws through its root's camera";
    // Compared with the overlay's result instead of fixed numbers: the same rect must cover the
    // same screen area whichever way its canvas is drawn.
    const Rect b = KVScreenshotter::GetScreenPositionFromRect(drawn, &camera);
    EXPECT_NEAR(b.x, a.x, 0.5);
    EXPECT_NEAR(b.y, a.y, 0.5);
    EXPECT_NEAR(b.width, a.width, 0.5);
    EXPECT_NEAR(b.height, a.height, 0.5);
    (void)W;
}

TEST_F(ScreenshotterTest, AScreenSizedRectangleSharesACaptureOfTheScreensSize) {
    const int W = engine::Screen::width(), H = engine::Screen::height();
    engine::LogCapture log;
    engine::RectTransform& whole = Area(*canvas, {0, 0}, {static_cast<float>(W), static_cast<float>(H)});
    // Passing a rect crops the capture and shares it within the two frames below; passing null
    // leaves the writing to the engine and the share to a later check.
    shooter->DoTakeScreenshot(true, &whole);
    Step(2);
    ASSERT_TRUE(fs::exists(Destination()));
    EXPECT_EQ(SizeOf(Destination()), std::make_pair(W, H));
    ASSERT_EQ(Shares().size(), 1u);
    const std::string text = "I found a new trivia game! #ZorbaleeTrivia";
    EXPECT_EQ(Shares()[0].kind, "share");
    // The text fills both the first and the third field. The second, empty here, is where the
    // default picture's share carries its link.
    EXPECT_EQ(Shares()[0].fields, (std::vector<std::string>{text, "", text, "", Destination().string()}));
    EXPECT_EQ(TrackingComponent::CurrentIntent(), AppPauseIntent::Share);
    EXPECT_EQ(taken, 1);
    EXPECT_TRUE(log.Contains("Found screenshot at " + Destination().string() + ", size: "));
}

TEST_F(ScreenshotterTest, ARectangleInsideSharesItsOwnPixels) {
    engine::RectTransform& part = Area(*canvas, {40, 60}, {120, 80});
    shooter->DoTakeScreenshot(true, &part);
    Step(2);
    auto picture = engine::render::LoadImageFile(Destination().string());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 120);
    EXPECT_EQ(picture->height, 80);
    // The middle of the 120 by 80 picture. The fill has red 0.9 and blue 0.2, so the bounds tell
    // it from other colours while allowing for small rounding.
    const engine::Color centre = picture->GetPixel(60, 40);
    EXPECT_GT(centre.r, 0.8f) << "the rect's own colour";
    EXPECT_LT(centre.b, 0.3f);
}

TEST_F(ScreenshotterTest, ARectanglePastTheRightOrTopEdgeSharesTheWholeScreen) {
    const int W = engine::Screen::width(), H = engine::Screen::height();
    struct Case {
        const char* name;
        // Both rects reach 150 pixels past the screen, as 200 - 50 = 150. Counted from the top,
        // the second one starts at y = -150, which the crop answers with the whole capture.
        engine::Vector2 corner, size;
    } cases[] = {{"right", {static_cast<float>(W) - 50, 100}, {200, 200}},
                 {"top", {100, static_cast<float>(H) - 50}, {200, 200}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RectTransform& area = Area(*canvas, c.corner, c.size);
        shooter->DoTakeScreenshot(true, &area);
        Step(2);
        EXPECT_EQ(SizeOf(Destination()), std::make_pair(W, H));
        // Removes the rect so that it is not still in the scene when the next case captures.
        engine::Destroy(&area.gameObject());
    }
    EXPECT_EQ(Shares().size(), 2u);
}

TEST_F(ScreenshotterTest, TheWholeScreenIsWrittenByTheEngineAndFoundAtTheFirstCheck) {
    shooter->DoTakeScreenshot(true, nullptr);
    Step(2);
    EXPECT_TRUE(fs::exists(Destination())) << "written a frame after it was asked for";
    EXPECT_TRUE(Shares().empty()) << "the share waits for the next check";
    // Long enough for the next file check to run, which finds the picture and shares it.
    RunFor(0.45);
    ASSERT_EQ(Shares().size(), 1u);
    EXPECT_EQ(SizeOf(Destination()), std::make_pair(engine::Screen::width(), engine::Screen::height()));
    EXPECT_EQ(taken, 1);
}

TEST_F(ScreenshotterTest, ASecondCaptureDeletesTheFirstAndAFileThatNeverComesCancelsTheShare) {
    engine::RectTransform& part = Area(*canvas, {40, 60}, {120, 80});
    shooter->DoTakeScreenshot(true, &part);
    Step(2);
    ASSERT_TRUE(fs::exists(Destination()));
    ASSERT_EQ(Shares().size(), 1u);
    EXPECT_EQ(Destination().parent_path().filename(), "SavedImages");
    EXPECT_EQ(Destination().filename(), "screenshot-1.png");

    // No renderer: the engine writes nothing, so the second capture only deletes.
    engine::UiSystem::SetRenderer(nullptr);
    engine::LogCapture log;
    shooter->DoTakeScreenshot(true, nullptr);
    Step(2);
    EXPECT_FALSE(fs::exists(Destination())) << "the first file is deleted before capturing";
    const std::string error = "Not opening native share, couldn't find screen shot at " + Destination().string();
    // The two runs bracket the wait: no error after 1.9 s, but one after 1.9 + 0.3 = 2.2 s.
    RunFor(1.9);
    EXPECT_FALSE(log.Contains(error)) << "still waiting";
    RunFor(0.3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, error));
    EXPECT_EQ(Shares().size(), 1u) << "no share without the file";
    // Still the count from the first capture, as a capture whose file never appears is not
    // announced.
    EXPECT_EQ(taken, 1);
}

TEST_F(ScreenshotterTest, TheQuickCaptureKeepsTheScreenAndAnnouncesIt) {
    shooter->DoTakeScreenshot(false, nullptr);
    // The picture is taken during the next frame, so nothing is there right after the call. Code
    // that needs it has to wait for the announcement.
    EXPECT_FALSE(shooter->tex);
    Step();
    ASSERT_TRUE(shooter->tex);
    EXPECT_EQ(shooter->tex->width, engine::Screen::width());
    EXPECT_EQ(shooter->tex->height, engine::Screen::height());
    EXPECT_EQ(shooter->tex->GetPixel(5, 5).a, 1.0f);
    EXPECT_EQ(taken, 1);
    EXPECT_TRUE(Shares().empty());
    shooter->ClearScreenshot();
    EXPECT_FALSE(shooter->tex);
}

TEST_F(ScreenshotterTest, TheDefaultPictureIsWrittenOnceAndSharedWithTheLevelLink) {
    const fs::path path = KVScreenshotter::DefaultPicturePath();
    EXPECT_EQ(path.filename(), "share-default.png");
    ASSERT_FALSE(fs::exists(path));
    shooter->ShareDefault();
    // No frame runs in between: the file must be written within the call, because the share record
    // already names its path.
    ASSERT_TRUE(fs::exists(path));
    auto packaged = engine::Resources::LoadBytes("Default/share-default");
    ASSERT_TRUE(packaged);
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> written{std::istreambuf_iterator<char>(in), {}};
    // Byte equality shows that the packaged file is copied as it is, not decoded and encoded
    // again.
    EXPECT_EQ(written, *packaged);
    EXPECT_EQ(SizeOf(path), std::make_pair(1200, 630));
    EXPECT_EQ(TrackingComponent::CurrentIntent(), AppPauseIntent::Share);
    const std::string text = "I found a new trivia game! #ZorbaleeTrivia";
    ASSERT_EQ(Shares().size(), 1u);
    EXPECT_EQ(Shares()[0].fields,
              (std::vector<std::string>{text, shooter->CurrentLevelLink(), text, "", path.string()}));

    // A file already there is kept as it is.
    { std::ofstream(path, std::ios::binary | std::ios::trunc) << "kept"; }
    shooter->ShareDefault();
    // Four bytes are the word "kept", so the file was not rewritten. The share still goes out, as
    // the count of two shows.
    EXPECT_EQ(fs::file_size(path), 4u);
    EXPECT_EQ(Shares().size(), 2u);
}

TEST_F(ScreenshotterTest, TheLinkIsTheTitlesFormatOfTheRecommenderAddressEscaped) {
    App::Configuration()->gameConfig->recommenderUrl = "harbrook-games.example/play now?from=share&lvl=3";
    EXPECT_EQ(shooter->urlShare(), "https://harbrook-games.example/play now?from=share&lvl=3/");
    // Only the space changes, to %20; the separators "?", "=" and "&" stay. The closing slash
    // comes from the format and so follows the query.
    EXPECT_EQ(shooter->CurrentLevelLink(), "https://harbrook-games.example/play%20now?from=share&lvl=3/");
    App::Configuration()->appConfig->gameName = "Quiz Night Live";
    // The hashtag is the game name with its spaces removed.
    EXPECT_EQ(KVScreenshotter::ShareText(), "I found a new trivia game! #QuizNightLive");
}

// The titles' own recommender addresses go through the same "https://{0}/" form,
// so a packaged address carrying its own scheme would be shared doubled.
TEST_F(ScreenshotterTest, EveryPackagedTitleSharesALinkWithOneScheme) {
    int titles = 0;
    for (const auto& dir : fs::directory_iterator(fs::path(HB_CONTENT_DIR) / "game")) {
        const fs::path file = dir.path() / "config" / "GameConfig.json";
        // Folders without a game configuration are not counted as titles.
        if (!fs::exists(file)) continue;
        SCOPED_TRACE(file.string());
        std::ifstream in(file);
        GameConfig config;
        config.Read(engine::ParseJson(std::string(std::istreambuf_iterator<char>(in), {})));
        ASSERT_FALSE(config.recommenderUrl.empty());
        // Only the address is swapped into the live configuration, since the link is built from
        // there and the rest of the title does not matter here.
        App::Configuration()->gameConfig->recommenderUrl = config.recommenderUrl;
        const std::string link = shooter->urlShare();
        EXPECT_EQ(link.rfind("https://", 0), 0u) << link;
        EXPECT_EQ(link.find("://", 8), std::string::npos) << link;
        ++titles;
    }
    // Guards against passing on nothing: if the folder scan found no configurations, the checks in
    // the loop would never have run.
    EXPECT_GE(titles, 6);
}

}  // namespace
}  // namespace review_test
