/*
 * Shows the running portrait event and keeps it current until it ends. Start notes which
 * collection is on display, fills the texts, wires the buttons, draws the cells and starts the
 * timer. From then on UpdateTimer compares the live event with that noted collection and closes
 * the window when they no longer match, while avatar notifications redraw the picture and cells.
 * Start can also launch a routine that shows an unlocked portrait in a flyout. The event
 * controller is fetched anew by each method that needs it, since it or its progress may be null.
 */
#include "social/competition/PortraitCollectionEventPopup.h"

#include "ui/windows/WindowTypeName.h"
#include <algorithm>
#include <vector>

#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/util/ButtonPlayGame.h"
#include "core/util/FrameSkipper.h"
#include "core/util/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "social/competition/KVPortraitDataController.h"
#include "social/competition/OMBPortraitCollectionController.h"
#include "social/competition/PortraitCollectionPopup.h"
#include "social/competition/PortraitCollectionPorgressPopup.h"
#include "social/competition/PortraitCollectionPortraitItem.h"
#include "social/competition/PortraitCollectionScreens.h"
#include "social/leagues/Profile.h"

using MXR::Social::Leagues::LeaguesTracker;
using WidgetStyle::Hex;

namespace {

OMBPortraitCollectionController* Event() { return OMBPortraitCollectionController::Instance(); }

// True only if the controller exists, its event is active and it has progress, tested in that
// order. After a true result the caller may use both the controller and currentProgress() without
// further null checks.
bool Running(OMBPortraitCollectionController* event) { return event && event->isEventActive() && event->currentProgress(); }

}  // namespace

void PortraitCollectionEventPopup::Register() {
    engine::TypeRegistry::Register<PortraitCollectionEventPopup>("PortraitCollectionEventPopup");
    NotificationCenter::RegisterHandler<PortraitCollectionEventPopup>(PortraitScreens::kAvatarChanged,
                                                                     &PortraitCollectionEventPopup::OnAvatarChanged);
    engine::Templates::Register(kTemplatePath, &PortraitCollectionEventPopup::BuildTemplate);
}

void PortraitCollectionEventPopup::Start() {
    // Set before the check for a running event, so the entry point is recorded even when the
    // window closes again at once.
    LeaguesTracker::lastKnownEntryPoint = LeaguesTracker::PortraitChangeEntryPoints::EditProfileEventButton;
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        bus->AddObserver(this, PortraitScreens::kAvatarChanged);
        // Set only when there was a bus to subscribe to; OnDestroy uses it to decide whether there
        // is anything to remove.
        observing_ = true;
    }
    OMBPortraitCollectionController* event = Event();
    // Leaves before any wiring, so the code below can rely on an event with progress.
    if (!Running(event)) {
        CloseWindow();
        return;
    }
    // A copy, not a live view: DrawCells reads it to pick the portraits, and UpdateTimer needs it
    // to notice that the event has moved on. It must be set before either runs.
    displayingCollection = event->currentProgress()->chosenCollection;
    if (titleText) titleText->SetText(PortraitScreens::CollectionTitle(displayingCollection));
    if (bodyText)
        bodyText->SetText(Localization::Localize("portraits_collection_popup_body",
                                                 "Play levels to earn stars and unlock all the portraits!"));
    // The callbacks below hold this Ref and test it before use, because they can be called after
    // the window has gone.
    engine::Ref<PortraitCollectionEventPopup> self(this);
    if (closeButton)
        closeButton->onClick().AddListener([self] {
            if (self) self->CloseWindow();
        });
    if (playButton) {
        playButton->onPlayResult = [self](bool started) {
            if (self) self->OnPressPlayResult(started);
        };
        // Over the level-complete screen the button does not start a level: it reads CONTINUE and
        // its click only closes this window.
        if (PortraitScreens::LevelCompleteShowing()) {
            playButton->OverridePlayText(Localization::Localize("continue_upper", "CONTINUE"));
            playButton->overridePlayButtonClick = [self] {
                if (self) self->CloseWindow();
            };
        }
    }
    DrawCells();
    // The flag is read once, while the window starts; a portrait unlocked later does not launch
    // the routine from here.
    if (event->currentProgress()->showUnlockedPortrait) StartRoutine(PortraitEarned());
    DrawPicture();
    // A FrameSkipper already assigned to the field is reused; otherwise one is added to this
    // object.
    if (!timer) timer = &gameObject().AddComponent<FrameSkipper>();
    timer->framesToSkip = PortraitScreens::kTimerFrames;
    timer->updateLogic = [self] {
        if (self) self->UpdateTimer();
    };
    // The first update is made by hand, so the time is there at once instead of after the skipped
    // frames. It can already close the window if the event is about to end.
    UpdateTimer();
    if (pictureButton)
        pictureButton->onClick().AddListener([self] {
            if (self) self->OpenCollectionScreen();
        });
}

void PortraitCollectionEventPopup::OnDestroy() {
    if (observing_)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
            bus->RemoveObserver(this, PortraitScreens::kAvatarChanged);
    observing_ = false;
}

// Serves both the first drawing and later refreshes. Cells are kept by portrait name in
// myPortraits, so a second call updates the existing ones and instantiates only those that are
// absent.
void PortraitCollectionEventPopup::DrawCells() {
    OMBPortraitCollectionController* event = Event();
    KVPortraitDataController* data = KVPortraitDataController::Instance();
    if (!event || !data || !event->currentProgress() || !portraitParent) return;
    const OMBPortraitProgress& progress = *event->currentProgress();
    const std::vector<std::string> unlocked = data->GetUnlockedPortraitsByCollection(displayingCollection);
    const MXR::Social::Profile* me = PortraitScreens::MyProfile();
    // Empty when there is no profile or no portrait is chosen; the comparison in the loop tests
    // for that first, so a blank portrait name is not marked as in use.
    const std::string inUse = me ? me->Portrait_ID : std::string();
    const std::string next = event->GetNextUnlockedPortrait();
    const int price = event->GetCollectionNextUnlockCost();
    // The casts keep the fraction that integer division would drop: 30 stars at a price of 40 give
    // 0.75, not 0. A price of zero or less gives 0 and avoids the division.
    const float share = price > 0 ? static_cast<float>(progress.starsCollected) / static_cast<float>(price) : 0;
    for (const std::string& name : data->GetPortraitNamesByCollection(displayingCollection)) {
        PortraitCollectionPortraitItem* cell = nullptr;
        if (auto it = myPortraits.find(name); it != myPortraits.end()) cell = it->second.get();
        if (!cell) {
            engine::GameObject* made = engine::Templates::Instantiate(cellTemplate, portraitParent.get());
            cell = made ? made->GetComponent<PortraitCollectionPortraitItem>() : nullptr;
            // Without a usable cell the name is passed over and not stored, so the next drawing
            // tries it again.
            if (!cell) continue;
            made->SetName(name + "_display");
            myPortraits[name] = cell;
        }
        const bool isUnlocked = std::find(unlocked.begin(), unlocked.end(), name) != unlocked.end();
        // Only the next portrait to unlock receives the share; the others get 0, whether unlocked
        // or not.
        cell->Init(name, isUnlocked, !inUse.empty() && name == inUse, name == next ? share : 0);
    }
}

void PortraitCollectionEventPopup::DrawPicture() {
    PortraitScreens::ShowSprite(playerPicture.get(), PortraitScreens::ProfileSprite(PortraitScreens::MemberPictures()));
    // The backing disc shows only while no portrait is in use.
    if (avatarBackground) avatarBackground->SetActive(!PortraitScreens::PortraitInUse());
}

void PortraitCollectionEventPopup::OnAvatarChanged(const Notification&) {
    DrawPicture();
    // The cells are redrawn too, because the mark for the portrait in use has to move from the old
    // one to the new one.
    DrawCells();
}

void PortraitCollectionEventPopup::UpdateTimer() {
    OMBPortraitCollectionController* event = Event();
    const bool running = Running(event);
    // The remaining time is asked for only while the event runs; otherwise it stays at the default
    // TimeSpan.
    const engine::TimeSpan left = running ? event->GetTimeRemaining() : engine::TimeSpan();
    if (running && timerText) timerText->SetText(PortraitScreens::TimerText(left));
    // The test for running has to come first, as it guards the use of currentProgress() at the
    // end. The window closes with one second left, not at zero, and also when the event has
    // switched to another collection.
    if (!running || left.TotalSeconds() <= 1 || event->currentProgress()->chosenCollection != displayingCollection) {
        // Dropping the callback first stops later ticks from closing the window a second time.
        if (timer) timer->updateLogic = nullptr;
        CloseWindow();
    }
}

engine::Routine PortraitCollectionEventPopup::PortraitEarned() {
    // Waits a frame, so the rest of Start is done before the flyout is opened. The data is looked
    // up after the wait, not carried across it.
    co_await engine::NextFrame{};
    KVPortraitDataController* data = KVPortraitDataController::Instance();
    if (!data) co_return;
    const std::vector<std::string> unlocked = data->GetUnlockedPortraitsByCollection(displayingCollection);
    if (unlocked.empty()) co_return;
    auto* flyout = MetaGameBehavior::Current().ShowUGUIFlyOut<PortraitCollectionPorgressPopup>(false);
    if (!flyout) co_return;
    // Takes the last name in the unlocked list. It is a copy because the callback below needs it
    // after this routine has ended.
    const std::string name = unlocked.back();
    flyout->InitPortraitUnlocked(name, false);
    if (data->IsCollectionFullyUnlocked(displayingCollection)) {
        engine::Ref<PortraitCollectionPorgressPopup> popup(flyout);
        // With the whole collection unlocked, closing the flyout sets it up again for the same
        // portrait, this time with the flag true, and plays its effects. The Ref is tested because
        // the flyout may be gone by then.
        flyout->OnCLose = [popup, name] {
            if (!popup) return;
            popup->InitPortraitUnlocked(name, true);
            popup->PlayShownEffects();
        };
    }
}

void PortraitCollectionEventPopup::OpenCollectionScreen() {
    // Read while this window is still open; the collection screen uses the same queue, and so does
    // the popup when it comes back.
    const bool flyout = PortraitScreens::InFlyoutQueue(*this);
    MXRWindow* screen = PortraitScreens::Open(WindowTypeName<PortraitCollectionPopup>(), flyout);
    // Closing the collection screen opens this popup anew by its type name. The callback captures
    // only the bool, because this instance is closed just below. If the screen could not be
    // opened, the window closes with nothing set to bring it back.
    if (screen)
        screen->Action_OnClose = [flyout] {
            PortraitScreens::Open(WindowTypeName<PortraitCollectionEventPopup>(), flyout);
        };
    CloseWindow();
}

void PortraitCollectionEventPopup::OnPressPlayResult(bool started) { PortraitScreens::OnPressPlayResult(*this, started); }

// A tall card: the collection's name on the banner, a line, the twelve
// portraits in four columns, the player's picture beside the time left, and
// the play button at the bottom.
void PortraitCollectionEventPopup::BuildTemplate(engine::GameObject& root) {
    using namespace WidgetStyle;
    // The title is left blank here because the collection is not known until Start, which writes
    // its name into the text found at "Banner/Title".
    engine::GameObject& card = PopupCard(root, {980, 1580}, {0, 0}, "", Hex(0xE0A21B), 700, 60);
    auto& popup = root.AddComponent<PortraitCollectionEventPopup>();
    if (engine::Transform* title = card.transform().Find("Banner/Title"))
        popup.titleText = title->gameObject().GetComponent<engine::Text>();
    popup.closeButton = &PopupCloseButton(card);

    engine::GameObject& body = At(card, "Body", {0.5f, 1}, {0, -222}, {880, 60});
    popup.bodyText = &Label(body, "Text", "", 34, Hex(0x5B4E8C));
    popup.bodyText->SetRaycastTarget(false);

    engine::GameObject& grid = Child(card, "Portraits");
    Place(grid, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -270}, {900, 860});
    auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
    layout.SetCellSize({PortraitCollectionPortraitItem::kWidth, PortraitCollectionPortraitItem::kHeight});
    layout.SetSpacing({20, 16});
    layout.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    // Four columns have three gaps of 20 between them, so the 900 units leave (900 - 60) / 4 = 210
    // for a cell. A wider cell or gap needs a wider grid.
    layout.SetConstraintCount(4);
    layout.SetChildAlignment(engine::TextAnchor::UpperCenter);
    popup.portraitParent = grid.GetComponent<engine::RectTransform>();

    engine::GameObject& me = At(card, "Picture", {0.5f, 0}, {-290, 330}, {190, 190});
    engine::GameObject& back = At(me, "Background", {0.5f, 0.5f}, {0, 0}, {190, 190});
    ShapeImage(back, "shape/circle", Hex(0x6C4FD8)).SetRaycastTarget(false);
    popup.avatarBackground = &back;
    engine::GameObject& face = At(me, "Face", {0.5f, 0.5f}, {0, 0}, {170, 170});
    popup.playerPicture = &ShapeImage(face, "shape/circle", engine::Color::white());
    popup.playerPicture->SetPreserveAspect(true);
    // The face is both the picture and the button's tinted graphic, so a tap on the portrait
    // itself opens the collection screen.
    popup.pictureButton = &TintButton(face, *popup.playerPicture);

    engine::GameObject& timerGo = At(card, "Timer", {0.5f, 0}, {110, 330}, {540, 96});
    PillImage(timerGo, Hex(0x2A1F5C), 96).SetRaycastTarget(false);
    // Starts empty; UpdateTimer writes the first time when the window starts.
    popup.timerText = &Label(timerGo, "Text", "", 46);
    popup.timerText->SetRaycastTarget(false);

    popup.playButton = PortraitScreens::PlayButton(card, 130);
}
