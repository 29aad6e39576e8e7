// Game resources below the title's folder, and bundle assets with their cache.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/app/App.h"
#include "core/app/ResourceLoader.h"
#include "core/net/DLCManager.h"
#include "engine/render/Texture.h"
#include "tests/core/singletons/GameFixture.h"
#include "ui/themes/KVResources.h"

namespace {

using engine::GameObject;
using engine::LogLevel;

class ResourceLoadingTest : public singletons_test::GameTest {};

// A path is looked up below the title's folder with its empty parts removed, so "/Windows//Popup"
// and "Windows/Popup" both lead to game/TestGame/Windows/Popup.
TEST_F(ResourceLoadingTest, GameResourcesLiveUnderTheTitleFolder) {
    EXPECT_EQ(KVResources::gameResourcesPath(), "game/TestGame/");
    RegisterEmpty("game/TestGame/Windows/Popup");
    // The extension plays no part in the lookup: the template is registered without one and is
    // still found.
    GameObject* popup = KVResources::Load("Windows/Popup", ".prefab");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->name(), "Popup");
    EXPECT_EQ(KVResources::Load("/Windows//Popup"), popup);  // empty path parts are dropped

    // Passing false as the last argument lowers the report of a missing resource to a warning,
    // which is why both log levels are checked.
    EXPECT_EQ(KVResources::Load("Windows/Missing", "", false), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "KavelinResources: Could not load game/TestGame/Windows/Missing"));
    EXPECT_FALSE(log().Contains(LogLevel::Error, "Windows/Missing"));
}

// Registered as b, a and returned as a, b, so the order doesn't follow registration. "Setting/x"
// begins with the same letters as "Set" but lies in another folder, and "Other" belongs to another
// title; neither may turn up.
TEST_F(ResourceLoadingTest, LoadAllGivesTheFolderInTheEnginesOrder) {
    RegisterEmpty("game/TestGame/Set/b");
    RegisterEmpty("game/TestGame/Set/a");
    RegisterEmpty("game/TestGame/Setting/x");
    RegisterEmpty("game/Other/Set/z");
    std::vector<std::string> names;
    for (GameObject* g : KVResources::LoadAll("Set/")) names.push_back(g->name());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(KVResources::LoadAll("Nothing").empty());
}

// Pairs a getter with the word its error message uses for that kind of asset.
struct BundleCase {
    const char* kind;
    // Returns nothing, so getters with different result types fit into one table.
    std::function<void(ResourceLoader&)> get;
};

TEST_F(ResourceLoadingTest, AssetOfABundleThatIsNotLoadedThrows) {
    const BundleCase cases[] = {
        {"Font", [](ResourceLoader& r) { r.GetFontFromBundle("art", "logo"); }},
        {"Sprite", [](ResourceLoader& r) { r.GetSpriteFromBundle("art", "logo"); }},
        {"Texture", [](ResourceLoader& r) { r.GetTextureFromBundle("art", "logo"); }},
        {"Prefab", [](ResourceLoader& r) { r.GetPrefabFromBundle("art", "logo"); }},
        {"Sound", [](ResourceLoader& r) { r.GetSoundFromBundle("art", "logo"); }},
    };
    ResourceLoader* loader = ResourceLoader::Instance();
    ASSERT_NE(loader, nullptr);
    // The first pass has no bundle manager at all, the second has a new one with nothing loaded
    // into it. Both must end in the same error.
    for (bool withManager : {false, true}) {
        if (withManager) App::dlcManager = &GameObject::Create("DLC")->AddComponent<DLCManager>();
        for (const BundleCase& c : cases) {
            try {
                c.get(*loader);
                // Reached only when the getter returns normally. The failure is recorded without
                // leaving the loop, so the other kinds are still tried.
                ADD_FAILURE() << c.kind << " did not throw";
            } catch (const ResourceNotLoadedError& e) {
                // For the first case this reads "ResourceLoader.Font logo not loaded because art
                // hasn't loaded either."
                EXPECT_EQ(std::string(e.what()), std::string("ResourceLoader.") + c.kind +
                                                     " logo not loaded because art hasn't loaded either.");
            }
        }
    }
    // A failed request must leave no entry behind, or a later CacheHasAsset would report an asset
    // that was never loaded.
    EXPECT_TRUE(loader->cachedAssets.empty());
}

// One key serves every kind of asset. An entry has a separate place for each, and a getter is
// satisfied only by its own: here sprite and font are filled, and the texture request still
// throws.
TEST_F(ResourceLoadingTest, CachedAssetsAreServedByKind) {
    ResourceLoader* loader = ResourceLoader::Instance();
    const std::string key = ResourceLoader::CacheKey("art", "logo");
    EXPECT_EQ(key, "art_logo");
    EXPECT_FALSE(loader->CacheHasAsset(key));

    ResourceLoader::CachedAsset asset;
    asset.sprite = std::make_shared<engine::render::Sprite>();
    asset.font = "DejaVu Sans";
    loader->PutAssetInCache(key, asset);
    EXPECT_TRUE(loader->CacheHasAsset(key));
    ASSERT_NE(loader->GetObjectFromCache(key), nullptr);
    EXPECT_EQ(loader->GetSpriteFromBundle("art", "logo"), asset.sprite);
    EXPECT_EQ(loader->GetFontFromBundle("art", "logo"), "DejaVu Sans");
    // The same key holds no texture: that still needs the bundle.
    EXPECT_THROW(loader->GetTextureFromBundle("art", "logo"), ResourceNotLoadedError);
    // An unknown key gives null here, whereas the bundle getters throw.
    EXPECT_EQ(loader->GetObjectFromCache("other_key"), nullptr);
}

}  // namespace
