// The editions' own packs through real taps on their store and popup
// templates, with the platform store stand-in and the back-end's receipt
// check: the sports edition's gem store, a gem pack granted once although its
// receipt comes twice, and its no-ads pack gone after it is bought; then, on a
// new device, the religious edition's bundle popup, whose buy button takes
// one purchase at a time.
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/net/NetworkConnectivityPinger.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engine/input/TestInput.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollRect.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "offers/bundles/LimitedTimeBundlesManager.h"
#include "offers/bundles/LimitedTimeBundlesPackDisplayManager.h"
#include "platform/payments/StoreService.h"
#include "store/purchases/InAppPurchasesManager.h"
#include "store/screens/GameStoreCategory.h"
#include "store/screens/GameStoreUI.h"
#include "store/screens/KVStoreItem.h"
#include "tests/offers/OffersFixture.h"
#include "titles/editions/BKVGameStoreCategory.h"
#include "titles/editions/BKVStoreItem_NoAds.h"
#include "titles/editions/HVSLimitedTimeBundlePackDisplay.h"
#include "titles/editions/HVSLimitedTimeBundlesPopup.h"
#include "HbTestPaths.h"

namespace offers_test {
namespace {

using engine::Json;
using M = LimitedTimeBundlesManager;

// The helpers drive the store as a player would: open it from the lobby, drag its list until a row
// takes taps, buy, and wait until the store is free. They read the screen through GameStoreUI's
// instance, which is fetched anew on each use because closing the store unloads its scene. One
// long test runs both editions in turn, with a new device between them.
class EditionStores : public OffersTest {
protected:
    // Set in the constructor, so it is in place before the fixture's SetUp runs.
    EditionStores() { road = "edition-stores"; }
    std::filesystem::path ShotFolder() const override {
        // A fixed folder, since the test looks for its three shots by name at the end.
        return std::filesystem::path(HB_BINARY_DIR) / "screenshots" / "edition-stores";
    }
    static platform::StoreService& Store() { return *platform::Platform::Current()->Store(); }
    static GameStoreUI* Screen() { return GameStoreUI::Instance(); }
    // The instance and its canvas group are checked before use, as the store may not be loaded
    // yet; only a full alpha of 1 counts, so a list still fading in does not.
    static bool StoreShown() { return Screen() && Screen()->listCanvasGroup && Screen()->listCanvasGroup->alpha() == 1; }
    static int Gems() { return App::Player()->gems; }

    // The shown store items of a category, top to bottom, by pack id.
    static std::vector<std::string> ShownPacks(const char* category) {
        std::vector<std::string> out;
        // find, unlike operator[], adds no empty entry for an unknown category. A missing or empty
        // one gives an empty list, which then differs from the expected packs.
        auto found = Screen()->storeCategories.find(category);
        if (found == Screen()->storeCategories.end() || !found->second) return out;
        engine::Transform* contents = found->second->XfmPackageContents();
        for (int i = 0; i < contents->childCount(); ++i) {
            engine::GameObject& row = contents->GetChild(i)->gameObject();
            auto* item = row.GetComponent<KVStoreItem>();
            // Rows without a store item, and rows that are hidden, are passed over. The order of
            // the children is the order compared by the test.
            if (item && row.activeInHierarchy()) out.push_back(item->PackID());
        }
        return out;
    }
    static KVStoreItem* ItemFor(const std::string& packId) {
        // A hidden item is treated like a missing one, so null means that the pack is not offered
        // at the moment.
        for (const auto& item : Screen()->allPackItems)
            if (item && item->PackID() == packId && item->gameObject().activeInHierarchy()) return item.get();
        return nullptr;
    }
    // The store from the lobby's STORE button, once its list shows.
    ::testing::AssertionResult OpenStoreFromTheLobby() {
        if (auto tapped = TapLabelled("STORE"); !tapped) return tapped;
        if (!RunUntil([] { return StoreShown(); }, 8.0))
            return ::testing::AssertionFailure() << "the store did not open; labels: " << VisibleLabels();
        // The list is fully visible by now; the extra second lets it settle before rows are read
        // or dragged.
        RunWithIo(1.0);
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult CloseStore() {
        // The back button is tapped only when no purchase runs and it takes taps, so a purchase is
        // never cut off by leaving.
        if (!RunUntil([] { return Screen() && Screen()->canPurchase && Tappable(Screen()->button_back->gameObject()); },
                      10.0))
            return ::testing::AssertionFailure() << "the back button never took taps; labels: " << VisibleLabels();
        if (auto tapped = TapCentreOf(Screen()->button_back->gameObject()); !tapped) return tapped;
        // The wait is for the scene to be unloaded, not just hidden. Items and pointers taken from
        // the store before this call must not be used afterwards.
        if (!RunUntil([] { return !engine::SceneManager::IsLoaded(GameStoreUI::kSceneName); }, 5.0))
            return ::testing::AssertionFailure() << "the store stayed";
        RunWithIo(0.5);
        return ::testing::AssertionSuccess();
    }
    // Drags the list as a thumb would until `target` can be tapped: up for
    // the rows below, down (`up` false) for those above.
    ::testing::AssertionResult BringIntoView(engine::GameObject& target, bool up = true) {
        // A target already in reach gets no drag. Ten drags of a fifth of the screen height move
        // the finger two screen heights in all, so a target further away than that is reported as
        // not found.
        for (int drag = 0; drag < 10 && !Tappable(target); ++drag) {
            engine::Vector2 centre;
            if (!engine::testing::ScreenCenter(Screen()->scrollRect->gameObject(), centre))
                return ::testing::AssertionFailure() << "the list has no place on screen";
            // On a screen 1000 high, one drag goes 200 up from the list's centre, or 200 down when
            // `up` is false.
            const float move = engine::Screen::height() * 0.2f * (up ? 1.0f : -1.0f);
            engine::testing::Drag(centre, {centre.x, centre.y + move}, 12);
            RunWithIo(0.6);
        }
        // Checked again because the loop also ends when its drags are used up.
        if (!Tappable(target)) return ::testing::AssertionFailure() << target.name() << " never came into view";
        return ::testing::AssertionSuccess();
    }
    // Waits for the current purchase to be granted and the store to be free again.
    ::testing::AssertionResult AwaitStoreFree() {
        // First the store must be seen busy, then free. Looking only for a free store could
        // succeed right after the tap, before the purchase has begun, so this has to follow the
        // buying tap directly.
        if (!RunUntil([] { return Screen() && !Screen()->canPurchase; }, 10.0))
            return ::testing::AssertionFailure() << "no purchase started; labels: " << VisibleLabels();
        if (!RunUntil([] { return Screen()->canPurchase; }, 20.0))
            return ::testing::AssertionFailure() << "the store stayed busy";
        RunWithIo(0.5);
        return ::testing::AssertionSuccess();
    }
};

// The parts depend on their order: the no-ads pack is checked after the gem purchase, whose 360
// gems are in its expected sum, and the religious edition starts only after the sports store is
// closed.
TEST_F(EditionStores, ShowAndSellTheEditionsPacks) {
    // ======== the sports edition ========
    UseTitle(Kavelin::GameNames::Brockvale);
    OfferPlayer sports;
    sports.level = 8;
    sports.gems = 100;
    sports.device = "an-e2e-edition-stores-sports";
    ASSERT_NO_FATAL_FAILURE(PrepareOffers(sports));
    ASSERT_TRUE(Boot());
    ASSERT_EQ(App::Game(), Kavelin::GameNames::Brockvale);
    ASSERT_TRUE(CloseNewMissionPopup(8.0));
    // Purchasing must be initialised before the store is opened, since its packs are read and
    // bought right away.
    ASSERT_TRUE(RunUntil([] { return App::Purchases() && App::Purchases()->IsInitialized(); }, 10.0));

    ASSERT_TRUE(OpenStoreFromTheLobby());
    const std::string gemsCategory = "GEMS";
    // The six gem packs the title's price filter keeps, and the no-ads pack in its own group.
    EXPECT_EQ(ShownPacks(gemsCategory.c_str()),
              (std::vector<std::string>{"id_gems1", "id_gems2", "id_gems3", "id_gems4", "id_gems5", "id_gems6"}));
    EXPECT_EQ(ItemFor("id_gems7"), nullptr) << "the 79.99 pack is never offered";
    ASSERT_TRUE(Screen()->noAdsItem);
    // The cast gives null for any item not of the edition's class, so a shared item in its place
    // fails here.
    auto* noAds = dynamic_cast<BKVStoreItem_NoAds*>(Screen()->noAdsItem.get());
    ASSERT_NE(noAds, nullptr) << "the store made the shared no-ads item";
    EXPECT_TRUE(noAds->gameObject().activeInHierarchy());
    EXPECT_EQ(noAds->PackID(), "id_removeAds1");
    EXPECT_EQ(TextOf(noAds->coinsAmount), "850");
    EXPECT_EQ(TextOf(noAds->gemAmount), "400");
    // operator[] makes an empty entry for a missing category; the cast then yields null and the
    // assertion below reports it.
    auto* noAdsCategory = dynamic_cast<BKVGameStoreCategory*>(Screen()->storeCategories["NoAds"].get());
    ASSERT_NE(noAdsCategory, nullptr);
    // The group of the no-ads pack has its background off, while the gem group shows one.
    EXPECT_FALSE(noAdsCategory->categoryBG->activeSelf());
    auto* gemGroup = dynamic_cast<BKVGameStoreCategory*>(Screen()->storeCategories[gemsCategory].get());
    ASSERT_NE(gemGroup, nullptr);
    EXPECT_TRUE(gemGroup->categoryBG->activeSelf());
    // The coin packs at their final amounts.
    std::vector<std::string> coinTexts;
    // Hidden items are left out, so the list holds just the amounts a player can see, in the
    // store's order.
    for (const auto& item : Screen()->packItems)
        if (item && item->gameObject().activeInHierarchy()) coinTexts.push_back(TextOf(item->coinsAmount));
    EXPECT_EQ(coinTexts, (std::vector<std::string>{"280", "850", "1,700", "3,400", "7,400", "11,400", "20,000"}));
    ASSERT_TRUE(Shot("sports-coin-store"));

    // ---- id_gems2: 360 gems, once, although the store hands its receipt over twice ----
    KVStoreItem* gems2 = ItemFor("id_gems2");
    ASSERT_NE(gems2, nullptr);
    EXPECT_EQ(TextOf(gems2->price), "$2.99");
    // The whole gem group on screen: its last pack, then the one to buy.
    KVStoreItem* gems6 = ItemFor("id_gems6");
    ASSERT_NE(gems6, nullptr);
    // The list first goes up to the last gem pack, then back down to the second, which lies above
    // it; hence `up` is false the second time.
    ASSERT_TRUE(BringIntoView(gems6->networkedButton->gameObject()));
    ASSERT_TRUE(BringIntoView(gems2->networkedButton->gameObject(), false));
    ASSERT_TRUE(Shot("sports-gem-store"));
    const int gemsBefore = Gems();
    QueueOutcome("*", platform::PurchaseOutcome::Complete);
    ASSERT_TRUE(TapBuy(*gems2->networkedButton));
    ASSERT_TRUE(AwaitStoreFree());
    ASSERT_TRUE(RunUntil([&] { return Gems() == gemsBefore + 360; }, 10.0)) << Gems();
    std::vector<platform::StoreTransaction> made = Store().Transactions();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].productId, "com.harbrook.brockvale.gems2");
    // The same transaction is delivered again by its id, which must not add a second one to the
    // store's list.
    Store().Redeliver(made[0].id);
    // A wrong second grant would come with a delay, so the balance is compared only after three
    // seconds.
    RunWithIo(3.0);
    EXPECT_EQ(Gems(), gemsBefore + 360) << "a repeated receipt granted again";
    EXPECT_EQ(Store().Transactions().size(), 1u);

    // ---- the no-ads pack: still offered to a buyer of gems, gone once bought ----
    ASSERT_TRUE(noAds->gameObject().activeInHierarchy()) << "a purchase of gems took the no-ads pack away";
    // The no-ads pack lies above the gem rows now in view, so the list is dragged down.
    ASSERT_TRUE(BringIntoView(noAds->networkedButton->gameObject(), false));
    const long long coinsBefore = Coins();
    QueueOutcome("*", platform::PurchaseOutcome::Complete);
    ASSERT_TRUE(TapBuy(*noAds->networkedButton));
    ASSERT_TRUE(AwaitStoreFree());
    ASSERT_TRUE(RunUntil([] { return App::Player()->RemovedAds(); }, 10.0)) << "the no-ads purchase removed no ads";
    EXPECT_EQ(Coins(), coinsBefore + 850);
    // Both purchases count from the same starting balance: 360 from the gem pack and 400 from this
    // one, 760 in all.
    EXPECT_EQ(Gems(), gemsBefore + 360 + 400);
    ASSERT_TRUE(CloseStore());
    ASSERT_TRUE(OpenStoreFromTheLobby());
    // The store was loaded anew, so the item is read again from the screen; `noAds` points into
    // the closed one.
    ASSERT_TRUE(Screen()->noAdsItem);
    EXPECT_FALSE(Screen()->noAdsItem->gameObject().activeInHierarchy()) << "the bought no-ads pack is offered again";
    EXPECT_FALSE(Screen()->storeCategories["NoAds"]->gameObject().activeSelf());
    EXPECT_EQ(ShownPacks(gemsCategory.c_str()).size(), 6u);
    ASSERT_TRUE(CloseStore());

    // ======== the religious edition, on a new device ========
    NewDevice();
    UseTitle(Kavelin::GameNames::Halvesta);
    OfferPlayer religious;
    religious.level = 20;
    religious.gems = 100;
    religious.device = "an-e2e-edition-stores-religious";
    ASSERT_NO_FATAL_FAILURE(PrepareOffers(religious));
    ASSERT_TRUE(Boot());
    ASSERT_EQ(App::Game(), Kavelin::GameNames::Halvesta);
    ASSERT_TRUE(CloseNewMissionPopup(8.0));
    ASSERT_TRUE(RunUntil([] { return App::Purchases() && App::Purchases()->IsInitialized(); }, 10.0));
    ASSERT_NE(M::Instance(), nullptr);
    // A window from yesterday, three days long, as the knob read gives it.
    M::DigestBundleKnobs(std::make_shared<Json>(Json{
        {"sch", Json::array({Json{{"d", MXRDateTime::SerializeInvariant(DateTimeCheat::Now().AddDays(-1))},
                                  {"du", "3"}}})}}));
    RunWithIo(1.0);

    MetaGameBehavior::Current().ShowUGUIMonolith(LimitedTimeBundlesPopup::kTypeName, false);
    // The popup is requested by the shared type name and awaited as the base class; the cast shows
    // that the edition supplied its own class.
    auto* popup = dynamic_cast<HVSLimitedTimeBundlesPopup*>(Await<LimitedTimeBundlesPopup>(10.0));
    ASSERT_NE(popup, nullptr) << "not the edition's popup; labels: " << VisibleLabels();
    RunWithIo(0.5);
    EXPECT_FALSE(popup->bundles_header) << "the edition's popup has no header";
    ASSERT_EQ(popup->pack_display_manager->packDisplays.size(), 1u);
    auto* pack = dynamic_cast<HVSLimitedTimeBundlePackDisplay*>(popup->packDisplay.get());
    ASSERT_NE(pack, nullptr);
    // The popup's own item and the manager's single entry must be one object, or the view tested
    // here could differ from the one the manager updates.
    EXPECT_EQ(popup->pack_display_manager->packDisplays[0].get(), pack) << "its own item is the registered one";
    EXPECT_TRUE(pack->gameObject().activeInHierarchy());
    // The window began one day ago and lasts three, so two days were left when it was set; a few
    // moments later that is just under two days, shown as 1d 23h.
    EXPECT_EQ(TextOf(pack->expireDateTxt), "Offer Expires: 1d 23h");
    EXPECT_EQ(TextOf(pack->text_amount_coins), "1,700");
    EXPECT_TRUE(pack->networked_button_purchase->interactable());
    ASSERT_TRUE(Shot("religious-bundle-popup"));

    // ---- one tap buys; the button stays off while the purchase runs ----
    int actions = 0;
    // The lambda counts into a local variable, so the popup must be gone before the test returns;
    // the wait for its closing sees to that.
    popup->animationsCompleteAction = [&] { ++actions; };
    // Held keeps the purchase open until Release(), which gives time for a second tap while the
    // first one is still running. It must be set before the tap.
    Store().SetCompletion(platform::Completion::Held);
    QueueOutcome("*", platform::PurchaseOutcome::Complete);
    const long long coins = Coins();
    const int gems = Gems();
    ASSERT_TRUE(TapBuy(*pack->networked_button_purchase));
    ASSERT_TRUE(RunUntil([] { return Store().Transactions().size() == 1; }, 10.0)) << "no purchase started";
    EXPECT_FALSE(pack->networked_button_purchase->interactable());
    RunWithIo(0.5);
    // The tap goes to the centre of the button although it is off, as an impatient player's would.
    ASSERT_TRUE(TapCentreOf(pack->networked_button_purchase->gameObject()));
    RunWithIo(2.0);
    EXPECT_EQ(Store().Transactions().size(), 1u) << "a second tap started a second purchase";
    // A tap that was taken would start another connectivity ping. Without a pinger the expression
    // is false and the check passes.
    EXPECT_FALSE(NetworkConnectivityPinger::Instance() && NetworkConnectivityPinger::Instance()->alreadyPinging)
        << "the second tap was taken";
    // Nothing may be granted while the store still holds the purchase.
    EXPECT_EQ(Coins(), coins);
    Store().Release();
    // No close button is tapped: the popup has to go by itself once the purchase is through.
    ASSERT_TRUE(RunUntil([] { return Open<LimitedTimeBundlesPopup>() == nullptr; }, 20.0))
        << "the popup stayed after its purchase; labels: " << VisibleLabels();
    // The completion action must have run exactly once for the one purchase.
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(Coins(), coins + 1700);
    EXPECT_EQ(Gems(), gems + 850);
    EXPECT_EQ(M::GetCurrentCountOfBundlePurchase("zorbalee_bundle1"), 1);
    // Time for a late second grant to show before the balance is compared again.
    RunWithIo(3.0);
    EXPECT_EQ(Coins(), coins + 1700) << "granted more than once";
    EXPECT_EQ(Store().Transactions().size(), 1u);

    // The shots were taken along the way in both editions; this makes sure that each file is
    // really there under its name.
    for (const char* step : {"sports-coin-store", "sports-gem-store", "religious-bundle-popup"})
        EXPECT_TRUE(ShotIsThere(step)) << step;
}

}  // namespace
}  // namespace offers_test
