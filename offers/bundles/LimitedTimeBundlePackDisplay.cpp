/*
 * Builds one bundle item and fills it with a bundle's data. BuildLayout creates the widgets and
 * stores them in the item's fields, Setup writes one bundle into those fields, and a tap on the
 * buy button comes back through HandleConnectionClick. Setup also keeps the purchase model, and a
 * later tap buys exactly that, so Setup has to run before the button is of use. Coin, food and
 * card amounts come from the purchase model, while gems, dice, golden currency, the badge and the
 * title come from the bundle's JSON record.
 */
#include "offers/bundles/LimitedTimeBundlePackDisplay.h"

#include <climits>

#include "core/app/Localization.h"
#include "core/util/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/text/Format.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/economy/KnobValue.h"
#include "offers/bundles/LimitedTimeBundlesManager.h"
#include "offers/common/OfferCard.h"
#include "offers/common/OfferMessages.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/screens/GameStoreUI.h"
#include "ui/widgets/UGUINetworkedButton.h"

using engine::Json;
using WidgetStyle::Hex;

namespace {

// An unset field is skipped, so a layout that lacks a widget can still go through Setup.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
// A missing key reads as an empty text, so Setup can ask for a key without testing for it first.
std::string ValueText(const Json& record, const char* key) {
    const Json* v = engine::Find(record, key);
    return v ? KnobValue::TextForm(*v) : std::string();
}

}  // namespace

void LimitedTimeBundlePackDisplay::Awake() {
    if (!networked_button_purchase) return;
    // The handler outlives this call, so it holds a Ref and tests it: a click that finds the item
    // gone does nothing. The call inside is virtual, so a derived item's own handling is reached
    // through the same wiring.
    engine::Ref<LimitedTimeBundlePackDisplay> self(this);
    networked_button_purchase->OnConnectionClick = [self](bool connected) {
        if (self) self->HandleConnectionClick(connected);
    };
}

std::string LimitedTimeBundlePackDisplay::CoinsText(const engine::Decimal& coins) {
    // The grouped pattern is kept for amounts that fill its four digits: 1700 takes it, 999 and
    // below take the plain form.
    return coins > engine::Decimal(999) ? coins.ToString("0,000") : coins.ToString();
}

std::string LimitedTimeBundlePackDisplay::LimitText(const Json& bundlePack, int timesPurchased) {
    // PurchaseCap answers INT_MAX for a record without a usable cap, and that number must not
    // reach the player as a limit.
    if (LimitedTimeBundlesManager::Uncapped(bundlePack)) return {};
    return engine::Format("{0} {1}/{2}", Localization::Localize("limited_purchase", "Limited Purchase"),
                          timesPurchased, LimitedTimeBundlesManager::PurchaseCap(bundlePack));
}

std::string LimitedTimeBundlePackDisplay::TitleOf(const std::string& bundleId) {
    const auto& keys = LimitedTimeBundlesManager::BundleLocKeys;
    const auto& titles = LimitedTimeBundlesManager::BundleTitles;
    auto key = keys.find(bundleId);
    auto title = titles.find(bundleId);
    // The English title, upper-cased, is what Localize falls back on: "id_bundles6" would give
    // "SNAKES & LADDERS BUNDLE". An id found in neither map ends as an empty title.
    const std::string fallback = title == titles.end() ? std::string() : engine::ToUpper(title->second);
    return key == keys.end() ? fallback : Localization::Localize(key->second, fallback);
}

void LimitedTimeBundlePackDisplay::Setup(const PurchaseModel& purchase, const PurchaseModel* valueModel,
                                         const Json& bundlePack, int timesPurchased, bool isHot, bool isBest,
                                         const std::string& /*expireTime*/) {
    // Kept for the tap: HandleConnectionClick buys whatever model the last Setup stored.
    purchaseModel = purchase;
    SetText(text_amount_coins, CoinsText(purchase.Credits()));
    SetText(text_current_price, purchase.LocalPrice());
    // A value package missing from the catalogue leaves the value empty; the bundle still sells.
    SetText(text_price_value, valueModel ? valueModel->LocalPrice() : std::string());
    // The record decides whether the food and card texts are written, and the purchase model
    // supplies the amounts. Without the key the text stays as it was, which is empty in a fresh
    // layout.
    if (engine::Find(bundlePack, "pets_food")) SetText(text_amount_food, purchase.PetsFood().ToString());
    if (engine::Find(bundlePack, "pet_cards")) SetText(text_amount_card, purchase.PetCards().ToString());
    // The gem and dice rows are laid out at the same height, so at most one of the two groups may
    // be left active.
    if (engine::Find(bundlePack, "gems")) {
        SetText(text_gem_amount, ValueText(bundlePack, "gems"));
        SetActive(gem_group, true);
        SetActive(dice_group, false);
    } else {
        SetActive(gem_group, false);
    }
    const bool dice = engine::Find(bundlePack, "dice_rolls") != nullptr;
    // Dice win over gems: a record with both "gems" and "dice_rolls" has its gem text filled, but
    // ends with the gem group off and the dice group on.
    if (dice) {
        SetText(text_amount_dice, ValueText(bundlePack, "dice_rolls"));
        SetActive(gem_group, false);
    }
    // Set in both cases, so an item set up again for a bundle without dice drops the row.
    SetActive(dice_group, dice);
    const bool golden = engine::Find(bundlePack, "golden_currency") != nullptr;
    if (golden) SetText(text_goldenCurrency_amount, ValueText(bundlePack, "golden_currency"));
    SetActive(golden_group, golden);
    SetText(text_limited_purchase, LimitText(bundlePack, timesPurchased));
    // The badge goes with either highlight; a bundle that is neither hot nor best hides it even
    // when its record has an "xtra" value.
    SetActive(obj_percent_more, isHot || isBest);
    SetText(text_percent_more, ValueText(bundlePack, "xtra") + "%");
    SetActive(obj_hot_border, isHot);
    SetActive(obj_best_border, isBest);
    SetText(text_pack_title, TitleOf(ValueText(bundlePack, "id")));
}

void LimitedTimeBundlePackDisplay::HandleConnectionClick(bool connected) {
    GameStoreUI* store = GameStoreUI::Instance();
    if (connected) {
        if (store) {
            store->PurchaseItemModel(purchaseModel);
            return;
        }
        // Without a store screen the purchase goes straight to the proxy. It gets a local copy,
        // which keeps the model stored by Setup out of its reach.
        PurchaseModel model = purchaseModel;
        if (!PurchaseProxy::Purchase(model))
            engine::Log::Warning("LimitedTimeBundlePackDisplay: the store did not start " + model.InternalId());
        return;
    }
    // Offline nothing is bought; the store screen shows the message when there is one, otherwise
    // the item shows its own.
    if (store)
        store->ShowConnectionRequired();
    else
        ShowConnectionRequired();
}

void LimitedTimeBundlePackDisplay::ShowConnectionRequired() {
    OfferMessages::Options options;
    options.window = OfferMessages::Window::FlyOut;
    options.showNext = false;
    options.hiddenText = "NULL";
    OfferMessages::InternetRequired(options);
}

// ---- the template ----

void LimitedTimeBundlePackDisplay::BuildTemplate(engine::GameObject& root) {
    // The component goes on first because BuildLayout wires the widgets into an item that already
    // exists.
    auto& item = root.AddComponent<LimitedTimeBundlePackDisplay>();
    BuildLayout(root, item);
}

// The order of creation is the order of drawing: the two frames have to come before the panel, and
// the panel before the texts and pictures that lie on it.
void LimitedTimeBundlePackDisplay::BuildLayout(engine::GameObject& root, LimitedTimeBundlePackDisplay& item) {
    using namespace OfferCard;
    if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
    root.GetComponent<engine::RectTransform>()->SetSizeDelta({kWidth, kHeight});
    auto& element = root.GetOrAddComponent<engine::LayoutElement>();
    element.SetPreferredWidth(kWidth);
    element.SetPreferredHeight(kHeight);
    element.SetMinHeight(kHeight);

    // The frames sit behind the panel and show as its thick edge.
    auto frame = [&](const char* name, unsigned colour) -> engine::GameObject& {
        engine::GameObject& go = WidgetStyle::Child(root, name);
        WidgetStyle::Stretch(go);
        WidgetStyle::ShapeImage(go, "shape/rounded_panel/40", Hex(colour)).SetRaycastTarget(false);
        // Frames start hidden; Setup turns them on from isHot and isBest.
        go.SetActive(false);
        return go;
    };
    item.obj_hot_border = &frame("HotBorder", 0xF08A1C);
    item.obj_best_border = &frame("BestBorder", 0x7B3FE4);
    engine::GameObject& panelGo = WidgetStyle::Child(root, "Panel");
    // The panel is a solid card under the pointer; a drag that starts on it goes up to the list that holds the item.
    WidgetStyle::ShapeImage(panelGo, "shape/rounded_panel/34", Hex(0xFFF6E5));
    auto& inset = *panelGo.GetComponent<engine::RectTransform>();
    // Stretched to the root with a margin of 12 on each side, the panel covers 876 by 576 of the
    // 900 by 600 item. The 12 units left over are where an active frame shows.
    inset.SetAnchors({0, 0}, {1, 1});
    inset.SetOffsetMin({12, 12});
    inset.SetOffsetMax({-12, -12});

    item.text_pack_title = &Caption(root, "Title", "STARTER BUNDLE", 54, kInk, {-90, -62}, {560, 80});

    // The badge with the bundle's extra share.
    engine::Image& ribbon = Picture(root, "PercentMore", "sale_ribbon", {335, -62}, {190, 68});
    // The ribbon fills its whole 190 by 68 box instead of keeping the picture's own proportions.
    ribbon.SetPreserveAspect(false);
    item.obj_percent_more = &ribbon.gameObject();
    item.text_percent_more = &WidgetStyle::Label(ribbon.gameObject(), "Text", "0%", 40);
    item.text_percent_more->gameObject().GetComponent<engine::RectTransform>()->SetOffsetMax({0, 8});
    ribbon.gameObject().SetActive(false);

    Picture(root, "Chest", "chest", {-250, -250}, {324, 270});

    // A row of an icon and its amount in the right column.
    auto row = [&](const char* name, float y, const char* icon, unsigned tint, int size) -> engine::GameObject& {
        engine::GameObject& go = Box(root, name, {190, y}, {440, static_cast<float>(size) + 24});
        // The icon's centre lies half its size plus 6 from the row's left end: 48 for the 84-unit
        // coin, which leaves a gap of 6 before it.
        engine::GameObject& pic = WidgetStyle::At(go, "Icon", {0, 0.5f}, {size * 0.5f + 6, 0},
                                                  {static_cast<float>(size), static_cast<float>(size)});
        WidgetStyle::ShapeImage(pic, icon, Hex(tint)).SetRaycastTarget(false);
        return go;
    };
    auto amount = [&](engine::GameObject& go, int size, unsigned colour) -> engine::Text& {
        // The box is 320 wide and centred at size + 180, so its text starts at size + 20. For the
        // coins that is 104, clear of the icon that ends at 90, and the right end at 424 stays
        // inside the row's 440. The same size is also the font size.
        engine::GameObject& box = WidgetStyle::At(go, "Amount", {0, 0.5f}, {size + 20 + 160.0f, 0}, {320, size + 24.0f});
        engine::Text& text = WidgetStyle::Label(box, "Text", "0", size, Hex(colour));
        text.SetAlignment(engine::TextAnchor::MiddleLeft);
        text.SetRaycastTarget(false);
        return text;
    };
    engine::GameObject& coins = row("Coins", -165, "shape/coin", 0xFFFFFF, 84);
    item.text_amount_coins = &amount(coins, 84, kInk);
    engine::GameObject& gems = row("GemGroup", -262, "shape/gem", 0xFFFFFF, 64);
    item.text_gem_amount = &amount(gems, 64, 0x2C7BE5);
    item.gem_group = &gems;
    engine::GameObject& dice = row("DiceGroup", -262, "shape/rounded_panel/12", 0xE8443A, 56);
    item.text_amount_dice = &amount(dice, 60, 0xE8443A);
    item.dice_group = &dice;
    // It shares its place with the gem row, so it stays off until Setup finds dice in the record.
    dice.SetActive(false);
    engine::GameObject& golden = row("GoldenCurrency", -344, "shape/star", 0xF5B81C, 64);
    item.text_goldenCurrency_amount = &amount(golden, 64, 0xC98A12);
    item.golden_group = &golden;
    engine::GameObject& goods = Box(root, "Goods", {190, -410}, {440, 44});
    engine::GameObject& food = WidgetStyle::At(goods, "Food", {0, 0.5f}, {110, 0}, {220, 44});
    // Food and card texts start empty, so a bundle with neither shows nothing here although the
    // box stays active.
    item.text_amount_food = &WidgetStyle::Label(food, "Text", "", 34, Hex(kInk));
    engine::GameObject& card = WidgetStyle::At(goods, "Cards", {1, 0.5f}, {-110, 0}, {220, 44});
    item.text_amount_card = &WidgetStyle::Label(card, "Text", "", 34, Hex(kInk));

    item.text_limited_purchase = &Caption(root, "LimitedPurchase", "", 34, kRed, {-235, -432}, {400, 56});
    item.text_price_value = &StruckValue(root, "ValuePrice", 50, {-250, -510}, {260, 66});

    // BuyButton hands its price label back through the last argument, so the field can only be set
    // after the call.
    engine::Text* price = nullptr;
    item.networked_button_purchase = &BuyButton(root, "BuyButton", {190, -505}, {420, 130}, price);
    item.text_current_price = price;
}
