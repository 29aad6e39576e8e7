/*
 * Builds the store's ticket row and keeps it alive. BuildTemplate creates the widgets and stores
 * references to them in the component; OnEnable then fills the texts from KVSubscriptionManager
 * and passes the row's click on to the subscription button. SetupItem listens for store refreshes,
 * each of which asks ShouldShow whether the row may stay. OnDisable undoes both the listener and
 * the click handler, so SetupItem and OnEnable have to run again before a disabled row works
 * fully.
 */
#include "store/subscriptions/GoldenTicketStoreItem.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "store/screens/GameStoreUI.h"
#include "store/subscriptions/KVSubscriptionButton.h"
#include "store/subscriptions/KVSubscriptionManager.h"
#include "store/subscriptions/KVSubscriptionPopup.h"
#include "ui/widgets/UGUINetworkedButton.h"

using Type = SubscriptionHandler::SubScriptionType;
using WidgetStyle::Hex;

namespace {

// Formats with the title's integer format, or with "#,##0" when there is no economy object yet, so
// that 12500 reads as 12,500.
std::string Amount(int value) {
    GameEcon* econ = App::getGameEcon();
    return engine::ToString(value, econ ? econ->numberFormatInt : std::string("#,##0"));
}

// The titles whose store offers a ticket only to a player who holds none.
bool OneTicketGroup() {
    switch (App::Game()) {
        case Kavelin::GameNames::Zorbalee:
        case Kavelin::GameNames::Ombrisa:
        case Kavelin::GameNames::Wendmark:
        case Kavelin::GameNames::Brockvale: return true;
        default: return false;
    }
}

}  // namespace

// A listener id of 0 means not subscribed. The early return keeps a second SetupItem from adding
// another listener, whose id would overwrite the first and leave that one impossible to remove.
void GoldenTicketStoreItem::SetupItem() {
    // The store's refresh decides about this item; its own purchase click is not wired.
    if (refreshListener_) return;
    engine::Ref<GoldenTicketStoreItem> self(this);
    // The callback holds a Ref and tests it, because the event belongs to the store and can fire
    // when this row no longer exists.
    refreshListener_ = GameStoreUI::OnRefreshDisplay.Add([self] {
        if (self) self->OnStoreRefresh();
    });
}

// Amounts are read anew at each enable. Without a manager the row still shows, with zeros in place
// of the amounts and the multiplier.
void GoldenTicketStoreItem::OnEnable() {
    KVSubscriptionManager* manager = KVSubscriptionManager::Instance();
    auto fill = [](const engine::Ref<engine::Text>& text, const std::string& value) {
        if (text) text->SetText(value);
    };
    const std::string perDay = Localization::Localize("x_coins_per_day", "{0}/Day");
    // In titles whose subscription grants gems, promoDailyCoinsAmount returns the daily gem
    // amount, so this line then shows gems under the same label text.
    fill(coinsPerDayText, engine::Format(perDay, Amount(manager ? manager->promoDailyCoinsAmount(subPackage) : 0)));
    // The multiplier arrives as text, so "3" gives "3X ALL" with the default wording.
    fill(applesText, engine::Format(Localization::Localize("x_all_upper", "{0}X ALL"),
                                    manager ? manager->pointMultiplier() : std::string("0")));
    fill(gemsPerDayText, engine::Format("{0}/Day", Amount(manager ? manager->promoDailyGemsAmount(subPackage) : 0)));
    if (itemButton) {
        engine::Ref<GoldenTicketStoreItem> self(this);
        // The connected flag is passed on untouched; the subscription button decides by its own
        // location what a missing connection means.
        itemButton->OnConnectionClick = [self](bool connected) {
            if (self && self->subButtonComponent) self->subButtonComponent->onClickButton(connected);
        };
    }
}

// Setting the id back to 0 is what lets a later SetupItem subscribe again.
void GoldenTicketStoreItem::OnDisable() {
    if (refreshListener_) GameStoreUI::OnRefreshDisplay.Remove(refreshListener_);
    refreshListener_ = 0;
    if (itemButton) itemButton->OnConnectionClick = nullptr;
}

// The tests run from the broadest to the narrowest. A row without a manager is not offered, the
// one-ticket titles are decided next without asking supportsSubscriptions, and the ticket types
// are told apart only for the remaining titles.
bool GoldenTicketStoreItem::ShouldShow() const {
    KVSubscriptionManager* manager = KVSubscriptionManager::Instance();
    if (!manager) return false;
    // Either ticket hides the row here, whatever subPackage says: a silver holder does not see the
    // golden row in these titles.
    if (OneTicketGroup()) return !manager->hasAnySubscription();
    if (!MetaGameBehavior::Current().supportsSubscriptions()) return false;
    // silverTicketUnlocked also fails while a golden ticket is held, so a golden holder does not
    // see the silver row. The reverse does not apply: the golden row stays for a player who holds
    // only silver.
    if (subPackage == Type::SILVER_TICKET)
        return !manager->hasSubscription(Type::SILVER_TICKET) && manager->silverTicketUnlocked();
    return !manager->hasSubscription(Type::GOLDEN_TICKET);
}

// This only ever hides the row; nothing here switches it on again when the ticket comes back on
// offer.
void GoldenTicketStoreItem::OnStoreRefresh() {
    if (!ShouldShow()) gameObject().SetActive(false);
}

// ---- the templates ----

void GoldenTicketStoreItem::BuildTemplate(engine::GameObject& go, Type type) {
    constexpr float kWidth = 1000, kHeight = 240;
    const bool golden = type == Type::GOLDEN_TICKET;
    go.AddComponent<engine::RectTransform>().SetSizeDelta({kWidth, kHeight});
    auto& element = go.AddComponent<engine::LayoutElement>();
    element.SetPreferredWidth(kWidth);
    element.SetMinHeight(kHeight);
    element.SetPreferredHeight(kHeight);
    go.AddComponent<engine::CanvasGroup>();

    engine::GameObject& slide = WidgetStyle::Child(go, "Root");
    auto& root = WidgetStyle::Stretch(slide);
    // The edge fills the whole row and is created before the panel, which is inset by 6 on each
    // side. With a row of 1000 by 240 the panel is 988 by 228, and the 6 units left around it form
    // the coloured border.
    engine::Image& edge =
        WidgetStyle::ShapeImage(WidgetStyle::Child(slide, "Edge"), "shape/rounded_panel/34", Hex(golden ? 0xC98A12 : 0x8A92A6));
    WidgetStyle::Stretch(edge.gameObject());
    engine::Image& panel = WidgetStyle::ShapeImage(WidgetStyle::Child(slide, "Panel"), "shape/rounded_panel/30",
                                                   Hex(golden ? 0xFFF3CF : 0xF1F3F8));
    auto& inset = *panel.gameObject().GetComponent<engine::RectTransform>();
    inset.SetAnchors({0, 0}, {1, 1});
    inset.SetOffsetMin({6, 6});
    inset.SetOffsetMax({-6, -6});
    // The whole row is the item's button.
    auto& itemButton = panel.gameObject().AddComponent<UGUINetworkedButton>();
    itemButton.SetTargetGraphic(&panel);
    // The panel has to receive the taps for the whole row, which is why the ticket picture, the
    // icons and the line texts placed over it turn their raycasts off.
    panel.SetRaycastTarget(true);

    engine::GameObject& ticket = WidgetStyle::At(slide, "TicketImage", {0, 0.5f}, {170, 0}, {300, 183});
    WidgetStyle::ShapeImage(ticket, golden ? KVSubscriptionPopup::kGoldenSprite : KVSubscriptionPopup::kSilverSprite,
                            engine::Color::white())
        .SetRaycastTarget(false);

    // Makes one icon-and-text line and returns its text, left empty for OnEnable to fill. The
    // three calls differ only in name, icon and height in the row.
    auto line = [&](const std::string& name, const char* icon, engine::Vector2 at) -> engine::Text& {
        engine::GameObject& row = WidgetStyle::At(slide, name, {0, 0.5f}, at, {260, 64});
        engine::GameObject& mark = WidgetStyle::At(row, "Icon", {0, 0.5f}, {28, 0}, {56, 56});
        WidgetStyle::ShapeImage(mark, icon, engine::Color::white()).SetRaycastTarget(false);
        engine::GameObject& area = WidgetStyle::At(row, "Area", {0, 0.5f}, {160, 0}, {200, 60});
        engine::Text& text = WidgetStyle::Label(area, "Text", "", 36, Hex(0x2B2240));
        text.SetRaycastTarget(false);
        return text;
    };
    engine::Text& coins = line("CoinsPerDay", "shape/coin", {470, 62});
    engine::Text& apples = line("Apples", "shape/star", {470, 0});
    engine::Text& gems = line("GemsPerDay", "shape/gem", {470, -62});

    engine::GameObject& pill = WidgetStyle::Child(slide, "SubscriptionButton");
    KVSubscriptionButton& sub = KVSubscriptionButton::Build(pill, KVSubscriptionButton::SubButtonLocation::coinStore);
    // Build leaves the default golden type in place, so a silver row must set it; the button uses
    // it for its purchase entry points and for the window it opens.
    sub.subPackage = type;
    // Build places the pill at the centre with a width of 420, so these values must be set after
    // it. The height stays at the 110 for which the pill's image was made.
    auto& pillRect = *pill.GetComponent<engine::RectTransform>();
    pillRect.SetAnchors({1, 0.5f}, {1, 0.5f});
    pillRect.SetAnchoredPosition({-185, 0});
    pillRect.SetSizeDelta({330, 110});

    auto& item = go.AddComponent<GoldenTicketStoreItem>();
    item.subPackage = type;
    item.root = &root;
    item.coinsPerDayText = &coins;
    item.applesText = &apples;
    item.gemsPerDayText = &gems;
    // One button serves two references: itemButton is the one this class wires, and
    // networkedButton comes from the base item.
    item.itemButton = &itemButton;
    item.networkedButton = &itemButton;
    item.subButtonComponent = &sub;
}

void GoldenTicketStoreItem::Register() {
    engine::TypeRegistry::Register<GoldenTicketStoreItem>("GoldenTicketStoreItem");
}
