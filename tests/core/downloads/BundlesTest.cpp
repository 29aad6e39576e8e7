// Content bundles: the configured download at start, the saved versions, the
// platform's cache across runs with the back-end gone, failed downloads, the
// one-at-a-time queue, and the assets the resource loader reads from a bundle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/app/ResourceLoader.h"
#include "core/net/DLCManager.h"
#include "engine/json/Json.h"
#include "engine/media/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/render/Texture.h"
#include "platform/bundles/BundleCache.h"
#include "tests/core/downloads/DownloadsFixture.h"
#include "ui/windows/KVMessagePopup.h"

namespace downloads_test {
namespace {

namespace fs = std::filesystem;
using engine::Json;
using engine::LogLevel;

// Runs the bundle manager, and the platform cache under it, against a real back-end process. The
// tests set the configuration, create the manager, step frames until its flags change, and then
// compare the saved preference, the queue, the log and the count of network downloads. Configure
// has to come before StartManager, since creating the component already starts the requests. The
// second fixture below serves a folder of its own, so it can offer hand-written manifests and load
// them through the cache directly.
class BundlesTest : public DownloadsTest {
protected:
    void Configure(std::vector<std::string> bundles, int version = 1) {
        App::config->dlcConfig->version = version;
        App::config->dlcConfig->packing_tags = std::move(bundles);
    }
    // The manager as App adds it: its creation starts the downloads.
    DLCManager& StartManager() {
        engine::GameObject* go = engine::GameObject::Create("App");
        manager = &go->AddComponent<DLCManager>();
        App::dlcManager = manager;
        return *manager;
    }
    // A preference that was never written reads as an empty object, so "nothing saved" can be
    // compared like any other value.
    Json Saved() const { return Json::parse(engine::PlayerPrefs::GetString(DLCManager::kSavedPref, "{}")); }

    DLCManager* manager = nullptr;
};

TEST_F(BundlesTest, ConfiguredBundleDownloadsAtStartAndItsAssetsLoad) {
    Configure({"lobby_art"});
    DLCManager& dlc = StartManager();
    // The first placeholder takes the folder and the second the version: "kavelin_games" and 1
    // give /content/kavelin_games/v1/, to which the bundle's name is added.
    EXPECT_EQ(dlc.baseString, backend->BaseUrl() + "/content/{0}/v{1}/");
    // The answer arrives only while frames are stepped, so straight after creation the download
    // must still be running.
    EXPECT_TRUE(dlc.executing);
    EXPECT_FALSE(dlc.dlc_loaded);
    ASSERT_TRUE(StepUntil([&] { return dlc.dlc_loaded; })) << backend->ReadLog();
    EXPECT_FALSE(dlc.executing);
    EXPECT_EQ(Saved(), Json::parse(R"({"lobby_art": 1})"));

    ResourceLoader* loader = ResourceLoader::Instance();
    auto sprite = loader->GetSpriteFromBundle("lobby_art", "badge");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->nativeSize(), engine::Vector2(64, 64));
    auto texture = loader->GetTextureFromBundle("lobby_art", "badge");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->name, "badge");
    auto sound = loader->GetSoundFromBundle("lobby_art", "chime");
    ASSERT_TRUE(sound);
    EXPECT_NEAR(sound->length(), 0.4f, 0.01f);
    engine::GameObject* prefab = loader->GetPrefabFromBundle("lobby_art", "award_popup");
    ASSERT_NE(prefab, nullptr);
    EXPECT_NE(prefab->GetComponent<KVMessagePopup>(), nullptr);
    EXPECT_EQ(loader->GetSoundFromBundle("lobby_art", "badge"), nullptr) << "assets are found by kind";
}

TEST_F(BundlesTest, SecondRequestForTheSameBundleDuringADownloadIsQueuedOnce) {
    Configure({"lobby_art"});
    DLCManager& dlc = StartManager();
    ASSERT_TRUE(dlc.executing);
    int calls = 0;
    // Both calls name the same asset while lobby_art is still downloading, so the second has to be
    // recognised as a duplicate of a waiting entry.
    for (int i = 0; i < 2; ++i) dlc.DownloadResource("kavelin_games", "extra_art", 1, [&](AssetBundle*) { ++calls; });
    dlc.DownloadResource("kavelin_games", "more_art", 1, nullptr);
    // The running download is not part of the queue: of the three requests made here one is a
    // duplicate, which leaves two waiting.
    ASSERT_EQ(dlc.RequestsQueue.size(), 2u);
    EXPECT_EQ(dlc.RequestsQueue[0].asset, "extra_art");
    EXPECT_EQ(dlc.RequestsQueue[1].asset, "more_art");
    // Both missing on the server: each fails once, in queue order, and the line empties.
    ASSERT_TRUE(StepUntil([&] { return !dlc.executing; }));
    // A failed download does not run the caller's callback; the failure shows only in the log.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "DLCManager :: Error loading: " + backend->BaseUrl() +
                                                    "/content/kavelin_games/v1/extra_art  ("));
    EXPECT_TRUE(log().Contains(LogLevel::Error, " desiredVersion: 1"));
    // The two later failures do not take back the loaded state that lobby_art reached, and neither
    // of them enters the saved list.
    EXPECT_TRUE(dlc.dlc_loaded);
    EXPECT_EQ(Saved(), Json::parse(R"({"lobby_art": 1})"));
}

TEST_F(BundlesTest, HeldBundleLoadsFromTheCacheWithTheBackEndStopped) {
    Configure({"lobby_art"});
    // The capture's initialiser runs once, when the lambda is built, so the manager is created a
    // single time and the predicate only reads its flag again.
    ASSERT_TRUE(StepUntil([&, &dlc = StartManager()] { return dlc.dlc_loaded; }));
    ASSERT_EQ(manager->Cache().DownloadsStarted(), 1);

    // With the server gone, the copy kept in the data folder is the only possible source. Restart
    // preserves that folder and the preferences.
    backend->Stop();
    Restart();
    // Restart builds a new configuration object, so the bundle list has to be set again before the
    // manager is created.
    Configure({"lobby_art"});
    EXPECT_EQ(Saved(), Json::parse(R"({"lobby_art": 1})"));
    DLCManager& again = StartManager();
    // LoadedAssets is static and could outlive the manager, so this checks that a restart empties
    // it. It is read before any frame is stepped, while the reload is still unanswered.
    EXPECT_EQ(DLCManager::LoadedAssets.size(), 0u) << "a new run starts without loaded bundles";
    ASSERT_TRUE(StepUntil([&] { return again.dlc_loaded; }));
    EXPECT_EQ(again.Cache().DownloadsStarted(), 0) << "nothing went to the network";
    EXPECT_FALSE(log().Contains(LogLevel::Error, "DLCManager"));
    ASSERT_NE(again.GetBundle("lobby_art"), nullptr);
    EXPECT_TRUE(again.GetBundle("lobby_art")->LoadSprite("badge"));
}

TEST_F(BundlesTest, FailedDownloadIsNotRetriedInTheRunAndTheNextStartTriesAgain) {
    Configure({"lobby_art"});
    // The fault has to be in place before StartManager, because creating the manager sends the
    // request.
    FailPath("/content/kavelin_games/v1/lobby_art", 503);
    DLCManager& dlc = StartManager();
    ASSERT_TRUE(StepUntil([&] { return !dlc.executing; }));
    // The extra frames give a retry time to show itself; without them a download count of 1 would
    // prove little.
    Settle();
    EXPECT_FALSE(dlc.dlc_loaded);
    EXPECT_EQ(dlc.Cache().DownloadsStarted(), 1);
    EXPECT_EQ(Saved(), Json::object()) << "a failed bundle is not remembered";
    EXPECT_EQ(dlc.GetBundle("lobby_art"), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "DLCManager :: Error loading: "));

    // Faults are held by the back-end process, which Restart leaves running, so they must be
    // cleared explicitly for the next start to succeed.
    ClearFaults();
    Restart();
    Configure({"lobby_art"});
    DLCManager& next = StartManager();
    ASSERT_TRUE(StepUntil([&] { return next.dlc_loaded; }));
    EXPECT_EQ(Saved(), Json::parse(R"({"lobby_art": 1})"));
}

TEST_F(BundlesTest, SavedBundlesReloadAtTheirSavedVersion) {
    // The second entry has text where a version number belongs. It must be dropped while the valid
    // entry beside it is kept, as the map checked below shows.
    engine::PlayerPrefs::SetString(DLCManager::kSavedPref, R"({"lobby_art": 1, "broken": "x"})");
    Configure({"lobby_art"}, 2);
    DLCManager& dlc = StartManager();
    EXPECT_EQ(dlc.currentAssetVersion, 1) << "the saved reload runs first";
    EXPECT_EQ(dlc.SavedAssetsMap, (std::map<std::string, int>{{"lobby_art", 1}}));
    ASSERT_TRUE(StepUntil([&] { return dlc.dlc_loaded; }));
    // The configuration asks for version 2, but a bundle the device already holds stays at its
    // saved version, so the preference still says 1.
    EXPECT_EQ(Saved(), Json::parse(R"({"lobby_art": 1})"));
}

TEST_F(BundlesTest, BundlesTheDeviceLacksComeAtTheConfiguredVersion) {
    // A saved bundle's reload must not hand its version to the configured ones.
    engine::PlayerPrefs::SetString(DLCManager::kSavedPref, R"({"old_art": 7})");
    Configure({"lobby_art"}, 1);
    DLCManager& dlc = StartManager();
    // The reload of old_art is already running and therefore not queued. Only lobby_art waits, and
    // it must carry the configured version 1 and not the 7 of the bundle ahead of it.
    ASSERT_EQ(dlc.RequestsQueue.size(), 1u);
    EXPECT_EQ(dlc.RequestsQueue[0].asset, "lobby_art");
    EXPECT_EQ(dlc.RequestsQueue[0].assetVersion, 1);
    ASSERT_TRUE(StepUntil([&] { return dlc.dlc_loaded; }));
}

TEST_F(BundlesTest, NothingConfiguredCountsAsLoaded) {
    DLCManager& dlc = StartManager();
    EXPECT_FALSE(dlc.executing);
    // With no bundles to fetch, the flag is already set when creation returns, without a single
    // frame being stepped.
    EXPECT_TRUE(dlc.dlc_loaded);
    EXPECT_EQ(dlc.DLCPath(), (dataDir / "DLC").string());
}

// ---- the platform's cache, with bundles this test writes ----

class BundleCacheTest : public DownloadsTest {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders. Leftovers of an earlier process with the same id are removed next.
        content = fs::temp_directory_path() / ("hb-bundles-" + std::to_string(::getpid()));
        fs::remove_all(content);
        fs::create_directories(content / "v3" / "files");
        hbtest::BackendProcess::Options options;
        options.contentDir = content.string();
        // This replaces the default back-end before the base SetUp, which copies the back-end's
        // address into the configuration and the requester. Swapped in later, those would point at
        // the wrong server.
        backend = std::make_unique<hbtest::BackendProcess>(options);
        DownloadsTest::SetUp();
    }
    void TearDown() override {
        DownloadsTest::TearDown();
        fs::remove_all(content);
    }
    void Write(const std::string& path, const std::string& data) {
        fs::create_directories((content / path).parent_path());
        // Binary mode keeps the bytes exactly as given, which matters for the font and for the
        // comparison of file contents.
        std::ofstream(content / path, std::ios::binary) << data;
    }
    // Loads a bundle and waits for the answer.
    std::pair<std::shared_ptr<const platform::ContentBundle>, std::string> Load(platform::BundleCache& cache,
                                                                                   const std::string& name) {
        bool done = false;
        std::pair<std::shared_ptr<const platform::ContentBundle>, std::string> out;
        cache.LoadFromCacheOrDownload(backend->BaseUrl() + "/content/v3/" + name, 3,
                                      [&](std::shared_ptr<const platform::ContentBundle> b, const std::string& e) {
                                          out = {std::move(b), e};
                                          done = true;
                                      });
        // This is an EXPECT because ASSERT cannot be used in a function that returns a value. If
        // the wait runs out, the caller gets a null bundle and an empty error.
        EXPECT_TRUE(StepUntil([&] { return done; }));
        return out;
    }
    fs::path content;
};

TEST_F(BundleCacheTest, FontAssetsBecomeFamiliesNamedAfterTheirBundle) {
    const fs::path font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    if (!fs::exists(font)) GTEST_SKIP() << "no DejaVu font on this machine";
    std::ifstream in(font, std::ios::binary);
    Write("v3/files/title.ttf", std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    Write("v3/fonts", R"({"assets": [{"name": "Title", "kind": "font", "file": "files/title.ttf"}]})");
    App::config->dlcConfig->packing_tags = {"fonts"};
    App::config->dlcConfig->version = 3;
    App::config->dlcConfig->contentServerURL = backend->BaseUrl() + "/content";
    auto& dlc = engine::GameObject::Create("App")->AddComponent<DLCManager>();
    // Without the first placeholder the folder argument drops out of the address: version 3 and
    // the name "fonts" give /content/v3/fonts, which is where the manifest was written.
    dlc.baseString = backend->BaseUrl() + "/content/v{1}/";  // this folder has no "kavelin_games" level
    App::dlcManager = &dlc;
    dlc.DownloadResource("", "fonts", 3, nullptr);
    ASSERT_TRUE(StepUntil([&] { return dlc.IsAssetAvailable("fonts"); }));
    // The family name joins bundle and asset, so two bundles can each have a font called Title.
    EXPECT_EQ(ResourceLoader::Instance()->GetFontFromBundle("fonts", "Title"), "fonts/Title");
}

// One row of the table below: the bundle's name, the manifest served under that name, and a piece
// of text the reported error must contain.
struct BadManifest {
    const char* name;
    const char* manifest;
    const char* error;
};

TEST_F(BundleCacheTest, UnusableManifestsFailAndNothingIsCached) {
    const BadManifest cases[] = {
        {"notjson", "this is not JSON", "not a JSON object"},
        {"noassets", R"({"name": "x"})", "no \"assets\" list"},
        {"escape", R"({"assets": [{"name": "a", "kind": "sprite", "file": "../outside.png"}]})", "unusable file"},
        {"absolute", R"({"assets": [{"name": "a", "kind": "sprite", "file": "/etc/passwd"}]})", "unusable file"},
        {"nameless", R"({"assets": [{"kind": "sprite", "file": "files/a.png"}]})", "no name or kind"},
        {"missingfile", R"({"assets": [{"name": "a", "kind": "sprite", "file": "files/none.png"}]})", "HTTP 404"},
    };
    // One cache serves all the cases. Their names differ, so no case can be answered from
    // another's entry.
    platform::BundleCache cache(dataDir / "cache");
    for (const BadManifest& c : cases) {
        SCOPED_TRACE(c.name);
        Write(std::string("v3/") + c.name, c.manifest);
        auto [bundle, error] = Load(cache, c.name);
        EXPECT_EQ(bundle, nullptr);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // Nothing may stay behind even in the last case, where the manifest itself is well formed
        // and only the file it lists answers 404. A kept entry would hide the failure on the next
        // load.
        EXPECT_FALSE(cache.IsCached(backend->BaseUrl() + "/content/v3/" + c.name, 3));
    }
    // Taken from the cache folder, the "../outside.png" of the escape case would land here.
    EXPECT_FALSE(fs::exists(dataDir / "outside.png"));
}

TEST_F(BundleCacheTest, CopyIsKeptPerNameAndVersion) {
    // The cache stores and returns files without decoding them, so any bytes will do as a sprite.
    Write("v3/files/a.png", "not really a picture, only bytes");
    Write("v3/tiny", R"({"assets": [{"name": "a", "kind": "sprite", "file": "files/a.png"}]})");
    platform::BundleCache cache(dataDir / "cache");
    auto [first, error] = Load(cache, "tiny");
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(cache.DownloadsStarted(), 1);
    EXPECT_EQ(first->ReadFile(*first->Find("sprite", "a")), "not really a picture, only bytes");
    auto [second, error2] = Load(cache, "tiny");
    ASSERT_TRUE(second) << error2;
    EXPECT_EQ(cache.DownloadsStarted(), 1) << "the second load came from the copy";
    EXPECT_TRUE(cache.IsCached(backend->BaseUrl() + "/content/v3/tiny", 3));
    // The version is part of the key: the copy saved for version 3 must not answer a request for
    // version 4 at the same address.
    EXPECT_FALSE(cache.IsCached(backend->BaseUrl() + "/content/v3/tiny", 4));
    // The name is the last segment of the path with the query cut off.
    EXPECT_EQ(platform::BundleCache::NameOf("http://h/x/v1/lobby_art?x=1"), "lobby_art");
}

}  // namespace
}  // namespace downloads_test
