/*
 * Fills a window with rows for the handlers the events controller reports, and decides what
 * follows when it closes. Enabling the window triggers the build, which needs a live controller;
 * without one the window closes itself. The close button and the rows both leave through OnClose,
 * and the flag they pass decides whether a quiz may be started again. BuildTemplate sets the
 * references that the build later reads.
 */
#include "events/framework/KVEventsListPopup.h"

#include "core/app/App.h"
#include "core/app/Kavelin.h"
#include "core/app/Localization.h"
#include "core/app/PrefabLoader.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/EventListItem.h"
#include "events/framework/KavelinEventsController.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/SceneType.h"
#include "trivia/quiz/ZBLMainController.h"

const engine::GameObject* KVEventsListPopup::EventListItemPrefab() {
    // A failed load leaves the pointer null, so the next call tries again.
    if (!_EventListItemPrefab) _EventListItemPrefab = PrefabLoader::LoadPrefab("Events", "EventListItem");
    return _EventListItemPrefab;
}

void KVEventsListPopup::OnEnable() {
    MXRWindow::OnEnable();
    Build();
}

void KVEventsListPopup::OnDestroy() {
    StopAllRoutines();
    MXRWindow::OnDestroy();
}

void KVEventsListPopup::Build() {
    // Build runs at every enable while listeners stay on the button; without the flag, a second
    // showing would make one click call OnClose twice.
    if (closeButton && !closeWired_) {
        closeWired_ = true;
        engine::Ref<KVEventsListPopup> self(this);
        closeButton->onClick().AddListener([self] {
            if (self) self->OnClose(false);
        });
    }
    KavelinEventsController* controller = KavelinEventsController::Instance();
    if (!controller) {
        CloseWindow();
        return;
    }
    // When the controller counts 3 events, the default text becomes "EVENTS (3)".
    if (titleText)
        titleText->SetText(displayEventQuantity
                               ? engine::Format(Localization::Localize("events_x_upper", "EVENTS ({0})"),
                                                controller->GetCurrentEventsCount())
                               : Localization::Localize("active_events_upper", "ACTIVE EVENTS"));
    const engine::GameObject* prefab = EventListItemPrefab();
    if (!prefab || !buttonsParent) return;
    engine::Ref<KVEventsListPopup> self(this);
    for (const auto& handler : controller->GetOrderedEventHandlers()) {
        engine::GameObject* made = engine::Instantiate(prefab, buttonsParent.get(), false);
        auto* row = made ? made->GetComponent<EventListItem>() : nullptr;
        // A row that can't be made is left out; the remaining handlers still get theirs.
        if (!row) continue;
        row->InitWithEventHandler(handler);
        // The click's bool is ignored: the list closes whatever its value.
        row->connectionClickListeners.emplace_back([self](bool) {
            if (self) self->OnClose(true);
        });
    }
}

void KVEventsListPopup::OnClose(bool eventClicked) {
    CloseWindow();
    // The window closes in every game, but only Zorbalee goes on to Init the quiz, and only in the
    // Game scene with no event chosen.
    if (App::Game() != Kavelin::GameNames::Zorbalee || eventClicked) return;
    if (MetaGameBehavior::Current().getActiveSceneType() != SceneType::Game) return;
    if (ZBLMainController* quiz = ZBLMainController::Instance()) quiz->Init(std::nullopt, false, false);
}

void KVEventsListPopup::BuildTemplate(engine::GameObject& root) {
    using WidgetStyle::Hex;
    engine::GameObject& panel = WidgetStyle::PopupCard(root, {940, 1500}, {0, 0}, "EVENTS", Hex(0xC8477F), 620);
    auto& popup = root.AddComponent<KVEventsListPopup>();
    popup.titleText = panel.transform().Find("Banner/Title")->GetComponent<engine::Text>();

    engine::GameObject& list = WidgetStyle::At(panel, "ButtonsParent", {0.5f, 1}, {0, -230}, {860, 1220});
    // With its pivot on the top edge, the list spans 230 to 1450 units below the panel's top,
    // inside the panel's height of 1500.
    list.GetComponent<engine::RectTransform>()->SetPivot({0.5f, 1});
    auto& column = list.AddComponent<engine::VerticalLayoutGroup>();
    column.SetSpacing(24);
    column.SetChildAlignment(engine::TextAnchor::UpperCenter);
    // Size control and forced expansion are off so that rows keep their own template's size.
    column.SetChildControlWidth(false);
    column.SetChildControlHeight(false);
    column.SetChildForceExpandWidth(false);
    column.SetChildForceExpandHeight(false);
    popup.buttonsParent = &list.transform();

    popup.closeButton = &WidgetStyle::PopupCloseButton(panel);
}

void KVEventsListPopup::Register() {
    engine::TypeRegistry::Register<KVEventsListPopup>("KVEventsListPopup");
    engine::Templates::Register(kTemplatePath, &KVEventsListPopup::BuildTemplate);
}
