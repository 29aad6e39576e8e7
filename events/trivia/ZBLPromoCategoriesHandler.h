#pragma once
// The special categories (promos): fetched per player from the back-end,
// parsed one frame per item into records, slipped into the category offer,
// played as quizzes of their own questions, counted towards gem thresholds and
// reported once complete. A scene singleton and a local event spawner; its
// diagnostic log is also written by other features on test devices.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/json/JsonFwd.h"
#include "engine/routine/Routine.h"
#include "engine/text/DateTime.h"
#include "events/framework/LocalGameEventSpawner.h"
#include "events/trivia/ZBLCategorySelectionInfo.h"
#include "events/trivia/ZBLPromoCategory.h"
#include "trivia/quiz/ZBLQuizProgress.h"

class ZBLSubCategoryData;
class ZBLSubCategoryProgress;

namespace engine {
class Random;
namespace render {
struct Sprite;
class Texture;
}
}  // namespace engine
class HBHotSwapLookup;

// The quiz of a special category: its own length and difficulty order, and
// question picking without the regular quiz's caps and step-downs.
class ZBLPromoCategoriesQuiz : public ZBLQuizProgress {
public:
    ZBLPromoCategoriesQuiz(std::shared_ptr<ZBLSubCategoryData> data, int length, ChestType chest);

    bool isPromoQuiz = true;

    bool quizLevelsPlayer() const override { return true; }
    void GetNextQuestion(bool extraLifeQuestion) override;
    // The slot's wanted difficulty; 0 past the end of the order.
    int GetNextQuestionDifficulty() const;
};

class ZBLPromoCategoriesHandler : public LocalGameEventSpawner<ZBLPromoCategoriesHandler> {
public:
    using SpritePtr = std::shared_ptr<const engine::render::Sprite>;
    using PromoPtr = std::shared_ptr<ZBLPromoCategory>;

    static constexpr const char* kTemplatePath = "Managers/ZBLPromoCategoriesHandler";
    static constexpr const char* kApiPath = "/api/special_categories/";
    static constexpr double kRequestSpacingSeconds = 300;
    static constexpr int kRequestTimeoutSeconds = 20;
    static constexpr const char* kPrimaryCategory = "PromoCategory";
    static constexpr const char* kProxyEventId = "Special Categories";
    static constexpr size_t kLogTail = 16000;
    // Plain preference keys.
    static constexpr const char* kSeenPromosKey = "seen_promos";
    static constexpr const char* kProgressKey = "promo_prgss_v2";
    static constexpr const char* kOldProgressKey = "promo_prgss";
    static constexpr const char* kStartedKey = "promo_started";
    // Thresholds already paid, per promo id: {"12": [2, 5]}.
    static constexpr const char* kCollectedKey = "promo_collected";

    // ---- instance state ----
    std::vector<PromoPtr> currentPromos;
    std::string _InstallReferrerId;
    // A category id from a deep link; lifts the request spacing and matches
    // campaign ids like the install campaign does. Cleared by a completed parse.
    std::string DeeplinkCategoryId;
    // Shown when a promo has no icon or its download failed.
    SpritePtr genericIcon;
    // Downloaded pictures by file name.
    std::map<std::string, SpritePtr> cachedLoadedSprites;
    // Question ids that have a video; never cleared.
    std::vector<std::string> videoQuestionIDs;
    bool isRequesting = false;
    // Device-clock local time of the last completed parse.
    engine::DateTime lastSuccessfulResponse = engine::DateTime::MinValue;
    // The roll's draws; the shared source when null.
    engine::Random* rollRandom = nullptr;

    // ---- class-wide state ----
    static inline bool QAHACK_OnlyShowPicQuestions = false;
    static inline const std::vector<std::string> supportLangs{"en"};
    static inline PromoPtr CurrentlyShownPromo;
    static inline bool logPromoLogic = true;
    static inline std::string log;
    static inline size_t lastLogLength = 0;
    static void ResetStatics();

    // ---- start-up and requests ----
    // Registers the roll hook, then asks for the promos.
    void InitSpwaner() override;
    void RequestPromos();
    void RequestPromosFromServer() { RequestPromos(); }
    void OnRequestPromoResponse(const std::string& url, std::shared_ptr<engine::Json> response);
    // Whether the reply says success; logs why not.
    static bool CheckResponse(const std::string& url, const engine::Json* response);
    static void OnGenericResponse(const std::string& url, const engine::Json* response) { CheckResponse(url, response); }
    engine::Routine ParsePromoResponse(std::string url, std::shared_ptr<engine::Json> response);
    static std::string GetPlatform();
    std::string InstallReferrerId();

    // ---- lookups by sub-category name (exact, case-sensitive) ----
    bool IsActivePromo(const std::string& name) const;
    static bool IsSpecialCategory(const std::string& name);
    // An empty name means the shown promo's.
    PromoPtr GetPromoCategory(const std::string& name) const;
    int GetPromoId(const std::string& name) const;
    engine::DateTime GetCategoryEndTime(const std::string& name) const;
    std::optional<std::string> GetExpertForSpecialCategory(const std::string& name) const;
    // Makes the first promo the shown one.
    bool IsAnyPromoActive();
    ZBLCategorySelectionInfo GetCurrentlyShownSubCategory() const;
    std::string GetPrimaryCategory() const { return kPrimaryCategory; }
    bool EventShouldShow() const;

    // ---- logic log ----
    // On test devices: the line, coloured, appended to `log` and, while
    // logPromoLogic is set, written to the engine log.
    static void LogLogic(const std::string& text, const std::string& colour = "ffffff");
    // Always an engine error line; on test devices also appended in red.
    static void LogError(const std::string& text);
    static void LogErrorFormat(const std::string& text) { LogError(text); }
    template <class A, class... R>
    static void LogErrorFormat(std::string_view format, const A& a, const R&... rest) {
        LogError(fmt::vformat(format, fmt::make_format_args(a, rest...)));
    }
    template <class A, class... R>
    static void LogFormat(std::string_view format, const A& a, const R&... rest) {
        LogLogic(fmt::vformat(format, fmt::make_format_args(a, rest...)), "ffffff");
    }
    // The log, or its last 16,000 characters from a line break on.
    static std::string GetLogicLog();
    static void UnlockCategoryEarly(const std::string& name, const std::string& logReason);

    // ---- pictures ----
    // Each loader downloads one picture of the promo into the cache under its
    // file name; a promo without that file name loads nothing.
    void LoadIcon(const ZBLPromoCategory* promo);
    void LoadGameplayBackground(const ZBLPromoCategory* promo);
    void LoadPopupBackground(const ZBLPromoCategory* promo);
    void LoadQuestionImage(const ZBLPromoCategory* promo, const std::string& imageName);
    // The shipped copy, else the local copy, else a download that is saved
    // locally; a failed download caches the generic icon under the file name.
    // Server names that are no safe path segment are refused the same way.
    void LoadImage(const std::string& urlPath, const std::string& filename);
    void OnImageLoaded(const std::string& filename, const std::shared_ptr<engine::render::Texture>& texture);
    void OnImageLoaded(const std::string& filename, SpritePtr sprite);
    // The content server's base address, ending in "/".
    static std::string ContentServerURL();
    // The path with every segment percent-encoded; none when a segment is no
    // safe path segment.
    static std::optional<std::string> EncodePath(const std::string& path);
    // The packaged badge the manager template gives every handler as its generic icon.
    static SpritePtr MakeGenericIcon();
    static constexpr const char* kGenericIconPath = "trivia/promo/generic_icon";
    // The template, its type name and its window.
    static void Register();
    // The cached icon of the promo, else the generic icon.
    SpritePtr GetIcon(const ZBLPromoCategory* promo) const;
    SpritePtr GetIcon(const std::string& name) const { return GetIcon(GetPromoCategory(name).get()); }
    // The cached backgrounds, or none.
    SpritePtr GetGamePlayBackground(const ZBLPromoCategory* promo) const;
    SpritePtr GetGamePlayBackground(const std::string& name) const {
        return GetGamePlayBackground(GetPromoCategory(name).get());
    }
    SpritePtr GetPopupBackground(const ZBLPromoCategory* promo) const;
    SpritePtr GetPopupBackground(const std::string& name) const { return GetPopupBackground(GetPromoCategory(name).get()); }
    SpritePtr GetQuestionImageFromID(const std::string& subCategory, const std::string& questionID) const;
    // The content server's "trivia/category_promos/<sub-category>/<id>.mp4"
    // for an active promo's video question.
    std::optional<std::string> GetQuestionVideoURLFromID(const std::string& subCategory,
                                                         const std::string& questionID) const;
    // Makes the shown promo's style current; built once per promo name.
    void UpdateHotSwap();
    // The styles built this run, by sub-category name: a scene's new style
    // switcher gets the same one again.
    std::map<std::string, std::shared_ptr<HBHotSwapLookup>> builtHotSwapLookups;

    // ---- proxy events: listed among the live events with the theme ----
    void AddProxyEventHandler(HandlerList& handlers) override;
    void RemoveExpiredProxyEventHandler(HandlerList& handlers) override;
    std::string GetProxyEventTrackingName() override { return kProxyEventId; }
    std::string GetProxyEventID() override { return kProxyEventId; }

    // ---- roll, quiz and rewards ----
    std::vector<std::string> TryAddingPromoCategories(const std::vector<std::string>& selectedCategories);
    void AddSeenPromo(int promoId);
    void HandleCategorySelected(const std::string& categoryName);
    virtual std::shared_ptr<ZBLQuizProgress> LoadQuiz(const std::string& subCategory, const std::string& primaryCategory);
    int GetQuizLength(const ZBLPromoCategory& promo) const;
    std::vector<int> GetQuizDifficultyArray(const std::string& name, int quizLength) const;
    void TrackPromoProgress(const ZBLSubCategoryProgress& progress);
    void OnCategoryQuizComplete(const ZBLQuizProgress& quiz);
    void OnQuestionComplete(const ZBLQuizProgress& quiz);
    void OnQuestionFailed(const ZBLQuizProgress& quiz);
    void OnLevelCompleteRewarded(const ZBLQuizProgress& quiz);

    int GetActivePromoProgress(const std::string& name) const;
    static int GetPromoProgress(int promoId);
    const ZBLPromoCategory::OrderedTable<int>* GetPromoRewards(const std::string& name) const;
    int GetCurrentQuizReward(const std::string& name) const;
    bool IsRewardReadyToCollect(const std::string& name) const { return GetCurrentQuizReward(name) > 0; }
    int GetRemainingLevelsForPromo(const ZBLPromoCategory& promo) const;
    int GetRemainingLevelsForPromo(const std::string& name) const;
    int GetRemainingLevels(const std::string& name) const { return GetRemainingLevelsForPromo(name); }
    bool IsPromoComplete(const ZBLPromoCategory& promo) const { return GetRemainingLevelsForPromo(promo) <= 0; }
    virtual bool ShouldShowEndOfQuiz(const std::string& name) const;
    bool ShouldShowReward() const;
    virtual void CollectReward(const std::string& name);
    void PutCategoryComplete(int promoId);

    // ---- progress records (plain preferences, loaded on first use) ----
    static std::vector<int>& SeenPromos();
    static std::map<int, int>& PromoQuizzesCompleted();
    static std::vector<std::string>& PromoQuizzesStarted();
    static std::map<int, std::vector<int>>& PromoCollected();
    static void SaveProgress();
    // The started promos, whose question progress the trivia save keeps.
    static std::vector<std::string> GetSpecialCategoriesWithProgress() { return PromoQuizzesStarted(); }

private:
    // One promo object read: the record, or why the parse stops there. A stop
    // after the media keys still loads the pictures and takes the videos read
    // before it.
    struct ReadResult {
        PromoPtr promo;
        std::vector<std::string> images;
        std::vector<std::string> videos;
        int campaignIds = 0;
        bool shown = true;
        std::optional<std::string> stop;
        bool stopAfterMedia = false;
    };
    ReadResult ReadPromo(const engine::Json& element);
    // "success" as a boolean; none when its text is not one.
    static std::optional<bool> ReadSuccess(const engine::Json& response);
    PromoPtr FindPromo(const std::string& name) const;
    void ShowSorry(const std::string& name);

    static inline std::optional<std::vector<int>> _SeenPromos;
    static inline std::optional<std::map<int, int>> _PromoQuizzesCompleted;
    static inline std::optional<std::vector<std::string>> _PromoQuizzesStarted;
    static inline std::optional<std::map<int, std::vector<int>>> _PromoCollected;
};
