#pragma once
// The phrase title's special categories: each promo is a series of phrase
// levels, one phrase per level from the promo's easiest questions, and enough
// solved levels pay the promo's gems. The handler sets the levels up, counts
// solved and failed ones and opens the promo's window after each.
#include <memory>
#include <optional>
#include <string>

#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "events/trivia/ZBLPromoCategoriesProxyEventHandler.h"
#include "titles/phrase/OMBLevelObject.h"

class OMBPromoCategoriesGameplayState;
class ZBLSubCategoryData;

class OMBPromoCategoriesHandler : public ZBLPromoCategoriesHandler {
public:
    static constexpr const char* kTemplatePath = "Managers/OMBPromoCategoriesHandler";
    // Plain preference: failed levels of the promo named by {0}.
    static constexpr const char* kLevelOffsetKey = "omb_promo_lvl_offset_{0}";
    static constexpr const char* kFailedBanner = "LEVEL FAILED";
    static constexpr const char* kFailReason = "Incorrect Guess";
    // The level a reward collection lifts a first-level player to.
    static constexpr int kLevelAfterFirstCollect = 4;

    void InitSpwaner() override { ZBLPromoCategoriesHandler::InitSpwaner(); }
    bool CanAddProxyEvent() override { return true; }

    // Fills the state with the next phrase of the shown promo; leaves it
    // without a phrase when no promo with a reward table is active or the
    // promo has no easiest question.
    void SetupLevel(OMBPromoCategoriesGameplayState& state);
    // The phrase at (solved + failed levels) of the promo's difficulty-0
    // questions, wrapping; none without such questions.
    std::optional<OMBPromoCategoriesLevelObject> GetLevelObject(const ZBLSubCategoryData& questions,
                                                                const std::string& category) const;
    static int GetLevelProgress(const std::string& category);
    static void SetLevelProgress(const std::string& category, int level);
    // Ends a promo level: counts it, opens the promo's window (its failure
    // form for a wrong answer) with an interstitial on its close, and tracks it.
    void CompleteQuestion(bool correctAnswer);
    using ZBLPromoCategoriesHandler::OnCategoryQuizComplete;
    // One more solved level of the promo named `category`.
    void OnCategoryQuizComplete(const std::string& category);
    void CollectReward(const std::string& quizCategory) override;
};

// The promo among the live events: made per promo by the spawner, it stays out
// of the event buttons and lists (the lobby has the promo's own button).
class OMBPromoCategoriesProxyEventHandler : public ZBLPromoCategoriesProxyEventHandler {
public:
    bool IsEventHidden() override { return true; }
};
