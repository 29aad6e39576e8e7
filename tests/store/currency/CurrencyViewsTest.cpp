// The gem and golden-currency views and payouts, the stars counter, the golden
// currency's wallet operations and the golden effect.
#include "services/AdsUIController_BannerAds.h"
#include "engine/ui/Layout.h"
#include <memory>
#include <string>
#include <vector>

#include "core/app/NotificationCenter.h"
#include "core/app/SceneDictator.h"
#include "core/persistence/CPlayerPrefs.h"
#include "engine/json/Json.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/ZBLMetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "services/AdsUIController.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "store/currency/GemsStatView.h"
#include "store/currency/GoalsManager.h"
#include "store/currency/GoldenApplesEffectController.h"
#include "store/currency/GoldenApplesManager.h"
#include "store/currency/GoldenApplesStatView.h"
#include "store/currency/GoldenCurrencyCollectAnimationInstantiator.h"
#include "store/currency/KVCurrencyInfoPopups.h"
#include "store/currency/KVStarsBalance.h"
#include "store/currency/KVBonusRewardsLevelUpPopup.h"
#include "store/currency/KVBonusRewardsPopup.h"
#include "store/currency/KVBonusRewardsRow.h"
#include "store/currency/KVBonusRewardsStoreDisplay.h"
#include "store/purchases/KVBonusRewardsHandler.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchasesHandler.h"
#include "ui/audio/KVSFXController.h"
#include "core/app/PrefabsFromFolder.h"
#include "ui/currency/BonusRewardCurrencyParticles.h"
#include "tests/ui/currency/CurrencyFixture.h"
#include "ui/windows/JNXWindowQueueController.h"

namespace currency_test {
namespace {

using engine::Decimal;

// The main title's behaviour with a settable gem switch and streak start.
class Behaviour : public ZBLMetaGameBehavior {
public:
    // Answers from a plain field, so a test can lock or unlock gems halfway through without
    // installing another behaviour.
    bool GemsUnlocked() const override { return gems; }
    int WordStreakStartCount() const override { return start; }
    bool gems = true;
    // A test that sets no start of its own gets 2, so passing behaviour->start to PlayEffects
    // there means a streak of 2.
    int start = 2;
};

// The common ground of the tests here, and the base of the golden-effect and bonus-window
// fixtures. The app and the fixture share one Behaviour, so a field set through the behaviour
// member is what the code under test reads.
class CurrencyViewsTest : public CurrencyTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, because the lines after it already reach into the
        // app's behaviour.
        CurrencyTest::SetUp();
        // Made anew for each test, so a changed gem switch or streak start doesn't carry over into
        // the next one.
        behaviour = std::make_shared<Behaviour>();
        App::getBehavior()->metaGameBehavior = behaviour;
        engine::GameObject::Create("Windows")->AddComponent<JNXWindowQueueController>();
        Step(1);
    }
    // Posts with no sender. The data may be null, which the view cases use to show that a message
    // without data updates the number with no animation.
    static void Post(const std::string& name, std::shared_ptr<engine::Json> data) {
        NotificationCenter::DefaultCenter()->PostNotification(nullptr, name, std::move(data));
    }
    template <class W>
    static W* OpenWindow() {
        // Takes the first window of the type that is both active and enabled, so one that exists
        // but is switched off counts as closed. The pointer is not owned, and null means that none
        // is open.
        for (W* w : engine::Object::FindObjectsOfType<W>())
            if (w->isActiveAndEnabled()) return w;
        return nullptr;
    }
    std::shared_ptr<Behaviour> behaviour;
};

TEST_F(CurrencyViewsTest, GemAndGoldenViewsAnswerTheirOwnMessages) {
    struct Case {
        const char* name;
        const char* view;
        const char* message;
        std::shared_ptr<engine::Json> data;
        // True when the message should start a count-up with a punch, false when the new number
        // should stand at once. Missing data is expected to act like "no animate".
        bool counts;
    };
    const Case cases[] = {
        {"gems, animate", "StatView_Gems", "GemStatViewUpdate", CurrencyStatView::GetAnimHT(true), true},
        {"gems, no animate", "StatView_Gems", "GemStatViewUpdate", CurrencyStatView::GetAnimHT(false), false},
        {"gems, no data", "StatView_Gems", "GemStatViewUpdate", nullptr, false},
        {"stars, animate", "StatView_GoldCurrency", "OnStarsUpdated", CurrencyStatView::GetAnimHT(true), true},
        {"stars, no data", "StatView_GoldCurrency", "OnStarsUpdated", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gems and stars get the same numbers, 10 before the view is made and 90 after, so one
        // loop can serve both views whichever balance they read.
        player().gems = 10;
        player()._stars = 10;
        engine::GameObject* go = Make(c.view);
        ASSERT_NE(go, nullptr);
        auto* view = go->GetComponent<CurrencyStatView>();
        ASSERT_NE(view, nullptr);
        Step(1);
        player().gems = 90;
        player()._stars = 90;
        Post(c.message, c.data);
        // Read before any time runs. With "gems, animate" the text must not be 90 yet; with "gems,
        // no data" it must be 90 already.
        EXPECT_EQ(Shown(view->getText()) == "90", !c.counts);
        EXPECT_EQ(view->IsPunching(), c.counts);
        // Long enough for the count-up to end, after which the animated and the plain cases must
        // show the same number.
        RunFor(1.5);
        EXPECT_EQ(Shown(view->getText()), "90");
        // A view left in the scene would still be there for the next case's message, so it's
        // destroyed and the engine stepped before another is made.
        engine::Destroy(go);
        Step(1);
    }
}

TEST_F(CurrencyViewsTest, AZeroArtificialTargetShowsTheBalance) {
    player().gems = 33;
    auto* view = Make("StatView_Gems")->GetComponent<GemsStatView>();
    // A target of 0 means that no artificial target is set, not that the view should show 0: the
    // text comes out as the 33 gems held.
    view->SetTargetBalance(0);
    view->UpdateBalance(true);
    EXPECT_EQ(Shown(view->getText()), "33");
    // A target other than 0 takes the place of the balance: the count-up now aims at 12 although
    // the player still has 33.
    view->SetTargetBalance(12);
    EXPECT_EQ(view->GetCountUpBalance(), Decimal(12));
}

TEST_F(CurrencyViewsTest, TappingTheGoldenViewOpensItsInformationTheGemViewNothing) {
    auto* gems = Make("StatView_Gems")->GetComponent<GemsStatView>();
    gems->touchArea->onClick().Invoke();
    // Gives a window time to appear, so that finding none afterwards means something. The golden
    // view gets the same half second.
    RunFor(0.5);
    EXPECT_EQ(OpenWindow<KVGoldenApplesInfoPopup>(), nullptr);
    EXPECT_EQ(OpenWindow<MXRWindow>(), nullptr);

    auto* golden = Make("StatView_GoldCurrency")->GetComponent<GoldenApplesStatView>();
    golden->touchArea->onClick().Invoke();
    RunFor(0.5);
    KVGoldenApplesInfoPopup* info = OpenWindow<KVGoldenApplesInfoPopup>();
    ASSERT_NE(info, nullptr);
    // Joins all the window's labels, each closed by a bar. Searching for "STARS|" then finds a
    // label that ends in the word, while the STARS inside the longer sentence, followed by a
    // space, doesn't match.
    const std::string labels = [&] {
        std::string all;
        for (engine::Text* t : info->gameObject().GetComponentsInChildren<engine::Text>()) all += t->text() + "|";
        return all;
    }();
    EXPECT_NE(labels.find("STARS|"), std::string::npos) << labels;
    EXPECT_NE(labels.find("Earn STARS by answering quickly. They count toward your leagues and events."),
              std::string::npos)
        << labels;
    // Found by its path in the window's hierarchy, so renaming or moving the panel or the button
    // in the template breaks this test.
    engine::Transform* ok = info->transform().Find("Panel/OkButton");
    ASSERT_NE(ok, nullptr);
    ok->gameObject().GetComponent<engine::Button>()->onClick().Invoke();
    // The window is given time to close before it's looked for again.
    RunFor(0.6);
    EXPECT_EQ(OpenWindow<KVGoldenApplesInfoPopup>(), nullptr) << "OK closes it";
}

TEST_F(CurrencyViewsTest, TheGemPayoutIsMadeOnlyWithGemsUnlocked) {
    for (bool unlocked : {false, true}) {
        SCOPED_TRACE(unlocked);
        behaviour->gems = unlocked;
        auto& gems = MakeWith<GemsCollectAnimationInstantiator>("GemPayout");
        // The answer follows the gem switch, set just before the payout was made. The golden
        // payout is to be created in both passes, so it doesn't depend on that switch.
        EXPECT_EQ(gems.ShouldCreate(), unlocked);
        auto& golden = MakeWith<GoldenCurrencyCollectAnimationInstantiator>("GoldenPayout");
        EXPECT_TRUE(golden.ShouldCreate());
    }
}

TEST_F(CurrencyViewsTest, TheStarsCounterCountsToTheStars) {
    auto& counter = MakeWith<TweenCoinsText>("Counter");
    counter.coinText = &engine::GameObject::Create<engine::RectTransform>("Label", &counter.gameObject())
                            ->AddComponent<engine::Text>();
    // The counter has to stay active after its first count, because the same one is used again for
    // the step from 250 to 400.
    counter.disableAfterTween = false;
    player()._stars = 250;
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("Stars", canvas);
    // Kept inactive while the component is added and wired, so that it's first enabled further
    // down, with its counter, its listening flag and its starting number in place.
    go->SetActive(false);
    auto& balance = go->AddComponent<Tovrin::KVStarsBalance>();
    balance.balanceText = &counter;
    balance.listenForUpdate = true;
    // Sets the number to start from, shown at once: 40, although the player already has 250.
    // Activating the object then counts from there to the real balance.
    balance.Init(40);
    EXPECT_EQ(counter.coinText->text(), "40");
    go->SetActive(true);
    RunFor(1.2);
    EXPECT_EQ(counter.coinText->text(), "250");
    player()._stars = 400;
    // The message that makes the counter look at the stars again, which it hears because
    // listenForUpdate was set. It's not the "OnStarsUpdated" that the golden stat view answers.
    Post("OnStarsChanged", nullptr);
    RunFor(1.2);
    EXPECT_EQ(counter.coinText->text(), "400");
}

// ---- the golden currency's wallet ----

TEST_F(CurrencyViewsTest, TheFirstCreditAtTheHelpLevelOpensTheInformationOnce) {
    struct Case {
        int helpLevel;
        int playerLevel;
        int opened;
    };
    // With the help level at 6, a player at level 6 gets the window and one at level 5 doesn't. A
    // help level of -1 turns it off, even for a player at level 40.
    for (const Case c : {Case{6, 6, 1}, Case{6, 5, 0}, Case{-1, 40, 0}}) {
        SCOPED_TRACE(c.helpLevel);
        // The stored mark would outlast the case that set it. Deleting it before the manager is
        // made lets each case begin as if the window had not been shown.
        CPlayerPrefs::DeleteKey(GoldenApplesManager::kFtuxKey);
        App::getGameEcon()->goldenAppleFtuxLevel = c.helpLevel;
        player().SetLevel(c.playerLevel);
        auto& manager = MakeWith<GoldenApplesManager>("GoldenApples");
        int opened = 0;
        // Three credits in a row: the first may open the window, and the other two show that it
        // doesn't come back.
        for (int i = 0; i < 3; ++i) {
            manager.CreditBalance(5, "ZBL Quiz Complete", false, "", false, nullptr);
            RunFor(0.3);
            if (KVGoldenApplesInfoPopup* info = OpenWindow<KVGoldenApplesInfoPopup>()) {
                ++opened;
                info->CloseWindow();
                // The window must be gone before the next credit, or the search would find the
                // same one again and count it twice.
                RunFor(0.6);
            }
        }
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(manager.goldenAppleFtuxShown(), c.opened > 0);
        // Removed at once, so that the manager of one case isn't still in the scene when the next
        // case makes its own.
        engine::DestroyImmediate(&manager.gameObject());
    }
}

TEST_F(CurrencyViewsTest, CreditsAndDebitsMoveTheStarsWithTheirTracking) {
    // Keeps the information window out of this test, whatever the player's level.
    App::getGameEcon()->goldenAppleFtuxLevel = -1;
    auto& manager = MakeWith<GoldenApplesManager>("GoldenApples");
    std::vector<int> awarded;
    GoldenApplesManager::OnAppleAwarded.Add([&](int n) { awarded.push_back(n); });
    player()._stars = 100;
    manager.CreditBalance(30, "", false, "", false, nullptr);
    manager.CreditBalance(20, "Quiz", false, "sub", true, nullptr);
    // 100 to begin with, plus 30 and 20, gives 150. The debit of 40 below leaves 110.
    EXPECT_EQ(player().stars(), 150);
    EXPECT_EQ(awarded, (std::vector<int>{30, 20})) << "untracked credits are still announced";
    manager.DebitBalance(40, "Portrait", nullptr);
    EXPECT_EQ(player().stars(), 110);
}

// ---- the golden effect ----

class GoldenEffectTest : public CurrencyViewsTest {
protected:
    // Builds the effect from its template under the canvas. The check is an EXPECT because an
    // ASSERT can't be used in a function that returns a value. The scene owns the effect; the
    // caller gets a reference.
    GoldenApplesEffectController& Effect() {
        engine::GameObject* go =
            engine::Templates::Instantiate(GoldenApplesEffectController::kTemplatePath, &canvas->transform());
        EXPECT_NE(go, nullptr);
        Step(2);
        return *go->GetComponent<GoldenApplesEffectController>();
    }
    // The effect's images fade through their alpha, so this is how the tests read the strength of
    // a glow or of the star.
    static float Alpha(const engine::Ref<engine::Image>& image) { return image->color().a; }
};

TEST_F(GoldenEffectTest, AStreakSetsTheLevelOfItsEntry) {
    GoldenApplesEffectController& fx = Effect();
    EXPECT_FALSE(fx.effectParent->activeSelf()) << "it rests hidden";
    behaviour->start = 3;
    struct Stage {
        int streak;
        bool shown;
        float glow, rotation;
        float rate;
    };
    // The order matters. The row for 12 expects what 7 left behind, and the row for 2 shows a
    // visible effect going back to rest. From a streak of 3 to one of 7 all three values triple:
    // glow 0.16 to 0.48, rotation 20 to 60, rate 8 to 24.
    const Stage stages[] = {
        {3, true, 0.16f, 20, 8},    // the start shows it at the streak's entry
        {7, true, 0.48f, 60, 24},
        {12, true, 0.48f, 60, 24},  // above 11: nothing changes
        {2, false, 0.00f, 0, 0},    // below the start: back to rest
        {0, false, 0.00f, 0, 0},
    };
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.streak);
        fx.PlayEffects(s.streak);
        // Glow and rotation are compared after this time has run, so their changes must be
        // complete within 0.6 s.
        RunFor(0.6);
        EXPECT_EQ(fx.effectParent->activeSelf(), s.shown);
        EXPECT_NEAR(Alpha(fx.borderGlow), s.glow, 1e-4);
        EXPECT_NEAR(fx.starRotation->speed, s.rotation, 1e-3);
        EXPECT_EQ(fx.borderParticles->emission.rateOverTime, s.rate);
    }
    // With a start of 0, a streak of 0 is both the start and no streak at all. Rest has to win, or
    // the effect would show with nothing answered.
    behaviour->start = 0;
    fx.PlayEffects(0);
    RunFor(0.6);
    EXPECT_FALSE(fx.effectParent->activeSelf()) << "a streak of 0 rests even with a start of 0";
    fx.PlayEffects(1);
    RunFor(0.6);
    EXPECT_NEAR(Alpha(fx.borderGlow), 0.0f, 1e-4);
    EXPECT_NEAR(Alpha(fx.starTexture), 0.0f, 1e-4) << "only the start itself shows the star";
}

TEST_F(GoldenEffectTest, TheStoreAndLeaguesScenesHideIt) {
    GoldenApplesEffectController& fx = Effect();
    // The effect must be visible first; otherwise neither the hiding nor the return on unload
    // would prove anything.
    fx.PlayEffects(behaviour->start);
    RunFor(0.6);
    ASSERT_TRUE(fx.effectParent->activeSelf());
    for (SceneType type : {SceneType::Store, SceneType::Leagues}) {
        // The event is raised directly and no scene is loaded. The checks follow without a step,
        // so hiding and showing must happen inside the handlers.
        SceneDictator::Instance()->OnSceneLoaded.Invoke(type);
        EXPECT_FALSE(fx.effectParent->activeSelf());
        // The border particles are checked on their own, since their object has to be switched off
        // and on as well as the effect's parent.
        EXPECT_FALSE(fx.borderParticles->gameObject().activeSelf());
        SceneDictator::Instance()->OnSceneUnloaded.Invoke(type);
        EXPECT_TRUE(fx.effectParent->activeSelf());
        EXPECT_TRUE(fx.borderParticles->gameObject().activeSelf());
    }
    SceneDictator::Instance()->OnSceneLoaded.Invoke(SceneType::Game);
    EXPECT_TRUE(fx.effectParent->activeSelf()) << "other scenes leave it";
}

TEST_F(GoldenEffectTest, TheBannerMovesTheBottomAndShrinksTheParticleArea) {
    GoldenApplesEffectController& fx = Effect();
    auto& ads = MakeWith<AdsUIController>("Ads");
    auto* canvasRect = canvas->GetComponent<engine::RectTransform>();
    const engine::Vector3 scale = canvasRect->localScale();
    const engine::Rect area = canvasRect->rect();
    // The particle area is the canvas size times its scale, less 0.2. With a scale of 0.01 and a
    // height of 1000, that would be 10 - 0.2 = 9.8.
    EXPECT_NEAR(fx.borderParticles->shape.scale.y, scale.y * area.height - 0.2f, 1e-3);
    // The scene's banner region, showing and keeping 150 units free.
    engine::GameObject* region = engine::GameObject::Create<engine::RectTransform>("AdsRegion", canvas);
    auto& layout = region->AddComponent<engine::LayoutElement>();
    layout.SetMinHeight(150);
    auto& banner = MakeWith<AdsUIController_BannerAds>("Banner");
    banner.adsRegion = region;
    banner._BannerLayout = &layout;
    ads.bannerController = &banner;
    // A precondition for the rest: if the hand-wired banner didn't report 150, the expectations
    // below would test the wiring and not the effect.
    ASSERT_FLOAT_EQ(ads.GetBannerAdHeight(), 150);
    // Tells the effect that the banner has changed. The new sizes are read right after it, with no
    // time run in between.
    AdsUIController::onAdToggled.Invoke();
    auto* rect = fx.gameObject().GetComponent<engine::RectTransform>();
    // The lower edge rises by the banner's height in canvas units, unscaled, while the particle
    // area below takes the scale into account.
    EXPECT_FLOAT_EQ(rect->offsetMin().y, 150);
    EXPECT_NEAR(fx.borderParticles->shape.scale.x, scale.x * area.width - 0.2f, 1e-3);
    // The banner's height is taken off before scaling. With a scale of 0.01 and a height of 1000,
    // that would be 850 * 0.01 - 0.2 = 8.3. The width keeps its full size.
    EXPECT_NEAR(fx.borderParticles->shape.scale.y, scale.y * (area.height - 150) - 0.2f, 1e-3);
    EXPECT_EQ(fx.borderParticles->shape.scale.z, 0);
}

TEST_F(GoldenEffectTest, GoalEventsReachTheirListenersUntilRemoved) {
    auto& goals = MakeWith<GoalsManager>("Goals");
    goals.NotifyAttackCompleted(true);  // no listener: nothing happens
    std::vector<std::string> heard;
    // Adding a listener returns a number, and the matching Remove call takes that number back, so
    // it has to be kept for as long as the listener is registered.
    const int a = goals.AddAttackCompletedListener([&](bool ok) { heard.push_back(ok ? "attack won" : "attack lost"); });
    const int r = goals.AddRaidCompletedListener([&](bool perfect) { heard.push_back(perfect ? "perfect raid" : "raid"); });
    const int l = goals.AddLevelUpStructureListener([&] { heard.push_back("structure"); });
    const int e = goals.AddEventIconCollectedListener([&](int n) { heard.push_back("icons " + std::to_string(n)); });
    goals.NotifyAttackCompleted(false);
    goals.NotifyRaidCompleted(true);
    goals.NotifyLevelUpStructure();
    goals.NotifyEventIconCollected(3);
    goals.RemoveAttackCompletedListener(a);
    goals.RemoveRaidCompletedListener(r);
    goals.RemoveLevelUpStructureListener(l);
    goals.RemoveEventIconCollectedListener(e);
    // Sent after the removals. If a removed listener still heard it, "attack won" or "icons 9"
    // would follow the four entries expected below.
    goals.NotifyAttackCompleted(true);
    goals.NotifyEventIconCollected(9);
    EXPECT_EQ(heard, (std::vector<std::string>{"attack lost", "perfect raid", "structure", "icons 3"}));
}

// ---- the bonus windows ----

class BonusWindowsTest : public CurrencyViewsTest {
protected:
    // The points are set before the panel is made, so that its first display already shows them.
    // They are the player's total, not the progress within a level: a total of 650 reads "450 /
    // 500" at level 1.
    KVBonusRewardsStoreDisplay& Panel(int points) {
        player()._bonusRewardPoints = points;
        engine::GameObject* go =
            engine::Templates::Instantiate(KVBonusRewardsStoreDisplay::kTemplatePath, &canvas->transform());
        EXPECT_NE(go, nullptr);
        Step(1);
        return *go->GetComponent<KVBonusRewardsStoreDisplay>();
    }
    // A completed purchase that earned `points`.
    static void Completed(int points) {
        // The points are added before the event goes out, so a listener that reads the player's
        // total finds the new one. The purchase itself is a default model.
        App::Player()->_bonusRewardPoints += points;
        PurchasesHandler::OnPurchaseCompleted.Invoke(PurchaseModel());
    }
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : "<none>"; }
};

TEST_F(BonusWindowsTest, ALevelUpFliesTheParticlesAndCountsToTheNewLevel) {
    // The title's shipped effects, as the scene's effect controller finds them.
    auto& sfx = MakeWith<KVSFXController>("SFX");
    auto& folder = engine::GameObject::Create("Effects", &sfx.gameObject())->AddComponent<PrefabsFromFolder>();
    // The folder is named and wired by hand here. With instantiateAllOnAwake off, the effects
    // aren't all to be created up front.
    folder.folder = KVSFXController::kEffectsFolder;
    folder.instantiateAllOnAwake = false;
    sfx.prefabsFromFolder = &folder;
    KVBonusRewardsStoreDisplay& panel = Panel(650);
    // Level 1 runs from 200 to 700 points, so 650 is 450 of 500. The purchase of 100 makes 750,
    // which is 50 into level 2 and its 700.
    EXPECT_EQ(TextOf(panel.playerBonusPointsText), "450 / 500");
    EXPECT_EQ(TextOf(panel.playerBonusLevelText), "1");
    Completed(100);
    EXPECT_EQ(TextOf(panel.playerBonusLevelText), "2") << "the level is written at once";
    // Just short of the 0.8 s wait. The next 0.07 s goes past it, to 0.82 s in all, so the two
    // checks enclose the moment when the particles start.
    RunFor(0.75);
    EXPECT_EQ(panel.brcParticles->trailParticles->particleCount(), 0) << "the particles wait 0.8 s";
    RunFor(0.07);
    // One particle for every 10 points earned: 10 for the 100 here, and 25 for the 250 in the next
    // test.
    EXPECT_EQ(panel.LastParticleCount(), 10);
    EXPECT_EQ(panel.brcParticles->trailParticles->particleCount(), 10);
    EXPECT_EQ(TextOf(panel.playerBonusPointsText), "450 / 500");
    // Now 1.33 s after the purchase, just past the 0.8 s wait and a further 0.5 s. Until then the
    // points keep their old text although the level has changed.
    RunFor(0.51);
    EXPECT_EQ(TextOf(panel.playerBonusPointsText), "50 / 700");
    EXPECT_EQ(OpenWindow<KVBonusRewardsLevelUpPopup>(), nullptr) << "the level-up window comes 0.5 s later";
    RunFor(0.6);
    KVBonusRewardsLevelUpPopup* levelUp = OpenWindow<KVBonusRewardsLevelUpPopup>();
    ASSERT_NE(levelUp, nullptr);
    // The window opens on the old level and changes to the new one about a second later, which the
    // checks below follow.
    EXPECT_EQ(TextOf(levelUp->bonusLevelText), "1");
    // Without the packaged table the code's own text shows, as stored.
    EXPECT_EQ(TextOf(levelUp->newLevelDescText), "YOU'VE UNLOCKED/n BONUS LEVEL 2!");
    // Counted before the number changes, because the burst is attached to the label as one more
    // child and is recognised by that.
    const int childrenBefore = levelUp->bonusLevelText->transform().childCount();
    RunFor(1.05);
    EXPECT_EQ(TextOf(levelUp->bonusLevelText), "2");
    EXPECT_EQ(levelUp->bonusLevelText->transform().childCount(), childrenBefore + 1) << "the burst at the number";
    // Still open near the end of its two seconds. The further 0.7 s covers the rest of that time
    // and the closing.
    RunFor(1.9);
    EXPECT_NE(OpenWindow<KVBonusRewardsLevelUpPopup>(), nullptr);
    RunFor(0.7);
    EXPECT_EQ(OpenWindow<KVBonusRewardsLevelUpPopup>(), nullptr) << "it closes two seconds after the new level";
}

TEST_F(BonusWindowsTest, PointsWithinTheLevelCountUpOverHalfASecond) {
    KVBonusRewardsStoreDisplay& panel = Panel(200);
    EXPECT_EQ(TextOf(panel.playerBonusPointsText), "0 / 500");
    Completed(250);
    // The wait of 0.8 s, then 0.5 s until the count begins, then 0.1 s into a count that lasts
    // half a second. The text must be between its two ends here.
    RunFor(0.8 + 0.5 + 0.1);
    const std::string midway = TextOf(panel.playerBonusPointsText);
    EXPECT_NE(midway, "0 / 500");
    EXPECT_NE(midway, "250 / 500") << "still counting";
    RunFor(0.5);
    EXPECT_EQ(TextOf(panel.playerBonusPointsText), "250 / 500");
    EXPECT_EQ(panel.LastParticleCount(), 25);
    EXPECT_EQ(OpenWindow<KVBonusRewardsLevelUpPopup>(), nullptr);
    // Holds the progress within the level, not the total: the player has 200 + 250 = 450 points,
    // of which 250 lie in level 1.
    EXPECT_EQ(panel.currentDisplayPoints, 250);
}

TEST_F(BonusWindowsTest, TheTopLevelReadsMaxInThePanelAndTheTierWindow) {
    KVBonusRewardsStoreDisplay& panel = Panel(55000);
    // At the top level there's no next step to count towards, so the word takes the place of the
    // "points / needed" pair. The tier window has to give the same answer.
    EXPECT_EQ(TextOf(panel.playerBonusPointsText), "MAX");
    EXPECT_EQ(TextOf(panel.playerBonusLevelText), "10");
    panel.bonusRewardInfoButton->onClick().Invoke();
    RunFor(0.6);
    KVBonusRewardsPopup* tiers = OpenWindow<KVBonusRewardsPopup>();
    ASSERT_NE(tiers, nullptr);
    EXPECT_EQ(TextOf(tiers->bonusPointsText), "MAX");
    EXPECT_EQ(TextOf(tiers->bonusLevelText), "10");
}

TEST_F(BonusWindowsTest, TheTierWindowListsTenLevelsAndItsInfoButtonTogglesThePages) {
    // Exactly the first point of level 3: levels 1 and 2 take 500 and 700 points after the first
    // 200, so the progress reads 0 of the next 1,200.
    player()._bonusRewardPoints = 1400;
    MetaGameBehavior::Current().ShowUGUIMonolith("KVBonusRewardsPopup", true);
    RunFor(0.6);
    KVBonusRewardsPopup* tiers = OpenWindow<KVBonusRewardsPopup>();
    ASSERT_NE(tiers, nullptr);
    EXPECT_EQ(TextOf(tiers->bonusLevelText), "3");
    EXPECT_EQ(TextOf(tiers->bonusPointsText), "0 / 1,200");
    const std::vector<KVBonusRewardsRow*> rows = tiers->Rows();
    // Fatal, because the loop uses the row numbers as indexes into the tier list as well.
    ASSERT_EQ(rows.size(), 10u);
    const auto& tiersList = App::getGameEcon()->bonusRewardTiers();
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(TextOf(rows[i]->levelText), std::to_string(i + 1));
        // Rows start at level 1 and the tier list at entry 0, so row i shows entry i + 1: the
        // first row takes its percentage from entry 1, and entry 0 has no row.
        EXPECT_EQ(TextOf(rows[i]->coinText), "+" + std::to_string(tiersList[i + 1].bonusCoinsEarnedPercent) + "%");
        // The first row has no neighbour above it. Each later one must lie lower, which here means
        // a smaller y.
        if (i > 0) {
            EXPECT_GT(rows[i - 1]->transform().position().y, rows[i]->transform().position().y) << "top to bottom";
        }
    }
    // The first press shows the information page and hides the list, and the second brings the
    // list back. Checking both pages each time makes sure that exactly one is visible.
    for (int press = 1; press <= 2; ++press) {
        tiers->infoButton->onClick().Invoke();
        EXPECT_EQ(tiers->infoPopup->activeSelf(), press == 1);
        EXPECT_EQ(tiers->primaryPopup->activeSelf(), press == 2);
    }
    tiers->closeButton->onClick().Invoke();
    RunFor(0.6);
    EXPECT_EQ(OpenWindow<KVBonusRewardsPopup>(), nullptr);
}

}  // namespace
}  // namespace currency_test
