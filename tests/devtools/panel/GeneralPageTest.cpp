// The general page's local rows: the tracking switch that flips on every
// write, the memory test behind "!CRASH!", the deep-link and level-word
// fields, the slow-network switch, the fake awards that run through the
// server award processing, and the resets page listed under "More".
#include <string>

#include "core/app/CompanyDevices.h"
#include "core/app/DeeplinkComponent.h"
#include "core/net/NetworkThreadingHandler.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/PlayerProperties.h"
#include "engine/json/Json.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "services/AdsManager.h"
#include "tests/devtools/panel/DebugPanelFixture.h"

namespace debug_panel_test {
namespace {

// Keeps the instantiator and the page at hand for the tests. The instantiator is held because the
// memory test stores its textures in it, where the crash test counts them.
class GeneralPageTest : public DebugPanelTest {
protected:
    void SetUp() override {
        DebugPanelTest::SetUp();
        panel = Instantiate();
        page = &SROptions_General::Instance();
    }
    // These three are static and outlive the fixture. If the slow-network switch or a deep link
    // stayed set, the next test would start with it, and the tracking test expects to begin
    // switched off.
    void TearDown() override {
        CompanyDevices::TrackingAllowed = false;
        NetworkThreadingHandler::HackThrottle = false;
        DeeplinkComponent::HACK_actionString.clear();
        DebugPanelTest::TearDown();
    }
    const platform::debugconsole::Row& Row(const std::string& member) const {
        const auto* row = page->Find(member);
        EXPECT_NE(row, nullptr) << member;
        return *row;
    }
    engine::Ref<DebugPanelInstantiator> panel;
    SROptions_General* page = nullptr;
};

TEST_F(GeneralPageTest, RowsWithoutACaptionShowTheirMemberNames) {
    EXPECT_EQ(Row("SendRemoteNotification").Title(), "SendRemoteNotification");
    EXPECT_EQ(Row("SendAllLocalNotifications").Title(), "SendAllLocalNotifications");
    EXPECT_EQ(Row("Tracking").Title(), "Tracking");
    EXPECT_EQ(Row("Back").Group(), "<SIZE=25>General</SIZE>");
}

TEST_F(GeneralPageTest, EveryWriteToTrackingFlipsIt) {
    const auto& tracking = Row("Tracking");
    ASSERT_FALSE(tracking.readBool()) << "off at start";
    std::vector<std::string> changed;
    page->AddPropertyChangedListener([&](const std::string& m) { changed.push_back(m); });
    // The written value is ignored, and each write turns the state over: false, true, false, true,
    // false. The second write tells this apart from a plain setter, since writing true over true
    // must change the state as well.
    for (bool written : {true, true, false, false}) {
        const bool before = tracking.readBool();
        tracking.writeBool(written);
        EXPECT_NE(tracking.readBool(), before) << "wrote " << written;
        EXPECT_EQ(CompanyDevices::TrackingAllowed, tracking.readBool());
    }
    // The listener collects every name it is told, so four entries for four writes also mean that
    // no write reports twice or touches another row.
    EXPECT_EQ(changed.size(), 4u) << "the row is re-read after each write";
}

TEST_F(GeneralPageTest, CrashToastsBloatingAndStartsTheMemoryTest) {
    Row("Crash").invoke();
    ASSERT_NE(DebugMessageDisplay::Instance(), nullptr);
    EXPECT_EQ(DebugMessageDisplay::Instance()->textMessage->text(), "BLOATING...");
    // Nothing is allocated at the press itself, as the first texture follows after the first wait.
    // They come at 0.5 and 1.0 seconds, so 1.1 seconds gives two, with a little room for the frame
    // steps.
    EXPECT_TRUE(panel->wastedMemory.empty());
    RunFor(1.1);
    EXPECT_EQ(panel->wastedMemory.size(), 2u) << "a texture every half second";
}

TEST_F(GeneralPageTest, TextFieldsAndTheSlowNetworkSwitch) {
    // This field only takes input: the word is handed on and the row still reads as empty. The
    // deep-link field below differs, as it reads its stored text back.
    Row("SetLevelWord").writeText("zebra");
    EXPECT_EQ(Row("SetLevelWord").ValueText(), "") << "always reads empty";
    Row("SetDeeplink").writeText("open_store");
    EXPECT_EQ(DeeplinkComponent::HACK_actionString, "open_store");
    EXPECT_EQ(Row("SetDeeplink").ValueText(), "open_store");
    Row("ToggleSlowInternet").writeBool(true);
    EXPECT_TRUE(NetworkThreadingHandler::HackThrottle);
    EXPECT_TRUE(Row("ToggleSlowInternet").readBool());
    Row("ToggleSlowInternet").writeBool(false);
    EXPECT_FALSE(NetworkThreadingHandler::HackThrottle);
}

TEST_F(GeneralPageTest, FakeAwardsRunThroughTheServersAwardProcessing) {
    ServerHandler* server = ServerHandler::Instance();
    ASSERT_NE(server, nullptr);
    auto& ads = engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
    // The step gives the new ads manager a frame to register itself as the instance before any
    // award is processed.
    Step(1);
    ASSERT_EQ(AdsManager::Instance(), &ads);
    PlayerProperties& bag = App::player->Properties();

    // What a server award of that kind does...
    server->ProcessAwards(engine::Json::parse(R"({"awards": [{"kind": "no_ads", "amount": "200"}]})"));
    const engine::DateTime serverEnd = bag.NoAdsEndTime;
    ASSERT_GT(serverEnd, engine::DateTime::UtcNow()) << "the server award starts the no-ads period";
    // Both traces of the real award are wiped before the fake one runs. Without this the end time
    // would match even if the fake award did nothing, and the list would hold two entries.
    bag.NoAdsEndTime = engine::DateTime::MinValue;
    server->currentAwards.clear();
    server->SaveCurrent();

    // ... the fake one does too.
    Row("FakeNoAdsAward").invoke();
    EXPECT_EQ(bag.NoAdsEndTime, serverEnd);
    ASSERT_EQ(server->currentAwards.size(), 1u);
    EXPECT_EQ(server->currentAwards[0].kind, "no_ads");
    // The server message carries its amount as the text "200", while the processed award holds a
    // decimal number. The fake award must end up in that same processed form.
    EXPECT_EQ(server->currentAwards[0].amount, engine::Decimal(200));

    struct Case {
        const char* member;
        const char* kind;
        int amount;
    } cases[] = {{"FakePetsFoodAward", "pets_food", 20},
                 {"FakeGemsAward", "gems", 200},
                 {"FakeCreditsAward", "credits", 200}};
    for (const Case& c : cases) {
        // The list keeps earlier awards until it is cleared, so it is emptied in each pass. A size
        // of one then means that this row added exactly its own award.
        server->currentAwards.clear();
        server->SaveCurrent();
        Row(c.member).invoke();
        ASSERT_EQ(server->currentAwards.size(), 1u) << c.member;
        EXPECT_EQ(server->currentAwards[0].kind, c.kind);
        EXPECT_EQ(server->currentAwards[0].amount, engine::Decimal(c.amount)) << c.member;
    }
    Row("FakeLevelAward").invoke();
    // The amount is the level itself, not a number of levels to add: whatever the level was
    // before, it is 200 afterwards.
    EXPECT_EQ(App::player->level(), 200) << "a level award sets the level on arrival";

    // An id is a number from 0 to 1 written with six decimals, for example "0.482913": one digit,
    // the point and six more make eight characters. "1.000000" is accepted as the upper end. The
    // last check rules out signs, exponents and a decimal comma. Twenty ids are drawn because a
    // single one could pass by luck.
    for (int i = 0; i < 20; ++i) {
        const std::string id = SROptions_General::FakeAwardId();
        ASSERT_EQ(id.size(), 8u) << id;
        EXPECT_TRUE(id == "1.000000" || id.rfind("0.", 0) == 0) << id;
        EXPECT_EQ(id.find_first_not_of("0123456789.", 0), std::string::npos) << id;
    }
}

TEST_F(GeneralPageTest, TheResetsPageIsListedUnderMoreAndItsBackLeadsToTheRootPage) {
    // The panel is opened and moved to the "More" tab before the lookup, because the entry is
    // searched for by its path among the panel's objects. Renaming one of the objects on that path
    // breaks the test.
    Console().ShowDebugPanel();
    Console().ShowTab(DebugService::Tab::More);
    engine::GameObject* entry =
        engine::GameObject::Find(std::string(DebugService::kRootName) + "/DebugPanel/Scroll/Content/Page_Resets");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->GetComponent<engine::Button>());
    entry->GetComponent<engine::Button>()->onClick().Invoke();
    ASSERT_EQ(Console().OptionContainers().size(), 1u);
    EXPECT_EQ(Console().OptionContainers()[0], &SROptions_Resets::Instance());
    // Choosing a page under "More" has to switch the tab as well, otherwise the new page would be
    // set but not in view.
    EXPECT_EQ(Console().CurrentTab(), DebugService::Tab::Options);
    EXPECT_NE(RowOf("Reset Invites"), nullptr);
    // The store page has a row with this same caption that leads to the title's page. Here it
    // leads to the root page, so the caption alone does not tell the target.
    RowOf("\u2190 Back To Main")->invoke();
    ASSERT_EQ(Console().OptionContainers().size(), 1u);
    EXPECT_EQ(Console().OptionContainers()[0], &MaxaroonSROptionsMain::Instance());
}

}  // namespace
}  // namespace debug_panel_test
