/*
 * Builds the store window's template with two balance pills and fills them from the current
 * player. The template callbacks add the component and hand it the two texts; the balances are
 * then rewritten on enable and on Init. Disabling the window fires the close callback once.
 */
#include "store/KVStoreProxy.h"

#include <string>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/text/Decimal.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/popups/PlaceholderWindow.h"

namespace {

const engine::Color kBalancePanel = WidgetStyle::Hex(0x18213a);
const engine::Color kCoin = WidgetStyle::Hex(0xf2c14e);
const engine::Color kGem = WidgetStyle::Hex(0x4fd1c5);

using WidgetStyle::Child;

// A pill with a currency dot and its amount; returns the amount text.
engine::Text& BalancePill(engine::GameObject& parent, const std::string& name, float anchorX, engine::Color colour,
                          const std::string& icon) {
    engine::GameObject& pill = Child(parent, name);
    WidgetStyle::Place(pill, {anchorX, 0.5f}, {anchorX, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 120});
    WidgetStyle::PillImage(pill, kBalancePanel, 120);
    engine::GameObject& dot = Child(pill, "Icon");
    WidgetStyle::Place(dot, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {16, 0}, {88, 88});
    WidgetStyle::ShapeImage(dot, icon, colour);
    engine::GameObject& amountArea = Child(pill, "AmountArea");
    auto& rect = WidgetStyle::Stretch(amountArea);
    // The icon ends at 16 + 88 = 104, so text starting at 120 clears it; in a 400 by 120 pill this
    // leaves 250 by 100 for the amount.
    rect.SetOffsetMin({120, 10});
    rect.SetOffsetMax({-30, -10});
    return WidgetStyle::Label(amountArea, "Amount", "0", 60, colour);
}

}  // namespace

void KVStoreProxy::RefreshBalances() {
    Player* player = App::Player();
    // Either text may still be unset, and without a player both read 0; 12500 credits show as
    // 12,500.
    if (coinBalance) coinBalance->SetText(player ? player->credits.ToString("#,##0") : "0");
    if (gemBalance) gemBalance->SetText(player ? engine::Decimal(player->gems).ToString("#,##0") : "0");
}

void KVStoreProxy::OnEnable() {
    MXRWindow::OnEnable();
    RefreshBalances();
}

void KVStoreProxy::OnDisable() {
    if (onStoreClosed) {
        // Taken out and cleared before the call, so a callback that disables the window again
        // doesn't run twice, and one that sets a new callback keeps it.
        auto action = std::move(onStoreClosed);
        onStoreClosed = nullptr;
        action();
    }
    MXRWindow::OnDisable();
}

void KVStoreProxy::RegisterTemplate() {
    PlaceholderWindow::RegisterTemplate(
        "KVStoreProxy", "STORE", "Coins, gems and bundles.",
        [](engine::GameObject& root) -> MXRWindow& { return root.AddComponent<KVStoreProxy>(); },
        [](engine::GameObject& root, PlaceholderWindow&) {
            engine::GameObject& balances = Child(root, "Balances");
            // Anchored across the full top edge, so the width of 0 means the parent's own width.
            WidgetStyle::Place(balances, {0, 1}, {1, 1}, {0.5f, 1}, {0, -340}, {0, 140});
            auto* store = root.GetComponent<KVStoreProxy>();
            store->coinBalance = &BalancePill(balances, "Coins", 0.28f, kCoin, "shape/coin");
            store->gemBalance = &BalancePill(balances, "Gems", 0.72f, kGem, "shape/gem");
            store->RefreshBalances();
        });
}
