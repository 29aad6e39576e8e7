#pragma once
// Avatar and portrait pictures of one kind of profile (members or clubs), a
// content asset: the avatar pictures by id, the portrait pictures and their
// locked looks ("<name>_silhouette") by name. A picture is a sprite name.
//
//   {"avatarSprites": ["UI/Leagues/Avatars/member_00", ...],
//    "portraitSprites": [...], "portraitAltSprites": [...]}
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonFwd.h"

namespace MXR::Social {

class AvatarConfig {
public:
    static constexpr const char* kMemberAvatarsPath = "UI/Leagues/MemberAvatars";
    static constexpr const char* kClubAvatarsPath = "UI/Leagues/ClubAvatars";

    AvatarConfig() = default;
    AvatarConfig(std::vector<std::string> avatars, std::vector<std::string> portraits,
                 std::vector<std::string> portraitAlts);
    // The asset at a content path; an empty configuration (and a log line) when
    // it is missing or unreadable.
    static std::shared_ptr<AvatarConfig> Load(std::string_view path);
    static std::shared_ptr<AvatarConfig> FromJson(const engine::Json& asset);

    int AvatarSpritesCount() const { return static_cast<int>(avatarSprites.size()); }
    // The named portrait when there is one; else the avatar of the id: a random
    // one (with a warning) for a negative id, the last one (with a warning) past
    // the end. Empty when there are no avatars.
    std::string GetAvatarSpriteByID(int id, const std::string& portraitID = {}) const;
    // The first portrait whose name (the sprite name's last part) equals the
    // given one; empty for none.
    std::string GetPortraitSpriteByName(const std::string& name) const;
    std::string GetAltPortraitSpriteByName(const std::string& name) const;
    // The picture's index; when absent a random index or 0.
    int GetIDByAvatarSprite(const std::string& sprite, bool randomIfNotFound) const;

private:
    std::vector<std::string> avatarSprites;
    std::vector<std::string> portraitSprites;
    std::vector<std::string> portraitAltSprites;
};

}  // namespace MXR::Social
