#pragma once
// The level-goal event: from the level the player had when the event first
// reached this device, gaining a number of player levels unlocks a one-time
// gem reward, which the server is told about so a reinstall keeps it paid.
// Its tuning and the server's flag are read once, when the handler starts.
#include <memory>
#include <string>

#include "engine/json/JsonFwd.h"
#include "events/framework/KVEventHandler.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class GemsCollectAnimationInstantiator;

class ZBLBigQuizEvent : public KVEventHandler {
public:
    // Enciphered: {"id": event id, "prog": start level, "rew": false}.
    static constexpr const char* kRecordKey = "BigQuiz";
    // Enciphered: UTC time the window last opened by itself.
    static constexpr const char* kLastShownKey = "BGLS";
    static constexpr const char* kProgressStampKey = "bigQuiz_prog_ts";
    static constexpr int kDefaultLevels = 100;
    static constexpr int kDefaultReward = 100;

    static inline ZBLBigQuizEvent* Instance = nullptr;
    ~ZBLBigQuizEvent() override;

    // The loaded "BigQuiz" record (an object).
    std::shared_ptr<engine::Json> myEventData;
    // The level the event started at on this device; the largest int before Init.
    int startLevel = 0x7fffffff;
    bool rewarded = false;

    int levelsNeeded() const { return levelsNeeded_; }
    int reward() const { return reward_; }
    // Player levels gained since the start (negative before Init).
    int eventProgress() const;

    bool IsEventValid() override;
    bool IsEventHidden() override { return rewarded; }
    void Init(const Record& record) override;
    void Dispose() override;
    bool OnGameSceneBegan() override;
    void OnMainMenuButtonPressed(bool connected) override;
    void OnGameButtonPressed(bool connected) override;
    void OnLevelCompleteButtonPressed() override;
    bool IsRewardReadyToCollect() override;
    void UpdateProgress(const std::shared_ptr<engine::Json>& data) override;
    std::string GetMainMenuButtonText() override;
    std::string GetGameButtonText() override;
    std::string GetEventDisplayName() override;
    void OnLevelComplete(int levelsProgressed) override;
    void OnCategoryComplete() override;
    bool EventCompleted() override { return rewarded; }
    void LoadEventListItemContent(PrefabsFromFolder& loader) override;
    bool HasLevelCompleteAnimation() override;
    std::string GetPreAnimationLevelCompleteButtonText() override;
    bool DisplayGameplayEventButton() override { return false; }

    // Pays the gems, marks the reward taken, saves and tells the server.
    void OnCollect();
    // "{0}/{1}" with the gained levels (at most the goal) and the goal.
    std::string ProgressText(int gained) const;
    // The fill of the progress bar: gained / goal, 0 while nothing is gained.
    float ProgressFill() const;
    void SaveRecord();

    // The window opens on the main queue, or as a flyout.
    void ShowPopup(bool flyout = false);

private:
    void ReadEventData(const std::shared_ptr<engine::Json>& data);
    void LoadOrCreateRecord();

    int levelsNeeded_ = kDefaultLevels;
    int reward_ = kDefaultReward;
};

class ZBLBigQuizEventPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLBigQuizEventPopup";
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Image> fillBar;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<GemsCollectAnimationInstantiator> gemCollectAnimation;

    // The window's texts and buttons for the running handler.
    void SetupUI();
    void Hide();
    void Collect();
    static void BuildTemplate(engine::GameObject& root);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

namespace BigQuizEvent {
void Register();
}
