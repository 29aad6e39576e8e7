/*
 * Shows a currency amount, either set at once or moved there by a linear tween. Each tween step
 * goes through Show, and the end may schedule a delayed call that deactivates the object. Set, and
 * a Tween that goes ahead, first stop the earlier count and its pending hide, so an old timer
 * cannot hide a new amount. CountUp starts from the amount on show, even halfway through a running
 * count.
 */
#include "core/util/TweenCoinsText.h"

#include "core/app/App.h"
#include "core/app/Kavelin.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/economy/GameEcon.h"

void TweenCoinsText::Start() {
    // The one title whose amounts carry cents. (Our text has no separate
    // geometry alignment to switch off for whole amounts.)
    if (App::Game() == Kavelin::GameNames::Bellquist) usingDecimal = true;
}

// Only writes the text; callers update currentTextValue themselves, and CountUp depends on the two
// matching.
void TweenCoinsText::Show(const engine::Decimal& value) {
    if (!coinText) return;
    if (usingDecimal) {
        coinText->SetText(value.ToString(GameEcon::numberFormatDecimal));
        return;
    }
    GameEcon* econ = App::getGameEcon();
    // Without an economy object, a grouped whole-number format is used, so 1234567 reads
    // 1,234,567.
    coinText->SetText(value.ToString(econ ? econ->numberFormatInt : std::string("#,##0")));
}

void TweenCoinsText::Set(const engine::Decimal& value) {
    usingDecimal = false;
    HaltImmediate();
    Show(value);
    currentTextValue = value;
}

void TweenCoinsText::Tween(const engine::Decimal& startValue, const engine::Decimal& endValue, float seconds) {
    // Compared with the amount on show, not with startValue. This returns before halting anything,
    // so a hide that is already pending still happens.
    if (endValue == currentTextValue) return;
    HaltImmediate();
    engine::Ref<TweenCoinsText> self(this);
    tween = engine::Tweens::Value(startValue.ToFloat(), endValue.ToFloat(), seconds,
                                  [self](float value) {
                                      if (!self) return;
                                      engine::Decimal amount;
                                      // A step that cannot be turned into a decimal is skipped,
                                      // and the previous amount stays up until the next one.
                                      if (!engine::Decimal::TryFromFloat(value, amount)) return;
                                      self->currentTextValue = amount;
                                      self->Show(amount);
                                  })
                .SetEase(engine::Ease::Linear)
                .SetTarget(this)
                .OnComplete([self, endValue] {
                    if (!self) return;
                    // The float steps only approximate large amounts: end on the exact one.
                    self->currentTextValue = endValue;
                    self->Show(endValue);
                    if (!self->disableAfterTween) return;
                    // Kept in hideCall_ so that HaltImmediate can cancel it and IsTweening can
                    // report it.
                    self->hideCall_ = engine::Tweens::DelayedCall(kHideDelay, [self] {
                                          if (self) self->gameObject().SetActive(false);
                                      }).SetTarget(self.get());
                });
}

void TweenCoinsText::CountUp(const engine::Decimal& endValue, float seconds) {
    Tween(currentTextValue, endValue, seconds);
}

void TweenCoinsText::HaltImmediate() {
    tween.Kill();
    hideCall_.Kill();
}

// Stays true through the hide delay as well: with disableAfterTween set, a count of 2 seconds
// reports true for about 2.5.
bool TweenCoinsText::IsTweening() const { return tween.IsActive() || hideCall_.IsActive(); }

// A coin beside the amount on a dark pill.
void TweenCoinsText::RegisterTemplate() {
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) {
        WidgetStyle::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {480, 116});
        WidgetStyle::PillImage(root, WidgetStyle::Hex(0x0B1A3D, 0.6f), 116).SetRaycastTarget(false);
        engine::GameObject* coin = engine::GameObject::Create<engine::RectTransform>("Coin", &root);
        // The coin is 96 wide and centred 58 from the left edge, so it spans 10 to 106 and ends
        // short of the label's left offset of 116.
        WidgetStyle::Place(*coin, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {58, 0}, {96, 96});
        WidgetStyle::ShapeImage(*coin, "shape/coin", engine::Color::white()).SetRaycastTarget(false);
        engine::Text& label = WidgetStyle::Label(root, "Amount", "0", 64, WidgetStyle::Hex(0xFFE07A));
        auto& labelRect = *label.gameObject().GetComponent<engine::RectTransform>();
        labelRect.SetOffsetMin({116, 0});
        labelRect.SetOffsetMax({-28, 0});
        label.SetAlignment(engine::TextAnchor::MiddleRight);
        root.AddComponent<TweenCoinsText>().coinText = &label;
    });
}
