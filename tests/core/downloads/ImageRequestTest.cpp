// Picture downloads from the content server: delivery, the local copy and its
// failures, refused names, and the pictures shipped with the app.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "core/net/ImageRequest.h"
#include "engine/io/Files.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "tests/core/downloads/DownloadsFixture.h"

namespace downloads_test {
namespace {

namespace fs = std::filesystem;
using harbrook::net::ImageRequest;
using engine::LogLevel;

// What reached the two callbacks, in order.
struct Outcome {
    std::vector<std::string> calls;  // "complete <name> <texture or none>", "error"
    // Holds the last texture delivered. A call that brings none leaves it alone, so it stays null
    // when a request only fails.
    std::shared_ptr<engine::render::Texture> texture;

    ImageRequest::ImageCallback Complete() {
        // The lambda keeps a pointer to this object, so the Outcome must stay in place until the
        // request has made its last call. The tests declare it first and then step until the calls
        // have come.
        return [this](const std::string& name, const std::shared_ptr<engine::render::Texture>& t) {
            calls.push_back("complete " + name + (t ? " texture" : " none"));
            if (t) texture = t;
        };
    }
    std::function<void()> Error() {
        return [this] { calls.push_back("error"); };
    }
};

// Each test starts a request for an address and a local file name, steps frames until the
// callbacks have been recorded, and compares the exact list of calls. It then looks at what was
// left on disk and in the log.
class ImageRequestTest : public DownloadsTest {
protected:
    fs::path Scrapbooks() const { return dataDir / "scrapbooks"; }
};

TEST_F(ImageRequestTest, DownloadIsDeliveredAndKeptAsPng) {
    Outcome out;
    auto request = ImageRequest::Start(ContentUrl("pictures/meadow_banner.png"), "meadow.png", out.Complete(),
                                       out.Error());
    ASSERT_TRUE(StepUntil([&] { return !out.calls.empty(); })) << backend->ReadLog();
    // More frames pass after the first call so that a late second one would be recorded too.
    // Success must give exactly one call, with no error after it.
    Settle(5);
    EXPECT_EQ(out.calls, (std::vector<std::string>{"complete meadow.png texture"}));
    ASSERT_TRUE(out.texture);
    EXPECT_EQ(out.texture->width(), 128);
    EXPECT_EQ(out.texture->height(), 64);
    EXPECT_EQ(out.texture->name, "meadow.png");
    // The name is appended directly, so the folder string has to end with its separator.
    EXPECT_EQ(request->PathToDownloadedImage(), ImageRequest::ImageFolder() + "meadow.png");
    EXPECT_TRUE(log().Contains(LogLevel::Info, ContentUrl("pictures/meadow_banner.png") + ":\nSuccess"));

    // The copy is a PNG of the same picture, and the local loaders find it.
    auto saved = engine::render::LoadImageFile((Scrapbooks() / "meadow.png").string());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width, 128);
    EXPECT_FALSE(request->lnFile.empty());
    EXPECT_TRUE(ImageRequest::ImageInLocal("meadow.png"));
    EXPECT_FALSE(ImageRequest::ImageInLocal("other.png"));
    auto local = ImageRequest::LoadLocally("", "meadow.png");
    ASSERT_TRUE(local);
    EXPECT_EQ(local->width(), 128);
    EXPECT_EQ(local->name, "meadow.png");
    // Sky blue at the top-left, as downloaded.
    EXPECT_EQ(local->ToImage().GetPixel(2, 2), out.texture->ToImage().GetPixel(2, 2));
    EXPECT_GT(local->ToImage().GetPixel(2, 2).b, 0.9f);
    EXPECT_EQ(ImageRequest::LoadLocally("", "missing.png"), nullptr);
}

TEST_F(ImageRequestTest, WithoutSaveNothingIsWritten) {
    Outcome out;
    ImageRequest::Start(ContentUrl("pictures/meadow_banner.png"), "meadow.png", out.Complete(), out.Error(), true,
                        false, false, false);
    ASSERT_TRUE(StepUntil([&] { return !out.calls.empty(); }));
    EXPECT_EQ(out.calls, (std::vector<std::string>{"complete meadow.png texture"}));
    // Even the folder must be absent, so it may be created only when there is something to save.
    EXPECT_FALSE(fs::exists(Scrapbooks()));
}

TEST_F(ImageRequestTest, UnreachableHostRunsOnlyTheErrorCallback) {
    // The .invalid ending is reserved and never resolves, so the reachability check fails on any
    // machine, with or without a network.
    App::ApiRequester()->reachabilityHost = "no-such-host.invalid";
    Outcome out;
    auto request = ImageRequest::Start(ContentUrl("pictures/meadow_banner.png"), "meadow.png", out.Complete(),
                                       out.Error());
    // No frame has been stepped yet: the error callback runs before Start returns, so callers must
    // be ready for it at that point.
    EXPECT_EQ(out.calls, (std::vector<std::string>{"error"})) << "inside the call";
    EXPECT_TRUE(request->error);
    Settle(10);
    EXPECT_EQ(out.calls.size(), 1u);
    // A request in progress has an object named after its address, so finding none shows that the
    // download never began.
    EXPECT_EQ(engine::GameObject::Find(ContentUrl("pictures/meadow_banner.png")), nullptr) << "no runner was made";
}

TEST_F(ImageRequestTest, HttpErrorHandsOverNoneThenTheError) {
    Outcome out;
    const std::string url = ContentUrl("pictures/not_there.png");
    ImageRequest::Start(url, "gone.png", out.Complete(), out.Error());
    // A failed download makes two calls, first the completion without a texture and then the
    // error. Waiting for only one could stop between them.
    ASSERT_TRUE(StepUntil([&] { return out.calls.size() >= 2; }));
    EXPECT_EQ(out.calls, (std::vector<std::string>{"complete gone.png none", "error"}));
    EXPECT_TRUE(log().Contains(LogLevel::Error, url + ": HTTP Error: "));
    EXPECT_FALSE(ImageRequest::ImageInLocal("gone.png"));
}

TEST_F(ImageRequestTest, AnswerThatIsNoPictureIsAnError) {
    Outcome out;
    // The server answers this address successfully with plain text, so the failure comes from
    // decoding and is logged differently from an HTTP error.
    const std::string url = ContentUrl("README.txt");
    ImageRequest::Start(url, "readme.png", out.Complete(), out.Error());
    ASSERT_TRUE(StepUntil([&] { return out.calls.size() >= 2; }));
    EXPECT_EQ(out.calls, (std::vector<std::string>{"complete readme.png none", "error"}));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "ImageRequest: " + url + " --> error processing texture"));
}

TEST_F(ImageRequestTest, NamesThatLeaveTheImageFolderAreRefused) {
    // A name has to be a single path component. "nested/pic.png" would stay under the image folder
    // and is refused all the same.
    for (const char* name : {"../escape.png", "nested/pic.png", "..", "/etc/pic.png", ""}) {
        SCOPED_TRACE(name);
        // The log is emptied for each name, otherwise the refusal of the first one would satisfy
        // the check for all the others.
        log().Clear();
        Outcome out;
        auto request = ImageRequest::Start(ContentUrl("pictures/meadow_banner.png"), name, out.Complete(), out.Error());
        EXPECT_EQ(out.calls, (std::vector<std::string>{"error"}));
        EXPECT_TRUE(request->error);
        EXPECT_TRUE(log().Contains(LogLevel::Error, "ImageRequest: refused the file name"));
        EXPECT_FALSE(ImageRequest::ImageInLocal(name));
    }
    // Had any of the requests been started after all, these frames would give it time to write its
    // file.
    Settle(10);
    // Seen from the scrapbooks folder, "../escape.png" is this path.
    EXPECT_FALSE(fs::exists(dataDir / "escape.png"));
    EXPECT_FALSE(fs::exists(Scrapbooks()));
}

TEST_F(ImageRequestTest, PictureIsDeliveredEvenWhenItsCopyCannotBeWritten) {
    // A file where the image folder should be: the folder cannot be made.
    std::ofstream(Scrapbooks()) << "in the way";
    Outcome out;
    ImageRequest::Start(ContentUrl("pictures/meadow_banner.png"), "meadow.png", out.Complete(), out.Error());
    ASSERT_TRUE(StepUntil([&] { return !out.calls.empty(); }));
    Settle(5);
    EXPECT_EQ(out.calls, (std::vector<std::string>{"complete meadow.png texture"}));
    // A failed save is only a warning. The completion call still carries the texture and the error
    // callback stays silent.
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "Unable to save!"));
}

TEST_F(ImageRequestTest, ShippedPicturesStandInForDownloads) {
    std::vector<std::uint8_t> png = engine::render::EncodePng(engine::render::Image(12, 8, engine::Color::red()));
    WriteContent("data/umbrella/precached/category_art.png", std::string(png.begin(), png.end()));
    // The shipped file is found with or without its extension, and the texture keeps the name
    // exactly as it was asked for.
    for (const char* name : {"category_art.png", "category_art"}) {
        std::shared_ptr<engine::render::Texture> texture;
        ASSERT_TRUE(ImageRequest::LoadFromPreCache(name, texture)) << name;
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->width(), 12);
        EXPECT_EQ(texture->name, name);
    }
    std::shared_ptr<engine::render::Texture> none;
    EXPECT_FALSE(ImageRequest::LoadFromPreCache("not_shipped.png", none));
    EXPECT_FALSE(ImageRequest::LoadFromPreCache("../secrets.png", none));
    // A failed lookup leaves the caller's pointer untouched, so it is still null after both
    // refusals.
    EXPECT_FALSE(none);
}

}  // namespace
}  // namespace downloads_test
