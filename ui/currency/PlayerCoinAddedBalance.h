#pragma once
// The small "+N" counter that follows the coins of a payout: it slides out,
// counts each coin, and slides back a few seconds after the last one, hiding
// its partners while it shows.
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

class PlayerCoinAddedBalance : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool isShowing = false;
    int showingValue = 0;
    float remainingTime = 0;
    float showDuration = 3;
    engine::Ref<engine::RectTransform> slideOut;
    engine::Vector2 slideOutPosition{-330, 0};
    engine::Vector2 slideInPosition{0, 0};
    engine::Ref<engine::Text> text;
    std::vector<engine::Ref<engine::GameObject>> opposingPartners;
    bool bumped = false;
    engine::Tween punchScale;

    void Add(int addAmount);
    void Add(int addAmount, float delay);
    void Show();
    void Hide();

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Punch(float strength, float duration);
    std::vector<engine::Tween> pendingAdds_;
    engine::Tween partnersCall_;
    engine::Tween slide_;
    engine::Tween fade_;
};
