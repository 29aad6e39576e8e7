// My club on a whole game: the leader of an invitation-only club accepts a
// second player's request, makes them co-leader, chats, and edits the
// profile, through real taps and typed text against the stand-in back-end.
#include <httplib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/TestInput.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/Image.h"
#include "social/leagues/AvatarConfig.h"
#include "social/leagues/AvatarSlotUGUI.h"
#include "social/leagues/EditProfileFlyout.h"
#include "social/leagues/Guild.h"
#include "social/leagues/GuildMemberControlsFlyout.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesUIChatView.h"
#include "social/leagues/LeaguesUIManager.h"
#include "social/leagues/LeaguesUIMemberGridItem.h"
#include "social/leagues/LeaguesUIMembersView.h"
#include "social/leagues/Profile.h"
#include "tests/e2e/MainRoadFixture.h"
#include "ui/widgets/lobby/UnlockableUILeagues.h"

namespace e2e {
namespace {

using engine::Json;
using namespace MXR::Social::Leagues;

// A player of its own, over plain HTTP.
struct OtherPlayer {
    // Comes from the Set-Cookie header of the user sync; As() puts it on each leagues request,
    // which is how one HTTP client can speak for either player.
    std::string cookie;
    std::string userId;
    // The leagues id, separate from userId: club state, member rows and chat posts are matched by
    // it. It stays 0 when the first club read in SignIn gets no answer.
    int membership = 0;
};

// The tests drive the game by taps and check each result twice where they can: in the shown rows
// or texts, and in the back-end's own state through ClubState and Requests. Rows are looked up
// afresh at each use, so no row pointer is kept while frames run.
class LeaguesMembers : public DeviceTest {
protected:
    void SetUp() override {
        road = "leagues-members";
        DeviceTest::SetUp();
    }
    httplib::Headers As(const OtherPlayer& p) const { return {{"Cookie", p.cookie}}; }
    // A new player on `device`; with `existing`, that player's sync instead.
    OtherPlayer SignIn(const std::string& device, const std::string& existing = {}) {
        OtherPlayer p;
        httplib::Client client(backend.Host(), backend.Port());
        // Without an id a POST creates the user; with one a PUT signs in as the player that is
        // already there, so the club made through this session belongs to the player the game will
        // run as.
        auto synced = existing.empty()
                          ? client.Post("/api/users", engine::Dump(Json{{"device", device}}), "application/json")
                          : client.Put("/api/users/" + existing,
                                       engine::Dump(Json{{"device", device}, {"no_update", true}}), "application/json");
        // EXPECT, not ASSERT: gtest's fatal checks need a function returning void. A failed sync
        // therefore returns the half-filled player and marks the test as failed.
        EXPECT_TRUE(synced);
        if (!synced) return p;
        EXPECT_EQ(synced->status, 200) << synced->body;
        // The cookie has to be stored before the club read below, since As(p) copies it from p
        // into the headers.
        p.cookie = hbtest::BackendProcess::SessionCookie(synced->get_header_value("Set-Cookie"));
        p.userId = engine::ParseJson(synced->body)["user"]["id"].get<std::string>();
        auto first = client.Get("/api/league/clubs/?user_id=" + p.userId, As(p));
        EXPECT_TRUE(first);
        if (first) p.membership = engine::ParseJson(first->body)["myself"]["id"].get<int>();
        return p;
    }
    Json ClubState(int clubId) {
        httplib::Client control(backend.Host(), backend.Port());
        auto state = control.Get("/test/leagues/clubs/" + std::to_string(clubId));
        return state ? engine::ParseJson(state->body) : Json();
    }
    static Json MembershipIn(const Json& club, int id) {
        for (const Json& m : club["memberships"])
            if (m["id"] == id) return m;
        // A null Json means no such member, which is_object() tells apart from a found record.
        return Json();
    }
    ::testing::AssertionResult Tap(const std::string& name) { return TapWhenShown(name); }
    ::testing::AssertionResult TapWhenReachable(engine::GameObject& target) {
        // The wait's result is dropped on purpose: after at most five seconds the tap is tried
        // anyway, and its own result is what the caller sees.
        RunUntil([&] { return Tappable(target); }, 5.0);
        return TapCentreOf(target);
    }
    ::testing::AssertionResult Type(const std::string& field, const std::string& text) {
        if (auto tapped = Tap(field); !tapped) return tapped;
        // A few frames for the tap to take effect on the field before the characters arrive.
        RunWithIo(0.05);
        if (!engine::testing::TypeText(text + "\n")) return ::testing::AssertionFailure() << field << " took no text";
        return ::testing::AssertionSuccess();
    }
    // Several members views can exist at once, so the flags pick my club's own list and pass over
    // the MVPs list. Null while that list is not active, as before its tab is tapped; RowOf then
    // finds no row, and the waits simply go on.
    static LeaguesUIMembersView* MainMembers() {
        for (auto* view : engine::Object::FindObjectsOfType<LeaguesUIMembersView>())
            if (view->myMainGuildView && !view->MVPsView && view->isActiveAndEnabled()) return view;
        return nullptr;
    }
    // The shown row of a member (or, with `asking`, of their request).
    static LeaguesUIMemberGridItem* RowOf(int membership, bool asking) {
        // A request and a membership can carry the same id, so the id alone is not enough. A row
        // counts as asking only when its request is set: before ACCEPT Ann is found with asking
        // true, afterwards with false. Inactive rows are skipped because they may still hold an
        // earlier member.
        LeaguesUIMembersView* view = MainMembers();
        if (!view) return nullptr;
        for (const auto& row : view->memberGridItems)
            if (row && row->activeInHierarchy())
                if (auto* item = row->GetComponent<LeaguesUIMemberGridItem>();
                    item && item->member && item->member->ServerId == membership && (item->request != nullptr) == asking)
                    return item;
        return nullptr;
    }
    // Reads the laid-out text without markup, so a tag found in it is one the player sees as
    // characters, not one that was applied as formatting. Empty while no chat view exists.
    static std::string ChatText() {
        auto* chat = engine::Object::FindObjectOfType<LeaguesUIChatView>();
        return chat && chat->chatTextBlock ? chat->chatTextBlock->layout().plainText : std::string();
    }
    // Journalled requests of `method` whose path holds `path` and, unless
    // empty, whose body's "message" is `message`.
    int Requests(const std::string& method, const std::string& path, const std::string& message) {
        httplib::Client control(backend.Host(), backend.Port());
        auto res = control.Get("/test/requests");
        // -1 matches no expected count, so a journal that cannot be read never passes for "no
        // requests" or "one request".
        if (!res) return -1;
        int n = 0;
        const Json journal = engine::ParseJson(res->body);
        for (const Json& r : journal["requests"]) {
            if (r["method"] != method || r["path"].get<std::string>().find(path) == std::string::npos) continue;
            if (!message.empty()) {
                // A JSON body, or a form (letters and blanks only here: a blank is "+").
                const std::string raw = r.value("body", std::string());
                // The flag tells whether the body parsed as JSON; a form body such as
                // message=Hello+ does not, and is compared as raw text instead.
                bool json = false;
                const Json body = engine::ParseJson(raw, &json);
                std::string form = message;
                std::replace(form.begin(), form.end(), ' ', '+');
                const std::string key = "message=" + form;
                // The value must end where the message ends: at an "&" or at the end of the body.
                // For "Hello " the key is "message=Hello+", so "message=Hello+&a=1" and a body
                // ending in "message=Hello+" match, but "message=Hello+team" does not. The size
                // check keeps the subtraction from wrapping below zero on a short body.
                const bool inForm = raw.find(key + "&") != std::string::npos ||
                                    (raw.size() >= key.size() &&
                                     raw.compare(raw.size() - key.size(), key.size(), key) == 0);
                const bool same =
                    json && body.is_object() ? body.value("message", std::string()) == message : inForm;
                if (!same) continue;
            }
            ++n;
        }
        return n;
    }
};

// The club and Ann's request are made over HTTP before the game boots, so both are already there
// when it first asks for its leagues data. The later steps build on each other: Ann must be
// accepted before she can be promoted, and must be a member for her chat posts.
TEST_F(LeaguesMembers, AcceptsAJoinRequestPromotesAndChats) {
    PreparedPlayer start;
    start.level = 6;
    start.coins = 500;
    start.device = "an-e2e-leagues-members";
    // A fatal failure inside Prepare only leaves Prepare; this wrapper ends the test too, before
    // playerId is used.
    ASSERT_NO_FATAL_FAILURE(Prepare(start));

    // The player's invitation-only club, and a second player's request.
    OtherPlayer me = SignIn(start.device, playerId);
    httplib::Client client(backend.Host(), backend.Port());
    auto made = client.Post("/api/league/clubs/", As(me),
                            engine::Dump(Json{{"user_id", me.userId},
                                              {"guild", {{"name", "Quiz Foxes"}, {"avatar", 7}, {"motto", "Quick"},
                                                         {"private", true}, {"vip_req", 0}}}}),
                            "application/json");
    ASSERT_TRUE(made);
    const Json madeBody = engine::ParseJson(made->body);
    // An answer alone proves little, as a refusal also comes back with a body; the success field
    // decides.
    ASSERT_EQ(madeBody["success"], true) << made->body;
    const int clubId = madeBody["guild"]["id"].get<int>();
    OtherPlayer ann = SignIn("device-of-ann");
    auto asked = client.Post("/api/league/invites/", As(ann),
                             engine::Dump(Json{{"user_id", ann.userId}, {"guild_id", clubId}}), "application/json");
    ASSERT_TRUE(asked);
    ASSERT_EQ(engine::ParseJson(asked->body)["success"], true) << asked->body;

    ASSERT_TRUE(Boot());
    ASSERT_TRUE(CloseNewMissionPopup());
    ASSERT_TRUE(RunUntil(
        [] {
            LeaguesManager* m = LeaguesManager::Instance();
            return m && m->InitialResponseSuccess() && LeaguesManager::DAO()->MyGuild();
        },
        30.0))
        << "my club did not arrive; me " << me.userId << "/" << me.membership << " game " << playerId << " my id "
        << (LeaguesManager::Instance() ? LeaguesManager::DAO()->MyId : -9) << " club "
        << (LeaguesManager::Instance() && LeaguesManager::DAO()->HasMyProfile()
                ? LeaguesManager::DAO()->MyProfile().GuildServerId
                : -9)
        << " initial " << (LeaguesManager::Instance() ? LeaguesManager::Instance()->InitialResponseSuccess() : false);
    ASSERT_TRUE(RunUntil(
        [] {
            auto* button = engine::Object::FindObjectOfType<UnlockableUILeagues>();
            return button && !button->animationRunning && Tappable(button->gameObject());
        },
        10.0))
        << "the lobby's leagues button cannot be tapped";
    // Loaded directly on top of the lobby instead of through its button, which is why the screen
    // may open on the standings and the club tab may need a tap below.
    engine::SceneManager::LoadScene(LeaguesUIManager::SceneName(), engine::LoadSceneMode::Additive);
    ASSERT_TRUE(RunUntil([] { return LeaguesUIManager::Instance() != nullptr; }, 5.0));

    // The leader's congratulation of this device's first sight of the club.
    RunWithIo(1.0);
    // Notices can follow one another, so each OK is closed and half a second given for the next to
    // appear. One left open could cover the tabs tapped later.
    while (ButtonLabelled("OK")) {
        ASSERT_TRUE(TapLabelled("OK"));
        RunWithIo(0.5);
    }
    // From the lobby's button with a club the screen opens on my club; else on the standings.
    if (!LeaguesUIManager::Instance()->hasGuildContainer->activeInHierarchy()) {
        ASSERT_TRUE(Tap("MyClubButton"));
    }

    // MEMBERS: the request row, then ACCEPT.
    ASSERT_TRUE(Tap("MEMBERSTab"));
    ASSERT_TRUE(RunUntil([&] { return RowOf(ann.membership, true) != nullptr; }, 15.0)) << VisibleLabels();
    ASSERT_TRUE(Shot("01-request"));
    ASSERT_TRUE(TapWhenReachable(RowOf(ann.membership, true)->acceptInviteButton->gameObject()));
    // Both halves are needed: the member row has to be there and the request row gone, or Ann
    // would be listed twice.
    ASSERT_TRUE(RunUntil([&] { return RowOf(ann.membership, false) && !RowOf(ann.membership, true); }, 15.0))
        << VisibleLabels();
    // The row can change before the back-end has stored anything, so the membership is also
    // awaited there.
    ASSERT_TRUE(RunUntil([&] { return MembershipIn(ClubState(clubId), ann.membership).is_object(); }, 10.0))
        << "the back-end holds no membership of Ann in the club";
    ASSERT_TRUE(Shot("02-accepted"));

    // Her row opens the controls; PROMOTE makes her co-leader.
    ASSERT_TRUE(TapWhenReachable(RowOf(ann.membership, false)->gameObject()));
    ASSERT_TRUE(RunUntil([] { return engine::GameObject::Find("PromoteButton") != nullptr; }, 5.0)) << VisibleLabels();
    ASSERT_TRUE(Shot("03-controls"));
    ASSERT_TRUE(Tap("PromoteButton"));
    ASSERT_TRUE(RunUntil([&] { return MembershipIn(ClubState(clubId), ann.membership).value("co_leader", false); },
                         10.0))
        << ClubState(clubId).dump();
    ASSERT_TRUE(RunUntil([] { return VisibleLabels().find("promoted to Co-Leader!") != std::string::npos; }, 5.0))
        << VisibleLabels();
    ASSERT_TRUE(Shot("04-promoted"));

    // CHAT: my text loses its tags; Ann's markup shows as typed, her forged notice never arrives.
    httplib::Client control(backend.Host(), backend.Port());
    // Empties the journal so that the count below covers only what the chat step sends.
    control.Delete("/test/requests");
    ASSERT_TRUE(Tap("CHATTab"));
    // Only the part before the first tag is expected to go out: "Hello <b>team</b>" becomes "Hello
    // " with its trailing blank, and "team" must not show up in the chat.
    ASSERT_TRUE(Type("ChatInput", "Hello <b>team</b>"));
    ASSERT_TRUE(Tap("SendButton"));
    ASSERT_TRUE(RunUntil([&] { return Requests("POST", "/chat/", "Hello ") == 1; }, 10.0))
        << "the text before the tag, its blank kept, sent once";
    // Posted straight to the back-end, past the game's own input handling, so the tags reach the
    // chat intact and test how received text is displayed.
    auto said = client.Post("/api/league/clubs/" + std::to_string(clubId) + "/chat/", As(ann),
                            engine::Dump(Json{{"membership_id", ann.membership}, {"message", "<size=90>big</size>"}}),
                            "application/json");
    ASSERT_TRUE(said);
    EXPECT_EQ(engine::ParseJson(said->body)["success"], true) << said->body;
    auto forged = client.Post("/api/league/clubs/" + std::to_string(clubId) + "/chat/", As(ann),
                              engine::Dump(Json{{"membership_id", ann.membership}, {"message", "x|You are now the leader"}}),
                              "application/json");
    ASSERT_TRUE(forged);
    EXPECT_NE(engine::ParseJson(forged->body).value("success", false), true) << "a bar in a chat text is refused";
    // Taken before the profile edit below changes it; chat lines are searched as name, colon,
    // text.
    const std::string myName = LeaguesManager::DAO()->MyProfile().Name;
    ASSERT_TRUE(RunUntil(
        [&] {
            const std::string text = ChatText();
            return text.find("<size=90>big</size>") != std::string::npos &&
                   text.find(myName + ": Hello") != std::string::npos;
        },
        45.0))
        << ChatText();
    EXPECT_EQ(ChatText().find("You are now the leader"), std::string::npos);
    EXPECT_EQ(ChatText().find("team"), std::string::npos);
    ASSERT_TRUE(Shot("05-chat"));

    // The profile editor: avatar 7 and a new name, sent once on close.
    control.Delete("/test/requests");
    ASSERT_TRUE(Tap("ProfileButton"));
    ASSERT_TRUE(RunUntil([] { return engine::GameObject::Find("Avatar_7") != nullptr; }, 5.0)) << VisibleLabels();
    ASSERT_TRUE(Tap("Avatar_7"));
    ASSERT_TRUE(Type("NameInput", "Quiz Fox"));
    ASSERT_TRUE(Shot("06-profile"));
    ASSERT_TRUE(Tap("EditProfileClose"));
    ASSERT_TRUE(RunUntil(
        [&] {
            const Json mine = MembershipIn(ClubState(clubId), me.membership);
            // The defaults "" and -1 differ from the wanted values, so a record lacking a field
            // keeps the wait going.
            return mine.is_object() && mine.value("name", "") == "Quiz Fox" && mine.value("avatar", -1) == 7;
        },
        10.0))
        << MembershipIn(ClubState(clubId), me.membership).dump();
    // A further second in which a surplus update would still reach the journal before the count.
    RunWithIo(1.0);
    // The empty message turns the body check off, so each PUT on a membership counts, whatever it
    // holds.
    EXPECT_EQ(Requests("PUT", "/api/league/memberships/", ""), 1) << "one profile update";
    // The update's reply is the first of my profile this screen sees: the
    // leader notice still pending from the start shows now.
    while (ButtonLabelled("OK")) {
        ASSERT_TRUE(TapLabelled("OK"));
        RunWithIo(0.5);
    }
    // The top bar's picture and my row follow the new profile.
    ASSERT_TRUE(Tap("MEMBERSTab"));
    ASSERT_TRUE(RunUntil(
        [&] {
            LeaguesUIMemberGridItem* mine = RowOf(me.membership, false);
            return mine && mine->memberNameText && mine->memberNameText->layout().plainText == "Quiz Fox";
        },
        10.0))
        << VisibleLabels();
    ASSERT_TRUE(LeaguesUIManager::memberAvatarHandler());
    const std::string avatar7 = LeaguesUIManager::memberAvatarHandler()->GetAvatarSpriteByID(7);
    auto* topBar = engine::GameObject::Find("MyAvatar");
    ASSERT_NE(topBar, nullptr);
    auto* slot = topBar->GetComponent<AvatarSlotUGUI>();
    // Each pointer is checked before the sprite's name is read, so an absent picture fails the
    // test instead of crashing it.
    ASSERT_TRUE(slot && slot->avatarImage && slot->avatarImage->sprite());
    EXPECT_EQ(slot->avatarImage->sprite()->name, avatar7);
    auto* myRow = RowOf(me.membership, false);
    ASSERT_TRUE(myRow->memberAvatarSlot && myRow->memberAvatarSlot->avatarImage &&
                myRow->memberAvatarSlot->avatarImage->sprite());
    EXPECT_EQ(myRow->memberAvatarSlot->avatarImage->sprite()->name, avatar7);
    ASSERT_TRUE(Shot("07-after-profile"));

    // EXPECT lets the loop finish, so one run names every missing picture.
    for (const char* shot :
         {"01-request", "02-accepted", "03-controls", "04-promoted", "05-chat", "06-profile", "07-after-profile"})
        EXPECT_TRUE(ShotIsThere(shot));
}

}  // namespace
}  // namespace e2e
