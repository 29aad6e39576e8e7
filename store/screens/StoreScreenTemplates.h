#pragma once
// The store scene "GameStoreScene" and the templates of the "Store" folder.
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace StoreScreenTemplates {
void Register();
// Registers `build` as the template `name` of every title's store folder, plain and per theme.
void RegisterInStoreFolder(const std::string& name, const std::function<void(engine::GameObject&)>& build);
}
