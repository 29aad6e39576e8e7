#pragma once
// The scene's hot-swap styles by name and the sprites they name, the current
// and default style, and the re-skin of every swappable element.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/Singletons.h"
#include "ui/themes/HBHotSwapLookup.h"

class HBHotSwapLookupDictionaryItem {
public:
    std::string name;
    std::shared_ptr<HBHotSwapLookup> item;
};

class HBHotSwapSpriteDictionaryItem {
public:
    std::string name;
    HBHotSwapLookup::Sprite sprite;
};

class HBHotSwapperManager : public MonoSingleton<HBHotSwapperManager> {
public:
    static constexpr const char* kSwapMessage = "SwapExistingSwappables";

    std::vector<HBHotSwapLookupDictionaryItem> lookupDictionaryItems;
    std::shared_ptr<HBHotSwapLookup> currentLookup;
    std::shared_ptr<HBHotSwapLookup> defaultLookup;
    std::vector<HBHotSwapSpriteDictionaryItem> spriteDictionaryItems;
    int currentIndex = 0;
    std::map<std::string, std::shared_ptr<HBHotSwapLookup>> lookupDictionary;
    std::map<std::string, HBHotSwapLookup::Sprite> spriteDictionary;

    // Unknown or empty names (or an empty registry) change nothing.
    void SetStyle(const std::string& name);
    void SetDefaultStyle();
    // Empty names and missing lookups are skipped; a repeated name replaces the earlier one.
    void AddLookupToDic(const std::string& name, std::shared_ptr<HBHotSwapLookup> lookup);
    std::shared_ptr<HBHotSwapLookup> GetDicLookup(const std::string& name) const;
    HBHotSwapLookup::Sprite GetDicSprite(const std::string& spriteName) const;

    HBHotSwapLookup::Sprite GetSpriteForCurrentStyleByType(HotSwapSpriteType type) const;
    HBHotSwapLookup::Texture GetTextureForCurrentStyleByType(HotSwapSpriteType type) const;
    engine::Color GetColorForType(HotSwapSpriteType type, engine::Color defaultColor) const;
    bool GetBoolForType(HotSwapSpriteType type, bool defaultBool) const;

    // Posts "SwapExistingSwappables", then re-skins every swappable element of the scene.
    void SwapExistingSwappables();

    // Fills the editor lists, the current and the default style from a packaged
    // style record; false (logged) when there is none or it is not one.
    bool LoadStyles(std::string_view path);
    // The scene object "HotSwapper" with the running title's styles
    // ("game/<title>/HotSwap/HotSwapStyles"), when the title has any.
    static HBHotSwapperManager* BuildSceneContent();

protected:
    void Start() override;
};
