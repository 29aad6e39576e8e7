#pragma once
// A record's public readable members, one row each in the declaration order of
// its header, for the debug tools that list a record whole. The rows read
// only; each gives its value as text in the invariant culture.
#include <string>
#include <vector>

#include "engine/text/DateTime.h"
#include "engine/text/Decimal.h"

enum class ReadableKind {
    Value,       // a number, flag, date or text
    Dictionary,  // a table, as pretty-printed JSON
    List,        // a list, as pretty-printed JSON
    TextQueue,   // lines, oldest first
    Bag,         // the player's property bag, listed by its own rows
};

template <class T>
struct ReadableMember {
    const char* name;
    ReadableKind kind;
    // Value: the text, empty when not set; Dictionary and List: the JSON text.
    std::string (*text)(const T&) = nullptr;
    // TextQueue: the lines.
    const std::vector<std::string>& (*items)(const T&) = nullptr;
};

class Player;
class PlayerProperties;

// The rows of a record type, declared next to the type's rows.
template <class T>
const std::vector<ReadableMember<T>>& ReadableMembers();
// Player.h's members; the property bag is one Bag row (PlayerReadableMembers.cpp).
template <>
const std::vector<ReadableMember<Player>>& ReadableMembers<Player>();
// PlayerProperties.h's members (PlayerReadableMembers.cpp).
template <>
const std::vector<ReadableMember<PlayerProperties>>& ReadableMembers<PlayerProperties>();

// Invariant texts: numbers as the invariant culture writes them, "True" and
// "False", dates as "yyyy-MM-dd HH:mm:ss".
namespace readable {
std::string Text(int value);
std::string Text(long long value);
std::string Text(float value);
std::string Text(double value);
std::string Text(bool value);
inline std::string Text(const std::string& value) { return value; }
std::string Text(const engine::Decimal& value);
std::string Text(engine::DateTime value);
}  // namespace readable
