#pragma once
// The bonus-category live event: each category offer makes one of its
// categories the bonus category, and a quiz completed in it while the event
// runs pays its stars a second time, collected in a flyout after the level
// complete's reward animation. The bonus lives in memory only: after a restart
// the next offer rolls it again.
#include <functional>
#include <string>
#include <vector>

#include "events/framework/KVEventHandler.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class GoldenCurrencyCollectAnimationInstantiator;

class ZBLCrazyCategoriesEventHandler : public KVEventHandler {
public:
    // CPlayerPrefs int: the event id whose announcement last opened by itself.
    static constexpr const char* kFtuxKey = "crazyCategoriesFtux";
    static constexpr const char* kProgressStampKey = "cc_prog_ts";
    static constexpr const char* kBonusSource = "Crazy Category Bonus Stars";

    // The handler most recently initialised, until it goes.
    static inline ZBLCrazyCategoriesEventHandler* Instance = nullptr;

    ZBLCrazyCategoriesEventHandler() = default;
    ~ZBLCrazyCategoriesEventHandler() override;

    // The sub-category that pays bonus stars now; may be empty.
    std::string bonusCategory;
    // The star factor of a bonus-category quiz; only the texts show it.
    int multiplier = 2;

    void Init(const Record& record) override;
    void Dispose() override;
    bool OnGameSceneBegan() override;
    void OnMainMenuButtonPressed(bool connected) override;
    void OnGameButtonPressed(bool connected) override;
    void UpdateProgress(const std::shared_ptr<engine::Json>& data) override;
    std::string GetMainMenuButtonText() override { return GetEventDisplayName(); }
    std::string GetGameButtonText() override { return GetEventDisplayName(); }
    std::string GetEventDisplayName() override;
    void LoadEventListItemContent(PrefabsFromFolder& loader) override;
    void OnLevelCompleteRewardAnimFinished() override;

    // With a running event: one of the names, picked uniformly, becomes the
    // bonus category. Nothing without one or with no names.
    static void RollBonusCategory(const std::vector<std::string>& offer);
    // A handler runs, its event is in its running phase and the current quiz
    // is of the bonus category (exact spelling).
    static bool BonusStarsEligable();
    // The current quiz's final star reward; 0 without a quiz.
    static int GetLevelCompleteRewardAmount();
    // The row's and the announcement's line, with the multiplier.
    std::string Description() const;

    void ShowAnnouncement();
};

class ZBLCrazyCategoriesPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLCrazyCategoriesPopup";
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> continueText;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> closeButton;

    static void BuildTemplate(engine::GameObject& root);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class ZBLCrazyCategoriesRewardPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLCrazyCategoriesRewardPopup";
    engine::Ref<engine::Button> collectButton;
    engine::Ref<engine::Text> amountText;
    engine::Ref<GoldenCurrencyCollectAnimationInstantiator> starCollectAnimation;
    // Set by the handler; runs once, at the first collect.
    std::function<void()> onRewarded;

    void Collect();
    static void BuildTemplate(engine::GameObject& root);

protected:
    void OnEnable() override;
};

namespace CrazyCategoriesEvent {
void Register();
}
