/*
 * Builds two lookup maps from the table's lists, each on its first request, and returns references
 * to the stored maps. Bad entries are logged and skipped, so one of them doesn't spoil the rest.
 * The two indexes treat repeated keys differently: the template index keeps the last entry, the
 * text style index the first.
 */
#include "ui/themes/ThemeAssetTable.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

const std::map<std::string, UIThemeTemplate>& ThemeAssetTable::CachedThemeTemplates() {
    if (templatesBuilt_) return cachedTemplates_;
    // Set before the loop, so the index is built once and later changes to templates don't reach
    // it.
    templatesBuilt_ = true;
    for (size_t i = 0; i < templates.size(); ++i) {
        const UIThemeTemplate& entry = templates[i];
        engine::GameObject* object = entry.templateObject;
        if (!object) {
            engine::Log::Error("ThemeAssetTable: the template at index " + std::to_string(i) +
                               " has no object. Skipping this template.");
            continue;
        }
        std::string key;
        // An Image can report a sprite by name without having the sprite object, so the name comes
        // from whichever is there.
        if (auto* image = object->GetComponent<engine::Image>(); image && image->hasSprite())
            key = image->sprite() ? image->sprite()->name : image->spriteName();
        // The RawImage is a fallback only; an Image that gave a name wins.
        if (key.empty())
            if (auto* raw = object->GetComponent<engine::RawImage>(); raw && raw->texture()) key = raw->texture()->name;
        if (key.empty()) {
            engine::Log::Error("Couldn't cache theme template for " + object->name() +
                               " because no Image or RawImage was found on the template object.");
            continue;
        }
        // Stores a copy of the entry, and a later template with the same key replaces it.
        cachedTemplates_[key] = entry;
    }
    return cachedTemplates_;
}

const std::map<std::string, std::shared_ptr<ThemeTextSettings>>& ThemeAssetTable::CachedTextSettings() {
    if (textSettingsBuilt_) return cachedTextSettings_;
    textSettingsBuilt_ = true;
    for (size_t i = 0; i < themeTextSettings.size(); ++i) {
        const auto& style = themeTextSettings[i];
        // The null test must come first, as the other two read the style.
        if (!style || style->useCaseName.empty() || cachedTextSettings_.count(style->useCaseName)) {
            engine::Log::Error("Couldn't cache index " + std::to_string(i) +
                               " of theme's ThemeTextSettings. Either the list has a null in it, or an undefined use "
                               "case, or a duplicate use case.");
            continue;
        }
        // The map shares the style object with the list, so edits to its look show in both.
        // Changing its useCaseName afterwards doesn't move the key.
        cachedTextSettings_.emplace(style->useCaseName, style);
    }
    return cachedTextSettings_;
}
