/*
 * Decides which name, avatar and portrait stand for the player. Each getter asks the leagues
 * profile first, but only once that profile has a name other than the default. Name and avatar
 * then fall back to the local player properties, where an unset value is replaced by a random one
 * and saved, so a getter may write. With no player loaded they return a random value that is
 * stored nowhere.
 */
#include "social/leagues/SocialManager.h"

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "engine/random/Random.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/Profile.h"

namespace MXR::Social {

// Both lists can grow or shrink freely, since the draw uses their size, but neither may become
// empty. A word entered twice would be drawn twice as often.
const std::vector<std::string> SocialManager::_Adjectives = {
    "Clever",   "Charming", "Lucky",    "Blessed",  "Upscale",  "Opulent",  "Likable",  "Sweet",    "Alluring",
    "Magnetic", "Golden",   "Elite",    "Brainy",   "Brilliant", "Handsome", "Pretty",  "Foxy",     "Savvy",
    "Pro",      "Wise",     "Witty",    "Smart",    "Sprightly", "Slick",    "Cunning", "Subtle",   "Bright",
    "Crazy",    "Cuddly",   "Racy",     "Spicy",    "Slinky",   "Warm",     "Cool",     "Smooth",   "Smarmy",
    "Wintry",   "Tranquil", "Dreamy",   "Liberal",  "Carefree", "Sparkly",  "Exotic",   "Tender",   "Wild",
    "Daring",   "Loving",   "Poetic",   "Gentle",   "Romantic", "Ardent",   "Sultry",   "Fervent",  "Devout",
    "Pious",    "Hearty",   "Eager",    "Fiery",    "Wishful",  "Heated",   "Zealous",  "Fierce",   "Strong",
    "Powerful", "Earnest",  "Keen",     "Bold",     "Stormy",   "Untamed",  "Mighty",   "Neon",     "Flying",
    "Tricky",   "Sturdy",   "Zen",      "Rosy",     "Flowery",  "Major",    "Cosmic",   "Blazing",  "Mega",
    "Delicate", "Elegant",  "Fragile",  "Rare",     "Soft",     "Profound", "Flawless", "Fine",     "Great",
    "Grand",    "Superior", "Lovely",   "Ornate",   "Dapper",   "Stylish",  "Noble",    "Chic",     "Classy",
    "Jazzy",    "Nifty",    "Trendy",   "Dashing",  "Ritzy",    "Sassy",    "Showy"};

const std::vector<std::string> SocialManager::_Nouns = {
    "Gambler",   "Cowgirl",  "Cowboy",    "Mistress", "Master",   "Captain",  "Momma",     "Papa",     "Alien",
    "Artist",    "Guru",     "Maestro",   "Savant",   "Maven",    "Mermaid",  "Merman",    "Angel",    "Wrangler",
    "Officer",   "King",     "Queen",     "Soldier",  "Winner",   "Coach",    "Viking",    "Elf",      "Lioness",
    "Puma",      "Warrior",  "Ruler",     "Chief",    "Highroller", "Biker",  "Gangster",  "Princess", "Prince",
    "Jester",    "Joker",    "Pioneer",   "Goddess",  "Mayor",    "Player",   "Aardvark",  "Alpaca",   "Llama",
    "Badger",    "Dolphin",  "Unicorn",   "Koala",    "Coyote",   "Falcon",   "Goose",     "Jackal",   "Jaguar",
    "Magpie",    "Panther",  "Wizard",    "Raven",    "Seahorse", "Swan",     "Bandit",    "Heiress",  "Prodigy",
    "Egghead",   "Celeb",    "Hotshot",   "Superstar", "Aviator", "Magnate",  "Bigwig",    "Hero",     "Daredevil",
    "Heroine",   "Pirate",   "Outlaw",    "Pilgrim",  "Settler",  "Jewel",    "Duke",      "Baron",    "Dame",
    "Lady",      "Knight",   "Admiral",   "Deacon",   "Diva",     "Mystic",   "Saint",     "Sister",   "Prophet",
    "Lotus",     "Pharaoh",  "Turtle",    "Bunny",    "Mogul",    "Tycoon",   "Empress",   "Czar",     "Butterfly",
    "Ladybug"};

namespace {

// The own leagues profile when it already carries the player's name.
const Profile* NamedLeaguesProfile() {
    // The manager and its data controller may both be absent early on; either case counts as
    // having no leagues profile.
    auto* manager = Leagues::LeaguesManager::Instance();
    Leagues::LeaguesDataController* dao = manager ? manager->DAO() : nullptr;
    if (!dao) return nullptr;
    const Profile& profile = dao->MyProfile();
    // The name decides for the whole profile: while it is still the default, the profile's avatar
    // and portrait are ignored too. Callers read the result at once and don't keep the pointer.
    return profile.Name != Profile::kDefaultName ? &profile : nullptr;
}

// Null until a player exists, so each caller needs its own answer for that case.
PlayerProperties* LocalProperties() {
    ::Player* player = App::Player();
    return player ? &player->Properties() : nullptr;
}

}  // namespace

std::string SocialManager::GetRandomProfileName() {
    engine::Random& random = engine::Random::Shared();
    // Range() excludes its upper bound, so passing the list's size can't index past the end.
    // Adjective and noun take one draw each from the shared source, in this order.
    const std::string& adjective = _Adjectives[static_cast<size_t>(random.Range(0, static_cast<int>(_Adjectives.size())))];
    const std::string& noun = _Nouns[static_cast<size_t>(random.Range(0, static_cast<int>(_Nouns.size())))];
    return adjective + " " + noun;
}

// Does nothing without a player, as there are no properties to store the name in.
void SocialManager::ResetProfileName() {
    PlayerProperties* properties = LocalProperties();
    if (!properties) return;
    properties->SetProfileName(GetRandomProfileName());
    properties->Save(true);
}

// Reading the name can change the saved properties: a default local name is replaced on the first
// call, and later calls return that stored name.
std::string SocialManager::ProfileName() {
    if (const Profile* profile = NamedLeaguesProfile()) return profile->Name;
    PlayerProperties* properties = LocalProperties();
    // Nothing is stored on this path, so two calls in a row can give different names.
    if (!properties) return GetRandomProfileName();
    if (properties->profile_name() == Profile::kDefaultName) ResetProfileName();
    return properties->profile_name();
}

int SocialManager::GetRandomAvatarID() { return engine::Random::Shared().Range(0, MAX_AVATARS); }

// Overwrites whatever avatar was set before and saves at once, so that the pick survives a
// restart.
void SocialManager::ResetProfileAvatar() {
    PlayerProperties* properties = LocalProperties();
    if (!properties) return;
    properties->profile_avatar_id = GetRandomAvatarID();
    properties->Save(true);
}

// Follows the same order as ProfileName(), so name and avatar come from the same source.
int SocialManager::AvatarID() {
    if (const Profile* profile = NamedLeaguesProfile()) return profile->AvatarId;
    PlayerProperties* properties = LocalProperties();
    if (!properties) return GetRandomAvatarID();
    // -1 marks an avatar that was never chosen; 0 is a valid id and is kept.
    if (properties->profile_avatar_id == -1) ResetProfileAvatar();
    return properties->profile_avatar_id;
}

// Has no local or random fallback, so callers must cope with an empty id.
std::string SocialManager::PortraitID() {
    if (const Profile* profile = NamedLeaguesProfile()) return profile->Portrait_ID;
    return {};
}

}  // namespace MXR::Social
