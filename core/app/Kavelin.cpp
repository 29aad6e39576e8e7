/*
 * Translates between title numbers and their names through one constant table, and holds the
 * running title's number, which is None until it is set.
 */
#include "core/app/Kavelin.h"

#include <array>

namespace Kavelin {

GameNames currentGame = GameNames::None;

namespace {
// The size must match the rows: with fewer, the rest would be filled with an empty name and None,
// and FromName("") would find one. A row's position is not its number: Yarrowin is at index 13 but
// has the value 14, so lookups search instead of indexing.
constexpr std::array<GameNameEntry, 27> kTable{{
    {"None", GameNames::None},
    {"Glimfen", GameNames::Glimfen},
    {"Brasklet", GameNames::Brasklet},
    {"Tovrin", GameNames::Tovrin},
    {"Quellby", GameNames::Quellby},
    {"Marrowick", GameNames::Marrowick},
    {"Dunsefold", GameNames::Dunsefold},
    {"Pelloran", GameNames::Pelloran},
    {"Ashcombe", GameNames::Ashcombe},
    {"Ferrowby", GameNames::Ferrowby},
    {"Callovex", GameNames::Callovex},
    {"Nimbrel", GameNames::Nimbrel},
    {"Orvessa", GameNames::Orvessa},
    {"Yarrowin", GameNames::Yarrowin},
    {"Bellquist", GameNames::Bellquist},
    {"Hemplow", GameNames::Hemplow},
    {"Zorbalee", GameNames::Zorbalee},
    {"Mendrova", GameNames::Mendrova},
    {"Skelwyn", GameNames::Skelwyn},
    {"Ombrisa", GameNames::Ombrisa},
    {"Dovecraft", GameNames::Dovecraft},
    {"Pellucine", GameNames::Pellucine},
    {"Rangoly", GameNames::Rangoly},
    {"Corvane", GameNames::Corvane},
    {"Wendmark", GameNames::Wendmark},
    {"Halvesta", GameNames::Halvesta},
    {"Brockvale", GameNames::Brockvale},
}};
}  // namespace

std::span<const GameNameEntry> GameNamesTable() { return kTable; }

std::string_view NameOf(GameNames game) {
    for (const auto& e : kTable)
        if (e.value == game) return e.name;
    return {};
}

std::optional<GameNames> FromName(std::string_view name) {
    for (const auto& e : kTable)
        if (e.name == name) return e.value;
    return std::nullopt;
}

}  // namespace Kavelin
