#pragma once
// The icons of the maker's other games, named by the asset the back-end gives:
// kept as "networkgameicon<asset>" among the pre-cached pictures or in the
// local picture store, and downloaded from "network_games/<asset>". The asset
// becomes part of a file name and of an address, so only plain file names are
// used (letters, digits, ".", "_" and "-"; not "." or "..").
#include <memory>
#include <string>

namespace engine::render {
class Texture;
}

namespace NetworkGameIcon {

bool IsPlainAssetName(const std::string& asset);
// "networkgameicon" + asset.
std::string FileName(const std::string& asset);
// The pre-cached picture, else the locally stored one; null when neither
// exists or the asset is no plain name.
std::shared_ptr<engine::render::Texture> LoadCached(const std::string& asset);
// The content server's address of the icon, the asset percent-encoded.
std::string DownloadAddress(const std::string& asset);

}  // namespace NetworkGameIcon
