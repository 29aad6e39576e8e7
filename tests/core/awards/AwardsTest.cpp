// Server awards: arrival effects, the persisted queue, the award popup and its
// collects, deep-link awards, the settling of awards without a popup, and the
// kept notices.
#include <gtest/gtest.h>


#include "core/net/AwardType.h"
#include "engagement/MysteryGiftManager.h"
#include "engine/render/Image.h"
#include "services/AdsManager.h"
#include "services/AdsUIController.h"
#include "services/AdsUIController_Gameplay.h"
#include "engine/object/GameObject.h"
#include "tests/core/awards/AwardsFixture.h"

namespace awards_test {
namespace {

using engine::Json;

// "<yyyy>-<MM>-<dd>_<millisecond, 1-3 digits>-<random, 1-9 digits>"
bool IsAwardId(const std::string& id) {
    // The length check comes before the loop, so a short id fails here instead of being read past
    // its end.
    auto digits = [&](size_t from, size_t count) {
        if (from + count > id.size()) return false;
        for (size_t i = from; i < from + count; ++i)
            if (id[i] < '0' || id[i] > '9') return false;
        return true;
    };
    // The order of the tests keeps the indexing in range: digits(5, 2) proves at least 7
    // characters, so id[7] is at worst the string's terminator, which is not a dash.
    if (!digits(0, 4) || id[4] != '-' || !digits(5, 2) || id[7] != '-' || !digits(8, 2) || id[10] != '_') return false;
    // The search starts after the underscore at index 10, which skips the dashes of the date. With
    // "42" as the millisecond part the dash is at 13, and 13 - 11 = 2 digits are checked.
    size_t dash = id.find('-', 11);
    if (dash == std::string::npos || dash - 11 < 1 || dash - 11 > 3 || !digits(11, dash - 11)) return false;
    size_t rest = id.size() - dash - 1;
    // An id that ends with the dash has rest 0 and is refused.
    return rest >= 1 && rest <= 9 && digits(dash + 1, rest);
}

TEST_F(AwardsTest, SyncAwardsQueueThenShowOneAfterTheOtherInTheSamePopup) {
    Answer(R"({"awards": [{"kind": "credits", "amount": 500}, {"kind": "gems", "amount": 5}]})");

    // Queued in order, stored as {"id", "amount", "kind"} only.
    Json stored = StoredAwards();
    ASSERT_EQ(stored.size(), 2u);
    const char* kinds[] = {"credits", "gems"};
    const char* amounts[] = {"500", "5"};
    for (size_t i = 0; i < 2; ++i) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : stored[i].items()) keys.push_back(key);
        // Comparing vectors checks the order of the keys as well as their names, and shows that no
        // further field is stored.
        EXPECT_EQ(keys, (std::vector<std::string>{"id", "amount", "kind"}));
        EXPECT_EQ(stored[i]["kind"], kinds[i]);
        // The amounts arrive as JSON numbers and are stored as strings.
        EXPECT_EQ(stored[i]["amount"], amounts[i]);
        EXPECT_TRUE(IsAwardId(stored[i]["id"].get<std::string>())) << stored[i]["id"];
    }
    // Both awards come from one answer, so the ids must differ even when they are made in the same
    // instant.
    EXPECT_NE(stored[0]["id"], stored[1]["id"]);

    // The coins popup comes first.
    RunPopupQueue();
    Step(1);
    KVMessagePopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    // The Ref is kept to learn later whether the popup still exists; the raw pointer may be used
    // only while it does.
    engine::Ref<KVMessagePopup> first(popup);
    EXPECT_EQ(TextOf(popup->title), "AWARD");
    EXPECT_EQ(TextOf(popup->message), "You have been gifted\n500 coins!");
    EXPECT_EQ(TextOf(popup->response_buttons_text[0]), "COLLECT");
    EXPECT_TRUE(popup->response_buttons[0]->gameObject().activeSelf());
    EXPECT_FALSE(popup->response_buttons[1]->gameObject().activeSelf());
    EXPECT_FALSE(popup->close_button->gameObject().activeSelf());
    EXPECT_TRUE(popup->IsAdminAwardPopup);
    EXPECT_TRUE(popup->collectGroup->activeSelf());
    EXPECT_EQ(TextOf(popup->collectText), "+500");
    EXPECT_EQ(controller->current_award.kind, "credits");

    // The tap grants the coins through the wallet with the source "Award"...
    ASSERT_TRUE(TapAnswer(0));
    EXPECT_EQ(player->credits.ToString(), "500");
    ASSERT_EQ(player->received.size(), 1u);
    EXPECT_EQ(player->received[0].source, "Award");
    // ...and the same popup shows the gems award.
    ASSERT_EQ(Popup(), first.get());
    EXPECT_EQ(TextOf(popup->message), "You have been gifted\n5 gems!");
    // The collected award has already left the store, so a restart at this point would bring back
    // the gems alone.
    EXPECT_EQ(StoredAwards().size(), 1u);

    ASSERT_TRUE(TapAnswer(0));
    EXPECT_EQ(player->gems, 5);
    ASSERT_EQ(player->received.size(), 2u);
    EXPECT_EQ(player->received[1].kind, "gems");
    EXPECT_EQ(player->received[1].source, "Award");
    // Gives the closed popup a frame to go before the Ref is tested.
    Step(1);
    EXPECT_FALSE(first) << "the popup closes when the queue is empty";
    EXPECT_EQ(Popup(), nullptr);
    // A missing preference also reads as an empty array here, because StoredAwards falls back to
    // "[]".
    EXPECT_EQ(StoredAwards(), Json::array());

    // True means that no award is left to show. The Bootstrap scene below turns the same empty
    // queue into false, so the scene is part of the answer.
    EXPECT_TRUE(controller->CheckForAwardsReadyToShow());
    EXPECT_EQ(Popup(), nullptr);
    meta->activeType = SceneType::Bootstrap;
    EXPECT_FALSE(controller->CheckForAwardsReadyToShow());
}

TEST_F(AwardsTest, AwardPopupScreenshot) {
    Answer(R"({"awards": [{"kind": "credits", "amount": 12500}]})");
    RunPopupQueue();
    Step(30);  // the window activates after 0.15 s; its background fades in over 0.3 s
    ASSERT_NE(Popup(), nullptr);
    Screenshot("award_popup");
    ASSERT_EQ(last.width, 540);
    // The dim layer darkens the corners; the panel's centre is light.
    engine::Color corner = last.GetPixel(10, 10);
    // The middle of the 540 by 960 screen that StartRun sets.
    engine::Color centre = last.GetPixel(270, 480);
    // The three channels add up to at most 3, so the corner must average below a third and the
    // centre above 0.8.
    EXPECT_LT(corner.r + corner.g + corner.b, 1.0f);
    EXPECT_GT(centre.r + centre.g + centre.b, 2.4f);
    // The answer button is green below the message.
    bool green = false;
    // Walks down the middle column and stops at the first green pixel, so the button may move
    // within this band without failing the test.
    for (int y = 600; y < 760 && !green; ++y) {
        engine::Color c = last.GetPixel(270, y);
        green = c.g > 0.5f && c.r < 0.4f && c.b < 0.45f;
    }
    EXPECT_TRUE(green) << "no answer button under the message";
}

TEST_F(AwardsTest, LevelAwardSetsTheLevelAtOnceAndTellsTheGameSceneBeforeItIsRemoved) {
    Answer(R"({"awards": [{"kind": "level", "amount": 12}]})");
    // The level counts from the arrival of the answer; the popup that follows only announces it.
    EXPECT_EQ(player->level(), 12);
    EXPECT_EQ(meta->PlayerLevel(), 12);

    // Has to exist before the tap, since the collect is what sets its flag; the check below shows
    // that opening the popup does not.
    auto& mystery = engine::GameObject::Create("MysteryGiftManager")->AddComponent<MysteryGiftManager>();
    // The Game scene selects the path that calls OnLevelAwarded; the fixture starts in the Lobby.
    meta->activeType = SceneType::Game;
    RunPopupQueue();
    Step(1);
    KVMessagePopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    engine::Ref<KVMessagePopup> ref(popup);
    EXPECT_FALSE(mystery.recentlyLeveledUp);
    EXPECT_EQ(TextOf(popup->title), "LEVEL AWARD");
    EXPECT_EQ(TextOf(popup->message), "Your level progress has been changed!");
    EXPECT_EQ(TextOf(popup->response_buttons_text[0]), "OK");
    EXPECT_FALSE(popup->collectGroup->activeSelf());

    ASSERT_TRUE(TapAnswer(0));
    ASSERT_EQ(meta->levelAwardedWithQueue, (std::vector<size_t>{1}));  // still queued when told
    EXPECT_TRUE(mystery.recentlyLeveledUp) << "the collected level award counts as a level-up";
    EXPECT_TRUE(handler->currentAwards.empty());
    EXPECT_EQ(player->level(), 12);
    // A level award passes through neither AddCredits nor AddGems.
    EXPECT_TRUE(player->received.empty());
    Step(1);
    EXPECT_FALSE(ref) << "the game-scene answer closes the popup";
}

TEST_F(AwardsTest, LevelAwardOutsideTheGameSceneCollectsLikeAnyOther) {
    Answer(R"({"awards": [{"kind": "level", "amount": 7}, {"kind": "gems", "amount": 2}]})");
    RunPopupQueue();
    Step(1);
    ASSERT_NE(Popup(), nullptr);
    // Called directly instead of by a tap, to read its result: false, because the gems award is
    // still waiting.
    EXPECT_FALSE(controller->Collect_New_Level()) << "the next award shows";
    // The scene kind is still Lobby, so the level hook is not called.
    EXPECT_TRUE(meta->levelAwardedWithQueue.empty());
    EXPECT_EQ(controller->current_award.kind, "gems");
}

TEST_F(AwardsTest, TotalPurchaseSetsTheTotalAndTellsTheVipBarAndTheAdsScreen) {
    // A player the remove-ads button is offered to, until the purchase total says otherwise.
    AdsManager& manager = *AdsManager::Instance();
    manager.interstitialConfig.UnlockLevel = 1;
    manager.bannerConfig.UnlockLevel = 1;
    // Level 10 is above both unlock levels of 1, so the ads count as unlocked for this player.
    player->SetLevel(10);
    // The first pass has no ads screen at all, which checks that the award is processed without
    // one; the second adds the screen and its button.
    for (bool withAdsScreen : {false, true}) {
        SCOPED_TRACE(withAdsScreen);
        // A new listener in each pass starts at zero, so one message per answer is expected both
        // times.
        Listener& vip = Watch("UpdatePlayerVIPBar");
        engine::GameObject* removeAds = nullptr;
        if (withAdsScreen) {
            engine::GameObject* screen = engine::GameObject::Create("AdsUI");
            auto& ads = screen->AddComponent<AdsUIController>();
            auto& buttons = screen->AddComponent<AdsUIController_Gameplay>();
            removeAds = engine::GameObject::Create("RemoveAds", screen);
            buttons.removeAdsButton = removeAds;
            ads.gameplayController = &buttons;
            ads.ToggleIncentivizedButton();
            ASSERT_TRUE(removeAds->activeSelf()) << "the remove-ads button shows before the purchase";
        }
        Answer(R"({"awards": [{"kind": "total_purchase", "amount": 1250}]})");
        // The amount is in hundredths: 1250 becomes 12.5.
        EXPECT_FLOAT_EQ(player->total_purchased, 12.5f);
        EXPECT_EQ(vip.heard, 1);
        if (removeAds) {
            EXPECT_FALSE(removeAds->activeSelf()) << "a purchaser is not offered ad removal";
        }
        // Makes the player a non-purchaser again, or the button would not be offered at the start
        // of the second pass.
        player->total_purchased = 0;
    }
}

TEST_F(AwardsTest, NoAdsAwardStartsTheNoAdsPeriod) {
    // Taken before the answer, so the period's start lies between this time and the later
    // ServerTime call, and its end between the two plus one month.
    const engine::DateTime before = ServerHandler::ServerTime();
    Answer(R"({"awards": [{"kind": "no_ads", "amount": 1}]})");
    const engine::DateTime end = player->Properties().NoAdsEndTime;
    EXPECT_GE(end, before.AddMonths(1));
    EXPECT_LE(end, ServerHandler::ServerTime().AddMonths(1));
    RunPopupQueue();
    Step(1);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(TextOf(Popup()->title), "NO MORE ADS");
    EXPECT_EQ(TextOf(Popup()->message), "You now have some no-ads time.\n\nThank you for your support!");
    // True because this was the last award in the queue.
    EXPECT_TRUE(controller->OnClick_Collect());
    EXPECT_TRUE(player->received.empty()) << "a no-ads award grants nothing on collect";
}

TEST_F(AwardsTest, UnusableEntriesAreSkippedAndTheRestIsProcessed) {
    // Two of the seven awards are usable. Dropped are a word as amount, an entry that is no
    // object, an object as amount, a fractional level and a missing amount.
    Answer(R"({"awards": [
        {"kind": "credits", "amount": "lots"},
        "not an award",
        {"kind": "gems", "amount": {"n": 3}},
        {"kind": "level", "amount": "12.5"},
        {"kind": "credits"},
        {"kind": "credits", "amount": "1,200"},
        {"kind": "gems", "amount": 7}
    ], "notices": [
        {"msg": "first", "ack": "OK", "loc": true},
        {"msg": "second", "ack": "MAYBE", "loc": false},
        {"msg": "third", "ack": "close", "loc": false},
        {"msg": "fourth", "ack": "OK_CLOSE", "loc": "False"},
        {"msg": "fifth", "loc": true}
    ]})");
    Json stored = StoredAwards();
    ASSERT_EQ(stored.size(), 2u) << stored.dump();
    EXPECT_EQ(stored[0]["kind"], "credits");
    // The thousands separator is removed: "1,200" is stored as "1200".
    EXPECT_EQ(stored[0]["amount"], "1200");
    EXPECT_EQ(stored[1]["kind"], "gems");
    EXPECT_EQ(player->level(), 1) << "a level that is not a whole number changes nothing";

    Json notices = StoredNotices();
    // Three of the five notices are dropped: "MAYBE" is no known answer, "close" is not in
    // capitals and the last has no "ack". Bad entries do not stop the ones after them.
    ASSERT_EQ(notices.size(), 2u) << notices.dump();
    EXPECT_EQ(notices[0], Json::parse(R"({"msg": "first", "ack": "OK", "loc": true})"));
    // The text "False" is accepted for "loc" and stored as a real boolean.
    EXPECT_EQ(notices[1], Json::parse(R"({"msg": "fourth", "ack": "OK_CLOSE", "loc": false})"));
    ASSERT_EQ(handler->_ParsedMessages.size(), 2u);
    // The parsed list skips the same entries as the store, so index 1 holds "fourth".
    EXPECT_EQ(handler->_ParsedMessages[1].ToString(),
              "[MessageParams] Message=fourth, Prompt=OK_CLOSE, Localize=False");
}

TEST_F(AwardsTest, DeepLinkPairsAreQueuedAndShown) {
    // The popup queue is not run in this test: AddAwards itself brings up the popup for the first
    // pair.
    controller->AddAwards({{"credits", engine::Decimal(250)}, {"gems", engine::Decimal(3)}});
    Json stored = StoredAwards();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0]["kind"], "credits");
    EXPECT_EQ(stored[1]["amount"], "3");
    Step(1);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(TextOf(Popup()->message), "You have been gifted\n250 coins!");
    ASSERT_TRUE(TapAnswer(0));
    EXPECT_EQ(player->credits.ToString(), "250");
    EXPECT_EQ(TextOf(Popup()->message), "You have been gifted\n3 gems!");
}

TEST_F(AwardsTest, NameChangeAfterARestartShowsAnEmptyNameLine) {
    Answer(R"({"awards": [{"kind": "name_change", "contents": "Robin Marsh"}]})");
    // The name is applied on arrival, before any popup is shown.
    EXPECT_EQ(player->Properties().profile_name(), "Robin Marsh");
    Json stored = StoredAwards();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].size(), 3u) << "the new name is not stored with the queue";
    // A name change carries "contents" and no amount, which is stored as zero.
    EXPECT_EQ(stored[0]["amount"], "0");
    RunPopupQueue();
    Step(1);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(TextOf(Popup()->title), "NAME CHANGED");
    EXPECT_EQ(TextOf(Popup()->message), "Your name has been changed to:\nRobin Marsh");

    // Replaces the player, the handler and the controller, so pointers taken before this call must
    // not be used after it; the preferences are what carries over.
    Restart();
    ASSERT_EQ(handler->currentAwards.size(), 1u) << "the queue comes back from the store";
    RunPopupQueue();
    Step(1);
    ASSERT_NE(Popup(), nullptr);
    // The store kept the id, amount and kind but not the name, so the message ends after its line
    // break.
    EXPECT_EQ(TextOf(Popup()->message), "Your name has been changed to:\n");
}

struct HeadCase {
    const char* kind;
    int stars;  // golden currency granted when it is settled
};

TEST_F(AwardsTest, AwardWithoutAPopupAtTheHeadIsSettledAndTheNextShows) {
    // Each kind is queued with the amount 4, and golden_currency alone turns it into stars.
    const HeadCase cases[] = {{"total_purchase", 0}, {"zoo_tiles", 0}, {"golden_currency", 4}, {"mystery_box", 0}};
    for (const HeadCase& c : cases) {
        SCOPED_TRACE(c.kind);
        player->SetStars(0);
        handler->AddAward({ServerHandler::NewAwardId(), c.kind, engine::Decimal(4), std::nullopt});
        handler->AddAward({ServerHandler::NewAwardId(), "credits", engine::Decimal(50), std::nullopt});
        // One call settles the head and goes on to the credits award; false says that an award is
        // still there to show.
        EXPECT_FALSE(controller->CheckForAwardsReadyToShow());
        Step(1);
        EXPECT_EQ(player->stars(), c.stars);
        ASSERT_EQ(handler->currentAwards.size(), 1u);
        EXPECT_EQ(controller->current_award.kind, "credits");
        ASSERT_NE(Popup(), nullptr);
        EXPECT_EQ(TextOf(Popup()->message), "You have been gifted\n50 coins!");
        // Collecting the 50 coins empties the queue, so the next kind starts at the head again.
        EXPECT_TRUE(controller->OnClick_Collect());
        Step(1);
    }
    // Alone in the queue it is settled too, and the queue counts as empty.
    handler->AddAward({ServerHandler::NewAwardId(), "zoo_tiles", engine::Decimal(), std::nullopt});
    // With nothing behind it, the settled award leaves an empty queue, and the answer is true as
    // for one that was empty from the start.
    EXPECT_TRUE(controller->CheckForAwardsReadyToShow());
    EXPECT_EQ(StoredAwards(), Json::array());
}

TEST_F(AwardsTest, NoticesOfEverySyncAreKeptAcrossRuns) {
    Answer(R"({"notices": [{"msg": "Welcome back", "ack": "OK", "loc": false}]})");
    Answer(R"({"notices": [{"msg": "maintenance_tonight", "ack": "OK_CLOSE", "loc": true}]})");
    Json expected = Json::parse(R"([{"msg": "Welcome back", "ack": "OK", "loc": false},
                                    {"msg": "maintenance_tonight", "ack": "OK_CLOSE", "loc": true}])");
    // The second answer adds to the stored notices and does not replace them.
    EXPECT_EQ(StoredNotices(), expected);

    Restart();
    EXPECT_EQ(StoredNotices(), expected) << "a run without new notices keeps the old ones";
    // The restarted handler has had no answer yet, so both parsed entries come from the store.
    ASSERT_EQ(handler->_ParsedMessages.size(), 2u);
    EXPECT_EQ(handler->_ParsedMessages[1].Message, "maintenance_tonight");
    EXPECT_TRUE(handler->_ParsedMessages[1].Localize);
    Answer(R"({"notices": [{"msg": "third", "ack": "CLOSE", "loc": false}]})");
    // The two restored notices are still there when the third is added.
    EXPECT_EQ(StoredNotices().size(), 3u);
}

TEST_F(AwardsTest, DebugAwardRunsLikeAServerAward) {
    // No sync answer is involved, yet both effects of one follow: the level is set at once and the
    // award waits in the queue.
    handler->HackAGoddamnAward({"", "level", engine::Decimal(30), std::nullopt});
    EXPECT_EQ(player->level(), 30);
    ASSERT_EQ(handler->currentAwards.size(), 1u);
    EXPECT_EQ(handler->currentAwards[0].kind, "level");
}

TEST_F(AwardsTest, PopupQueueRunsOnTheUiReadyEventAndOnLobbyLoads) {
    handler->AddAward({ServerHandler::NewAwardId(), "gems", engine::Decimal(9), std::nullopt});
    // Fires the real event instead of calling RunPopupQueue, so the test also covers the
    // subscription to it.
    WordApp::DeferredGameUIReadyEvent.Invoke();
    Step(10);  // shown 0.15 s after it became the head of its queue
    ASSERT_NE(Popup(), nullptr);
    // Answers through the dialog's own handler with index 0, the collect button, without a tap on
    // the screen.
    Popup()->OnDialogClick(0);
    RunFor(1);  // a gem collect answers when its gem animation has ended
    EXPECT_EQ(Popup(), nullptr);

    handler->AddAward({ServerHandler::NewAwardId(), "gems", engine::Decimal(4), std::nullopt});
    // The new scene builds its own window queues and manager, which the popup needs in order to
    // open after the load.
    engine::SceneManager::RegisterScene("LaunchScene", [](engine::Scene&) {
        JNXWindowQueueController::BuildSceneContent();  // the lobby's window queues and window manager
    });
    // The block lasts for one pass: the first load uses it up and clears the flag, so the second
    // load shows the gems.
    PopupPriorityQueue::BlockQueue = true;
    engine::SceneManager::LoadScene("LaunchScene");
    Step(2);
    EXPECT_EQ(Popup(), nullptr) << "a blocked pass shows nothing";
    EXPECT_FALSE(PopupPriorityQueue::BlockQueue);
    engine::SceneManager::LoadScene("LaunchScene");
    Step(2);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(TextOf(Popup()->message), "You have been gifted\n4 gems!");
}

TEST_F(AwardsTest, NothingShowsBeforeTheDeferredStartOrOutsideTheLobbyAndGame) {
    // Stays queued for the whole test, so a missing popup is due to the conditions set below and
    // not to an empty queue.
    handler->AddAward({ServerHandler::NewAwardId(), "gems", engine::Decimal(1), std::nullopt});
    WordApp::deferredEventHasFired = false;
    RunPopupQueue();
    Step(1);
    EXPECT_EQ(Popup(), nullptr);
    // Restored so that the Store scene is the one remaining reason for showing nothing.
    WordApp::deferredEventHasFired = true;
    meta->activeType = SceneType::Store;
    RunPopupQueue();
    Step(1);
    EXPECT_EQ(Popup(), nullptr);
}

}  // namespace
}  // namespace awards_test
