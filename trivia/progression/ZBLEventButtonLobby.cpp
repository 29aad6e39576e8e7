/*
 * Turns the running live events into one visible bar and routes its taps. Enabling, paging,
 * controller or progress notifications and a language change all end in UpdateDisplay, which
 * re-reads the controller and rewrites the widgets. Paging state is CurrentEventIndex plus
 * showingAllEventsButton, while currentEventHandler remembers the event last shown and is what
 * OnClick acts on. UpdateDisplay does the steps common to all events, then ShowOneEvent and
 * ShapeLayout apply the per-type look from kRows. Awake subscribes by message name, and Register
 * ties those names to the methods.
 */
#include "trivia/progression/ZBLEventButtonLobby.h"

#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/KVEventHandler.h"
#include "events/framework/KVEventsListPopup.h"
#include "events/framework/KavelinEventsController.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/MonolithWindows.h"
#include "services/AmplitudePluginHelper.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLMainController.h"
#include "ui/widgets/UGUINetworkedButton.h"

namespace {

// Awake, OnDestroy and Register share these names, so what is subscribed, removed and bound stays
// the same.
constexpr const char* kControllerUpdate = KavelinEventsController::NOTIFICATION_GAME_EVENT_CONTROLLER_UPDATE;
constexpr const char* kHandlerProgress = KavelinEventsController::NOTIFICATION_GAME_EVENT_HANDLER_PROGRESS;

// The view-all caption has no icon beside it, so its text box is larger than the one used for a
// single event.
const engine::Vector2 kViewAllTextSize{602, 170};
const engine::Vector2 kEventTextSize{568, 140};

// Switches the whole game object of a widget, not just the component; a null widget is skipped, so
// a bar may lack some of them.
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}

// How the icon is sized in a layout row.
enum class Sizing { OwnSize, KeepAspect };

// The look of one event type. ShapeLayout finds the row by type and copies its values onto the
// icon, the text and the layout group.
struct Row {
    // Compared with the handler's EventType() character for character, including case and the
    // space in "Special Categories".
    const char* type;
    // The bar's icon field; null: the handler's own icon.
    ZBLEventButtonLobby::Picture ZBLEventButtonLobby::*icon;
    // Tint for the icon; white leaves the sprite's own colours unchanged.
    engine::Color colour;
    Sizing sizing;
    // Set for keep-aspect rows that also fix the icon's size.
    engine::Vector2 size;
    // Upper limit for the best-fit text; the text still shrinks below it when the caption is long.
    int bestFit;
    // Applied equally to width and height after the icon has been sized.
    float scale;
    // Gap between icon and text; a negative value draws the text closer, as the -60 for FreeFriday
    // does for an icon shown at 0.6 scale.
    float spacing;
    int leftPadding;
};

const engine::Color kWhite = engine::Color::white();

// One row per event type; a new type needs one here, or ShapeLayout reports it as unknown. For
// example, "Special Categories" has no icon field, so it takes the handler's icon, fits it into
// 135 x 135 with its aspect kept, caps the text at 52, and uses spacing 7 and left padding 20.
const Row kRows[] = {
    {"ProgressiveIapSale", &ZBLEventButtonLobby::progressiveIAPIcon, engine::Color(0.1058824f, 0.9686275f, 0.8352941f, 1),
     Sizing::KeepAspect, {0, 0}, 56, 1.3f, 0, 30},
    {"StarChampionship", &ZBLEventButtonLobby::starChampionshipIcon, kWhite, Sizing::OwnSize, {0, 0}, 56, 0.8f, -10, 10},
    {"Special Categories", nullptr, kWhite, Sizing::KeepAspect, {135, 135}, 52, 1, 7, 20},
    {"BigQuiz", &ZBLEventButtonLobby::bigQuizIcon, kWhite, Sizing::OwnSize, {0, 0}, 65, 1, 0, 10},
    {"FreeFriday", &ZBLEventButtonLobby::freeFridayIcon, kWhite, Sizing::OwnSize, {0, 0}, 65, 0.6f, -60, -30},
    {"YouBetcha", &ZBLEventButtonLobby::youBetchaIcon, kWhite, Sizing::OwnSize, {0, 0}, 65, 0.6f, -60, -30},
    {"TriviaMasters", &ZBLEventButtonLobby::triviaMastersIcon, kWhite, Sizing::OwnSize, {0, 0}, 65, 0.8f, 0, 10},
    {"TriviaPursuit", &ZBLEventButtonLobby::triviaPursuitIcon, kWhite, Sizing::OwnSize, {0, 0}, 65, 0.8f, 0, 10},
    {"Leaderboard", &ZBLEventButtonLobby::leaderboardIcon, kWhite, Sizing::OwnSize, {0, 0}, 65, 1.1f, 0, 10},
    {"PiggyBank", &ZBLEventButtonLobby::pbMenuSprite, kWhite, Sizing::OwnSize, {0, 0}, 56, 0.8f, 0, 10},
    {"PiggyBankV2", &ZBLEventButtonLobby::pbMenuSprite, kWhite, Sizing::OwnSize, {0, 0}, 56, 0.8f, 0, 10},
    {"CrazyCategories", &ZBLEventButtonLobby::crazyCategoriesIcon, kWhite, Sizing::KeepAspect, {160, 160}, 56, 1, -10,
     10},
    {"FlashSale", &ZBLEventButtonLobby::flashSaleIcon, kWhite, Sizing::OwnSize, {0, 0}, 53, 0.8f, -16, 0},
};

}  // namespace

void ZBLEventButtonLobby::Awake() {
    // Without a notification centre the bar still works but refreshes only when enabled or paged;
    // observing_ records whether there is anything to undo in OnDestroy.
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        for (const char* name : {kControllerUpdate, kHandlerProgress, kLocalizeMessage}) bus->AddObserver(this, name);
        observing_ = true;
    }
    // The callbacks hold this reference and test it before use, so a press that arrives after the
    // bar is gone does nothing.
    engine::Ref<ZBLEventButtonLobby> self(this);
    if (event_button) {
        // Plain click listeners are cleared so that the tap arrives through OnConnectionClick,
        // which also delivers the connection result OnClick needs.
        event_button->onClick().RemoveAllListeners();
        event_button->OnConnectionClick = [self](bool connected) {
            if (self) self->OnClick(connected);
        };
    }
    // Paging is wired only when both arrows exist, the same condition under which UpdateDisplay
    // shows them.
    if (LeftButton && RightButton) {
        LeftButton->onClick().AddListener([self] {
            if (self) self->PrevEvent();
        });
        RightButton->onClick().AddListener([self] {
            if (self) self->NextEvent();
        });
    }
}

// Catches up on whatever changed while the bar was hidden, including a language change that
// OnLocalize skipped.
void ZBLEventButtonLobby::OnEnable() { UpdateDisplay(); }

// The subscription lasts until destruction rather than until the bar is disabled, because HideBar
// may switch off the bar's own object and a later notification has to bring it back.
void ZBLEventButtonLobby::OnDestroy() {
    if (!observing_) return;
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
        for (const char* name : {kControllerUpdate, kHandlerProgress, kLocalizeMessage}) bus->RemoveObserver(this, name);
    observing_ = false;
}

void ZBLEventButtonLobby::OnGameEventControllerUpdate(const Notification&) { UpdateDisplay(); }
void ZBLEventButtonLobby::OnGameEventHandlerProgress(const Notification&) { UpdateDisplay(); }

void ZBLEventButtonLobby::OnLocalize(const Notification&) {
    // The new language's texts are in place only after this frame; a hidden
    // bar refreshes when it is shown again.
    if (isActiveAndEnabled()) StartRoutine(RefreshNextFrame());
}

engine::Routine ZBLEventButtonLobby::RefreshNextFrame() {
    co_await engine::NextFrame{};
    UpdateDisplay();
}

void ZBLEventButtonLobby::PrevEvent() { Page(-1); }
void ZBLEventButtonLobby::NextEvent() { Page(1); }

// Moves by one slot and wraps at both ends. The slots are the running events followed by the
// view-all slot, so the latter has the index equal to the event count.
void ZBLEventButtonLobby::Page(int step) {
    KavelinEventsController* controller = KavelinEventsController::Instance();
    const int slots = (controller ? controller->GetCurrentEventsCount() : 0) + 1;
    // The extra addition keeps the result non-negative, since % in C++ keeps the sign of the left
    // side. With 3 events there are 4 slots: stepping back from 0 gives -1, then 3, the view-all
    // slot; stepping forward from 3 gives 4 % 4 = 0, the first event.
    CurrentEventIndex = ((CurrentEventIndex + step) % slots + slots) % slots;
    showingAllEventsButton = CurrentEventIndex == slots - 1;
    UpdateDisplay();
}

void ZBLEventButtonLobby::HideBar() {
    if (categorySelectPopupEventBar)
        gameObject().SetActive(false);
    else if (eventsCointainer)
        eventsCointainer->SetActive(false);
}

// Rebuilds the bar from the controller's current state and can be called at any time. It hides the
// bar when events are off, when there is no controller or when no handler is found.
void ZBLEventButtonLobby::UpdateDisplay() {
    // The category selection's copy carries a CanvasGroup, and a refresh makes it fully opaque
    // again.
    if (categorySelectPopupEventBar)
        if (auto* group = GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
    KavelinEventsController* controller = KavelinEventsController::Instance();
    if (!KavelinEventsController::EventsEnabled() || !controller) {
        Show(event_button.get(), false);
        HideBar();
        return;
    }
    // Events can end between refreshes and leave the index past the last one, so it falls back to
    // the first. With index 2 and two events left, the lookup finds nothing and the index becomes
    // 0. The view-all slot has no handler of its own and is exempt.
    if (!controller->GetOrderedEventHandlersByIndex(CurrentEventIndex) && !showingAllEventsButton) CurrentEventIndex = 0;
    Show(event_text.get(), true);
    if (controller->GetCurrentEventsCount() > 1 && LeftButton && RightButton) {
        Show(LeftButton.get(), true);
        Show(RightButton.get(), true);
    }

    // On the view-all slot the last shown event stands in for a handler, which keeps the bar
    // visible there and leaves currentEventHandler untouched.
    std::shared_ptr<KVEventHandler> handler =
        showingAllEventsButton ? currentEventHandler : controller->GetOrderedEventHandlersByIndex(CurrentEventIndex);
    if (!showingAllEventsButton) currentEventHandler = handler;
    if (!handler) {
        Show(event_button.get(), false);
        HideBar();
        return;
    }

    // Sets the handler's own icon first. ShapeLayout replaces it for types with a row, so this is
    // what remains for a type without one.
    if (Picture icon = handler->GetEventIcon(); icon && !showingAllEventsButton && button_prefix) {
        button_prefix->SetSprite(icon);
        button_prefix->SetEnabled(true);
        button_prefix->SetNativeSize();
        Show(button_prefix.get(), true);
    }
    Show(event_button.get(), true);
    if (eventsCointainer) eventsCointainer->SetActive(true);
    if (eventsCounter) eventsCounter->SetText(CounterCaption());

    auto* textRect = event_text ? event_text->GetComponent<engine::RectTransform>() : nullptr;
    // The view-all slot hides the icon, enlarges the text box and returns before any per-event
    // layout; ShowOneEvent restores the alignment and text size when paging back.
    if (showingAllEventsButton) {
        Show(button_prefix.get(), false);
        if (event_text) {
            event_text->SetText(Localization::Localize("view_all_events_upper", "VIEW ALL EVENTS"));
            event_text->SetResizeTextMaxSize(kViewAllBestFit);
        }
        if (iconTextLayout) iconTextLayout->SetChildAlignment(engine::TextAnchor::MiddleRight);
        if (textRect) textRect->SetSizeDelta(kViewAllTextSize);
        return;
    }
    ShowOneEvent(*handler);
}

std::string ZBLEventButtonLobby::CounterCaption() const {
    return Localization::Localize("active_events_upper", "ACTIVE EVENTS");
}

// Resets scale, alignment, spacing, padding and text size before shaping, so an event type without
// a row does not inherit these values from the event shown before it.
void ZBLEventButtonLobby::ShowOneEvent(KVEventHandler& handler) {
    auto* textRect = event_text ? event_text->GetComponent<engine::RectTransform>() : nullptr;
    if (button_prefix) button_prefix->transform().SetLocalScale({1, 1, 1});
    if (iconTextLayout) {
        iconTextLayout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
        iconTextLayout->SetSpacing(0);
        engine::RectOffset padding = iconTextLayout->padding();
        padding.left = 10;
        iconTextLayout->SetPadding(padding);
    }
    if (textRect) textRect->SetSizeDelta(kEventTextSize);
    // An unknown type is logged but still shown, with the handler's caption and the reset layout.
    if (!ShapeLayout(handler)) engine::Log::Error("ZBLEventButtonLobby: no layout for event type " + handler.EventType());

    if (event_text) {
        event_text->SetFontSize(0);
        event_text->SetText(handler.GetMainMenuButtonText());
    }
}

// Applies the row for the handler's type. It returns false before touching any widget when no row
// matches, so the caller's defaults stay in place.
bool ZBLEventButtonLobby::ShapeLayout(KVEventHandler& handler) {
    const std::string type = handler.EventType();
    const Row* row = nullptr;
    for (const Row& r : kRows)
        if (type == r.type) row = &r;
    if (!row) return false;
    if (button_prefix) {
        // The row holds a pointer to a member, so the same table serves any bar instance; the icon
        // is read from this one.
        button_prefix->SetSprite(row->icon ? this->*(row->icon) : handler.GetEventIcon());
        button_prefix->SetColor(row->colour);
        if (row->sizing == Sizing::OwnSize) {
            button_prefix->SetNativeSize();
        } else {
            button_prefix->SetPreserveAspect(true);
            // A zero size means the row leaves the icon's rect as it is; CrazyCategories, for
            // example, sets it to 160 x 160.
            if (row->size.x > 0)
                if (auto* rect = button_prefix->GetComponent<engine::RectTransform>()) rect->SetSizeDelta(row->size);
        }
        button_prefix->transform().SetLocalScale({row->scale, row->scale, 1});
        Show(button_prefix.get(), true);
    }
    if (event_text) event_text->SetResizeTextMaxSize(row->bestFit);
    if (iconTextLayout) {
        iconTextLayout->SetSpacing(row->spacing);
        engine::RectOffset padding = iconTextLayout->padding();
        padding.left = row->leftPadding;
        iconTextLayout->SetPadding(padding);
    }
    return true;
}

// In the lobby a tap opens the list or the event and stops there. In the category selection it
// goes on to close the selection window at the end.
void ZBLEventButtonLobby::OnClick(bool connected) {
    if (showingAllEventsButton) {
        MetaGameBehavior::Current().ShowUGUIMonolith<KVEventsListPopup>(false);
        AmplitudePluginHelper::LastFeatureAccessPoint(AmplitudePluginHelper::FeatureAccessPoints::lobby_event_button);
        if (!categorySelectPopupEventBar) return;
    } else {
        // The press may end the event and drop it from the controller.
        std::shared_ptr<KVEventHandler> handler = currentEventHandler;
        // The event may have completed or been hidden since the last refresh; the tap then
        // refreshes the bar instead of opening it.
        if (!handler || handler->EventCompleted() || handler->IsEventHidden()) {
            UpdateDisplay();
            return;
        }
        if (!categorySelectPopupEventBar) {
            handler->OnMainMenuButtonPressed(connected);
            return;
        }
        handler->OnGameButtonPressed(connected);
        // A fresh offer follows the event's own window.
        handler->OnMyPopupWasClosed_action.push_back([] {
            // Runs when the event's window closes, possibly long after this tap, so the controller
            // is looked up then and may be gone.
            if (ZBLMainController* quiz = ZBLMainController::Instance()) quiz->Init(std::nullopt, false, false);
        });
    }
    // When the current window is of another type the cast gives null and nothing is closed.
    if (auto* selection = dynamic_cast<ZBLCategorySelection*>(monolith::Current())) selection->Close();
}

std::string ZBLEventButtonLobby::IconPath(const std::string& name) { return "game/Zorbalee/UI/Lobby/EventBar/" + name; }

// Fills the icon fields that kRows points to. PiggyBank and PiggyBankV2 share pbMenuSprite, so one
// sprite serves both.
void ZBLEventButtonLobby::LoadIcons() {
    auto& cache = engine::render::SpriteCache::Default();
    bigQuizIcon = cache.Get(IconPath("BigQuiz"));
    crazyCategoriesIcon = cache.Get(IconPath("CrazyCategories"));
    triviaMastersIcon = cache.Get(IconPath("TriviaMasters"));
    starChampionshipIcon = cache.Get(IconPath("StarChampionship"));
    triviaPursuitIcon = cache.Get(IconPath("TriviaPursuit"));
    flashSaleIcon = cache.Get(IconPath("FlashSale"));
    leaderboardIcon = cache.Get(IconPath("Leaderboard"));
    pbMenuSprite = cache.Get(IconPath("PiggyBank"));
    youBetchaIcon = cache.Get(IconPath("YouBetcha"));
    progressiveIAPIcon = cache.Get(IconPath("ProgressiveIapSale"));
    freeFridayIcon = cache.Get(IconPath("FreeFriday"));
}

// Binds each message name to its method; Awake passes just the names, so this has to happen before
// notifications can reach a bar.
void ZBLEventButtonLobby::Register() {
    engine::TypeRegistry::Register<ZBLEventButtonLobby>("ZBLEventButtonLobby");
    NotificationCenter::RegisterHandler<ZBLEventButtonLobby>(kControllerUpdate,
                                                             &ZBLEventButtonLobby::OnGameEventControllerUpdate);
    NotificationCenter::RegisterHandler<ZBLEventButtonLobby>(kHandlerProgress,
                                                             &ZBLEventButtonLobby::OnGameEventHandlerProgress);
    NotificationCenter::RegisterHandler<ZBLEventButtonLobby>(kLocalizeMessage, &ZBLEventButtonLobby::OnLocalize);
}
