// The don't-give-up popup over the guess-the-answers screen, opened by the
// screen after a round's last X under the no-points rule: its three variants
// by the retry prices, paying (and the store when short), its first-use and
// words-left texts, the retry kinds it records, END ROUND, and the video
// variant's messages when offline or given an unfinished video.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/net/NetworkConnectivityPinger.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Image.h"
#include "store/screens/GameStoreManager.h"
#include "tests/titles/answers/ScreenFixture.h"
#include "titles/answers/CVNDontGiveUpPopup.h"
#include "ui/currency/CoinCurrencyCollectAnimationInstantiator.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"

namespace answers_test {
namespace {

// Three different guesses that the tests rely on being wrong answers: after them a round stands at
// incorrectGuesses 3, which is what brings the popup up.
const char* const kMisses[] = {"QZJX", "JXQZ", "ZQXJ"};

// Tests call StageOnline first, then MissThreeTimes as often as they need a popup. The popup
// pointer it returns is good only until a tap that closes the window, so results after such a tap
// are read from the round, the player and the saved prefs instead.
class DontGiveUpPopupTest : public ScreenTest {
protected:
    // Both keys live in CPlayerPrefs and would carry over from one test to the next. The first
    // popup of a test is expected to show the first-use text, so that flag must be gone before the
    // screen is staged.
    void SetUp() override {
        ScreenTest::SetUp();
        CPlayerPrefs::DeleteKey(CVNDontGiveUpPopup::kFirstUseKey);
        CPlayerPrefs::DeleteKey(CVNEcon::kLifetimeRetrysKey);
    }
    // The opening is skipped last, once the rule, the window type and the network state are all in
    // place for the first round.
    void StageOnline() {
        StageScreen();
        meta->realWindows.insert("CVNDontGiveUpPopup");
        // The economy's default for this switch is false, and without it the third X would not
        // offer a retry.
        Econ().threeXsNoPointsEnabled = true;
        if (NetworkConnectivityPinger* pinger = NetworkConnectivityPinger::Instance()) {
            // No probe of its own: the last result stays as set.
            pinger->time_between_pings = 1e9f;
            // The wait starts again from zero, so time gathered before staging does not count
            // towards the long interval set above.
            pinger->time_accum = 0;
        }
        // A static flag, so it is set even when there is no pinger instance. It comes after the
        // pinger has been put to rest, so that no later probe replaces it.
        NetworkConnectivityPinger::_LastPingSuccess = true;
        SkipOpening();
    }
    // Counts exact type names in a list that grows over the whole test. Callers therefore compare
    // with a count taken earlier or with the total expected so far, not with 1 for each showing.
    int Requests(const std::string& type) const {
        return static_cast<int>(std::count(meta->requests.begin(), meta->requests.end(), type));
    }
    // An instance that still exists but is hidden is passed over, so null means that no popup is
    // up, not that none was ever created.
    static CVNDontGiveUpPopup* Shown() {
        for (CVNDontGiveUpPopup* p : engine::Object::FindObjectsOfType<CVNDontGiveUpPopup>())
            if (p->isActiveAndEnabled()) return p;
        return nullptr;
    }
    // Works as Shown does: null once the message is closed, even if its object is still around.
    static KVMessagePopup* Message() {
        for (KVMessagePopup* p : engine::Object::FindObjectsOfType<KVMessagePopup>())
            if (p->isActiveAndEnabled()) return p;
        return nullptr;
    }
    // Three misses, then frames until the popup shows.
    CVNDontGiveUpPopup* MissThreeTimes() {
        // The wait ends at the first frame with a popup and gives up after 400 steps. The extra
        // 0.3 seconds let it settle, and Shown is asked again afterwards, so a popup that closed
        // in the meantime gives null. Callers must check the result before using it.
        for (const char* miss : kMisses) GameplayTest::Guess(*game, miss);
        for (int i = 0; i < 400 && !Shown(); ++i) Step();
        RunFor(0.3);
        return Shown();
    }
    // True only if the object and its ancestors are all active; a null reference counts as not
    // active. Where a test wants just the object's own switch it reads activeSelf instead.
    static bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    // A tap on a button that closes its window: the object may be gone after it.
    ::testing::AssertionResult TapClosing(const engine::GameObject& go) {
        // The centre is worked out from the current layout, so the layout has to be brought up to
        // date first.
        engine::UiSystem::UpdateLayoutAndOrder();
        engine::Vector2 centre;
        if (!engine::testing::ScreenCenter(go, centre))
            return ::testing::AssertionFailure() << go.name() << " has no place on screen";
        // Copied before the tap, because the tap may destroy the button; after it only this string
        // and the tap result are used, never go.
        const std::string path = go.transform().GetPath();
        const engine::testing::TapResult r = engine::testing::TapAt(centre);
        // A prefix test: rfind from position 0 matches only at the start. A click that lands on a
        // child of the button, such as its label, has a path beginning with the button's own and
        // so counts as reaching it.
        const bool reached = r.delivered && r.clickedPath.rfind(path, 0) == 0;
        Step();
        if (!reached)
            return ::testing::AssertionFailure() << "the tap on " << path << " clicked "
                                                 << (r.clickedPath.empty() ? "<nothing>" : r.clickedPath);
        return ::testing::AssertionSuccess();
    }
    // Text for failure messages, from the object up to the root, with + or - for each one's own
    // active switch. "Group+ Panel- Root+ " tells that Group is hidden because Panel is off. A
    // null object gives an empty string.
    static std::string Chain(const engine::GameObject* go) {
        std::string out;
        for (const engine::Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
            out += t->gameObject().name() + (t->gameObject().activeSelf() ? "+ " : "- ");
        return out;
    }
};

// All the cases run in one game, one case per round, so saved state builds up: the first-use text
// belongs to case 0 alone, and the request count rises by one with each case.
TEST_F(DontGiveUpPopupTest, ThePricesPickTheVariantAndItsLook) {
    struct Case {
        const char* name;
        int coins, gems;
        CVNDontGiveUpPopup::PopupType type;
        const char* cost;
        bool coinView, gemView;
    };
    // The coin price is looked at first: 50 and 50 gives coins, gems are offered only when the
    // coin price is 0, and a video only when both are 0. The video variant still carries "0" in
    // its cost text, though the group holding the cost is off.
    const Case cases[] = {
        {"the defaults: coins", 50, 50, CVNDontGiveUpPopup::PopupType::coins, "50", true, false},
        {"no coin price: gems", 0, 30, CVNDontGiveUpPopup::PopupType::gems, "30", false, true},
        {"neither: a video", 0, 0, CVNDontGiveUpPopup::PopupType::ad, "0", false, false},
    };
    StageOnline();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Cases count from 0 and rounds from 1, so case 0 is played in round 1 and case 2 in round
        // 3.
        ASSERT_TRUE(RunUntilRound(i + 1, 20));
        SkipOpening();
        // The prices must be in place before the misses, since the variant has been picked by the
        // time MissThreeTimes returns.
        Econ().roundRetryCoinCost = c.coins;
        Econ().roundRetryGemCost = c.gems;
        CVNDontGiveUpPopup* popup = MissThreeTimes();
        ASSERT_NE(popup, nullptr) << "no popup after the third X";
        EXPECT_EQ(popup->initdAsType, c.type);
        EXPECT_EQ(Text(popup->playOnCostText.get()), c.cost);
        const bool ad = c.type == CVNDontGiveUpPopup::PopupType::ad;
        EXPECT_EQ(Active(popup->playOnAdGroup), ad);
        EXPECT_EQ(Active(popup->playOnCostGroup), !ad) << Chain(popup->playOnCostGroup.get());
        // Checks the two views' own switches, whatever their parents do; in the video variant both
        // are off.
        EXPECT_EQ(popup->coinAnim->gameObject().activeSelf(), c.coinView);
        EXPECT_EQ(popup->gemAnim->gameObject().activeSelf(), c.gemView);
        if (!ad) {
            // A missing sprite is compared as an empty name, so it shows up as a failed
            // expectation and not as a crash.
            EXPECT_EQ(popup->currencyCostImage->sprite() ? popup->currencyCostImage->sprite()->name : "",
                      c.coins > 0 ? popup->coinSprite : popup->gemSprite);
        }
        if (ad) {
            // No video is ready on this device: the button waits.
            EXPECT_TRUE(popup->playOnButton->waitingDisplay == nullptr || popup->playOnButton->waitingDisplay->activeSelf());
            // This is why the video test below calls the popup's handler itself: a tap on a button
            // that is not interactable would not get there.
            EXPECT_FALSE(popup->playOnButton->IsInteractable());
        }
        EXPECT_TRUE(Shot(std::string("dont-give-up-") + (ad ? "video" : c.coins > 0 ? "coins" : "gems")));
        // Only the first popup of the installation shows the first-use text.
        if (i == 0) {
            EXPECT_EQ(Text(popup->descText.get()), CVNDontGiveUpPopup::kFirstUseText);
            EXPECT_TRUE(Active(popup->ftuxXsGroup));
            for (const auto& pad : popup->ftuxLayoutPadding) EXPECT_TRUE(Active(pad));
        } else {
            // The expected number comes from the round itself, so the check holds whatever
            // question is being played.
            EXPECT_EQ(Text(popup->descText.get()),
                      CVNDontGiveUpPopup::WordsLeftText(static_cast<int>(Round(*game).HiddenAnswers().size())));
            EXPECT_FALSE(Active(popup->ftuxXsGroup));
            for (const auto& pad : popup->ftuxLayoutPadding) EXPECT_FALSE(Active(pad));
        }
        ASSERT_TRUE(TapClosing(popup->endRoundButton->gameObject()));
        RunFor(0.5);
        EXPECT_EQ(Shown(), nullptr);
        // END ROUND marks the round as dealt with. A paid retry leaves this flag false, which lets
        // the popup come again in the same round.
        EXPECT_TRUE(Round(*game).processedDontGiveUp);
        // The round ends on its X's, and the popup does not come back in it.
        RunFor(8);
        // The total over all rounds so far: after case 1 it must be 2, and a second showing in
        // that round would make it 3.
        EXPECT_EQ(Requests("CVNDontGiveUpPopup"), static_cast<int>(i) + 1);
    }
}

// The plural starts at 2; 0 and 1 both take "word".
TEST_F(DontGiveUpPopupTest, TheWordsLeftTextCountsTheAnswersNotFound) {
    EXPECT_EQ(CVNDontGiveUpPopup::WordsLeftText(1), "You only have 1 word left!");
    EXPECT_EQ(CVNDontGiveUpPopup::WordsLeftText(2), "You only have 2 words left!");
    EXPECT_EQ(CVNDontGiveUpPopup::WordsLeftText(0), "You only have 0 word left!");
}

TEST_F(DontGiveUpPopupTest, ExactlyThePricePaysAndOneShortOpensTheStore) {
    struct Case {
        const char* name;
        int coinPrice, gemPrice;
        int retryKind;
    };
    // The last number is the kind expected in retryUsed and later in the tracked "Retry" value: 2
    // when coins paid, 3 when gems did. The gem case needs a coin price of 0, or coins would be
    // picked.
    const Case cases[] = {{"coins", 50, 50, 2}, {"gems", 0, 50, 3}};
    StageOnline();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(RunUntilRound(i + 1, 20));
        SkipOpening();
        Econ().roundRetryCoinCost = c.coinPrice;
        Econ().roundRetryGemCost = c.gemPrice;
        const bool coins = c.coinPrice > 0;
        // One short: the store, nothing charged, the popup stays.
        if (coins)
            App::player->credits = 49;
        else
            App::player->gems = 49;
        // Cleared before the tap, so the focus checked below is what this tap left and not what an
        // earlier store visit did.
        GameStoreManager::StoreCategoryFocus.clear();
        CVNDontGiveUpPopup* popup = MissThreeTimes();
        ASSERT_NE(popup, nullptr);
        const int storesBefore = Requests("KVStoreProxy");
        // A plain Tap is enough here, because the popup stays open and its button survives.
        ASSERT_TRUE(Tap(popup->playOnButton->gameObject()));
        EXPECT_EQ(Requests("KVStoreProxy"), storesBefore + 1);
        EXPECT_EQ(GameStoreManager::StoreCategoryFocus, coins ? "" : "GEMS");
        // The balance is still 49 against a price of 50, so nothing was taken. Credits are a
        // Decimal and are turned into a double to share one expression with the integer gems.
        EXPECT_EQ(coins ? App::player->credits.ToDouble() : App::player->gems, 49);
        EXPECT_EQ(Shown(), popup);
        EXPECT_EQ(Round(*game).incorrectGuesses, 3);

        // Exactly the price: paid, the X's go, the answers found stay.
        if (coins)
            App::player->credits = 50;
        else
            App::player->gems = 50;
        // Both values are read before paying. The retry must leave the found answers as they were
        // and add exactly one to the lifetime count.
        const size_t found = Round(*game).discoveredAnswers.size();
        const int lifetime = CPlayerPrefs::GetInt(CVNEcon::kLifetimeRetrysKey, 0);
        ASSERT_TRUE(TapClosing(popup->playOnButton->gameObject()));
        // 50 minus the price of 50 leaves 0: a balance equal to the price is enough.
        EXPECT_EQ(coins ? App::player->credits.ToDouble() : App::player->gems, 0);
        RunFor(0.5);
        EXPECT_EQ(Shown(), nullptr);
        const CVNPhaseState& round = Round(*game);
        EXPECT_EQ(round.incorrectGuesses, 0);
        EXPECT_EQ(SmallXs(), 0);
        EXPECT_EQ(round.discoveredAnswers.size(), found);
        EXPECT_EQ(round.retryUsed, c.retryKind);
        EXPECT_FALSE(round.processedDontGiveUp) << "a retry does not mark the round";
        EXPECT_EQ(CPlayerPrefs::GetInt(CVNEcon::kLifetimeRetrysKey, 0), lifetime + 1);
        // Counts over the whole game, with one paid retry per case: 1 after the coin case, 2 after
        // the gem case.
        EXPECT_EQ(game->currentGame->TotalRemoveXsUsed, static_cast<int>(i) + 1);

        // The next three X's bring the popup back; END ROUND ends the round.
        App::player->credits = 1000;
        App::player->gems = 500;
        popup = MissThreeTimes();
        ASSERT_NE(popup, nullptr) << "no second offer after a retry";
        // The second offer is turned down although both balances would cover it. The round then
        // ends on its X's, and its earlier retry must still be the one that is tracked.
        ASSERT_TRUE(TapClosing(popup->endRoundButton->gameObject()));
        RunFor(8);
    }
    // Going on to round 3 puts both played rounds behind before their "Question Data" events are
    // read.
    ASSERT_TRUE(RunUntilRound(3, 20));
    const auto rounds = tracker.Named("Question Data");
    // An assertion and not an expectation, because the next two lines index into the list.
    ASSERT_GE(rounds.size(), 2u);
    EXPECT_EQ(rounds[0]->data["Retry"], 2);
    EXPECT_EQ(rounds[1]->data["Retry"], 3);
}

// With both prices at 0 the popup offers a video. OnPlayOnPressedAd is called directly with the
// result of the connection check, false for offline and true for online, which reaches both
// messages without a network or a video.
TEST_F(DontGiveUpPopupTest, TheVideoVariantSaysWhyNothingWasGranted) {
    StageOnline();
    Econ().roundRetryCoinCost = 0;
    Econ().roundRetryGemCost = 0;
    CVNDontGiveUpPopup* popup = MissThreeTimes();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->initdAsType, CVNDontGiveUpPopup::PopupType::ad);
    const int lifetime = CPlayerPrefs::GetInt(CVNEcon::kLifetimeRetrysKey, 0);

    // Offline: only INTERNET REQUIRED, and the button is usable once it closes.
    popup->OnPlayOnPressedAd(false);
    RunFor(0.5);
    KVMessagePopup* message = Message();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(Text(message->title.get()), "INTERNET REQUIRED");
    // Play-on is locked while the message is up; closing the message is what frees it again.
    EXPECT_FALSE(popup->playOnButton->IsInteractable());
    EXPECT_TRUE(Shot("dont-give-up-offline"));
    ASSERT_TRUE(TapClosing(message->response_buttons[0]->gameObject()));
    RunFor(0.5);
    EXPECT_EQ(Message(), nullptr);
    EXPECT_TRUE(popup->playOnButton->IsInteractable());

    // Online without a ready video: UNAVAILABLE.
    popup->OnPlayOnPressedAd(true);
    RunFor(0.5);
    message = Message();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(Text(message->title.get()), "UNAVAILABLE");
    ASSERT_TRUE(TapClosing(message->response_buttons[0]->gameObject()));
    RunFor(0.5);

    // A result this popup did not ask for grants nothing.
    auto success = std::make_shared<engine::Json>(engine::Json{{"success", true}});
    // Posted by the test with no video requested through the popup, so even a "success" must
    // change nothing.
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, CVNDontGiveUpPopup::kVideoResponse, success);
    Step();
    // The three X's still stand and the lifetime count is unmoved: neither half of a retry took
    // place.
    EXPECT_EQ(Round(*game).incorrectGuesses, 3);
    EXPECT_EQ(CPlayerPrefs::GetInt(CVNEcon::kLifetimeRetrysKey, 0), lifetime);

    // Resuming the app makes play-on usable again.
    popup->playOnButton->SetInteractable(false);
    // The button was switched off just before, so its being usable afterwards can only come from
    // the pause and resume. The popup itself stays up through both.
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    EXPECT_TRUE(popup->playOnButton->IsInteractable());
    EXPECT_EQ(Shown(), popup);
}

}  // namespace
}  // namespace answers_test
