#pragma once
// The bet event: just before the question that can complete a quiz the player
// may stake coins; completing the quiz pays the stake back multiplied, a wrong
// answer loses it. The bet itself lives in memory only, so a restart between
// betting and completing loses the stake (the quiz cannot be completed then).
#include <string>

#include "engine/json/Json.h"
#include "engine/object/Component.h"
#include "events/framework/EventListItemContent.h"
#include "events/framework/KVEventHandler.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class GameObject;
class ParticleSystem;
class Text;
}  // namespace engine
class CurrencyParticles;
class GridCoinCollectAnimationInstantiator;

class ZBLYouBetchaEventHandler : public KVEventHandler {
public:
    static constexpr const char* kPrefKey = "YouBetcha";
    static constexpr const char* LastProgressTimestampPref = "youBet_prog_ts";
    static constexpr const char* kSource = "you_betcha";

    // The handler most recently initialised; the windows read it.
    static inline ZBLYouBetchaEventHandler* Instance = nullptr;
    ~ZBLYouBetchaEventHandler() override {
        if (Instance == this) Instance = nullptr;
    }

    engine::Json myEventData = engine::Json::object();
    bool hasPromptedEvent = false;
    bool hasActiveBet = false;
    int betAmount = 0;
    float rewardMulti = 0;
    int consecPopupDismissal = 0;
    int lastLevelBetAt = 0;
    int lastLevelAwardedAt = 0;

    void Init(const Record& record) override;
    bool OnGameSceneBegan() override;
    void OnMainMenuButtonPressed(bool connected) override;
    void OnGameButtonPressed(bool connected) override;
    void UpdateProgress(const std::shared_ptr<engine::Json>& data) override;
    void OnCategorySelected(const ZBLCategorySelectionInfo& category) override;
    std::string GetMainMenuButtonText() override { return DisplayName(); }
    std::string GetGameButtonText() override { return DisplayName(); }
    std::string GetEventDisplayName() override { return DisplayName(); }
    void OnLevelComplete(int levelsProgressed) override;
    void OnCategoryComplete() override;
    void LoadEventListItemContent(PrefabsFromFolder& loader) override;
    MXRWindow* showPreQuestionWindow(const ZBLQuizProgress* quiz) override;

    bool TryPlaceBet();
    bool TryRewardBet();
    int betReward() const;
    bool shouldShowPopup() const;
    void ResetEventProgress();
    // The payout factor as the windows print it.
    float PayoutFactor() const { return rewardMulti + 1; }

    void ParseEventData();
    bool CheckNeedsNewData() const;
    void GenerateNewData();
    void LoadPersistantData();
    void SaveData();

    // The server clock at the last progress report, from "youBet_prog_ts".
    int LastProgressTimestamp() override;
    static std::string DisplayName();
    // "1.5" for 1.5 and "2" for 2: the shortest float text.
    static std::string FloatText(float value);

private:
    void ShowExplainer();
    // The level of a record made while no player was loaded is the level at first use.
    void AdoptLevelIfUnknown();
};

class ZBLYouBetchaPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLYouBetchaPopup";
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> bodyText;
    engine::Ref<engine::Button> okayButton;
    engine::Ref<engine::Button> closeButton;

    void OnClose();
    static void BuildTemplate(engine::GameObject& root);

protected:
    void OnEnable() override;
};

class ZBLYouBetchaBetPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLYouBetchaBetPopup";
    static constexpr double kBetCloseDelay = 1.25;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::GameObject> costIcon;
    engine::Ref<engine::Text> bodyText;
    engine::Ref<engine::Button> betButton;
    engine::Ref<engine::Button> noThanksButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> coinBalanceButton;
    engine::Ref<engine::Text> coinBalanceText;
    engine::Ref<engine::Button> gemBalanceButton;
    engine::Ref<engine::Text> gemBalanceText;
    engine::Ref<engine::ParticleSystem> particles;
    engine::Ref<CurrencyParticles> coinParticles;

    void OnBetPressed();
    void OnCoinBalancePressed();
    void OnGemBalancePressed();
    // Close and no-thanks: the question goes on without a bet.
    void Decline() { CloseWindow(); }
    static void BuildTemplate(engine::GameObject& root);

protected:
    void OnEnable() override;

private:
    engine::Routine CloseAfterBet();
    void OpenStore(bool outOfCoins);
};

class ZBLYouBetchaRewardPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLYouBetchaRewardPopup";
    engine::Ref<engine::Text> amountText;
    engine::Ref<engine::Button> collectButton;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinAnim;

    void OnCollectPressed();
    static void BuildTemplate(engine::GameObject& root);

protected:
    void OnEnable() override;
};

class EventListItemContentYouBetcha : public EventListItemContentProgressbar {
public:
    void Setup(KVEventHandler* eventHandler) override;
};

namespace YouBetchaEvent {
void Register();
}
