/*
 * Shows a live event as a button that takes its texts and state from the bound handler and passes
 * taps back to it. Initialize binds the handler, Refresh then draws from it, and
 * ShowIntroAnimation brings the button in from its placed position. A tap on a finished event, or
 * OnEventEnded itself, starts a one-way exit that destroys the object. The subclasses vary the
 * refresh and the intro, while a separate component composes the leaderboard caption.
 */
#include "events/framework/KVEventButtonV2.h"

#include "core/app/CompanyDevices.h"
#include "core/app/Localization.h"
#include "core/util/Ordinal.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/framework/KVEventHandler.h"
#include "events/framework/LeaderboardEventHandler.h"
#include "ui/widgets/UGUINetworkedButton.h"

namespace {

// The intro's second half, after the frame the button was placed in.
engine::Routine SlideInAtEndOfFrame(engine::Ref<KVEventButtonV2> button, engine::Vector2 resting) {
    // The button can be destroyed during this wait, so it is tested again before use.
    co_await engine::EndOfFrame{};
    if (!button) co_return;
    auto* rect = button->GetComponent<engine::RectTransform>();
    if (!rect) co_return;
    // Starts the slide 500 units left of the resting place: a resting x of 120 starts at -380.
    // OutBack then overshoots the target slightly before settling on it.
    rect->SetAnchoredPosition({resting.x - KVEventButtonV2::kSlideDistance, resting.y});
    engine::tween::AnchorPos(*rect, resting, KVEventButtonV2::kAnimationSeconds).SetEase(engine::Ease::OutBack);
    if (engine::CanvasGroup* group = button->CanvasGroup())
        engine::tween::Fade(*group, 1, KVEventButtonV2::kAnimationSeconds);
}

}  // namespace

std::string KVEventButtonV2::EventType() const { return eventHandler ? eventHandler->EventType() : std::string(); }

void KVEventButtonV2::Start() { StartUp(); }

// Assigning the callback replaces any earlier one, so a repeated call does not make a tap count
// twice.
void KVEventButtonV2::StartUp() {
    if (!eventButton) return;
    engine::Ref<KVEventButtonV2> self(this);
    eventButton->OnConnectionClick = [self](bool connected) {
        if (self) self->OnButtonClick(connected);
    };
}

void KVEventButtonV2::OnDestroy() { engine::Tweens::Kill(this); }

// Only stores the handler. The caption and badge stay as they were until the next Refresh.
void KVEventButtonV2::Initialize(std::shared_ptr<KVEventHandler> handler) { eventHandler = std::move(handler); }

// The progress table is ignored; label and badge are read from the handler, so its state must be
// current before this call.
void KVEventButtonV2::Refresh(const std::shared_ptr<engine::Json>& /*data*/) {
    if (!eventHandler) return;
    if (buttonLabel) buttonLabel->SetText(eventHandler->GetMainMenuButtonText());
    if (notifBadgeIcon) notifBadgeIcon->gameObject().SetActive(eventHandler->IsRewardReadyToCollect());
}

void KVEventButtonV2::OnButtonClick(bool isConnected) {
    // A tap on an unbound button, or one whose event is completed or hidden, removes the button
    // instead of reaching the handler.
    if (!eventHandler || eventHandler->EventCompleted() || eventHandler->IsEventHidden()) {
        OnEventEnded();
        return;
    }
    // The handler may end the event and drop this button from under the call.
    std::shared_ptr<KVEventHandler> handler = eventHandler;
    handler->OnMainMenuButtonPressed(isConnected);
}

void KVEventButtonV2::OnEventEnded() {
    // The flag is never cleared, so further taps or end calls during the exit cannot start a
    // second one.
    if (ending_) return;
    ending_ = true;
    auto* rect = GetComponent<engine::RectTransform>();
    engine::Ref<engine::GameObject> go(&gameObject());
    // Without a rect there is nothing to slide, so the object goes at once.
    if (!rect) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    // The target is an absolute x of -500, not a distance from the resting place. The captured Ref
    // is tested on completion because the object may already have been destroyed by then.
    engine::tween::AnchorPosX(*rect, -kSlideDistance, kAnimationSeconds)
        .SetEase(engine::Ease::InBack)
        .OnComplete([go] {
            if (go) engine::Object::Destroy(go.get());
        });
}

void KVEventButtonV2::ShowIntroAnimation() {
    // Hides the button at once, since the slide only begins at the end of the frame and it would
    // otherwise show at its resting place first.
    if (canvasGroup) canvasGroup->SetAlpha(0);
    auto* rect = GetComponent<engine::RectTransform>();
    // The current position becomes the slide's target, so the button must already be placed in its
    // slot. A call during a running slide would record a point on the way as the resting place.
    restingPosition_ = rect ? rect->anchoredPosition() : engine::Vector2{};
    SlideIn();
}

void KVEventButtonV2::SlideIn() { StartRoutine(SlideInAtEndOfFrame(engine::Ref<KVEventButtonV2>(this), restingPosition_)); }

// ---- subclasses ----

void KVEventButtonProgress::Refresh(const std::shared_ptr<engine::Json>& /*data*/) {
    if (!eventHandler) return;
    if (buttonLabel) buttonLabel->SetText(eventHandler->GetGameButtonText());
    if (notifBadgeIcon) notifBadgeIcon->gameObject().SetActive(false);
}

void KVEventButtonProgress::ShowIntroAnimation() {
    // Fades in where it stands. Without a canvas group there is no intro and the button stays as
    // it is.
    if (!canvasGroup) return;
    canvasGroup->SetAlpha(0);
    engine::tween::Fade(*canvasGroup, 1, kAnimationSeconds);
}

void KVEventButtonV2_WordBingo::Refresh(const std::shared_ptr<engine::Json>& data) {
    // The base refresh comes first for label and badge. The background then shows only when the
    // handler's last progress timestamp is not zero.
    KVEventButtonV2::Refresh(data);
    if (textBackground && eventHandler) textBackground->SetActive(eventHandler->LastProgressTimestamp() != 0);
}

void KVEventButtonV2_WordHunt::Refresh(const std::shared_ptr<engine::Json>& data) { KVEventButtonV2::Refresh(data); }

// ---- the leaderboard caption ----

void KVEventButton_CustomEventText::ResetUI() {
    if (!suffixGroup) return;
    // Switches off the group's children, not the group itself, so Setup can turn single
    // decorations on again.
    for (int i = 0; i < suffixGroup->childCount(); ++i) suffixGroup->GetChild(i)->gameObject().SetActive(false);
}

void KVEventButton_CustomEventText::Setup(const std::string& eventName) {
    ResetUI();
    if (eventName == "Leaderboard") {
        LeaderboardEventHandler* board = LeaderboardEventHandler::instance;
        // Without a leaderboard handler the caption keeps its earlier text and the decorations
        // stay hidden, but the object is still activated below.
        if (board) {
            const int rank = board->GetCurrentRank();
            const std::string text = board->GetCurrentRankText();
            // The rank text only chooses the decoration and spacing; the number shown comes from
            // rank. A text such as "100+" shows the plus marker and hides the ordinal suffix.
            const bool plus = text.find('+') != std::string::npos;
            if (plus) {
                if (plusText) plusText->SetActive(true);
                if (textSuffix) textSuffix->gameObject().SetActive(false);
            } else {
                if (plusText) plusText->SetActive(false);
                if (textSuffix) {
                    textSuffix->gameObject().SetActive(true);
                    textSuffix->SetText(Ordinal::AddOrdinal(rank));
                }
            }
            // A one-character rank text such as "7" sets the height to 55 and puts two spaces
            // before the number. "12" gets one space and leaves the height alone.
            const bool oneCharacter = text.size() == 1;
            if (customEventText) {
                if (oneCharacter)
                    if (auto* rect = customEventText->GetComponent<engine::RectTransform>())
                        rect->SetSizeDelta({rect->sizeDelta().x, kOneCharacterHeight});
                customEventText->SetText(Localization::Localize("leaderboard_upper", "LEADERBOARD") +
                                         (oneCharacter ? "  " : " ") + std::to_string(rank));
            }
        }
    } else if (CompanyDevices* devices = CompanyDevices::Instance(); devices && devices->CompanyDevice()) {
        // Logged on company devices only; elsewhere an event name without a caption passes
        // silently.
        engine::Log::Error(eventName + ": Event Custom Text is Not Implemented!");
    }
    gameObject().SetActive(true);
}
