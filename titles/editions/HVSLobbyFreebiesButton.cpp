/*
 * Keeps the lobby's freebies pill in step with the freebies manager: the time left is its text,
 * and the manager's availability decides whether it shows. The component sits on the root while
 * the visible layout is a child, so hiding the pill leaves the component's object active.
 */
#include "titles/editions/HVSLobbyFreebiesButton.h"

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "offers/freebies/ZBLFreebiesManager.h"

// Without a wired button this falls back to the component's own object.
engine::GameObject& HVSLobbyFreebiesButton::ShownPart() { return btn ? btn->gameObject() : gameObject(); }

void HVSLobbyFreebiesButton::UpdateTimerTxt() {
    ZBLFreebiesManager* manager = ZBLFreebiesManager::Instance();
    if (!manager) {
        ShownPart().SetActive(false);
        return;
    }
    // The text is written before the pill is switched on, so it appears with the current time.
    if (remainTimer) remainTimer->SetText(manager->GetRemainTimeString());
    ShownPart().SetActive(manager->Available());
}

// Under the coin balance, above the lobby's title.
void HVSLobbyFreebiesButton::BuildTemplate(engine::GameObject& root) {
    WidgetStyle::Place(root, {0, 1}, {0, 1}, {0.5f, 0.5f}, {370, -250}, {210, 90});
    auto& button = root.AddComponent<HVSLobbyFreebiesButton>();
    engine::GameObject& pill = WidgetStyle::Child(root, "FreebiesPill");
    WidgetStyle::Stretch(pill);
    ZBLFreebiesButton::BuildLayout(pill, button);
    pill.SetActive(false);
}

void HVSLobbyFreebiesButton::Register() {
    engine::TypeRegistry::Register<HVSLobbyFreebiesButton>("HVSLobbyFreebiesButton");
    engine::Templates::Register(kPiecePath, &HVSLobbyFreebiesButton::BuildTemplate);
}
