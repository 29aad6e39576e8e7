// One quiz under the premium title's behaviour, which ends on the card-game
// level-complete window: a returning player at level 9 plays the main title's
// content to its last right answer, opens the chest, picks a card whose
// multiplier the controller pays once, sees the post-reward layout with the
// mission, leaves through the menu and back, and pays the next level's entry,
// after which the category selection opens in the same scene. Every screen
// is photographed under e2e-shots/card-game/.
#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "core/util/ButtonPlayGame.h"
#include "core/util/TweenCoinsText.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/KVFeatureMenu.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/WDMMetaGameBehavior.h"
#include "offers/freebies/ZBLFreebiesPopup.h"
#include "tests/e2e/MainRoadFixture.h"
#include "trivia/progression/ZBLLevelComplete.h"
#include "trivia/progression/ZBLMissionsManager.h"
#include "trivia/progression/ZBLPickerGameButton.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuizProgress.h"

namespace e2e {
namespace {

constexpr int kStartLevel = 9;
constexpr int kStartCoins = 1000;
constexpr int kStartStars = 300;
const engine::DateTime kMorning(2026, 5, 14, 9, 0, 0, engine::DateTimeKind::Local);
// 2026-05-14 00:00 as seconds since 1970-01-01 00:00: the mission was given today.
constexpr const char* kTodayMidnight = "1778716800";
// "Answer 25 Questions" of the packaged mission list, at 0 and already shown.
constexpr int kMissionIndex = 5;

class CardGameRoad : public DeviceTest {
protected:
    void SetUp() override {
        road = "card-game";
        wallClockStart = kMorning;
        DeviceTest::SetUp();
    }

    static long long Counted(const engine::Ref<TweenCoinsText>& text) {
        return text ? text->CurrentTextValue().ToLong() : -1;
    }
    static bool Shows(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    template <class T>
    static bool Shows(const engine::Ref<T>& c) {
        return c && c->gameObject().activeInHierarchy();
    }
    // The window's next button once its scale-in ended and a tap reaches it.
    static bool NextReady(ZBLLevelComplete& w) {
        return w.settled() && w.postMinigameNextButton && w.postMinigameNextButton->IsInteractable() &&
               w.postMinigameNextButtonParent && w.postMinigameNextButtonParent->localScale().x > 0.999f &&
               Tappable(w.postMinigameNextButton->gameObject());
    }
    // The "Coins Spent" events' sources, as the tracker got them.
    std::vector<std::string> SpendSources() const {
        std::vector<std::string> out;
        for (const engine::Json& data : tracker.Data("Coins Spent")) out.push_back(engine::Dump(data));
        return out;
    }
};

TEST_F(CardGameRoad, PicksACardAndPlaysOn) {
    PreparedPlayer start;
    start.level = kStartLevel;
    start.coins = kStartCoins;
    start.stars = kStartStars;
    start.device = "an-e2e-card-game-road";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    engine::PlayerPrefs::SetString(ZBLMissionsManager::PP_MISSIONS_KEY,
                                   std::string(R"({"index":)") + std::to_string(kMissionIndex) +
                                       R"(,"progress":0,"startDate":")" + kTodayMidnight +
                                       R"(","gemRewardDate":"0","shown":true,"category":""})");
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    ASSERT_TRUE(Boot());
    // The premium title's behaviour on the main title's content (the premium
    // title has no packaged questions of its own yet).
    App::myBehavior->metaGameBehavior = std::make_shared<WDMMetaGameBehavior>();
    ASSERT_FALSE(MetaGameBehavior::Current().IsV2LevelComplete());
    ASSERT_EQ(App::Player()->level(), kStartLevel);
    ZBLMissionsManager* missions = ZBLMissionsManager::Instance();
    ASSERT_NE(missions, nullptr);
    ASSERT_EQ(missions->missionIndex, kMissionIndex);
    ASSERT_TRUE(CloseNewMissionPopup());

    // ---- the lobby's paid entry, the category, the intro ----
    ButtonPlayGame* play = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (play = PlayButtonOnScreen()) != nullptr; }, 10.0))
        << "no tappable play button in the lobby; labels: " << VisibleLabels();
    ASSERT_TRUE(Shot("01-lobby"));
    const int firstCost = ZBLDataParser::Econ().dynamicQuizEntryCost();
    ASSERT_TRUE(TapCentreOf(play->gameObject()));
    EXPECT_EQ(Coins(), kStartCoins - firstCost);
    ZBLCategorySelection* selection = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (selection = Open<ZBLCategorySelection>()) != nullptr; }, 15.0))
        << "no category selection; labels: " << VisibleLabels();
    ASSERT_FALSE(selection->currentCategories.empty());
    const std::string played = selection->currentCategories.front().categoryName;
    ASSERT_TRUE(RunUntil([&] { return ButtonLabelled(played) != nullptr; }, 10.0)) << VisibleLabels();
    ASSERT_TRUE(TapLabelled(played));
    ASSERT_TRUE(RunUntil([&] { return Open<ZBLQuestionComplete>() && ButtonLabelled("START QUIZ"); }, 10.0))
        << "no intro; labels: " << VisibleLabels();
    ASSERT_TRUE(TapLabelled("START QUIZ"));

    // ---- the quiz, to its last right answer ----
    std::string next;
    for (int q = 1; next != "CONTINUE"; ++q) {
        SCOPED_TRACE("question " + std::to_string(q));
        ASSERT_LE(q, 10) << "the quiz never ended";
        ASSERT_TRUE(AnswerRightUntilNext(next, 15.0));
        ASSERT_TRUE(TapLabelled(next));
    }
    ZBLQuizProgress* quiz = Quiz();
    ASSERT_NE(quiz, nullptr);
    const int points = quiz->totalPointsGained();
    ASSERT_GT(points, 0);

    // ---- the card-game window: the closed chest and the base rewards ----
    ZBLLevelComplete* w = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (w = Open<ZBLLevelComplete>()) != nullptr; }, 10.0))
        << "the card-game window did not open; labels: " << VisibleLabels();
    ASSERT_TRUE(RunUntil([&] { return Tappable(w->pregameOpenButton->gameObject()); }, 5.0));
    EXPECT_EQ(App::Player()->level(), kStartLevel + 1);
    EXPECT_EQ(Coins(), kStartCoins - firstCost) << "nothing paid before a card is picked";
    EXPECT_EQ(App::Player()->stars(), kStartStars);
    const int baseCoins = quiz->GetQuizBaseReward();
    const auto& tiers = ZBLDataParser::Econ().variableMultipliers;
    const int tier = tiers.at(static_cast<size_t>(quiz->starMultiplierIndex));
    EXPECT_TRUE(Shows(w->closedChestImage));
    EXPECT_EQ(Counted(w->pregameCointext), baseCoins);
    EXPECT_EQ(Counted(w->pregameStarText), tier * points);
    ASSERT_TRUE(Shot("02-chest"));

    // ---- a tap opens the chest; three cards fly out ----
    ASSERT_TRUE(TapCentreOf(w->pregameOpenButton->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return w->gameButtons.size() == 3 && Shows(w->minigameOpenText); }, 5.0))
        << "the cards were not dealt; labels: " << VisibleLabels();
    RunWithIo(0.4);  // the last card and the caption settle
    EXPECT_FALSE(Shows(w->closedChestImage));
    ASSERT_TRUE(Shot("03-cards"));

    // ---- a card is picked: its multiplier is paid once, then counted ----
    auto [card, m] = w->gameButtons.front();
    ASSERT_TRUE(card);
    ASSERT_TRUE(TapCentreOf(card->gameObject()));
    const long long paidCoins = kStartCoins - firstCost + static_cast<long long>(baseCoins) * m;
    const int paidStars = kStartStars + points * m * tier;
    EXPECT_EQ(quiz->selectedMulitplier, m);
    EXPECT_TRUE(quiz->hasCollectedChest);
    EXPECT_EQ(Coins(), paidCoins) << "paid at the pick, before the counting";
    EXPECT_EQ(App::Player()->stars(), paidStars);
    RunWithIo(1.0);
    EXPECT_TRUE(card->revealed());
    for (const auto& dealt : w->gameButtons) EXPECT_FALSE(dealt.first->myButton()->IsInteractable());

    // ---- the post-reward layout with the mission and NEXT LEVEL ----
    ASSERT_TRUE(RunUntil([&] { return NextReady(*w); }, 20.0)) << "no next button; labels: " << VisibleLabels();
    EXPECT_TRUE(Shows(w->missionsParent));
    EXPECT_EQ(TextOf(w->postMiniMissionDescText), "Answer 25 Questions");
    EXPECT_EQ(TextOf(w->postMinigameNextGameText), "NEXT LEVEL");
    const int secondCost = ZBLDataParser::Econ().dynamicQuizEntryCost();
    EXPECT_EQ(TextOf(w->postMinigameTryAgainCost), std::to_string(secondCost));
    EXPECT_EQ(Counted(w->postMinigameStarCount), paidStars);
    EXPECT_EQ(Coins(), paidCoins);
    ASSERT_TRUE(Shot("04-post-reward"));

    // ---- home opens the menu; CLOSE brings the window back in its final state ----
    ASSERT_TRUE(TapButton(w->homeButton));
    KVFeatureMenu* menu = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            menu = Open<KVFeatureMenu>();
            return menu && menu->closeButton && Tappable(menu->closeButton->gameObject());
        },
        5.0))
        << "home opened no menu; labels: " << VisibleLabels();
    RunWithIo(0.5);
    ASSERT_TRUE(Shot("05-menu"));
    ASSERT_TRUE(TapButton(menu->closeButton));
    ZBLLevelComplete* again = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (again = Open<ZBLLevelComplete>()) != nullptr && again->settled(); }, 5.0))
        << "closing the menu did not bring the window back; labels: " << VisibleLabels();
    EXPECT_TRUE(again->gameButtons.empty()) << "no second deal";
    EXPECT_FALSE(Shows(again->chestGroup));
    ASSERT_TRUE(RunUntil([&] { return NextReady(*again); }, 2.0)) << "the final state did not show at once";
    EXPECT_EQ(Coins(), paidCoins) << "the reopened window pays nothing";
    EXPECT_EQ(App::Player()->stars(), paidStars);
    ASSERT_TRUE(Shot("06-reopened"));

    // ---- NEXT LEVEL pays the entry; 1.25 s later the category selection opens ----
    const size_t spendsBefore = SpendSources().size();
    const double tappedAt = Now();
    ASSERT_TRUE(TapButton(again->postMinigameNextButton));
    EXPECT_EQ(Coins(), paidCoins - secondCost);
    const std::vector<std::string> spends = SpendSources();
    ASSERT_EQ(spends.size(), spendsBefore + 1) << "one debit";
    EXPECT_NE(spends.back().find("ZBLQuizEntry"), std::string::npos) << spends.back();
    RunWithIo(1.0);
    EXPECT_NE(Open<ZBLLevelComplete>(), nullptr) << "the window left before 1.25 s";
    // The restarted quiz tries its popups first: the freebies ladder may come
    // before the selection; the player closes it.
    ZBLCategorySelection* nextSelection = nullptr;
    bool freebiesClosed = false;
    int closeTaps = 0;
    double nextCloseTap = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (ZBLFreebiesPopup* freebies = Open<ZBLFreebiesPopup>();
                freebies && freebies->closeBtn && freebies->closeBtn->IsInteractable() &&
                Tappable(freebies->closeBtn->gameObject()) && Now() >= nextCloseTap) {
                EXPECT_GE(Now() - tappedAt, ZBLLevelComplete::kNextQuizDelay - 1e-6);
                freebiesClosed = static_cast<bool>(TapCentreOf(freebies->closeBtn->gameObject()));
                ++closeTaps;
                nextCloseTap = Now() + 0.5;
            }
            nextSelection = Open<ZBLCategorySelection>();
            return nextSelection && !Open<ZBLFreebiesPopup>();
        },
        10.0))
        << "no category selection after NEXT LEVEL; freebies " << (Open<ZBLFreebiesPopup>() != nullptr) << " close "
        << (Open<ZBLFreebiesPopup>() && Open<ZBLFreebiesPopup>()->closeBtn) << " tappable "
        << (Open<ZBLFreebiesPopup>() && Open<ZBLFreebiesPopup>()->closeBtn &&
            Tappable(Open<ZBLFreebiesPopup>()->closeBtn->gameObject()))
        << " interactable "
        << (Open<ZBLFreebiesPopup>() && Open<ZBLFreebiesPopup>()->closeBtn &&
            Open<ZBLFreebiesPopup>()->closeBtn->IsInteractable())
        << " closed " << freebiesClosed << " taps " << closeTaps << " selection " << (Open<ZBLCategorySelection>() != nullptr)
        << "; labels: " << VisibleLabels();
    EXPECT_GE(Now() - tappedAt, ZBLLevelComplete::kNextQuizDelay - 1e-6);
    EXPECT_EQ(ActiveScene(), "Game") << "the next quiz starts in the same scene";
    EXPECT_EQ(ZBLLevelComplete::lastLevelCompleteAnimShownAt, -1);
    RunWithIo(1.0);
    ASSERT_TRUE(Shot("07-next-selection"));

    // ---- the run's outcome ----
    EXPECT_EQ(Coins(), kStartCoins - firstCost - secondCost + static_cast<long long>(baseCoins) * m);
    EXPECT_EQ(App::Player()->stars(), kStartStars + points * m * tier);
    EXPECT_EQ(App::Player()->level(), kStartLevel + 1);
    EXPECT_EQ(missions->missionIndex, kMissionIndex) << "no mission paid in this run";
    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step));
    EXPECT_EQ(shots.size(), 7u);
}

}  // namespace
}  // namespace e2e
