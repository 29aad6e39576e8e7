#pragma once
// The first-use help of the game scene: the end-round spotlight at its unlock
// level (with the free first use after unlock) and the hint reminder beside
// the hint button. Both start at a round's opening, after the round banner,
// and open their popups once the main window queue is empty.
#include <functional>

#include "core/app/Singletons.h"
#include "engine/base/Math.h"
#include "engine/routine/Routine.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace engine
class CVNEcon;
class MultiGraphicButton;

class CVNEndRoundBoosterFTUXPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/CVNEndRoundBoosterFTUXPopup";

    engine::Ref<engine::Button> closeBtn;
    engine::Ref<MultiGraphicButton> okBtn;
    engine::Ref<engine::RectTransform> arrrow;

    // Points the arrow at `target` (a world point) and wires both buttons to `action`.
    void Setup(engine::Vector3 target, std::function<void()> action);
    void Hide();

    static void BuildTemplate(engine::GameObject& root);

private:
    std::function<void()> action_;
};

class CVNEndRoundBoosterFTUXController : public MonoSingleton<CVNEndRoundBoosterFTUXController> {
public:
    static constexpr const char* kSeenKey = "hasSeenEndRoundBoosterFTUX";
    static constexpr const char* kUsedFreeKey = "hasUsedFreeEndRoundBoosterFTUX";
    static constexpr float kMaskAlpha = 0.45f;
    static constexpr float kMaskFadeIn = 0.25f;
    static constexpr float kMaskFadeOut = 0.15f;

    engine::Ref<CVNEndRoundBoosterFTUXPopup> popup;

    bool CheckValid() const;
    void OnQuestionBegin();
    // The gem price of ending the round early now.
    int NextPhaseCost() const;
    void OnEndPhaseButtonUsed();

    static bool hasSeen();
    static void setHasSeen(bool v);
    static bool HasUsedFree();
    static void SetHasUsedFree(bool v);
    bool IsOnFTUX() const { return isOnFTUX_; }
    void SetIsOnFTUX(bool v) { isOnFTUX_ = v; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void TrySubscribe();
    engine::Routine Spotlight();
    const CVNEcon& Econ() const;
    bool isOnFTUX_ = false;
    bool subscribed_ = false;
    int listenerToken_ = 0;
    mutable const CVNEcon* econ_ = nullptr;
};

class CVNHintReminderPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/CVNHintReminderPopup";
    static constexpr float kLifetime = 5.0f;

    engine::Ref<MultiGraphicButton> GotItBtn;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void Hide();

    static void BuildTemplate(engine::GameObject& root);

protected:
    void Awake() override;
    void Update() override;

private:
    double createdAt_ = 0;
    bool going_ = false;
};

class CVNHintReminderController : public MonoSingleton<CVNHintReminderController> {
public:
    static constexpr const char* kLastUsedLevelKey = "lastPowerupUsedLevel";
    static constexpr const char* kNumSeenKey = "hintReminderNum";
    // A plain preference: -1 when absent, 0 once the tutorial showing is done.
    static constexpr const char* kFtuxShowKey = "ftuxHintShow";
    static constexpr const char* kTrackingKey = "Hint Reminder";

    engine::Ref<CVNHintReminderPopup> popup;

    bool CheckValid() const;
    void OnQuestionBegin();
    void OnReminderHintUsed();

    static int lastLevelSeenOrHinted();
    static void setLastLevelSeenOrHinted(int level);
    static int numTimesSeen();
    static void setNumTimesSeen(int n);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void TrySubscribe();
    engine::Routine ShowPopup();
    bool subscribed_ = false;
};

namespace CVNFirstUseHelp {
// The two popups' templates, the controllers' types and their game scene pieces.
void Register();
}  // namespace CVNFirstUseHelp
