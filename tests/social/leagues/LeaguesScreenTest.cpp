// The leagues screen, its entry button, tabs and club views, on a scripted
// leagues server: requests are kept with their answer callbacks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/net/JsonApiRequester.h"
#include "core/persistence/Player.h"
#include "core/util/DeviceKeypressManager.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/render/TextLayout.h"
#include "engine/resources/Templates.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/ZBLMetaGameBehavior.h"
#include "services/AmplitudePluginHelper.h"
#include "social/leagues/EditProfileFlyout.h"
#include "social/leagues/Guild.h"
#include "social/leagues/GuildMemberControlsFlyout.h"
#include "social/leagues/LeaguesFlyoutManager.h"
#include "social/leagues/LeaguesEconomy.h"
#include "social/leagues/LeaguesEntryButton.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesScene.h"
#include "social/leagues/LeaguesServerController.h"
#include "social/leagues/LeaguesTabsUI.h"
#include "social/leagues/LeaguesUICreateGuildView.h"
#include "social/leagues/LeaguesUIGuildGridItem.h"
#include "social/leagues/LeaguesUIGuildListView.h"
#include "social/leagues/LeaguesUIGuildTierDisplay.h"
#include "social/leagues/LeaguesUIManager.h"
#include "social/leagues/LeaguesWindowManager.h"
#include "store/purchases/PurchaseProxy.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/social/leagues/LeaguesScreenFixture.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"

namespace {

using engine::Json;
using namespace MXR::Social::Leagues;

// Adds nothing to the fixture; it gives the tests below their suite name and keeps the type local
// to this source.
class LeaguesScreen : public leagues_test::LeaguesScreenFixture {};
using leagues_test::Sent;

// Having no club decides first: both clubless rows show noGuildContainer, whatever openDirectly
// says. With a club, 1 opens the club itself and -1 the tier standings. Each round opens and
// leaves the screen, so the rounds also show that reopening works.
TEST_F(LeaguesScreen, OpensTheContainerThatFitsThePlayer) {
    const struct {
        const char* name;
        bool club;
        int openDirectly;
        bool noGuild, hasGuild, standings;
    } cases[] = {
        {"from the entry button with a club", true, 1, false, true, false},
        {"any other way with a club", true, -1, false, false, true},
        {"without a club", false, -1, true, false, false},
        {"without a club, from the entry button", false, 1, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.club) Club(5, "Owls");
        // Nothing removes club 5 between rounds, so it is the guild_id of -1, not an unknown club,
        // that makes the last two cases clubless.
        Myself({{"guild_id", c.club ? 5 : -1}});
        LeaguesUIManager::openDirectlyToContainer = c.openDirectly;
        int ran = 0;
        // The callback refers to a local of this round, so it must have run and left the list
        // before the round ends; the checks after opening cover both.
        LeaguesUIManager::DoOnStart.push_back([&ran] { ++ran; });
        const float opened = engine::Time::time();
        // Chat requests of earlier rounds stay in sent, so the count is taken before opening and
        // only the increase is compared: 1 with a club, 0 without.
        const auto chats = std::count_if(sent.begin(), sent.end(), [](const Sent& s) { return s.uri == "/api/league/clubs/5/chat/"; });
        LeaguesUIManager& screen = OpenScreen();
        EXPECT_EQ(screen.noGuildContainer->activeSelf(), c.noGuild);
        EXPECT_EQ(screen.hasGuildContainer->activeSelf(), c.hasGuild);
        EXPECT_EQ(screen.tierStandingsContainer->activeSelf(), c.standings);
        // The wish holds for one opening. If it stayed at 1, a later opening by another way would
        // land on the club instead of the standings.
        EXPECT_EQ(LeaguesUIManager::openDirectlyToContainer, -1);
        EXPECT_EQ(ran, 1);
        EXPECT_TRUE(LeaguesUIManager::DoOnStart.empty());
        // The poll timer restarted with the screen: with a club the chat went out at once.
        EXPECT_GE(manager->nextRefresh, opened + LeaguesManager::RefreshRequestInterval);
        EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const Sent& s) { return s.uri == "/api/league/clubs/5/chat/"; }),
                  chats + (c.club ? 1 : 0));
        // The scene and its instance must both be gone before the next round, or OpenScreen could
        // hand back the old screen.
        LeaguesUIManager::LeaveLeaguesScene();
        Step(3);
        EXPECT_EQ(engine::SceneManager::GetSceneByName(kLeaguesSceneName), nullptr);
        EXPECT_EQ(LeaguesUIManager::Instance(), nullptr);
    }
}

// One loop drives four handlers through member pointers and compares the popup each one queues.
// The season and join handlers come afterwards because they ask for other windows, which are
// looked up by type name.
TEST_F(LeaguesScreen, StatusPopupsCarryTheirTextsAndClearThePendingStatus) {
    Club(5, "Owls");
    Myself({{"guild_id", 5}});
    LeaguesUIManager& screen = OpenScreen();
    const struct {
        const char* name;
        void (LeaguesUIManager::*call)();
        std::string title, message, button;
        bool clears;
    } cases[] = {
        {"removed", &LeaguesUIManager::OnRemovedFromGuild, "CLUB NOTICE", "You've been removed from your club.",
         "JOIN ANOTHER CLUB", true},
        {"leader", &LeaguesUIManager::OnBecameMaster, "CONGRATULATIONS!",
         "You are now the LEADER of your club!\nCongratulations!", "OK", true},
        {"co-leader", &LeaguesUIManager::OnBecameOfficer, "CONGRATULATIONS!",
         "You are now a CO-LEADER of your club!\nCongratulations!", "OK", true},
        {"request", &LeaguesUIManager::OnGotGuildInvite, "", "Join request successful!", "OK", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // QueuedPopup searches by type only, so a popup left from the previous row could be taken
        // for this row's.
        if (LeaguesWindowManager* windows = LeaguesWindowManager::Instance()) windows->CloseAllWindows();
        Step(30);
        // Each row starts with the same pending status, whatever its handler is about. A handler
        // that clears must leave none, while the join request must leave becameMaster untouched.
        Dao().statusChangeToShowThisSession = GuildStateChange::becameMaster;
        (screen.*c.call)();
        Step(30);
        KVMessagePopup* popup = QueuedPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->title->text(), c.title);
        EXPECT_EQ(popup->message->text(), c.message);
        // The popup has two buttons, but only the first may be active.
        ASSERT_EQ(popup->response_buttons.size(), 2u);
        EXPECT_TRUE(popup->response_buttons[0]->gameObject().activeSelf());
        EXPECT_FALSE(popup->response_buttons[1]->gameObject().activeSelf());
        EXPECT_EQ(popup->response_buttons_text[0]->text(), c.button);
        // Passes both when the popup has no close button and when it has a hidden one. The single
        // answer button is then the way out.
        EXPECT_FALSE(popup->close_button && popup->close_button->gameObject().activeSelf());
        EXPECT_EQ(Dao().statusChangeToShowThisSession,
                  c.clears ? GuildStateChange::none : GuildStateChange::becameMaster);
    }
    // The season's end asks for the result window and clears both marks.
    Dao().needToShowSeasonResultsThisSession = true;
    Dao().statusChangeToShowThisSession = GuildStateChange::seasonRollover;
    screen.OnSeasonRollover();
    EXPECT_FALSE(Dao().needToShowSeasonResultsThisSession);
    EXPECT_EQ(Dao().statusChangeToShowThisSession, GuildStateChange::none);
    EXPECT_TRUE(Queued("SeasonResult_Window"));
    CloseLeaguesWindows();
    // Joining (not creating) asks for the welcome window and shows my club.
    screen.OnGuildJoinSuccess(false);
    EXPECT_TRUE(screen.hasGuildContainer->activeSelf());
    EXPECT_TRUE(Queued("LeaguesWelcome_Window"));
    // Without this the welcome window of the join would still be queued, and the check after
    // OnGuildJoinSuccess(true) would find it.
    CloseLeaguesWindows();
    screen.OnGuildJoinSuccess(true);
    EXPECT_FALSE(Queued("LeaguesWelcome_Window"));
}

// The same error notification goes out twice and only reachabilityHost changes in between, so the
// popup has to depend on reachability and not on the error by itself.
TEST_F(LeaguesScreen, ConnectionLostOnlyWhileTheBackEndIsUnreachable) {
    App::networkManager = std::make_unique<harbrook::net::JsonApiRequester>("http://127.0.0.1:9", nullptr, false, std::nullopt, false);
    Myself({});
    OpenScreen();
    App::networkManager->reachabilityHost = "localhost";
    LeaguesManager::NOTIFY_API()->Notify(LeaguesNotifyType::OnError_Null_Response);
    Step(30);
    EXPECT_EQ(QueuedPopup(), nullptr) << "reachable: nothing shown";
    App::networkManager->reachabilityHost = "";
    LeaguesManager::NOTIFY_API()->Notify(LeaguesNotifyType::OnError_Null_Response);
    Step(30);
    KVMessagePopup* popup = QueuedPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title->text(), "CONNECTION LOST");
    EXPECT_EQ(popup->response_buttons_text[0]->text(), "RETURN HOME");
    // Answers with button 0, the one labelled RETURN HOME, without going through a tap. The steps
    // after it let the scene unload before it is looked up.
    popup->OnDialogClick(0);
    Step(3);
    EXPECT_EQ(engine::SceneManager::GetSceneByName(kLeaguesSceneName), nullptr) << "RETURN HOME leaves";
    // The fixture's TearDown does not reset the network manager, so the test that set it does so;
    // otherwise the next test would start with this one.
    App::networkManager.reset();
}

// The table checks the bare rule in MayControl, which returns whether a row acts and fills in the
// rank changes on offer. The second half checks that real rows follow it. A co-leader may act on a
// plain member but gets neither promote nor demote.
TEST_F(LeaguesScreen, ProfileRowsOpenTheEditorOrTheControlsByRole) {
    const struct {
        const char* name;
        bool leader, coLeader, theyLeader, theyCoLeader;
        bool acts, promote, demote;
    } cases[] = {
        {"leader on a member", true, false, false, false, true, true, false},
        {"leader on a co-leader", true, false, false, true, true, false, true},
        {"co-leader on a member", false, true, false, false, true, false, false},
        {"co-leader on a co-leader", false, true, false, true, false, false, false},
        {"co-leader on the leader", false, true, true, false, false, false, false},
        {"plain member", false, false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that flags filled in for one case cannot satisfy the next.
        LeaguesUIManager::MemberControls offered;
        EXPECT_EQ(LeaguesUIManager::MayControl(c.leader, c.coLeader, c.theyLeader, c.theyCoLeader, offered), c.acts);
        EXPECT_EQ(offered.promote, c.promote);
        EXPECT_EQ(offered.demote, c.demote);
    }
    auto club = Club(5, "Owls");
    Myself({{"guild_id", 5}, {"co_leader", true}});
    club->AddMember(Dao().MyProfileShared());
    auto other = std::make_shared<MXR::Social::Profile>();
    other->ServerId = 20;
    other->GuildServerId = 5;
    // Makes member 20 a co-leader, the role that both later taps on this row depend on.
    other->Officer = true;
    Dao().AddOrMergeKnownMember(other);
    club->AddMember(other);
    OpenScreen();
    engine::GameObject* row = engine::GameObject::Create("Row");
    LeaguesFlyoutManager& flyouts = *LeaguesFlyoutManager::Instance();
    auto controls = [&flyouts] { return flyouts.IsWindowInQueue<GuildMemberControlsFlyout>(); };
    // 11 is the id that Myself gives the player, so this row leads to the profile editor and not
    // to the member controls.
    LeaguesUIManager::ShowPlayerProfile(11, row);
    EXPECT_NE(flyouts.IsWindowInQueue<EditProfileFlyout>(), nullptr) << "my own row, whatever the role";
    flyouts.CloseAllWindows();
    Step();
    LeaguesUIManager::ShowPlayerProfile(20, row);
    EXPECT_EQ(controls(), nullptr) << "a co-leader on a co-leader";
    // Only the player's own role changes here, with the screen still open. The same row that
    // offered nothing a moment ago must now offer controls, so the role has to be read at the tap.
    Myself({{"guild_id", 5}, {"leader", true}});
    LeaguesUIManager::ShowPlayerProfile(20, row);
    ASSERT_NE(controls(), nullptr);
    EXPECT_EQ(controls()->currentProfile, Dao().GetGuildMember(20));
    EXPECT_FALSE(controls()->button_promote->gameObject().activeSelf()) << "a leader on a co-leader: demote only";
    EXPECT_TRUE(controls()->button_demote->gameObject().activeSelf());
    flyouts.CloseAllWindows();
    Step();
    // The player is still a leader and member 20 was controllable just above, so the missing row
    // is the only reason left for no controls.
    LeaguesUIManager::ShowPlayerProfile(20, nullptr);
    EXPECT_EQ(controls(), nullptr) << "no row, no controls";
}

// Later siblings are drawn over earlier ones, so the drawing order is checked through sibling
// indices.
TEST_F(LeaguesScreen, ASelectedTabIsDrawnAboveItsBarAndCannotBeTappedAgain) {
    engine::GameObject* parent = engine::GameObject::Create<engine::RectTransform>("Tabs");
    engine::GameObject* bar = engine::GameObject::Create<engine::RectTransform>("Bar", parent);
    engine::GameObject* underline = engine::GameObject::Create<engine::RectTransform>("Underline", parent);
    engine::GameObject* tabObject = engine::GameObject::Create<engine::RectTransform>("Tab", parent);
    engine::GameObject::Create<engine::RectTransform>("Other", parent);
    auto& toggle = tabObject->AddComponent<engine::Toggle>();
    auto& tab = tabObject->AddComponent<LeaguesTabsUI>();
    // The tab's own place among the four children: Bar 0, Underline 1, Tab 2, Other 3.
    tab.desiredSiblingIndex = 2;
    tab.tabsBar = &bar->transform();
    tab.tabUnderline = &underline->transform();
    Step();
    // Selecting moves three children to the end in the order bar, underline, tab. Other drops from
    // 3 to 0, which leaves Bar 1, Underline 2 and Tab 3.
    toggle.SetIsOn(true);
    EXPECT_EQ(tabObject->transform().GetSiblingIndex(), 3);
    EXPECT_EQ(underline->transform().GetSiblingIndex(), 2);
    EXPECT_EQ(bar->transform().GetSiblingIndex(), 1);
    EXPECT_FALSE(toggle.interactable());
    // Switching off from code must still work while the toggle refuses taps; it returns the tab to
    // index 2 and makes it tappable again.
    toggle.SetIsOn(false);
    EXPECT_EQ(tabObject->transform().GetSiblingIndex(), 2);
    EXPECT_TRUE(toggle.interactable());
}

// UpdateButton is checked first, over the combinations of club and reward, then the press, then
// the collect step. They share the one button and the static data, so the order of the later
// blocks matters.
TEST_F(LeaguesScreen, EntryButtonShowsTheClubAndTakesThePlayerIn) {
    auto* object = engine::GameObject::Create<engine::RectTransform>("LeaguesButton");
    auto& networked = object->AddComponent<UGUINetworkedButton>();
    auto& label = engine::GameObject::Create<engine::RectTransform>("Label", object)->AddComponent<engine::Text>();
    auto& picture = engine::GameObject::Create<engine::RectTransform>("Club", object)->AddComponent<engine::Image>();
    auto& fallback = engine::GameObject::Create<engine::RectTransform>("Default", object)->AddComponent<engine::Image>();
    engine::GameObject* marker = engine::GameObject::Create<engine::RectTransform>("Reward", object);
    auto& button = object->AddComponent<LeaguesEntryButton>();
    button.networkedButton = &networked;
    button.labelText = &label;
    button.clubAvatarImage = &picture;
    button.defaultImage = &fallback;
    button.rewardAvailableTooltip = marker;
    button.disablesButton = false;
    int entered = 0;
    button.onLeaguesEntryAction = [&entered] { ++entered; };
    Step();

    // The reward is text because it is parsed into a Decimal. 150 shows the marker, while 0 and -1
    // both keep it hidden. The openDirectly value written for a club member, 1, is the one that
    // makes the screen open on the club itself.
    const struct {
        const char* name;
        bool club;
        const char* reward;
        std::string label;
        int openDirectly;
        bool marker;
    } cases[] = {
        {"with a club", true, "0", "Owls", 1, false},
        {"without a club", false, "0", "LEAGUE", -1, false},
        {"a season reward waits", true, "150", "Owls", 1, true},
        {"the reward marker -1", false, "-1", "LEAGUE", -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.club) Club(5, "Owls");
        Myself({{"guild_id", c.club ? 5 : -1}});
        Dao().SeasonRewardAmount = engine::Decimal::Parse(c.reward);
        button.UpdateButton();
        EXPECT_EQ(label.text(), c.label);
        EXPECT_EQ(picture.gameObject().activeSelf(), c.club);
        EXPECT_EQ(fallback.gameObject().activeSelf(), !c.club);
        EXPECT_EQ(LeaguesUIManager::openDirectlyToContainer, c.openDirectly);
        EXPECT_EQ(marker->activeSelf(), c.marker);
    }

    // Connected with a club: the lobby's access point and the loading popup.
    Club(5, "Owls");
    Myself({{"guild_id", 5}});
    button.OnConnectionClick(true);
    EXPECT_EQ(AmplitudePluginHelper::lastFeatureAccessPoint,
              AmplitudePluginHelper::FeatureAccessPoints::leagues_lobby_theleague_button);
    EXPECT_EQ(entered, 1);
    // The same press now reports the gameplay access point instead of the lobby's; gameButton
    // alone makes the difference.
    button.gameButton = true;
    button.OnConnectionClick(true);
    EXPECT_EQ(AmplitudePluginHelper::lastFeatureAccessPoint,
              AmplitudePluginHelper::FeatureAccessPoints::leagues_gameplay_leagues_button);
    // Without a club: a reward marker of -1 becomes 0, the title's entry runs.
    Myself({{"guild_id", -1}});
    Dao().SeasonRewardAmount = engine::Decimal::MinusOne;
    button.OnConnectionClick(true);
    EXPECT_EQ(Dao().SeasonRewardAmount, engine::Decimal(0));
    // The counter is never set back: two presses with a club and this one without make 3.
    EXPECT_EQ(entered, 3);

    // The collect step credits only an amount above 0.
    const engine::Decimal coins = App::player->credits;
    Dao().DailyRewardAmount = engine::Decimal::MinusOne;
    button.OnCollectAnimationEnd();
    EXPECT_EQ(App::player->credits, coins) << "the new-day marker is no reward";
    Dao().DailyRewardAmount = 25;
    button.OnCollectAnimationEnd();
    EXPECT_EQ(App::player->credits, coins + engine::Decimal(25));
    // The amount is used up once credited, so a second end of the animation would not pay the 25
    // again.
    EXPECT_EQ(Dao().DailyRewardAmount, engine::Decimal(0));
}

TEST_F(LeaguesScreen, RowsColourRanksAndShowSeasonRewards) {
    // Tier numbers fall as clubs rise. Rank 2 is promoted from tier 15 but stays Normal in tier 1,
    // which has nothing above it. Rank 12 is demoted from tiers 14 and 1 but not from 15, the
    // lowest. Rank 3 in tier 7 lies just outside promotion.
    const struct {
        int tier, rank;
        LeaguesUIGuildGridItem::RankZone zone;
    } zones[] = {
        {15, 2, LeaguesUIGuildGridItem::RankZone::Promotion}, {1, 2, LeaguesUIGuildGridItem::RankZone::Normal},
        {15, 12, LeaguesUIGuildGridItem::RankZone::Normal},   {14, 12, LeaguesUIGuildGridItem::RankZone::Demotion},
        {7, 3, LeaguesUIGuildGridItem::RankZone::Normal},     {1, 12, LeaguesUIGuildGridItem::RankZone::Demotion},
    };
    for (const auto& z : zones) {
        SCOPED_TRACE(testing::Message() << "tier " << z.tier << " rank " << z.rank);
        EXPECT_EQ(LeaguesUIGuildGridItem::ZoneOf(z.tier, z.rank), z.zone);
    }
    // Rank 4 in tier 15 earns the second reward category of Bronze_VI, which also ties the number
    // 15 to that tier name.
    EXPECT_EQ(LeaguesUIGuildGridItem::SeasonRewardFor(15, 4),
              LeaguesEconomy::GetSeasonRewardForTier(GuildTier::Bronze_VI).GetCategory2Reward());

    engine::GameObject* row = engine::Templates::Instantiate(LeaguesUIGuildListView::kRowTemplate);
    ASSERT_NE(row, nullptr) << "the row template is registered";
    auto* item = row->GetComponent<LeaguesUIGuildGridItem>();
    // Tier 14 can both promote and demote, so this club at rank 2 and the next one at rank 12
    // differ in rank alone. The same row is reused, so the second update must also undo the first.
    auto green = Club(6, "Greens", 14, 2);
    item->UpdateUIFromGuild(green, true, false);
    EXPECT_EQ(item->Rank->text(), "<color=#00FF01>2</color>");
    EXPECT_TRUE(item->up_arrow_promotion->activeSelf());
    EXPECT_FALSE(item->down_arrow_demotion->activeSelf());
    auto red = Club(7, "Reds", 14, 12);
    item->UpdateUIFromGuild(red, true, false);
    EXPECT_EQ(item->Rank->text(), "<color=#FD0000>12</color>");
    EXPECT_TRUE(item->down_arrow_demotion->activeSelf());
    // Player text shows as typed.
    auto odd = Club(8, "<size=200>Big</size>", 15, 0);
    item->UpdateUIFromGuild(odd, false, true);
    // The label holds the escaped form, so it is compared with Literal of the name and not with
    // the name itself.
    EXPECT_EQ(item->GuildNameText->text(), engine::rich_text::Literal("<size=200>Big</size>"));
    // An id of -1 stands for no club: the row hides itself instead of keeping the last club's
    // data. This comes last because it switches the row off.
    item->UpdateUIFromGuild(-1, false, true);
    EXPECT_FALSE(row->activeSelf());
}

TEST_F(LeaguesScreen, LiteralSpansShowTagsAsTyped) {
    const struct {
        // The third string closes a noparse span itself. Escaping that merely wrapped the text in
        // a noparse pair would end there and let the color tag take effect.
        const char* typed;
    } cases[] = {{"<size=200>Big</size>"}, {"<b>bold</b>"}, {"a</noparse><color=red>b"}, {"plain"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        engine::render::TextSettings settings;
        // With rich text off, tags would appear as typed anyway and the test would prove nothing.
        settings.richText = true;
        // The wide box and the overflow setting keep each string on one line, so the comparison is
        // about tags and not about wrapping.
        settings.size = {4000, 200};
        settings.horizontalOverflow = engine::render::HorizontalOverflow::Overflow;
        const auto layout = engine::render::LayoutText(engine::rich_text::Literal(c.typed), settings);
        EXPECT_EQ(layout.plainText, c.typed);
    }
}

TEST_F(LeaguesScreen, ADropdownListsItsOptionsAndATapChoosesOne) {
    auto* object = engine::GameObject::Create<engine::RectTransform>("Choice");
    auto& dropdown = object->AddComponent<engine::Dropdown>();
    auto& caption = engine::GameObject::Create<engine::RectTransform>("Caption", object)->AddComponent<engine::Text>();
    dropdown.options = {"NONE", "500", "1000"};
    // Attaching the caption must fill it at once with the current option, index 0, before the list
    // has ever been shown.
    dropdown.SetCaptionText(&caption);
    std::vector<int> heard;
    dropdown.onValueChanged().AddListener([&heard](int v) { heard.push_back(v); });
    EXPECT_EQ(caption.text(), "NONE");
    dropdown.Show();
    ASSERT_EQ(dropdown.OptionObjects().size(), 3u);
    // A press on option 1 does three things: it sets the value, updates the caption and closes the
    // list.
    dropdown.OptionObjects()[1]->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(dropdown.value(), 1);
    EXPECT_EQ(caption.text(), "500");
    EXPECT_FALSE(dropdown.IsExpanded());
    // Setting the current value again tells the listener nothing. 9 is clamped to the last index,
    // 2, and is heard as 2, so the listener ends with 1 from the tap and 2 from the clamp.
    dropdown.SetValue(1);
    dropdown.SetValue(9);
    EXPECT_EQ(dropdown.value(), 2) << "clamped to the options";
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
}

TEST_F(LeaguesScreen, ListsAndTheFormFollowTheirModes) {
    Myself({{"guild_id", -1}});
    Club(6, "Otters");
    Club(7, "Otter Pop");
    Club(8, "Pandas");
    LeaguesUIManager& screen = OpenScreen();
    auto lists = engine::Object::FindObjectsOfType<LeaguesUIGuildListView>(true);
    LeaguesUIGuildListView* search = nullptr;
    // Several lists share this component type, so the search list is picked by its viewType.
    for (auto* list : lists)
        if (list->viewType == GuildsListType::search) search = list;
    ASSERT_NE(search, nullptr);
    engine::GameObject::Find("SEARCHTab")->GetComponent<engine::Toggle>()->SetIsOn(true);
    Step();
    // Pandas contains an "a", so finding no visible row shows that a single letter is refused as a
    // search, not that nothing matched.
    search->SetSearchTerm("a");
    Step(40);
    // The list keeps its 25 row objects and switches them on and off, which is why the test counts
    // active rows and not the size of the list.
    ASSERT_EQ(search->memberGridItems.size(), 25u);
    int shown = 0;
    for (const auto& r : search->memberGridItems) shown += r && r->activeSelf();
    EXPECT_EQ(shown, 0) << "one letter hides all 25 rows";
    // Two letters are enough to search. "ot" finds Otters and Otter Pop despite the capital O and
    // leaves out Pandas, so 2 rows show.
    search->SetSearchTerm("ot");
    Step(60);
    shown = 0;
    for (const auto& r : search->memberGridItems) shown += r && r->activeSelf();
    EXPECT_EQ(shown, 2);

    // Creating with too few coins opens the store with the club-creation point.
    LeaguesUICreateGuildView* form = engine::Object::FindObjectOfType<LeaguesUICreateGuildView>(true);
    ASSERT_NE(form, nullptr);
    // One coin amount that must fall short of the price of a club, so the press has to lead to the
    // store.
    App::player->credits = 119;
    // Opening the screen may already have sent requests, so the size is compared with this one and
    // not with zero.
    const size_t before = sent.size();
    form->CreateClubButtonPressed();
    EXPECT_EQ(PurchaseProxy::CurrentPurchasePoint(), TrackerPurchasePoints::Club_Create_OOC);
    EXPECT_EQ(sent.size(), before) << "nothing sent";
    (void)screen;
}

// The form is built by hand with just the two input fields, and ending an edit is triggered
// through onEndEdit, as leaving a field would do.
TEST_F(LeaguesScreen, EditingMyClubSavesChangesOnceAndRefusesAnEmptyName) {
    Club(5, "Owls")->Motto = "Hoot";
    Myself({{"guild_id", 5}, {"leader", true}});
    auto* object = engine::GameObject::Create<engine::RectTransform>("Edit");
    auto& form = object->AddComponent<LeaguesUICreateGuildView>();
    // Set before Step, so that the form starts in edit mode and fills clubName from the player's
    // own club.
    form.editClubMode = true;
    auto& name = engine::GameObject::Create<engine::RectTransform>("Name", object)->AddComponent<engine::InputField>();
    auto& motto = engine::GameObject::Create<engine::RectTransform>("Motto", object)->AddComponent<engine::InputField>();
    form.nameInputField = &name;
    form.mottoInputField = &motto;
    std::vector<std::string> messages;
    // Collects the messages in a list, so the refusal can be read without showing a flyout.
    form.showMessageFlyout = [&messages](const std::string& m) { messages.push_back(m); };
    Step();
    EXPECT_EQ(form.clubName, "Owls");
    // Counts requests to the club's exact address; the chat requests of the same club have a
    // longer one and are left out.
    auto saves = [&] {
        return std::count_if(sent.begin(), sent.end(), [](const Sent& s) { return s.uri == "/api/league/clubs/5"; });
    };
    const auto before = saves();
    // Changing the text and ending the edit must together give one save, not one each.
    motto.SetText("Hoot hoot");
    motto.onEndEdit().Invoke(motto.text());
    EXPECT_EQ(saves(), before + 1);
    // An empty name adds no request, so the count stays at the one save of the motto, and the
    // player gets a message instead.
    name.SetText("");
    name.onEndEdit().Invoke(name.text());
    EXPECT_EQ(saves(), before + 1);
    // Stops the test here if no message came, since back() on an empty vector is undefined.
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "Club requires a name.");
}

}  // namespace
