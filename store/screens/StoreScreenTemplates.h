#pragma once
// The store scene "GameStoreScene" and the templates of the "Store" folder.
#include <functional>
#include <string>

namespace engine {
class GameObject;
}
class KVStoreItem_NoAds;

namespace StoreScreenTemplates {
void Register();
// Registers `build` as the template `name` of every title's store folder, plain and per theme.
void RegisterInStoreFolder(const std::string& name, const std::function<void(engine::GameObject&)>& build);
// Makes `build` the template `name` of the store folder of one title
// ("game/<Title>/"), plain and per theme, in place of the shared one.
void UseTitleBuilder(const std::string& titleFolder, const std::string& name,
                     const std::function<void(engine::GameObject&)>& build);
// The no-ads row with the item component that `makeItem` adds to the row's root.
void BuildNoAdsRow(engine::GameObject& go, const std::function<KVStoreItem_NoAds&(engine::GameObject&)>& makeItem);
}
