/*
 * Turns a JSON asset into three lists of sprite names and answers lookups on them. Load reads and
 * parses the text and hands it to FromJson, which collects the lists through Names; on bad input
 * both still return an object, with empty lists, so callers need no null check. Avatars are found
 * by their position in the list, portraits by the last part of their sprite name, and a lookup
 * that finds nothing gives an empty string or a fallback.
 */
#include "social/leagues/AvatarConfig.h"

#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"

namespace MXR::Social {

namespace {

// "UI/Portraits/cat" gives "cat", and a name without a slash comes back whole. The result is a
// view into the argument and must not outlive it.
std::string_view BaseName(std::string_view sprite) {
    const size_t slash = sprite.rfind('/');
    return slash == std::string_view::npos ? sprite : sprite.substr(slash + 1);
}

std::string FindNamed(const std::vector<std::string>& sprites, std::string_view name) {
    for (const std::string& sprite : sprites)
        if (BaseName(sprite) == name) return sprite;
    return {};
}

// A missing key or a value that is not an array gives an empty list. Entries that are not strings
// are dropped and later ones move up: ["a", 5, "b"] makes "b" index 1, which matters because
// avatar ids are indices.
std::vector<std::string> Names(const engine::Json& asset, const char* key) {
    std::vector<std::string> names;
    auto it = asset.find(key);
    if (it == asset.end() || !it->is_array()) return names;
    for (const engine::Json& entry : *it)
        if (entry.is_string()) names.push_back(entry.get<std::string>());
    return names;
}

}  // namespace

AvatarConfig::AvatarConfig(std::vector<std::string> avatars, std::vector<std::string> portraits,
                           std::vector<std::string> portraitAlts)
    : avatarSprites(std::move(avatars)),
      portraitSprites(std::move(portraits)),
      portraitAltSprites(std::move(portraitAlts)) {}

std::shared_ptr<AvatarConfig> AvatarConfig::FromJson(const engine::Json& asset) {
    if (!asset.is_object()) return std::make_shared<AvatarConfig>();
    return std::make_shared<AvatarConfig>(Names(asset, "avatarSprites"), Names(asset, "portraitSprites"),
                                          Names(asset, "portraitAltSprites"));
}

std::shared_ptr<AvatarConfig> AvatarConfig::Load(std::string_view path) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) return std::make_shared<AvatarConfig>();
    bool ok = false;
    engine::Json asset = engine::ParseJson(*text, &ok);
    // FromJson would accept a non-object silently, so the check is made here too in order to log
    // the path.
    if (!ok || !asset.is_object()) {
        engine::Log::Warning("AvatarConfig: unreadable asset " + std::string(path));
        return std::make_shared<AvatarConfig>();
    }
    return FromJson(asset);
}

std::string AvatarConfig::GetAvatarSpriteByID(int id, const std::string& portraitID) const {
    if (!portraitID.empty()) {
        // A portrait name that is not in the list is no error: the lookup falls through to the
        // avatar id.
        if (std::string portrait = GetPortraitSpriteByName(portraitID); !portrait.empty()) return portrait;
    }
    // Must stay ahead of the fallbacks below, which pick a random entry or take back() and need at
    // least one avatar.
    if (avatarSprites.empty()) return {};
    if (id < 0) {
        engine::Log::Warning("Returning random Avatar Sprite for: " + std::to_string(id));
        return avatarSprites[static_cast<size_t>(engine::Random::Shared().Range(0, AvatarSpritesCount()))];
    }
    if (id < AvatarSpritesCount()) return avatarSprites[static_cast<size_t>(id)];
    engine::Log::Warning("Returning random Avatar Sprite for: " + std::to_string(id));
    return avatarSprites.back();
}

std::string AvatarConfig::GetPortraitSpriteByName(const std::string& name) const {
    return FindNamed(portraitSprites, name);
}

std::string AvatarConfig::GetAltPortraitSpriteByName(const std::string& name) const {
    // "cat" finds the sprite whose last part is "cat_silhouette".
    return FindNamed(portraitAltSprites, name + "_silhouette");
}

// Compares the full sprite name, path included, unlike the portrait lookups. A result of 0 can
// mean the first avatar or no match.
int AvatarConfig::GetIDByAvatarSprite(const std::string& sprite, bool randomIfNotFound) const {
    for (size_t i = 0; i < avatarSprites.size(); ++i)
        if (avatarSprites[i] == sprite) return static_cast<int>(i);
    return randomIfNotFound ? engine::Random::Shared().Range(0, AvatarSpritesCount()) : 0;
}

}  // namespace MXR::Social
