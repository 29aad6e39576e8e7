#pragma once
// The portrait collections asset: the collections in the back-end's numbering
// order, each with its portraits in unlock order. Read from a JSON resource.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonFwd.h"

// One portrait's picture and back-end number. Part of the asset's model; no
// operation reads it.
struct PortraitData {
    std::string portraitID;
    std::string portrait;  // sprite name
    int portraitServerID = 0;
};

struct CollectionEcon {
    static constexpr int kDefaultSlots = 12;

    std::string collectionName;
    std::string collectionLocKey;
    // Sprite name of the banner picture; empty for none.
    std::string banner;
    // Portrait names in unlock order; their positions are the back-end's numbers.
    std::vector<std::string> progressPortraits = std::vector<std::string>(kDefaultSlots);
};

struct PortraitCollectionEcon {
    static constexpr const char* kDefaultPath = "data/PortraitCollectionEcon";

    std::vector<CollectionEcon> MyCollections;
    // Kept with the asset; nothing reads it.
    std::vector<int> rarityWeights;

    // The first collection of that name, or null.
    const CollectionEcon* Find(std::string_view name) const;
    // Its position in MyCollections, or -1.
    int IndexOf(std::string_view name) const;

    // {"MyCollections": [{"collectionName", "collectionLocKey", "banner",
    // "progressPortraits": [names]}], "rarityWeights": [ints]}. Entries without
    // a name are skipped with a warning; null when the text is no such object.
    static std::shared_ptr<PortraitCollectionEcon> FromJson(const engine::Json& asset);
    // The resource at `path`; null (logged) when missing or unreadable.
    static std::shared_ptr<PortraitCollectionEcon> Load(std::string_view path = kDefaultPath);
};
