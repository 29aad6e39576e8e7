#include <typeindex>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/MonolithWindows.h"
#include "ui/windows/MXRWindow.h"

// The window queues (the leagues and store managers, the queue controller's
// "queue_main") come with the window system; until then single windows open
// on the popup canvas, one at a time.
MXRWindow* MetaGameBehavior::ShowUGUIMonolith(const std::string& windowType, bool showNext) {
    return monolith::Show(windowType, showNext);
}

engine::GameObject* MetaGameBehavior::OpenPauseMenu() {
    MXRWindow* menu = ShowUGUIMonolith("KVFeatureMenu", true);
    return menu ? &menu->gameObject() : nullptr;
}

std::string MetaGameBehavior::WindowTypeName(const std::type_info& type) {
    std::string name = engine::TypeRegistry::NameOf(std::type_index(type));
    return name.empty() ? engine::TypeRegistry::ClassNameOf(std::type_index(type)) : name;
}
