/*
 * Draws the portrait event's button for the lobby and the level-complete screens, and builds the
 * lobby's version. Redraw reads the event and portrait controllers afresh each time, picks one of
 * several states, and sets the picture, text, fill, ready mark and click to match. No state is
 * kept between redraws, so a caller can repeat them freely. The lobby component repeats the draw
 * through its frame skipper, while the other screens call Redraw from their own component.
 */
#include "social/competition/PortraitCollectionLobbyButton.h"

#include "ui/windows/WindowTypeName.h"
#include <cmath>
#include <vector>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/util/ButtonPlayGame.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "social/competition/KVPortraitDataController.h"
#include "social/competition/OMBPortraitCollectionController.h"
#include "social/competition/PortraitCollectionEventPopup.h"
#include "social/competition/PortraitCollectionEventStartPopup.h"
#include "social/competition/PortraitCollectionScreens.h"
#include "social/leagues/AvatarConfig.h"
#include "titles/phrase/OMBLevelCompletePopup.h"
#include "ui/windows/JNXWindowQueueController.h"

using WidgetStyle::Hex;

namespace PortraitEventButton {

namespace {

// Any place other than the lobby opens its window as a flyout.
void Open(const std::string& type, Place place) { PortraitScreens::Open(type, place != Place::Lobby); }

// The level-complete button's start popup: in the phrase title its play goes
// on to the next level through the level-complete popup.
void OpenStart(Place place) {
    // The lobby shows the start popup as an ordinary window and leaves its play button's click as
    // it is.
    if (place == Place::Lobby) {
        MetaGameBehavior::Current().ShowUGUIMonolith<PortraitCollectionEventStartPopup>(false);
        return;
    }
    auto* start = MetaGameBehavior::Current().ShowUGUIFlyOut<PortraitCollectionEventStartPopup>(false);
    JNXWindowQueueController* queues = JNXWindowQueueController::Instance();
    // The click is replaced just when the phrase title's level-complete popup is showing in the
    // main queue; otherwise the start popup keeps its normal play.
    if (!start || !queues ||
        !queues->ShowingWindowForQueue<OMBLevelCompletePopup>(JNXWindowQueueController::kMainQueue))
        return;
    ButtonPlayGame* play = start->getPlayButton();
    if (!play) return;
    // The click can come after the popup is gone, so the lambda holds a reference it can test
    // instead of the raw pointer.
    engine::Ref<PortraitCollectionEventStartPopup> popup(start);
    play->overridePlayButtonClick = [popup] {
        // The queue and the level-complete popup are looked up again at click time, since either
        // may have changed since the start popup opened. The start popup closes even when no
        // level-complete popup is found.
        if (JNXWindowQueueController* q = JNXWindowQueueController::Instance())
            if (auto* complete = q->GetWindowForQueue<OMBLevelCompletePopup>(JNXWindowQueueController::kMainQueue))
                complete->NextQuizButtonClicked();
        if (popup) popup->CloseWindow();
    };
}

void SetFill(const Face& face, float fill) {
    if (face.progressFillImage) face.progressFillImage->SetFillAmount(fill);
}

void SetText(const Face& face, const std::string& text) {
    if (face.buttonText) face.buttonText->SetText(text);
}

}  // namespace

// Works as a chain of early returns: hidden, not started, unlocked portrait waiting, still
// collecting, and whole collection unlocked. What is common to the visible states is reset first,
// and each branch then sets its own text and fill. The root passed in is the object that gets
// hidden, so it should not be the one whose component drives the redraw.
bool Redraw(engine::GameObject& root, const Face& face, Place place) {
    // Hidden first because just one of the states below turns it back on; otherwise the mark would
    // outlast the reward it announced.
    if (face.rewardReadyIcon) face.rewardReadyIcon->SetActive(false);
    OMBPortraitCollectionController* event = OMBPortraitCollectionController::Instance();
    KVPortraitDataController* data = KVPortraitDataController::Instance();
    // Past this check the event, its progress and the portrait data are all present, which the
    // dereferences below rely on.
    if (!event || !event->IsEnabled() || !event->isEventActive() || !event->currentProgress() || !data) {
        root.SetActive(false);
        return false;
    }
    root.SetActive(true);
    const OMBPortraitProgress& progress = *event->currentProgress();
    auto pictures = PortraitScreens::MemberPictures();
    auto show = [&](const std::string& name) {
        // An empty name leaves the current picture in place, so a state without a portrait does
        // not blank the button.
        if (face.portraitImage && pictures && !name.empty())
            face.portraitImage->SetSprite(pictures->GetPortraitSpriteByName(name));
    };
    // The next portrait is the default picture; the waiting and fully unlocked states replace it
    // further down.
    show(event->GetNextUnlockedPortrait());
    // Redraw runs many times on the same button. Without clearing, each pass would add another
    // listener and one tap would open several windows.
    if (face.button) face.button->onClick().RemoveAllListeners();
    auto click = [&](std::function<void()> action) {
        if (face.button) face.button->onClick().AddListener(std::move(action));
    };
    // Before the event is started the button offers the start popup, with no progress to show, so
    // the ring is empty.
    if (!progress.hasStartedInstance) {
        click([place] { OpenStart(place); });
        SetText(face, place == Place::Lobby ? Localization::Localize("event_upper", "EVENT") : std::string("EVENT"));
        SetFill(face, 0);
        return true;
    }
    click([place] { Open(WindowTypeName<PortraitCollectionEventPopup>(), place); });
    const std::vector<std::string> unlocked = data->GetUnlockedPortraitsByCollection(progress.chosenCollection);
    // An unlock the player has not seen yet outranks the progress towards the next one, so this is
    // tested before the share is worked out.
    if (progress.showUnlockedPortrait) {
        // The last entry of the unlocked list is shown as the portrait waiting to be seen; with an
        // empty list the next portrait stays.
        if (!unlocked.empty()) show(unlocked.back());
        SetText(face, "100%");
        SetFill(face, 1);
        // The new level-complete screen shows this state without the ready mark.
        if (face.rewardReadyIcon && place != Place::NewLevelComplete) face.rewardReadyIcon->SetActive(true);
        return true;
    }
    if (!data->IsCollectionFullyUnlocked(progress.chosenCollection)) {
        const int price = event->GetCollectionNextUnlockCost();
        // A price of zero or less gives a share of 0 and avoids the division. With 29 stars
        // towards a price of 40 the share is 0.725: the text reads 72% because it is rounded down,
        // while the ring is filled to 0.725.
        const float share = price > 0 ? static_cast<float>(progress.starsCollected) / static_cast<float>(price) : 0;
        SetText(face, engine::Format("{0}%", static_cast<int>(std::floor(share * 100))));
        SetFill(face, share);
        return true;
    }
    // With every portrait of the collection unlocked there is no next price, so the button shows
    // the collection's reward portrait at full progress.
    show(event->GetCollectionRewardPotrait(progress.chosenCollection));
    SetText(face, "100%");
    SetFill(face, 1);
    return true;
}

// Each rectangle may be null and is then skipped, so a button lacking a picture or text still gets
// the rest of its layout.
void SetOldLayout(engine::RectTransform* button, engine::RectTransform* picture, engine::RectTransform* text) {
    if (button) button->SetSizeDelta({kWidth, kHeight});
    if (picture) {
        picture->SetSizeDelta({kPicture, kPicture});
        picture->SetAnchoredPosition({0, kPictureY});
    }
    if (text) {
        // The anchors span the parent's bottom edge, so a width delta of 0 means the parent's full
        // width. With the pivot a quarter of the way up, the 64 high text reaches from 16 below
        // that edge to 48 above it.
        text->SetAnchorMin({0, 0});
        text->SetAnchorMax({1, 0});
        text->SetPivot({0.5f, 0.25f});
        text->SetSizeDelta({0, kTextHeight});
        text->SetAnchoredPosition({0, 0});
    }
}

}  // namespace PortraitEventButton

// ---- the lobby's ----

namespace {
engine::RectTransform* RectOf(engine::Component* c) {
    return c ? c->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}
}  // namespace

void PortraitCollectionLobbyButton::Start() {
    framesToSkip = PortraitScreens::kLobbyButtonFrames;
    PortraitEventButton::SetOldLayout(GetComponent<engine::RectTransform>(), RectOf(portraitImage.get()),
                                      RectOf(buttonText.get()));
    // Draws at once, so the button does not show its template look until the first skipped-frame
    // check.
    UpdateLogic();
}

void PortraitCollectionLobbyButton::UpdateLogic() {
    // The check runs on a holder that stays active, so a hidden button comes back.
    engine::GameObject* shown = button ? &button->gameObject() : nullptr;
    if (!shown) return;
    PortraitEventButton::Redraw(*shown, {button.get(), buttonText.get(), rewardReadyIcon.get(), portraitImage.get(),
                                         progressFillImage.get()},
                                PortraitEventButton::Place::Lobby);
}

// A round button of the next portrait over a progress ring, the share (or
// EVENT) on a pill along its bottom, and a ready mark at its top right.
void PortraitCollectionLobbyButton::BuildTemplate(engine::GameObject& root) {
    using namespace WidgetStyle;
    // The root carries the component and the visible widgets go into a child, which lets Redraw
    // hide the button while the component keeps running.
    Place(root, {1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {PortraitEventButton::kWidth, PortraitEventButton::kHeight});
    auto& lobby = root.AddComponent<PortraitCollectionLobbyButton>();
    engine::GameObject& face = Child(root, "Button");
    Stretch(face);
    engine::GameObject& ring = At(face, "Ring", {0.5f, 0.5f}, {0, 8}, {150, 150});
    engine::Image& back = ShapeImage(ring, "shape/circle", Hex(0x2A1F5C));
    lobby.button = &TintButton(face, back);
    // Children made later draw on top: the fill covers the back circle, and the 120 wide portrait
    // covers the middle of both, leaving a band of 15 around it as the visible ring.
    engine::GameObject& fillGo = At(face, "Fill", {0.5f, 0.5f}, {0, 8}, {150, 150});
    lobby.progressFillImage = &ShapeImage(fillGo, "shape/circle", Hex(0xF2B632));
    // The fill, the portrait and the other decorations ignore taps, so these reach the button's
    // own back image.
    lobby.progressFillImage->SetRaycastTarget(false);
    lobby.progressFillImage->SetType(engine::Image::Type::Filled);
    // A radial fill turns the 0 to 1 amount set by Redraw into an arc around the portrait.
    lobby.progressFillImage->SetFillMethod(engine::Image::FillMethod::Radial360);
    lobby.progressFillImage->SetFillAmount(0);
    engine::GameObject& picture = At(face, "Portrait", {0.5f, 0.5f}, {0, 8}, {120, 120});
    lobby.portraitImage = &ShapeImage(picture, "shape/circle", engine::Color::white());
    lobby.portraitImage->SetRaycastTarget(false);
    lobby.portraitImage->SetPreserveAspect(true);
    engine::GameObject& textGo = Child(face, "Text");
    Place(textGo, {0, 0}, {1, 0}, {0.5f, 0.25f}, {0, 0}, {0, PortraitEventButton::kTextHeight});
    PillImage(textGo, Hex(0xE0A21B), PortraitEventButton::kTextHeight).SetRaycastTarget(false);
    lobby.buttonText = &Label(textGo, "Label", "", 36);
    lobby.buttonText->SetRaycastTarget(false);
    engine::GameObject& ready = At(face, "Ready", {1, 1}, {-18, -18}, {56, 56});
    ShapeImage(ready, "UI/Portraits/portrait_ready", engine::Color::white()).SetRaycastTarget(false);
    lobby.rewardReadyIcon = &ready;
    ready.SetActive(false);
}
