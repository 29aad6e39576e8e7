/*
 * Binds an event's handler to a button and turns taps into calls on that handler. Setup wires the
 * tap and icon once, then hands over to the update, which can be called again alone to refresh
 * text and mark or swap the handler. Both store the handler in currentHandler, which a tap reads
 * when it happens.
 */
#include "trivia/progression/ZBLGameEventButton.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/KVEventHandler.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "trivia/progression/CVNGameEventEcon.h"

namespace {
bool InGameScene() { return MetaGameBehavior::Current().getActiveSceneType() == SceneType::Game; }
}  // namespace

void ZBLGameEventButton::SetupEventButton(const CVNGameEventEcon& displayEcon, HandlerPtr handler, bool levelComplete,
                                          bool questionComplete) {
    currentHandler = handler;
    if (auto* button = GetComponent<engine::Button>()) {
        // Without this, a second setup would leave two listeners and one tap would reach the
        // handler twice.
        button->onClick().RemoveAllListeners();
        engine::Ref<ZBLGameEventButton> self(this);
        // levelComplete is fixed here until the next setup; a later update changes the handler a
        // tap reaches, not this flag.
        button->onClick().AddListener([self, levelComplete] {
            if (self) self->OnClick(levelComplete);
        });
    }
    if (eventIcon) eventIcon->SetSprite(displayEcon.eventSprite);
    UpdateEventButton(std::move(handler), levelComplete, questionComplete);
}

void ZBLGameEventButton::UpdateEventButton(HandlerPtr handler, bool levelComplete, bool questionComplete) {
    std::string text;
    currentHandler = handler;
    if (handler) {
        if (InGameScene()) {
            // With levelComplete true, no animation and questionComplete false, the plain game
            // text is chosen; either of the other two being true selects the pre-animation text.
            if (levelComplete)
                text = handler->HasLevelCompleteAnimation() || questionComplete
                           ? handler->GetPreAnimationLevelCompleteButtonText()
                           : handler->GetGameButtonText();
            else if (questionComplete)
                text = handler->GetPreAnimationLevelCompleteButtonText();
            // Covers neither flag being set as well as a handler that returned an empty
            // pre-animation text.
            if (text.empty()) text = handler->GetGameButtonText();
        } else {
            text = handler->GetMainMenuButtonText();
        }
    }
    if (eventText) eventText->SetText(text);
    // A null handler hides the mark and leaves the text empty.
    if (notificationImage) notificationImage->gameObject().SetActive(handler && handler->IsRewardReadyToCollect());
}

void ZBLGameEventButton::OnClick(bool levelComplete) {
    // The press may end the event; keep the handler alive through it.
    HandlerPtr handler = currentHandler;
    if (!handler) return;
    // Tested before the scene, so a level-complete button never sends the ordinary game press.
    if (levelComplete)
        handler->OnLevelCompleteButtonPressed();
    else if (InGameScene())
        handler->OnGameButtonPressed(true);
    else
        handler->OnMainMenuButtonPressed(true);
}

void ZBLGameEventButton::Register() { engine::TypeRegistry::Register<ZBLGameEventButton>("ZBLGameEventButton"); }
