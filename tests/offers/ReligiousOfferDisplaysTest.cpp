// The religious edition's offer and help displays on one device: its bundle
// popup counts each opening up to the edition's cap, an offline tap tells the
// player over the popup or the store, the end of a purchase's animations runs
// the opener's action once and closes the popup; the lobby's freebies pill
// shows the moment the ladder opens, also at its unlock level; and page 3 of
// the help names the extra-life cool-down the knobs set.
#include <string>

#include "core/app/App.h"
#include "core/app/KVHowToPlayPopup.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "offers/bundles/LimitedTimeBundlesManager.h"
#include "offers/bundles/LimitedTimeBundlesPackDisplayManager.h"
#include "offers/bundles/LimitedTimeBundlesStatus.h"
#include "offers/freebies/ZBLFreebiesManager.h"
#include "offers/freebies/ZBLFreebiesPopup.h"
#include "store/screens/GameStoreManager.h"
#include "store/screens/GameStoreUI.h"
#include "store/screens/GameStoreWindowManager.h"
#include "tests/offers/OffersFixture.h"
#include "titles/editions/HVSEcon.h"
#include "titles/editions/HVSHowToPlayPopup.h"
#include "titles/editions/HVSLimitedTimeBundlePackDisplay.h"
#include "titles/editions/HVSLimitedTimeBundlesPopup.h"
#include "titles/editions/HVSLobbyFreebiesButton.h"
#include "ui/widgets/UGUIPageDisplay.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "HbTestPaths.h"

namespace offers_test {
namespace {

using engine::Json;
using M = LimitedTimeBundlesManager;

// Each test boots the title through BootReligious and then works on the live objects. Popups are
// opened on demand by the test, so no test waits for the game to offer one.
class ReligiousOfferDisplays : public OffersTest {
protected:
    // The running test's name goes into the path, so shots of different tests land in different
    // folders, such as "religious-HelpPageThreeNamesTheKnobsExtraLifeCoolDown".
    std::filesystem::path ShotFolder() const override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::filesystem::path(HB_BINARY_DIR) / "screenshots" / (std::string("religious-") + info->name());
    }
    ::testing::AssertionResult BootReligious(int level, const std::string& device) {
        // The title and the player are set before Boot, and a failed step returns at once with its
        // own message, so callers can wrap the helper in a single ASSERT_TRUE.
        UseTitle(Kavelin::GameNames::Halvesta);
        OfferPlayer player;
        player.level = level;
        player.device = device;
        PrepareOffers(player);
        // A fatal assertion inside PrepareOffers leaves just that function, and the ASSERT macros
        // cannot be used here because this helper returns a value. The failure is therefore looked
        // up and turned into a result.
        if (HasFatalFailure()) return ::testing::AssertionFailure() << "the player was not prepared";
        if (auto booted = Boot(); !booted) return booted;
        if (App::Game() != Kavelin::GameNames::Halvesta) return ::testing::AssertionFailure() << "not the religious title";
        return CloseNewMissionPopup(8.0);
    }
    // A window from yesterday, three days long, every level apart.
    static void RunningWindow() {
        // The knobs go straight into the manager's static digest, without a round trip to the
        // back-end. A start one day back with a length of 3 leaves two days to run, which the
        // expiry line checked below depends on.
        M::DigestBundleKnobs(std::make_shared<Json>(
            Json{{"lvls", "0"},
                 {"sch", Json::array({Json{{"d", MXRDateTime::SerializeInvariant(DateTimeCheat::Now().AddDays(-1))},
                                           {"du", "3"}}})}}));
    }
    // The popup is asked for and awaited by its base type, then cast to the edition's. Null means
    // either that none opened within ten seconds or that another class opened, so callers must
    // check before use.
    HVSLimitedTimeBundlesPopup* OpenPopup() {
        MetaGameBehavior::Current().ShowUGUIMonolith(LimitedTimeBundlesPopup::kTypeName, false);
        auto* popup = dynamic_cast<HVSLimitedTimeBundlesPopup*>(Await<LimitedTimeBundlesPopup>(10.0));
        if (popup) RunWithIo(0.5);
        return popup;
    }
    // Gives null when the display is not the edition's class. The cap test asserts on this first;
    // the offline test dereferences the result directly.
    static HVSLimitedTimeBundlePackDisplay* Pack(HVSLimitedTimeBundlesPopup& popup) {
        return dynamic_cast<HVSLimitedTimeBundlePackDisplay*>(popup.packDisplay.get());
    }
    // Reads the saved preference and not the manager's memory, so it shows what was really stored.
    // With no saved key the "{}" parses to an empty object, and a lookup then yields its own
    // default.
    static Json Status() { return engine::ParseJson(engine::PlayerPrefs::GetString(LimitedTimeBundlesStatus::kPrefKey, "{}")); }
    // Title of the message in the store's current window. It is empty when there is no window
    // manager, no window, an inactive window or one that is no message popup, so it can be polled
    // while the store is still changing windows.
    static std::string StoreMessage() {
        GameStoreWindowManager* windows = GameStoreWindowManager::Instance();
        engine::GameObject* current = windows ? windows->CurrentWindow() : nullptr;
        auto* popup = current && current->activeInHierarchy() ? current->GetComponent<KVMessagePopup>() : nullptr;
        return popup ? TextOf(popup->title) : std::string();
    }
};

TEST_F(ReligiousOfferDisplays, BundlePopupCountsEachOpeningUpToEight) {
    ASSERT_TRUE(BootReligious(20, "an-e2e-religious-bundle-cap"));
    ASSERT_NE(M::Instance(), nullptr);
    RunningWindow();
    RunWithIo(1.0);
    M& manager = *M::Instance();
    int openings = 0;
    // The limit of 12 ends the loop if the cap never takes effect. Being above 8, it also lets a
    // cap that is too high show up as a wrong count.
    while (openings < 12 && manager.ShouldShowBundlesPopup()) {
        SCOPED_TRACE(openings + 1);
        // A value other than 0 makes the reset visible: without it, the check for 0 after the
        // opening could pass though nothing was reset.
        manager.Status().LevelsSincePopupShown = 3;
        HVSLimitedTimeBundlesPopup* popup = OpenPopup();
        ASSERT_NE(popup, nullptr) << "not the edition's popup; labels: " << VisibleLabels();
        ++openings;
        // The one item of the template, set up: its button on and its expiry line.
        ASSERT_EQ(popup->pack_display_manager->packDisplays.size(), 1u);
        ASSERT_NE(Pack(*popup), nullptr);
        EXPECT_EQ(popup->pack_display_manager->packDisplays[0].get(), Pack(*popup));
        EXPECT_TRUE(Pack(*popup)->networked_button_purchase->interactable());
        // The window has two days left less the seconds since it was set, so it reads one day and
        // 23 hours. This holds for the later openings too, as long as the loop takes less than an
        // hour.
        EXPECT_EQ(TextOf(Pack(*popup)->expireDateTxt), "Offer Expires: 1d 23h");
        EXPECT_FALSE(popup->bundles_header);
        // Counted and saved as it opened.
        EXPECT_EQ(manager.Status().LevelsSincePopupShown, 0);
        const Json saved = Status();
        EXPECT_EQ(saved.value("lvl", -1), 0);
        // The saved count follows the loop's own: 1 after the first opening, 8 after the last.
        EXPECT_EQ(saved.value("shown", -1), openings);
        ASSERT_TRUE(TapWhenTappable(popup->button_close->gameObject()));
        // The old popup must be gone before the next pass, or Open and Await could find it in
        // place of a new one.
        ASSERT_TRUE(RunUntil([] { return Open<LimitedTimeBundlesPopup>() == nullptr; }, 5.0));
    }
    // Checked against the edition's setting and against the plain number, so a changed setting
    // fails here as well.
    EXPECT_EQ(openings, HVSEcon().maxLTBPopupCanBeShown);
    EXPECT_EQ(openings, 8);
    // Tells an end by the cap from an end by the loop's limit of 12.
    EXPECT_FALSE(manager.ShouldShowBundlesPopup());
}

TEST_F(ReligiousOfferDisplays, OfflineTapsTellThePlayerAndKeepTheButton) {
    ASSERT_TRUE(BootReligious(20, "an-e2e-religious-bundle-offline"));
    RunningWindow();
    RunWithIo(1.0);

    // ---- over the lobby: the item's own message; the popup stays ----
    HVSLimitedTimeBundlesPopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    // The ping fails from here on, after the popup has opened, so the tap itself is what meets the
    // lost connection.
    ASSERT_NO_FATAL_FAILURE(FailPath("/ping"));
    ASSERT_TRUE(TapBuy(*Pack(*popup)->networked_button_purchase));
    KVMessagePopup* message = AwaitMessage("INTERNET REQUIRED");
    ASSERT_NE(message, nullptr) << "labels: " << VisibleLabels();
    EXPECT_TRUE(Pack(*popup)->networked_button_purchase->interactable()) << "an offline tap took the button";
    ASSERT_TRUE(TapWhenTappable(message->response_buttons[0]->gameObject()));
    RunWithIo(1.0);
    // The same pointer as before: the popup stayed open under the message and was not replaced by
    // a new one.
    EXPECT_EQ(Open<LimitedTimeBundlesPopup>(), popup);
    ASSERT_TRUE(TapWhenTappable(popup->button_close->gameObject()));
    ASSERT_TRUE(RunUntil([] { return Open<LimitedTimeBundlesPopup>() == nullptr; }, 5.0));

    // ---- over the store: the store's own connection message ----
    ASSERT_NO_FATAL_FAILURE(ClearFaults());
    // The faults are cleared first so that the store opens with a working connection; the ping is
    // failed again once the popup is up.
    GameStoreManager::Instance()->ShowStore("", nullptr);
    ASSERT_TRUE(RunUntil([] { return GameStoreUI::Instance() != nullptr; }, 10.0));
    RunWithIo(1.5);
    popup = OpenPopup();
    ASSERT_NE(popup, nullptr) << "labels: " << VisibleLabels();
    ASSERT_NO_FATAL_FAILURE(FailPath("/ping"));
    ASSERT_TRUE(TapBuy(*Pack(*popup)->networked_button_purchase));
    // The next checks expect that nothing appears, so the item's own message is given a second in
    // which it could have shown.
    RunWithIo(1.0);
    EXPECT_TRUE(Pack(*popup)->networked_button_purchase->interactable());
    EXPECT_EQ(Open<KVMessagePopup>(), nullptr) << "the item's own message over the store";
    // The store's message comes first in the store's queue, right after the popup.
    ASSERT_TRUE(TapWhenTappable(popup->button_close->gameObject()));
    ASSERT_TRUE(RunUntil([] { return StoreMessage() == "INTERNET REQUIRED"; }, 10.0))
        << "no connection message from the store; labels: " << VisibleLabels();
    ASSERT_TRUE(Shot("store-connection-message"));
    ASSERT_NO_FATAL_FAILURE(ClearFaults());
}

TEST_F(ReligiousOfferDisplays, EndOfThePurchaseAnimationsRunsTheActionOnceAndCloses) {
    ASSERT_TRUE(BootReligious(20, "an-e2e-religious-bundle-anim"));
    RunningWindow();
    RunWithIo(1.0);
    HVSLimitedTimeBundlesPopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    int runs = 0;
    // The action calls back into OnAnimFinished while it is itself running. It must already be out
    // of the popup by then; if it were cleared after the call, the nested call would find it again
    // and recurse.
    popup->animationsCompleteAction = [&] {
        ++runs;
        // An action that ends the sequence again must not run itself twice.
        popup->OnAnimFinished();
    };
    popup->OnAnimFinished();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(popup->animationsCompleteAction);
    // A later call, outside the action, finds nothing left to run, so the count stays at 1.
    popup->OnAnimFinished();
    EXPECT_EQ(runs, 1);
    ASSERT_TRUE(RunUntil([] { return Open<LimitedTimeBundlesPopup>() == nullptr; }, 5.0)) << "the popup stayed";
}

TEST_F(ReligiousOfferDisplays, FreebiesPillShowsTheMomentTheLadderOpensAtItsUnlockLevel) {
    ASSERT_TRUE(BootReligious(10, "an-e2e-religious-freebies"));
    ZBLFreebiesManager* manager = ZBLFreebiesManager::Instance();
    ASSERT_NE(manager, nullptr) << "no freebies manager in the religious edition";
    HVSLobbyFreebiesButton* button = engine::Object::FindObjectOfType<HVSLobbyFreebiesButton>();
    ASSERT_NE(button, nullptr) << "no freebies pill in the religious lobby";
    // The starting state has to be closed, or the pill appearing later would prove nothing about
    // the knob.
    ASSERT_FALSE(manager->Available());
    RunWithIo(1.5);
    EXPECT_FALSE(button->btn->gameObject().activeInHierarchy()) << "a pill without freebies";
    // The component's own object stays active while the object of its btn is off; the two are
    // checked apart.
    EXPECT_TRUE(button->gameObject().activeInHierarchy()) << "the holder went with the pill";

    // The ladder opens at the player's very level.
    manager->ApplyKnob(Json{{"frbs", {{"ul", "10"}, {"d", "3"}, {"st", MXRDateTime::SerializeInvariant(DateTimeCheat::Now())}}}});
    // Player and ladder are both at level 10, so the next line tests the boundary: a level equal
    // to the unlock level is enough.
    ASSERT_EQ(App::Player()->level(), manager->unlockLevel);
    ASSERT_TRUE(manager->Available());
    ASSERT_TRUE(RunUntil([&] { return button->btn->gameObject().activeInHierarchy(); }, 1.5))
        << "the pill did not show within a second of the ladder opening";
    EXPECT_EQ(TextOf(button->remainTimer), manager->GetRemainTimeString());
    // Two empty strings would satisfy the comparison above, so the text is also required to hold
    // something.
    EXPECT_FALSE(TextOf(button->remainTimer).empty());
    ASSERT_TRUE(Shot("lobby-freebies-pill"));

    // A tap opens the ladder.
    ASSERT_TRUE(TapWhenTappable(button->btn->gameObject()));
    EXPECT_NE(Await<ZBLFreebiesPopup>(5.0), nullptr) << "labels: " << VisibleLabels();

    // The period ends: the pill goes within a second.
    manager->expireTime = DateTimeCheat::Now().AddSeconds(-1);
    ASSERT_TRUE(RunUntil([&] { return !button->btn->gameObject().activeInHierarchy(); }, 1.5));
}

TEST_F(ReligiousOfferDisplays, HelpPageThreeNamesTheKnobsExtraLifeCoolDown) {
    // Pushed before the boot, so that the title starts with this value. The knob is the string
    // "30", and the economy holds it as the number 30.
    ASSERT_NO_FATAL_FAILURE(PushKnobs(Json{{"elrt", "30"}}, "Halvesta"));
    ASSERT_TRUE(BootReligious(12, "an-e2e-religious-help"));
    ASSERT_EQ(App::GetGameSpecificEcon<HVSEcon>()->extraLifeCoolDown, 30);
    auto* help = dynamic_cast<HVSHowToPlayPopup*>(MetaGameBehavior::Current().ShowUGUIMonolith<KVHowToPlayPopup>(false));
    ASSERT_NE(help, nullptr) << "not the edition's help";
    ASSERT_TRUE(RunUntil([&] { return help->pageDisplay && help->gameObject().activeInHierarchy(); }, 5.0));
    RunWithIo(0.6);
    ASSERT_TRUE(help->pg3Text);
    // Read before the help is turned to page three, so the text must be filled in when the window
    // opens.
    EXPECT_EQ(TextOf(help->pg3Text), "Use an Extra Life if you get a question wrong. Get a free Extra Life every 30 minutes");
    // The text is the third page's.
    ASSERT_GE(help->pageDisplay->pages.size(), 3u);
    // Page indexes start at 0, so index 2 is the third page; the size check above keeps the access
    // in range.
    EXPECT_TRUE(help->pg3Text->transform().IsChildOf(&help->pageDisplay->pages[2]->transform()));
    help->OpenToPageIndex(2);
    RunWithIo(0.5);
    EXPECT_TRUE(help->pg3Text->gameObject().activeInHierarchy());
    ASSERT_TRUE(Shot("help-page-3"));
    // A second value, 15, shows that the minutes come from the argument and are not fixed in the
    // sentence.
    EXPECT_EQ(HVSHowToPlayPopup::Page3Text(15),
              "Use an Extra Life if you get a question wrong. Get a free Extra Life every 15 minutes");
}

}  // namespace
}  // namespace offers_test
