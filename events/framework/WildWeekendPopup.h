/*
 * Shows the state of the wild weekend as it was at the last call to Setup; apart from the
 * countdown, the window does not refresh itself afterwards. BuildTemplate fills the public widget
 * refs, Awake connects the buttons, and the private fields carry the reward type and the closing
 * guard from one call to the next. Setup may come before or after the window is enabled.
 */
#pragma once
// The wild weekend's window: the goal and its deadline, the reward, the
// progress, and COLLECT once the goal is met (coins fly into the balance),
// else CONTINUE in the game or PLAY in the lobby.
#include <functional>
#include <string>

#include "engine/text/DateTime.h"
#include "events/framework/GameEventRewardType.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Text;
class VerticalLayoutGroup;
}  // namespace engine
class ExtraProgress;
class FrameSkipper;
class GridCoinCollectAnimationInstantiator;
class WildWeekendHandler;

class WildWeekendPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/WildWeekendPopup";
    // Gaps of the column: the tighter one for the coin amount, the wider one for the wheel and
    // slot pictures.
    static constexpr float coinSpacing = 22;
    static constexpr float nonCoinSpacing = 80;

    engine::Ref<engine::Text> description;
    engine::Ref<engine::GameObject> description_collect;
    engine::Ref<engine::Text> description_collect_text;
    engine::Ref<engine::GameObject> bonusBox;
    engine::Ref<engine::Text> amount;
    engine::Ref<engine::Text> progress;
    engine::Ref<engine::Text> playButtonText;
    engine::Ref<ExtraProgress> progress_bar;
    engine::Ref<engine::Button> button_collect;
    engine::Ref<engine::Button> button_continue;
    engine::Ref<engine::Button> button_play;
    engine::Ref<engine::Button> button_close;
    engine::Ref<engine::Image> slotRewardImage;
    engine::Ref<engine::Image> wheelRewardImage;
    engine::Ref<engine::VerticalLayoutGroup> popupLayoutGroup;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinsAnimControl;
    engine::Ref<engine::ParticleSystem> victoryParticles;
    engine::Ref<engine::GameObject> timerGroup;
    engine::Ref<engine::Text> timer;

    // Runs on COLLECT, before the coins are credited.
    std::function<void()> HandleCollectCallback;
    std::function<void()> HandleFirstSeenCallback;
    // Not owned. The window may outlast the handler's turn, so compare this with
    // WildWeekendHandler::Instance before a later call.
    WildWeekendHandler* myHandler = nullptr;

    virtual void Setup(int levelsCompleted, int totalLevels, bool hasCollected, GameEventRewardType rewardType,
                       engine::DateTime eventEndDate, std::function<void()> collectCallback,
                       std::function<void()> firstSeenCallback, WildWeekendHandler* handler);

    void OnClickCollect();
    void OnClickContinue();
    void OnClickClose();
    void UpdateEventTimer();
    void CloseWindow();

    // "saturday at 12am": the weekday and 12-hour hour of the local moment.
    static std::string WeekdayKey(engine::DateTime local);
    static std::string HourText(engine::DateTime local);

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Kept from Setup, because OnClickCollect picks the source of the award by it.
    GameEventRewardType rewardType_ = GameEventRewardType::Coins;
    engine::Ref<FrameSkipper> skipper_;
    // True from the first CloseWindow until OnDisable.
    bool closing_ = false;
};
