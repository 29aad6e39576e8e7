// The invite windows and the lobby's FRIENDS button through taps on their real
// templates, on a lobby stage with the manager's requests kept for the test:
// the states, the share and collect buttons, the daily bonus after a close,
// the V2 chest sequence, the typed friend code and the button's tier progress.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/CurrencyController.h"
#include "core/persistence/Player.h"
#include "core/util/Base36.h"
#include "engagement/KVDailyBonusManager.h"
#include "engagement/KVDailyBonusPopup.h"
#include "engagement/KVInvite.h"
#include "engagement/KVInviteManager.h"
#include "engagement/KVInvitePopupButton.h"
#include "engine/input/TestInput.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Slider.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "platform/Platform.h"
#include "platform/system/DeviceServices.h"
#include "tests/support/Screenshots.h"
#include "tests/trivia/TriviaSceneFixture.h"
#include "ui/currency/CurrencyCollectAnimationInstantiator.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/widgets/lobby/LobbyUnlockables.h"

namespace {

using engine::Json;
using IM = KVInviteManager;
using Status = KVInviteStatus;

// One request as the transport received it. The body is held by value, so a test can read it long
// after the call, and a request without a body is kept as a default Json. The answer callback is
// kept too: nothing replies until a test calls it, so a test decides when the reply comes and what
// it says.
struct Sent {
    std::string method, path;
    Json body;
    IM::Answer answer;
};

// A fixed UTC instant for the frame clock to start from, so that results do not hang on the day
// the tests run.
const engine::DateTime kNow(2026, 12, 27, 12, 0, 0, engine::DateTimeKind::Utc);

// Every credit sum below starts from the 1000 set here: 1480 after two friends are collected, 1250
// after a bronze chest. Requests land in sent in the order they were made, and the stored
// progression keeps start-up from adding one, which the tests that count requests from zero rely
// on.
class InviteScreensTest : public trivia_scene::TriviaSceneTest {
protected:
    void SetUp() override {
        TriviaSceneTest::SetUp();
        trivia_scene::FollowFrameClock(kNow);
        meta = trivia_scene::RecordSceneLoads();
        App::player->id = "player-a";
        App::player->SetLevel(12);
        App::player->credits = 1000;
        // The first answer of the install came long ago.
        engine::PlayerPrefs::SetString(IM::kProgressionPref,
                                       R"({"invite_code":"000RS","member_id":1000,"last_invites_rwd":0,)"
                                       R"("index_invites_rwd":0,"coined_friend":[]})");
        // Installed before the stage creates the manager, so that a request made while it starts
        // is caught as well. The lambda captures this fixture, so it must not outlive it.
        IM::SetTransport([this](const std::string& method, const std::string& path, const Json* body, IM::Answer a) {
            sent.push_back({method, path, body ? *body : Json(), std::move(a)});
        });
        // canvas and manager are filled in by this builder and are null until it has run. They are
        // plain pointers that own nothing.
        LoadStage("Stage", [this] {
            trivia_scene::AddSceneBase();
            trivia_scene::AddSilentAudio();
            canvas = trivia_scene::AddPortraitCanvas();
            engine::Templates::Instantiate(Localization::kTemplatePath);
            manager = &engine::GameObject::Create("Invites")->AddComponent<IM>();
        });
        // Two frames let the new components start before a test changes or reads them.
        Step(2);
    }
    void TearDown() override {
        // The transport is static and its lambda writes into this fixture, so it goes first,
        // before the base takes the stage apart.
        IM::SetTransport(nullptr);
        TriviaSceneTest::TearDown();
    }
    template <class T>
    static T* Open() {
        // Only a window that is active and enabled counts, so one that still exists but was
        // switched off reads as closed, the same as none at all.
        for (T* w : engine::Object::FindObjectsOfType<T>())
            if (w->isActiveAndEnabled()) return w;
        return nullptr;
    }
    // Opens the window by the manager's own entry point and lets 0.6 s pass so that it can be
    // tapped. The cast gives null when nothing opened and also when a window of another kind did,
    // so callers assert the result before using it.
    KVInvite* Opened(Status status) {
        MXRWindow* w = IM::ShowInvitePopup(status);
        RunFor(0.6);
        return dynamic_cast<KVInvite*>(w);
    }
    // A null reference reads as hidden, so an EXPECT_FALSE on this also passes for a field that
    // was never set. A parent that is switched off hides the object too.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    // Taps by hierarchy path and asks for two things: that the tap reached the target and that it
    // clicked. A button covered by something else therefore fails, and the message names what was
    // hit instead.
    static ::testing::AssertionResult Tapped(const engine::Component& target) {
        const std::string path = target.transform().GetPath();
        engine::testing::TapResult tap = engine::testing::Tap(path);
        if (tap.reachedTarget() && tap.clicked) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << path << ": " << tap.error << " (hit " << tap.hitPath << ")";
    }
    static const std::vector<platform::ShareSheet::Record>& Shares() {
        return platform::Platform::Current()->Share()->Records();
    }
    // Writes the manager's state directly, with no request and no redraw, so it belongs before a
    // window opens or before something that posts a change. lastTier is the friend count of the
    // tier last collected, not an index: 5 means bronze is already taken.
    void Friends(int rewarded, int lastTier = 0) {
        manager->coinedFriendIDs.clear();
        for (int i = 0; i < rewarded; ++i) manager->coinedFriendIDs.push_back(2000 + i);
        manager->LastInviteTierCollected = lastTier;
    }

    std::shared_ptr<trivia_scene::StageMeta> meta;
    engine::GameObject* canvas = nullptr;
    IM* manager = nullptr;
    std::vector<Sent> sent;
};

TEST_F(InviteScreensTest, EveryStateOfThePlainWindowShowsItsSection) {
    // The plain window has no section of its own for ENTER or MESSAGE, so both fall back to the
    // invite section.
    const struct {
        Status status;
        bool invite, sentSection, collect;
    } cases[] = {{Status::INVITE, true, false, false},
                 {Status::ENTER, true, false, false},
                 {Status::MESSAGE, true, false, false},
                 {Status::SENT, false, true, false},
                 {Status::COLLECT, false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        KVInvite* w = Opened(c.status);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(dynamic_cast<KVInviteV2*>(w), nullptr) << "the main title has the plain window";
        EXPECT_EQ(w->Status(), c.status);
        EXPECT_EQ(Shown(w->m_inviteSection), c.invite);
        EXPECT_EQ(Shown(w->m_sentSection), c.sentSection);
        EXPECT_EQ(Shown(w->m_collectSection), c.collect);
        // The reward and the texts are filled in for every status, whichever section is showing,
        // so they are checked in each round.
        EXPECT_EQ(w->m_eachRewordTxt->text(), "240");
        EXPECT_EQ(w->m_eachReward, 240);
        EXPECT_EQ(w->m_text_info->text(), "Invite friends to Zorbalee Trivia and earn coins when they play!");
        EXPECT_EQ(w->m_sentTextInfoTxt->text(),
                  "Receive your reward when your friend downloads Zorbalee Trivia from your link and plays 10 levels!");
        if (c.status == Status::INVITE) hbtest::SaveScreenshot(engine(), "invites/screens-invite", 2);
        // The window must be gone before the next round, so that each status is tested on an
        // opening of its own.
        w->CloseWindow();
        RunFor(0.6);
        EXPECT_EQ(Open<KVInvite>(), nullptr);
    }
}

TEST_F(InviteScreensTest, SmsInviteShowsTheSentSectionASecondLater) {
    // The member id is what the shared link carries, as the a=1000 looked for below.
    manager->MemberId = 1000;
    KVInvite* w = Opened(Status::INVITE);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Tapped(*w->m_textBtn));
    ASSERT_EQ(Shares().size(), 1u);
    EXPECT_EQ(Shares()[0].kind, "sms");
    EXPECT_NE(Shares()[0].fields[0].find("/?a=1000"), std::string::npos) << Shares()[0].fields[0];
    // The invite is counted at the tap, while the window still shows INVITE.
    EXPECT_EQ(IM::invitesSend(), 1);
    // The two waits bracket the one-second delay: still INVITE after 0.9 s, SENT after 1.1 s.
    RunFor(0.9);
    EXPECT_EQ(w->Status(), Status::INVITE);
    RunFor(0.2);
    EXPECT_EQ(w->Status(), Status::SENT);
    EXPECT_TRUE(Shown(w->m_sentSection));
    EXPECT_TRUE(IM::InviteSent());
    hbtest::SaveScreenshot(engine(), "invites/screens-sent", 2);
    ASSERT_TRUE(Tapped(*w->m_sentOKBtn));
    RunFor(0.6);
    EXPECT_EQ(Open<KVInvite>(), nullptr);
}

TEST_F(InviteScreensTest, CollectCreditsOnceFliesTheCoinsAndCloses) {
    // Two friends not yet paid for, at 240 each, give the 480 on the label and 1000 + 480 = 1480
    // credits.
    manager->needCoinedFriendIDs = {3001, 3002};
    KVInvite* w = Opened(Status::COLLECT);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_collectCoinAmoutTxt->text(), "480");
    hbtest::SaveScreenshot(engine(), "invites/screens-collect", 2);
    ASSERT_TRUE(Tapped(*w->m_collectBtn));
    // The button goes dead with the first tap, so a second one cannot credit again while the coins
    // fly. The credits are in the balance at once and do not wait for the animation.
    EXPECT_FALSE(w->m_collectBtn->interactable());
    EXPECT_EQ(App::player->credits, engine::Decimal(1480));
    EXPECT_TRUE(w->coinsAnim->IsPlaying());
    // Closing may destroy the window, after which w would dangle. The Ref turns false instead, so
    // the wait can test it on every frame.
    engine::Ref<KVInvite> window(w);
    ASSERT_TRUE(StepUntil([&] { return !window || !window->isActiveAndEnabled(); }, std::chrono::seconds(15)));
    // The same balance after the flight shows that the animation itself adds nothing. The two ids
    // have moved to the paid list, which is what keeps them from being paid again.
    EXPECT_EQ(App::player->credits, engine::Decimal(1480));
    EXPECT_EQ(manager->coinedFriendIDs, (std::vector<int>{3001, 3002}));
}

TEST_F(InviteScreensTest, ClosingWhileTheDailyBonusIsReadyOpensItNext) {
    auto& bonus = engine::GameObject::Create("DailyBonus")->AddComponent<KVDailyBonusManager>();
    Step();
    App::getGameEcon()->dbFtuxLevel = 1;
    // Puts the last collect one hour further back than the bonus interval, measured on the
    // manager's own clock, so the bonus is due whatever the interval is set to.
    KVDailyBonusManager::SetLastCollectTime(
        KVDailyBonusManager::GetLocalServerTime().AddHours(-App::getGameEcon()->dailyBonusHours - 1));
    ASSERT_TRUE(bonus.CheckAvailable());
    KVInvite* w = Opened(Status::INVITE);
    ASSERT_NE(w, nullptr);
    // A bonus that is ready must not open over the invite window. It waits for the close.
    EXPECT_EQ(Open<KVDailyBonusPopup>(), nullptr);
    engine::GameObject* close = w->transform().Find("Panel/CloseButton") ? &w->transform().Find("Panel/CloseButton")->gameObject() : nullptr;
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(Tapped(*close->GetComponent<engine::Button>()));
    // Long enough for the invite window to close and for the popup that follows it to open.
    RunFor(1.0);
    EXPECT_EQ(Open<KVInvite>(), nullptr);
    EXPECT_NE(Open<KVDailyBonusPopup>(), nullptr);
}

// The friend-code window: the running title is Glimfen.
class InviteV2ScreensTest : public InviteScreensTest {
protected:
    void SetUp() override {
        InviteScreensTest::SetUp();
        // The title changes after the stage is built, which is early enough because the kind of
        // window is chosen when it is opened.
        App::SetGame(Kavelin::GameNames::Glimfen);
    }
    KVInviteV2* OpenedV2(Status status) { return dynamic_cast<KVInviteV2*>(Opened(status)); }
};

TEST_F(InviteV2ScreensTest, ADueBronzeChestOpensPaysAndLeavesSilverNext) {
    // Five friends with no tier collected make the bronze chest due.
    Friends(5);
    const double opened = engine::Time::timeAsDouble();
    // Opened directly, because the 0.6 s that Opened() lets pass would skip the start of the
    // sequence measured here.
    KVInviteV2* w = dynamic_cast<KVInviteV2*>(IM::ShowInvitePopup(Status::INVITE));
    ASSERT_NE(w, nullptr);
    auto seconds = [&] { return engine::Time::timeAsDouble() - opened; };
    // Frames until `done`, at most `limit` s after the opening.
    auto until = [&](auto done, double limit) {
        while (!done() && seconds() < limit) Step();
        // Asked once more after the loop, so that a condition met by the very last frame still
        // counts.
        return done();
    };
    // The limits are points on one timeline counted from the opening, not waits added up: the
    // chest appears at once, opens at about 1 s, pays at about 2 s and is gone at about 4 s. The
    // lower bounds below catch a step that comes too early.
    ASSERT_TRUE(until([&] { return Shown(w->chestGO); }, 0.2));
    EXPECT_TRUE(w->ChestSequenceRunning());
    EXPECT_TRUE(Shown(w->closedChest));
    EXPECT_FALSE(Shown(w->openedChest));
    EXPECT_FALSE(Shown(w->progressChestGO[0])) << "the small bronze chest became the big one";
    // The tolerance is wide because the chest may already have begun to grow from its starting
    // scale. By the time it opens it must be at full size, so the later check is tight.
    EXPECT_NEAR(w->chestGO->transform().localScale().x, KVInviteV2::CHEST_SCALE_0, 0.1f);

    ASSERT_TRUE(until([&] { return Shown(w->openedChest); }, 1.3));
    EXPECT_GE(seconds(), 0.95);
    EXPECT_FALSE(Shown(w->closedChest));
    EXPECT_NEAR(w->chestGO->transform().localScale().x, 1.0f, 1e-3);
    EXPECT_NEAR(w->chestGO->transform().localPosition().y, 0.0f, 1e-2);
    RunFor(0.2);
    hbtest::SaveScreenshot(engine(), "invites/screens-chest-open", 1);
    // An open chest has not paid yet. The balance moves only when the coins start.
    EXPECT_EQ(App::player->credits, engine::Decimal(1000));

    ASSERT_TRUE(until([&] { return App::player->credits == engine::Decimal(1250); }, 2.3))
        << "two seconds after opening the coins fly";
    EXPECT_GE(seconds(), 1.95);
    EXPECT_TRUE(w->chestCoinAnim->IsPlaying());
    EXPECT_EQ(manager->NextTier(), IM::TierReward::Silver);

    ASSERT_TRUE(until([&] { return !w->ChestSequenceRunning(); }, 4.3));
    EXPECT_GE(seconds(), 3.95) << "four seconds after opening the window is back in INVITE";
    EXPECT_EQ(w->Status(), Status::INVITE);
    EXPECT_FALSE(Shown(w->chestGO));
    EXPECT_FALSE(Shown(w->progressChestGO[0]));
    EXPECT_TRUE(Shown(w->progressChestGO[1]));
    // This window counts all rewarded friends against the silver tier's 20, so 5/20, and 20 - 5 =
    // 15 are still to be invited. The bar covers the whole range of 50, so it stands at 5/50 =
    // 0.1.
    EXPECT_EQ(w->progressChestText[1]->text(), "5/20");
    EXPECT_FALSE(Shown(engine::Ref<engine::GameObject>(&w->progressChestText[0]->gameObject())));
    EXPECT_EQ(w->m_textRewardChest->text(), "Invite 15 more people to open the next Reward Chest");
    EXPECT_NEAR(w->m_invitesProggression->value(), 5.0f / 50.0f, 1e-5);
    // Two more seconds back in INVITE give a repeated sequence the time to show itself as a second
    // payment.
    RunFor(2.0);
    EXPECT_EQ(App::player->credits, engine::Decimal(1250)) << "one chest, paid once";
    hbtest::SaveScreenshot(engine(), "invites/screens-v2-invite", 2);
}

TEST_F(InviteV2ScreensTest, ATypedCodeIsUpperCasedAndSentByEnter) {
    KVInviteV2* w = OpenedV2(Status::INVITE);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->m_emailBtn->gameObject().activeInHierarchy()) << "no messenger on the device";
    EXPECT_FALSE(w->m_whatsAppBtn->gameObject().activeInHierarchy());
    ASSERT_TRUE(Tapped(*w->m_enterFriendCode));
    EXPECT_EQ(w->Status(), Status::ENTER);
    EXPECT_TRUE(Shown(w->m_enterCodeSection));
    // With no code typed there is nothing to send, so the button starts out dead.
    EXPECT_FALSE(w->m_enterCodeButton->interactable());
    ASSERT_TRUE(Tapped(*w->m_enterCodeInput));
    ASSERT_TRUE(engine::testing::TypeText("ab1c"));
    Step();
    EXPECT_EQ(w->m_enterCodeInput->text(), "AB1C");
    hbtest::SaveScreenshot(engine(), "invites/screens-enter-code", 1);
    // The newline ends the edit. The button is live by then, and the Enter and the tap together
    // must produce exactly one request.
    ASSERT_TRUE(engine::testing::TypeText("\n"));
    RunFor(0.3);
    ASSERT_TRUE(w->m_enterCodeButton->interactable());
    ASSERT_TRUE(Tapped(*w->m_enterCodeButton));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, IM::kRecruitsPath);
    // The request carries the number that the base 36 code stands for, not the typed text.
    EXPECT_EQ(sent[0].body["amb_code"], Base36Library::Base36::Decode("AB1C"));
    // The server's refusal, delivered by hand. Until this call the request stays unanswered.
    sent[0].answer(std::make_shared<Json>(engine::ParseJson(R"({"success": false, "error_status": "invalid code"})")));
    Step();
    EXPECT_EQ(w->Status(), Status::MESSAGE);
    EXPECT_EQ(w->m_ErrorTitleText->text(), "INVALID CODE");
    EXPECT_TRUE(w->m_enterCodeButton->interactable());
    hbtest::SaveScreenshot(engine(), "invites/screens-invalid-code", 1);

    // Another try succeeds.
    w->SetStatus(Status::ENTER);
    // SetText bypasses the keyboard, so no edit ends by itself and the handler is called here in
    // its place.
    w->m_enterCodeInput->SetText("zz");
    w->OnCodeInputEndEdit(w->m_enterCodeInput->text());
    ASSERT_TRUE(Tapped(*w->m_enterCodeButton));
    ASSERT_EQ(sent.size(), 2u);
    sent[1].answer(std::make_shared<Json>(engine::ParseJson(R"({"success": true})")));
    Step();
    // Success and refusal share the message section: success shows the close button and hides the
    // error title, while a code already entered hides the close button.
    EXPECT_TRUE(Shown(w->m_MessageCloseButton));
    EXPECT_FALSE(Shown(engine::Ref<engine::GameObject>(&w->m_ErrorTitleText->gameObject())));
    EXPECT_EQ(w->m_MessageTitleText->text(), "CONGRATULATIONS!");
    EXPECT_EQ(w->m_MessageSectionText->text(),
              "Your friend will be credited for your install after you complete 10 levels!");
    EXPECT_EQ(w->m_MessageSectionButton->GetComponentInChildren<engine::Text>()->text(), "CONTINUE");
    EXPECT_TRUE(IM::CodeManuallyEntered());
    hbtest::SaveScreenshot(engine(), "invites/screens-code-accepted", 1);
}

TEST_F(InviteV2ScreensTest, ARecruitedPlayerSeesAlreadyEnteredWithoutARequest) {
    // Set before the window opens. The refusal comes from this stored flag alone, which is why no
    // request may be sent.
    engine::PlayerPrefs::SetInt(IM::kIsInvitedPref, 1);
    KVInviteV2* w = OpenedV2(Status::ENTER);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Tapped(*w->m_enterCodeInput));
    ASSERT_TRUE(engine::testing::TypeText("xyz\n"));
    RunFor(0.3);
    ASSERT_TRUE(Tapped(*w->m_enterCodeButton));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(w->Status(), Status::MESSAGE);
    EXPECT_EQ(w->m_ErrorTitleText->text(), "ALREADY ENTERED");
    EXPECT_EQ(w->m_MessageSectionText->text(),
              "A valid friend code has already been entered. Only one friend code can be entered.");
    EXPECT_EQ(w->m_MessageSectionButton->GetComponentInChildren<engine::Text>()->text(), "OK");
    EXPECT_FALSE(Shown(w->m_MessageCloseButton));
    hbtest::SaveScreenshot(engine(), "invites/screens-already-entered", 1);
    ASSERT_TRUE(Tapped(*w->m_MessageSectionButton));
    EXPECT_EQ(w->Status(), Status::ENTER) << "a refusal leads back to the entry";
}

TEST_F(InviteV2ScreensTest, TheLobbyButtonShowsTheWayToTheNextChest) {
    // Seven friends with the tier at 5 collected: the button counts from that tier, so 7 - 5 = 2
    // of 20 - 5 = 15. The V2 window would count all seven.
    Friends(7, 5);
    engine::GameObject* go = engine::Templates::Instantiate(std::string(LobbyUnlockables::kFolder) + "FriendInviterButton",
                                                           &canvas->transform());
    ASSERT_NE(go, nullptr);
    Step(2);
    auto* button = go->GetComponent<KVInvitePopupButton>();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->invitesProgressionText);
    EXPECT_EQ(button->invitesProgressionText->text(), "2/15");
    EXPECT_NEAR(button->tierProgression->value(), 2.0f / 15.0f, 1e-5);
    EXPECT_FALSE(button->notificationIcon->activeSelf());

    // A credit posts OnInvitesReady, which redraws the progress.
    Friends(20, 5);
    // Crediting friend 9 on top of the 20 makes 21, and 21 - 5 = 16 of 15. The text is not capped
    // at the goal, and the icon and the completed group show that a chest is due.
    manager->needCoinedFriendIDs = {9};
    manager->RewardInviteSuccessfull();
    Step();
    EXPECT_EQ(button->invitesProgressionText->text(), "16/15");
    EXPECT_TRUE(button->notificationIcon->activeSelf());
    EXPECT_TRUE(button->completedGroup->activeSelf());

    // A tap opens the friend-code window.
    go->SetActive(true);
    // Runs the click handler itself, with no hit test in between.
    button->OnButtonClick();
    RunFor(0.6);
    EXPECT_NE(Open<KVInviteV2>(), nullptr);
}

}  // namespace
