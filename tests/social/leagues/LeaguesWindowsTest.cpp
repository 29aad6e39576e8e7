// The leagues' smaller windows on the leagues screen's scripted server: the
// wait and error messages, the welcome and its tour, the club options, the
// season rewards, the season result and begin windows, the benefits window
// and the loading popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/app/NotificationCenter.h"
#include "core/app/SceneDictator.h"
#include "core/net/NetworkConnectivityPinger.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resources/Templates.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Toggle.h"
#include "services/AmplitudePluginHelper.h"
#include "services/Tracker.h"
#include "core/app/TrackerManager.h"
#include "social/leagues/AvatarSlotUGUI.h"
#include "social/leagues/ClubEdit_Window.h"
#include "social/leagues/ClubLevelContribution_Window.h"
#include "social/leagues/GuildTier.h"
#include "social/leagues/KVLeaguesBenefitsWindow.h"
#include "social/leagues/KVLeaguesLoadingPopup.h"
#include "social/leagues/LeaguesEconomy.h"
#include "social/leagues/LeaguesEntryButton.h"
#include "social/leagues/LeaguesUIGuildListView.h"
#include "social/leagues/LeaguesFlyoutManager.h"
#include "social/leagues/LeaguesInfoWindows.h"
#include "social/leagues/LeaguesMessageWindows.h"
#include "social/leagues/LeaguesUIClubWidgets.h"
#include "social/leagues/LeaguesUIGuildTierDisplay.h"
#include "social/leagues/LeaguesWelcomeWindows.h"
#include "social/leagues/Profile.h"
#include "social/leagues/SeasonWindows.h"
#include "tests/social/leagues/LeaguesScreenFixture.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/widgets/UGUIMonolithTutorialHighlights.h"
#include "ui/windows/JNXWindowQueueController.h"

namespace {

using namespace leagues_test;
using engine::Decimal;
using engine::GameObject;
using MXR::Social::Profile;

// Parses with the invariant culture, so "12.7" reads as twelve and seven tenths whatever the
// machine's locale, and stays a decimal value with no binary rounding.
Decimal Dec(const char* text) { return Decimal::Parse(text, engine::NumberStyles::Number, engine::Culture::Invariant()); }

// The main quiz with its season rewards paid in coins.
class CoinRewardsTitle : public ZBLMetaGameBehavior {
public:
    // The title is picked by assigning one of these to the app behavior's metaGameBehavior. With
    // true, the season reward is paid into credits and the result window has no gem animation
    // control.
    bool leaguesRewardsCoins() const override { return true; }
};

// A slot that keeps whom it was set up with.
class RecordingSlot : public AvatarSlotUGUI {
public:
    // Doesn't call the base Setup, so nothing is drawn. Each call adds one entry to both lists,
    // which keeps them the same length and makes the size of ids the number of times the slot was
    // filled.
    void Setup(const Profile& profile) override {
        ids.push_back(profile.ServerId);
        avatars.push_back(profile.AvatarId);
    }
    std::vector<int> ids, avatars;
};

// Collects the names of tracked events so a test can count them. The list grows until a test
// clears it, and the looped collecting test does so before each round.
class SeasonEvents : public Tracker {
public:
    SeasonEvents() { AddEventPattern("Leagues .*"); }
    void trackEvent(const std::string& eventName, const Json&) override { names.push_back(eventName); }
    int Count(const std::string& name) const { return static_cast<int>(std::count(names.begin(), names.end(), name)); }
    std::vector<std::string> names;
};

// Shared base for the tests below. Its helpers open windows through the leagues queue, build my
// club in the data object and read what a window shows; each call to Step is what lets queued
// windows appear or go away.
class LeaguesWindows : public LeaguesScreenFixture {
protected:
    void SetUp() override {
        LeaguesScreenFixture::SetUp();
        // Registers the address of a member, so the tracker manager holds a pointer that is valid
        // just as long as this fixture object lives.
        TrackerManager::Instance()->addTracker(&events);
    }
    void TearDown() override {
        // The tracker goes first, while the fixture still exists, because the manager was given a
        // raw address. The loading popup's statics and the last ping result outlive a test object,
        // so they are reset here or the next test would start with them.
        TrackerManager::Instance()->removeTracker(&events);
        KVLeaguesLoadingPopup::ResetStatics();
        NetworkConnectivityPinger::_LastPingSuccess = false;
        LeaguesScreenFixture::TearDown();
    }
    // My club (id 5, tier `tier`) with me (11) and `others` more members.
    std::shared_ptr<Guild> MyClub(int tier = 10, std::vector<std::shared_ptr<Profile>> others = {}) {
        auto club = Club(5, "Owls", tier, 3);
        club->maximumMembers = 30;
        // The profile's guild_id has to match the club's id 5 given above, since that is what ties
        // me to this club.
        Myself(Json{{"guild_id", 5}, {"points", 40}});
        club->AddMember(Dao().MyProfileShared());
        for (auto& member : others) club->AddMember(member);
        // The count is a field of its own and doesn't follow the member list. It is set after
        // everyone is added: me plus one other gives 2.
        club->MemberCount = static_cast<int>(club->members.size());
        return club;
    }
    // Makes a profile that exists only in the caller's hands until it is added to a club. The
    // social flag lands in UseFacebook, which the welcome window sorts by; the club id is the one
    // MyClub uses.
    static std::shared_ptr<Profile> Member(int id, int avatar, bool social) {
        auto p = std::make_shared<Profile>();
        p->ServerId = id;
        p->AvatarId = avatar;
        p->UseFacebook = social;
        p->GuildServerId = 5;
        return p;
    }
    // Opens `T` through the leagues window queue, past the activation delay.
    template <class T>
    T* Open(bool showNext = false) {
        // Gives null when there is no leagues window manager. The window has already had fifteen
        // frames by the time it is returned, so a test that must act before activation calls
        // ShowUGUIMonolith itself instead.
        LeaguesWindowManager* windows = LeaguesWindowManager::Instance();
        T* window = windows ? windows->ShowUGUIMonolith<T>(showNext) : nullptr;
        Step(15);
        return window;
    }
    // The shown window of type T, or none.
    template <class T>
    static T* Shown() {
        // Skips windows that exist but are inactive, such as those still waiting in a queue or
        // already closed. If several are active, the first one found is returned.
        for (T* w : engine::Object::FindObjectsOfType<T>())
            if (w->isActiveAndEnabled()) return w;
        return nullptr;
    }
    template <class T>
    static bool Queued() {
        // Looks in the leagues window queue, not the flyout queue, and answers false when there is
        // no manager at all.
        LeaguesWindowManager* windows = LeaguesWindowManager::Instance();
        return windows && windows->IsWindowInQueue<T>() != nullptr;
    }
    static void CloseAll() {
        // Empties both the window and the flyout queue. Callers step some frames afterwards, so
        // the closed windows are out of the way before the next case opens its own.
        if (LeaguesWindowManager* windows = LeaguesWindowManager::Instance()) windows->CloseAllWindows();
        if (LeaguesFlyoutManager* flyouts = LeaguesFlyoutManager::Instance()) flyouts->CloseAllWindows();
    }
    // What a tier display shows: the top tier in its own text, the others coloured.
    // What a tier display shows on screen (empty when neither of its texts is visible).
    static std::string ShownTier(const LeaguesUIGuildTierDisplay& display) {
        // Tests activeInHierarchy instead of activeSelf, so a text whose parent is hidden counts
        // as not shown. When both texts are visible, the text mesh is the one read.
        if (display.tierNameTextMesh && display.tierNameTextMesh->gameObject().activeInHierarchy())
            return display.tierNameTextMesh->text();
        if (display.tierNameText && display.tierNameText->gameObject().activeInHierarchy())
            return display.tierNameText->text();
        return {};
    }
    // The expected counterpart of ShownTier. Tier 1 has a plain localized name, while tiers from 2
    // on carry colour markup, so the two can be compared as whole strings.
    static std::string TierText(int tier) {
        return tier == 1 ? GuildTierLoc::GetLocalizedTier(GuildTier(1)) : LeaguesUIGuildTierDisplay::ColouredTierName(tier);
    }
    // Posts by raw name with no sender, which lets a test send names such as
    // "DisplayLeaguesErrorPopup" that it doesn't hold as a LeaguesNotifyType.
    static void Post(const char* name) { NotificationCenter::DefaultCenter()->PostNotification(nullptr, name); }
    SeasonEvents events;
};

// ---- wait and error windows ----

TEST_F(LeaguesWindows, AWaitWindowClosesOnlyOnWhatItAwaitsOrOnAnyLeaguesError) {
    OpenScreen();
    // Each row pairs what the window waits for with what comes in. The IGNORE rows show the two
    // sides of it: an ordinary update leaves the window open, yet an error still closes it.
    const struct {
        LeaguesNotifyType awaited;
        const char* arrived;
        bool closes;
    } cases[] = {
        {LeaguesNotifyType::OnMyGuildUpdate, "OnMyProfileUpdate", false},
        {LeaguesNotifyType::OnMyGuildUpdate, "OnMyGuildUpdate", true},
        {LeaguesNotifyType::OnMyProfileUpdate, "OnMyProfileUpdate", true},
        {LeaguesNotifyType::OnMyProfileUpdate, "OnGuildMembersUpdate", false},
        {LeaguesNotifyType::OnGuildMembersUpdate, "OnGuildMembersUpdate", true},
        {LeaguesNotifyType::OnDataUpdate, "OnDataUpdate", true},
        {LeaguesNotifyType::OnDataUpdate, "OnMyGuildChatUpdate", false},
        {LeaguesNotifyType::IGNORE, "OnMyGuildUpdate", false},
        {LeaguesNotifyType::OnMyGuildUpdate, "OnError_Null_Response", true},
        {LeaguesNotifyType::IGNORE, "DisplayLeaguesErrorPopup", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(LeaguesNotifyName(c.awaited)) + " <- " + c.arrived);
        auto* wait = Open<Wait_Window>();
        ASSERT_NE(wait, nullptr);
        wait->ShowError("Hold on", "PLEASE WAIT", c.awaited);
        EXPECT_EQ(wait->message->text(), "Hold on");
        // Both answer buttons and the close button are hidden, so the player has no way to dismiss
        // the message and a notification has to do it.
        EXPECT_FALSE(wait->response_buttons[0]->gameObject().activeSelf());
        EXPECT_FALSE(wait->response_buttons[1]->gameObject().activeSelf());
        EXPECT_FALSE(wait->close_button->gameObject().activeSelf());
        // A closed window may be destroyed or just deactivated. The Ref turns empty on
        // destruction, where the raw pointer would dangle, so both outcomes can be checked with
        // one condition.
        engine::Ref<Wait_Window> ref(wait);
        Post(c.arrived);
        Step(2);
        EXPECT_EQ(!ref || !ref->gameObject().activeSelf(), c.closes);
        if (ref && !c.closes) {
            EXPECT_EQ(ref->waitForNotificationtype, c.awaited);
        }
        // The rows that expect no close leave their window open. It must be gone before the next
        // row, or the next wait window would queue behind it.
        CloseAll();
        Step(15);
    }
}

TEST_F(LeaguesWindows, AnAwaitedReplyBeforeTheWaitWindowShowsStillClosesIt) {
    OpenScreen();
    // Queued directly, without Open, because Open steps enough frames to show the window and the
    // point here is a reply that comes in while it is still inactive.
    auto* wait = LeaguesFlyoutManager::Instance()->ShowUGUIMonolith<Wait_Window>(true);
    ASSERT_NE(wait, nullptr);
    wait->ShowError("Joining", "PLEASE WAIT", LeaguesNotifyType::OnMyGuildUpdate);
    ASSERT_FALSE(wait->gameObject().activeSelf()) << "not shown yet";
    engine::Ref<Wait_Window> ref(wait);
    Post("OnMyGuildUpdate");
    Step(20);
    EXPECT_TRUE(!ref || !ref->gameObject().activeSelf());
    // A window that was answered early must also leave the flyout queue. If it stayed there
    // inactive, later flyouts would wait behind it.
    EXPECT_EQ(LeaguesFlyoutManager::Instance()->GetActiveAndQueuedWindowCount(), 0) << "the queue moved on";
}

TEST_F(LeaguesWindows, LeavingAndJoiningShowTheirWaitMessagesAsFlyouts) {
    OpenScreen();
    MyClub();
    // The same manager call serves leaving and joining. With -1 there is no club to go to, so it
    // first asks a question; the wait message comes after answer 1, the confirming button.
    manager->OnLeaveGuildClicked(-1, false);
    Step(15);
    KVMessagePopup* question = QueuedPopup();
    ASSERT_NE(question, nullptr);
    question->OnDialogClick(1);
    Step(15);
    auto* wait = LeaguesFlyoutManager::Instance()->GetWindow<Wait_Window>();
    ASSERT_NE(wait, nullptr);
    EXPECT_TRUE(wait->gameObject().activeSelf());
    EXPECT_EQ(wait->message->text(), "Leaving your Club.\nPlease Wait...");
    EXPECT_EQ(wait->waitForNotificationtype, LeaguesNotifyType::OnMyProfileUpdate);
    engine::Ref<Wait_Window> leaving(wait);
    // My club's update comes first on purpose. Leaving waits for the profile, so this one must
    // pass without closing the window; the joining half below waits for the opposite one.
    LeaguesManager::NOTIFY_API()->Notify(LeaguesNotifyType::OnMyGuildUpdate);
    Step(2);
    ASSERT_TRUE(leaving && leaving->gameObject().activeSelf()) << "not what leaving waits for";
    LeaguesManager::NOTIFY_API()->Notify(LeaguesNotifyType::OnMyProfileUpdate);
    Step(2);
    EXPECT_TRUE(!leaving || !leaving->gameObject().activeSelf());

    // Joining an open club waits for my club.
    Myself(Json{{"guild_id", -1}});
    Club(8, "Otters")->InviteRequired = false;
    Step(15);
    // With no current club there is nothing to confirm: the wait message for club 8 appears
    // without a question being answered.
    manager->OnLeaveGuildClicked(8, false);
    Step(15);
    auto* joining = LeaguesFlyoutManager::Instance()->GetWindow<Wait_Window>();
    ASSERT_NE(joining, nullptr);
    EXPECT_EQ(joining->message->text(), "Joining Club.\nPlease Wait...");
    EXPECT_EQ(joining->waitForNotificationtype, LeaguesNotifyType::OnMyGuildUpdate);
}

TEST_F(LeaguesWindows, TheErrorWindowIsAMessagePopupOfItsOwnType) {
    OpenScreen();
    // The trailing newline is deliberate input: the window must show the message exactly as given,
    // without trimming it.
    manager->DisplayError("Club is full\n", "ERROR");
    Step(15);
    auto* error = Shown<LeaguesError_Window>();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->title->text(), "ERROR");
    EXPECT_EQ(error->message->text(), "Club is full\n");
    EXPECT_EQ(error->response_buttons_text[0]->text(), "OK");
    error->OnDialogClick(0);
    Step(15);
    EXPECT_EQ(Shown<LeaguesError_Window>(), nullptr);
}

// ---- welcome and tour ----

TEST_F(LeaguesWindows, TheWelcomeListsOtherMembersPlainFirstThenFillsWithStrangers) {
    Myself(Json{{"guild_id", 5}});
    auto club = std::make_shared<Guild>();
    club->ServerId = 5;
    club->AddMember(Member(30, 4, true));
    club->AddMember(Dao().MyProfileShared());
    club->AddMember(Member(31, 6, false));
    club->AddMember(Member(32, 7, true));
    club->AddMember(Member(33, 8, false));
    const auto shown = LeaguesWelcome_Window::WelcomingMembers(*club, Dao().MyId, 5);
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0]->ServerId, 31);
    EXPECT_EQ(shown[1]->ServerId, 33);
    EXPECT_EQ(shown[2]->ServerId, 30);
    EXPECT_EQ(shown[3]->ServerId, 32);
    EXPECT_EQ(shown[4]->ServerId, 0) << "a stranger";
    EXPECT_FALSE(shown[4]->UseFacebook);
    for (const auto& p : shown) EXPECT_NE(p->ServerId, Dao().MyId);
    // More members than slots: the first ones in that order.
    const auto two = LeaguesWelcome_Window::WelcomingMembers(*club, Dao().MyId, 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0]->ServerId, 31);
    EXPECT_EQ(two[1]->ServerId, 33);
}

TEST_F(LeaguesWindows, TheWelcomeNamesTheClubAndItsSlotsNeverShowMe) {
    OpenScreen();
    MyClub(10, {Member(30, 4, false)});
    // Queued but not yet shown, which leaves time to swap the avatar slots before the window fills
    // them. Open would have stepped past that moment.
    auto* welcome = LeaguesWindowManager::Instance()->ShowUGUIMonolith<LeaguesWelcome_Window>(false);
    ASSERT_NE(welcome, nullptr);
    ASSERT_EQ(welcome->friendAvatars.size(), 5u);
    // Slots that keep whom they were set up with.
    std::vector<RecordingSlot*> slots;
    for (auto& slot : welcome->friendAvatars) {
        auto& recording = slot->gameObject().AddComponent<RecordingSlot>();
        // The loop variable is a reference, so this repoints the window's own slot entry. The
        // window then calls Setup on the recorder when it shows.
        slot = &recording;
        slots.push_back(&recording);
    }
    Step(15);
    ASSERT_TRUE(welcome->gameObject().activeSelf());
    EXPECT_EQ(welcome->descriptionText->text(), "The team members of Owls welcome you to the club!");
    // One other member, 30, is available for five slots. It takes the first and the remaining four
    // get strangers; comparing the whole list also shows the slot was set up exactly once.
    EXPECT_EQ(slots[0]->ids, std::vector<int>{30});
    EXPECT_EQ(slots[0]->avatars, std::vector<int>{4});
    for (size_t i = 1; i < slots.size(); ++i) {
        ASSERT_EQ(slots[i]->ids.size(), 1u);
        EXPECT_EQ(slots[i]->ids[0], 0) << "a stranger, never me";
        // A stranger's avatar isn't fixed, so the check stops at it being a non-negative number.
        EXPECT_GE(slots[i]->avatars[0], 0);
    }
    // TOUR: the tour next, the welcome closed.
    engine::Ref<LeaguesWelcome_Window> ref(welcome);
    welcome->tourButton->onClick().Invoke();
    Step(15);
    EXPECT_TRUE(!ref || !ref->gameObject().activeSelf());
    EXPECT_NE(Shown<LeaguesTutorial_Window>(), nullptr);
}

TEST_F(LeaguesWindows, WithoutAClubTheWelcomeLogsAndClosesAtTheEndOfTheFrame) {
    OpenScreen();
    auto* welcome = LeaguesWindowManager::Instance()->ShowUGUIMonolith<LeaguesWelcome_Window>(false);
    ASSERT_NE(welcome, nullptr);
    engine::Ref<LeaguesWelcome_Window> ref(welcome);
    // Until it shows, nothing; the frame it shows in ends with its close.
    int frames = 0;
    // The window is expected to show and close within one frame, so the loop may never see it
    // active. It ends when the window is destroyed, or after 30 frames if it is just left
    // inactive; the single log entry below proves it did show once.
    while (ref && !ref->gameObject().activeSelf() && frames < 30) {
        Step();
        ++frames;
    }
    EXPECT_EQ(LogCount(engine::LogLevel::Error, LeaguesWelcome_Window::kNoClub), 1);
    EXPECT_TRUE(!ref || !ref->gameObject().activeSelf());
}

TEST_F(LeaguesWindows, TheTourLiftsEachStopUnderItsPageAndTapsThroughTheTabs) {
    LeaguesUIManager& screen = OpenScreen();
    MyClub(10, {Member(30, 4, false)});
    screen.ShowHasGuildContainer();
    Step(2);
    ASSERT_EQ(screen.tutorialHighlights.size(), 6u);
    std::vector<engine::Transform*> homes;
    // The parents are recorded before the tour opens, because opening it already moves the first
    // stop onto the first page.
    for (const auto& stop : screen.tutorialHighlights) homes.push_back(stop->transform().parent());
    auto* tour = Open<LeaguesTutorial_Window>();
    ASSERT_NE(tour, nullptr);
    ASSERT_EQ(tour->pages.size(), 6u);
    // Stops 2, 4 and 5 are tab toggles as well as highlights. Tapping through their pages has to
    // switch the tab too, which is checked after each tap below.
    auto* membersTab = screen.tutorialHighlights[2]->GetComponent<engine::Toggle>();
    auto* chatTab = screen.tutorialHighlights[4]->GetComponent<engine::Toggle>();
    auto* clubTab = screen.tutorialHighlights[5]->GetComponent<engine::Toggle>();
    ASSERT_TRUE(membersTab && chatTab && clubTab);
    engine::Ref<LeaguesTutorial_Window> ref(tour);
    for (int page = 0; page < 6; ++page) {
        SCOPED_TRACE(page);
        // The raw tour pointer is used throughout the loop, so each round first makes sure the
        // window still exists.
        ASSERT_TRUE(ref);
        EXPECT_EQ(tour->currPageIndex, page);
        GameObject& shownPage = *tour->pages[page];
        EXPECT_TRUE(shownPage.activeSelf());
        for (int other = 0; other < 6; ++other)
            if (other != page) {
                EXPECT_FALSE(tour->pages[other]->activeSelf());
            }
        engine::Transform& stop = screen.tutorialHighlights[page]->transform();
        EXPECT_EQ(stop.parent(), &shownPage.transform()) << "lifted onto the page";
        EXPECT_EQ(stop.GetSiblingIndex(), 0);
        // The blocker must lie exactly over the lifted stop, so that a tap on the stop lands on
        // the tour and not on the real control. Position, size, anchor and pivot are compared
        // because they have to agree together for the two rectangles to coincide.
        auto* blocker = tour->blockerButton->gameObject().GetComponent<engine::RectTransform>();
        auto* lifted = stop.gameObject().GetComponent<engine::RectTransform>();
        EXPECT_EQ(tour->blockerButton->transform().parent(), &shownPage.transform());
        EXPECT_EQ(blocker->anchoredPosition(), lifted->anchoredPosition());
        EXPECT_EQ(blocker->sizeDelta(), lifted->sizeDelta());
        EXPECT_EQ(blocker->anchorMin(), lifted->anchorMin());
        EXPECT_EQ(blocker->pivot(), lifted->pivot());
        // On a page that highlights a tab the background is not clickable, so the player has to
        // tap the tab itself to go on. On the other pages a tap on the background is allowed.
        EXPECT_EQ(tour->bgButton->interactable(), !LeaguesTutorial_Window::PageHighlightsATab(page));
        tour->blockerButton->onClick().Invoke();
        Step(2);
        if (page == 2) {
            EXPECT_TRUE(membersTab->isOn());
        }
        if (page == 4) {
            EXPECT_TRUE(chatTab->isOn());
        }
        if (page == 5) {
            EXPECT_TRUE(clubTab->isOn());
        }
        // The stop is back under its recorded parent as soon as the tour moves on, not just when
        // it ends. After the sixth tap there is no next page and the window closes.
        EXPECT_EQ(stop.parent(), homes[page]) << "back in its place";
    }
    Step(15);
    EXPECT_TRUE(!ref || !ref->gameObject().activeSelf()) << "past the last page";
}

TEST_F(LeaguesWindows, TheTourClosesAtOnceWithoutTheLeaguesScreenAndSkipPutsTheStopBack) {
    // No screen: a window made by hand closes when it starts.
    GameObject* made = engine::Templates::Instantiate(LeaguesTutorial_Window::kTemplatePath);
    ASSERT_NE(made, nullptr);
    engine::Ref<GameObject> ref(made);
    Step(2);
    EXPECT_TRUE(!ref || !ref->activeSelf());

    LeaguesUIManager& screen = OpenScreen();
    MyClub();
    screen.ShowHasGuildContainer();
    Step(2);
    // Taken before the tour opens, when the stop is still in its normal place.
    engine::Transform* home = screen.tutorialHighlights[0]->transform().parent();
    auto* tour = Open<LeaguesTutorial_Window>();
    ASSERT_NE(tour, nullptr);
    // Makes sure the stop was really lifted. Without this, finding it at home after Skip would
    // prove nothing.
    ASSERT_NE(screen.tutorialHighlights[0]->transform().parent(), home);
    tour->Skip();
    Step(15);
    EXPECT_EQ(screen.tutorialHighlights[0]->transform().parent(), home);
    EXPECT_EQ(Shown<LeaguesTutorial_Window>(), nullptr);
    // Closed from outside, mid-tour: the stop still comes home.
    tour = Open<LeaguesTutorial_Window>();
    ASSERT_NE(tour, nullptr);
    // Moves on to the second page, so that stop 1 is the one away from home when the window is
    // closed.
    tour->blockerButton->onClick().Invoke();
    Step(2);
    // The first two stops share a parent, so the parent recorded for stop 0 is also where stop 1
    // belongs. It can't be read from stop 1 here, as that is lifted at this point.
    engine::Transform* levelHome = home;
    ASSERT_NE(screen.tutorialHighlights[1]->transform().parent(), nullptr);
    CloseAll();
    Step(15);
    // While lifted, the stop is a child of the tour's page. If the window were destroyed before
    // handing it back, the stop would be destroyed with it and the leagues screen would lose a
    // control.
    EXPECT_TRUE(screen.tutorialHighlights[1]);
    EXPECT_EQ(screen.tutorialHighlights[1]->transform().parent(), levelHome);
}

// ---- options ----

TEST_F(LeaguesWindows, TheOptionsOfferEditToTheLeaderOnlyAndOpenWhatTheyName) {
    OpenScreen();
    MyClub();
    struct Case {
        const char* name;
        bool leader;
        void (LeaguesUI_OptionsWindow::*click)();
        const char* queued;
    };
    // The click is a pointer to the window's own handler and the last column names what should be
    // queued afterwards. An empty name stands for a refused click, where the options window must
    // stay open.
    const Case cases[] = {
        {"league info", false, &LeaguesUI_OptionsWindow::OnLeagueInfoClick, "help"},
        {"contribute", false, &LeaguesUI_OptionsWindow::OnContributeClick, "contribute"},
        {"edit by the leader", true, &LeaguesUI_OptionsWindow::OnEditClubClick, "edit"},
        {"edit by a member", false, &LeaguesUI_OptionsWindow::OnEditClubClick, ""},
        {"leave", false, &LeaguesUI_OptionsWindow::OnLeaveClubClick, "question"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The role is set before the window opens, since the edit button's visibility is checked
        // right after opening.
        LeaguesDataController::SetIsMaster(c.leader);
        auto* options = Open<LeaguesUI_OptionsWindow>();
        ASSERT_NE(options, nullptr);
        EXPECT_EQ(options->editClubButton->gameObject().activeSelf(), c.leader);
        // The hidden button's action still checks the role.
        if (!c.leader) options->editClubButton->gameObject().SetActive(true);
        engine::Ref<LeaguesUI_OptionsWindow> ref(options);
        (options->*c.click)();
        Step(15);
        // Held as a std::string so the comparisons below compare text. With two char pointers, ==
        // would compare addresses.
        const std::string queued = c.queued;
        EXPECT_EQ(Queued<LeaguesHelp_Window>(), queued == "help");
        EXPECT_EQ(Queued<ClubLevelContribution_Window>(), queued == "contribute");
        EXPECT_EQ(Queued<ClubEdit_Window>(), queued == "edit");
        if (queued == "question") {
            ASSERT_NE(QueuedPopup(), nullptr);
            EXPECT_EQ(QueuedPopup()->title->text(), "ARE YOU SURE?");
            EXPECT_EQ(QueuedPopup()->response_buttons_text[1]->text(), "YES, LEAVE CLUB");
        }
        if (queued.empty()) {
            ASSERT_TRUE(ref && ref->gameObject().activeSelf()) << "a member's edit keeps the window";
            // The button was switched on by hand above. A refused edit hides it again, so the
            // window corrects itself to the current role.
            EXPECT_FALSE(options->editClubButton->gameObject().activeSelf());
        } else {
            EXPECT_TRUE(!ref || !ref->gameObject().activeSelf());
        }
        CloseAll();
        Step(15);
    }
    // The role is static and would otherwise carry over into later tests.
    LeaguesDataController::SetIsMaster(false);
}

TEST_F(LeaguesWindows, TheClubPanelsHelpAndRewardsButtonsOpenTheirWindows) {
    OpenScreen();
    GameObject* canvas = GameObject::Create<engine::RectTransform>("Buttons");
    GameObject* helpObject = GameObject::Create<engine::RectTransform>("Help", canvas);
    helpObject->AddComponent<engine::Button>();
    auto& help = helpObject->AddComponent<LeaguesUI_ShowLeaguesHelpButton>();
    GameObject* rewardsObject = GameObject::Create<engine::RectTransform>("Rewards", canvas);
    rewardsObject->AddComponent<engine::Button>();
    rewardsObject->AddComponent<LeaguesUI_ShowTierRewardsButton>();
    // Gives the new components a frame to start before they are clicked.
    Step();
    help.OnClickAction();
    Step(15);
    EXPECT_NE(Shown<LeaguesHelp_Window>(), nullptr) << "without a club: how leagues work";
    CloseAll();
    Step(15);
    MyClub();
    // The same button and the same call as before, now with a club: it leads to the options window
    // instead of the help.
    help.OnClickAction();
    Step(15);
    EXPECT_NE(Shown<LeaguesUI_OptionsWindow>(), nullptr);
    CloseAll();
    Step(15);
    // Clicked through the engine button, unlike the help above, so this also covers the widget
    // hooking itself up to its button.
    rewardsObject->GetComponent<engine::Button>()->onClick().Invoke();
    Step(15);
    EXPECT_NE(Shown<LeaguesRewards_Window>(), nullptr);
    // The help's close button closes it.
    CloseAll();
    Step(15);
    auto* helpWindow = Open<LeaguesHelp_Window>();
    ASSERT_NE(helpWindow, nullptr);
    helpWindow->closeButton->onClick().Invoke();
    Step(15);
    EXPECT_EQ(Shown<LeaguesHelp_Window>(), nullptr);
}

// ---- rewards ----

TEST_F(LeaguesWindows, RewardTiersWrapRoundTheLadder) {
    // Previous goes up in tier number and next goes down, so from 8 they give 9 and 7. The ends
    // join: previous of 15 is 1, and next of 1 is 15.
    const struct {
        int tier, previous, next;
    } cases[] = {{15, 1, 14}, {14, 15, 13}, {1, 2, 15}, {2, 3, 1}, {8, 9, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tier);
        EXPECT_EQ(LeaguesRewards_Window::PreviousTier(c.tier), c.previous);
        EXPECT_EQ(LeaguesRewards_Window::NextTier(c.tier), c.next);
    }
}

TEST_F(LeaguesWindows, TheRewardsWindowStartsAtMyTierOrOneAndItsButtonsShowWhereTheyLead) {
    OpenScreen();
    auto* rewards = Open<LeaguesRewards_Window>();
    ASSERT_NE(rewards, nullptr);
    EXPECT_EQ(rewards->currentTier, 1) << "no club";
    EXPECT_EQ(rewards->buttonIndex(), 0);
    EXPECT_EQ(ShownTier(*rewards->mainTierDisplay), TierText(1));
    EXPECT_EQ(ShownTier(*rewards->nextButtonDisplay), TierText(15));
    EXPECT_EQ(ShownTier(*rewards->prevButtonDisplay), TierText(2));
    ASSERT_EQ(rewards->rewards.size(), 7u);
    // Next from tier 1 wraps to 15, and the button labels wrap with it: previous now names 1 and
    // next names 14. The following click on previous goes back over the same seam.
    rewards->nextButton->onClick().Invoke();
    EXPECT_EQ(rewards->currentTier, 15);
    EXPECT_EQ(ShownTier(*rewards->mainTierDisplay), TierText(15));
    EXPECT_EQ(ShownTier(*rewards->prevButtonDisplay), TierText(1));
    EXPECT_EQ(ShownTier(*rewards->nextButtonDisplay), TierText(14));
    rewards->prevButton->onClick().Invoke();
    EXPECT_EQ(rewards->currentTier, 1);
    // The rows follow the tier shown: the bottom bracket moves down to the next tier.
    EXPECT_EQ(ShownTier(*rewards->rewards[6]->leagueText), TierText(2));
    rewards->prevButton->onClick().Invoke();
    EXPECT_EQ(rewards->currentTier, 2);
    // The rows shift with the tier shown. For tier 2 the last row names tier 3, where the bottom
    // bracket goes, and the first row names tier 1, where the top goes.
    EXPECT_EQ(ShownTier(*rewards->rewards[6]->leagueText), TierText(3));
    EXPECT_EQ(ShownTier(*rewards->rewards[0]->leagueText), TierText(1)) << "the top two move up";
    CloseAll();
    Step(15);

    MyClub(7);
    rewards = Open<LeaguesRewards_Window>();
    ASSERT_NE(rewards, nullptr);
    EXPECT_EQ(rewards->currentTier, 7);
    EXPECT_EQ(ShownTier(*rewards->prevButtonDisplay), TierText(8));
    EXPECT_EQ(ShownTier(*rewards->nextButtonDisplay), TierText(6));
}

// ---- season result and begin ----

TEST_F(LeaguesWindows, TheSeasonListBringsMyClubIntoView) {
    // The value is a scroll position with 1 at the top and 0 at the bottom. The rows fit 1 - (rank
    // - 1) / (clubs - 1): 8 of 15 gives 1 - 7/14 = 0.5. With one club or none that would divide by
    // zero, so the expected answer there is 1, the top.
    const struct {
        int rank, clubs;
        float position;
    } cases[] = {{3, 3, 0}, {1, 3, 1}, {1, 1, 1}, {2, 3, 0.5f}, {1, 0, 1}, {8, 15, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rank << " of " << c.clubs);
        EXPECT_FLOAT_EQ(SeasonResult_Window::ListPosition(c.rank, c.clubs), c.position);
    }
}

TEST_F(LeaguesWindows, CollectingGrantsTheSeasonRewardOnceInTheTitlesCurrency) {
    OpenScreen();
    // Each row gives the reward and what it adds to each balance. A reward of 1 has no animation
    // in either currency. For "12.7" the payout drops the fraction: gems go from 100 to 112.
    const struct {
        const char* name;
        bool coins;
        const char* reward;
        int gems, credits;
        bool animated;
    } cases[] = {
        {"one gem, no animation", false, "1", 1, 0, false},
        {"a gem fraction is cut", false, "12.7", 12, 0, true},
        {"coins", true, "250", 0, 250, true},
        {"one coin, no animation", true, "1", 0, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.coins)
            App::getBehavior()->metaGameBehavior = std::make_shared<CoinRewardsTitle>();
        else
            App::getBehavior()->metaGameBehavior = std::make_shared<ZBLMetaGameBehavior>();
        MyClub(9);
        // No tier is known for last season, so the window has to fall back on my club's current
        // tier, 9.
        Dao().LastSeasonTier = -1;
        Dao().SeasonRewardAmount = Dec(c.reward);
        // Both balances get known, different values each round, so a payment into the wrong
        // currency shows up as well as a wrong amount.
        App::player->gems = 100;
        App::player->credits = 500;
        events.names.clear();
        auto* result = Open<SeasonResult_Window>(true);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->rewardAmount->text(), Dec(c.reward).ToString("#,##0"));
        EXPECT_EQ(ShownTier(*result->tierText), TierText(9)) << "no last tier: the club's";
        EXPECT_TRUE(result->collectButton->interactable());
        EXPECT_EQ(static_cast<bool>(result->gemAnimControl), !c.coins);
        engine::Ref<SeasonResult_Window> ref(result);
        result->collectButton->onClick().Invoke();
        // All of this is checked right after the click, with no frame in between. The button is
        // off and the pending reward is zero at once, so neither a second tap nor reopening the
        // window finds anything left to pay while the animation runs.
        EXPECT_FALSE(result->collectButton->interactable());
        EXPECT_EQ(App::player->gems, 100 + c.gems);
        EXPECT_EQ(App::player->credits, Decimal(500 + c.credits));
        EXPECT_TRUE(Dao().SeasonRewardAmount.IsZero());
        EXPECT_EQ(events.Count("Leagues Season Rollover"), 1);
        if (!c.animated) {
            EXPECT_TRUE(Queued<SeasonBegin_Window>()) << "straight on";
        } else {
            EXPECT_FALSE(Queued<SeasonBegin_Window>()) << "after the payout's animation";
            if (c.coins) {
                EXPECT_TRUE(result->coinsAnimControl->IsPlaying());
            }
        }
        // Waits for the animation to hand over to the next window, with a limit of 600 frames so a
        // stuck animation fails the test instead of hanging it.
        for (int i = 0; i < 600 && !Queued<SeasonBegin_Window>(); ++i) Step();
        EXPECT_TRUE(Queued<SeasonBegin_Window>());
        Step(15);
        EXPECT_TRUE(!ref || !ref->gameObject().activeSelf());
        // Read again after the animation has finished: the money was added by the click, and the
        // end of the animation must not add it a second time.
        EXPECT_EQ(App::player->gems, 100 + c.gems) << "paid once";
        EXPECT_EQ(App::player->credits, Decimal(500 + c.credits));
        CloseAll();
        Step(15);
    }
}

TEST_F(LeaguesWindows, WithoutAClubTheSeasonResultDropsTheReward) {
    OpenScreen();
    Myself(Json{{"guild_id", -1}});
    Dao().SeasonRewardAmount = 40;
    auto* result = LeaguesWindowManager::Instance()->ShowUGUIMonolith<SeasonResult_Window>(true);
    ASSERT_NE(result, nullptr);
    engine::Ref<SeasonResult_Window> ref(result);
    Step(15);
    EXPECT_TRUE(Dao().SeasonRewardAmount.IsZero());
    EXPECT_TRUE(!ref || !ref->gameObject().activeSelf());
    // Nothing in this test sets the balance, so the check relies on the player starting with no
    // gems.
    EXPECT_EQ(App::player->gems, 0);
}

TEST_F(LeaguesWindows, TheSeasonResultShowsLastSeasonsTierAndItsRanking) {
    OpenScreen();
    MyClub(9);
    // Differs from the club's current tier, 9, so the display can only match if it reads last
    // season's value.
    Dao().LastSeasonTier = 10;
    Dao().LastSeasonRank = 3;
    Dao().SeasonRewardAmount = 30;
    for (int i = 0; i < 3; ++i) {
        auto club = std::make_shared<Guild>();
        // The last of the three entries is my club, with id 5 and rank 3; the rivals get ids 40
        // and 41. Last place is the useful case, because it forces the list to scroll all the way
        // down.
        club->ServerId = i == 2 ? 5 : 40 + i;
        club->Name = i == 2 ? "Owls" : "Rival " + std::to_string(i);
        club->tier = 10;
        club->rank = i + 1;
        Dao().LastSeasonGuildRanking.push_back(club);
    }
    auto* result = Open<SeasonResult_Window>(true);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(ShownTier(*result->tierText), TierText(10));
    // Extra frames for the list to build its rows and settle its scroll position. Rank 3 of 3
    // gives position 0, the bottom.
    Step(30);
    ASSERT_EQ(result->listView->memberGridItems.size(), 3u);
    EXPECT_FLOAT_EQ(result->listView->scrollView->verticalNormalizedPosition(), 0) << "ranked last of three";
}

TEST_F(LeaguesWindows, TheSeasonBeginShowsTheOldTierThenTheMoveThenTheNewTier) {
    OpenScreen();
    // A lower number is a higher tier: the club is at 9 now, so a promotion came from 10 and a
    // demotion from 8. With no last tier the current one is shown from the start.
    const struct {
        const char* name;
        bool promoted, demoted;
        int lastTier;
        int shownFirst;
    } cases[] = {
        {"promoted", true, false, 10, 10},
        {"demoted", false, true, 8, 8},
        {"stayed, no last tier", false, false, -1, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MyClub(9);
        Dao().SeasonPromotion = c.promoted;
        Dao().SeasonDemotion = c.demoted;
        Dao().LastSeasonTier = c.lastTier;
        auto* begin = Open<SeasonBegin_Window>(true);
        ASSERT_NE(begin, nullptr);
        EXPECT_EQ(begin->wasPromoted, c.promoted);
        EXPECT_EQ(begin->wasDemoted, c.demoted);
        EXPECT_EQ(ShownTier(*begin->tierDisplay), TierText(c.shownFirst));
        EXPECT_FALSE(begin->promotionGroup->activeSelf());
        EXPECT_FALSE(begin->demotionGroup->activeSelf());
        // The window plays in steps. At first it shows the old tier and no move; 1.3 seconds later
        // the promotion or demotion group is up with the old tier still showing; another half
        // second on, the tier has changed to 9.
        RunFor(1.3);
        EXPECT_EQ(begin->promotionGroup->activeSelf(), c.promoted);
        EXPECT_EQ(begin->demotionGroup->activeSelf(), c.demoted);
        if (c.promoted || c.demoted) {
            EXPECT_EQ(ShownTier(*begin->tierDisplay), TierText(c.shownFirst));
        }
        RunFor(0.5);
        EXPECT_EQ(ShownTier(*begin->tierDisplay), TierText(9)) << "the new tier";
        begin->closeButton->onClick().Invoke();
        Step(15);
        // Closing the window clears both flags, so the same promotion or demotion isn't announced
        // again.
        EXPECT_FALSE(Dao().SeasonPromotion);
        EXPECT_FALSE(Dao().SeasonDemotion);
    }
}

// ---- benefits window ----

TEST_F(LeaguesWindows, JoiningFromTheBenefitsOpensTheLoadingPopupOnlyOutsideTheLeagues) {
    OpenScreen();
    for (bool inLeagues : {true, false}) {
        SCOPED_TRACE(inLeagues ? "leagues active" : "lobby active");
        // The active scene is what decides here: the leagues scene needs no loading popup, while
        // any other place does.
        engine::SceneManager::SetActiveScene(
            engine::SceneManager::GetSceneByName(inLeagues ? kLeaguesSceneName : "LaunchScene"));
        auto* benefits = Open<KVLeaguesBenefitsWindow>();
        ASSERT_NE(benefits, nullptr);
        EXPECT_EQ(benefits->benifitText->text(), MetaGameBehavior::Current().LeaguesBenefitsDescription());
        engine::Ref<KVLeaguesBenefitsWindow> ref(benefits);
        benefits->OnConnectionClick(true);
        // Checked before any frame passes, so the popup must be queued by the click itself. The
        // benefits window closes in both cases.
        EXPECT_EQ(LeaguesWindowManager::Instance()->IsWindowInQueue("KVLeaguesLoadingPopup") != nullptr, !inLeagues);
        EXPECT_EQ(AmplitudePluginHelper::lastFeatureAccessPoint,
                  AmplitudePluginHelper::FeatureAccessPoints::leagues_lobby_theleague_button);
        Step(15);
        EXPECT_TRUE(!ref || !ref->gameObject().activeSelf());
        CloseAll();
        Step(15);
    }
}

TEST_F(LeaguesWindows, TheBenefitsInfoShowsTheHelpAndComesBackAfterIt) {
    OpenScreen();
    auto* benefits = Open<KVLeaguesBenefitsWindow>();
    ASSERT_NE(benefits, nullptr);
    // The benefits window steps aside for the help instead of ending. It is inactive while the
    // help is up and shows again once the help is closed.
    benefits->showInfoButton->onClick().Invoke();
    Step(15);
    EXPECT_EQ(Shown<KVLeaguesBenefitsWindow>(), nullptr);
    auto* help = Shown<LeaguesHelp_Window>();
    ASSERT_NE(help, nullptr);
    help->closeButton->onClick().Invoke();
    Step(15);
    EXPECT_EQ(Shown<LeaguesHelp_Window>(), nullptr);
    EXPECT_NE(Shown<KVLeaguesBenefitsWindow>(), nullptr) << "back after the help";
}

TEST_F(LeaguesWindows, NoConnectionOnTheBenefitsShowsInternetRequired) {
    OpenScreen();
    auto* benefits = Open<KVLeaguesBenefitsWindow>();
    ASSERT_NE(benefits, nullptr);
    // A failed connection check ends in a message with a single OK button, and the loading popup
    // must not be queued, since it would have nothing to load.
    benefits->OnConnectionClick(false);
    Step(15);
    KVMessagePopup* popup = QueuedPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title->text(), "INTERNET REQUIRED");
    EXPECT_TRUE(popup->response_buttons[0]->gameObject().activeSelf());
    EXPECT_FALSE(popup->response_buttons[1]->gameObject().activeSelf());
    EXPECT_EQ(popup->response_buttons_text[0]->text(), "OK");
    EXPECT_EQ(Shown<KVLeaguesBenefitsWindow>(), nullptr);
    EXPECT_EQ(LeaguesWindowManager::Instance()->IsWindowInQueue("KVLeaguesLoadingPopup"), nullptr);
}

// ---- loading popup ----

class LeaguesLoading : public LeaguesWindows {
protected:
    void SetUp() override {
        LeaguesWindows::SetUp();
        // The main window queues, where the title's messages go outside the leagues screen.
        engine::DontDestroyOnLoad(engine::Templates::Instantiate(JNXWindowQueueController::kTemplatePath));
        // Gives the queue controller a frame to start before a popup posts a message to it.
        Step();
    }
    // The popup, made and shown by hand under a holder, as a queue would.
    KVLeaguesLoadingPopup& Show(bool flyout) {
        GameObject* holder = GameObject::Create<engine::RectTransform>("Holder");
        // The holder is inactive while the popup is created, so the popup can't start yet. That
        // leaves room to set isFlyout before activating the holder shows it; set any later, the
        // popup would already have begun as an ordinary window.
        holder->SetActive(false);
        GameObject* made = engine::Templates::Instantiate(KVLeaguesLoadingPopup::kTemplatePath, &holder->transform());
        auto* popup = made->GetComponent<KVLeaguesLoadingPopup>();
        popup->isFlyout = flyout;
        holder->SetActive(true);
        return *popup;
    }
    static bool LeaguesLoaded() { return engine::SceneManager::GetSceneByName(kLeaguesSceneName) != nullptr; }
    void AnswerInitialRequest() {
        // A fatal assertion returns from this helper alone, not from the test that called it, and
        // it requires the void return type.
        ASSERT_FALSE(sent.empty());
        // Answers the latest request, so call it once the initial one has been sent. The reply
        // succeeds with a player in no club, guild_id -1.
        sent.back().answer("http://server" + sent.back().uri,
                           std::make_shared<Json>(Json{{"success", true},
                                                       {"myself", {{"id", 11}, {"name", "Clever Falcon"}, {"guild_id", -1}}}}));
    }
    // Covers both ways a popup can go: destroyed, which empties the Ref, or still existing but
    // inactive.
    bool Gone(const engine::Ref<KVLeaguesLoadingPopup>& ref) { return !ref || !ref->gameObject().activeSelf(); }
};

TEST_F(LeaguesLoading, FreshDataStartsTheSceneLoadAtTheEndOfTheShowingFrameWithoutARequest) {
    manager->RequestInitialData();
    AnswerInitialRequest();
    Step(5);
    ASSERT_TRUE(manager->InitialResponseSuccess());
    // Pushes the next slow refresh far into the future. Together with the answered request this
    // makes the data count as fresh, so the popup has no reason to wait.
    manager->nextSlowRefresh = 1e9f;
    ASSERT_FALSE(manager->WaitFullDataUpdate());
    // Requests made up to here belong to the setup; the popup must leave this number unchanged.
    const size_t requests = sent.size();
    KVLeaguesLoadingPopup& popup = Show(true);
    engine::Ref<KVLeaguesLoadingPopup> ref(&popup);
    EXPECT_TRUE(KVLeaguesLoadingPopup::LoadingLeagues()) << "from the moment it shows";
    EXPECT_EQ(popup.hintText->text(), "Earn League Points by answering questions correctly!");
    EXPECT_FALSE(LeaguesLoaded());
    Step();
    EXPECT_EQ(sent.size(), requests) << "no request for fresh data";
    // The scene load takes a few frames to finish, so it is polled with a small limit instead of
    // being expected in one exact frame.
    for (int i = 0; i < 5 && !LeaguesLoaded(); ++i) Step();
    ASSERT_TRUE(LeaguesLoaded()) << "loaded within a few frames of the first";
    Step(2);
    EXPECT_FALSE(KVLeaguesLoadingPopup::LoadingLeagues());
    EXPECT_TRUE(Gone(ref)) << "a flyout closes once the scene is in";
    EXPECT_EQ(sent.size(), requests);
}

TEST_F(LeaguesLoading, StaleDataAsksForTheInitialDataAndLoadsOnItsReply) {
    // Nothing has been requested yet, so the data is stale and the popup has to fetch it before
    // loading the scene.
    KVLeaguesLoadingPopup& popup = Show(false);
    engine::Ref<KVLeaguesLoadingPopup> ref(&popup);
    Step(2);
    ASSERT_FALSE(sent.empty()) << "the initial data was asked for";
    EXPECT_NE(sent.back().uri.find("/api/league/"), std::string::npos);
    // Ten frames without a reply must not start the load; it is the answer that triggers it, not
    // the passing of time.
    Step(10);
    EXPECT_FALSE(LeaguesLoaded()) << "waits for the reply";
    AnswerInitialRequest();
    for (int i = 0; i < 30 && !LeaguesLoaded(); ++i) Step();
    ASSERT_TRUE(LeaguesLoaded());
    Step(5);
    EXPECT_FALSE(Gone(ref)) << "a window stays under the scene";
    // The window goes when the leagues scene does.
    SceneDictator::Instance()->OnSceneUnloaded.Invoke(SceneType::Lobby);
    Step(2);
    EXPECT_FALSE(Gone(ref));
    SceneDictator::Instance()->OnSceneUnloaded.Invoke(SceneType::Leagues);
    Step(2);
    EXPECT_TRUE(Gone(ref));
}

TEST_F(LeaguesLoading, ANullReplyOrAFailedPingClosesItWithConnectionLost) {
    for (bool ping : {false, true}) {
        SCOPED_TRACE(ping ? "failed ping" : "null reply");
        // The search below looks at every message popup that exists. Those left from the previous
        // round are destroyed first, or they would satisfy it without a new message.
        for (auto* old : engine::Object::FindObjectsOfType<KVMessagePopup>()) engine::Destroy(&old->gameObject());
        Step(2);
        KVLeaguesLoadingPopup& popup = Show(false);
        engine::Ref<KVLeaguesLoadingPopup> ref(&popup);
        Step(2);
        if (ping) {
            NetworkConnectivityPinger::_LastPingSuccess = false;
            Post(NetworkConnectivityPinger::kResponseMessage);
        } else {
            // The other way to fail: the server's answer was empty. Both ways end in the same
            // message and leave the leagues scene unloaded.
            LeaguesManager::NOTIFY_API()->Notify(LeaguesNotifyType::OnError_Null_Response);
        }
        Step(15);
        EXPECT_TRUE(Gone(ref));
        bool lost = false;
        // Searches all objects instead of one queue, because outside the leagues screen the
        // message goes through the main window queue.
        for (auto* message : engine::Object::FindObjectsOfType<KVMessagePopup>())
            lost = lost || (message->title && message->title->text() == "CONNECTION LOST" &&
                            message->response_buttons_text[0]->text() == "RETURN HOME");
        EXPECT_TRUE(lost);
        EXPECT_FALSE(LeaguesLoaded());
    }
    // A good ping leaves it be.
    KVLeaguesLoadingPopup& popup = Show(false);
    engine::Ref<KVLeaguesLoadingPopup> ref(&popup);
    Step(2);
    // The notification is the same one as for a failed ping. Only the stored result differs, so
    // the popup has to look at it before deciding to close.
    NetworkConnectivityPinger::_LastPingSuccess = true;
    Post(NetworkConnectivityPinger::kResponseMessage);
    Step(2);
    EXPECT_FALSE(Gone(ref));
}

TEST_F(LeaguesLoading, AnExitActionRunsOnceWhenThePopupGoesAndAFlyoutWarns) {
    for (bool flyout : {false, true}) {
        SCOPED_TRACE(flyout ? "flyout" : "window");
        KVLeaguesLoadingPopup& popup = Show(flyout);
        int ran = 0;
        popup.onLeaguesExitAction = [&ran] { ++ran; };
        Step(1);
        // Log entries add up over both rounds, so the count from before the close is subtracted
        // afterwards.
        const int warnings = LogCount(engine::LogLevel::Error, KVLeaguesLoadingPopup::kFlyoutExitWarning);
        MXRWindow::CloseWindow(&popup.gameObject());
        Step(3);
        EXPECT_EQ(ran, 1);
        // The flyout runs the action just as the window does; the difference is one extra log
        // entry, written at error level.
        EXPECT_EQ(LogCount(engine::LogLevel::Error, KVLeaguesLoadingPopup::kFlyoutExitWarning) - warnings, flyout ? 1 : 0);
    }
}

TEST_F(LeaguesLoading, TheEntryButtonHandsItsExitActionToThePopupAndMarksAFlyout) {
    OpenScreen();
    Club(5, "Owls");
    Myself({{"guild_id", 5}});
    for (bool flyout : {false, true}) {
        SCOPED_TRACE(flyout ? "flyout" : "window");
        auto* object = GameObject::Create<engine::RectTransform>("LeaguesButton");
        auto& button = object->AddComponent<LeaguesEntryButton>();
        button.disablesButton = false;
        button.useFlyout = flyout;
        int exited = 0;
        button.onExitLeaguesAction = [&exited] { ++exited; };
        // The button needs a frame to start after its settings are in place.
        Step();
        button.OnConnectionClick(true);
        // useFlyout decides which queue receives the popup, so the lookup has to go to the
        // matching manager.
        MXRWindow* queued = flyout ? LeaguesFlyoutManager::Instance()->IsWindowInQueue("KVLeaguesLoadingPopup")
                                   : LeaguesWindowManager::Instance()->IsWindowInQueue("KVLeaguesLoadingPopup");
        auto* popup = dynamic_cast<KVLeaguesLoadingPopup*>(queued);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->isFlyout, flyout);
        EXPECT_TRUE(static_cast<bool>(popup->onLeaguesExitAction));
        // The exit action travels in its own field. Were it also chained onto the close callback,
        // closing the popup would run it twice, where the count below allows one.
        EXPECT_FALSE(static_cast<bool>(popup->Action_OnClose)) << "not chained onto the close";
        Step(15);
        MXRWindow::CloseWindow(&popup->gameObject());
        Step(3);
        EXPECT_EQ(exited, 1);
        // Removes this round's button, so the next round starts with just its own.
        engine::Destroy(object);
        Step();
    }
}

}  // namespace
