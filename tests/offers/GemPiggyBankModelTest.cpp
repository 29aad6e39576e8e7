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
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/SceneType.h"
#include "framework/popups/PopupPriorityQueue.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "core/util/TweenCoinsText.h"
#include "ui/currency/CurrencyStatView.h"
#include "ui/themes/ThemesHandler.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/purchases/PurchasesHandler.h"
#include "tests/store/screens/StoreScreenFixture.h"

namespace offers_test {
namespace {

using engine::DateTime;
using engine::TimeSpan;

// Noon UTC is twelve hours from either midnight, so small clock steps cannot change the date by
// accident, while kNow plus one day moves it exactly one day on.
const DateTime kNow(2026, 6, 1, 12, 0, 0, engine::DateTimeKind::Utc);

class GemPiggyBankModelTest : public store_screens::StoreScreenTest {
protected:
    // The base fixture is set up first. The zero offset makes the local date equal the UTC date,
    // so the day marks do not depend on the machine's time zone.
    void SetUp() override {
        StoreScreenTest::SetUp();
        engine::WallClock::SetFixed(kNow);
        engine::LocalTimeZone::SetFixedOffset(TimeSpan());
        tracker.AddEvent("purchase_piggy_tier1");
    }
    // The fixed clock and zone are process-wide and would leak into later tests, so both go back
    // to the system's before the base fixture is torn down.
    void TearDown() override {
        engine::WallClock::Reset();
        engine::LocalTimeZone::UseSystem();
        StoreScreenTest::TearDown();
    }
    // App hands out the economy as const. The cast lets a test change a knob in place, and a
    // manager that already exists uses the new value on its next call.
    static GameEcon& Econ() { return *const_cast<GameEcon*>(App::getGameEcon()); }
    // Only the id is filled in, which is enough for the purchase listeners in these tests to tell
    // one package from another.
    static PurchaseModel Bought(const std::string& id) {
        PurchaseModel m;
        m.id = id;
        return m;
    }
    // Puts a new component on its own new object, found through the type registry by class name.
    // The object belongs to the engine, so a test just keeps the reference.
    template <class T>
    static T& Make() {
        return engine::GameObject::Create(engine::TypeRegistry::ClassNameOf(typeid(T)))->AddComponent<T>();
    }
    // Reads the preference directly, past the manager's cap. The default of -1 tells a missing key
    // apart from any balance used here.
    static int Stored() { return engine::PlayerPrefs::GetInt(ZBLPiggyBankManager::kBalanceKey, -1); }
    // The short date of the current culture, which is the form the manager keeps its two show
    // dates in.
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
    // The percent is cut down, not rounded: 539 * 100 / 720 is 74.86 and reads 74, and 719 reads
    // 99, so 100 appears only on a full bank. The icon changes at 75 and at 100 percent, hence the
    // pairs on both sides of 540 and 720. The last row stores 730, which reads back as 720.
    const Case cases[] = {
        {360, 360, 50, 0, false}, {539, 539, 74, 0, false}, {540, 540, 75, 1, false},
        {719, 719, 99, 1, false}, {720, 720, 100, 2, true},  {730, 720, 100, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        bank.SetCurrentTotallyBanked(c.stored);
        // The setter does not clamp; the cap is applied when the balance is read.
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
    // From the initial 360, seventeen levels of 20 add 340 and give 700. The eighteenth brings the
    // bank to exactly 720.
    for (int level = 1; level <= 17; ++level) bank.CollectGemsToBank();
    EXPECT_FALSE(bank.IsBankFull()) << "seventeen levels leave it short";
    EXPECT_EQ(bank.CurrentTotallyBanked(), 700);
    bank.CollectGemsToBank();
    EXPECT_TRUE(bank.IsBankFull()) << "full after the eighteenth banked level";
    // Each call to CollectGemsToBank counts one played level, so the seventeen in the loop and the
    // one after it make 18.
    EXPECT_EQ(bank.playedLevel, 18);

    Econ().piggyBankGemsAddLevel = 30;
    // Back to 700 with a larger step, so that the next level overshoots: 700 + 30 is stored as 730
    // and read as 720.
    bank.SetCurrentTotallyBanked(700);
    bank.CollectGemsToBank();
    EXPECT_EQ(Stored(), 730) << "the stored value may pass the cap by less than a level";
    EXPECT_EQ(bank.CurrentTotallyBanked(), 720);
    EXPECT_EQ(bank.GetBankedPercent(), 100);
    // The sum is 720 + 30 = 750, not 730 + 30 = 760. Because each add starts from the capped read,
    // further levels leave the stored value at 750 instead of letting it grow.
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
    // Reaching the unlock level is enough, as 24 at level 24 shows. Zero and negative knobs switch
    // the bank off, although level 50 is above both.
    for (const Case c : {Case{24, 23, false}, Case{24, 24, true}, Case{0, 50, false}, Case{-1, 50, false}}) {
        Econ().piggyBankUnlockLevel = c.unlock;
        App::Player()->SetLevel(c.level);
        EXPECT_EQ(bank.IsUnlocked(), c.unlocked) << c.unlock << " at level " << c.level;
    }
}

// ---- show dates ----

TEST_F(GemPiggyBankModelTest, ShowDatesAllowOneShowADayAndBadTextCountsAsYesterday) {
    // Both dates are written before the manager is made, because showTime is checked straight
    // after creation with no other call in between.
    const DateTime today = DateTimeCheat::Today().Date();
    engine::PlayerPrefs::SetString(ZBLPiggyBankManager::kAutoShowKey, "not a date");
    engine::PlayerPrefs::SetString(ZBLPiggyBankManager::kLevelCompleteShowKey, Day(today));
    auto& bank = Make<ZBLPiggyBankManager>();
    // Counting as yesterday means that a damaged mark still allows a show today instead of
    // blocking the bank.
    EXPECT_EQ(bank.showTime, today.AddDays(-1)) << "an unreadable date counts as yesterday";
    EXPECT_FALSE(bank.CanShowLevelComplete()) << "already shown after a level today";
    // The date alone would allow a show here, since showTime is yesterday. CanAutoShow also needs
    // a level banked since this manager was made, which the next call supplies.
    EXPECT_FALSE(bank.CanAutoShow()) << "no level banked in this run";
    bank.CollectGemsToBank();
    EXPECT_TRUE(bank.CanAutoShow());
    bank.RecordAutoShow();
    EXPECT_FALSE(bank.CanAutoShow());
    EXPECT_EQ(engine::PlayerPrefs::GetString(ZBLPiggyBankManager::kAutoShowKey), Day(today));

    // The same manager is kept across the day change, so both checks compare their marks with the
    // clock at the time of the call. The level banked the day before still counts for CanAutoShow.
    engine::WallClock::SetFixed(kNow + TimeSpan::FromDays(1));
    EXPECT_TRUE(bank.CanAutoShow()) << "a new day";
    EXPECT_TRUE(bank.CanShowLevelComplete());
    // The two marks are separate: this records the show after a level under its own key and leaves
    // the automatic show's date alone.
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
    // Other packages and an empty id leave the bank alone and tell nobody. A failed bank purchase
    // reports false and keeps the 700 gems. A completed one reports true and puts the balance back
    // to the initial 360, for the event package as well as the plain one.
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
        // The answers and the balance start afresh for each case, so a reset in one row cannot
        // pass for a reset in the next. The tracked count runs on through all rows.
        told.clear();
        bank.SetCurrentTotallyBanked(700);
        // An empty id in the table stands for a model whose id was never set.
        PurchaseModel model = *c.id ? Bought(c.id) : PurchaseModel();
        if (c.completed)
            PurchasesHandler::OnPurchaseCompleted.Invoke(model);
        else
            PurchasesHandler::OnPurchaseFailure.Invoke(model);
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(Stored(), c.balance);
        // The expected count goes 0, 0, 0, 1, 2: only completed bank purchases are tracked, and
        // the tier 2 event package is counted under the tier 1 event name too.
        if (c.completed && !c.told.empty()) ++tracked;
        EXPECT_EQ(Tracked("purchase_piggy_tier1"), tracked);
    }
}

TEST_F(GemPiggyBankModelTest, WithoutItsPackageTheBankHasNoPriceAndRefusesAtOnce) {
    auto& bank = Make<ZBLPiggyBankManager>();
    // 720 differs from the initial 360, so the check of the stored value at the end would notice a
    // reset.
    bank.SetCurrentTotallyBanked(720);
    bank.SetTrackerPurchasePoints(TrackerPurchasePoints::PiggyBank_LevelCompleteButton);
    EXPECT_EQ(bank.PricePurchaseString(), "") << "the main title's catalogue lacks the bank's package";
    std::vector<bool> told;
    bank.OnPurchaseAttemptResult.Add([&](bool ok) { told.push_back(ok); });
    // The answer comes inside this call, as no frame runs before the checks. The chosen purchase
    // point is handed to the proxy even though the purchase is refused.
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
    // The whole text is compared, including the newline after the last line, so a change to any
    // label or to the order shows up here.
    EXPECT_EQ(bank.GetPiggyBankInfo(),
              "Unlock Level: 24\nGems per Level Amount: 20\nInitial Gems: 360\nMax Balance: 720\nCurrent Banked: 400\n");
    bank.HackMaxout();
    EXPECT_EQ(Stored(), 720);
    EXPECT_TRUE(bank.IsBankFull());
}

// ---- the button ----

TEST_F(GemPiggyBankModelTest, ButtonBanksALevelCountsThePercentAndOpensAFullBankOnceADay) {
    // At level 30 the bank is unlocked, and 700 of 720 reads 97 percent. One level of 20 gems is
    // then exactly what fills it.
    Econ().piggyBankUnlockLevel = 24;
    Econ().piggyBankGemsAddLevel = 20;
    App::Player()->SetLevel(30);
    auto& bank = Make<ZBLPiggyBankManager>();
    bank.SetCurrentTotallyBanked(700);
    auto& button = Make<ZBLPiggyBankButton>();
    // A component made this way has no template behind it, so the widgets that UpdateUI writes to
    // are attached by hand before the first call.
    button.percentBacker = engine::GameObject::Create("Backer");
    button.percentTxt = &engine::GameObject::Create("Percent")->AddComponent<engine::Text>();
    for (auto& icon : button.piggyIcons) icon = engine::GameObject::Create("Pig");
    button.UpdateUI();
    // Gives the index of the one active icon, -1 when none is active and 9 when several are, so a
    // single comparison also proves that the other icons are hidden.
    auto shownIcon = [&] {
        int shown = -1;
        for (int i = 0; i < 3; ++i)
            if (button.piggyIcons[i]->activeSelf()) shown = shown == -1 ? i : 9;
        return shown;
    };
    EXPECT_EQ(button.percentTxt->text(), "97%");
    EXPECT_EQ(shownIcon(), 1);
    EXPECT_TRUE(button.percentBacker->activeSelf());

    // The gems are stored at once, while the shown percent and the popup follow later. The balance
    // is therefore right even before the count has run.
    EXPECT_TRUE(button.TryAddPiggyBankGems());
    EXPECT_EQ(Stored(), 720);
    EXPECT_TRUE(button.IsShowingPopup) << "the level-complete screen waits for the bank";
    // 0.4 s lies inside the half-second wait. The further 0.8 s brings the total to 1.2 s, enough
    // for the wait and the count together.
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
    // Opening the popup also recorded today's show after a level, which is what holds back the
    // second one below.
    EXPECT_FALSE(bank.CanShowLevelComplete());

    EXPECT_FALSE(button.TryAddPiggyBankGems()) << "a second full level on the same day";
    // As long as the first round took, so a popup that opened late, after a count, would be seen
    // as well.
    RunFor(1.2);
    EXPECT_EQ(meta->requests.size(), 1u) << "no second popup today";
    EXPECT_EQ(Stored(), 720);

    engine::WallClock::SetFixed(kNow + TimeSpan::FromDays(1));
    // The result and the popup are separate matters: this call returns false because nothing was
    // banked, yet it opens the bank. The request is there without running any time, since there is
    // no count to wait for.
    EXPECT_FALSE(button.TryAddPiggyBankGems()) << "a full bank adds nothing";
    ASSERT_EQ(meta->requests.size(), 2u) << "the next day it opens at once";
    EXPECT_TRUE(meta->requests[1].flyout);

    // The button listens for the finished purchase too: it clears the static flag and deactivates
    // its object, while the manager resets the balance to 360.
    PurchasesHandler::OnPurchaseCompleted.Invoke(Bought("id_piggy_bank_tier1"));
    EXPECT_FALSE(ZBLPiggyBankButton::CanShowPiggyBankButton);
    EXPECT_FALSE(button.gameObject().activeSelf()) << "hidden for the rest of the run";
    EXPECT_EQ(Stored(), 360);
    // The flag is static and outlives this test's objects; left cleared, it would affect the
    // buttons of later tests.
    ZBLPiggyBankButton::ResetStatics();
}

// ---- the popup ----

TEST_F(GemPiggyBankModelTest, PopupShowsTheBankAndReportsAMissingPackageAsAFailedPurchase) {
    auto& bank = Make<ZBLPiggyBankManager>();
    auto& popup = Make<ZBLPiggyBankPopup>();
    // The popup is made without its template here, so the widgets that Refresh fills are attached
    // by hand.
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
    // The fill is the capped balance over 720: 360 gives 0.5 and 540 gives 0.75. A stored 730
    // shows as 720 with a fill of 1, so the overshoot is not visible to the player.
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
    // The argument says whether the player is online. The bank refuses the missing package within
    // this call, and the popup answers the refusal by closing and asking for a message window.
    popup.OnClickBuy(true);
    EXPECT_TRUE(closed) << "the refused purchase closes the popup";
    ASSERT_FALSE(meta->requests.empty());
    EXPECT_EQ(meta->requests.back().type, "KVMessagePopup");
    EXPECT_TRUE(meta->requests.back().flyout) << "a flyout from the level-start point";
    // 730 is left over from the last case above, read without the cap.
    EXPECT_EQ(Stored(), 730) << "the balance stays";
}

// The popup from its template, started.
ZBLPiggyBankPopup& PopupFromTemplate() {
    engine::GameObject* go = engine::Templates::Instantiate(ZBLPiggyBankPopup::kTemplatePath, nullptr);
    // An EXPECT, because gtest's ASSERT macros need a function that returns void.
    EXPECT_NE(go, nullptr);
    return *go->GetComponent<ZBLPiggyBankPopup>();
}

// The main title's behaviour whose message windows are real, so their OK can be pressed.
class MessagingMeta : public store_screens::CountingMeta {
public:
    // Both overrides let CountingMeta record the request first and only then swap the window, so
    // the request list stays complete.
    MXRWindow* ShowUGUIMonolith(const std::string& type, bool showNext) override {
        return Real(type, CountingMeta::ShowUGUIMonolith(type, showNext));
    }
    MXRWindow* ShowUGUIFlyOut(const std::string& type, bool showNext) override {
        return Real(type, CountingMeta::ShowUGUIFlyOut(type, showNext));
    }

private:
    // Other window types keep the window the base class returned. A message also falls back to it
    // when its template gives no object.
    static MXRWindow* Real(const std::string& type, MXRWindow* bare) {
        if (type != "KVMessagePopup") return bare;
        engine::GameObject* go = engine::Templates::Instantiate(KVMessagePopup::kTemplatePath, nullptr);
        return go ? go->GetComponent<KVMessagePopup>() : bare;
    }
};

TEST_F(GemPiggyBankModelTest, PopupTemplateShowsTheFullBankAndCannotSellWithoutItsPackage) {
    auto& bank = Make<ZBLPiggyBankManager>();
    bank.SetCurrentTotallyBanked(730);
    ZBLPiggyBankPopup& popup = PopupFromTemplate();
    // Checks that the template itself binds each widget, since nothing is attached by hand in this
    // test.
    ASSERT_TRUE(popup.closeBtn && popup.description && popup.buyBtn && popup.buyBtnTxt && popup.percentTxt &&
                popup.fillMaskPercentProgressBar && popup.gemAmountTxt && popup.gemAnimation);
    for (const auto& icon : popup.piggyIcons) ASSERT_TRUE(icon);
    Step(2);
    EXPECT_EQ(popup.gemAmountTxt->text(), "720");
    EXPECT_EQ(popup.percentTxt->text(), "100%");
    EXPECT_EQ(popup.fillMaskPercentProgressBar->type(), engine::Image::Type::Filled);
    EXPECT_FLOAT_EQ(popup.fillMaskPercentProgressBar->fillAmount(), 1.0f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(popup.piggyIcons[i]->activeSelf(), i == 2) << i;
    EXPECT_EQ(popup.description->text(), "Your piggy bank is FULL! Crack it open!");
    EXPECT_EQ(popup.buyBtnTxt->text(), "") << "the main title's catalogue lacks the bank's package";
    // The button depends on the package and not on the balance: this bank is full and still cannot
    // be bought.
    EXPECT_FALSE(popup.buyBtn->IsInteractable()) << "nothing to sell: the buy button does not work";

    bool closed = false;
    popup.OnPopupClosed = [&] { closed = true; };
    popup.closeBtn->Press();
    EXPECT_TRUE(closed) << "the close button closes through Close";
    EXPECT_EQ(Stored(), 730);
}

TEST_F(GemPiggyBankModelTest, PopupMessagesFollowThePurchasePointAndTheirOkReopensTheBankFirst) {
    auto messaging = std::make_shared<MessagingMeta>();
    // Takes the place of the fixture's own behaviour before any popup exists. From here on the
    // requests arrive in messaging, so this test reads that list instead of meta's.
    App::getBehavior()->metaGameBehavior = messaging;
    auto& bank = Make<ZBLPiggyBankManager>();
    struct Case {
        TrackerPurchasePoints point;
        bool online;
        bool flyout;
        const char* title;
    };
    // Two independent choices: the purchase point decides between flyout and window, and the
    // connection decides the title. The four rows cover each pairing.
    const Case cases[] = {
        {TrackerPurchasePoints::PiggyBank_LevelStartPopUp, false, true, "INTERNET REQUIRED"},
        {TrackerPurchasePoints::PiggyBank_LevelStartPopUp, true, true, "PURCHASE FAILED"},
        {TrackerPurchasePoints::PiggyBank_LevelCompleteButton, false, false, "INTERNET REQUIRED"},
        {TrackerPurchasePoints::PiggyBank_LevelCompleteButton, true, false, "PURCHASE FAILED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + std::string(c.flyout ? " as a flyout" : " as a window"));
        bank.SetCurrentTotallyBanked(700);
        bank.SetTrackerPurchasePoints(c.point);
        // Each case needs a new popup, because the one before it has closed.
        ZBLPiggyBankPopup& popup = PopupFromTemplate();
        Step(2);
        bool closed = false;
        popup.OnPopupClosed = [&] { closed = true; };
        // Cleared after the popup has started and just before the tap, so that entry 0 is the
        // message and entry 1 the bank reopened by its OK.
        messaging->requests.clear();
        // Online, the main title's missing package is refused at once.
        popup.OnClickBuy(c.online);
        EXPECT_TRUE(closed) << "the popup closes behind its message";
        EXPECT_EQ(Stored(), 700) << "the balance stays";
        ASSERT_EQ(messaging->requests.size(), 1u);
        EXPECT_EQ(messaging->requests[0].type, "KVMessagePopup");
        EXPECT_EQ(messaging->requests[0].flyout, c.flyout);

        // A recorded request holds no window, so the message is looked up among the live objects
        // by its title and its active state.
        KVMessagePopup* message = nullptr;
        for (KVMessagePopup* m : engine::Object::FindObjectsOfType<KVMessagePopup>())
            if (m->title && m->title->text() == c.title && m->gameObject().activeSelf()) message = m;
        ASSERT_NE(message, nullptr) << "no message titled " << c.title;
        ASSERT_FALSE(message->response_buttons.empty());
        // Passes when the message has no close button at all and when it has one that is hidden;
        // either way OK is the way out.
        EXPECT_FALSE(message->close_button && message->close_button->gameObject().activeSelf()) << "no close button";
        EXPECT_EQ(message->response_buttons_text[0]->text(), "OK");
        message->response_buttons[0]->Press();
        ASSERT_EQ(messaging->requests.size(), 2u) << "OK reopens the bank";
        EXPECT_EQ(messaging->requests[1].type, "ZBLPiggyBankPopup");
        EXPECT_EQ(messaging->requests[1].flyout, c.flyout) << "the same kind of window as the message";
        EXPECT_TRUE(messaging->requests[1].showNext) << "at the head of the queue";
        // The titles repeat between cases, so a message left behind could be found by a later
        // search. Destroying it at once, not at the end of a frame, rules that out.
        engine::Object::DestroyImmediate(&message->gameObject());
    }
}

TEST_F(GemPiggyBankModelTest, PopupCountsTheBoughtGemsInFromTheOldBalanceThenCloses) {
    App::Player()->SetLevel(30);
    // The theme gives the gem view its look.
    if (!ThemesHandler::Instance()) engine::GameObject::Create("Themes")->AddComponent<ThemesHandler>();
    auto& bank = Make<ZBLPiggyBankManager>();
    ZBLPiggyBankPopup& popup = PopupFromTemplate();
    Step(2);
    // The callback shares ownership of the flag, so the flag stays valid even if the popup calls
    // back after this test's body has ended.
    auto closed = std::make_shared<bool>(false);
    popup.OnPopupClosed = [closed] { *closed = true; };
    // The road granted the bank's 720 gems on top of 100.
    bank.CollectedGems = 720;
    // The starting point of the count is worked out from these two: 820 gems now, less the 720
    // collected, gives the 100 expected below.
    App::Player()->gems = 820;
    // Called directly on the popup, so no purchase runs and the balance changes only by the line
    // above.
    popup.OnPurchaseAttemptResult(true);
    ASSERT_TRUE(popup.gemAnimation->gameObject().activeSelf()) << "the gem view comes up";
    ASSERT_TRUE(popup.gemAnimation->IsPlaying());
    engine::Ref<CurrencyStatView> view(popup.gemAnimation->StatView.get());
    ASSERT_TRUE(view && view->getText()) << "no gem view to count into";
    EXPECT_EQ(view->getText()->CurrentTextValue(), engine::Decimal(100)) << "counts from the balance before the purchase";
    RunFor(1.0);
    EXPECT_FALSE(*closed) << "the popup waits for the count";
    // The view goes with the window: its last count is what the player saw.
    engine::Decimal shown;
    // Starts at 1.0 for the second already run. The view is read before each step, so shown keeps
    // the last value seen before the window went. The limit of 11 s turns a popup that stays open
    // into a failed check instead of an endless loop.
    double t = 1.0;
    for (; t < 11 && !*closed; t += 0.1) {
        if (view && view->getText()) shown = view->getText()->CurrentTextValue();
        RunFor(0.1);
    }
    EXPECT_TRUE(*closed) << "the popup closes when the count ends";
    EXPECT_EQ(shown, engine::Decimal(820)) << "counted up to the new balance";
    // The gems' flight (0.65 s) and count come first; the window then holds 1.5 s more.
    EXPECT_GE(t, 0.65 + 1.5) << "closed after " << t << " s";
}

// ---- the popup queue ----

TEST_F(GemPiggyBankModelTest, QueueShowsAFullBankInTheGameSceneOnceADayAfterABankedLevel) {
    Econ().piggyBankUnlockLevel = 24;
    Econ().piggyBankGemsAddLevel = 20;
    App::Player()->SetLevel(30);
    auto& bank = Make<ZBLPiggyBankManager>();
    bank.SetCurrentTotallyBanked(720);
    meta->scene = SceneType::Game;
    EXPECT_FALSE(PopupPriorityQueue::cvnPiggyBank(false)) << "a run that starts full has banked no level";
    EXPECT_TRUE(meta->requests.empty());

    // The level has to go through CollectGemsToBank: setting the balance makes the bank full but
    // does not count as a banked level.
    bank.SetCurrentTotallyBanked(700);
    bank.CollectGemsToBank();
    ASSERT_TRUE(bank.IsBankFull());
    struct Case {
        SceneType scene;
        int unlock;
        int stored;
        bool shows;
        const char* why;
    };
    // The order matters. The first four rows must be refused without using up the day's show, or
    // the fifth would fail. The sixth repeats the fifth row's values, so only the recorded date
    // can refuse it.
    const Case cases[] = {
        {SceneType::Lobby, 24, 720, false, "only in the game scene"},
        {SceneType::Game, 0, 720, false, "an unlock level of 0 keeps it out"},
        {SceneType::Game, -5, 720, false, "a negative unlock level keeps it out"},
        {SceneType::Game, 24, 700, false, "a bank that is not full"},
        {SceneType::Game, 24, 720, true, "full, banked in this run, not shown today"},
        {SceneType::Game, 24, 720, false, "once a day"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        meta->scene = c.scene;
        Econ().piggyBankUnlockLevel = c.unlock;
        bank.SetCurrentTotallyBanked(c.stored);
        meta->requests.clear();
        EXPECT_EQ(PopupPriorityQueue::cvnPiggyBank(false), c.shows);
        ASSERT_EQ(meta->requests.size(), c.shows ? 1u : 0u);
        if (!c.shows) continue;
        EXPECT_EQ(meta->requests[0].type, "ZBLPiggyBankPopup");
        EXPECT_FALSE(meta->requests[0].flyout) << "a full window";
        EXPECT_FALSE(meta->requests[0].showNext) << "not first in the queue";
        EXPECT_EQ(bank.purchasePoint, TrackerPurchasePoints::PiggyBank_LevelStartPopUp);
        // The number is checked as well as the name, so a shift in the enumeration's values shows
        // up here.
        EXPECT_EQ(static_cast<int>(bank.purchasePoint), 313);
    }
    // The last case left a full, unlocked bank in the game scene, so the date is the only thing
    // that changes.
    engine::WallClock::SetFixed(kNow + TimeSpan::FromDays(1));
    EXPECT_TRUE(PopupPriorityQueue::cvnPiggyBank(false)) << "the next day it shows again";
}

// ---- the button's template ----

TEST_F(GemPiggyBankModelTest, ButtonTemplateHidesWhileLockedAndAnswersTheMaxoutMessage) {
    Econ().piggyBankUnlockLevel = 24;
    App::Player()->SetLevel(10);
    auto& bank = Make<ZBLPiggyBankManager>();
    engine::GameObject* go = engine::Templates::Instantiate(ZBLPiggyBankButton::kTemplatePath, nullptr);
    ASSERT_NE(go, nullptr);
    auto* button = go->GetComponent<ZBLPiggyBankButton>();
    ASSERT_TRUE(button && button->btn && button->percentTxt && button->percentBacker && button->gemParticles &&
                button->gemParticlesStartPos);
    // The button's object starts from the template and hides itself during these frames, because
    // level 10 is below 24.
    Step(2);
    EXPECT_FALSE(go->activeSelf()) << "a locked bank hides its button";

    App::Player()->SetLevel(24);
    // The message must reach the button while its object is inactive, otherwise a hidden button
    // could not come back when the bank unlocks.
    bank.HackMaxout();
    EXPECT_TRUE(go->activeSelf()) << "the button answers the maxout message";
    // More frames run to make sure that the button's own updates do not hide it again.
    Step(2);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(button->percentTxt->text(), "100%");
    EXPECT_FALSE(button->percentBacker->activeSelf());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(button->piggyIcons[i]->activeSelf(), i == 2) << i;

    meta->requests.clear();
    // A tap uses the same purchase point as the opening after a level, 312, while the popup queue
    // uses 313.
    button->btn->Press();
    ASSERT_EQ(meta->requests.size(), 1u) << "a tap opens the bank";
    EXPECT_EQ(meta->requests[0].type, "ZBLPiggyBankPopup");
    EXPECT_TRUE(meta->requests[0].flyout);
    EXPECT_EQ(bank.purchasePoint, TrackerPurchasePoints::PiggyBank_LevelCompleteButton);
    EXPECT_EQ(static_cast<int>(bank.purchasePoint), 312);

    Econ().piggyBankUnlockLevel = 0;
    // Changing the knob does not tell the button anything; it looks at the unlock level again when
    // this message arrives.
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, ZBLPiggyBankManager::kUpdateButtonMessage);
    EXPECT_FALSE(go->activeSelf()) << "an unlock level of 0 hides the button";
}

// ---- double extra lives ----

TEST_F(GemPiggyBankModelTest, DoubleLivesModelFollowsTheTierAndItsPackage) {
    auto& offer = Make<ZBL2xExtraLivesOfferController>();
    // No model has been built yet, so a tier without a package leaves the offer with none, and a
    // purchase is refused before anything is started.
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
        // Setting the tier only changes a field. The sync message makes the controller build the
        // model for it, so the model is fetched again in each round.
        NotificationCenter::DefaultCenter()->PostNotification(nullptr, ZBL2xExtraLivesOfferController::kSyncMessage);
        const PurchaseModel* model = offer.getPurchaseModel();
        ASSERT_NE(model, nullptr) << c.tier;
        EXPECT_EQ(model->InternalId(), c.id) << "rebuilt at the sync";
        EXPECT_FLOAT_EQ(model->sale_price, c.price);
    }
    // Unlike tier 9 above, a model already exists here, and the failed lookup leaves the one for
    // tier 3 in place.
    offer.offerTier = 7;
    offer.SetCurrentPurchaseModel();
    ASSERT_NE(offer.getPurchaseModel(), nullptr) << "a missing package keeps the old model";
    EXPECT_EQ(offer.getPurchaseModel()->InternalId(), "2x_lives_package_3");

    // The road starts it only when the title's store configuration has the
    // product; either way the purchase point stays the caller's.
    const bool product =
        App::Configuration()->storeConfig->GetProductByInternalId("2x_lives_package_3").has_value();
    // Set beforehand to show that the offer does not replace it, whereas the piggy bank hands over
    // a point of its own.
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
    // The model may be null, which is recorded as "none" so that the two cases can be told apart
    // below.
    offer.purchaseResult = [&](bool ok, const PurchaseModel* model) { told.push_back({ok, model ? model->InternalId() : "none"}); };
    PurchasesHandler::OnPurchaseCompleted.Invoke(Bought("id_credits3"));
    PurchasesHandler::OnPurchaseFailure.Invoke(Bought("id_gems2"));
    EXPECT_TRUE(told.empty()) << "other packages are not the offer's";
    // No tier is set in this test, so the packages are recognised by their ids and not by
    // comparison with the current tier.
    PurchasesHandler::OnPurchaseCompleted.Invoke(Bought("2x_lives_package_2"));
    PurchasesHandler::OnPurchaseFailure.Invoke(Bought("2x_lives_package_0"));
    ASSERT_EQ(told.size(), 2u);
    EXPECT_TRUE(told[0].ok);
    EXPECT_EQ(told[0].id, "2x_lives_package_2") << "whichever tier it was";
    EXPECT_FALSE(told[1].ok);
    // A failure reaches the listener without a model, although the failed purchase itself carried
    // an id.
    EXPECT_EQ(told[1].id, "none");
}

}  // namespace
}  // namespace offers_test
