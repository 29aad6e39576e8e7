/*
 * Turns a back-end asset name into a cached icon texture or a download address. LoadCached passes
 * the name through IsPlainAssetName, then looks under the prefixed FileName, trying the pre-cache
 * before local storage. DownloadAddress only builds the text of the address.
 */
#include "engagement/NetworkGameIcon.h"

#include <cctype>

#include "core/app/GameConfig.h"
#include "core/net/ImageRequest.h"
#include "framework/behaviour/TitleAddresses.h"
#include "services/InstalledAppsPlugin.h"
#include "services/SharePlugin.h"

namespace NetworkGameIcon {

bool IsPlainAssetName(const std::string& asset) {
    if (asset.empty() || asset == "." || asset == ".." || asset.find("..") != std::string::npos) return false;
    // Read as unsigned char, since isalnum is undefined for the negative values a plain char may
    // hold.
    for (unsigned char ch : asset)
        if (!std::isalnum(ch) && ch != '.' && ch != '_' && ch != '-') return false;
    return true;
}

std::string FileName(const std::string& asset) { return harbrook::plugins::InstalledAppsPlugin::kIconPrefix + asset; }

std::shared_ptr<engine::render::Texture> LoadCached(const std::string& asset) {
    if (!IsPlainAssetName(asset)) return nullptr;
    const std::string name = FileName(asset);
    std::shared_ptr<engine::render::Texture> texture;
    if (harbrook::net::ImageRequest::LoadFromPreCache(name, texture)) return texture;
    if (harbrook::net::ImageRequest::ImageInLocal(name)) return harbrook::net::ImageRequest::LoadLocally("", name);
    return nullptr;
}

std::string DownloadAddress(const std::string& asset) {
    std::string base = TitleAddresses::Resolve(&GameConfig::ContentServerURL);
    // Adds the slash only when it is missing, so a base with or without one gives the same
    // address.
    if (!base.empty() && base.back() != '/') base += '/';
    return base + "network_games/" + harbrook::plugins::SharePlugin::EscapeURL(asset);
}

}  // namespace NetworkGameIcon
