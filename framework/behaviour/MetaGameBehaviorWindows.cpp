/*
 * Forwards window requests to the monolith functions and passes back the window they return, which
 * may be null. The pause menu takes the same route and hands its caller the window's game object.
 */
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/MonolithWindows.h"
#include "engine/object/GameObject.h"
#include "ui/windows/MXRWindow.h"
#include "ui/windows/WindowTypeName.h"

MXRWindow* MetaGameBehavior::ShowUGUIMonolith(const std::string& windowType, bool showNext) {
    return monolith::Show(windowType, showNext);
}

MXRWindow* MetaGameBehavior::ShowUGUIFlyOut(const std::string& windowType, bool showNext) {
    return monolith::ShowFlyOut(windowType, showNext);
}

engine::GameObject* MetaGameBehavior::OpenPauseMenu() {
    MXRWindow* menu = ShowUGUIMonolith("KVFeatureMenu", true);
    // A request that opened nothing gives null here too, so callers must test the result.
    return menu ? &menu->gameObject() : nullptr;
}

std::string MetaGameBehavior::WindowTypeName(const std::type_info& type) { return ::WindowTypeName(type); }
