/*
 * Chooses the phrase of each promo level and settles the level when it ends. The position in the
 * question list is the sum of two counts: solved levels, kept per promo id with the promo
 * progress, and failed levels, kept per category name in the preferences. SetupLevel reads both,
 * and CompleteQuestion raises one of them, so the next level moves on after a win and after a loss
 * alike. With a single question it wraps back to the same phrase.
 */
#include "titles/phrase/modes/OMBPromoCategoriesHandler.h"

#include <fmt/format.h>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Unicode.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/AdsUIController.h"
#include "services/InterstitialContext.h"
#include "titles/phrase/OMBDataParser.h"
#include "titles/phrase/modes/OMBPromoCategoriesGameplayController.h"
#include "titles/phrase/modes/OMBPromoCategoriesPopup.h"
#include "trivia/quiz/ZBLSubCategoryData.h"

namespace {

// The category name is part of the key: "Animals" gives "omb_promo_lvl_offset_Animals". A renamed
// category therefore starts again from zero failed levels.
std::string OffsetKey(const std::string& category) { return fmt::format(fmt::runtime(OMBPromoCategoriesHandler::kLevelOffsetKey), category); }

void InterstitialOnClose(ZBLPromoCategoriesPopup& popup) {
    // The lambda captures nothing, so it stays valid whatever happens to the handler or the popup
    // before the close.
    popup.Action_OnClose = [] { AdsUIController::ShowInterstitial(InterstitialContext::OnLevelComplete); };
}

}  // namespace

// ---- counts ----

int OMBPromoCategoriesHandler::GetLevelProgress(const std::string& category) {
    return engine::PlayerPrefs::GetInt(OffsetKey(category), 0);
}

void OMBPromoCategoriesHandler::SetLevelProgress(const std::string& category, int level) {
    engine::PlayerPrefs::SetInt(OffsetKey(category), level);
    // Written out at once, so a failed level still counts if the app is killed right after it.
    engine::PlayerPrefs::Save();
}

void OMBPromoCategoriesHandler::OnCategoryQuizComplete(const std::string& category) {
    const int id = GetPromoId(category);
    // An unknown category has no id; leaving here keeps a count from being stored under -1.
    if (id == -1) return;
    // A promo without an entry starts from 0, so its first solved level makes it 1.
    ++PromoQuizzesCompleted()[id];
    std::string counts;
    for (const auto& [promo, solved] : PromoQuizzesCompleted())
        counts += (counts.empty() ? "" : ", ") + std::to_string(promo) + ": " + std::to_string(solved);
    LogLogic("Promo levels solved {" + counts + "}");
    SaveProgress();
}

// ---- a level ----

std::optional<OMBPromoCategoriesLevelObject> OMBPromoCategoriesHandler::GetLevelObject(
    const ZBLSubCategoryData& questions, const std::string& category) const {
    auto easiest = questions.questionData.find(0);
    // The empty check also guards the modulo below, which would otherwise divide by zero.
    if (easiest == questions.questionData.end() || easiest->second.empty()) return std::nullopt;
    const std::vector<QuestionData>& candidates = easiest->second;
    const int count = static_cast<int>(candidates.size());
    const int at = GetActivePromoProgress(category) + GetLevelProgress(category);
    // Offsets only grow, but a tampered store must not index outside.
    const int index = ((at % count) + count) % count;
    const QuestionData& q = candidates[static_cast<size_t>(index)];
    OMBPromoCategoriesLevelObject level;
    level.SetData(q.questionID, 0, engine::ToUpperInvariant(q.answer), engine::ToUpperInvariant(q.question));
    return level;
}

// Each early return leaves levelData unset, which the controller's Init takes as "no level" and
// answers by going to the lobby.
void OMBPromoCategoriesHandler::SetupLevel(OMBPromoCategoriesGameplayState& state) {
    if (!IsAnyPromoActive()) return;
    PromoPtr promo = GetPromoCategory("");
    // A promo without a reward table is not offered in this title.
    if (!promo || !promo->rewards || promo->rewards->empty()) return;
    const std::string category = GetCurrentlyShownSubCategory().categoryName;
    state.currentCategory = category;
    const ZBLSubCategoryData questions(promo->questionsDataBlock, category);
    // A promo level has no number of its own, so tracking carries the player's level while
    // levelIndex stays 0.
    state.trackingLevel = MetaGameBehavior::Current().PlayerLevel();
    std::optional<OMBPromoCategoriesLevelObject> level = GetLevelObject(questions, category);
    if (!level) {
        LogError("OMBPromoCategoriesHandler: promo " + category + " has no difficulty-0 question to play");
        return;
    }
    state.levelData = *level;
    state.levelIndex = 0;
    // Comes after levelData is set, because the slots are laid out for that phrase.
    OMBDataParser::SetupFreshSlots(state);
}

void OMBPromoCategoriesHandler::CompleteQuestion(bool correctAnswer) {
    const std::string category = GetCurrentlyShownSubCategory().categoryName;
    PromoPtr promo = GetPromoCategory(category);
    OMBGameplayController* controller = OMBGameplayController::Instance();
    if (correctAnswer) {
        // Counted before the window is set up, so the progress it shows can include the level just
        // solved.
        OnCategoryQuizComplete(category);
        if (auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLPromoCategoriesPopup>(false)) {
            popup->SetupWithPromo(promo, true, false, false, false);
            InterstitialOnClose(*popup);
        }
        if (controller) controller->TrackLevelComplete(true);
        return;
    }
    if (auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLPromoCategoriesPopup>(false)) {
        popup->SetupWithPromo(promo, true, false, false, false);
        // Applied over the ordinary promo setup, and skipped when the window is not the phrase
        // title's own class.
        if (auto* phrase = dynamic_cast<OMBPromoCategoriesPopup*>(popup)) phrase->SetupAsLevelFailure();
        InterstitialOnClose(*popup);
    }
    // Outside the popup check, so the failure counts even if no window opened: 2 failed levels
    // become 3 and the next level takes the following phrase.
    SetLevelProgress(category, GetLevelProgress(category) + 1);
    if (controller) controller->TrackLevelComplete(false, kFailReason);
}

// ---- the reward ----

void OMBPromoCategoriesHandler::CollectReward(const std::string& quizCategory) {
    // A player at level 1 or below goes straight to 4, while level 2 and up is left alone. The
    // lift comes before the base collection, which therefore runs with the new level.
    if (Player* player = App::Player(); player && player->level() <= 1) player->SetLevel(kLevelAfterFirstCollect);
    ZBLPromoCategoriesHandler::CollectReward(quizCategory);
}
