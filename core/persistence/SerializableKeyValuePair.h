#pragma once
// A plain generic pair, kept as a class so records can hold lists of them.
#include <utility>

template <class TKey, class TValue>
class SerializableKeyValuePair {
public:
    SerializableKeyValuePair() = default;
    SerializableKeyValuePair(TKey key, TValue value) : Key(std::move(key)), Value(std::move(value)) {}

    TKey Key{};
    TValue Value{};
};
