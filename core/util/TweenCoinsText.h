#pragma once
// A label showing an amount of currency that can count towards a new amount
// at constant speed, hiding itself half a second after the count ends.
#include "engine/object/Component.h"
#include "engine/text/Decimal.h"
#include "engine/tween/Tween.h"

namespace engine {
class Text;
}

class TweenCoinsText : public engine::Behaviour {
public:
    static constexpr float kHideDelay = 0.5f;

    engine::Ref<engine::Text> coinText;
    // Hide the object kHideDelay seconds after a count ends.
    bool disableAfterTween = true;
    // The running count, or none.
    engine::Tween tween;
    // Writes amounts with the economy's decimal format instead of the whole one.
    bool usingDecimal = false;

    // Shows `value` at once (whole-number format).
    void Set(const engine::Decimal& value);
    // Counts from `startValue` to `endValue` over `seconds`; nothing when
    // `endValue` is already the shown amount.
    void Tween(const engine::Decimal& startValue, const engine::Decimal& endValue, float seconds);
    // Counts from the shown amount.
    void CountUp(const engine::Decimal& endValue, float seconds);
    // Stops the count and a pending hide, leaving the text as it is.
    void HaltImmediate();

    bool IsTweening() const;

    static constexpr const char* kTemplatePath = "Widgets/CoinsText";
    static void RegisterTemplate();
    const engine::Decimal& CurrentTextValue() const { return currentTextValue; }
    engine::Text* getCoinText() const { return coinText.get(); }

protected:
    void Start() override;

private:
    void Show(const engine::Decimal& value);

    engine::Decimal currentTextValue;
    engine::Tween hideCall_;
};
