// A special category on one device against the stand-in back-end serving the
// sample catalogue and its art: the events list shows the promo with its
// downloaded icon, its window takes the entry in the lobby, the game scene
// plays it in the promo's style with its question pictures, and the first
// reward threshold pays its gems.
#include <httplib.h>

#include <filesystem>
#include "ui/windows/MXRWindow.h"
#include <fstream>
#include <sstream>
#include <optional>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/object/Transform.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/EventListItem.h"
#include "events/framework/KVEventsListPopup.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "events/trivia/ZBLPromoCategoriesPopup.h"
#include "events/trivia/ZBLPromoCategoriesProxyEventHandler.h"
#include "tests/e2e/MainRoadFixture.h"
#include "trivia/progression/ZBLLevelCompleteV2.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuestionButton.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "ui/themes/HBHotSwapperManager.h"
#include "ui/themes/ZBLHotSwapLookup.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/widgets/lobby/UnlockableUILeagues.h"
#include "HbTestPaths.h"

namespace e2e {
namespace {

using engine::Json;

constexpr int kStartLevel = 8;
constexpr int kStartCoins = 1000;
constexpr int kStartGems = 30;
// Has to agree with the catalogue served: the window shows it as the entry cost, and the balance
// checks subtract it.
constexpr int kEntry = 100;
constexpr int kWinCoins = 150;  // the main title's fixed quiz reward
// The gems of the first threshold, shown as "x20" in the window.
constexpr int kFirstReward = 20;

class SpecialCategoryRoad : public DeviceTest {
protected:
    void SetUp() override {
        // Set before the base set-up; ShotFolder also builds its path from it.
        road = "special-category";
        DeviceTest::SetUp();
    }
    std::filesystem::path ShotFolder() const override {
        return std::filesystem::path(HB_BINARY_DIR) / "screenshots" / road;
    }
    void ServeSampleCatalogue() {
        // The catalogue is passed on as raw text, without being parsed here.
        std::ifstream file(hbtest::BackendProcess::DefaultPromosFile());
        std::stringstream body;
        body << file.rdbuf();
        httplib::Client client(backend.Host(), backend.Port());
        auto res = client.Put("/test/special_categories", body.str(), "application/json");
        // A fatal failure leaves just this helper, so the caller wraps the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well. The answer itself is checked before
        // its status is read.
        ASSERT_TRUE(res) << "no answer from the back-end";
        ASSERT_EQ(res->status, 200) << res->body;
    }
    // The downloaded picture under `name`, when it is no stand-in.
    static ZBLPromoCategoriesHandler::SpritePtr Downloaded(const std::string& name) {
        ZBLPromoCategoriesHandler* handler = ZBLPromoCategoriesHandler::Instance();
        if (!handler) return nullptr;
        // Uses find, not the index operator, so that asking for a picture does not add an empty
        // entry to the handler's cache.
        auto it = handler->cachedLoadedSprites.find(name);
        // The generic icon counts as not arrived. Without this, the waits would end on the
        // placeholder and the later sprite comparisons would fail.
        if (it == handler->cachedLoadedSprites.end() || !it->second || it->second == handler->genericIcon) return nullptr;
        return it->second;
    }
    static Json Progress() {
        // With nothing stored yet this gives an empty object, so the result can be compared either
        // way.
        return engine::ParseJson(engine::PlayerPrefs::GetString(ZBLPromoCategoriesHandler::kProgressKey, "{}"));
    }
};

TEST_F(SpecialCategoryRoad, PaysForAPromoInTheLobbyAndCollectsItsFirstReward) {
    PreparedPlayer start;
    start.level = kStartLevel;
    start.coins = kStartCoins;
    start.gems = kStartGems;
    start.device = "an-e2e-special-category";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    // Category 12 starts with one level done. The quiz below makes it two, which reaches the first
    // reward after a single game.
    engine::PlayerPrefs::SetString(ZBLPromoCategoriesHandler::kProgressKey, "{\"12\": 1}");
    // A returning player at this level has seen the leagues unlock already.
    CPlayerPrefs::SetBool(UnlockableUILeagues::kUnlockShownKey, true);
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    // Served before Boot, so the starting app already finds the catalogue on the back-end.
    ASSERT_NO_FATAL_FAILURE(ServeSampleCatalogue());
    ASSERT_TRUE(Boot());

    // ---- the catalogue and its art arrive ----
    ASSERT_TRUE(RunUntil(
        [] {
            // The handler is looked up on each check, as it may not exist yet while the app
            // starts.
            ZBLPromoCategoriesHandler* h = ZBLPromoCategoriesHandler::Instance();
            return h && h->IsActivePromo("Dinosaurs") && Downloaded("dinosaurs.png") &&
                   Downloaded("dinosaurs_gameplay.png") && Downloaded("dinosaurs_popup.png") && Downloaded("DINO-0001");
        },
        30.0))
        << "the promo or its pictures never arrived";
    ZBLPromoCategoriesHandler* handler = ZBLPromoCategoriesHandler::Instance();
    // Kept for the list and the window below, which must show this same sprite object and not just
    // a similar picture.
    const auto icon = Downloaded("dinosaurs.png");
    EXPECT_FLOAT_EQ(icon->nativeSize().x, 300);
    EXPECT_FLOAT_EQ(Downloaded("DINO-0001")->nativeSize().x, 480) << "PNG data under the .jpg name";
    EXPECT_FALSE(handler->IsActivePromo("Ocean Life")) << "its campaign keeps it out";
    ASSERT_TRUE(CloseNewMissionPopup());
    // The leagues unlock plays over the lobby first, as it does for any player reaching this level.
    RunWithIo(0.5);
    // With no such object, or none animating, this passes at once. The half second before it gives
    // the animation time to start.
    ASSERT_TRUE(RunUntil(
        [] {
            for (UnlockableUILeagues* l : engine::Object::FindObjectsOfType<UnlockableUILeagues>())
                if (l->animationRunning) return false;
            return true;
        },
        10.0));
    ASSERT_TRUE(Shot("01-lobby"));

    // ---- EVENTS lists the promo with its downloaded icon ----
    ASSERT_TRUE(TapLabelled("EVENTS")) << VisibleLabels();
    KVEventsListPopup* list = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (list = Open<KVEventsListPopup>()) != nullptr; }, 5.0));
    EventListItemContentPromoCategories* row = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Rows that are not active are passed over; if several are active, the last one found
            // is kept.
            for (auto* r : engine::Object::FindObjectsOfType<EventListItemContentPromoCategories>())
                if (r->gameObject().activeInHierarchy()) row = r;
            return row != nullptr;
        },
        5.0))
        << "no special category row; labels: " << VisibleLabels();
    EXPECT_EQ(TextOf(row->text), "Complete levels in\nthe Dinosaurs category\nfor unique rewards!");
    ASSERT_TRUE(row->specialCatImage);
    EXPECT_EQ(row->specialCatImage->sprite(), icon);
    EventListItem* item = nullptr;
    // The row is the content of a list item, so the search starts at its own object and climbs the
    // parents to the first EventListItem. At the root t becomes null, and the assertion below
    // reports the missing item.
    for (engine::Transform* t = &row->transform(); t && !item; t = t->parent())
        item = t->gameObject().GetComponent<EventListItem>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(TextOf(item->titleText), "DINOSAUR WEEK");
    ASSERT_TRUE(Shot("02-events-list"));

    // ---- the unpaid popup ----
    ASSERT_TRUE(item->button);
    ASSERT_TRUE(TapCentreOf(item->button->gameObject()));
    ZBLPromoCategoriesPopup* popup = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (popup = Open<ZBLPromoCategoriesPopup>()) != nullptr; }, 5.0))
        << "no promo window; labels: " << VisibleLabels();
    EXPECT_FALSE(popup->paidForEntryAlready);
    EXPECT_EQ(popup->categoryImage->sprite(), icon);
    EXPECT_EQ(TextOf(popup->titleText), "DINOSAUR WEEK");
    EXPECT_EQ(TextOf(popup->sliderTicks[0]->rewardText), "x20");
    EXPECT_EQ(TextOf(popup->sliderTicks[1]->rewardText), "x50");
    // The catalogue gives this promo two thresholds, so the third tick stays hidden.
    EXPECT_FALSE(popup->sliderTicks[2]->gameObject().activeSelf());
    // Only the start of the countdown is compared, since the smaller units keep running.
    EXPECT_EQ(TextOf(popup->timerText).rfind("Event ends : 13d ", 0), 0u) << TextOf(popup->timerText);
    EXPECT_EQ(TextOf(popup->entryCostText), std::to_string(kEntry));
    // One level is stored and the first threshold lies at two, which leaves one.
    EXPECT_EQ(TextOf(popup->nextLevelText), "Complete 1 level to earn the next reward!");
    EXPECT_TRUE(popup->playbuttonLobbyGroup->activeInHierarchy());
    ASSERT_TRUE(Shot("03-promo-popup"));

    // ---- PLAY: the coins fly, then the game scene in the promo's style ----
    ASSERT_TRUE(TapButton(popup->entryButton));
    // The price is taken at the tap and not when the coins land: 1000 - 100 = 900.
    EXPECT_EQ(Coins(), kStartCoins - kEntry);
    RunWithIo(0.5);
    ASSERT_TRUE(Shot("04-coins-flying", false));
    // The scene's name only has to begin with "Game". The gameplay UI must exist too, as the
    // checks below read from it.
    ASSERT_TRUE(RunUntil([&] { return ActiveScene().rfind("Game", 0) == 0 && ZBLGameplayUI::Instance(); }, 20.0))
        << "the game scene did not open; scene " << ActiveScene();
    ASSERT_TRUE(RunUntil([&] { return Open<ZBLQuestionComplete>() && ButtonLabelled("START QUIZ"); }, 15.0))
        << "no intro; labels: " << VisibleLabels();
    ASSERT_TRUE(Shot("05-intro"));
    ASSERT_TRUE(TapLabelled("START QUIZ"));
    ZBLQuestionButton* right = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            right = RightAnswerButton();
            // quizStartTime stays at MinValue until the quiz clock starts. Waiting for it keeps
            // the test from tapping before the answers are revealed.
            return right && Quiz() && Quiz()->currentGameplayState->quizStartTime != engine::DateTime::MinValue;
        },
        20.0))
        << "no promo question; labels: " << VisibleLabels();
    ASSERT_NE(Quiz(), nullptr);
    EXPECT_EQ(Quiz()->quizCategory, "Dinosaurs");
    // The loop below plays exactly this many questions.
    EXPECT_EQ(Quiz()->quizLength, 3);
    HBHotSwapperManager* styles = HBHotSwapperManager::Instance();
    ASSERT_NE(styles, nullptr);
    // The cast gives null for a lookup of another type, and the assertion stops the test before
    // the pointer is used.
    auto promoStyle = std::dynamic_pointer_cast<ZBLHotSwapLookup>(styles->GetDicLookup("Dinosaurs"));
    ASSERT_NE(promoStyle, nullptr);
    EXPECT_EQ(styles->currentLookup, promoStyle);
    EXPECT_EQ(promoStyle->gameplayBackground, Downloaded("dinosaurs_gameplay.png"));
    auto* face = right->GetComponent<engine::Image>();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->sprite(), styles->GetDicSprite("green_answer_button_regular")) << "green answer buttons";
    // The child is searched first and its object taken only if found, so a missing backdrop fails
    // the assertion below and is not dereferenced.
    engine::GameObject* backdrop = ZBLGameplayUI::Instance()->transform().Find("Backdrop") ?
        &ZBLGameplayUI::Instance()->transform().Find("Backdrop")->gameObject() : nullptr;
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->GetComponent<engine::Image>()->sprite(), Downloaded("dinosaurs_gameplay.png"));

    // ---- three promo questions answered right; the first shows its picture ----
    ASSERT_NE(Quiz()->currentQuestionData, nullptr);
    EXPECT_EQ(Quiz()->currentQuestionData->questionID, "DINO-0001");
    ZBLGameplayUI* ui = ZBLGameplayUI::Instance();
    // Both the group and its visibility are checked, as the picture is compared right after.
    ASSERT_TRUE(ui->questionImageGroup && ui->questionImageGroup->activeInHierarchy()) << "the picture form";
    EXPECT_EQ(ui->questionImage->sprite(), Downloaded("DINO-0001"));
    // Each round waits for the answers, taps the right one, waits until the quiz has recorded it
    // and moves on. A question that stalls is named by the trace.
    for (int q = 1; q <= 3; ++q) {
        SCOPED_TRACE("question " + std::to_string(q));
        ZBLQuestionButton* answer = nullptr;
        ASSERT_TRUE(RunUntil(
            [&] {
                // Found again on each check, because the right button can change from one question
                // to the next.
                answer = RightAnswerButton();
                return answer && Quiz()->currentGameplayState->quizStartTime != engine::DateTime::MinValue;
            },
            15.0))
            << "the answers were not revealed; labels: " << VisibleLabels();
        ASSERT_TRUE(Shot("06-question-" + std::to_string(q)));
        // The recorded answer is recognised by this list growing. In the round that takes it from
        // one entry to two, back() is the answer just given.
        const size_t before = Quiz()->previousQuestions.size();
        ASSERT_TRUE(TapCentreOf(answer->gameObject()));
        ASSERT_TRUE(RunUntil([&] { return Quiz() && Quiz()->previousQuestions.size() > before; }, 2.0));
        EXPECT_TRUE(Quiz()->previousQuestions.back().answeredCorrectly());
        // The NEXT QUESTION screen comes between questions. After the third, the reward window is
        // expected instead.
        if (q < 3) {
            ASSERT_TRUE(RunUntil([&] { return Open<ZBLQuestionComplete>() && ButtonLabelled("NEXT QUESTION"); }, 15.0))
                << "no between screen; labels: " << VisibleLabels();
            ASSERT_TRUE(TapLabelled("NEXT QUESTION"));
        }
    }

    // ---- the end of the quiz offers the reward; COLLECT flies the gems ----
    ZBLPromoCategoriesPopup* reward = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            reward = Open<ZBLPromoCategoriesPopup>();
            return reward && reward->rewardButton && reward->rewardButton->gameObject().activeInHierarchy();
        },
        15.0))
        << "no reward window; labels: " << VisibleLabels();
    EXPECT_TRUE(reward->shouldReward);
    // With the close button hidden, the player leaves this window by collecting.
    EXPECT_FALSE(reward->closeButton->gameObject().activeSelf());
    // The stored count has gone from 1 to 2 before COLLECT is tapped, so the progress does not
    // depend on the reward being taken.
    EXPECT_EQ(Progress(), (Json{{"12", 2}}));
    ASSERT_TRUE(Shot("07-reward-popup"));
    const int gemsBefore = App::Player()->gems;
    ASSERT_TRUE(TapButton(reward->rewardButton));
    // Paid at the tap, ahead of the flight. The balance is compared with the one read just before,
    // so gems earned earlier in the quiz do not matter.
    EXPECT_EQ(App::Player()->gems, gemsBefore + kFirstReward);
    RunWithIo(0.4);
    ASSERT_TRUE(Shot("08-gems-flying", false));
    ASSERT_TRUE(RunUntil([&] { return Open<ZBLPromoCategoriesPopup>() == nullptr; }, 10.0)) << "the popup stayed";

    // ---- the quiz ends as usual, still in the promo's style ----
    ASSERT_TRUE(RunUntil(
        [&] { return Open<ZBLLevelCompleteV2>() || (Open<ZBLQuestionComplete>() && ButtonLabelled("CONTINUE")); },
        15.0))
        << "no end of the quiz; labels: " << VisibleLabels();
    // The quiz may already have reached the level-complete screen; CONTINUE is tapped only if it
    // has not.
    if (!Open<ZBLLevelCompleteV2>()) { ASSERT_TRUE(TapLabelled("CONTINUE")); }
    ZBLLevelCompleteV2* complete = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (complete = Open<ZBLLevelCompleteV2>()) != nullptr; }, 10.0))
        << "no level complete; labels: " << VisibleLabels();
    ASSERT_TRUE(WinButtonsReady(*complete));
    // Compared with the style object kept from the first question, so a switch back to the default
    // would show.
    EXPECT_EQ(HBHotSwapperManager::Instance()->currentLookup, promoStyle) << "the level-complete screen keeps it";
    ASSERT_TRUE(Shot("09-level-complete"));

    // 1000 - 100 + 150 = 1050: the entry is paid once and the quiz reward comes on top.
    EXPECT_EQ(Coins(), kStartCoins - kEntry + kWinCoins);
    // The promo's gems were paid once; the level may pay gems of its own (a level-up), counted alike.
    const std::vector<Json> awards = tracker.Data("NonCoin Award");
    std::string promoType;
    int promoAwards = 0;
    for (const Json& a : awards)
        if (a.value("Source", "") == "Special Category 'Dinosaurs' Tier 1") {
            ++promoAwards;
            // The award type is learned from the promo's own event, so the sum below counts awards
            // of that type and no others.
            promoType = a.value("Type", "");
            // An event without an amount gives an empty optional, which differs from 20 and fails.
            EXPECT_EQ(NumberIn(a, "Amount"), std::optional<double>(kFirstReward));
        }
    EXPECT_EQ(promoAwards, 1) << engine::Dump(Json(awards));
    double gemAwards = 0;
    // The balance must match what was tracked. With the promo alone it is 30 + 20 = 50; a level-up
    // paying 5 more would make both sides 55.
    for (const Json& a : awards)
        if (a.value("Type", "") == promoType) gemAwards += NumberIn(a, "Amount").value_or(0);
    EXPECT_EQ(App::Player()->gems, kStartGems + static_cast<int>(gemAwards)) << engine::Dump(Json(awards));
    // A lower bound of 50 that does not rely on the tracked events.
    EXPECT_GE(App::Player()->gems, kStartGems + kFirstReward);
    // Read again after the quiz has ended, to show that the finished level was counted once.
    EXPECT_EQ(Progress(), (Json{{"12", 2}}));
    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
}

}  // namespace
}  // namespace e2e
