// The gem piggy bank on a device of the religious title: the bank's button
// staged as a level-complete screen places it, one level banked into a nearly
// full bank, the popup it opens, and the bank bought through the store
// stand-in and the receipt routes. Also the double extra-lives offer's views.
#include <array>
#include <fstream>
#include <string>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/MonolithWindows.h"
#include "framework/economy/GameEcon.h"
#include "offers/doublelives/ZBL2XLivesOfferStoreItem.h"
#include "offers/doublelives/ZBL2xExtraLivesOfferController.h"
#include "offers/doublelives/ZBLBonusExtraLivesPopup.h"
#include "offers/zblpiggybank/ZBLPiggyBankButton.h"
#include "offers/zblpiggybank/ZBLPiggyBankManager.h"
#include "offers/zblpiggybank/ZBLPiggyBankPopup.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/KVBonusRewardsHandler.h"
#include "store/purchases/PurchaseModel.h"
#include "tests/offers/OffersFixture.h"
#include "ui/currency/CurrencyParticles.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "HbTestPaths.h"

namespace offers_test {
namespace {

using engine::Json;

// Has to reach the unlock level of 24 that the test pushes through the knobs, or the bank stays
// locked and its button hides.
constexpr int kLevel = 30;
constexpr int kGems = 100;
// The pink of the bank's card banner, as its template paints it.
constexpr uint32_t kBankBanner = 0xE8609A;
constexpr uint32_t kLivesBanner = 0xE8443A;


// Gives the index of the one active icon, -1 when none is active and 99 when two or more are. A
// test that expects index 1 therefore also fails if a second pig was left on. Null entries are
// skipped.
template <size_t N>
int ShownIcon(const std::array<engine::Ref<engine::GameObject>, N>& icons) {
    int shown = -1;
    for (size_t i = 0; i < N; ++i)
        if (icons[i] && icons[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : 99;
    return shown;
}

// Adds two helpers to the offers fixture: one overrides a title's knobs on the back-end, the other
// finds a canvas on which a view can be staged without its real screen.
class GemPiggyBank : public OffersTest {
protected:
    // A title's own knob section with `changes` laid over it, sent from the next sync on.
    void PushTitleKnobs(const std::string& titleName, const Json& changes) {
        // Starts from the knob file in the source tree, so the title keeps its real settings
        // except for the keys under test.
        std::ifstream in(std::filesystem::path(HB_SOURCE_DIR) / "backend" / "knobs" / (titleName + ".json"));
        // A failed ASSERT leaves this helper only, not the test, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(in) << titleName << "'s knob file is missing";
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        Json section = engine::ParseJson(text)["zezi_daraplay"];
        // The overlay is shallow: a key in `changes` replaces the whole value in the file. Sending
        // pb_v3 with ul and ci drops whatever other fields the file's pb_v3 had.
        for (auto it = changes.begin(); it != changes.end(); ++it) section[it.key()] = it.value();
        ASSERT_NO_FATAL_FAILURE(
            Control("PUT", "/test/knobs?title=" + titleName, Json{{"zezi_daraplay", section}}));
    }
    // The lobby's own canvas, where the staged screens go.
    // The lowest root canvas of the active scene: the lobby's own screen, under every window.
    static engine::Transform* LobbyCanvas() {
        engine::Scene* active = engine::SceneManager::GetActiveScene();
        engine::Canvas* lowest = nullptr;
        // Disabled, nested and other-scene canvases are passed over. Among equal sorting orders
        // the first one found stays, and with no match the result is null, which callers have to
        // check.
        for (engine::Canvas* canvas : engine::Object::FindObjectsOfType<engine::Canvas>())
            if (canvas->isActiveAndEnabled() && canvas->isRootCanvas() && canvas->gameObject().scene() == active &&
                (!lowest || canvas->sortingOrder() < lowest->sortingOrder()))
                lowest = canvas;
        return lowest ? &lowest->transform() : nullptr;
    }
};

TEST_F(GemPiggyBank, FillsPerLevelAndSellsItsGems) {
    UseTitle(Kavelin::GameNames::Halvesta);
    OfferPlayer player;
    player.level = kLevel;
    player.gems = kGems;
    ASSERT_NO_FATAL_FAILURE(PrepareOffers(player));
    // Seeded and saved before Boot, so the bank starts 20 gems short of the 720 at which it shows
    // 100%. One level's gems then fill it exactly.
    engine::PlayerPrefs::SetInt(ZBLPiggyBankManager::kBalanceKey, 700);
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    // ul becomes the unlock level and ci the gems banked per level, as the economy checks after
    // the boot show. Pushed before Boot so that the run's sync can deliver them.
    ASSERT_NO_FATAL_FAILURE(PushTitleKnobs("Halvesta", Json{{"pb_v3", {{"ul", 24}, {"ci", 20}}}}));
    ASSERT_TRUE(Boot());
    ASSERT_EQ(App::Game(), Kavelin::GameNames::Halvesta);
    ASSERT_TRUE(CloseNewMissionPopup(5.0));

    ZBLPiggyBankManager* bank = ZBLPiggyBankManager::Instance();
    ASSERT_NE(bank, nullptr) << "the title's managers hold no piggy bank";
    // The pushed knobs arrive some time after the boot, so the test waits for the 20 to show up in
    // the economy. Reading the unlock level or the bank's lock before that could see older values.
    ASSERT_TRUE(RunUntil([] { return App::getGameEcon() && App::getGameEcon()->PiggyBankGemsAddLevel() == 20; }, 20.0));
    EXPECT_EQ(App::getGameEcon()->piggyBankUnlockLevel, 24);
    ASSERT_TRUE(bank->IsUnlocked()) << "a level-30 player with the bank unlocked at 24";
    const std::string price = bank->PricePurchaseString();
    std::shared_ptr<engine::Json> package = PackagesManager::GetPackageById(ZBLPiggyBankManager::kPackageId);
    ASSERT_TRUE(package) << "the title's catalogue lacks the bank's package";
    // The bank's price must be the one the catalogue package yields; the check for emptiness below
    // keeps two blank strings from passing as equal.
    EXPECT_EQ(price, PurchaseModel(*package).LocalPrice());
    EXPECT_FALSE(price.empty());

    // ---- 1. the button, staged as the level-complete screen places it ----
    RunWithIo(2.0);  // the lobby's own popups come and go first
    // Looked up only after the wait, when the lobby has settled, since the choice depends on which
    // canvases are active at that moment.
    engine::Transform* canvas = LobbyCanvas();
    ASSERT_NE(canvas, nullptr) << "no lobby canvas to stage the button on";
    engine::GameObject* staged = engine::Templates::Instantiate(ZBLPiggyBankButton::kTemplatePath, canvas);
    ASSERT_NE(staged, nullptr);
    staged->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -640});
    ZBLPiggyBankButton* button = staged->GetComponent<ZBLPiggyBankButton>();
    ASSERT_NE(button, nullptr);
    // Gives the fresh button some frames to set itself up before its texts and icons are read.
    RunWithIo(0.4);
    ASSERT_TRUE(staged->activeInHierarchy()) << "an unlocked bank's button hides";
    // 700 of 720 is 97.2 percent, shown without decimals.
    EXPECT_EQ(TextOf(button->percentTxt), "97%");
    EXPECT_EQ(ShownIcon(button->piggyIcons), 1) << "the nearly-full pig";
    EXPECT_TRUE(button->percentBacker->activeSelf());
    ASSERT_TRUE(Shot("gem-piggy-button"));

    // ---- 2. one level banked: 20 gems fly, the percent counts, the full bank opens ----
    const int gemsBefore = App::Player()->gems;
    ASSERT_TRUE(button->gemParticles && button->gemParticles->trailParticles);
    // The call does part of its work at once: the particles, the saved balance and IsShowingPopup
    // are checked with no frame in between. The percent text and the popup follow over the next
    // frames.
    ASSERT_TRUE(button->TryAddPiggyBankGems());
    EXPECT_EQ(button->gemParticles->trailParticles->particleCount(), 20) << "one particle per banked gem";
    // 700 + 20, already in the prefs while the label still shows the old percent.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ZBLPiggyBankManager::kBalanceKey), 720);
    EXPECT_TRUE(button->IsShowingPopup);
    // Stays under the half second of delay, so the old text must still be there; a longer wait
    // would make the next check fail.
    RunWithIo(0.3);
    EXPECT_EQ(TextOf(button->percentTxt), "97%") << "the count waits half a second";
    ASSERT_TRUE(Shot("gem-piggy-banking", false));
    ASSERT_TRUE(RunUntil([&] { return TextOf(button->percentTxt) == "100%"; }, 2.0)) << TextOf(button->percentTxt);
    EXPECT_EQ(App::Player()->gems, gemsBefore) << "banked gems are not the player's";

    ZBLPiggyBankPopup* popup = Await<ZBLPiggyBankPopup>(5.0);
    ASSERT_NE(popup, nullptr) << "the full bank did not open; labels: " << VisibleLabels();
    // Records where the popup was opened from, here the level-complete button, so the purchase can
    // be attributed to it.
    EXPECT_EQ(bank->purchasePoint, TrackerPurchasePoints::PiggyBank_LevelCompleteButton);
    // The two window checks belong together: the popup counts in the flyout queue and is not the
    // current window of the main one.
    EXPECT_GE(MXRWindow::GetActiveAndQueuedWindowCountForQueue(monolith::kFlyoutQueueName), 1) << "opened as a flyout";
    EXPECT_NE(monolith::Current(), popup) << "not in the main window queue";
    ASSERT_TRUE(popup->buyBtn);
    // An open popup may not take taps yet; tapping before the button is tappable could lose the
    // purchase step below.
    ASSERT_TRUE(RunUntil([&] { return Tappable(popup->buyBtn->gameObject()); }, 5.0)) << VisibleLabels();
    EXPECT_EQ(TextOf(popup->gemAmountTxt), "720");
    EXPECT_EQ(TextOf(popup->percentTxt), "100%");
    ASSERT_TRUE(popup->fillMaskPercentProgressBar);
    EXPECT_FLOAT_EQ(popup->fillMaskPercentProgressBar->fillAmount(), 1.0f);
    EXPECT_EQ(ShownIcon(popup->piggyIcons), 2) << "the full pig";
    EXPECT_EQ(TextOf(popup->description), "Your piggy bank is FULL! Crack it open!");
    EXPECT_EQ(TextOf(popup->buyBtnTxt), price);
    EXPECT_GT(ShotPixels("gem-piggy", kBankBanner, 0.2f, 0.35f), 5000) << "the bank's card is not on the shot";

    // ---- 3. bought: the gems count in, the popup closes, the bank starts again ----
    QueueOutcome("*", platform::PurchaseOutcome::Complete);
    KVBonusRewardsHandler* bonus = KVBonusRewardsHandler::_Instance.get();
    PurchaseModel sold(*package);
    // A purchase-bonus tier's share of the gems comes on top of the bank's.
    const int bonusGems = bonus ? bonus->GetBonusGems(sold).ToInt() : 0;
    ASSERT_TRUE(TapBuy(*popup->buyBtn));
    // The hidden close button is the sign that the purchase has begun. The checks after it rely on
    // that moment: buy is off and the gems are still unchanged.
    ASSERT_TRUE(RunUntil([&] { return !popup->closeBtn->gameObject().activeSelf(); }, 10.0))
        << "the buy tap did not hide the close button";
    EXPECT_FALSE(popup->buyBtn->IsInteractable()) << "buy stays off while the purchase runs";
    EXPECT_EQ(App::Player()->gems, gemsBefore) << "nothing granted before the store completes";
    // With no bonus, a player who had 100 gems ends at 820. The comparison is exact, so a double
    // grant fails as surely as a missing one.
    ASSERT_TRUE(RunUntil([&] { return App::Player()->gems == gemsBefore + 720 + bonusGems; }, 20.0))
        << "the bank's gems never arrived: " << App::Player()->gems << " (bonus " << bonusGems
        << "); labels: " << VisibleLabels();
    // Holds the bank's own gems; a bonus share is not part of it.
    EXPECT_EQ(bank->CollectedGems, 720);
    EXPECT_NE(Open<ZBLPiggyBankPopup>(), nullptr) << "the popup stays while the gems count in";
    ASSERT_TRUE(Shot("gem-piggy-bought", false));
    ASSERT_TRUE(RunUntil([] { return Open<ZBLPiggyBankPopup>() == nullptr; }, 15.0))
        << "the popup did not close after its gems";
    EXPECT_EQ(tracker.Count("purchase_piggy_tier1"), 1);
    // The bank does not restart from zero: after the sale it holds 360, half of the 720 just sold.
    EXPECT_EQ(bank->CurrentTotallyBanked(), 360);
    // This flag is static, so it speaks for the button class as a whole and not just for the
    // staged instance checked next.
    EXPECT_FALSE(ZBLPiggyBankButton::CanShowPiggyBankButton);
    EXPECT_FALSE(staged->activeSelf()) << "the button stays hidden for the rest of the run";
    EXPECT_FALSE(button->IsShowingPopup);

    // ---- 4. the back-end holds the gems after the sync ----
    ASSERT_TRUE(Sync());
    RunWithIo(0.5);
    const Json user = StoredUser();
    ASSERT_TRUE(user.is_object() && !user.empty()) << "no stored user";
    // A missing gems field becomes -1, which no real balance matches, so it fails here instead of
    // being skipped.
    EXPECT_EQ(e2e::NumberIn(user, "gems").value_or(-1), static_cast<double>(App::Player()->gems));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ZBLPiggyBankManager::kBalanceKey), 360) << "the reset balance is saved";
}

TEST_F(GemPiggyBank, DoubleLivesViewsRender) {
    // The starter offers met, so their popups stay off the lobby.
    e2e::PreparedPlayer player;
    // No title is chosen in this test, so it runs on the default one, whose managers include the
    // double lives offer.
    player.level = 24;
    ASSERT_NO_FATAL_FAILURE(Prepare(player));
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(CloseNewMissionPopup(5.0));
    RunWithIo(2.0);
    ZBL2xExtraLivesOfferController* offer = ZBL2xExtraLivesOfferController::Instance();
    ASSERT_NE(offer, nullptr) << "the main title's managers hold no double lives offer";
    // A precondition for the row below: its timer object stays inactive because the sale is not
    // timed.
    EXPECT_FALSE(offer->isTimedSale());

    // The store item on the lobby's canvas, as a store would list it.
    engine::Transform* canvas = LobbyCanvas();
    ASSERT_NE(canvas, nullptr);
    engine::GameObject* row =
        engine::Templates::Instantiate("game/Zorbalee/Prefabs/Store/" + std::string(ZBL2XLivesOfferStoreItem::kTemplateName), canvas);
    ASSERT_NE(row, nullptr) << "no store item template under the store folder";
    row->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 0});
    auto* item = row->GetComponent<ZBL2XLivesOfferStoreItem>();
    ASSERT_NE(item, nullptr);
    RunWithIo(0.2);
    ASSERT_TRUE(item->timerObject);
    EXPECT_FALSE(item->timerObject->activeSelf()) << "no countdown while the sale is not timed";
    const PurchaseModel* model = offer->getPurchaseModel();
    ASSERT_NE(model, nullptr) << "tier 0 has its package";
    EXPECT_EQ(TextOf(item->priceText), model->LocalPrice());
    EXPECT_GT(ShotPixels("double-lives-item", 0xFFF6F9, 0.4f, 0.6f), 20000) << "the row is not on the shot";
    // The row is taken off the canvas before the popup opens, so that it plays no part in the
    // popup's checks and shot.
    engine::Object::Destroy(row);

    auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLBonusExtraLivesPopup>(true);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(RunUntil([&] { return popup->closeButton && Tappable(popup->closeButton->gameObject()); }, 5.0))
        << VisibleLabels();
    ASSERT_TRUE(popup->heartImage && popup->extraHeartImage);
    // The two hearts must differ in their roles: the main one takes the has-life sprite and the
    // extra one the no-life sprite. Swapped sprites would still draw a card and pass the pixel
    // count.
    EXPECT_EQ(popup->heartImage->spriteName(), popup->hasLifeImage);
    EXPECT_EQ(popup->extraHeartImage->spriteName(), popup->noLifeImage);
    EXPECT_GT(ShotPixels("double-lives-popup", kLivesBanner, 0.2f, 0.4f), 5000) << "the card is not on the shot";
    ASSERT_TRUE(TapCentreOf(popup->closeButton->gameObject()));
    EXPECT_TRUE(RunUntil([] { return Open<ZBLBonusExtraLivesPopup>() == nullptr; }, 5.0)) << "close did not close it";
}

}  // namespace
}  // namespace offers_test
