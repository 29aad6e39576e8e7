#pragma once
// A window part that slides, scales and fades in when enabled and out when its
// window closes. The app's effects configuration may replace its popup values.
#include <functional>

#include "engine/base/Math.h"
#include "engine/object/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}

class WindowTransitionTween : public engine::Behaviour {
public:
    enum class Direction { Left = 0, Right = 1, Up = 2, Down = 3, Scale = 4, None = 99 };

    engine::Ref<engine::CanvasGroup> windowCanvasGroup;
    bool Fade = true;
    Direction enterDirection = Direction::Scale;
    bool outOppsiteDirection = false;
    float offsetPortion = 1;
    bool moveOriginalPos = false;
    bool tweenBounce = true;
    float delay = 0;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Vector2 originalPos;
    engine::Vector3 easeInFromScale{0.95f, 0.95f, 0.95f};
    engine::Vector3 easeOutToScale{0.95f, 0.95f, 0.95f};
    float easeInDuration = 0.5f;
    float easeOutDuration = 0.3f;
    engine::Ease easeInType = engine::Ease::OutBack;
    engine::Ease easeOutType = engine::Ease::InBack;

    // Plays the exit; `onComplete` (may be empty) runs when it has finished.
    void TweenOffScreenAndDisable(std::function<void()> onComplete);
    void SetInteractable();
    // The off-screen position of a side, from the current anchored position.
    engine::Vector2 GetPosition(Direction direction) const;
    // The side it leaves by, given how many windows are up in all queues.
    Direction ExitDirection(int windowsUp) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void PlaceAtStart();
    engine::Routine Enter();
    engine::Ease InEase() const;
    engine::Ease OutEase() const;
};
