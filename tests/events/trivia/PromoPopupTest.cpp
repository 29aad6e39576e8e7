// The special category's window: its texts and slider ticks, the reward
// button and the promo's reward page, paying the entry in the lobby (or the
// store when the coins are short), its timer closing it, and its style.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/AppPauseIntent.h"
#include "core/app/TrackingComponent.h"
#include "core/persistence/CurrencyController.h"
#include "core/util/UUI_EventsController.h"
#include "engine/media/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/trivia/ZBLPromoCategoriesPopup.h"
#include "platform/Platform.h"
#include "platform/system/DeviceServices.h"
#include "store/screens/KVStoreProxy.h"
#include "tests/events/trivia/PromoFixture.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "ui/currency/CoinCurrencyCollectAnimationInstantiator.h"
#include "ui/currency/CurrencyParticles.h"
#include "ui/themes/HBHotSwapperManager.h"
#include "ui/themes/ZBLHotSwapLookup.h"
#include "ui/windows/MXRWindow.h"

namespace promo_test {
namespace {

const std::vector<std::string> kOffer{"Animals", "Baseball", "Music R&B"};

// All tests share one listed promo, id 12, with thresholds at 2 and 5. The window and the handler
// see the object behind dinos, so a test prepares a case by changing it.
class PromoPopupTest : public PromoTest {
protected:
    void SetUp() override {
        PromoTest::SetUp();
        SetLanguage("en");
        MakeQuizScene();
        MakeHandler();
        handler->genericIcon = ZBLPromoCategoriesHandler::MakeGenericIcon();
        dinos = hbtest::AddPromo(*handler, "Dinosaurs", 12);
        dinos->popupTitle = "DINOSAUR WEEK";
    }
    // The promo's quiz as the controller's current one, without its intro window.
    void StartPromoQuiz() {
        controller->currentGame = handler->LoadQuiz("Dinosaurs", ZBLPromoCategoriesHandler::kPrimaryCategory);
        // Fatal assertions need a void function and leave only this helper, not the test that
        // called it. Open returns a pointer and therefore hands back null instead.
        ASSERT_NE(controller->currentGame, nullptr);
        ASSERT_EQ(controller->currentGame->quizCategory, "Dinosaurs");
    }
    static void SetProgress(int count) { ZBLPromoCategoriesHandler::PromoQuizzesCompleted()[12] = count; }
    ZBLPromoCategoriesPopup* Open(bool paid, bool toChoice, bool next = true) {
        auto* popup = meta->ShowUGUIMonolith<ZBLPromoCategoriesPopup>(false);
        if (!popup) return nullptr;
        // The promo is set before any frame runs, because the window fills its texts, buttons and
        // ticks from it.
        popup->SetupWithPromo(dinos, paid, toChoice, next, false);
        Step(12);  // the queue brings the window in
        return popup;
    }
    // Active in the hierarchy, so a button under a hidden group counts as not shown; a missing one
    // does too.
    static bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject().activeInHierarchy(); }
    static void Click(const engine::Ref<engine::Button>& b) {
        ASSERT_TRUE(b);
        b->onClick().Invoke();
    }
    // A missing text gives a string that matches no expected one, so the check fails with a
    // readable message instead of a crash.
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : "<none>"; }
    // Through a handle: a closed window may be gone.
    static bool IsOpen(const engine::Ref<ZBLPromoCategoriesPopup>& popup) {
        return popup && popup->gameObject().activeInHierarchy();
    }
    std::shared_ptr<ZBLPromoCategory> dinos;
};

// The levels left run to the next threshold: 5 - 4 = 1 with the singular "level", 5 - 2 = 3, and 2
// - 0 = 2. At progress 2 the handler has a reward due, but no quiz of this promo is running, so
// the window offers the entry. At 5 the promo is complete and the reward button shows without a
// quiz.
TEST_F(PromoPopupTest, TextsShowThePromoAndTheLevelsLeft) {
    const struct {
        int progress;
        const char* next;
        bool rewardShown;
    } rows[] = {{4, "Complete 1 level to earn the next reward!", false},
                {2, "Complete 3 levels to earn the next reward!", false},
                {0, "Complete 2 levels to earn the next reward!", false},
                {5, "Click the reward button to\nclaim your prize!", true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.progress);
        SetProgress(r.progress);
        ZBLPromoCategoriesPopup* popup = Open(false, false);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(TextOf(popup->nextLevelText), r.next);
        EXPECT_EQ(TextOf(popup->titleText), "DINOSAUR WEEK");
        EXPECT_EQ(TextOf(popup->categoryNameText), "DINOSAURS") << "no body texts: the name in capitals";
        EXPECT_EQ(TextOf(popup->levelText), "CONTINUE");
        EXPECT_EQ(TextOf(popup->entryCostText), std::to_string(popup->entryCost()));
        EXPECT_EQ(Shown(popup->rewardButton), r.rewardShown);
        // The two buttons exclude each other: there is either a prize to claim or another quiz to
        // enter.
        EXPECT_EQ(Shown(popup->entryButton), !r.rewardShown);
        EXPECT_TRUE(Shown(popup->closeButton));
        EXPECT_FALSE(popup->sponsoredByObject->activeSelf());
        EXPECT_TRUE(popup->playbuttonLobbyGroup->activeSelf()) << "not paid";
        EXPECT_EQ(popup->categoryImage->sprite(), handler->genericIcon) << "no icon downloaded";
        // Destroyed at once so that the next row opens a fresh window.
        engine::DestroyImmediate(&popup->gameObject());
    }
    dinos->popupBodyText1 = "Dig in!";
    dinos->popupBodyText2 = "";
    dinos->popupTitle.clear();
    ZBLPromoCategoriesPopup* popup = Open(true, false);
    // Body texts replace the category name and are joined by a line break.
    EXPECT_EQ(TextOf(popup->categoryNameText), "Dig in!\n");
    // The title was cleared, so the general one takes its place.
    EXPECT_EQ(TextOf(popup->titleText), "SPECIAL CATEGORY");
    EXPECT_FALSE(popup->playbuttonLobbyGroup->activeSelf()) << "paid already";
}

// Ticks are spread over the bar in proportion to the last threshold. With thresholds 2 and 5, the
// first stands at two fifths of the width, so at 200 on a bar 500 wide.
TEST_F(PromoPopupTest, TicksShowTheThresholdsAndTheLastSitsPastTheEnd) {
    SetProgress(2);
    ZBLPromoCategoriesPopup* popup = Open(false, false);
    ASSERT_NE(popup, nullptr);
    // The window has four ticks whatever the promo defines; two thresholds leave the other two
    // hidden.
    ASSERT_EQ(popup->sliderTicks.size(), 4u);
    const float width = popup->sliderTicks[0]->GetComponent<engine::RectTransform>()->parentRectTransform()->rect().width;
    // With a zero width the first tick would sit at 0 whatever the formula, and the position check
    // would prove nothing.
    ASSERT_GT(width, 0);
    const struct {
        bool shown;
        const char *count, *reward;
        float x;
        bool complete;
    } ticks[] = {{true, "2", "x20", width * 2 / 5, true},
                 {true, "5", "x50", width + ZBLPromoCategoriesPopup::kLastTickOffset, false},
                 {false, "", "", 0, false},
                 {false, "", "", 0, false}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ZBLPromoCategoriesSliderTick& tick = *popup->sliderTicks[i];
        EXPECT_EQ(tick.gameObject().activeSelf(), ticks[i].shown);
        // A hidden tick is not filled in, so its texts and position are not looked at.
        if (!ticks[i].shown) continue;
        EXPECT_EQ(TextOf(tick.rewardText), ticks[i].reward);
        EXPECT_TRUE(tick.rewardGroup->activeSelf());
        EXPECT_FLOAT_EQ(tick.GetComponent<engine::RectTransform>()->anchoredPosition().x, ticks[i].x);
        EXPECT_EQ(tick.completeImage->activeSelf(), ticks[i].complete);
        // A reached threshold shows its completion mark, so its number is checked only while it is
        // open.
        if (!ticks[i].complete) { EXPECT_EQ(TextOf(tick.myText), ticks[i].count); }
    }
    // Won quizzes over the last threshold, 2 of 5, not over the next one.
    EXPECT_FLOAT_EQ(popup->progressFillBar->fillAmount(), 2.0f / 5.0f);
}

TEST_F(PromoPopupTest, RewardPageOpensPaysNothingAndLeavesThePopupOpen) {
    // Browser() is reached through the current platform, so one has to be installed before the
    // first click.
    if (!platform::Platform::Current()) platform::Platform::Install(platform::PlatformConfig{});
    dinos->rewardUrl = "https://example.org/dinosaur-prize";
    SetProgress(5);
    App::player->gems = 40;
    // Without a quiz comes first, because the quiz started in the second pass stays the
    // controller's current one.
    for (bool quizRunning : {false, true}) {
        SCOPED_TRACE(quizRunning);
        if (quizRunning) {
            dinos->questionsDataBlock = hbtest::PromoQuestionLines("Dinosaurs");
            StartPromoQuiz();
        }
        // The list of opened pages carries over from the first pass, so only its growth is
        // compared.
        const size_t before = platform::Platform::Current()->Browser()->Opened().size();
        // Reset on each pass, or the value left by the first would satisfy the check in the
        // second.
        TrackingComponent::currentIntent = AppPauseIntent::None;
        ZBLPromoCategoriesPopup* popup = Open(true, false, false);
        ASSERT_TRUE(IsOpen(popup));
        ASSERT_TRUE(Shown(popup->rewardButton)) << popup->categoryComplete << popup->shouldReward;
        Click(popup->rewardButton);
        Step(5);
        const auto& opened = platform::Platform::Current()->Browser()->Opened();
        ASSERT_EQ(opened.size(), before + 1);
        EXPECT_EQ(opened.back(), "https://example.org/dinosaur-prize");
        EXPECT_EQ(TrackingComponent::CurrentIntent(), AppPauseIntent::PromotionalURL);
        // The threshold of 5 would otherwise pay 50; a promo with a reward page gives the page in
        // place of the gems.
        EXPECT_EQ(App::player->gems, 40) << "a reward page pays no gems";
        EXPECT_TRUE(IsOpen(popup));
        // The window stays open, so the button has to be switched off or a second tap would open
        // the page again.
        EXPECT_FALSE(popup->rewardButton->interactable()) << "one tap per showing";
        engine::DestroyImmediate(&popup->gameObject());
    }
}

TEST_F(PromoPopupTest, RewardOfTheRunningQuizPaysItsGemsAndCloses) {
    dinos->questionsDataBlock = hbtest::PromoQuestionLines("Dinosaurs");
    SetProgress(2);
    App::player->gems = 10;
    // Has to come before the window opens: at threshold 2 the reward is offered only while the
    // promo's own quiz is the current one.
    StartPromoQuiz();
    // Held as a handle because the window closes by itself later and a plain pointer could dangle.
    engine::Ref<ZBLPromoCategoriesPopup> popup(Open(true, false, false));
    ASSERT_TRUE(IsOpen(popup));
    ASSERT_TRUE(popup->shouldReward);
    ASSERT_TRUE(Shown(popup->rewardButton));
    EXPECT_FALSE(Shown(popup->closeButton)) << "a reward to take: no close";
    Click(popup->rewardButton);
    // The second click stands for a double tap and must pay nothing: 10 + 20 = 30.
    Click(popup->rewardButton);
    // The gems are credited at the click, before any animation has run.
    EXPECT_EQ(App::player->gems, 30);
    RunFor(8);
    EXPECT_FALSE(IsOpen(popup)) << "closes when the gems have flown";
    EXPECT_EQ(App::player->gems, 30) << "paid once";
}

TEST_F(PromoPopupTest, TooFewCoinsOpenTheStoreAndTakeNothing) {
    meta->activeScene = SceneType::Lobby;
    // One coin short of the entry cost of 100.
    App::player->credits = engine::Decimal(99);
    engine::Ref<ZBLPromoCategoriesPopup> popup(Open(false, false));
    ASSERT_EQ(popup->entryCost(), 100);
    Click(popup->entryButton);
    Step(12);
    EXPECT_EQ(CurrencyController::GetBalance(), engine::Decimal(99));
    KVStoreProxy* store = nullptr;
    for (KVStoreProxy* s : engine::Object::FindObjectsOfType<KVStoreProxy>(true))
        if (s->gameObject().activeInHierarchy()) store = s;
    ASSERT_NE(store, nullptr) << "the store opens";
    EXPECT_TRUE(store->oocFlow);
    EXPECT_FALSE(IsOpen(popup));
    // The handle still points to an object although the window is not active: it was hidden, not
    // destroyed.
    ASSERT_TRUE(popup) << "kept while the store shows";
    // No payment, so no scene may be loaded.
    EXPECT_TRUE(meta->loads.empty());
    // The store's close brings the popup back with its promo.
    ASSERT_TRUE(store->onClose);
    // Calls the store's close callback directly, which is where the window's return is attached.
    store->onClose();
    Step(12);
    // Searched for again rather than read through the old handle, because what matters is that
    // some window is showing the promo.
    ZBLPromoCategoriesPopup* back = nullptr;
    for (ZBLPromoCategoriesPopup* p : engine::Object::FindObjectsOfType<ZBLPromoCategoriesPopup>(true))
        if (p->gameObject().activeInHierarchy()) back = p;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->currentPromo, dinos);
    EXPECT_FALSE(back->paidForEntryAlready);
    EXPECT_EQ(TextOf(back->nextLevelText), "Complete 2 levels to earn the next reward!");
}

TEST_F(PromoPopupTest, EnoughCoinsPayFlyAndLoadTheGameAfterTheFlight) {
    meta->activeScene = SceneType::Lobby;
    // Exactly the entry cost, so the comparison has to accept a balance equal to the price.
    App::player->credits = engine::Decimal(100);
    engine::Ref<ZBLPromoCategoriesPopup> popup(Open(false, false));
    ASSERT_TRUE(popup && popup->coinAnim);
    Click(popup->entryButton);
    // Charged at the click; the flight of the coins only shows it.
    EXPECT_EQ(CurrencyController::GetBalance(), engine::Decimal(0));
    ASSERT_NE(popup->coinAnim->GetParticles(), nullptr);
    ASSERT_TRUE(popup->coinAnim->GetParticles()->trailParticles);
    EXPECT_EQ(popup->coinAnim->GetParticles()->trailParticles->particleCount(), 10);
    // Inputs stay blocked until the load, so nothing else can be tapped between the payment and
    // the game.
    EXPECT_TRUE(UUI_EventsController::InputsDisabled());
    EXPECT_FALSE(popup->entryButton->interactable());
    // The load has to fall between 1.2 and 1.3 seconds after the click, which pins it to the end
    // of the flight.
    RunFor(1.2);
    EXPECT_TRUE(meta->loads.empty()) << "not before the flight ends";
    EXPECT_TRUE(UUI_EventsController::InputsDisabled());
    RunFor(0.1);
    EXPECT_EQ(meta->loads, (std::vector<SceneType>{SceneType::Game}));
    EXPECT_EQ(meta->immediateLoads, (std::vector<bool>{false}));
    EXPECT_FALSE(UUI_EventsController::InputsDisabled());
    // Entry type and shown promo are static, so they outlast the lobby scene and are there for the
    // game scene to read.
    EXPECT_EQ(ZBLMainController::entryType, ZBLMainControllerEntry::promoCategory);
    EXPECT_EQ(ZBLPromoCategoriesHandler::CurrentlyShownPromo, dinos);
    Step(2);
    // Both a destroyed and a hidden window are accepted.
    EXPECT_TRUE(!popup || !popup->gameObject().activeInHierarchy());
}

TEST_F(PromoPopupTest, PromoEndingWhileShownClosesAndReRollsFromTheChoice) {
    Save().setCurrentAvailableCategories(kOffer);
    for (bool fromChoice : {false, true}) {
        SCOPED_TRACE(fromChoice);
        // Removes choices from the pass before, so that one found at the end was opened by this
        // pass.
        for (ZBLCategorySelection* s : engine::Object::FindObjectsOfType<ZBLCategorySelection>(true))
            engine::DestroyImmediate(&s->gameObject());
        // Taken from the clock as it stands now, since the first pass leaves it four seconds
        // further on.
        dinos->timeEnd = DateTimeCheat::UtcNow().AddSeconds(3);
        engine::Ref<ZBLPromoCategoriesPopup> popup(Open(true, fromChoice));
        ASSERT_TRUE(IsOpen(popup));
        // The last digit of the seconds is left open because time may pass while the window comes
        // in.
        EXPECT_NE(TextOf(popup->timerText).find("Event ends : 0d 00h 00m 0"), std::string::npos)
            << TextOf(popup->timerText);
        // Puts the clock one second past the end; the following frames let the window's timer
        // notice it and close.
        engine::WallClock::SetFixed(DateTimeCheat::UtcNow().AddSeconds(4));
        Step(40);
        EXPECT_FALSE(IsOpen(popup));
        bool selection = false;
        for (ZBLCategorySelection* s : engine::Object::FindObjectsOfType<ZBLCategorySelection>(true))
            selection = selection || s->gameObject().activeInHierarchy();
        EXPECT_EQ(selection, fromChoice) << "the choice is rolled again only when opened from it";
    }
}

TEST_F(PromoPopupTest, TimerWritesDaysPlainAndTheRestWithTwoDigits) {
    // 5 * 3600 + 3 * 60 + 9 seconds split into 05h 03m 09s, and the days read 0 without padding.
    dinos->timeEnd = DateTimeCheat::UtcNow().AddSeconds(5 * 3600 + 3 * 60 + 9);
    ZBLPromoCategoriesPopup* popup = Open(false, false);
    EXPECT_EQ(TextOf(popup->timerText), "Event ends : 0d 05h 03m 09s");
    dinos->timeEnd = DateTimeCheat::UtcNow().AddDays(12).AddSeconds(61);
    // Updates the text directly instead of waiting for the timer; the end is read from the promo
    // again, so the new time shows. The 61 seconds beyond twelve days give 01m 01s.
    popup->UpdateTime();
    EXPECT_EQ(TextOf(popup->timerText), "Event ends : 12d 00h 01m 01s");
}

TEST_F(PromoPopupTest, OpeningMakesThePromoStyleCurrent) {
    auto base = std::make_shared<ZBLHotSwapLookup>();
    engine::GameObject* go = engine::GameObject::Create("HotSwapper");
    // Kept inactive while the component is added and filled, so that it starts up with its lookups
    // already in place.
    go->SetActive(false);
    auto& switcher = go->AddComponent<HBHotSwapperManager>();
    // Current and default are the same at first, so the final check can hold only if opening the
    // window switched the style.
    switcher.defaultLookup = switcher.currentLookup = base;
    switcher.lookupDictionaryItems.push_back({"default", base});
    go->SetActive(true);
    Step(1);
    dinos->buttonStyle = "green";
    ZBLPromoCategoriesPopup* popup = Open(false, false);
    ASSERT_TRUE(IsOpen(popup));
    auto style = switcher.GetDicLookup("Dinosaurs");
    // The style is registered under the promo's name. Checked for null first, or two nulls would
    // compare equal below.
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(switcher.currentLookup, style);
}

TEST_F(PromoPopupTest, WithoutAPromoTheWindowCloses) {
    engine::Ref<ZBLPromoCategoriesPopup> popup(meta->ShowUGUIMonolith<ZBLPromoCategoriesPopup>(false));
    ASSERT_TRUE(popup);
    Step(12);
    // A window not yet set up stays open, so it is the setup without a promo that closes it.
    ASSERT_TRUE(IsOpen(popup));
    popup->SetupWithPromo(nullptr, false, false, true, false);
    Step(3);
    EXPECT_FALSE(IsOpen(popup));
}

}  // namespace
}  // namespace promo_test
