#pragma once
// The answer streak's balance widget. The streak is switched off, so it shows
// 0 (with "MAX" when the economy's cap is 0); its touch area opens the streak
// popup. It follows no wallet: its message is "OnZBLStreakUpdate".
#include <string>

#include "engine/object/Object.h"
#include "ui/currency/CurrencyStatView.h"

class Notification;

class ZBLStreakStatView : public CurrencyStatView {
public:
    static constexpr const char* kTemplatePath = "Prefabs/StatViews/StatView_Streak";

    engine::Ref<engine::GameObject> textCrossout;

    // ---- overrides, in slot order (the enable hook is the first) ----
    void UpdateBalance(bool instantly) override;
    void OnTouchAreaClicked() override;
    std::string GetBalanceUpdateNotificationName() const override;
    engine::Decimal GetCountUpBalance() const override;
    CurrencyType getMyCurrency() const override { return CurrencyType::none; }

    void SetTextCrossout();
    // The view's message: with a table, animates when its "animate" reads true.
    void OnZBLStreakUpdate(const Notification& notification);

    // The streak every reader sees (the manager's, 0 without one).
    static int ShownStreak();

    static void BuildTemplate(engine::GameObject& root);
    // The type, the message handler and the template.
    static void Register();

protected:
    void OnEnable() override;
};
