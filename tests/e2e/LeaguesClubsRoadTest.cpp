// The leagues screen on a whole game: a level-6 player of the main title with
// 500 coins finds the three open clubs other players made, searches, and
// creates a club of its own through real taps and typed text.
#include <httplib.h>

#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "engine/input/TestInput.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "social/leagues/Guild.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesUIGuildDisplay.h"
#include "social/leagues/LeaguesUIGuildGridItem.h"
#include "social/leagues/LeaguesUIGuildListView.h"
#include "social/leagues/LeaguesUIManager.h"
#include "tests/e2e/MainRoadFixture.h"
#include "ui/widgets/lobby/UnlockableUILeagues.h"

namespace e2e {
namespace {

using engine::Json;
using namespace MXR::Social::Leagues;

// Other players act through plain HTTP, while the tested player acts through taps and typing on
// the real screen.
class LeaguesClubs : public DeviceTest {
protected:
    void SetUp() override {
        road = "leagues-clubs";
        DeviceTest::SetUp();
    }
    // Another player's open club, made over plain HTTP.
    void OpenClub(const std::string& device, const std::string& name) {
        httplib::Client client(backend.Host(), backend.Port());
        auto synced = client.Post("/api/users", engine::Dump(Json{{"device", device}}), "application/json");
        ASSERT_TRUE(synced);
        // The session cookie ties the following requests to the player just synced; the client
        // does not remember it between calls.
        const std::string cookie = hbtest::BackendProcess::SessionCookie(synced->get_header_value("Set-Cookie"));
        const std::string id = engine::ParseJson(synced->body)["user"]["id"].get<std::string>();
        httplib::Headers headers{{"Cookie", cookie}};
        // The club list is asked for before the club is posted. Only the arrival of a reply is
        // checked; its content is not used.
        ASSERT_TRUE(client.Get("/api/league/clubs/?user_id=" + id, headers));
        // Not private and with a requirement of 0, so the club has no entry condition that a new
        // player would fail.
        auto made = client.Post("/api/league/clubs/", headers,
                                engine::Dump(Json{{"user_id", id},
                                                  {"guild", {{"name", name}, {"avatar", 2}, {"motto", "Hi"},
                                                             {"private", false}, {"vip_req", 0}}}}),
                                "application/json");
        ASSERT_TRUE(made);
        // The outcome is read from the body's "success" field, not from the HTTP status.
        ASSERT_EQ(engine::ParseJson(made->body)["success"], true) << made->body;
    }
    // Several list views can exist at once, one for each type, so the type alone is not enough:
    // the view must also be active. Gives null while that list is not showing.
    static LeaguesUIGuildListView* ListOf(GuildsListType type) {
        for (auto* list : engine::Object::FindObjectsOfType<LeaguesUIGuildListView>())
            if (list->viewType == type && list->isActiveAndEnabled()) return list;
        return nullptr;
    }
    static std::vector<std::string> Rows(GuildsListType type) {
        std::vector<std::string> names;
        LeaguesUIGuildListView* list = ListOf(type);
        if (!list) return names;
        // Rows without an active object or a name text are skipped, and a missing list gives no
        // names, so this can be polled before the screen is built.
        for (const auto& row : list->memberGridItems)
            if (row && row->activeInHierarchy())
                if (auto* item = row->GetComponent<LeaguesUIGuildGridItem>(); item && item->GuildNameText)
                    names.push_back(item->GuildNameText->displayedText());
        return names;
    }
    // As a player would: once the target shows and nothing (the list's
    // loading card, a closing window) lies over it.
    ::testing::AssertionResult Tap(const std::string& name) { return TapWhenShown(name); }
    ::testing::AssertionResult Type(const std::string& field, const std::string& text) {
        // The tap gives the field the input and the short run lets that take effect before any
        // text arrives. A failed tap is returned as it is, keeping its own message.
        if (auto tapped = Tap(field); !tapped) return tapped;
        StepWithIoOnce();
        // The added line break ends the entry, so callers pass the text without one.
        if (!engine::testing::TypeText(text + "\n")) return ::testing::AssertionFailure() << field << " took no text";
        return ::testing::AssertionSuccess();
    }
    void StepWithIoOnce() { RunWithIo(0.05); }
};

TEST_F(LeaguesClubs, FindsAndCreatesAClubOnTheLeaguesScreen) {
    PreparedPlayer start;
    start.level = 6;
    start.coins = 500;
    start.device = "an-e2e-leagues-clubs";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    ASSERT_NO_FATAL_FAILURE(OpenClub("device-of-the-owls", "Owls"));
    ASSERT_NO_FATAL_FAILURE(OpenClub("device-of-the-otters", "Otters"));
    ASSERT_NO_FATAL_FAILURE(OpenClub("device-of-the-pandas", "Pandas"));
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(CloseNewMissionPopup());
    ASSERT_TRUE(RunUntil(
        [] {
            // The manager may not exist yet and its list may not have been answered, so both are
            // checked before counting. The 3 are the clubs opened above.
            LeaguesManager* m = LeaguesManager::Instance();
            return m && m->InitialResponseSuccess() && LeaguesManager::DAO()->GuildsToJoin().size() == 3;
        },
        30.0))
        << "no open clubs arrived";

    // The first lobby of a level-6 player plays the leagues unlock under the
    // mask; a player reaches the leagues button only once it has ended.
    ASSERT_TRUE(RunUntil(
        [] {
            auto* button = engine::Object::FindObjectOfType<UnlockableUILeagues>();
            return button && !button->animationRunning && Tappable(button->gameObject());
        },
        10.0))
        << "the lobby's leagues button cannot be tapped";

    // As the loading popup will: additively, by its name.
    engine::SceneManager::LoadScene(LeaguesUIManager::SceneName(), engine::LoadSceneMode::Additive);
    // The scene is not there as soon as it is asked for, so its manager is awaited before being
    // dereferenced.
    ASSERT_TRUE(RunUntil([] { return LeaguesUIManager::Instance() != nullptr; }, 5.0));
    LeaguesUIManager& screen = *LeaguesUIManager::Instance();
    // The player has no club yet; after the creation below, hasGuildContainer is the one expected
    // to be active.
    EXPECT_TRUE(screen.noGuildContainer->activeInHierarchy());
    ASSERT_TRUE(RunUntil([] { return Rows(GuildsListType::open).size() == 3; }, 10.0)) << VisibleLabels();
    auto open = Rows(GuildsListType::open);
    // Sorted because the test cares which clubs are listed, not in what order.
    std::sort(open.begin(), open.end());
    EXPECT_EQ(open, (std::vector<std::string>{"Otters", "Owls", "Pandas"}));
    ASSERT_TRUE(Shot("01-join"));

    // A row opens that club's window: its members and the way in.
    LeaguesUIGuildGridItem* owls = nullptr;
    // The row is found by its shown name, since its place in the list is not fixed. A missing row
    // object is passed over.
    for (const auto& row : ListOf(GuildsListType::open)->memberGridItems)
        if (auto* item = row ? row->GetComponent<LeaguesUIGuildGridItem>() : nullptr;
            item && item->GuildNameText->displayedText() == "Owls")
            owls = item;
    ASSERT_NE(owls, nullptr);
    ASSERT_TRUE(TapCentreOf(owls->gameObject()));
    // Only the start of the member count is matched: the founder is the single member, and the
    // test does not fix the limit after the slash.
    ASSERT_TRUE(RunUntil([] { return VisibleLabels().find("1/") != std::string::npos && ButtonLabelled("JOIN CLUB"); },
                         10.0))
        << VisibleLabels();
    ASSERT_TRUE(Shot("01-club-info"));
    ASSERT_TRUE(Tap("ClubInfoClose"));
    // The club window must be gone before the next tap, as it would lie over the tabs.
    ASSERT_TRUE(RunUntil([] { return engine::GameObject::Find("ClubInfoClose") == nullptr; }, 5.0));

    // SEARCH: "Ot" finds only Otters.
    ASSERT_TRUE(Tap("SEARCHTab"));
    ASSERT_TRUE(Type("SearchInput", "Ot"));
    // The whole list is compared, so a row left over from before the search fails as well as a
    // missing one.
    ASSERT_TRUE(RunUntil([] { return Rows(GuildsListType::search) == std::vector<std::string>{"Otters"}; }, 10.0))
        << VisibleLabels();
    ASSERT_TRUE(Shot("02-search"));

    // CREATE: name, motto, picture 7, requirement 500, invite only.
    ASSERT_TRUE(Tap("CREATETab"));
    // Gives the form time to appear before its fields are used; the shorter pauses below do the
    // same for the picture choice and the dropdowns.
    RunWithIo(0.5);
    ASSERT_TRUE(Type("NameInput", "Quiz Foxes"));
    ASSERT_TRUE(Type("MottoInput", "Quick and clever"));
    ASSERT_TRUE(Tap("ChangePicture"));
    RunWithIo(0.3);
    ASSERT_TRUE(Shot("03-pictures"));
    ASSERT_TRUE(Tap("Avatar_7"));
    RunWithIo(0.3);
    ASSERT_TRUE(Tap("RequirementDropdown"));
    RunWithIo(0.2);
    // A dropdown entry is tapped by its object name, which joins its index and its label, so
    // changing the order or the wording of the options breaks this step.
    ASSERT_TRUE(Tap("Item 1: 500"));
    ASSERT_TRUE(Tap("InviteDropdown"));
    RunWithIo(0.2);
    ASSERT_TRUE(Tap("Item 1: INVITE ONLY"));
    ASSERT_TRUE(Shot("03-create"));
    // Read just before the purchase instead of assuming the prepared 500, so coins gained or spent
    // earlier do not matter.
    const long long before = Coins();
    ASSERT_TRUE(Tap("CreateButton"));
    ASSERT_TRUE(RunUntil(
        [] {
            // All the parts are needed: the club exists locally, a positive ServerId shows it has
            // its number from the back-end, and the active container shows that the screen has
            // switched over.
            Guild* mine = LeaguesManager::DAO()->MyGuild();
            return mine && mine->ServerId > 0 && LeaguesUIManager::Instance() &&
                   LeaguesUIManager::Instance()->hasGuildContainer->activeInHierarchy();
        },
        15.0))
        << VisibleLabels();
    // A second charge would have time to show before the coins are compared.
    RunWithIo(1.0);
    Guild& mine = *LeaguesManager::DAO()->MyGuild();
    // With 500 coins before, 380 must remain; paying twice would leave 260.
    EXPECT_EQ(Coins(), before - 120) << "the club's cost, once";

    httplib::Client control(backend.Host(), backend.Port());
    // The club is read from the back-end, not from the game's copy, so this shows that the values
    // chosen on the form were really sent and stored.
    auto state = control.Get("/test/leagues/clubs/" + std::to_string(mine.ServerId));
    ASSERT_TRUE(state);
    Json club = engine::ParseJson(state->body);
    EXPECT_EQ(club["guild"]["name"], "Quiz Foxes");
    EXPECT_EQ(club["guild"]["motto"], "Quick and clever");
    EXPECT_EQ(club["guild"]["private"], true);
    EXPECT_EQ(club["guild"]["vip_req"], 500);
    EXPECT_EQ(club["guild"]["avatar"], 7);
    // Starts as false and changes only on the player's own membership, so a missing membership
    // fails the check just like one without the leader flag.
    bool leader = false;
    for (const Json& m : club["memberships"])
        if (m["id"] == LeaguesManager::DAO()->MyId) leader = m.value("leader", false);
    EXPECT_TRUE(leader);

    auto* header = engine::Object::FindObjectOfType<LeaguesUIGuildDisplay>();
    ASSERT_NE(header, nullptr);
    // The header may take its text some frames after the club is known, so the name is awaited
    // instead of read once.
    ASSERT_TRUE(RunUntil([&] { return header->guildName->displayedText() == "Quiz Foxes"; }, 5.0));
    EXPECT_NE(VisibleLabels().find("BRONZE VI"), std::string::npos) << VisibleLabels();

    // The founder is the club's leader too: its congratulation comes up once.
    ASSERT_TRUE(RunUntil([] { return ButtonLabelled("OK") != nullptr; }, 5.0)) << VisibleLabels();
    EXPECT_NE(VisibleLabels().find("You are now the LEADER of your club!"), std::string::npos) << VisibleLabels();
    ASSERT_TRUE(Shot("04-leader"));
    ASSERT_TRUE(TapLabelled("OK"));
    // The message must be gone before the last picture is taken and before the screen's close
    // button is tapped.
    ASSERT_TRUE(RunUntil([] { return ButtonLabelled("OK") == nullptr; }, 5.0)) << VisibleLabels();
    ASSERT_TRUE(Shot("05-my-club"));

    ASSERT_TRUE(Tap("CloseButton"));
    // Closing has to unload the additively loaded scene, not merely hide it. `screen` must not be
    // used after this point.
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetSceneByName(LeaguesUIManager::SceneName()) == nullptr; },
                         5.0));
    for (const char* shot : {"01-join", "01-club-info", "02-search", "03-pictures", "03-create", "04-leader", "05-my-club"}) EXPECT_TRUE(ShotIsThere(shot));
}

}  // namespace
}  // namespace e2e
