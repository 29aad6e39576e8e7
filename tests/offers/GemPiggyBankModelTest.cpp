// The gem piggy bank's and the double extra-lives offer's rules on the main
// title's store, with the engine's wall clock fixed: the stored balance and
// its marks, the daily show dates, the purchase events and the tier's model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/StoreConfig.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "engine/text/DateTime.h"
#include "framework/economy/GameEcon.h"
#include "offers/doublelives/ZBL2xExtraLivesOfferController.h"
#include "offers/zblpiggybank/ZBLPiggyBankButton.h"
#include "offers/zblpiggybank/ZBLPiggyBankManager.h"
#include "offers/zblpiggybank/ZBLPiggyBankPopup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/purchases/PurchasesHandler.h"
#include "tests/store/screens/StoreScreenFixture.h"

namespace offers_test {
namespace {

using engine::DateTime;
using engine::TimeSpan;

const DateTime kNow(2026, 6, 1, 12, 0, 0, engine::DateTimeKind::Utc);

class GemPiggyBankModelTest : public store_screens::StoreScreenTest {
protected:
    void SetUp() override {
        StoreScreenTest::SetUp();
        engine::WallClock::SetFixed(kNow);
        engine::LocalTimeZone::SetFixedOffset(TimeSpan());
        tracker.AddEvent("purchase_piggy_tier1");
    }
    void TearDown() override {
        engine::WallClock::Reset();
        engine::LocalTimeZone::UseSystem();
        StoreScreenTest::TearDown();
    }
    static GameEcon& Econ() { return *const_cast<GameEcon*>(App::getGameEcon()); }
    static PurchaseModel Bought(const std::string& id) {
        PurchaseModel m;
        m.id = id;
        return m;
    }
    template <class T>
    static T& Make() {
        return engine::GameObject::Create(engine::TypeRegistry::ClassNameOf(typeid(T)))->AddComponent<T>();
    }
    static int Stored() { return engine::PlayerPrefs::GetInt(ZBLPiggyBankManager::kBalanceKey, -1); }
    static std::string Day(DateTime day) { return day.ToString("d", engine::Culture::Current()); }
    int Tracked(const std::string& name) const {
        int n = 0;
        for (const auto& e : tracker.events) n += e.name == name;
        return n;
    }
};

// ---- balance and marks ----

TEST_F(GemPiggyBankModelTest, BalanceReadsCappedWithItsPercentAndIcon) {
    auto& bank = Make<ZBLPiggyBankManager>();
    EXPECT_EQ(bank.CurrentTotallyBanked(), 360) << "a new player's bank";
    struct Case {
        int stored;
        int banked;
        int percent;
        int icon;
        bool full;
    };
    const Case cases[] = {
        {360, 360, 50, 0, false}, {539, 539, 74, 0, false}, {540, 540, 75, 1, false},
        {719, 719, 99, 1, false}, {720, 720, 100, 2, true},  {730, 720, 100, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        bank.SetCurrentTotallyBanked(c.stored);
        EXPECT_EQ(Stored(), c.stored) << "stored as given";
        EXPECT_EQ(bank.CurrentTotallyBanked(), c.banked);
        EXPECT_EQ(bank.GetBankedPercent(), c.percent);
        EXPECT_EQ(bank.IconIndex(), c.icon);
        EXPECT_EQ(bank.IsBankFull(), c.full);
    }
}

TEST_F(GemPiggyBankModelTest, LevelsFillTheBankUpToItsCap) {
    auto& bank = Make<ZBLPiggyBankManager>();
    Econ().piggyBankGemsAddLevel = 20;
    for (int level = 1; level <= 17; ++level) bank.CollectGemsToBank();
    EXPECT_FALSE(bank.IsBankFull()) << "seventeen levels leave it short";
    EXPECT_EQ(bank.CurrentTotallyBanked(), 700);
    bank.CollectGemsToBank();
    EXPECT_TRUE(bank.IsBankFull()) << "full after the eighteenth banked level";
    EXPECT_EQ(bank.playedLevel, 18);

    Econ().piggyBankGemsAddLevel = 30;
    bank.SetCurrentTotallyBanked(700);
    bank.CollectGemsToBank();
    EXPECT_EQ(Stored(), 730) << "the stored value may pass the cap by less than a level";
    EXPECT_EQ(bank.CurrentTotallyBanked(), 720);
    EXPECT_EQ(bank.GetBankedPercent(), 100);
    bank.CollectGemsToBank();
    EXPECT_EQ(Stored(), 750) << "banking starts from the capped read";
}

TEST_F(GemPiggyBankModelTest, UnlockFollowsTheKnobAndThePlayerLevel) {
    auto& bank = Make<ZBLPiggyBankManager>();
    struct Case {
        int unlock;
        int level;
        bool unlocked;
    };
    for (const Case c : {Case{24, 23, false}, Case{24, 24, true}, Case{0, 50, false}, Case{-1, 50, false}}) {
        Econ().piggyBankUnlockLevel = c.unlock;
        App::Player()->SetLevel(c.level);
        EXPECT_EQ(bank.IsUnlocked(), c.unlocked) << c.unlock << " at level " << c.level;
    }
}

// ---- show dates ----

TEST_F(GemPiggyBankModelTest, ShowDatesAllowOneShowADayAndBadTextCountsAsYesterday) {
    const DateTime today = DateTimeCheat::Today().Date();
    engine::PlayerPrefs::SetString(ZBLPiggyBankManager::kAutoShowKey, "not a date");
    engine::PlayerPrefs::SetString(ZBLPiggyBankManager::kLevelCompleteShowKey, Day(today));
    auto& bank = Make<ZBLPiggyBankManager>();
    EXPECT_EQ(bank.showTime, today.AddDays(-1)) << "an unreadable date counts as yesterday";
    EXPECT_FALSE(bank.CanShowLevelComplete()) << "already shown after a level today";
    EXPECT_FALSE(bank.CanAutoShow()) << "no level banked in this run";
    bank.CollectGemsToBank();
    EXPECT_TRUE(bank.CanAutoShow());
    bank.RecordAutoShow();
    EXPECT_FALSE(bank.CanAutoShow());
    EXPECT_EQ(engine::PlayerPrefs::GetString(ZBLPiggyBankManager::kAutoShowKey), Day(today));

    engine::WallClock::SetFixed(kNow + TimeSpan::FromDays(1));
    EXPECT_TRUE(bank.CanAutoShow()) << "a new day";
    EXPECT_TRUE(bank.CanShowLevelComplete());
    bank.RecordLevelCompeletShow();
    EXPECT_FALSE(bank.CanShowLevelComplete());
    EXPECT_EQ(engine::PlayerPrefs::GetString(ZBLPiggyBankManager::kLevelCompleteShowKey),
              Day(DateTimeCheat::Today()));
}

// ---- purchases ----

TEST_F(GemPiggyBankModelTest, CompletedBankPurchasesResetTheBankAndAreTracked) {
    auto& bank = Make<ZBLPiggyBankManager>();
    std::vector<bool> told;
    bank.OnPurchaseAttemptResult.Add([&](bool ok) { told.push_back(ok); });
    struct Case {
        const char* id;
        bool completed;
        std::vector<bool> told;
        int balance;
    };
    const Case cases[] = {
        {"id_credits3", true, {}, 700},
        {"", true, {}, 700},
        {"id_piggy_bank_tier1", false, {false}, 700},
        {"id_piggy_bank_tier1", true, {true}, 360},
        {"id_event_piggy_bank_tier2", true, {true}, 360},
    };
    int tracked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        told.clear();
        bank.SetCurrentTotallyBanked(700);
        PurchaseModel model = *c.id ? Bought(c.id) : PurchaseModel();
        if (c.completed)
            PurchasesHandler::OnPurchaseCompleted.Invoke(model);
        else
            PurchasesHandler::OnPurchaseFailure.Invoke(model);
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(Stored(), c.balance);
        if (c.completed && !c.told.empty()) ++tracked;
        EXPECT_EQ(Tracked("purchase_piggy_tier1"), tracked);
    }
}

TEST_F(GemPiggyBankModelTest, WithoutItsPackageTheBankHasNoPriceAndRefusesAtOnce) {
    auto& bank = Make<ZBLPiggyBankManager>();
    bank.SetCurrentTotallyBanked(720);
    bank.SetTrackerPurchasePoints(TrackerPurchasePoints::PiggyBank_LevelCompleteButton);
    EXPECT_EQ(bank.PricePurchaseString(), "") << "the main title's catalogue lacks the bank's package";
    std::vector<bool> told;
    bank.OnPurchaseAttemptResult.Add([&](bool ok) { told.push_back(ok); });
    bank.TryPurchase();
    EXPECT_EQ(told, std::vector<bool>{false});
    EXPECT_EQ(PurchaseProxy::CurrentPurchasePoint(), TrackerPurchasePoints::PiggyBank_LevelCompleteButton);
    EXPECT_EQ(Unresolved(), "") << "nothing went to the purchase road";
    EXPECT_EQ(Stored(), 720);
}

TEST_F(GemPiggyBankModelTest, DeveloperToolsShowAndMaxTheBank) {
    auto& bank = Make<ZBLPiggyBankManager>();
    Econ().piggyBankUnlockLevel = 24;
    Econ().piggyBankGemsAddLevel = 20;
    bank.SetCurrentTotallyBanked(400);
    EXPECT_EQ(bank.GetPiggyBankInfo(),
              "Unlock Level: 24\nGems per Level Amount: 20\nInitial Gems: 360\nMax Balance: 720\nCurrent Banked: 400\n");
    bank.HackMaxout();
    EXPECT_EQ(Stored(), 720);
    EXPECT_TRUE(bank.IsBankFull());
}

// ---- the button ----

TEST_F(GemPiggyBankModelTest, ButtonBanksALevelCountsThePercentAndOpensAFullBankOnceADay) {
    Econ().piggyBankUnlockLevel = 24;
    Econ().piggyBankGemsAddLevel = 20;
    App::Player()->SetLevel(30);
    auto& bank = Make<ZBLPiggyBankManager>();
    bank.SetCurrentTotallyBanked(700);
    auto& button = Make<ZBLPiggyBankButton>();
    button.percentBacker = engine::GameObject::Create("Backer");
    button.percentTxt = &engine::GameObject::Create("Percent")->AddComponent<engine::Text>();
    for (auto& icon : button.piggyIcons) icon = engine::GameObject::Create("Pig");
    button.UpdateUI();
    auto shownIcon = [&] {
        int shown = -1;
        for (int i = 0; i < 3; ++i)
            if (button.piggyIcons[i]->activeSelf()) shown = shown == -1 ? i : 9;
        return shown;
    };
    EXPECT_EQ(button.percentTxt->text(), "97%");
    EXPECT_EQ(shownIcon(), 1);
    EXPECT_TRUE(button.percentBacker->activeSelf());

    EXPECT_TRUE(button.TryAddPiggyBankGems());
    EXPECT_EQ(Stored(), 720);
    EXPECT_TRUE(button.IsShowingPopup) << "the level-complete screen waits for the bank";
    RunFor(0.4);
    EXPECT_EQ(button.percentTxt->text(), "97%") << "the count waits half a second";
    EXPECT_TRUE(meta->requests.empty());
    RunFor(0.8);
    EXPECT_EQ(button.percentTxt->text(), "100%");
    ASSERT_EQ(meta->requests.size(), 1u) << "the full bank opens when the count ends";
    EXPECT_EQ(meta->requests[0].type, "ZBLPiggyBankPopup");
    EXPECT_TRUE(meta->requests[0].flyout);
    EXPECT_EQ(bank.purchasePoint, TrackerPurchasePoints::PiggyBank_LevelCompleteButton);
    EXPECT_EQ(shownIcon(), 2);
    EXPECT_FALSE(button.percentBacker->activeSelf()) << "no percent on a full bank";
    EXPECT_FALSE(bank.CanShowLevelComplete());

    EXPECT_FALSE(button.TryAddPiggyBankGems()) << "a second full level on the same day";
    RunFor(1.2);
    EXPECT_EQ(meta->requests.size(), 1u) << "no second popup today";
    EXPECT_EQ(Stored(), 720);

    engine::WallClock::SetFixed(kNow + TimeSpan::FromDays(1));
    EXPECT_FALSE(button.TryAddPiggyBankGems()) << "a full bank adds nothing";
    ASSERT_EQ(meta->requests.size(), 2u) << "the next day it opens at once";
    EXPECT_TRUE(meta->requests[1].flyout);

    PurchasesHandler::OnPurchaseCompleted.Invoke(Bought("id_piggy_bank_tier1"));
    EXPECT_FALSE(ZBLPiggyBankButton::CanShowPiggyBankButton);
    EXPECT_FALSE(button.gameObject().activeSelf()) << "hidden for the rest of the run";
    EXPECT_EQ(Stored(), 360);
    ZBLPiggyBankButton::ResetStatics();
}

// ---- the popup ----

TEST_F(GemPiggyBankModelTest, PopupShowsTheBankAndReportsAMissingPackageAsAFailedPurchase) {
    auto& bank = Make<ZBLPiggyBankManager>();
    auto& popup = Make<ZBLPiggyBankPopup>();
    popup.gemAmountTxt = &engine::GameObject::Create("Gems")->AddComponent<engine::Text>();
    popup.percentTxt = &engine::GameObject::Create("Percent")->AddComponent<engine::Text>();
    popup.description = &engine::GameObject::Create("Text")->AddComponent<engine::Text>();
    popup.buyBtnTxt = &engine::GameObject::Create("Price")->AddComponent<engine::Text>();
    popup.fillMaskPercentProgressBar = &engine::GameObject::Create("Fill")->AddComponent<engine::Image>();
    for (auto& icon : popup.piggyIcons) icon = engine::GameObject::Create("Pig");
    struct Case {
        int stored;
        const char* gems;
        const char* percent;
        float fill;
        int icon;
        bool full;
    };
    for (const Case c : {Case{360, "360", "50%", 0.5f, 0, false}, Case{540, "540", "75%", 0.75f, 1, false},
                         Case{730, "720", "100%", 1.0f, 2, true}}) {
        SCOPED_TRACE(c.stored);
        bank.SetCurrentTotallyBanked(c.stored);
        popup.Refresh();
        EXPECT_EQ(popup.gemAmountTxt->text(), c.gems);
        EXPECT_EQ(popup.percentTxt->text(), c.percent);
        EXPECT_FLOAT_EQ(popup.fillMaskPercentProgressBar->fillAmount(), c.fill);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(popup.piggyIcons[i]->activeSelf(), i == c.icon);
        EXPECT_EQ(popup.description->text(),
                  c.full ? "Your piggy bank is FULL! Crack it open!"
                         : "Complete levels to add gems to your piggy bank. Fill it up to get the best value!");
        EXPECT_EQ(popup.buyBtnTxt->text(), "") << "no price without the bank's package";
    }

    bool closed = false;
    popup.OnPopupClosed = [&] { closed = true; };
    bank.SetTrackerPurchasePoints(TrackerPurchasePoints::PiggyBank_LevelStartPopUp);
    popup.OnClickBuy(true);
    EXPECT_TRUE(closed) << "the refused purchase closes the popup";
    ASSERT_FALSE(meta->requests.empty());
    EXPECT_EQ(meta->requests.back().type, "KVMessagePopup");
    EXPECT_TRUE(meta->requests.back().flyout) << "a flyout from the level-start point";
    EXPECT_EQ(Stored(), 730) << "the balance stays";
}

// ---- double extra lives ----

TEST_F(GemPiggyBankModelTest, DoubleLivesModelFollowsTheTierAndItsPackage) {
    auto& offer = Make<ZBL2xExtraLivesOfferController>();
    offer.offerTier = 9;
    EXPECT_EQ(offer.getPurchaseModel(), nullptr) << "no package for the tier";
    EXPECT_FALSE(offer.TryPurchase());
    EXPECT_EQ(Unresolved(), "");

    struct Case {
        int tier;
        const char* id;
        float price;
    };
    for (const Case c : {Case{0, "2x_lives_package_0", 1.99f}, Case{3, "2x_lives_package_3", 4.99f}}) {
        offer.offerTier = c.tier;
        NotificationCenter::DefaultCenter()->PostNotification(nullptr, ZBL2xExtraLivesOfferController::kSyncMessage);
        const PurchaseModel* model = offer.getPurchaseModel();
        ASSERT_NE(model, nullptr) << c.tier;
        EXPECT_EQ(model->InternalId(), c.id) << "rebuilt at the sync";
        EXPECT_FLOAT_EQ(model->sale_price, c.price);
    }
    offer.offerTier = 7;
    offer.SetCurrentPurchaseModel();
    ASSERT_NE(offer.getPurchaseModel(), nullptr) << "a missing package keeps the old model";
    EXPECT_EQ(offer.getPurchaseModel()->InternalId(), "2x_lives_package_3");

    // The road starts it only when the title's store configuration has the
    // product; either way the purchase point stays the caller's.
    const bool product =
        App::Configuration()->storeConfig->GetProductByInternalId("2x_lives_package_3").has_value();
    PurchaseProxy::SetCurrentPurchasePoint(TrackerPurchasePoints::Lobby_Store);
    EXPECT_EQ(offer.TryPurchase(), product);
    EXPECT_EQ(PurchaseProxy::CurrentPurchasePoint(), TrackerPurchasePoints::Lobby_Store);
    EXPECT_EQ(Unresolved().find("2x_lives_package_3") != std::string::npos, product)
        << "the road holds the offer's model once started";
}

TEST_F(GemPiggyBankModelTest, DoubleLivesResultsReachTheListenerForAnyTier) {
    auto& offer = Make<ZBL2xExtraLivesOfferController>();
    struct Told {
        bool ok;
        std::string id;
    };
    std::vector<Told> told;
    offer.purchaseResult = [&](bool ok, const PurchaseModel* model) { told.push_back({ok, model ? model->InternalId() : "none"}); };
    PurchasesHandler::OnPurchaseCompleted.Invoke(Bought("id_credits3"));
    PurchasesHandler::OnPurchaseFailure.Invoke(Bought("id_gems2"));
    EXPECT_TRUE(told.empty()) << "other packages are not the offer's";
    PurchasesHandler::OnPurchaseCompleted.Invoke(Bought("2x_lives_package_2"));
    PurchasesHandler::OnPurchaseFailure.Invoke(Bought("2x_lives_package_0"));
    ASSERT_EQ(told.size(), 2u);
    EXPECT_TRUE(told[0].ok);
    EXPECT_EQ(told[0].id, "2x_lives_package_2") << "whichever tier it was";
    EXPECT_FALSE(told[1].ok);
    EXPECT_EQ(told[1].id, "none");
}

}  // namespace
}  // namespace offers_test
