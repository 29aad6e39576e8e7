/*
 * Turns the portrait collections JSON into a model in memory and looks collections up by name.
 * Load reads the resource text and parses it, then FromJson copies the fields it recognises,
 * passing over parts of the wrong type. A null result means the asset as a whole could not be
 * used.
 */
#include "social/competition/PortraitCollectionEcon.h"

#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"

// The pointer leads into MyCollections, so it holds only while this object lives and the vector is
// not changed.
const CollectionEcon* PortraitCollectionEcon::Find(std::string_view name) const {
    for (const CollectionEcon& c : MyCollections)
        if (c.collectionName == name) return &c;
    return nullptr;
}

// Scans in the same order as Find, so with duplicate names both settle on the same, first entry.
int PortraitCollectionEcon::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < MyCollections.size(); ++i)
        if (MyCollections[i].collectionName == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<PortraitCollectionEcon> PortraitCollectionEcon::FromJson(const engine::Json& asset) {
    if (!asset.is_object()) return nullptr;
    auto econ = std::make_shared<PortraitCollectionEcon>();
    if (const engine::Json* list = engine::Find(asset, "MyCollections"); list && list->is_array()) {
        for (const engine::Json& entry : *list) {
            if (!entry.is_object()) continue;
            CollectionEcon c;
            c.collectionName = engine::GetString(entry, "collectionName");
            if (c.collectionName.empty()) {
                engine::Log::Warning("PortraitCollectionEcon: a collection without a name is skipped");
                continue;
            }
            c.collectionLocKey = engine::GetString(entry, "collectionLocKey");
            c.banner = engine::GetString(entry, "banner");
            if (const engine::Json* names = engine::Find(entry, "progressPortraits"); names && names->is_array()) {
                // A new CollectionEcon starts with 12 blank slots. Without the clear, the names
                // would be appended after them, the first at index 12. An entry with no list keeps
                // the blanks.
                c.progressPortraits.clear();
                // An element that is not a string becomes an empty name to hold its place: ["a",
                // 5, "b"] leaves "b" at index 2.
                for (const engine::Json& name : *names)
                    c.progressPortraits.push_back(name.is_string() ? name.get<std::string>() : std::string());
            }
            econ->MyCollections.push_back(std::move(c));
        }
    }
    if (const engine::Json* weights = engine::Find(asset, "rarityWeights"); weights && weights->is_array())
        for (const engine::Json& w : *weights)
            if (int value = 0; engine::AsInt(w, value)) econ->rarityWeights.push_back(value);
    return econ;
}

std::shared_ptr<PortraitCollectionEcon> PortraitCollectionEcon::Load(std::string_view path) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Warning("PortraitCollectionEcon: no asset at " + std::string(path));
        return nullptr;
    }
    bool ok = false;
    const engine::Json asset = engine::ParseJson(*text, &ok);
    // Text that fails to parse and a root that is not an object both end as null here and share
    // one warning.
    auto econ = ok ? FromJson(asset) : nullptr;
    if (!econ) engine::Log::Warning("PortraitCollectionEcon: unreadable asset " + std::string(path));
    return econ;
}
