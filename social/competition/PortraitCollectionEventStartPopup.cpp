/*
 * Announces a portrait event with its collection's name, banner and time left, and offers to play.
 * Wiring and showing are kept apart: Start wires the buttons once and then calls Show, while a
 * later enabling goes straight to Show through OnEnable. Show reads the event afresh, so a window
 * that is used again displays the current collection, or closes if there is no event. The timer
 * then refreshes only the remaining time.
 */
#include "social/competition/PortraitCollectionEventStartPopup.h"

#include "core/app/Localization.h"
#include "core/util/ButtonPlayGame.h"
#include "core/util/FrameSkipper.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "social/competition/OMBPortraitCollectionController.h"
#include "social/competition/PortraitCollectionScreens.h"

using WidgetStyle::Hex;

void PortraitCollectionEventStartPopup::Register() {
    engine::TypeRegistry::Register<PortraitCollectionEventStartPopup>("PortraitCollectionEventStartPopup");
    engine::Templates::Register(kTemplatePath, &PortraitCollectionEventStartPopup::BuildTemplate);
}

void PortraitCollectionEventStartPopup::Start() {
    // Listeners are added, not replaced, so a second pass would make one tap close the window
    // twice. The flag also tells OnEnable that the buttons are ready.
    if (wired_) return;
    wired_ = true;
    engine::Ref<PortraitCollectionEventStartPopup> self(this);
    if (closeButton)
        closeButton->onClick().AddListener([self] {
            if (self) self->CloseWindow();
        });
    if (playButton)
        playButton->onPlayResult = [self](bool started) {
            if (self) self->OnPressPlayResult(started);
        };
    Show();
}

void PortraitCollectionEventStartPopup::OnEnable() {
    MXRWindow::OnEnable();
    // The first showing runs from Start, once the buttons are wired.
    if (wired_) Show();
}

void PortraitCollectionEventStartPopup::Show() {
    OMBPortraitCollectionController* event = OMBPortraitCollectionController::Instance();
    // The order matters: the controller is tested for null before it is asked anything, and
    // progress is confirmed before chosenCollection is read below.
    if (!event || !event->isEventActive() || !event->currentProgress()) {
        CloseWindow();
        return;
    }
    // Reported only after the checks have passed, so a window that closes for lack of an event
    // does not count as seen. It is called on each showing, not just the first.
    event->OnEventStartSeen();
    const std::string collection = event->currentProgress()->chosenCollection;
    if (collectionNameText) collectionNameText->SetText(PortraitScreens::CollectionTitle(collection));
    if (bannerImage) bannerImage->SetSprite(event->GetCollectionBanner(collection));
    // Added on the first showing if none is assigned, then kept in the field, so repeated showings
    // do not pile up timers.
    if (!timer) timer = &gameObject().AddComponent<FrameSkipper>();
    timer->framesToSkip = PortraitScreens::kTimerFrames;
    engine::Ref<PortraitCollectionEventStartPopup> self(this);
    // Assigning replaces the callback of an earlier showing, so one update runs per tick however
    // often the window is shown.
    timer->updateLogic = [self] {
        if (self) self->UpdateTimer();
    };
    // Fills in the time at once, without waiting for the timer's skipped frames.
    UpdateTimer();
}

// Touches nothing but the text. When the controller or its progress is gone, the last time shown
// stays, and closing is left to the buttons and to Show.
void PortraitCollectionEventStartPopup::UpdateTimer() {
    OMBPortraitCollectionController* event = OMBPortraitCollectionController::Instance();
    if (!event || !event->currentProgress() || !timerText) return;
    timerText->SetText(PortraitScreens::TimerText(event->GetTimeRemaining()));
}

void PortraitCollectionEventStartPopup::OnPressPlayResult(bool started) {
    PortraitScreens::OnPressPlayResult(*this, started);
}

// The banner card: "NEW EVENT!" on the pill, the collection's name, its
// banner, a line, the time left, and play.
void PortraitCollectionEventStartPopup::BuildTemplate(engine::GameObject& root) {
    using namespace WidgetStyle;
    // The card's title is fixed text, so it is localized while the template is built; the
    // collection's name and banner depend on the event and are filled in by Show.
    engine::GameObject& card = PopupCard(root, {900, 1200}, {0, 0},
                                         Localization::Localize("portrait_event_new_upper", "NEW EVENT!"),
                                         Hex(0xE0A21B), 600, 58);
    auto& popup = root.AddComponent<PortraitCollectionEventStartPopup>();
    popup.closeButton = &PopupCloseButton(card);

    engine::GameObject& name = At(card, "Name", {0.5f, 1}, {0, -250}, {820, 90});
    popup.collectionNameText = &Label(name, "Text", "", 76, Hex(0x2A1F5C));
    // Name, banner, body and timer hang from the card's top edge at growing offsets, 250, 470, 640
    // and 780. Making one taller means moving those below it.
    engine::GameObject& banner = At(card, "Banner", {0.5f, 1}, {0, -470}, {768, 192});
    popup.bannerImage = &ShapeImage(banner, "shape/rounded_panel/24", engine::Color::white());
    popup.bannerImage->SetRaycastTarget(false);
    engine::GameObject& body = At(card, "Body", {0.5f, 1}, {0, -640}, {820, 100});
    // The wording is the same for every collection, so it is set here and Show leaves it alone.
    popup.bodyText = &Label(body, "Text",
                            Localization::Localize("portrait_event_start_body",
                                                   "Earn stars to unlock new portraits before time runs out!"),
                            36, Hex(0x5B4E8C));
    engine::GameObject& timerGo = At(card, "Timer", {0.5f, 1}, {0, -780}, {540, 96});
    PillImage(timerGo, Hex(0x2A1F5C), 96).SetRaycastTarget(false);
    popup.timerText = &Label(timerGo, "Text", "", 46);
    popup.timerText->SetRaycastTarget(false);
    popup.playButton = PortraitScreens::PlayButton(card, 150);
}
