// How a quiz is entered: the three-category offer, kept in the trivia save
// until a category is chosen, its staleness check and reroll, and the
// low-gem video offer.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <fmt/format.h>

#include "core/app/App.h"
#include "core/app/CompanyDevices.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/app/TrackerManager.h"
#include "core/persistence/PlayerProperties.h"
#include "engine/random/Random.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/render/TextTypes.h"
#include "engine/text/Decimal.h"
#include "events/framework/KVEventHandler.h"
#include "events/framework/KavelinEventsController.h"
#include "events/trivia/ZBLCrazyCategoriesEventHandler.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/AdsManager.h"
#include "services/AdsUIController.h"
#include "services/KVRewardedVideoPopup.h"
#include "store/screens/GameStoreManager.h"
#include "store/screens/KVStoreProxy.h"
#include "store/purchases/PurchaseProxy.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLHintReminderController.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "trivia/quiz/ZBLMainController.h"
#include "ui/windows/MXRWindow.h"
#include "ui/themes/HBHotSwapperManager.h"
#include "ui/windows/KVMessagePopup.h"

namespace {

// Caps how many offered categories ApplyTestDeviceCategories may replace.
constexpr int kOfferSlots = 3;

// Null while the parser or its save does not exist, so callers must test it. The parser keeps
// ownership of the object.
ZBLPlayerPersistenceManager* Save() {
    ZBLDataParser* parser = ZBLDataParser::Instance();
    return parser ? parser->playerPersistance.get() : nullptr;
}

// Zero padding keeps the text at the 20 characters ParseUtc insists on. The two must be changed
// together, or a stored stamp can no longer be read back.
std::string FormatUtc(const engine::DateTime& t) {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(),
                       t.Second());
}

// Only the exact "yyyy-MM-ddTHH:mm:ssZ" form is accepted.
bool ParseUtc(const std::string& text, engine::DateTime& out) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char z = 0;
    int used = 0;
    // The seven conversions are six numbers and the final letter; %n is not included in the result
    // of sscanf. It records how far the scan got, and requiring 20 there as well as in the size
    // leaves no unread text at the end.
    if (text.size() != 20 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%n", &y, &mo, &d, &h, &mi, &s, &z, &used) != 7 ||
        z != 'Z' || used != 20)
        return false;
    // A coarse check, in which day 31 passes for every month. The date is then built and read
    // back, and a day that the month does not have no longer matches. The output stays untouched
    // on failure.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || y < 1) return false;
    const engine::DateTime t(y, mo, d, h, mi, s, engine::DateTimeKind::Utc);
    if (t.Year() != y || t.Month() != mo || t.Day() != d) return false;  // 30 February and the like
    out = t;
    return true;
}

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

// Kept in the prefs, so the note made at the end of one quiz is still there at the next entry,
// even after a restart.
bool ZBLMainController::spentGemsLastQuiz() { return CPlayerPrefs::GetBool(spentGemsKey, false); }

void ZBLMainController::setSpentGemsLastQuiz(bool value) { CPlayerPrefs::SetBool(spentGemsKey, value); }

// Reports just whether an offer could be made; Init reads the offer itself from the trivia save
// afterwards. A first failure is retried once with a rebuilt availability list, and a second one
// is final.
bool ZBLMainController::GetNewCategories(const std::optional<std::vector<std::string>>& exclude) {
    ZBLDataParser* parser = ZBLDataParser::Instance();
    if (!parser) return false;
    if (parser->GetNewCategories(exclude)) return true;
    // The availability cache may be behind the question files: rebuild it once.
    parser->ForceUpdateSubCategories = true;
    return parser->GetNewCategories(exclude).has_value();
}

// An offer is old once one of its categories is listed under none of the primary categories.
// Without a parser it counts as old. An empty offer comes out as not old, which is why Init tests
// for emptiness separately.
bool ZBLMainController::CheckDataIsOld(const std::vector<std::string>& offer) {
    ZBLDataParser* parser = ZBLDataParser::Instance();
    if (!parser) return true;
    // The shared pointer has to live through the loops, because list points into this map.
    const std::shared_ptr<ZBLDataParser::CategoryMap> available = parser->getAvailableSubCategories();
    for (const std::string& sub : offer) {
        bool found = false;
        for (const std::string& primary : parser->categoryNames()) {
            const std::vector<std::string>* list = nullptr;
            if (available)
                for (const auto& [name, subs] : *available)
                    if (name == primary) {
                        list = &subs;
                        break;
                    }
            // A primary category missing from the map ends the check at once, and the result then
            // rests on whether this entry is an active promotion.
            if (!list) {
                ZBLPromoCategoriesHandler* promo = ZBLPromoCategoriesHandler::Instance();
                return !(promo && promo->IsActivePromo(sub));
            }
            if (Contains(*list, sub)) {
                found = true;
                break;
            }
        }
        if (!found) return true;
    }
    return false;
}

// Offers a rewarded video to a player who is short of gems after a quiz in which help was used.
// Each condition can end the check, and the stored stamp limits the offer to once per UTC calendar
// day.
void ZBLMainController::CheckLowGems() {
    AdsUIController* ads = AdsUIController::Instance();
    if (!ads || !ads->VideoAdsAllowed()) return;
    if (AdsManager* manager = AdsManager::Instance(); manager && manager->rewardVideoCapReached()) return;
    if (!spentGemsLastQuiz()) return;
    Player* player = App::Player();
    // A balance equal to the threshold is not low: with a threshold of 50, 49 gems pass this test
    // and 50 do not.
    if (!player || player->gems >= App::GetGameSpecificEcon<ZBLEcon>()->lowGemThreshold) return;
    engine::DateTime last;
    // A stamp that cannot be parsed ends the check without an offer and stays stored as it is.
    if (!ParseUtc(CPlayerPrefs::GetString(lastLowGemKey, kNeverLowGem), last)) return;
    const engine::DateTime now = DateTimeCheat::UtcNow();
    // Calendar dates are compared, not a span of 24 hours, so an offer at 23:50 UTC does not block
    // one at 00:10.
    if (last.Date() == now.Date()) return;
    if (auto* popup = dynamic_cast<KVRewardedVideoPopup*>(MetaGameBehavior::Current().ShowUGUIFlyOut<KVFreeHintPopup>(false)))
        popup->InitAsLowGems(true);
    // The stamp and the flag are written even if no popup came up, so the attempt uses up the day.
    // Another offer also needs a later quiz to set the flag again.
    CPlayerPrefs::SetString(lastLowGemKey, FormatUtc(now));
    setSpentGemsLastQuiz(false);
}

// Charges for a reroll and reports the outcome. It does not draw new categories; that is left to
// the success callback. With no player, neither callback is called.
void ZBLMainController::RerollCategory(const std::function<void()>& onRerollSuccess,
                                       const std::function<void()>& onRerollFailed) {
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    // Rerolls are free up to and including level 9 and cost gems from level 10.
    const int cost = meta.PlayerLevel() > 9 ? App::GetGameSpecificEcon<ZBLEcon>()->categoryRerollCost : 0;
    Player* player = App::Player();
    if (!player) return;
    if (player->gems < cost) {
        // The purchase point and the store's category are static values, set before the store
        // opens so that they are in place when it does.
        PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::category_select_oog;
        GameStoreManager::StoreCategoryFocus = Localization::Localize("gems_upper", "GEMS");
        if (KVStoreProxy* store = meta.ShowUGUIMonolith<KVStoreProxy>(false)) {
            // The store calls back at some later time, so the callback holds a Ref and tests it
            // before use. Passing nullopt to Init keeps the current offer if it is still valid.
            engine::Ref<ZBLMainController> self(this);
            store->Init(true, [self] {
                if (self) self->Init(std::nullopt, false, false);
            });
        }
        // Called as soon as the store has been requested, not after it closes, so the caller
        // cannot tell from this whether gems were bought.
        if (onRerollFailed) onRerollFailed();
        return;
    }
    if (cost > 0) {
        player->AddGems(-cost, "Category Reroll", "");
        if (NotificationCenter* center = NotificationCenter::DefaultCenter())
            center->PostNotification(this, "GemStatViewUpdate");
    }
    if (onRerollSuccess) onRerollSuccess();
}

// Prepares the save before Init looks at the offer. A list of categories means a reroll away from
// them; nullopt means a plain entry. The result is false just when there is no save.
bool ZBLMainController::RerollBookkeeping(const std::optional<std::vector<std::string>>& currentlySelectedCategores) {
    ZBLPlayerPersistenceManager* save = Save();
    if (!save) return false;
    // With no offer and nothing omitted, no reroll is in progress, so a mark left from earlier is
    // cleared.
    if (!currentlySelectedCategores && save->getCurrentAvailableCategories().empty() &&
        save->getOmittedCateogries().empty())
        CPlayerPrefs::SetBool(rerollUsedKey, false);
    if (currentlySelectedCategores) {
        // The emptied offer is what makes Init draw a new one.
        save->setCurrentAvailableCategories({});
        const int level = MetaGameBehavior::Current().PlayerLevel();
        // Rerolls at one level add up: dropping A, B, C and then D, E, F at level 12 leaves all
        // six omitted. The first reroll at level 13 starts again with just its own three.
        if (save->getLastRerollLevel() == level) {
            std::vector<std::string> omitted = save->getOmittedCateogries();
            omitted.insert(omitted.end(), currentlySelectedCategores->begin(), currentlySelectedCategores->end());
            save->setOmittedCateogries(std::move(omitted));
        } else {
            save->setOmittedCateogries(*currentlySelectedCategores);
        }
        save->setLastRerollLevel(level);
        // Held in the prefs until OnCategorySelected picks it up, so the reroll is remembered even
        // if the game is closed before a category is chosen.
        CPlayerPrefs::SetBool(rerollUsedKey, true);
    }
    return true;
}

void ZBLMainController::ShowStartPopupsGuarded() {
    // The popups are an extra on the way to the category offer, so an exception there is logged
    // and Init carries on.
    try {
        MetaGameBehavior::Current().ShowAvailablePopups(false, "");
    } catch (const std::exception&) {
        engine::Log::Error("ZBLMainController.Init(). Crashed trying to display a popup but game recovered.");
    }
}

// On a company device, replaces offered categories by position with those set for testing and
// writes the result back to the save. On other devices it does nothing.
void ZBLMainController::ApplyTestDeviceCategories(int slots) {
    CompanyDevices* devices = CompanyDevices::Instance();
    ZBLPlayerPersistenceManager* save = Save();
    ZBLDataParser* parser = ZBLDataParser::Instance();
    if (!devices || !devices->CompanyDevice() || !save || !parser) return;
    std::vector<std::string> offer = save->getCurrentAvailableCategories();
    const std::vector<std::string>& hacks = parser->HackCategories();
    // The shortest of the three lengths ends the loop, so the offer never grows. An empty test
    // entry leaves its slot alone: an empty first and a filled second entry change the second
    // category only.
    for (size_t i = 0; i < hacks.size() && i < offer.size() && i < static_cast<size_t>(slots); ++i)
        if (!hacks[i].empty()) offer[i] = hacks[i];
    save->setCurrentAvailableCategories(std::move(offer));
}

// Prepares the next quiz: reuses or draws the category offer, then either starts a quiz supplied
// by a feature or shows the selection screen. A reroll passes the categories to be avoided.
void ZBLMainController::Init(const std::optional<std::vector<std::string>>& currentlySelectedCategores,
                             bool fromReroll, bool tryPopups) {
    ReceivedLevelCompleteReward = false;
    // Left out on a reroll, which comes back through here while the player is still choosing.
    if (!fromReroll) CheckLowGems();
    ZBLPlayerPersistenceManager* save = Save();
    if (!save) {
        engine::Log::Error("ZBLMainController.Init(): no trivia save to build the category offer from.");
        return;
    }
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    // Has to come before the offer is tested below, because a reroll empties the offer here and is
    // served by that test.
    RerollBookkeeping(currentlySelectedCategores);
    if (tryPopups && (entryType == ZBLMainControllerEntry::normal || entryType == ZBLMainControllerEntry::promoCategory))
        ShowStartPopupsGuarded();

    bool newOffer = false;
    // A valid stored offer is kept, so leaving and returning shows the same categories and does
    // not act as a free reroll.
    if (save->getCurrentAvailableCategories().empty() || CheckDataIsOld(save->getCurrentAvailableCategories())) {
        newOffer = true;
        if (!GetNewCategories(currentlySelectedCategores)) {
            ShowNoCategories();
            return;
        }
    }

    // A bonus already rolled for the same offer is kept; otherwise it would change each time the
    // player came back to the screen.
    if (ZBLCrazyCategoriesEventHandler* crazy = ZBLCrazyCategoriesEventHandler::Instance;
        crazy && (newOffer || crazy->bonusCategory.empty()))
        ZBLCrazyCategoriesEventHandler::RollBonusCategory(save->getCurrentAvailableCategories());

    ApplyTestDeviceCategories(kOfferSlots);

    // The previous quiz is dropped before the feature hook is asked, so neither the hook nor the
    // selection screen finds the old one in place.
    currentGame.reset();
    if (GetNewQuizFromFeature) {
        // A quiz from a feature bypasses the selection screen. The offer drawn above is not
        // consumed on this path and stays in the save for the moment.
        if (std::shared_ptr<ZBLQuizProgress> featureQuiz = GetNewQuizFromFeature()) {
            currentGame = std::move(featureQuiz);
            SetupAndAnimateNewQuiz();
            TrackLevelStart();
            if (OnQuizBegin) OnQuizBegin();
            if (HBHotSwapperManager* styles = HBHotSwapperManager::Instance()) styles->SetDefaultStyle();
            return;
        }
    }

    // Reads the save on each call, so the second use below picks up the replacement offer.
    auto plainEntries = [&] {
        std::vector<ZBLCategorySelectionInfo> out;
        for (const std::string& name : save->getCurrentAvailableCategories()) out.emplace_back(name);
        return out;
    };
    std::vector<ZBLCategorySelectionInfo> entries = plainEntries();
    if (KavelinEventsController* events = KavelinEventsController::Instance())
        entries = events->GetEventsRegisteredCategories(std::move(entries));
    // One nameless entry is enough to discard the whole offer and draw another.
    if (std::any_of(entries.begin(), entries.end(), [](const auto& e) { return e.categoryName.empty(); })) {
        engine::Log::Error(
            "GETTING AN EMPTY NAME FOR A CATOGORY THAT USED TO RESULT IN A CRASH. OVERRIDING WITH NEW CATEGORIES, "
            "CHECK ACTIVE EVENTS WHEN THIS OCCURS");
        if (!GetNewCategories(currentlySelectedCategores)) {
            ShowNoCategories();
            return;
        }
        // The replacement is shown without a second pass through the events, as that pass may be
        // where the empty name came from.
        entries = plainEntries();
    }

    if (auto* selection = meta.ShowUGUIMonolith<ZBLCategorySelection>(false))
        selection->Init(std::move(entries), newOffer, true);
    if (HBHotSwapperManager* styles = HBHotSwapperManager::Instance()) styles->SetDefaultStyle();
}

// The way out when no offer can be made: the popup's single button loads the lobby, so the player
// is not left without a selection screen.
void ZBLMainController::ShowNoCategories() {
    engine::Log::Error("ZBLMainController.Init(): no category offer could be made.");
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    KVMessagePopup* popup = meta.ShowUGUIMonolith<KVMessagePopup>(false);
    if (!popup) return;
    const KVMessagePopup::ButtonCallback toLobby = [] {
        MetaGameBehavior::Current().LoadScene(SceneType::Lobby, false);
        return true;
    };
    popup->SetupMessage("SORRY", "No categories are available right now. Please try again later.", {true}, {"OK"},
                        false, {toLobby}, engine::Decimal(), "", engine::TextAnchor::MiddleCenter, nullptr, false);
}

// ---- the chosen category and its questions ----

std::shared_ptr<ZBLQuizProgress> ZBLMainController::CreatZBLQuizProgress(
    std::shared_ptr<ZBLSubCategoryData> quizCategoryData) {
    return std::make_shared<ZBLQuizProgress>(std::move(quizCategoryData));
}

bool ZBLMainController::RetrieveLevelDataFromFeature() {
    if (!GetNewQuizFromFeature) return false;
    return static_cast<bool>(GetNewQuizFromFeature());
}

// Turns the chosen category into currentGame, uses up the stored offer and brings up the first
// question. If no quiz can be loaded, it returns with currentGame empty and the offer still
// stored.
void ZBLMainController::OnCategorySelected(const ZBLCategorySelectionInfo& selectedSubCat,
                                           const std::string& selectedPrimaryCat) {
    currentGame.reset();
    ZBLDataParser* parser = ZBLDataParser::Instance();
    ZBLPlayerPersistenceManager* save = Save();
    if (!parser || !save) {
        engine::Log::Error("ZBLMainController.OnCategorySelected(): no question bank or trivia save.");
        return;
    }
    const std::string& name = selectedSubCat.categoryName;
    // Counted and saved before loading, so the start is on record even if no quiz comes back.
    ++save->GetSubCatProgress(name).quizzesStarted;
    save->SaveProgress();

    // A promotion gets the first try at loading the quiz. If it returns none, the plain question
    // bank below takes over.
    if (ZBLPromoCategoriesHandler* promo = ZBLPromoCategoriesHandler::Instance();
        promo && (entryType == ZBLMainControllerEntry::promoCategory || promo->IsActivePromo(name)))
        currentGame = promo->LoadQuiz(name, selectedPrimaryCat);
    if (!currentGame) currentGame = CreatZBLQuizProgress(parser->LoadSubCategoryData(name, selectedPrimaryCat));
    if (!currentGame) return;
    currentGame->quizCategory = name;
    // Cleared first, so a quiz without an event carries no id. Where there are several events, the
    // first one names the quiz, and gem spends during play are booked under it.
    currentGame->associatedEventID.clear();
    if (!selectedSubCat.associatedEvents.empty() && selectedSubCat.associatedEvents.front())
        currentGame->associatedEventID = selectedSubCat.associatedEvents.front()->EventType();

    // Has to be worked out before the offer is cleared below. Choosing B from A, B and C records A
    // and C as rejected.
    std::vector<std::string> rest;
    for (const std::string& offered : save->getCurrentAvailableCategories())
        if (offered != name) rest.push_back(offered);
    if (!rest.empty()) currentGame->InjectTrackingInfo("Category Rejection", engine::Json(rest));
    save->setCurrentAvailableCategories({});

    const bool qotd = entryType == ZBLMainControllerEntry::questionOfTheDay;
    KavelinEventsController* events = KavelinEventsController::Instance();
    if (!qotd && events) events->OnGameSceneBegan();
    // Moves the reroll mark from the prefs into the member that CheckShouldShowLowGems reads at
    // the end of the quiz. Clearing the stored mark means it is picked up once.
    if (CPlayerPrefs::GetBool(rerollUsedKey, false)) {
        rerolled = true;
        CPlayerPrefs::SetBool(rerollUsedKey, false);
    }
    // The question of the day goes straight to its question, while other entries first get the
    // introducing screen and start playing from ConcludeQuestionComplete.
    if (qotd) {
        CheckQOTDQuestionSet();
        StartNextQuestion();
    } else {
        if (events) events->OnEventCategorySelected(selectedSubCat);
        SetupAndAnimateNewQuiz();
    }
    TrackLevelStart();
    save->SetGameplayCredit(false);
    if (OnQuizBegin) OnQuizBegin();
}

// Prepares the first question and shows the between-question screen while the history is still
// empty. ConcludeQuestionComplete takes that as the sign to start this question rather than fetch
// another.
void ZBLMainController::SetupAndAnimateNewQuiz() {
    if (!currentGame) return;
    currentGame->currentGameplayState = std::make_shared<ZBLGameplayState>();
    SetupQuestionFromLevelData(*currentGame);
    MetaGameBehavior::Current().ShowUGUIMonolith<ZBLQuestionComplete>(false);
}

bool ZBLMainController::SetupQuestionFromLevelData(ZBLQuizProgress& quiz) {
    // After an extra life the new question replaces the wrong one, so the quiz must not move on.
    // For a feature's question at index 2, a retry stays at 2 and a normal step goes to 3.
    const bool retry = !quiz.previousQuestions.empty() && quiz.previousQuestions.back().extraLifeUsed();
    ZBLDataParser* parser = ZBLDataParser::Instance();
    std::shared_ptr<QuestionData> external = GetExternalFeatureQuestion ? GetExternalFeatureQuestion() : nullptr;
    std::string pictureCategory = quiz.quizCategory;
    if (external) {
        if (!retry) ++quiz.quizProgressIndex;
        // Pictures and videos are looked up by category and question id, and a feature's question
        // may come from a category other than the quiz's.
        pictureCategory = external->category;
        // The gameplay state is replaced here, so a reference to it taken before this method was
        // called is no longer valid.
        quiz.currentGameplayState = std::make_shared<ZBLGameplayState>();
        quiz.currentQuestionData = external;
    } else {
        quiz.AdvanceQuiz(retry);
    }
    if (!quiz.currentGameplayState) quiz.currentGameplayState = std::make_shared<ZBLGameplayState>();
    if (QuestionData* q = quiz.currentQuestionData.get()) {
        if (parser) {
            q->imageSp = parser->GetQuestionImageFromID(pictureCategory, q->questionID);
            q->videoURL = parser->GetQuestionVideoURLFromID(pictureCategory, q->questionID);
        }
        // Works on a copy, so the question's own list of wrong answers stays complete when
        // RemoveTwo later takes buttons away. The right answer is added last, and this method does
        // not mix the order.
        std::vector<std::string> buttons = q->incorrectAnswers;
        buttons.push_back(q->answer);
        quiz.currentGameplayState->activeButtons = std::move(buttons);
    }
    // The full time is set on every call; RerollQuestion therefore has to put in its shorter time
    // afterwards.
    quiz.currentGameplayState->quizDuration = App::GetGameSpecificEcon<ZBLEcon>()->quizDuration;
    return true;
}

void ZBLMainController::StartNextQuestion() {
    if (!currentGame) return;
    currentGame->currentGameplayState = std::make_shared<ZBLGameplayState>();
    SetupQuestionFromLevelData(*currentGame);
    // Just the normal entry gives the events a chance to put a window in front of the question.
    if (entryType == ZBLMainControllerEntry::normal)
        if (KavelinEventsController* events = KavelinEventsController::Instance())
            if (MXRWindow* window = events->OnZBLQuestionStart(currentGame.get())) {
                // The question waits for the window and starts once it closes.
                auto before = std::move(window->Action_OnClose);
                // Takes over the window's close handler but calls the former one first, so what
                // the window had planned still happens. The screen is looked up at closing time,
                // as it may have changed by then.
                window->Action_OnClose = [before] {
                    if (before) before();
                    if (ZBLGameplayUI* screen = ZBLGameplayUI::Instance()) screen->StartGameplay();
                };
                return;
            }
    if (ZBLGameplayUI* screen = ZBLGameplayUI::Instance()) screen->StartGameplay();
}

// Starts the clock of the prepared question. Until quizStartTime is set, OnAnswerClicked ignores
// taps.
void ZBLMainController::StartQuiz() {
    if (!currentGame || !currentGame->currentGameplayState) return;
    currentGame->currentGameplayState->quizStartTime = DateTimeCheat::UtcNow();
    if (ZBLGameplayUI* screen = ZBLGameplayUI::Instance()) screen->UpdateGameState();
    if (OnQuestionBegin) OnQuestionBegin(currentGame);
    // currentGame is tested again because the listener just called may have replaced it. The QA
    // flag then answers correctly at once.
    if (QAHACK_CORRECT && currentGame && currentGame->currentQuestionData)
        OnAnswerClicked(currentGame->currentQuestionData->answer);
}

// ---- question powerups ----

void ZBLMainController::RemoveTwo(int cost, float remainingTime) {
    // Nothing is charged unless there is a question to apply the hint to. The balance is not
    // checked in this method, so the caller has to make sure the player can pay; a cost of zero is
    // a free use.
    if (!currentGame || !currentGame->currentGameplayState || !currentGame->currentQuestionData) return;
    ZBLQuizProgress& quiz = *currentGame;
    ZBLGameplayState& state = *quiz.currentGameplayState;
    Player* player = App::Player();
    if (cost > 0 && player) {
        const bool qotd = entryType == ZBLMainControllerEntry::questionOfTheDay;
        const std::string source = qotd ? "Question of the Day"
                                        : (quiz.associatedEventID.empty() ? "50/50 Powerup" : quiz.associatedEventID);
        player->AddGems(-cost, source, "");
        if (NotificationCenter* center = NotificationCenter::DefaultCenter())
            center->PostNotification(this, "GemStatViewUpdate");
        if (ZBLHintReminderController* reminder = ZBLHintReminderController::Instance()) reminder->SpendGems();
    }
    const std::string& right = quiz.currentQuestionData->answer;
    engine::Random& random = engine::Random::Shared();
    // The positions of the wrong answers are collected anew in each round, since erasing a button
    // shifts those behind it. Four buttons with one right answer end up as the right one and a
    // single wrong one.
    for (int i = 0; i < 2; ++i) {
        std::vector<size_t> wrong;
        for (size_t b = 0; b < state.activeButtons.size(); ++b)
            if (state.activeButtons[b] != right) wrong.push_back(b);
        // With fewer than two wrong answers left, the loop stops early; the right answer is not a
        // candidate for removal.
        if (wrong.empty()) break;
        state.activeButtons.erase(state.activeButtons.begin() +
                                  static_cast<std::ptrdiff_t>(wrong[static_cast<size_t>(random.Next(static_cast<int>(wrong.size())))]));
    }
    ++state.hintsUsed;
    // A free hint is counted in both counters, so hintsUsed is the total and freehintsUsed a part
    // of it.
    if (cost <= 0) ++state.freehintsUsed;
    quiz.removeTwoHintUsed = true;
    int lifetime = 0;
    // Raised before use, so a player's fifth hint is tracked with the suffix 5. Without a player
    // the suffix is 0.
    if (player) lifetime = ++player->Properties().LifetimeHints;
    // The countdown restarts from now with the time left plus one second. With 7.5 seconds left
    // the duration becomes 8.5, and a right answer 2 seconds later earns 7 points, 6.5 rounded up.
    // Start and duration must be changed together, or the elapsed time would be subtracted twice.
    state.quizStartTime = DateTimeCheat::UtcNow();
    state.quizDuration = remainingTime + 1.0f;
    if (ZBLGameplayUI* screen = ZBLGameplayUI::Instance()) screen->UpdateGameState();
    TrackerManager* tracker = TrackerManager::Instance();
    tracker->track("hint_used");
    tracker->track(fmt::format("{}_{}", "hint_used", lifetime));
}

// Swaps the current question for another while keeping the time that was left. As with RemoveTwo,
// the caller has to make sure that the player can pay.
void ZBLMainController::RerollQuestion(int cost, float remainingTime) {
    if (!currentGame) return;
    ZBLQuizProgress& quiz = *currentGame;
    if (cost > 0)
        if (Player* player = App::Player()) {
            player->AddGems(-cost, quiz.associatedEventID.empty() ? "Reroll Question" : quiz.associatedEventID, "");
            if (NotificationCenter* center = NotificationCenter::DefaultCenter())
                center->PostNotification(this, "GemStatViewUpdate");
        }
    ZBLGameplayUI* screen = ZBLGameplayUI::Instance();
    if (screen) {
        // The old countdown is stopped and its buttons hidden before the state is swapped, so they
        // do not run on against the new question.
        screen->HideTimer();
        screen->StopTimer();
        screen->FadeOutPowerups();
        screen->HideQuestionButtons();
    }
    quiz.currentGameplayState = std::make_shared<ZBLGameplayState>();
    SetupQuestionFromLevelData(quiz);
    // This flag lasts for the whole quiz and feeds the low-gem note, whereas those on the state
    // belong to the new question alone.
    quiz.rerollQuestionUsed = true;
    // Taken after the setup call, which may have put a different state object in place.
    ZBLGameplayState& state = *quiz.currentGameplayState;
    state.rerollQuestionPowerupUsed = true;
    if (cost <= 0) state.freererollQuestionPowerupUsed = true;
    // Overrides the full time the setup has just entered: with 6 seconds left the new question
    // gets 7.
    state.quizStartTime = DateTimeCheat::UtcNow();
    state.quizDuration = remainingTime + 1.0f;
    if (screen) screen->StartGameplay();
    TrackLevelStart();
}

// Stores whether help was used in this quiz, for CheckLowGems at the next entry. A false result is
// written too, so a quiz without help cancels an older note.
void ZBLMainController::CheckShouldShowLowGems() {
    if (!currentGame) return;
    const ZBLQuizProgress& quiz = *currentGame;
    // Free uses count as well, because RemoveTwo and RerollQuestion set their flags whatever the
    // cost.
    setSpentGemsLastQuiz(quiz.removeTwoHintUsed || quiz.rerollQuestionUsed || quiz.extraLivesUsedThisQuiz() > 0 ||
                         rerolled);
}
