#pragma once
// The special-categories handler: the server-fed special categories (a scene
// singleton, absent unless the scene has one) and its diagnostic log, which
// other features write on test devices.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/text/DateTime.h"
#include "events/trivia/ZBLCategorySelectionInfo.h"

class ZBLQuizProgress;

namespace engine::render {
struct Sprite;
}

class ZBLPromoCategoriesHandler : public MonoSingleton<ZBLPromoCategoriesHandler> {
public:
    // One special category as the quiz reads it.
    struct SpecialCategory {
        std::string subCategoryName;
        // Question ids that have a video.
        std::vector<std::string> videoQuestionIds;
        // Downloaded pictures by question id.
        std::map<std::string, std::shared_ptr<const engine::render::Sprite>> questionImages;
        // When it stops being offered (UTC).
        engine::DateTime endTime;
        // The record's "expert": who comments the category; empty for none.
        std::string expert;
    };

    // The special categories running now.
    std::vector<SpecialCategory> activeCategories;

    // Special categories the player has started, whose progress the trivia
    // save keeps. None yet: special-category progress is not tracked.
    static std::vector<std::string> GetSpecialCategoriesWithProgress() { return {}; }

    // The special category's cached icon, else the generic icon (either may be null).
    std::shared_ptr<const engine::render::Sprite> GetIcon(const std::string& name) const {
        auto it = categoryIcons.find(name);
        return it != categoryIcons.end() && it->second ? it->second : genericIcon;
    }
    std::map<std::string, std::shared_ptr<const engine::render::Sprite>> categoryIcons;
    std::shared_ptr<const engine::render::Sprite> genericIcon;

    // The handler exists and `name` is one of its active special categories.
    static bool IsSpecialCategory(const std::string& name);
    // A current special category has that sub-category name.
    bool IsActivePromo(const std::string& name) const;
    // The expert named by the active special category `name`, or none.
    std::optional<std::string> GetExpertForSpecialCategory(const std::string& name) const;
    // The end (UTC) of an active special category; the earliest date-time otherwise.
    engine::DateTime GetCategoryEndTime(const std::string& name) const;
    // The category selection hands a chosen special category over. Its popup
    // comes with the special categories; until then the names are kept, in order.
    void HandleCategorySelected(const std::string& name) { selectedCategories.push_back(name); }
    std::vector<std::string> selectedCategories;
    // For an active special category, its downloaded picture of that question.
    std::shared_ptr<const engine::render::Sprite> GetQuestionImageFromID(const std::string& subCategory,
                                                                        const std::string& questionID) const;
    // For an active special category whose video ids hold the id: the content
    // server's "trivia/category_promos/<sub-category>/<id>.mp4", spaces as "%20".
    std::optional<std::string> GetQuestionVideoURLFromID(const std::string& subCategory,
                                                         const std::string& questionID) const;

    // On test devices: appends the line, coloured (six hex digits), to `log`
    // and, while logPromoLogic is set, writes it to the engine log. Nothing on
    // other devices.
    static void LogLogic(const std::string& text, const std::string& colour = "ffffff");
    // Always an engine error line; on test devices also appended in red.
    static void LogErrorFormat(const std::string& text);
    static void LogError(const std::string& text);

    // ---- what the quiz controller calls; the special-category quizzes,
    // popups, themes and server requests come with the feature ----
    static constexpr const char* kPrimaryCategory = "PromoCategory";
    // The special category shown now (the first active one), else an empty name.
    ZBLCategorySelectionInfo GetCurrentlyShownSubCategory() const;
    std::string GetPrimaryCategory() const { return kPrimaryCategory; }
    // The special category's own quiz; none in this build, so the quiz is
    // played from the category's bank.
    virtual std::shared_ptr<ZBLQuizProgress> LoadQuiz(const std::string& subCategory, const std::string& primary);
    // How often the controller told the handler, for the feature and its tests.
    int questionCompletes = 0;
    int categoryQuizCompletes = 0;
    int levelCompleteRewards = 0;
    int hotSwaps = 0;
    void OnQuestionComplete(const ZBLQuizProgress&) { ++questionCompletes; }
    void OnCategoryQuizComplete(const ZBLQuizProgress&) { ++categoryQuizCompletes; }
    void OnLevelCompleteRewarded(const ZBLQuizProgress&) { ++levelCompleteRewards; }
    void UpdateHotSwap() { ++hotSwaps; }

    static inline bool logPromoLogic = false;
    // The in-memory diagnostic log.
    static inline std::string log;
    static void ResetStatics() {
        logPromoLogic = false;
        log.clear();
    }
};
