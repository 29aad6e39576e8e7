#pragma once
// The player's social identity in clubs, tournaments and leaderboards: the
// display name, avatar id and portrait id, preferring the player's own leagues
// profile and falling back to the local profile of the player's properties.
// New players get a random two-word name and a random avatar, drawn through
// the engine's shared random source.
#include <string>
#include <vector>

#include "core/app/Singletons.h"

namespace MXR::Social {

class SocialManager : public MonoSingleton<SocialManager> {
public:
    static const std::vector<std::string> _Adjectives;
    static const std::vector<std::string> _Nouns;
    static constexpr int MAX_AVATARS = 25;

    // "<adjective> <noun>", each drawn uniformly from its whole list.
    static std::string GetRandomProfileName();
    // Stores a new random local name and saves the properties.
    static void ResetProfileName();
    static std::string ProfileName();

    // 0 to MAX_AVATARS - 1.
    static int GetRandomAvatarID();
    static void ResetProfileAvatar();
    static int AvatarID();

    // The leagues profile's portrait when it carries the player's name; else empty.
    static std::string PortraitID();
};

}  // namespace MXR::Social
