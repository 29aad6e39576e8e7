#pragma once
// The maker's title list. The running title's number selects the behaviour, the
// economy and the packaged configuration.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace Kavelin {

enum class GameNames : std::int32_t {
    None = 0,
    Glimfen = 1,
    Brasklet = 2,
    Tovrin = 3,
    Quellby = 4,
    Marrowick = 5,
    Dunsefold = 6,
    Pelloran = 7,
    Ashcombe = 8,
    Ferrowby = 9,
    Callovex = 10,
    Nimbrel = 11,
    Orvessa = 12,
    Yarrowin = 14,
    Bellquist = 15,
    Hemplow = 16,
    Zorbalee = 17,
    Mendrova = 99,
    Skelwyn = 18,
    Ombrisa = 19,
    Dovecraft = 20,
    Pellucine = 21,
    Rangoly = 22,
    Corvane = 23,
    Wendmark = 24,
    Halvesta = 25,
    Brockvale = 26,
};

struct GameNameEntry {
    std::string_view name;
    GameNames value;
};

// Every title in declaration order (the title selector compares in this order).
std::span<const GameNameEntry> GameNamesTable();
// The enumeration name of a value ("Zorbalee"); empty for a number that names no title.
std::string_view NameOf(GameNames game);
// The title whose name equals `name` exactly (case-sensitive, nothing trimmed).
std::optional<GameNames> FromName(std::string_view name);

// The running title, set at title start.
extern GameNames currentGame;

}  // namespace Kavelin

namespace GlobalGameNames {
enum class GameNames : std::int32_t { Umbrella = 4 };
}
