#pragma once
// Two test-device controls of the game clock, on the debug console's overlay
// (kept across scene loads): a strip at the top showing the shifted date
// while the clock carries an offset, and a column of hold buttons that run
// the game faster, slower or not at all while pressed.
#include <string>

#include "core/app/Singletons.h"
#include "engine/input/EventHandlers.h"
#include "engine/object/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class MXRDateTimeDisplay : public MonoSingleton<MXRDateTimeDisplay> {
public:
    static constexpr float kWidth = 600, kHeight = 70;

    engine::Ref<engine::GameObject> uiobject;
    engine::Ref<engine::Text> label;

    // The strip shows exactly while the clock has an offset, with the shifted date.
    static void UpdateDateTimeDisplay();
    void Refresh();

    // The strip under `overlay`, hidden until an offset is set.
    static MXRDateTimeDisplay& Build(engine::GameObject& overlay);

protected:
    void OnEnable() override;
    void Update() override;

private:
    double nextTick_ = 0;
};

class UIButtonEventSpeedUpTIme : public engine::Behaviour,
                                 public engine::IPointerDownHandler,
                                 public engine::IPointerUpHandler,
                                 public engine::IPointerExitHandler {
public:
    enum class TimeEffect { SpeedUp = 0, SlowDown = 1, Pause = 2 };
    static inline float fastTimeScale = 8;
    static inline float slowTimeScale = 0.2f;
    static inline float pauseTimeScale = 0;
    // Game time between release and the normal speed.
    static constexpr float kResetDelay = 0.01f;
    static constexpr float kButtonSize = 100;

    TimeEffect timeEffect = TimeEffect::SpeedUp;

    void OnPointerDown(engine::PointerEventData&) override { PointerDown(); }
    void OnPointerUp(engine::PointerEventData&) override { Release(); }
    void OnPointerExit(engine::PointerEventData&) override { Release(); }
    void PointerDown();
    void Release();
    static void ResetTimeScale();

    // The column of three ("»", "«", "‖") under the console's tab, on the left edge.
    static engine::GameObject& BuildColumn(engine::GameObject& overlay, float top);
    static void ResetStatics();
};
