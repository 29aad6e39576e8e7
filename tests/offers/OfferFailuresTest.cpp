// The starter offers' ways out on one device: a failed or cancelled purchase
// and an offline tap show their messages and hand the buttons back, the
// starter pack's message leads back to the offer, the low-price pack sells
// from the game scene, and the store shows the running offers as rows.
#include <string>

#include "services/KVFreeHintPopup.h"
#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "core/util/ButtonPlayGame.h"
#include "core/util/MXRDateTime.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "offers/gemsale/ZBLGemSaleController.h"
#include "offers/gemsale/ZBLGemSalePopup.h"
#include "offers/lowprice/LowPricePointStarterPackController.h"
#include "offers/lowprice/LowPricePointStarterPackPopup.h"
#include "offers/starterpack/KVStarterPackButton.h"
#include "offers/starterpack/KVStarterPackController.h"
#include "offers/starterpack/KVStarterPackPopup.h"
#include "social/competition/KVPortraitDataController.h"
#include "store/screens/GameStoreUI.h"
#include "store/screens/KVStoreItem.h"
#include "store/screens/KVStoreProxy.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "tests/offers/OffersFixture.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"
#include "HbTestPaths.h"

namespace offers_test {
namespace {

using engine::Json;


// Shared steps for the cases below. Each case prepares its player, pushes the knobs and writes any
// sold marks before Boot, so the app starts with them in place; only then does it tap through the
// screens.
class OfferWays : public OffersTest {
protected:
    // Each case's own folder: a device start clears its folder.
    std::filesystem::path ShotFolder() const override {
        // The running test is looked up on each call, so this is valid only while a test runs;
        // outside one, current_test_info() is null. The countdown case, for example, writes to
        // screenshots/offers-StarterPackCountdownClosesThePopupAtZero.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::filesystem::path(HB_BINARY_DIR) / "screenshots" / (std::string("offers-") + info->name());
    }
    // The knobs of the three offers: the starter pack and the low-price pack
    // from `starterLevel`, the sale running around now from level 10.
    void Knobs(int starterLevel, bool lowPriceOn = true) {
        // Read once so both ends of the sale are measured from the same instant: it began an hour
        // ago and has 30 hours left, a window of 31 hours.
        const engine::DateTime now = engine::DateTime::UtcNow();
        PushKnobs(Json{{"s_p", {{"en", lowPriceOn}, {"lvl", starterLevel}, {"t", 24}, {"wd", 1}}},
                       {"gem_sal",
                        {{"ul", "10"},
                         {"sd", MXRDateTime::SerializeInvariant(now.AddHours(-1))},
                         {"ed", MXRDateTime::SerializeInvariant(now.AddHours(30))}}}});
    }
    // The shown message window's title, once one shows.
    std::string AwaitMessage(double wait = 10.0) {
        // Declared outside the poll because the lambda writes each lookup into it; after the wait
        // it still holds what the last poll saw.
        KVMessagePopup* popup = nullptr;
        // The result of the wait is dropped on purpose of the return below. A window counts as
        // ready only when its first button can be tapped, so a TapOk straight after this does not
        // hit a window that is still coming in.
        RunUntil(
            [&] {
                popup = Open<KVMessagePopup>();
                return popup && !popup->response_buttons.empty() && popup->response_buttons[0] &&
                       Tappable(popup->response_buttons[0]->gameObject());
            },
            wait);
        // Any window open at the last poll gives its title, even if its button never became
        // tappable in time.
        if (popup) return TextOf(popup->title);
        std::string queued;
        // With no open window, the result lists the message windows that exist, hidden ones
        // included, such as "[PURCHASE FAILED waiting]". The caller's comparison then fails with
        // text that tells a queued message from one that was never made; an empty string means
        // none exists.
        for (KVMessagePopup* m : engine::Object::FindObjectsOfType<KVMessagePopup>(true))
            queued += "[" + TextOf(m->title) + (m->gameObject().activeInHierarchy() ? " shown]" : " waiting]");
        return queued;
    }
    ::testing::AssertionResult TapOk() {
        // Looks once and does not wait, so callers run AwaitMessage first. A missing window, an
        // empty button list and a null first button all end in the same failure.
        KVMessagePopup* popup = Open<KVMessagePopup>();
        if (!popup || popup->response_buttons.empty() || !popup->response_buttons[0])
            return ::testing::AssertionFailure() << "no message with a button";
        // True when there is no second entry, when its slot is null, or when its own active flag
        // is off. These messages must offer a single way on, so a visible second button fails the
        // tap.
        const bool hiddenSecond = popup->response_buttons.size() < 2 || !popup->response_buttons[1] ||
                                  !popup->response_buttons[1]->gameObject().activeSelf();
        if (!hiddenSecond) return ::testing::AssertionFailure() << "the message shows a second button";
        if (popup->close_button && popup->close_button->gameObject().activeInHierarchy())
            return ::testing::AssertionFailure() << "the message shows a close button";
        return TapCentreOf(popup->response_buttons[0]->gameObject());
    }
    // Two overloads because the windows mix both button types. A null reference counts as not
    // interactable, so a button that has gone reads as one that did not come back.
    static bool Interactable(const engine::Ref<engine::Button>& b) { return b && b->interactable(); }
    static bool Interactable(const engine::Ref<UGUINetworkedButton>& b) { return b && b->interactable(); }
    ::testing::AssertionResult EnterGameScene() {
        // A helper's failure is returned unchanged, so its own text reaches the ASSERT_TRUE in the
        // case.
        if (auto closed = CloseNewMissionPopup(); !closed) return closed;
        ButtonPlayGame* play = nullptr;
        // The assignment inside the condition keeps the button that ended the wait, so the tap
        // below uses that same one.
        if (!RunUntil([&] { return (play = PlayButtonOnScreen()) != nullptr; }, 15.0))
            return ::testing::AssertionFailure() << "no play button; labels: " << VisibleLabels();
        if (auto tap = TapCentreOf(play->gameObject()); !tap) return tap;
        // Success means only that the scene is active. Its popups may come later, so callers still
        // Await the window they need.
        if (!RunUntil([&] { return ActiveScene() == "Game"; }, 10.0))
            return ::testing::AssertionFailure() << "the game scene did not load";
        return ::testing::AssertionSuccess();
    }
};

// One popup goes through three bad taps in a row without being reopened, so each round has to give
// the buttons back before the next can start.
TEST_F(OfferWays, GemSaleOfflineAndFailedTapsShowTheirFlyoutAndGiveTheButtonsBack) {
    OfferPlayer player;
    player.level = 12;  // above the sale's level, below the starter pack's
    player.device = "an-e2e-offers-sale-fail";
    ASSERT_NO_FATAL_FAILURE(PrepareOffers(player));
    ASSERT_NO_FATAL_FAILURE(Knobs(24));
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(CloseNewMissionPopup(8.0));
    ZBLGemSalePopup* sale = Await<ZBLGemSalePopup>(25.0);
    ASSERT_NE(sale, nullptr) << "no gem sale in the lobby; labels: " << VisibleLabels();
    ASSERT_TRUE(RunUntil([&] { return Tappable(sale->purchaseButton->gameObject()); }, 5.0));
    // Taken once before the loop: every round is compared with the same balance, so gems granted
    // in an earlier round would still show in a later one.
    const int gems = App::Player()->gems;

    struct Case {
        const char* name;
        bool offline;
        platform::PurchaseOutcome outcome;
        const char* message;
    };
    // The outcome in the offline row is never used, since that round queues nothing; it only fills
    // the field.
    const Case cases[] = {
        {"offline", true, platform::PurchaseOutcome::PaymentDeclined, "INTERNET REQUIRED"},
        {"declined", false, platform::PurchaseOutcome::PaymentDeclined, "PURCHASE FAILED"},
        {"cancelled", false, platform::PurchaseOutcome::UserCancelled, "PURCHASE FAILED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.offline) { ASSERT_NO_FATAL_FAILURE(FailPath("/ping")); }
        // Offline nothing reaches the store, so nothing is queued for it.
        if (!c.offline) QueueOutcome("*", c.outcome);
        ASSERT_TRUE(TapBuy(*sale->purchaseButton));
        EXPECT_EQ(AwaitMessage(), c.message) << "labels: " << VisibleLabels();
        EXPECT_TRUE(Open<KVMessagePopup>() && Open<KVMessagePopup>()->gameObject().activeInHierarchy());
        if (c.offline) { ASSERT_TRUE(Shot("gem-sale-offline")); }

        ASSERT_TRUE(TapOk());
        // The message has to be gone before the next round, or the next AwaitMessage could read
        // the old window's title.
        ASSERT_TRUE(RunUntil([] { return Open<KVMessagePopup>() == nullptr; }, 5.0));
        if (c.offline) { ASSERT_NO_FATAL_FAILURE(ClearFaults()); } {
        // Compares addresses, not just presence: the very popup that was tapped must still be
        // open. The rest of the loop and the closing tap go on using this pointer.
        ASSERT_EQ(Open<ZBLGemSalePopup>(), sale) << "the sale closed";
        }
        EXPECT_TRUE(RunUntil([&] { return Interactable(sale->purchaseButton) && Interactable(sale->closeButton); }, 5.0))
            << "the buttons did not come back";
        EXPECT_EQ(App::Player()->gems, gems) << "gems came without a purchase";
        // 1 is the mark of a sold sale. The starter pack cases write it by hand to keep the sale
        // away, so a failed purchase must not leave it behind.
        EXPECT_NE(engine::PlayerPrefs::GetInt(ZBLGemSaleController::kPurchasedKey), 1);
    }
    EXPECT_TRUE(ZBLGemSaleController::Instance()->IsActive()) << "a failed purchase ended the sale";
    ASSERT_TRUE(RunUntil([&] { return Tappable(sale->closeButton->gameObject()); }, 5.0)) << "the message's veil stayed";
    ASSERT_TRUE(TapCentreOf(sale->closeButton->gameObject()));
    EXPECT_TRUE(RunUntil([] { return Open<ZBLGemSalePopup>() == nullptr; }, 5.0)) << "close did not close the sale";
}

// The same failure is met twice with different ways out: with time left, OK leads back to the
// offer; once the time is over, OK leads to the store.
TEST_F(OfferWays, StarterPackFailureLeadsBackToTheOfferAndOfflineToo) {
    OfferPlayer player;
    player.level = 24;
    player.device = "an-e2e-offers-starter-fail";
    ASSERT_NO_FATAL_FAILURE(PrepareOffers(player));
    ASSERT_NO_FATAL_FAILURE(Knobs(24));
    // The sale and the low-price pack are over, so only the starter pack shows.
    engine::PlayerPrefs::SetInt(ZBLGemSaleController::kPurchasedKey, 1);
    engine::PlayerPrefs::SetInt(LowPricePointStarterPackController::kPurchasedKey, 1);
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(EnterGameScene());
    KVStarterPackPopup* starter = Await<KVStarterPackPopup>(20.0);
    ASSERT_NE(starter, nullptr) << "no starter pack in the game scene; labels: " << VisibleLabels();

    // A declined payment: PURCHASE FAILED; its OK opens the offer again, in
    // the queue behind the category selection.
    QueueOutcome("*", platform::PurchaseOutcome::PaymentDeclined);
    // Serves both declines: the balance is compared with it after the first OK and again at the
    // end.
    const long long coins = Coins();
    ASSERT_TRUE(TapBuy(*starter->button));
    EXPECT_EQ(AwaitMessage(), "PURCHASE FAILED") << "labels: " << VisibleLabels();
    EXPECT_EQ(Open<KVStarterPackPopup>(), nullptr) << "the offer stays under its message";
    ASSERT_TRUE(Shot("starter-pack-failed"));
    ASSERT_TRUE(TapOk());
    // The search includes popups that exist but are not shown yet. The reopened offer may still be
    // waiting in the queue, where Open would not find it.
    ASSERT_TRUE(RunUntil([] { return !engine::Object::FindObjectsOfType<KVStarterPackPopup>(true).empty(); }, 5.0))
        << "OK did not open the offer again";
    EXPECT_EQ(Coins(), coins);
    EXPECT_FALSE(App::Player()->RemovedAds());
    // Not asserted, because the offer may already be on top. A category is played only when the
    // selection is there and the offer is not shown; otherwise the block is skipped and the Await
    // below decides.
    ZBLCategorySelection* selection = Await<ZBLCategorySelection>(10.0);
    if (selection && Open<KVStarterPackPopup>() == nullptr) {
        ASSERT_FALSE(selection->currentCategories.empty());
        // Copied into a string of its own, so the label does not depend on the selection window
        // while the wait and the tap run.
        const std::string played = selection->currentCategories.front().categoryName;
        ASSERT_TRUE(RunUntil([&] { return ButtonLabelled(played) != nullptr; }, 10.0)) << VisibleLabels();
        ASSERT_TRUE(TapLabelled(played));
    }
    // The reopened offer is looked up afresh. The earlier pointer belongs to the popup that went
    // away with the first failure and must not be used again.
    starter = Await<KVStarterPackPopup>(10.0);
    ASSERT_NE(starter, nullptr) << "the offer did not come back; labels: " << VisibleLabels();

    // Declined again once its time ran out: OK opens the store at the head of
    // the queue in its place.
    QueueOutcome("*", platform::PurchaseOutcome::UserCancelled);
    ASSERT_TRUE(TapBuy(*starter->button));
    EXPECT_EQ(AwaitMessage(), "PURCHASE FAILED") << "labels: " << VisibleLabels();
    // The jump comes while the message is still up. 25 hours is past the 24 pushed by Knobs, so
    // the offer runs out between the failure and the tap on OK, and that tap has to find it ended.
    Advance(25 * 3600.0);
    ASSERT_TRUE(TapOk());
    // Either sign is enough, the store's proxy window or the store screen itself, so the check
    // does not depend on which of them a poll catches.
    EXPECT_TRUE(RunUntil([] { return Open<KVStoreProxy>() != nullptr || GameStoreUI::Instance() != nullptr; }, 10.0))
        << "OK after the end did not open the store; labels: " << VisibleLabels();
    EXPECT_EQ(Open<KVStarterPackPopup>(), nullptr);
    EXPECT_EQ(Coins(), coins);
}

TEST_F(OfferWays, StarterPackOfflineTapHidesTheOfferBehindItsMessage) {
    OfferPlayer player;
    player.level = 24;
    player.device = "an-e2e-offers-starter-offline";
    ASSERT_NO_FATAL_FAILURE(PrepareOffers(player));
    ASSERT_NO_FATAL_FAILURE(Knobs(24));
    engine::PlayerPrefs::SetInt(ZBLGemSaleController::kPurchasedKey, 1);
    engine::PlayerPrefs::SetInt(LowPricePointStarterPackController::kPurchasedKey, 1);
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(EnterGameScene());
    KVStarterPackPopup* starter = Await<KVStarterPackPopup>(20.0);
    ASSERT_NE(starter, nullptr) << "no starter pack in the game scene; labels: " << VisibleLabels();
    // Set only once the offer is on screen, so the start and the scene change run online and the
    // tap is what meets the fault.
    ASSERT_NO_FATAL_FAILURE(FailPath("/ping"));
    ASSERT_TRUE(TapBuy(*starter->button));
    // The message waits its turn (not at the head) behind the game scene's next window.
    ASSERT_TRUE(RunUntil([] { return Open<KVStarterPackPopup>() == nullptr; }, 10.0)) << "the offer stayed";
    // AwaitMessage does not fit here, as it wants a window that is shown and tappable. This
    // message may still be queued, so its title is read from hidden windows too.
    std::string message;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (KVMessagePopup* m : engine::Object::FindObjectsOfType<KVMessagePopup>(true)) message = TextOf(m->title);
            return !message.empty();
        },
        10.0))
        << "no message after the offline tap; labels: " << VisibleLabels();
    EXPECT_EQ(message, "INTERNET REQUIRED");
    // No outcome was queued in this case; an empty transaction list shows that the tap stopped
    // before a purchase began.
    EXPECT_TRUE(platform::Platform::Current()->Store()->Transactions().empty()) << "an offline tap reached the store";
}

TEST_F(OfferWays, StarterPackCountdownClosesThePopupAtZero) {
    OfferPlayer player;
    player.level = 24;
    player.device = "an-e2e-offers-starter-countdown";
    ASSERT_NO_FATAL_FAILURE(PrepareOffers(player));
    ASSERT_NO_FATAL_FAILURE(Knobs(24));
    engine::PlayerPrefs::SetInt(ZBLGemSaleController::kPurchasedKey, 1);
    engine::PlayerPrefs::SetInt(LowPricePointStarterPackController::kPurchasedKey, 1);
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(EnterGameScene());
    KVStarterPackPopup* starter = Await<KVStarterPackPopup>(20.0);
    ASSERT_NE(starter, nullptr) << "no starter pack in the game scene; labels: " << VisibleLabels();
    // Closing may destroy the popup, which would leave the plain pointer dangling. The reference
    // can be tested afterwards, and the checks below accept either a gone or an inactive object.
    engine::Ref<engine::GameObject> held(&starter->gameObject());
    // Leaves at most 90 seconds of the 24 hours. The "01:" check then holds as long as less than
    // 30 seconds of the countdown were spent before and after this jump, since 90 - 30 = 60 still
    // reads as one minute.
    Advance(24 * 3600.0 - 90);
    // Lets the app run on after the jump, so the countdown text is drawn from the new time before
    // it is read.
    RunWithIo(1.5);
    ASSERT_TRUE(held && held->activeInHierarchy()) << "closed with time left";
    // Under an hour the countdown shows minutes and seconds.
    EXPECT_EQ(TextOf(starter->timeRemaining).find("01:"), 0u) << TextOf(starter->timeRemaining);
    // 120 seconds is more than the 90 left at most, so the countdown passes zero whatever time the
    // steps before took.
    Advance(120);
    EXPECT_TRUE(RunUntil([&] { return !held || !held->activeInHierarchy(); }, 3.0)) << "the countdown did not close it";
    EXPECT_FALSE(KVStarterPackController::featureRelevant());
}

// One run through the lobby, the store and the game scene with a single player, ending in a
// completed purchase. Each stage must close its windows before the next tap.
TEST_F(OfferWays, LowPricePackSellsFromTheGameSceneAndTheStoreShowsTheRunningOffers) {
    OfferPlayer player;
    player.level = 30;  // past the starter pack's level without its countdown: only the low-price pack runs
    player.gems = 50;
    player.device = "an-e2e-offers-low-price";
    ASSERT_NO_FATAL_FAILURE(PrepareOffers(player));
    ASSERT_NO_FATAL_FAILURE(Knobs(24));
    ASSERT_TRUE(Boot());
    // Waits for the pushed knobs to take effect, because IsActive read earlier could answer from
    // values held before them. The controller may not exist during the first polls, hence the null
    // check.
    ASSERT_TRUE(RunUntil(
        [] {
            auto* pack = LowPricePointStarterPackController::Instance();
            return pack && pack->KnobApplied();
        },
        20.0));
    LowPricePointStarterPackController* pack = LowPricePointStarterPackController::Instance();
    ASSERT_TRUE(pack->IsActive()) << "the low-price pack is not running at level 30";
    EXPECT_FALSE(KVStarterPackController::featureRelevant());
    // A wait that is expected to fail: it watches for the full 2 seconds, so a button that turns
    // up late is caught too.
    EXPECT_FALSE(RunUntil([] { return Open<KVStarterPackButton>() != nullptr; }, 2.0))
        << "the starter pack's button shows for a player who missed it";

    // The store lists the sale and the pack, each as its own row.
    ASSERT_TRUE(CloseNewMissionPopup(8.0));
    ZBLGemSalePopup* sale = Await<ZBLGemSalePopup>(15.0);
    ASSERT_NE(sale, nullptr) << "no gem sale in the lobby; labels: " << VisibleLabels();
    ASSERT_TRUE(RunUntil([&] { return Tappable(sale->closeButton->gameObject()); }, 5.0));
    ASSERT_TRUE(TapCentreOf(sale->closeButton->gameObject()));
    ASSERT_TRUE(RunUntil([] { return Open<ZBLGemSalePopup>() == nullptr; }, 5.0));
    ASSERT_TRUE(TapWhenShown("StoreButton", 10.0));
    ASSERT_TRUE(RunUntil([] { return GameStoreUI::Instance() != nullptr; }, 10.0)) << "the store did not open";
    RunWithIo(1.5);
    GameStoreUI* store = GameStoreUI::Instance();
    // The cast gives null both for an empty slot and for a row of another type, so the assert
    // below covers either.
    auto* saleItem = dynamic_cast<KVStoreItem_GemSale*>(store->gemSalePack.get());
    ASSERT_NE(saleItem, nullptr) << "the store has no gem sale row";
    EXPECT_EQ(TextOf(saleItem->pctMoreText), "GET 50% MORE!");
    // The amount, the percentage and the true value are fixed texts, while the price is read from
    // the package. A change to what the sale offers has to be followed here by hand.
    EXPECT_EQ(TextOf(saleItem->gemAmountText), "5,400");
    EXPECT_EQ(TextOf(saleItem->price), ZBLGemSaleController::Instance()->GemSalePackage()->LocalPrice());
    EXPECT_EQ(TextOf(saleItem->trueValueText), "$44.99");
    auto* packItem = dynamic_cast<KVStoreItem_LowPricePointStarterPack*>(store->lowPricePointStarterPack.get());
    ASSERT_NE(packItem, nullptr) << "the store has no low-price pack row";
    // The expected row texts are built from the controller's own package, so they follow its
    // amounts; an amount of 12000, for example, is expected as "12,000". The popup and the
    // purchase below are checked against this same model.
    const PurchaseModel* model = pack->StarterPackPackage();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(TextOf(packItem->coinsAmount), model->Credits().ToString("#,##0"));
    EXPECT_EQ(TextOf(packItem->gemAmountText), model->Gems().ToString("#,##0"));
    EXPECT_EQ(TextOf(packItem->price), model->LocalPrice());
    // rfind with position 0 can match only at the start, so this is a prefix test. The time after
    // the prefix keeps running and is left out.
    EXPECT_EQ(TextOf(packItem->timeRemainingText).rfind("Expires in ", 0), 0u) << TextOf(packItem->timeRemainingText);
    ASSERT_TRUE(Shot("store-offers"));
    ASSERT_TRUE(TapWhenShown("BackButton", 5.0));
    ASSERT_TRUE(RunUntil([] { return GameStoreUI::Instance() == nullptr; }, 10.0));
    // Leaving the store without buying offers a free video (videos are on at
    // this level): the player closes it.
    if (RunUntil([] { return Open<KVFreeHintPopup>() != nullptr; }, 3.0)) {
        KVFreeHintPopup* offer = Open<KVFreeHintPopup>();
        ASSERT_TRUE(offer->Button_Close_FreeHint);
        ASSERT_TRUE(TapButton(offer->Button_Close_FreeHint)) << VisibleLabels();
        ASSERT_TRUE(RunUntil([] { return Open<KVFreeHintPopup>() == nullptr; }, 5.0));
    }

    // The game scene's pass opens the pack; a purchase counts coins and gems in.
    ASSERT_TRUE(EnterGameScene());
    LowPricePointStarterPackPopup* popup = Await<LowPricePointStarterPackPopup>(20.0);
    ASSERT_NE(popup, nullptr) << "no low-price pack in the game scene; labels: " << VisibleLabels();
    ASSERT_TRUE(RunUntil([&] { return Tappable(popup->purchaseButton->gameObject()); }, 5.0));
    EXPECT_EQ(TextOf(popup->valueText), "5X VALUE!");
    EXPECT_EQ(TextOf(popup->coinText), model->Credits().ToString("#,##0"));
    EXPECT_EQ(TextOf(popup->gemText), model->Gems().ToString("#,##0"));
    ASSERT_NE(pack->ValuePackModel(), nullptr);
    // The struck comparison price comes from a second package, not from the one being sold.
    EXPECT_EQ(TextOf(popup->trueValueText), pack->ValuePackModel()->LocalPrice());
    EXPECT_EQ(TextOf(popup->buttonText), model->LocalPrice());
    // The timer started when the controller started, before the first sync brought "t": 48 - 1 hours.
    EXPECT_EQ(TextOf(popup->timeRemainingText).rfind("Expires in 46:", 0), 0u) << TextOf(popup->timeRemainingText);
    EXPECT_GT(ShotPixels("low-price-pack", 0x2E8BD8, 0.15f, 0.35f), 5000) << "the pack's card is not on the shot";

    QueueOutcome("*", platform::PurchaseOutcome::Complete);
    // Both balances are read just before the tap, so whatever the earlier screens changed is not
    // counted as part of the purchase.
    const long long coins = Coins();
    const int gems = App::Player()->gems;
    ASSERT_TRUE(TapBuy(*popup->purchaseButton));
    // Coins and gems are awaited one after the other, as they need not arrive in the same frame.
    // Each must reach exactly the old balance plus the package's amount.
    ASSERT_TRUE(RunUntil([&] { return Coins() == coins + model->Credits().ToInt(); }, 20.0)) << Coins();
    ASSERT_TRUE(RunUntil([&] { return App::Player()->gems == gems + model->Gems().ToInt(); }, 20.0));
    ASSERT_TRUE(RunUntil([] { return Open<LowPricePointStarterPackPopup>() == nullptr; }, 15.0))
        << "the popup did not close after the gems";
    // The same mark the starter pack cases set by hand to keep this pack away, here written by a
    // real purchase.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LowPricePointStarterPackController::kPurchasedKey), 1);
    EXPECT_TRUE(KVPortraitDataController::IsPortraitCollected(KVPortraitDataController::kSpecialRewards,
                                                            LowPricePointStarterPackController::kPortrait));
    // The pack still had about 46 hours on its timer, so it is the purchase that ended it, not the
    // clock.
    EXPECT_FALSE(pack->IsActive());
}

}  // namespace
}  // namespace offers_test
