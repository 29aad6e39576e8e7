// Acceptance: on the main title's lobby at level 8 with two running events,
// the event panel, the events list and the side menu work by real taps.
#include <gtest/gtest.h>

#include <cstdio>


#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/EventListItem.h"
#include "events/framework/KVEventsListPopup.h"
#include "events/framework/KVFeatureMenu.h"
#include "framework/popups/PlaceholderWindow.h"
#include "tests/events/framework/EventScreensFixture.h"

namespace event_screens_test {
namespace {

// Walks through the lobby as a player would, with one long test in which each stage starts from
// the screen the last one left. Two recording handlers stand in for events; they supply the texts
// shown and log the calls they receive, so a tap is checked both on screen and at the handler. The
// route goes from the event panel to an event's popup, then to the events list and back through
// that popup, and finally to the side menu. After each tap the test runs some frames before it
// looks for the window that should have opened or closed.
class EventScreens : public EventScreensTest {};

// "0d 0h 59m 58s" as seconds.
int Seconds(const std::string& text) {
    // For "0d 0h 59m 58s" the result is 59 * 60 + 58 = 3598. Text that does not yield all four
    // numbers gives -1, which the lower bound on the first reading then rejects.
    int d = 0, h = 0, m = 0, s = 0;
    if (std::sscanf(text.c_str(), "%dd %dh %dm %ds", &d, &h, &m, &s) != 4) return -1;
    return ((d * 24 + h) * 60 + m) * 60 + s;
}

TEST_F(EventScreens, PanelListAndMenuWorkByTapsOnTheLobby) {
    // Recording covers the whole walk; the last check expects an empty list, so none of the taps
    // may load a scene.
    auto meta = trivia_scene::RecordSceneLoads();
    meta->activeScene = SceneType::Lobby;
    // Must come before AddEvent, which writes into the manager and controller created here.
    LoadLobby(8);
    RecorderPtr wild = AddEvent("WildWordWeekend", 3600);
    wild->rewardReady = true;
    wild->displayName = "WILD WEEKEND";
    wild->mainMenuButtonText = "WILD WORDS";
    RecorderPtr piggy = AddEvent("PiggyBank", 2 * 24 * 3600);
    piggy->displayName = "PIGGY BANK";
    piggy->mainMenuButtonText = "PIGGY BANK";
    // The callback is stored in the handler itself. Capturing the shared pointer would make the
    // handler own itself and never be freed.
    std::weak_ptr<KVEventHandler> weakWild = wild;
    wild->onPress = [weakWild] {
        if (auto* popup = dynamic_cast<hbtest::RecordingEventPopup*>(
                MetaGameBehavior::Current().ShowUGUIMonolith(hbtest::RecordingEventPopup::kType, false)))
            popup->handler = weakWild;
    };
    // AddEvent fills the schedule and the controller without announcing it, so the update has to
    // be posted by hand for the screens to hear of the new events.
    PostControllerUpdate();
    RunFor(1.2);

    // ---- the panel: two buttons in the stored slot order, the first with its badge ----
    EventButtonPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(RootShown(*panel));
    EXPECT_EQ(SlotTypes(*panel), (std::vector<std::string>{"WildWordWeekend", "PiggyBank"}));
    const engine::Json stored =
        engine::ParseJson(engine::PlayerPrefs::GetString(EventButtonPanel::BUTTON_ORDER_PREFKEY, ""));
    // The slot order is also kept in the preferences, as a JSON array of event types.
    EXPECT_EQ(stored, engine::ParseJson(R"(["WildWordWeekend","PiggyBank"])"));
    KVEventButtonV2* first = panel->GetEventButton(0);
    KVEventButtonV2* second = panel->GetEventButton(1);
    ASSERT_TRUE(first && second);
    // Only the first event was given rewardReady, so only its button may carry the badge.
    EXPECT_TRUE(first->NotifBadgeIcon()->gameObject().activeInHierarchy());
    EXPECT_FALSE(second->NotifBadgeIcon()->gameObject().activeInHierarchy());
    EXPECT_EQ(first->ButtonLabel()->text(), "WILD WORDS");
    // Side by side, 340 units apart, along the bottom: centred 1815 units below the top (half-size screen, y up).
    engine::Vector2 a, b;
    ASSERT_TRUE(engine::testing::ScreenCenter(first->gameObject(), a) && engine::testing::ScreenCenter(second->gameObject(), b));
    // Layout units are based on a height of 1920. On a screen 960 high the scale is 0.5, which
    // puts the centres 52.5 above the bottom edge and 170 apart.
    const float scale = engine::Screen::height() / 1920.f;
    EXPECT_NEAR(a.y, engine::Screen::height() - 1815 * scale, 2);
    EXPECT_NEAR(b.y, a.y, 0.5);
    EXPECT_NEAR(b.x - a.x, 340 * scale, 1);
    EXPECT_NEAR((a.x + b.x) / 2, engine::Screen::width() / 2.f, 1);
    ASSERT_TRUE(Photographed("01-lobby-panel"));

    // ---- tapping the first button reaches its handler ----
    ASSERT_TRUE(TappedNetworked(first->gameObject()));
    EXPECT_EQ(wild->Matching("OnMainMenuButtonPressed"), (std::vector<std::string>{"OnMainMenuButtonPressed(true)"}));
    EXPECT_TRUE(piggy->Matching("OnMainMenuButtonPressed").empty());
    RunFor(0.5);
    auto* own = ShownWindow<hbtest::RecordingEventPopup>();
    ASSERT_NE(own, nullptr) << "the handler opened its popup";
    ASSERT_TRUE(Tapped(own->GetComponent<PlaceholderWindow>()->closeButton->gameObject()));
    RunFor(0.5);
    ASSERT_EQ(ShownWindow<hbtest::RecordingEventPopup>(), nullptr);

    // ---- EVENTS opens the list with two rows, counting down ----
    engine::GameObject* eventsButton = engine::GameObject::Find("Canvas/UnlockableRow/EventsButton");
    ASSERT_NE(eventsButton, nullptr);
    ASSERT_TRUE(Tapped(*eventsButton));
    RunFor(0.5);
    KVEventsListPopup* list = ShownWindow<KVEventsListPopup>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->titleText->text(), "EVENTS (2)");
    ASSERT_EQ(list->buttonsParent->childCount(), 2);
    EventListItem* row = list->buttonsParent->GetChild(0)->gameObject().GetComponent<EventListItem>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->titleText->text(), "WILD WEEKEND");
    const int before = Seconds(row->timerText->text());
    // The event was set to end in 3600 seconds and only a few have been run, so anything at or
    // below 3500 means a wrong or unreadable timer.
    ASSERT_GT(before, 3500) << row->timerText->text();
    RunFor(1.0);
    // Exactly one second less can be expected because the fixture makes the wall clock follow the
    // frame clock.
    EXPECT_EQ(Seconds(row->timerText->text()), before - 1) << row->timerText->text();
    ASSERT_TRUE(Photographed("02-events-list"));

    // ---- a row opens its event and closes the list; the event's popup brings it back ----
    ASSERT_TRUE(TappedNetworked(row->button->gameObject()));
    RunFor(0.5);
    // The count runs over the whole test: one press from the panel and one from this row.
    EXPECT_EQ(wild->Count("OnMainMenuButtonPressed(true)"), 2);
    EXPECT_EQ(ShownWindow<KVEventsListPopup>(), nullptr);
    own = ShownWindow<hbtest::RecordingEventPopup>();
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(Tapped(own->GetComponent<PlaceholderWindow>()->closeButton->gameObject()));
    RunFor(0.5);
    // Looked up again, since the earlier pointer belongs to the list that was closed by the row
    // tap.
    list = ShownWindow<KVEventsListPopup>();
    ASSERT_NE(list, nullptr) << "the list came back";
    // Closed by its own button this time, with no event popup in between, so the list must stay
    // away.
    ASSERT_TRUE(Tapped(list->closeButton->gameObject()));
    RunFor(0.5);
    ASSERT_EQ(ShownWindow<KVEventsListPopup>(), nullptr);

    // ---- the menu, opened as the quiz screens open it ----
    int nonHome = 0;
    auto* menu = MetaGameBehavior::Current().ShowUGUIMonolith<KVFeatureMenu>(false);
    ASSERT_NE(menu, nullptr);
    // Attached after the menu is shown but before the close tap. It counts rather than sets a
    // flag, so a close that reports twice is caught too.
    menu->OnNonHomeCloseAction = [&] { ++nonHome; };
    RunFor(0.5);
    ASSERT_EQ(ShownWindow<KVFeatureMenu>(), menu);
    EXPECT_EQ(menu->homeButtonText->text(), "QUIT");
    ASSERT_FALSE(menu->Items().empty());
    ASSERT_TRUE(Photographed("03-feature-menu"));
    ASSERT_TRUE(Tapped(menu->closeButton->gameObject()));
    RunFor(0.5);
    EXPECT_EQ(nonHome, 1);
    EXPECT_EQ(ShownWindow<KVFeatureMenu>(), nullptr);
    EXPECT_TRUE(meta->loads.empty());
}

}  // namespace
}  // namespace event_screens_test
