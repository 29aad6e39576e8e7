// The picture download queue against the real back-end: order, local copies,
// failures and hangs that do not hold the queue, refused names.
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/RegisterGame.h"
#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/net/ImageRequest.h"
#include "core/net/JsonApiRequester.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "platform/Platform.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/EngineFixture.h"
#include "ui/themes/QueuedResourceDownloader.h"
#include "ui/themes/ZBLHotSwapLookup.h"

namespace {

using harbrook::net::ImageRequest;

// Sends picture downloads to a real back-end process and notes what every callback delivers. A
// request enters the queue through DownloadAsset, starts once two frames have ended, runs alone
// and finishes with a texture or with null, which is stored as a Delivery together with the
// queue's state at that moment. Fault shapes the server's answer and has to be posted before the
// request it should affect. Refused names and pictures that are already stored locally skip the
// queue and are answered inside the call.
struct Delivery {
    std::string name;
    int width = 0;  // 0: no texture
    size_t queuedAtCallback = 0;
    bool executingAtCallback = false;
};

class DownloadQueueTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Stored preferences can outlast a test, so each one starts by clearing them.
        engine::PlayerPrefs::DeleteAll();
        platform::PlatformConfig pc;
        pc.dataFolder = dataDir;
        platform::Platform::Install(std::move(pc));
        RegisterGame();
        App::config = std::make_shared<AppConfigs>();
        App::config->appConfig->ProductionServerURL = backend->BaseUrl();
        // The callback looks the requester up when it runs instead of capturing it, because
        // App::networkManager is not yet assigned while the requester is being built.
        App::networkManager = std::make_unique<harbrook::net::JsonApiRequester>(
            backend->BaseUrl(), [] { App::ApiRequester()->Dequeue(); }, true, std::nullopt, true);
        downloader = QueuedResourceDownloader::Instance();
        ASSERT_NE(downloader, nullptr);
        downloader->Init();
    }
    void TearDown() override {
        // Undoes SetUp in reverse order. The back-end is a fixture member and is destroyed after
        // TearDown, so the server is still running while the requester goes away.
        App::networkManager.reset();
        App::config.reset();
        platform::Platform::Uninstall();
        EngineTest::TearDown();
    }

    std::string AssetsUrl() const { return backend->BaseUrl() + "/content/remote_assets/"; }
    // Posts the rule through a client of its own, so it takes no place in the queue under test. A
    // failed assertion returns only from this helper: the test is marked as failed but carries on.
    void Fault(const std::string& body) {
        httplib::Client control(backend->Host(), backend->Port());
        auto r = control.Post("/test/faults", body, "application/json");
        ASSERT_TRUE(r);
        ASSERT_EQ(r->status, 200) << r->body;
    }
    // Queues a download whose callback notes what arrived and the queue's state then.
    void Request(const std::string& name, const std::string& url) {
        downloader->DownloadAsset(name, url, [this](const std::string& n, const std::shared_ptr<engine::render::Texture>& t) {
            // The state is read inside the callback, because by the time a test looks, the next
            // download may have left the queue. A null texture is noted as width 0.
            deliveries.push_back({n, t ? t->width() : 0, downloader->queuedRequests.size(), downloader->executing});
        });
    }
    // Waits for at least this many deliveries, so a test that needs an exact number checks the
    // size afterwards. The result is false if they do not arrive.
    bool WaitFor(size_t count) {
        return StepUntil([&] { return deliveries.size() >= count; });
    }
    // Lists regular files only, so a new empty folder does not count as a change. A missing root
    // gives an empty list instead of an exception.
    static std::vector<std::string> FilesBelow(const std::filesystem::path& root) {
        std::vector<std::string> out;
        if (!std::filesystem::exists(root)) return out;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            if (entry.is_regular_file()) out.push_back(std::filesystem::relative(entry.path(), root).string());
        return out;
    }

    std::unique_ptr<hbtest::BackendProcess> backend = std::make_unique<hbtest::BackendProcess>();
    QueuedResourceDownloader* downloader = nullptr;
    std::vector<Delivery> deliveries;
};

TEST_F(DownloadQueueTest, DownloadsRunOneAfterAnotherInRequestOrder) {
    // The first answer is slow; the later ones still wait for it.
    Fault(R"({"path": "/content/remote_assets/zbl_default_remote_gameplay.png", "delay_ms": 300})");
    const std::vector<std::string> names{"zbl_default_remote_gameplay.png", "zbl_default_remote_category.png", "zbl_midnight_remote_gameplay.png"};
    for (const auto& name : names) Request(name, AssetsUrl());
    EXPECT_FALSE(downloader->executing);  // nothing starts before two frames have ended
    Step(1);
    EXPECT_FALSE(downloader->executing);
    Step(1);
    EXPECT_TRUE(downloader->executing);
    // One of the three requests is running and has left the queue, so two still wait.
    EXPECT_EQ(downloader->queuedRequests.size(), 2u);
    ASSERT_TRUE(WaitFor(3));
    ASSERT_EQ(deliveries.size(), 3u);
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(deliveries[i].name, names[i]);
        EXPECT_GT(deliveries[i].width, 0);
        // The callback runs before the next download leaves the queue.
        EXPECT_EQ(deliveries[i].queuedAtCallback, names.size() - 1 - i);
        EXPECT_TRUE(QueuedResourceDownloader::AssetCached(names[i]));
    }
    EXPECT_FALSE(downloader->executing);
    EXPECT_FALSE(downloader->currentRequest.has_value());
    // Kept for later: the local copy loads without the server.
    EXPECT_NE(QueuedResourceDownloader::LoadLocally(AssetsUrl(), names[0]), nullptr);
}

TEST_F(DownloadQueueTest, TheSameNameTwiceIsDownloadedTwice) {
    // Both calls come before any local copy exists. The name does not merge them: each call gets
    // its own callback with a texture.
    Request("zbl_midnight_remote_category.png", AssetsUrl());
    Request("zbl_midnight_remote_category.png", AssetsUrl());
    ASSERT_TRUE(WaitFor(2));
    EXPECT_GT(deliveries[0].width, 0);
    EXPECT_GT(deliveries[1].width, 0);
}

TEST_F(DownloadQueueTest, FailuresCompleteWithoutTextureAndTheQueueMovesOn) {
    struct Case {
        const char* name;
        const char* fault;  // null: none
    };
    const Case cases[] = {
        {"no_such_picture.png", nullptr},  // 404
        {"zbl_default_remote_gameplay.png", R"({"path": "/content/remote_assets/zbl_default_remote_gameplay.png", "status": 500})"},
    };
    // All faults are in place before the first request, so timing cannot decide which answer a
    // download gets.
    for (const Case& c : cases)
        if (c.fault) Fault(c.fault);
    for (const Case& c : cases) Request(c.name, AssetsUrl());
    // A healthy request goes last: its texture shows that two failures in a row did not stop the
    // queue.
    Request("zbl_midnight_remote_category.png", AssetsUrl());
    ASSERT_TRUE(WaitFor(3));
    EXPECT_EQ(deliveries[0].width, 0);
    EXPECT_EQ(deliveries[1].width, 0);
    EXPECT_GT(deliveries[2].width, 0);
    // A failed answer must leave no local copy, or the name would later pass for a picture that is
    // already there.
    EXPECT_FALSE(QueuedResourceDownloader::AssetCached("no_such_picture.png"));
    EXPECT_FALSE(QueuedResourceDownloader::AssetCached("zbl_default_remote_gameplay.png"));
}

TEST_F(DownloadQueueTest, AHungDownloadTimesOutAndTheNextOneRuns) {
    // With this fault no answer ends the first request, so only the downloader's own timeout can
    // free the queue.
    Fault(R"({"path": "/content/remote_assets/zbl_default_remote_gameplay.png", "hang": true})");
    Request("zbl_default_remote_gameplay.png", AssetsUrl());
    Request("zbl_midnight_remote_category.png", AssetsUrl());
    // Returns after the first delivery, so the timeout can be checked before the second download
    // is waited for.
    ASSERT_TRUE(WaitFor(1));
    EXPECT_EQ(deliveries[0].name, "zbl_default_remote_gameplay.png");
    EXPECT_EQ(deliveries[0].width, 0);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "zbl_default_remote_gameplay.png timed out"));
    ASSERT_TRUE(WaitFor(2));
    EXPECT_EQ(deliveries[1].name, "zbl_midnight_remote_category.png");
    EXPECT_GT(deliveries[1].width, 0);
    Settle();
    EXPECT_EQ(deliveries.size(), 2u);  // nothing late from the abandoned request
}

TEST_F(DownloadQueueTest, WithoutAConnectionTheRequestFailsAndTheQueueMovesOn) {
    // There is no requester at all here, unlike a server that answers with an error. Both requests
    // must still end in a callback, or the queue would stay busy.
    App::networkManager.reset();
    Request("zbl_default_remote_gameplay.png", AssetsUrl());
    Request("zbl_midnight_remote_category.png", AssetsUrl());
    ASSERT_TRUE(WaitFor(2));
    EXPECT_EQ(deliveries[0].width, 0);
    EXPECT_EQ(deliveries[1].width, 0);
    EXPECT_FALSE(downloader->executing);
}

TEST_F(DownloadQueueTest, UnsafeNamesAreRefusedWithoutARequest) {
    // A decoy picture beside the image folder, which a "../" name would reach.
    std::filesystem::create_directories(ImageRequest::ImageFolder());
    const std::filesystem::path outside = std::filesystem::path(ImageRequest::StoragePath()) / "decoy.png";
    ASSERT_TRUE(engine::render::SavePng(engine::render::Image(5, 5, engine::Color::blue()), outside.string()));
    // Taken after the decoy is written, so the decoy belongs to both lists and only a later change
    // makes them differ.
    const auto before = FilesBelow(dataDir);
    // Both kinds of slash are covered, in front of a name, inside it and at its end. "a..png"
    // would stay inside the folder and is refused all the same, so two dots in a row are enough.
    const char* names[] = {"../decoy.png", "..", "sub/zbl_midnight_remote_category.png", "sub\\zbl_midnight_remote_category.png", "..\\decoy.png",
                           "a..png", "", "/etc/passwd", "zbl_midnight_remote_category.png/.."};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // Cleared for each name, so the single delivery expected below belongs to this one.
        deliveries.clear();
        Request(name, AssetsUrl());
        ASSERT_EQ(deliveries.size(), 1u);  // at once, not queued
        EXPECT_EQ(deliveries[0].width, 0);
        EXPECT_FALSE(QueuedResourceDownloader::AssetCached(name));
        EXPECT_EQ(QueuedResourceDownloader::LoadLocally(AssetsUrl(), name), nullptr);
    }
    // A request queued by mistake would start only after two frames, so frames must pass before
    // the idle queue and the unchanged file list mean anything.
    Settle(10);
    EXPECT_FALSE(downloader->executing);
    EXPECT_EQ(FilesBelow(dataDir), before);
}

TEST_F(DownloadQueueTest, ALocalCopyIsDeliveredAtOnceWithoutTheQueue) {
    std::filesystem::create_directories(ImageRequest::ImageFolder());
    // The size of 7 by 7 marks the picture, so a delivered width of 7 points to this file and not
    // to one from the server.
    ASSERT_TRUE(engine::render::SavePng(engine::render::Image(7, 7, engine::Color::green()),
                                        ImageRequest::ImageFolder() + "kept.png"));
    auto style = std::make_shared<ZBLHotSwapLookup>();
    style->DownloadImage("kept.png", [this](const std::string& n, const std::shared_ptr<engine::render::Texture>& t) {
        // The queue's state is not measured here; 0 and false merely fill the fields.
        deliveries.push_back({n, t ? t->width() : 0, 0, false});
    });
    ASSERT_EQ(deliveries.size(), 1u);  // inside the call: no two-frame wait
    EXPECT_EQ(deliveries[0].width, 7);
    EXPECT_FALSE(downloader->executing);
    EXPECT_TRUE(downloader->queuedRequests.empty());
    // GetImage keeps it at hand from then on.
    ASSERT_NE(style->GetImage("kept.png"), nullptr);
    EXPECT_EQ(style->preloadedTextures->count("kept.png"), 1u);
}

TEST_F(DownloadQueueTest, NamesArePercentEncodedInTheAddress) {
    struct Case {
        const char* name;
        const char* address;
    };
    // Letters, digits, hyphen, underscore and dot stay as they are, and a space becomes %20, not a
    // plus sign. Left unencoded, the question mark would start a query and the hash a fragment, so
    // the path would end at "q". The slashes of the base address are kept.
    for (const Case& c : {Case{"plain-name_1.png", "http://h/a/plain-name_1.png"},
                          Case{"two words.png", "http://h/a/two%20words.png"},
                          Case{"q?x=1&y#z.png", "http://h/a/q%3Fx%3D1%26y%23z.png"}})
        EXPECT_EQ(QueuedResourceDownloader::AddressOf("http://h/a/", c.name), c.address);
}

}  // namespace
