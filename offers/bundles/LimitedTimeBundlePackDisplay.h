#pragma once
// One bundle item, in the popup and in the store's "bundles" category: title,
// coins, the gem or dice row, golden currency, food and card amounts, the
// price on a buy button that checks the connection first, the crossed-out
// value, the purchase limit, the "%" badge and the hot and best frames.
#include <string>

#include "engine/json/JsonFwd.h"
#include "engine/object/Component.h"
#include "store/purchases/PurchaseModel.h"

namespace engine {
class Text;
}
class UGUINetworkedButton;

class LimitedTimeBundlePackDisplay : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text_pack_title;
    engine::Ref<engine::Text> text_amount_coins;
    engine::Ref<engine::Text> text_amount_food;
    engine::Ref<engine::Text> text_amount_card;
    engine::Ref<engine::Text> text_current_price;
    engine::Ref<engine::Text> text_price_value;
    engine::Ref<engine::Text> text_gem_amount;
    engine::Ref<engine::Text> text_goldenCurrency_amount;
    engine::Ref<engine::Text> text_amount_dice;
    engine::Ref<engine::Text> text_limited_purchase;
    engine::Ref<UGUINetworkedButton> networked_button_purchase;
    engine::Ref<engine::GameObject> obj_percent_more;
    engine::Ref<engine::Text> text_percent_more;
    engine::Ref<engine::GameObject> obj_hot_border;
    engine::Ref<engine::GameObject> obj_best_border;
    engine::Ref<engine::GameObject> gem_group;
    engine::Ref<engine::GameObject> dice_group;
    // The golden-currency row, shown only for a bundle that gives some.
    engine::Ref<engine::GameObject> golden_group;
    PurchaseModel purchaseModel;

    // Buys when connected: through the store screen when it is open, else
    // straight through the purchase proxy (the popup set the purchase point).
    virtual void HandleConnectionClick(bool connected);
    // `expireTime` is not shown here; the religious edition's item shows it.
    virtual void Setup(const PurchaseModel& purchase, const PurchaseModel* valueModel, const engine::Json& bundlePack,
                       int timesPurchased, bool isHot, bool isBest, const std::string& expireTime);

    // "1,700" above 999, else the plain amount.
    static std::string CoinsText(const engine::Decimal& coins);
    // "Limited Purchase 1/8"; empty for an uncapped bundle.
    static std::string LimitText(const engine::Json& bundlePack, int timesPurchased);
    static std::string TitleOf(const std::string& bundleId);
    // The item's own "INTERNET REQUIRED" flyout, for a tap without a store screen.
    void ShowConnectionRequired();

    // The item template of the store folder.
    static void BuildTemplate(engine::GameObject& root);
    // The item's look and fields on `root`, wired to `item` (already on `root`).
    static void BuildLayout(engine::GameObject& root, LimitedTimeBundlePackDisplay& item);
    static constexpr float kWidth = 900;
    static constexpr float kHeight = 600;

protected:
    void Awake() override;
};
