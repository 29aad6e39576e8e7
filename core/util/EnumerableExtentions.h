#pragma once
// Map helpers over any map type with find/emplace (std::map, std::unordered_map).
#include <utility>

class EnumerableExtentions {
public:
    // The stored value; a missing key is first added with `defaultValue`, so a
    // read grows the map.
    template <class Map, class Key, class Value>
    static typename Map::mapped_type& GetOrDefault(Map& dictionary, const Key& key, Value&& defaultValue) {
        auto found = dictionary.find(key);
        if (found == dictionary.end()) found = dictionary.emplace(key, std::forward<Value>(defaultValue)).first;
        return found->second;
    }

    // Replaces the value of an existing key, or adds the key.
    template <class Map, class Key, class Value>
    static void SetOrAdd(Map& dictionary, const Key& key, Value&& newValue) {
        auto found = dictionary.find(key);
        if (found != dictionary.end())
            found->second = std::forward<Value>(newValue);
        else
            dictionary.emplace(key, std::forward<Value>(newValue));
    }
};
