#pragma once
// A balance widget: an icon, a counting label and optionally a store button.
// When the balance changes it counts to the new amount and punches its icon;
// further changes while a punch plays queue more punches, and
// OnAnimateComplete fires once when the last one ends.
#include <functional>
#include <memory>
#include <string>

#include "core/persistence/CurrencyType.h"
#include "engine/json/JsonFwd.h"
#include "engine/object/Component.h"
#include "engine/text/Decimal.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
}
class Notification;
class TweenCoinsText;

class CurrencyStatView : public engine::Behaviour {
public:
    static constexpr const char* kServerSyncMessage = "OnServerSync";
    static constexpr const char* kMissingIconName = "missing currencyIcon";
    static constexpr float kPunchDuration = 0.35f;

    engine::Ref<engine::Button> touchArea;
    engine::Ref<TweenCoinsText> text;
    engine::Ref<engine::Transform> currencyIcon;
    float countUpTime = 0.5f;
    engine::Ref<engine::Button> storeButton;
    bool autoUpdate = true;
    // Counted to instead of the real balance while a payout is still flying (0 = none).
    engine::Decimal artificalTargetBalance;
    // Punches still owed.
    int loops = 0;
    engine::Tween punchSequence;
    std::function<void()> OnAnimateComplete;

    // The shared message payloads {"animate": true} and {"animate": false}.
    static std::shared_ptr<engine::Json> animTrueHT;
    static std::shared_ptr<engine::Json> animFalseHT;
    static std::shared_ptr<engine::Json> GetAnimHT(bool shouldAnimate);

    virtual void UpdateBalance(bool instantly);
    virtual void OnTouchAreaClicked() = 0;
    virtual std::string GetBalanceUpdateNotificationName() const = 0;
    virtual engine::Decimal GetCountUpBalance() const = 0;
    virtual CurrencyType getMyCurrency() const { return CurrencyType::credits; }

    bool Interactable() const;
    void SetInteractable(bool value);
    void SetAutoUpdate(bool value) { autoUpdate = value; }
    engine::Button* getStoreButton() const { return storeButton.get(); }
    TweenCoinsText* getText() const { return text.get(); }
    // The icon, or an empty child made once in its place.
    engine::Transform& AppleIcon();
    void SetTargetBalance(const engine::Decimal& value) { artificalTargetBalance = value; }
    void SetBalanceNow(const engine::Decimal& value);

    bool IsPunching() const { return punchSequence.IsActive(); }
    // Whether the view still listens to the currency controller.
    bool ListensToBalance() const { return balanceToken_ != 0; }

    // Message handlers (registered by RegisterCurrency).
    void OnServerSync(const Notification& notification);
    void OnBalanceUpdateMessage(const Notification& notification);
    static void RegisterHandlers();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnBalanceChanged();
    void StartPunch();
    void PunchStep();
    // A view that goes away mid-punch still reports its end, so a payout waiting on it ends.
    void FinishPendingPunch();

    int balanceToken_ = 0;
    CurrencyType joinedType_ = CurrencyType::credits;
    engine::Ref<engine::Transform> missingIcon_;
    engine::Vector3 iconScale_{1, 1, 1};
};
