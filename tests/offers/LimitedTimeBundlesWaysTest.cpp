// The bundles' other ways on one device: an offline tap and a failed purchase
// from the popup, the religious edition's own popup that closes after its
// purchase, and the store's category, where a tap buys through the store and
// a bundle bought up to its cap goes at the next refresh.
#include <string>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "offers/bundles/LimitedTimeBundlePackDisplay.h"
#include "offers/bundles/LimitedTimeBundlesHeader.h"
#include "offers/bundles/LimitedTimeBundlesManager.h"
#include "offers/bundles/LimitedTimeBundlesPackDisplayManager.h"
#include "offers/bundles/LimitedTimeBundlesPopup.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/screens/GameStoreCategory.h"
#include "store/screens/GameStoreManager.h"
#include "store/screens/GameStoreUI.h"
#include "store/screens/GameStoreWindowManager.h"
#include "store/purchases/PurchasesHandler.h"
#include "tests/offers/OffersFixture.h"
#include "titles/editions/HVSLimitedTimeBundlePackDisplay.h"
#include "titles/editions/HVSLimitedTimeBundlesPopup.h"
#include "ui/windows/KVMessagePopup.h"
#include "HbTestPaths.h"

namespace offers_test {
namespace {

using engine::Json;
using M = LimitedTimeBundlesManager;


// Plays two long runs through the booted app, one in the general edition and one in the religious
// edition. Helpers prepare the player, give the manager a running window, open the popup and read
// messages, while the tests tap, buy and then check the screen, the saved status and the manager's
// purchase count. The steps of a run build on each other: showings and purchases counted early on
// are part of the numbers expected later, so moving or adding a step shifts those numbers.
class LimitedTimeBundlesWays : public OffersTest {
protected:
    // The running test's name is part of the folder, so the two tests keep their shots apart. It
    // can be asked only while a test runs, as current_test_info is null otherwise.
    std::filesystem::path ShotFolder() const override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::filesystem::path(HB_BINARY_DIR) / "screenshots" / (std::string("offers-bundles-") + info->name());
    }
    // Has to run before Boot, which starts from these prefs. The high counts keep subscription
    // adverts and hint tips from coming up in place of the bundles. A failed ASSERT here leaves
    // only this method, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop the test as
    // well.
    void PreparePlayer(int level, const std::string& device) {
        e2e::PreparedPlayer base;
        base.level = level;
        base.device = device;
        base.starterOffersMet = true;
        ASSERT_NO_FATAL_FAILURE(Prepare(base));
        engine::PlayerPrefs::SetInt(KVSubscriptionManager::kAdCountKey, 99);
        engine::PlayerPrefs::SetString(KVSubscriptionManager::kAdDayKey, engine::DateTime::Now().ToString());
        engine::PlayerPrefs::SetInt(ZBLHintReminderController::kLastPowerupUsedLevelKey, 99);
        engine::PlayerPrefs::SetInt(ZBLHintReminderController::kHintReminderNumKey, 99);
        ASSERT_TRUE(engine::PlayerPrefs::Save());
    }
    // A window from yesterday, three days long, digested as the knob read does.
    static void RunningWindow() {
        // One of the three days is already over, so the window ends two days from now. The knob
        // carries the schedule alone, with no cap, interval or unlock level.
        const engine::DateTime start = DateTimeCheat::Now().AddDays(-1);
        M::DigestBundleKnobs(std::make_shared<Json>(
            Json{{"sch", Json::array({Json{{"d", MXRDateTime::SerializeInvariant(start)}, {"du", "3"}}})}}));
    }
    // The shown message's title once its OK can be tapped.
    std::string AwaitMessage(double wait = 10.0) {
        KVMessagePopup* popup = nullptr;
        // The result of the wait is not used: the popup is looked up anew on each poll, and the
        // last one found decides the answer. With none found, the placeholder title shows up in
        // the caller's failed comparison.
        RunUntil(
            [&] {
                popup = Open<KVMessagePopup>();
                return popup && !popup->response_buttons.empty() && popup->response_buttons[0] &&
                       Tappable(popup->response_buttons[0]->gameObject());
            },
            wait);
        return popup ? TextOf(popup->title) : std::string("<no message>");
    }
    ::testing::AssertionResult TapOk() {
        // Does not wait, so AwaitMessage comes first; with no message open it fails at once.
        KVMessagePopup* popup = Open<KVMessagePopup>();
        if (!popup || popup->response_buttons.empty() || !popup->response_buttons[0])
            return ::testing::AssertionFailure() << "no message with a button";
        return TapCentreOf(popup->response_buttons[0]->gameObject());
    }
    // The popup the popup pass would open, opened the same way.
    LimitedTimeBundlesPopup* OpenPopup() {
        // The general popup's type name is used in both editions; the religious one answers it
        // with its own popup, which its test checks by a cast. Null comes back if nothing opens
        // within ten seconds.
        MetaGameBehavior::Current().ShowUGUIMonolith(LimitedTimeBundlesPopup::kTypeName, false);
        LimitedTimeBundlesPopup* popup = Await<LimitedTimeBundlesPopup>(10.0);
        if (popup) RunWithIo(0.5);
        return popup;
    }
    // The pointer is borrowed from the popup's list, so it has to be fetched again once the popup
    // has closed and reopened.
    static LimitedTimeBundlePackDisplay* Item(LimitedTimeBundlesPopup& popup) {
        if (!popup.pack_display_manager || popup.pack_display_manager->packDisplays.empty()) return nullptr;
        return popup.pack_display_manager->packDisplays.front().get();
    }
    // The title of the store's shown message, or empty.
    static std::pair<std::string, std::string> Message() {
        // Gives the title and the text of a message held by the store's window manager. Both are
        // empty when no window is current, it is inactive, or it is no message, so an empty title
        // also tells that the message has closed.
        GameStoreWindowManager* windows = GameStoreWindowManager::Instance();
        engine::GameObject* current = windows ? windows->CurrentWindow() : nullptr;
        auto* popup = current && current->activeInHierarchy() ? current->GetComponent<KVMessagePopup>() : nullptr;
        if (!popup) return {};
        return {TextOf(popup->title), TextOf(popup->message)};
    }
    // Reads the prefs and not the manager's object, so a check on it proves that the status was
    // saved. With nothing saved, the callers' defaults such as -1 come through and the check
    // fails.
    static Json Status() { return engine::ParseJson(engine::PlayerPrefs::GetString(LimitedTimeBundlesStatus::kPrefKey, "{}")); }
};

TEST_F(LimitedTimeBundlesWays, OfflineTapShowsTheFlyoutAndAFailedPurchaseBringsThePopupBack) {
    ASSERT_NO_FATAL_FAILURE(PreparePlayer(20, "an-e2e-bundles-ways"));
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(CloseNewMissionPopup(8.0));
    ASSERT_NE(M::Instance(), nullptr);
    RunningWindow();
    RunWithIo(2.0);

    // ---- opened and closed at once: the opening still counts ----
    LimitedTimeBundlesPopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr) << VisibleLabels();
    EXPECT_EQ(PurchaseProxy::CurrentPurchasePoint(), TrackerPurchasePoints::Limited_Time_Bundle_Interstitial_Popup);
    // Read while the popup is still open: the opening itself saves the status, with the levels at
    // 0, one showing, and the current window's end.
    Json status = Status();
    EXPECT_EQ(status.value("lvl", -1), 0);
    EXPECT_EQ(status.value("shown", -1), 1);
    EXPECT_EQ(MXRDateTime::Parse(status.value("end", ""), engine::DateTime::MinValue), M::GetCurrentOfferEndTime());
    ASSERT_TRUE(TapWhenTappable(popup->button_close->gameObject()));
    ASSERT_TRUE(RunUntil([] { return Open<LimitedTimeBundlesPopup>() == nullptr; }, 5.0));
    // Closing adds nothing; the next opening makes it 2.
    EXPECT_EQ(Status().value("shown", -1), 1);

    // ---- offline: the item's own flyout; the popup stays ----
    popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Status().value("shown", -1), 2);
    LimitedTimeBundlePackDisplay* item = Item(*popup);
    ASSERT_NE(item, nullptr);
    // With the ping failing the tap ends at the connection message. The fault is cleared
    // afterwards so that the later purchase can get as far as its queued outcome.
    ASSERT_NO_FATAL_FAILURE(FailPath("/ping"));
    ASSERT_TRUE(TapBuy(*item->networked_button_purchase));
    EXPECT_EQ(AwaitMessage(), "INTERNET REQUIRED");
    ASSERT_TRUE(Shot("internet-required"));
    ASSERT_TRUE(TapOk());
    ASSERT_NO_FATAL_FAILURE(ClearFaults());
    RunWithIo(1.0);
    EXPECT_EQ(Open<LimitedTimeBundlesPopup>(), popup) << "the flyout closed the popup";

    // ---- the store screen's own results are not the popup's business ----
    PurchaseModel storeBought(item->purchaseModel);
    // The results are fired by hand on a model marked as the store's. The popup has to ignore
    // both, but the manager also hears the completion and counts it, which is the 1 expected at
    // the end of this test.
    storeBought.AddInstruction(PurchaseCommands::Store_Purchase);
    PurchasesHandler::OnPurchaseFailure.Invoke(storeBought);
    PurchasesHandler::OnPurchaseCompleted.Invoke(storeBought);
    // Leaves time for a wrong reaction to show before the checks that nothing happened.
    RunWithIo(0.5);
    EXPECT_FALSE(popup->Celebrating()) << "a store purchase played the popup's animations";
    EXPECT_EQ(Open<KVMessagePopup>(), nullptr) << "a store failure opened the popup's message";
    EXPECT_EQ(Open<LimitedTimeBundlesPopup>(), popup);

    // ---- failed: "PURCHASE FAILED" in place of the popup, whose OK brings it back ----
    QueueOutcome("*", platform::PurchaseOutcome::PaymentDeclined);
    // Taken after the completion fired by hand, so the later comparison covers the declined
    // purchase alone.
    const long long coins = Coins();
    ASSERT_TRUE(TapBuy(*item->networked_button_purchase));
    EXPECT_EQ(AwaitMessage(), "PURCHASE FAILED");
    ASSERT_TRUE(RunUntil([] { return Open<LimitedTimeBundlesPopup>() == nullptr; }, 5.0)) << "the popup stayed";
    ASSERT_TRUE(Shot("purchase-failed"));
    KVMessagePopup* message = Open<KVMessagePopup>();
    ASSERT_NE(message, nullptr);
    EXPECT_NE(TextOf(message->message).find("Something went wrong with your purchase."), std::string::npos);
    ASSERT_TRUE(TapOk());
    // The earlier popup is gone, and its item with it, so the pointer is replaced by the one that
    // OK opens.
    popup = Await<LimitedTimeBundlesPopup>(10.0);
    ASSERT_NE(popup, nullptr) << "OK did not bring the popup back; labels: " << VisibleLabels();
    EXPECT_EQ(Coins(), coins);
    // The manager counted the store-marked completion above; the failure counts nothing.
    EXPECT_EQ(M::GetCurrentCountOfBundlePurchase("zorbalee_bundle1"), 1);
    RunWithIo(0.5);
    // The return after the failure counts as a showing too: opened and closed, opened for the
    // offline tap, brought back, so 3.
    EXPECT_EQ(Status().value("shown", -1), 3);
}

TEST_F(LimitedTimeBundlesWays, ReligiousEditionShowsItsOwnPopupAndTheStoreSellsWithoutAHeader) {
    // The edition is chosen before the player is prepared and the app boots, so that the whole run
    // belongs to it.
    UseTitle(Kavelin::GameNames::Halvesta);
    ASSERT_NO_FATAL_FAILURE(PreparePlayer(20, "an-e2e-bundles-hvs"));
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(CloseNewMissionPopup(8.0));
    ASSERT_NE(M::Instance(), nullptr) << "no bundles manager in the religious edition";
    RunningWindow();
    RunWithIo(2.0);

    // ---- its popup: the template's single item with the expiry, no header ----
    auto* popup = dynamic_cast<HVSLimitedTimeBundlesPopup*>(OpenPopup());
    ASSERT_NE(popup, nullptr) << "not the edition's popup; labels: " << VisibleLabels();
    EXPECT_FALSE(popup->bundles_header);
    auto* single = dynamic_cast<HVSLimitedTimeBundlePackDisplay*>(popup->packDisplay.get());
    ASSERT_NE(single, nullptr);
    ASSERT_EQ(popup->pack_display_manager->packDisplays.size(), 1u);
    // Refers to an object inside the popup, so it is not used after the purchase closes that
    // popup; the store steps look up their own display.
    HVSLimitedTimeBundlePackDisplay& item = *single;
    // Two days were left when the window was digested. The seconds spent since then bring it just
    // under, to 1 day, 23 hours and some minutes, and the text drops the minutes.
    EXPECT_EQ(TextOf(item.expireDateTxt), "Offer Expires: 1d 23h");
    EXPECT_EQ(TextOf(item.text_limited_purchase), "Limited Purchase 0/3");
    EXPECT_EQ(TextOf(item.text_percent_more), "40%");
    // This edition's bundle gives no golden currency: its row stays away.
    EXPECT_FALSE(item.golden_group && item.golden_group->activeSelf());
    EXPECT_EQ(Status().value("shown", -1), 1);
    ASSERT_TRUE(Shot("religious-popup"));

    // ---- bought: the gems count in and the popup closes ----
    QueueOutcome("*", platform::PurchaseOutcome::Complete);
    const int gems = App::Player()->gems;
    ASSERT_TRUE(TapBuy(*item.networked_button_purchase));
    ASSERT_TRUE(RunUntil([] { return Open<LimitedTimeBundlesPopup>() == nullptr; }, 20.0))
        << "the edition's popup stayed after its purchase";
    EXPECT_GE(App::Player()->gems, gems + 850);
    EXPECT_EQ(M::GetCurrentCountOfBundlePurchase("zorbalee_bundle1"), 1);

    // ---- the store: a category without a header; a tap buys through the store ----
    GameStoreManager::Instance()->ShowStore("", nullptr);
    GameStoreUI* store = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (store = GameStoreUI::Instance()) != nullptr; }, 10.0));
    RunWithIo(1.5);
    // Entering the store can bring the bundles popup up again. It is closed if it comes, as it
    // would cover the store, but its absence is no failure.
    if (LimitedTimeBundlesPopup* again = Await<LimitedTimeBundlesPopup>(2.0)) {
        ASSERT_TRUE(TapWhenTappable(again->button_close->gameObject()));
        ASSERT_TRUE(RunUntil([] { return Open<LimitedTimeBundlesPopup>() == nullptr; }, 5.0));
    }
    auto category = store->storeCategories.find(M::kStoreCategory);
    ASSERT_NE(category, store->storeCategories.end()) << "no bundles category";
    // Passing true takes in inactive children, so the header has to be absent and not merely
    // hidden.
    EXPECT_EQ(category->second->gameObject().GetComponentInChildren<LimitedTimeBundlesHeader>(true), nullptr);
    LimitedTimeBundlePackDisplay* storeItem =
        category->second->gameObject().GetComponentInChildren<LimitedTimeBundlePackDisplay>();
    ASSERT_NE(storeItem, nullptr);
    // The popup and the store share one count per window, so the purchase made in the popup
    // already shows here.
    EXPECT_EQ(TextOf(storeItem->text_limited_purchase), "Limited Purchase 1/3");
    ASSERT_TRUE(Shot("religious-store"));
    // Offline, the store tells it.
    ASSERT_NO_FATAL_FAILURE(FailPath("/ping"));
    ASSERT_TRUE(TapBuy(*storeItem->networked_button_purchase));
    // The store shows this message in its own window manager, so it is read with Message() and not
    // with AwaitMessage().
    ASSERT_TRUE(RunUntil([] { return Message().first == "INTERNET REQUIRED"; }, 10.0))
        << "no connection message from the store; labels: " << VisibleLabels();
    ASSERT_NO_FATAL_FAILURE(ClearFaults());
    {
        GameStoreWindowManager* windows = GameStoreWindowManager::Instance();
        auto* shown = windows ? windows->CurrentWindow() : nullptr;
        auto* message = shown ? shown->GetComponent<KVMessagePopup>() : nullptr;
        ASSERT_NE(message, nullptr);
        ASSERT_TRUE(TapWhenTappable(message->response_buttons[0]->gameObject()));
        // The message has to be gone before the next tap on the item, which it would otherwise
        // cover.
        ASSERT_TRUE(RunUntil([] { return Message().first.empty(); }, 5.0));
    }
    // One short of the cap, then the store's own purchase uses it up.
    M::AddBundlePurchaseCountForTimeFrame("zorbalee_bundle1");
    QueueOutcome("*", platform::PurchaseOutcome::Complete);
    ASSERT_TRUE(TapBuy(*storeItem->networked_button_purchase));
    // The count and the hidden item are awaited one after the other, so a failure tells whether
    // the counting or the refresh went wrong. The second wait still reads storeItem, so the
    // refresh has to deactivate that object and not destroy it.
    ASSERT_TRUE(RunUntil([] { return M::GetCurrentCountOfBundlePurchase("zorbalee_bundle1") == 3; }, 20.0))
        << "the store's purchase was not counted";
    ASSERT_TRUE(RunUntil([&] { return !storeItem->gameObject().activeInHierarchy(); }, 15.0))
        << "a bundle bought up to its cap still shows after the store's refresh";
    EXPECT_FALSE(M::HaveBundlesToShow());
}

}  // namespace
}  // namespace offers_test
