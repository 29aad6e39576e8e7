// Club members, chat, the club-info window, avatars and profile editing, on
// the leagues screen's scripted server.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "core/app/NotificationCenter.h"
#include "core/util/MetricSystem.h"
#include "core/util/Objectionable.h"
#include "engine/input/TestInput.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TextLayout.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "events/framework/GameEventV2.h"
#include "events/framework/LeaderboardEventHandler.h"
#include "framework/economy/GameEcon.h"
#include "social/leagues/EditProfileButton.h"
#include "social/leagues/LeaguesTracker.h"
#include "social/competition/KVPortraitDataController.h"
#include "social/leagues/AvatarConfig.h"
#include "social/leagues/AvatarSlotUGUI.h"
#include "social/leagues/ClubInfo_Window.h"
#include "social/leagues/EditProfileFlyout.h"
#include "social/leagues/GuildMemberControlsFlyout.h"
#include "social/leagues/LeagueProfilePersonalization_Window.h"
#include "social/leagues/LeaguesFlyoutManager.h"
#include "social/leagues/LeaguesUIChatView.h"
#include "social/leagues/LeaguesUIClubRacerItem.h"
#include "social/leagues/LeaguesUIMemberGridItem.h"
#include "social/leagues/LeaguesUIMembersView.h"
#include "social/leagues/ProfileAvatarManager.h"
#include "tests/social/leagues/LeaguesScreenFixture.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessageFlyout.h"

namespace {

using namespace leagues_test;
using MXR::Social::Profile;

// Counts its calls; answers as told.
class CountingDecorator : public ProfileAvatarDisplayModifier {
public:
    // This is what AppendAvatarDisplay returns, so it tells the slot whether the decorator changed
    // anything. Together with the exclusive flag it decides whether later decorators still run.
    bool answer = false;
    // The list is shared by the decorators of a test, so it records the order across them. While
    // it is null, calls go unrecorded.
    std::vector<std::string>* calls = nullptr;
    std::string name;
    bool IsActive() override { return active; }
    bool AppendAvatarDisplay(AvatarSlotUGUI&, const Profile&) override {
        if (calls) calls->push_back(name);
        return answer;
    }
    bool active = true;
};

// A title without the low-point join lock.
class NoJoinLockTitle : public ZBLMetaGameBehavior {
public:
    bool supportsLeaguesLowPointJoinLock() const override { return false; }
};

// This fixture builds single parts of the leagues screen on a bare canvas, or lets a test open the
// whole screen. A test usually makes its club with MyClub, fills it with Member and Ask, then
// makes a View and reads its Rows. The club has to be filled first, because the view makes its
// rows from the data it finds when it is switched on.
class LeaguesMembersViews : public LeaguesScreenFixture {
protected:
    void SetUp() override {
        LeaguesScreenFixture::SetUp();
        canvas = engine::GameObject::Create<engine::RectTransform>("TestCanvas");
        canvas->AddComponent<engine::Canvas>();
    }
    // A club of mine (id 5) with me (11) and the given other members.
    std::shared_ptr<Guild> MyClub(Json me, int maximum = 30) {
        // The order matters: the club exists before the profile that names it as guild 5, and the
        // profile is set before it is fetched for the member list. The club then holds the very
        // profile object of the data controller, so a later change to MyProfile shows in the club
        // too.
        auto club = Club(5, "Owls");
        club->maximumMembers = maximum;
        me["guild_id"] = 5;
        Myself(me);
        club->AddMember(Dao().MyProfileShared());
        club->MemberCount = 1;
        return club;
    }
    std::shared_ptr<Profile> Member(const std::shared_ptr<Guild>& club, int id, const std::string& name,
                                    bool leader = false, bool coLeader = false, bool active = true) {
        auto p = std::make_shared<Profile>();
        p->ServerId = id;
        p->Name = name;
        p->GuildServerId = club->ServerId;
        p->GuildMaster = leader;
        p->Officer = coLeader;
        p->isMemberActive = active;
        // The controller may merge the new profile into one it already knows under this id, as
        // when a test loops over cases with the same ids. Fetching it back puts the controller's
        // own object into the club. The caller gets that object as well, so setting a role on it
        // reaches the views.
        Dao().AddOrMergeKnownMember(p);
        auto known = Dao().GetGuildMember(id);
        club->AddMember(known);
        // The count is a field of its own beside the member list, so it is brought in line by hand
        // after each addition.
        club->MemberCount = static_cast<int>(club->members.size());
        return known;
    }
    static void Ask(const std::shared_ptr<Guild>& club, std::vector<std::pair<int, std::string>> senders) {
        Json list = Json::array();
        // Request ids count up from 900 in the order given, so the first sender's request is 900
        // and the second's 901. They are separate from the senders' profile ids.
        int request = 900;
        for (auto& [id, name] : senders)
            list.push_back(Json{{"membership", {{"id", id}, {"name", name}, {"active", true}}}, {"id", request++}});
        club->MergeInvites(list);
    }
    // A members view on its own, its rows made.
    LeaguesUIMembersView& View(int guildId, bool main) {
        engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("Members", canvas);
        // The object stays inactive while the view is put together, so its start-up code first
        // runs when the grid root, the main flag and the club id are set. Adding the component to
        // an active object would start it without them.
        go->SetActive(false);
        engine::GameObject* content = engine::GameObject::Create<engine::RectTransform>("Content", go);
        auto& view = go->AddComponent<LeaguesUIMembersView>();
        view.gridRootTransform = &content->transform();
        view.myMainGuildView = main;
        view.currentGuildId = guildId;
        go->SetActive(true);
        // The rows are not there at once; these frames give the view time to make them.
        Step(12);
        return view;
    }
    static std::vector<LeaguesUIMemberGridItem*> Rows(LeaguesUIMembersView& view) {
        std::vector<LeaguesUIMemberGridItem*> rows;
        // The view's list can hold empty references and rows that are switched off. Only the
        // visible ones count, in display order.
        for (auto& row : view.memberGridItems)
            if (row && row->activeSelf()) rows.push_back(row->GetComponent<LeaguesUIMemberGridItem>());
        return rows;
    }
    // An unset reference counts as off, so an expected false holds for a hidden part as well as
    // for one that was never made. Only the object's own flag is read, not that of its parents.
    static bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    static bool On(const engine::Ref<engine::Button>& b) { return b && b->gameObject().activeSelf(); }
    ProfileAvatarManager& Avatars(int count, std::vector<std::string> portraits = {}) {
        std::vector<std::string> avatars;
        // The number in the name equals the avatar's index in the configuration, so a profile with
        // AvatarId 2 is expected to show avatar_2.
        for (int i = 0; i < count; ++i) avatars.push_back("avatar_" + std::to_string(i));
        auto* go = engine::GameObject::Create("ProfileAvatarManager");
        auto& manager = go->AddComponent<ProfileAvatarManager>();
        manager.avatarConfig = std::make_shared<MXR::Social::AvatarConfig>(avatars, portraits,
                                                                            std::vector<std::string>{});
        return manager;
    }
    std::vector<const Sent*> SentTo(const std::string& uri) const {
        // The pointers lead into the fixture's own list of requests and are not copies. Take them
        // after the requests of interest were made, and don't hold on to them while more are being
        // recorded.
        std::vector<const Sent*> out;
        for (const Sent& s : sent)
            if (s.uri == uri) out.push_back(&s);
        return out;
    }
    engine::GameObject* canvas = nullptr;
};

TEST_F(LeaguesMembersViews, RowsShowRequestsRolesAndTheOwnMark) {
    // Leader and co-leader see the requests, a plain member does not. A full club still shows
    // them, but they can't be accepted.
    const struct {
        const char* name;
        Json me;
        bool full;
        bool requestRowsShown;  // two request rows above the members
        bool acceptEnabled;
    } cases[] = {
        {"leader", {{"leader", true}}, false, true, true},
        {"leader of a full club", {{"leader", true}}, true, true, false},
        {"co-leader", {{"co_leader", true}}, false, true, true},
        {"plain member", Json::object(), false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The club will have three members, me, Lead and Sleepy, so a maximum of 3 makes it
        // exactly full.
        auto club = MyClub(c.me, c.full ? 3 : 30);
        Member(club, 20, "Lead", true);
        Member(club, 21, "Sleepy", false, false, false);
        Ask(club, {{30, "Ann"}, {31, "Bo"}});
        // With -1 as the club id, the main view shows my own club.
        LeaguesUIMembersView& view = View(-1, true);
        auto rows = Rows(view);
        const size_t requests = c.requestRowsShown ? 2 : 0;
        // Requests come first, then the three members: five rows for those who may answer
        // requests, three for a plain member.
        ASSERT_EQ(rows.size(), requests + 3);
        for (size_t i = 0; i < requests; ++i) {
            EXPECT_EQ(rows[i]->rankText->text(), LeaguesUIMemberGridItem::kRequestMark);
            EXPECT_TRUE(rows[i]->rankTextOutline->enabled());
            EXPECT_TRUE(On(rows[i]->acceptInviteButton));
            EXPECT_TRUE(On(rows[i]->rejectInviteButton));
            EXPECT_FALSE(On(rows[i]->memberPointsContributionGroup));
            // In a full club the accept button stays visible with the text FULL but takes no
            // clicks, while rejecting is still offered.
            EXPECT_EQ(rows[i]->acceptInviteButton->IsInteractable(), c.acceptEnabled);
            EXPECT_EQ(rows[i]->acceptInviteButtonText->text(), c.full ? "FULL" : "ACCEPT");
        }
        // Ranks count from the first member row, so requests above it don't shift them. The
        // outline belongs to the request mark and is off for a number.
        EXPECT_EQ(rows[requests]->rankText->text(), "1");
        EXPECT_FALSE(rows[requests]->rankTextOutline->enabled());
        for (size_t i = requests; i < rows.size(); ++i) {
            SCOPED_TRACE(rows[i]->member->Name);
            // Nobody gets controls on a member row: not on me, not on the leader.
            EXPECT_FALSE(On(rows[i]->acceptInviteButton));
            EXPECT_TRUE(On(rows[i]->memberPointsContributionGroup));
            // 11 is my own server id, so exactly one row carries the mark for the player's own
            // profile.
            EXPECT_EQ(On(rows[i]->yourProfileObject), rows[i]->member->ServerId == 11);
        }
        // Me, the leader, the inactive member: one icon at most, inactive first.
        EXPECT_TRUE(On(rows[requests + 1]->leaderImage));
        EXPECT_FALSE(On(rows[requests + 1]->coLeaderImage));
        EXPECT_TRUE(On(rows[requests + 2]->inactiveImage));
        EXPECT_FALSE(On(rows[requests + 2]->leaderImage));
        // The old view has to be gone before the next case makes another. It is switched off at
        // once, and the frame lets the destruction take effect.
        view.gameObject().SetActive(false);
        engine::Destroy(&view.gameObject());
        Step();
    }
}

TEST_F(LeaguesMembersViews, AnotherClubsListHasNoRolesRequestsOrControls) {
    auto mine = MyClub({{"leader", true}});
    Ask(mine, {{30, "Ann"}});
    auto other = Club(8, "Pandas");
    Member(other, 40, "Their lead", true);
    Member(other, 41, "Napper", false, false, false);
    LeaguesUIMembersView& view = View(8, false);
    auto rows = Rows(view);
    // Just the two members of the other club are listed. Ann asked to join my club, not this one.
    ASSERT_EQ(rows.size(), 2u) << "no request rows";
    EXPECT_TRUE(view.showingOtherGuild);
    EXPECT_FALSE(view.showRequestsLeadersOptions);
    for (auto* row : rows) {
        EXPECT_FALSE(On(row->leaderImage));
        EXPECT_FALSE(On(row->inactiveImage));
        EXPECT_FALSE(On(row->acceptInviteButton));
        EXPECT_FALSE(On(row->yourProfileObject));
    }
    // Back on my club, the view keeps its controls off for good.
    view.Refresh(5);
    Step(12);
    EXPECT_FALSE(view.showingOtherGuild);
    // Ann's request is still pending in my club, yet the view counts none after the return.
    EXPECT_EQ(view.curr_invites, 0);
}

TEST_F(LeaguesMembersViews, AcceptingMakesTheRequestAMemberRow) {
    auto club = MyClub({{"leader", true}});
    Ask(club, {{30, "Ann"}});
    LeaguesUIMembersView& view = View(-1, true);
    auto rows = Rows(view);
    ASSERT_EQ(rows.size(), 2u);
    // Row 0 is Ann's request and row 1 is me. The test gives no server answer, so the move from
    // the requests to the members happens on the tap itself.
    rows[0]->AcceptRequest_button();
    EXPECT_TRUE(club->pendingRequests.empty());
    EXPECT_TRUE(club->members.Contains(30));
    // 900 is the id of the request, not Ann's profile id 30. The count makes sure the tap sent one
    // acceptance and not several.
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                            [](const Sent& r) {
                                return r.uri.find("/invites/900") != std::string::npos &&
                                       r.uri.find("accept") != std::string::npos;
                            }),
              1);
}

TEST_F(LeaguesMembersViews, ChatSendsTheTextBeforeTagsAndShowsLinesAsTyped) {
    auto club = MyClub({{"leader", true}});
    // Each line has another form: sender and text, a notice behind a bar, a text with markup of
    // its own, and a line without a colon.
    club->chat = {"Ann: hi", "notice|  Bo joined the club  ", "Cy: <size=90>big</size>", "no sender here"};
    auto* go = engine::GameObject::Create<engine::RectTransform>("Chat", canvas);
    auto& chat = go->AddComponent<LeaguesUIChatView>();
    auto* block = engine::GameObject::Create<engine::RectTransform>("Block", go);
    // Wide enough that no line wraps.
    block->GetComponent<engine::RectTransform>()->SetSizeDelta({4000, 4000});
    chat.chatTextBlock = &block->AddComponent<engine::Text>();
    auto* field = engine::GameObject::Create<engine::RectTransform>("Input", go);
    chat.textInput = &field->AddComponent<engine::InputField>();
    Step();
    EXPECT_EQ(chat.hex_color_tag, "FFF799");
    EXPECT_EQ(chat.hex_color_unsent, "FFFFFF");

    // A run is a stretch of text in one style. The sender and the text have different colours, so
    // "Ann: hi" is laid out as "Ann:" and " hi", and each can be looked up by its exact text.
    const auto& runs = chat.chatTextBlock->layout().runs;
    auto runOf = [&runs](const std::string& text) -> const engine::render::TextRun* {
        for (const auto& r : runs)
            if (r.text == text) return &r;
        return nullptr;
    };
    const auto* name = runOf("Ann:");
    const auto* said = runOf(" hi");
    ASSERT_NE(name, nullptr) << chat.chatTextBlock->text();
    ASSERT_NE(said, nullptr) << "the text keeps its leading blank";
    EXPECT_EQ(MetricSystem::ColorToHex(name->color), chat.hex_color_tag);
    EXPECT_EQ(MetricSystem::ColorToHex(said->color), chat.hex_color_text);
    const auto* notice = runOf("Bo joined the club");
    ASSERT_NE(notice, nullptr) << "after the first bar, trimmed";
    EXPECT_TRUE(notice->bold);
    EXPECT_TRUE(notice->italic);
    // The word before the bar only chooses the style of the line and must not reach the player.
    EXPECT_EQ(chat.chatTextBlock->layout().plainText.find("notice"), std::string::npos);
    EXPECT_NE(runOf(" <size=90>big</size>"), nullptr) << "a player's markup shows as typed";
    EXPECT_NE(runOf("no sender here"), nullptr);
    // Showing the chat also stores its last line as the one seen, here the fourth.
    EXPECT_EQ(engine::PlayerPrefs::GetString(LeaguesUIChatView::kLastMessageSeenKey, ""), "no sender here");

    // What is sent is the text without the stretch from the first < to the last >. "Hello
    // <b>team</b>" therefore loses the word between its tags too and keeps the blank after Hello,
    // while "a < b and c > d" keeps the blanks on both sides of the cut.
    const struct {
        const char* typed;
        const char* sent;  // "" for nothing sent
    } cases[] = {
        {"Hello <b>team</b>", "Hello "},
        {"<b>only a tag</b>", ""},
        {"a < b and c > d", "a  d"},
        {"plain words", "plain words"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const size_t before = sent.size();
        // This is a copy, so it can be compared with the list after the send.
        const auto unsent = chat.unsentMessages;
        chat.textInput->SetText(c.typed);
        chat.SendChatMessage();
        // When nothing remains after the cut, no request goes out and the unsent list stays as it
        // was. The checks further down need a request to look at, hence the early continue.
        if (std::string(c.sent).empty()) {
            EXPECT_EQ(sent.size(), before);
            EXPECT_EQ(chat.unsentMessages, unsent);
            continue;
        }
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_EQ(sent.back().uri, "/api/league/clubs/5/chat/");
        EXPECT_EQ(sent.back().parameters["message"], c.sent);
        // The text joins the unsent list as soon as it is posted and stays there until the server
        // has confirmed it.
        EXPECT_EQ(chat.unsentMessages.back(), c.sent);
        EXPECT_TRUE(chat.textInput->text().empty());
    }
    // Unsent lines come last, under my name, in the unsent colour.
    EXPECT_NE(chat.chatTextBlock->layout().plainText.find("Clever Falcon: Hello "), std::string::npos);

    // The log: tag colour up to the bar, text colour after; stored seen line kept.
    club->log = {"Ann|joined", "a line without a bar"};
    chat.ToggleChatsLogs();
    EXPECT_FALSE(chat.showingChat);
    // Toggling sets a new text, so the runs are fetched again here; the pointers found above
    // belong to the earlier layout.
    const auto& logRuns = chat.chatTextBlock->layout().runs;
    auto logRun = [&logRuns](const std::string& text) -> const engine::render::TextRun* {
        for (const auto& r : logRuns)
            if (r.text == text) return &r;
        return nullptr;
    };
    ASSERT_NE(logRun("Ann"), nullptr) << chat.chatTextBlock->text();
    EXPECT_EQ(MetricSystem::ColorToHex(logRun("Ann")->color), chat.hex_color_tag);
    ASSERT_NE(logRun("joined"), nullptr);
    EXPECT_EQ(MetricSystem::ColorToHex(logRun("joined")->color), chat.hex_color_text);
    // Without a bar there is nothing to split, and the line appears whole.
    ASSERT_NE(logRun("a line without a bar"), nullptr);
    // The line is added while the log is on display. Refreshing the text must take the seen line
    // from the chat and not from the log, whose last line is a different one.
    club->chat.push_back("Ann: later");
    chat.SetTextBlock();
    EXPECT_EQ(engine::PlayerPrefs::GetString(LeaguesUIChatView::kLastMessageSeenKey, ""), "Ann: later")
        << "stored in log mode too";
}

TEST_F(LeaguesMembersViews, OnlyTheLastFailedPostEnablesRetryUntilAChatUpdate) {
    MyClub({{"leader", true}});
    auto* go = engine::GameObject::Create<engine::RectTransform>("Chat", canvas);
    auto& chat = go->AddComponent<LeaguesUIChatView>();
    // The controls are made by hand, each button on an image, because the chat view stands here
    // without the rest of the screen.
    auto button = [go](const char* name) {
        auto* b = engine::GameObject::Create<engine::RectTransform>(name, go);
        b->AddComponent<engine::Image>();
        return &b->AddComponent<engine::Button>();
    };
    chat.sendButton = button("Send");
    chat.retryButton = button("Retry");
    auto* field = engine::GameObject::Create<engine::RectTransform>("Input", go);
    chat.textInput = &field->AddComponent<engine::InputField>();
    Step();
    EXPECT_FALSE(chat.retryButton->IsInteractable());
    for (const char* text : {"first", "second"}) {
        chat.textInput->SetText(text);
        chat.SendChatMessage();
    }
    // Neither post has been answered yet, so both wait in the order they were sent.
    ASSERT_EQ(chat.unsentMessages, (std::vector<std::string>{"first", "second"}));
    // While "second" is still on its way, the failure of "first" neither blocks the input nor
    // offers a retry. Only the failure of the newest text does.
    chat.OnMessageResponse(false, "first");
    EXPECT_FALSE(chat.retryButton->IsInteractable()) << "an earlier failure changes nothing";
    EXPECT_FALSE(chat.blockSendMessages);
    chat.OnMessageResponse(false, "second");
    EXPECT_TRUE(chat.retryButton->IsInteractable());
    EXPECT_TRUE(chat.blockSendMessages);
    chat.textInput->SetText("third");
    EXPECT_FALSE(chat.sendButton->IsInteractable()) << "typing while texts stay unsent";

    const size_t before = sent.size();
    // Retrying switches its own button off, so a second tap can't send the same texts twice. The
    // block on new messages stays until the server's chat comes in.
    chat.OnRetryMessage();
    EXPECT_FALSE(chat.retryButton->IsInteractable());
    ASSERT_EQ(sent.size(), before + 2) << "every unsent text again, in order";
    EXPECT_EQ(sent[before].parameters["message"], "first");
    EXPECT_EQ(sent[before + 1].parameters["message"], "second");
    EXPECT_TRUE(chat.blockSendMessages);

    chat.OnMessageResponse(true, "first");
    // A success removes just the text it names, and "second" goes on waiting.
    EXPECT_EQ(chat.unsentMessages, (std::vector<std::string>{"second"}));
    chat.OnMyGuildChatUpdate(Notification(nullptr, "OnMyGuildChatUpdate"));
    EXPECT_FALSE(chat.blockSendMessages);
    EXPECT_TRUE(chat.sendButton->IsInteractable()) << "the update lifts the block";
}

TEST_F(LeaguesMembersViews, ClubInfoJoinChecksReportInTheTooltip) {
    // In the first two rows 4000 stars face a requirement of 5000. Without the lock the button is
    // simply disabled; with it the button stays active, the requirement turns red and a tap
    // explains why. A null tooltip means that the case makes no tap.
    const struct {
        const char* name;
        bool lockTitle;
        int need, stars, members, maximum;
        bool inviteOnly, asked;
        bool buttonEnabled;
        bool red;
        const char* label;
        const char* tooltip;  // after a connected tap; "" for the manager's question
    } cases[] = {
        {"requirement not met, no lock", false, 5000, 4000, 3, 30, false, false, false, false, "JOIN CLUB", nullptr},
        {"requirement not met, lock title", true, 5000, 4000, 3, 30, false, false, true, true, "JOIN CLUB",
         "Stars requirement not met."},
        {"full", false, 0, 4000, 30, 30, false, false, true, false, "JOIN CLUB", "Club is full!"},
        {"asked already", false, 0, 4000, 3, 30, true, true, false, false, "REQUESTED", "Request already sent!"},
        {"invite only", false, 0, 4000, 3, 30, true, false, true, false, "REQUEST JOIN", ""},
        {"open", false, 100, 4000, 3, 30, false, false, true, false, "JOIN CLUB", ""},
    };
    Myself({});
    OpenScreen();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The title's behaviour decides whether the lock applies. It is replaced in each case
        // before the window opens, so that the window is set up under the right rule.
        if (c.lockTitle)
            App::getBehavior()->metaGameBehavior = std::make_shared<ZBLMetaGameBehavior>();
        else
            App::getBehavior()->metaGameBehavior = std::make_shared<NoJoinLockTitle>();
        auto club = Club(8, "Pandas");
        // The same club is used in all rows, so each field that the checks read is set again here
        // and nothing carries over from the row before.
        club->requiredVIPLevel = c.need;
        club->MemberCount = c.members;
        club->maximumMembers = c.maximum;
        club->InviteRequired = c.inviteOnly;
        Dao().MyProfile().goldenCurrency = c.stars;
        // The pending id names the club that was asked: 8 is this one, 0 means no open request.
        Dao().MyProfile().PendingGuildRequestId = c.asked ? 8 : 0;
        LeaguesUIManager::Instance()->ShowGuildInfoPopup(8);
        Step(20);
        auto* window = LeaguesWindowManager::Instance()->IsWindowInQueue<ClubInfo_Window>();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->activeMembers->text(), std::to_string(c.members) + "/" + std::to_string(c.maximum) + " MEMBERS");
        EXPECT_EQ(window->joinButton->IsInteractable(), c.buttonEnabled);
        EXPECT_EQ(window->vipRequirement->color() == engine::Color(1, 0, 0, 1), c.red);
        EXPECT_EQ(window->joinButtonText->text(), c.label);
        // A club without a requirement has nothing to meet, so the mark stays hidden instead of
        // showing as met.
        EXPECT_EQ(window->requirementMetByYou->activeSelf(), c.need != 0);
        if (c.tooltip) {
            const size_t before = sent.size();
            // The argument says that there is a connection. The call goes straight to the handler,
            // so it also reaches the check behind a disabled button, as in the row where the
            // player has already asked.
            window->OnJoinGuildClick(true);
            EXPECT_EQ(window->errorTooltipCurrencyImage->activeSelf(), c.lockTitle && c.need > c.stars)
                << "the currency's picture with the requirement, on a lock title";
            if (std::string(c.tooltip).empty()) {
                EXPECT_FALSE(window->errorTooltip->activeSelf());
                EXPECT_GT(sent.size(), before) << "the manager went on to join or ask";
                Step(20);
                EXPECT_EQ(LeaguesWindowManager::Instance()->IsWindowInQueue<ClubInfo_Window>(), nullptr)
                    << "a passed check closes the window";
            } else {
                EXPECT_TRUE(window->errorTooltip->activeSelf());
                EXPECT_EQ(window->errorTooltipMessage->text(), c.tooltip);
            }
        }
        // A window left open would still be in the queue, and the next case would find that one
        // instead of its own.
        LeaguesWindowManager::Instance()->CloseAllWindows();
        Step(20);
    }
}

TEST_F(LeaguesMembersViews, ClubInfoWithoutConnectionClosesAndAsksForInternet) {
    OpenScreen();
    Club(8, "Pandas");
    LeaguesUIManager::Instance()->ShowGuildInfoPopup(8);
    Step(20);
    auto* window = LeaguesWindowManager::Instance()->IsWindowInQueue<ClubInfo_Window>();
    ASSERT_NE(window, nullptr);
    // False stands for a missing connection. The join checks don't get their turn: the window
    // closes and the notice takes over.
    window->OnJoinGuildClick(false);
    Step(20);
    EXPECT_EQ(LeaguesWindowManager::Instance()->IsWindowInQueue<ClubInfo_Window>(), nullptr);
    // The screen's connection notice, in the leagues error window.
    auto* notice = dynamic_cast<KVMessagePopup*>(
        LeaguesWindowManager::Instance()->IsWindowInQueue("MXR::Social::Leagues::LeaguesError_Window"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->title->text(), "INTERNET REQUIRED");
}

TEST_F(LeaguesMembersViews, DecoratorsRunByPriorityAndAnExclusiveOneStopsOnlyWhenItDecorated) {
    ProfileAvatarManager& manager = Avatars(4);
    std::vector<std::string> calls;
    auto add = [&](const char* name, int priority, bool exclusive, bool answer, bool active = true) {
        auto& d = manager.gameObject().AddComponent<CountingDecorator>();
        d.name = name;
        d.priority = priority;
        d.exclusive = exclusive;
        d.answer = answer;
        d.active = active;
        d.calls = &calls;
        manager.avatarDisplayModifiers.emplace_back(&d);
    };
    // The decorators are added out of order: "late" has priority 5 but comes first in the list.
    // The two with priority 1 have to run in the order they were added.
    add("late", 5, false, true);
    add("first of two", 1, false, false);
    // It is exclusive but answers false, so it has decorated nothing and the chain goes on.
    add("second of two", 1, true, false);
    add("inactive", 2, false, true, false);
    // Exclusive and answering true, it ends the chain at priority 3; priorities 4 and 5 are not
    // asked.
    add("stopper", 3, true, true);
    add("never", 4, false, true);
    auto* go = engine::GameObject::Create<engine::RectTransform>("Slot", canvas);
    AvatarSlotUGUI::BuildTemplate(*go, 100);
    Step();
    Profile profile;
    profile.AvatarId = 2;
    go->GetComponent<AvatarSlotUGUI>()->Setup(profile);
    // The inactive decorator is passed over without a call, which is why it doesn't appear between
    // the two groups.
    EXPECT_EQ(calls, (std::vector<std::string>{"first of two", "second of two", "stopper"}));
    EXPECT_EQ(go->GetComponent<AvatarSlotUGUI>()->avatarImage->spriteName(), "avatar_2");
    profile.Portrait_ID = "fox";
    // The configuration lists portraits by path, while the profile holds only the last part,
    // "fox". The avatar id is still 2, so the slot would show a2 if the portrait did not come
    // first.
    manager.avatarConfig = std::make_shared<MXR::Social::AvatarConfig>(
        std::vector<std::string>{"a0", "a1", "a2"}, std::vector<std::string>{"UI/portraits/fox"},
        std::vector<std::string>{});
    go->GetComponent<AvatarSlotUGUI>()->Setup(profile);
    EXPECT_EQ(go->GetComponent<AvatarSlotUGUI>()->avatarImage->spriteName(), "UI/portraits/fox")
        << "a portrait wins over the avatar";
}

TEST_F(LeaguesMembersViews, TheEditorListsPortraitsFirstAndSavesOnlyRealChanges) {
    Avatars(4, {"UI/portraits/fox", "UI/portraits/owl"});
    auto* portraits = &engine::GameObject::Create("Portraits")->AddComponent<KVPortraitDataController>();
    // The player's portraits are listed as owl, then fox, the reverse of the configuration. The
    // editor follows the player's order.
    portraits->progressData = {{KVPortraitDataController::kSpecialRewards, {"owl", "fox"}}};
    MyClub({{"avatar", 2}});
    Dao().MyProfile().Portrait_ID = "fox";
    OpenScreen();
    auto* flyout = LeaguesFlyoutManager::Instance()->ShowUGUIMonolith<EditProfileFlyout>(false);
    ASSERT_NE(flyout, nullptr);
    Step(30);
    // Two portraits and four avatars make six items. The avatar with id n therefore sits at index
    // n + 2, and index 4 used below is Avatar_2.
    ASSERT_EQ(flyout->avatarSelectionItems.size(), 6u);
    EXPECT_EQ(flyout->avatarSelectionItems[0]->gameObject().name(), "Avatar_owl");
    EXPECT_EQ(flyout->avatarSelectionItems[1]->gameObject().name(), "Avatar_fox");
    EXPECT_EQ(flyout->avatarSelectionItems[2]->gameObject().name(), "Avatar_0");
    auto selected = [flyout] {
        std::vector<std::string> names;
        for (auto& item : flyout->avatarSelectionItems)
            if (item->selectedAvatarIdentifier->activeSelf()) names.push_back(item->gameObject().name());
        return names;
    };
    // The profile has both avatar 2 and the fox portrait. Just one item may be marked, and the
    // portrait has precedence.
    EXPECT_EQ(selected(), (std::vector<std::string>{"Avatar_fox"}));
    EXPECT_EQ(dynamic_cast<engine::Text*>(flyout->nameChangeInputField->placeholder())->text(), "Clever Falcon");

    // The selected avatar again: the portrait goes, which alone is no change.
    flyout->avatarSelectionItems[4]->OnAvatarClicked();
    EXPECT_TRUE(Dao().MyProfile().Portrait_ID.empty());
    EXPECT_FALSE(flyout->saveChanges);
    EXPECT_EQ(selected(), (std::vector<std::string>{"Avatar_2"}));

    // The flag for pending changes is not reset between rows, so the one name that is accepted has
    // to come last. Blank, empty, objectionable and unchanged names leave both the profile and the
    // flag alone.
    const struct {
        const char* typed;
        const char* name;  // the profile's name after the confirm
        bool saves;
    } names[] = {
        {"   ", "Clever Falcon", false},
        {"", "Clever Falcon", false},
        {"Big Badword Fan", "Clever Falcon", false},
        {"Clever Falcon", "Clever Falcon", false},
        {"Quiz Fox", "Quiz Fox", true},
    };
    // The word list is filled by hand and marked as initialized. Its entry is in lower case and
    // still has to match "Badword" in the typed name.
    Objectionable::objectionables = {"badword"};
    Objectionable::initialized = true;
    for (const auto& c : names) {
        SCOPED_TRACE(c.typed);
        flyout->nameChangeInputField->SetText(c.typed);
        flyout->ConfirmNameChange();
        EXPECT_EQ(Dao().MyProfile().Name, c.name);
        EXPECT_EQ(flyout->saveChanges, c.saves);
    }
    // Of the five confirmed names only "Quiz Fox" counts as a change.
    EXPECT_EQ(App::player->Properties().LifetimeProfileNameChanges, 1);
    // The editor gathers its changes and sends them on closing, so the count is taken after the
    // new name was confirmed and just before the close.
    const size_t before = sent.size();
    flyout->Close();
    Step(30);
    EXPECT_EQ(sent.size(), before + 1) << "one profile update on close";
}

TEST_F(LeaguesMembersViews, ThePersonalisationWindowSendsEachChangeAtOnce) {
    Avatars(5);
    MyClub({{"avatar", 1}});
    // The avatar set in the player's own properties, number 3, is left out of the choice below.
    // Avatar 1, which the leagues profile carries, is still offered.
    App::player->Properties().profile_avatar_id = 3;
    OpenScreen();
    auto* window = LeaguesWindowManager::Instance()->ShowUGUIMonolith<LeagueProfilePersonalization_Window>(false);
    ASSERT_NE(window, nullptr);
    Step(30);
    window->ShowAvatarWindow();
    std::vector<std::string> offered;
    for (int i = 0; i < window->gridTransform->childCount(); ++i)
        offered.push_back(window->gridTransform->GetChild(i)->gameObject().name());
    EXPECT_EQ(offered, (std::vector<std::string>{"Avatar_0", "Avatar_1", "Avatar_2", "Avatar_4"}));
    Dao().MyProfile().Portrait_ID = "fox";
    size_t before = sent.size();
    // Choosing the avatar the profile already has still removes the portrait laid over it, though
    // that alone causes no request.
    window->OnAvatarClicked(1);
    EXPECT_TRUE(Dao().MyProfile().Portrait_ID.empty());
    EXPECT_EQ(sent.size(), before) << "the same avatar: nothing to send";

    Objectionable::objectionables = {"badword"};
    Objectionable::initialized = true;
    // Each part of the test asks for the window anew and uses the returned pointer, not the one
    // from before.
    window = LeaguesWindowManager::Instance()->ShowUGUIMonolith<LeagueProfilePersonalization_Window>(false);
    Step(30);
    window->ShowNameWindow();
    EXPECT_FALSE(window->confirmNameButton->IsInteractable());
    window->nameChangeInputField->SetText("Big BADWORD Fan");
    EXPECT_TRUE(window->confirmNameButton->IsInteractable());
    before = sent.size();
    window->ConfirmNameChange();
    // Unlike the editor flyout, which refuses such a name altogether, this window cuts the word
    // out and keeps the rest. The blanks on both sides of it stay, so the new name has two in a
    // row.
    EXPECT_EQ(Dao().MyProfile().Name, "Big  Fan") << "the listed word goes, in any case";
    // The request goes out with the confirmation; there is no waiting for the window to close.
    EXPECT_EQ(sent.size(), before + 1);

    window = LeaguesWindowManager::Instance()->ShowUGUIMonolith<LeagueProfilePersonalization_Window>(false);
    Step(30);
    window->ShowNameWindow();
    window->nameChangeInputField->SetText("    ");
    before = sent.size();
    window->ConfirmNameChange();
    EXPECT_EQ(Dao().MyProfile().Name, "Big  Fan") << "blanks never replace a name";
    EXPECT_EQ(sent.size(), before);
}

TEST_F(LeaguesMembersViews, MemberControlsActOnlyWhereAllowedAndCloseOnATouchElsewhere) {
    auto club = MyClub({{"co_leader", true}});
    auto other = Member(club, 20, "Cora", false, true);
    OpenScreen();
    auto open = [&] {
        // Each use opens a fresh flyout, since the actions below close the one they were called
        // on.
        auto* flyout = LeaguesFlyoutManager::Instance()->ShowUGUIMonolith<GuildMemberControlsFlyout>(true);
        flyout->SetupControls(nullptr, other, true, true);
        Step(20);
        return flyout;
    };
    auto shown = [] { return LeaguesFlyoutManager::Instance()->IsWindowInQueue<GuildMemberControlsFlyout>(); };

    // It opens where the member's row is.
    auto* row = engine::GameObject::Create<engine::RectTransform>("Row", engine::GameObject::Find("LeaguesCanvas"));
    row->GetComponent<engine::RectTransform>()->SetAnchoredPosition({120, -340});
    auto* atRow = LeaguesFlyoutManager::Instance()->ShowUGUIMonolith<GuildMemberControlsFlyout>(true);
    atRow->SetupControls(row, other, true, false);
    Step(20);
    EXPECT_NEAR(atRow->transform().position().x, row->transform().position().x, 0.01f);
    EXPECT_NEAR(atRow->transform().position().y, row->transform().position().y, 0.01f);
    // The last argument was false, so the demote button is hidden even though Cora is a co-leader.
    EXPECT_FALSE(atRow->button_demote->gameObject().activeSelf());
    atRow->CloseFlyout();
    Step(20);

    // A co-leader on a co-leader: nothing sent, the flyout closes.
    GuildMemberControlsFlyout* flyout = open();
    size_t before = sent.size();
    flyout->OnClick_Promote();
    Step(20);
    EXPECT_EQ(sent.size(), before);
    // The role must not change on this side either, as nobody asked the server for it.
    EXPECT_FALSE(other->GuildMaster);
    EXPECT_EQ(shown(), nullptr);
    flyout = open();
    flyout->OnClick_Demote();
    Step(20);
    EXPECT_EQ(sent.size(), before);
    EXPECT_TRUE(other->Officer);

    // A press on the promote button keeps it; a press elsewhere closes it.
    Myself({{"guild_id", 5}, {"leader", true}});
    other->Officer = false;
    flyout = open();
    ASSERT_NE(shown(), nullptr);
    engine::Vector2 centre;
    ASSERT_TRUE(engine::testing::ScreenCenter(flyout->button_promote->gameObject(), centre));
    // Press and release go into separate frames. The flyout closes on a press outside it, and if a
    // press on its own button counted as outside, it would be gone before the release could
    // complete the click.
    engine::InputSystem::Queue({engine::InputAction::Kind::PointerDown, centre, 0});
    Step();
    EXPECT_NE(shown(), nullptr) << "the press on promote";
    engine::InputSystem::Queue({engine::InputAction::Kind::PointerUp, centre, 0});
    Step(20);
    // The refused attempts above sent nothing to this address, so the one request found is from
    // this click.
    ASSERT_EQ(SentTo("/api/league/clubs/5/co_leaders/").size(), 1u) << "the click went through";
    EXPECT_EQ(shown(), nullptr);

    flyout = open();
    // The point near the corner of the screen lies away from the flyout's buttons.
    engine::InputSystem::Queue({engine::InputAction::Kind::PointerDown, {5, 5}, 0});
    Step();
    engine::InputSystem::Queue({engine::InputAction::Kind::PointerUp, {5, 5}, 0});
    Step(20);
    EXPECT_EQ(shown(), nullptr) << "a press elsewhere";

    // The server's yes: the notice for 3 s.
    const Sent* promote = SentTo("/api/league/clubs/5/co_leaders/").back();
    // The test plays the server by calling the callback kept with the request. The notice appears
    // only on this answer; the flyout itself closed long before.
    promote->answer("http://server" + promote->uri, std::make_shared<Json>(Json{{"success", true}}));
    Step(20);
    auto* notice = LeaguesFlyoutManager::Instance()->IsWindowInQueue<KVMessageFlyout>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->flyoutText->text(), "Cora promoted to Co-Leader!");
    EXPECT_FLOAT_EQ(notice->displayDuration, 3.0f);
}

TEST_F(LeaguesMembersViews, TheRacerMarkerShowsMineAboveTheOthers) {
    auto* track = engine::GameObject::Create<engine::RectTransform>("Track", canvas);
    std::vector<LeaguesUIClubRacerItem*> racers;
    for (int i = 0; i < 3; ++i)
        racers.push_back(engine::Templates::Instantiate(LeaguesUIClubRacerItem::kTemplatePath, &track->transform())
                             ->GetComponent<LeaguesUIClubRacerItem>());
    // Mine is set up first on purpose, so it must stay on top although the others are set up after
    // it. From the order 0, 1, 2 it goes to the end, giving 0, 2, 1; then racer 0 goes to the
    // front, and racer 2 after it, which ends in 2, 0, 1.
    racers[1]->SetupUI(2, true, 4);
    racers[0]->SetupUI(1, false, 3);
    racers[2]->SetupUI(3, false, 5);
    // Later siblings are drawn over earlier ones, so the highest index is the marker on top.
    EXPECT_EQ(racers[1]->transform().GetSiblingIndex(), 2);
    EXPECT_EQ(racers[2]->transform().GetSiblingIndex(), 0);
    EXPECT_TRUE(racers[1]->youGroup->activeSelf());
    EXPECT_FALSE(racers[0]->youGroup->activeSelf());
    EXPECT_EQ(racers[1]->rankDisplay->text(), "4");
}

}  // namespace

namespace {

using namespace leagues_test;

class LeaguesProfileButton : public LeaguesScreenFixture {};

TEST_F(LeaguesProfileButton, ShowsOnceAProfileFeatureIsOpenAndOpensTheEditor) {
    GameEcon* econ = App::getGameEcon();
    ASSERT_NE(econ, nullptr);
    // The level is fixed here, so that the cases at 4 and 5 lie on either side of it whatever the
    // shipped economy says.
    econ->leaguesUnlockLevel = 5;
    const struct {
        const char* name;
        int level;
        bool leaderboardEvent;
        bool unlocked;
    } cases[] = {
        {"below the leagues level", 4, false, false},
        {"at the leagues level", 5, false, true},
        {"below it, a leaderboard event runs", 4, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App::player->SetLevel(c.level);
        // The handler lives outside the if block, so the event is still running when the button is
        // checked.
        std::shared_ptr<LeaderboardEventHandler> handler;
        if (c.leaderboardEvent) {
            handler = std::make_shared<LeaderboardEventHandler>();
            handler->Init(std::make_shared<GameEventV2>());
        }
        EXPECT_EQ(EditProfileButton::ProfileUnlocked(), c.unlocked);
        engine::GameObject* button = engine::Templates::Instantiate(EditProfileButton::kTemplatePath);
        ASSERT_NE(button, nullptr);
        // The button decides on its visibility while it is being instantiated; no frame passes
        // before this check.
        EXPECT_EQ(button->activeSelf(), c.unlocked);
        engine::Destroy(button);
        // The event ends with its handler. Left alive, it would unlock the profile in a following
        // case that expects it locked.
        handler.reset();
        Step();
    }
    // Level 6 is past the unlock level, so the button shows without an event.
    App::player->SetLevel(6);
    OpenScreen();
    engine::GameObject* button = engine::Templates::Instantiate(EditProfileButton::kTemplatePath);
    Step();
    button->GetComponent<EditProfileButton>()->button->onClick().Invoke();
    EXPECT_NE(LeaguesFlyoutManager::Instance()->IsWindowInQueue<EditProfileFlyout>(), nullptr);
    // The click also records where the editor was opened from, so that the tracker can tell this
    // button from other ways in.
    EXPECT_EQ(LeaguesTracker::lastKnownEntryPoint, LeaguesTracker::PortraitChangeEntryPoints::EditProfileLeaguesButton);
}

}  // namespace
