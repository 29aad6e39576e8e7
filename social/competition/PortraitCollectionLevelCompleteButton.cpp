/*
 * Puts the portrait event's button on level-complete screens by reusing the lobby button's drawing
 * code and template. Start lays the widgets out once and draws; later redraws come through
 * UpdateState, which passes the widgets and the screen kind to the shared Redraw.
 */
#include "social/competition/PortraitCollectionLevelCompleteButton.h"

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "social/competition/PortraitCollectionLobbyButton.h"

void PortraitCollectionLevelCompleteButton::Start() {
    // The flag has to be set before Start runs, because the layout choice is made here once;
    // UpdateState reads it afresh on each call.
    if (!isV2LevelComplete) {
        auto rect = [](engine::Component* c) {
            return c ? c->gameObject().GetComponent<engine::RectTransform>() : nullptr;
        };
        PortraitEventButton::SetOldLayout(GetComponent<engine::RectTransform>(), rect(portraitImage.get()),
                                          rect(buttonText.get()));
    }
    UpdateState();
}

void PortraitCollectionLevelCompleteButton::UpdateState() {
    engine::GameObject* shown = button ? &button->gameObject() : nullptr;
    if (!shown) return;
    PortraitEventButton::Redraw(*shown,
                                {button.get(), buttonText.get(), rewardReadyIcon.get(), portraitImage.get(),
                                 progressFillImage.get()},
                                isV2LevelComplete ? PortraitEventButton::Place::NewLevelComplete
                                                  : PortraitEventButton::Place::LevelComplete);
}

// The lobby button's look.
void PortraitCollectionLevelCompleteButton::BuildTemplate(engine::GameObject& root) {
    PortraitCollectionLobbyButton::BuildTemplate(root);
    auto* lobby = root.GetComponent<PortraitCollectionLobbyButton>();
    auto& complete = root.AddComponent<PortraitCollectionLevelCompleteButton>();
    // Without a lobby component the new one keeps empty references, and UpdateState then returns
    // early.
    if (!lobby) return;
    complete.buttonText = lobby->buttonText;
    complete.rewardReadyIcon = lobby->rewardReadyIcon;
    complete.portraitImage = lobby->portraitImage;
    complete.progressFillImage = lobby->progressFillImage;
    complete.button = lobby->button;
    // Removed at once, after its references are copied, so the template holds no second component
    // redrawing the same widgets as a lobby button.
    engine::Object::DestroyImmediate(lobby);
}
