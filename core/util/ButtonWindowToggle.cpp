#include "core/util/ButtonWindowToggle.h"

#include "engagement/KVInviteManager.h"
#include "engagement/KVLanguageSelectPopup.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/KVAdsControlPopup.h"
#include "store/screens/KVStoreProxy.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "ui/windows/MXRWindow.h"

namespace {

// Windows whose types come with their own features are asked for by type name;
// until a window's template exists the request logs and opens nothing.
std::function<void(bool)> ShowByName(const char* typeName) {
    return [typeName](bool showNext) { MetaGameBehavior::Current().ShowUGUIMonolith(typeName, showNext); };
}

template <class T>
std::function<void(bool)> Show() {
    return [](bool showNext) { MetaGameBehavior::Current().ShowUGUIMonolith<T>(showNext); };
}

}  // namespace

ButtonWindowToggle::ButtonWindowToggle() {
    ToggleActions = {
        {KVWindowPool::NONE, [](bool) {}},
        {KVWindowPool::SETTINGS_MINI, ShowByName("KVSettingsMiniPopup")},
        {KVWindowPool::HELP, ShowByName("KVHelpMenuPopup")},
        // The usual store opening of a plain store button: shown next, no out-of-coins flow.
        {KVWindowPool::STORE,
         [](bool) {
             if (auto* store = MetaGameBehavior::Current().ShowUGUIMonolith<KVStoreProxy>(true)) store->Init(false, nullptr);
         }},
        {KVWindowPool::ADS_CONTROL, Show<KVAdsControlPopup>()},
        {KVWindowPool::LANGUAGE_SELECT, Show<KVLanguageSelectPopup>()},
        {KVWindowPool::HOW_TO_PLAY, ShowByName("KVHowToPlayPopup")},
        {KVWindowPool::MENU, [](bool) { MetaGameBehavior::Current().OpenPauseMenu(); }},
        {KVWindowPool::INVITE, [](bool) { KVInviteManager::ShowInvitePopup(KVInviteStatus::INVITE); }},
    };
}

void ButtonWindowToggle::OnButtonClick() {
    auto action = ToggleActions.find(toggleWindow);
    if (action != ToggleActions.end() && action->second) action->second(selfWindow && closeSelf);
    if (closeSelf) MXRWindow::CloseWindow(selfWindow.get(), false, false);
    MyButton::OnButtonClick();
}

// A round white button with a "?" that opens the help window; screens set
// another choice (and the window holding it) after instantiating.
void ButtonWindowToggle::RegisterTemplate() {
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) {
        WidgetStyle::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, 150});
        engine::Image& face = WidgetStyle::ShapeImage(root, "shape/circle", WidgetStyle::Hex(0xF4F6FB));
        WidgetStyle::TintButton(root, face);
        root.AddComponent<ButtonWindowToggle>().toggleWindow = KVWindowPool::HELP;
        engine::Text& icon = WidgetStyle::Label(root, "Icon", "?", 96, WidgetStyle::Hex(0x3C7BE0));
        (void)icon;
    });
}
