#pragma once
// A theme's assets by name for content tools: sprites, textures, colours,
// graphic templates and text styles, with two indexes built on first read.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "ui/themes/ThemeSettings.h"
#include "ui/themes/ThemeTextSettings.h"
#include "ui/themes/UIThemeTemplate.h"

namespace engine::render {
class Texture;
struct Sprite;
}  // namespace engine::render

class ThemeAssetTable {
public:
    std::map<std::string, std::shared_ptr<const engine::render::Sprite>> sprites;
    std::map<std::string, std::shared_ptr<const engine::render::Texture>> textures;
    std::map<std::string, engine::Color> contextColors;
    std::vector<UIThemeTemplate> templates;
    ThemeSettings themeSettings;
    std::vector<std::shared_ptr<ThemeTextSettings>> themeTextSettings;

    // Template by the sprite name of its Image (else the texture name of its
    // RawImage); entries without either are logged and left out.
    const std::map<std::string, UIThemeTemplate>& CachedThemeTemplates();
    // Style by use case; nulls, empty and repeated use cases are logged and left out.
    const std::map<std::string, std::shared_ptr<ThemeTextSettings>>& CachedTextSettings();

private:
    bool templatesBuilt_ = false;
    bool textSettingsBuilt_ = false;
    std::map<std::string, UIThemeTemplate> cachedTemplates_;
    std::map<std::string, std::shared_ptr<ThemeTextSettings>> cachedTextSettings_;
};
