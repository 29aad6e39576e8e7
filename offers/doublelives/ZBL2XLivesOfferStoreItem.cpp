/*
 * Builds the offer's store row in code and fills it from the offer controller. Register ties the
 * type and its builder to the row's template name. BuildTemplate lays out the parts and stores the
 * price label, the timer label and the timer group in the component, and OnEnable uses those
 * references to set the price and to show or hide the timer group.
 */
#include "offers/doublelives/ZBL2XLivesOfferStoreItem.h"

#include "core/app/Localization.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "offers/common/OfferCard.h"
#include "offers/doublelives/ZBL2xExtraLivesOfferController.h"
#include "store/screens/StoreScreenTemplates.h"
#include "ui/widgets/UGUINetworkedButton.h"

using WidgetStyle::Hex;

void ZBL2XLivesOfferStoreItem::Register() {
    engine::TypeRegistry::Register<ZBL2XLivesOfferStoreItem>("ZBL2XLivesOfferStoreItem");
    StoreScreenTemplates::RegisterInStoreFolder(kTemplateName, &ZBL2XLivesOfferStoreItem::BuildTemplate);
}

// The offer is read at each enable, so a model rebuilt while the row is showing appears in it at
// the next enable. No controller hides the timer and blanks the price; a controller without a
// package blanks just the price. The references are tested first, so the row can be enabled before
// its parts are set.
void ZBL2XLivesOfferStoreItem::OnEnable() {
    ZBL2xExtraLivesOfferController* offer = ZBL2xExtraLivesOfferController::Instance();
    if (timerObject) timerObject->SetActive(offer && offer->isTimedSale());
    const PurchaseModel* model = offer ? offer->getPurchaseModel() : nullptr;
    if (priceText) priceText->SetText(model ? model->LocalPrice() : std::string());
}

// A row of 1000 x 210, as the store's own rows.
void ZBL2XLivesOfferStoreItem::BuildTemplate(engine::GameObject& root) {
    using namespace OfferCard;
    root.AddComponent<engine::RectTransform>().SetSizeDelta({1000, 210});
    engine::GameObject& edge = WidgetStyle::Child(root, "Edge");
    WidgetStyle::Stretch(edge);
    WidgetStyle::ShapeImage(edge, "shape/rounded_panel/34", Hex(0xF2A7C3)).SetRaycastTarget(false);
    engine::GameObject& panel = WidgetStyle::Child(root, "Panel");
    // The panel is inset by 6 on each side so that the edge shows around it as a border: 1000 x
    // 210 outside leaves 988 x 198 inside.
    auto& inset = WidgetStyle::Stretch(panel);
    inset.SetOffsetMin({6, 6});
    inset.SetOffsetMax({-6, -6});
    WidgetStyle::ShapeImage(panel, "shape/rounded_panel/30", Hex(0xFFF6F9)).SetRaycastTarget(false);

    engine::GameObject& hearts = WidgetStyle::At(root, "Hearts", {0, 0.5f}, {140, 0}, {200, 180});
    engine::Image& heart = WidgetStyle::ShapeImage(hearts, std::string(kArtFolder) + "heart_has_life",
                                                   engine::Color::white());
    heart.SetRaycastTarget(false);
    heart.SetPreserveAspect(true);
    engine::GameObject& badge = WidgetStyle::At(hearts, "Badge", {1, 0}, {-20, 30}, {96, 60});
    WidgetStyle::PillImage(badge, Hex(kRed), 60).SetRaycastTarget(false);
    WidgetStyle::Label(badge, "Text", "x2", 36);

    engine::GameObject& title = WidgetStyle::At(root, "Title", {0, 0.5f}, {470, 28}, {400, 80});
    WidgetStyle::Label(title, "Text", Localization::Localize("double_lives_upper", "2X EXTRA LIVES"), 50, Hex(kInk));
    engine::GameObject& line = WidgetStyle::At(root, "Subtitle", {0, 0.5f}, {470, -38}, {400, 50});
    WidgetStyle::Label(line, "Text", Localization::Localize("double_lives_line", "Twice the lives in every level"),
                       28, Hex(0x8A8398));

    // Added before the timer and the price are made, because both are stored into it as they are
    // built.
    auto& item = root.AddComponent<ZBL2XLivesOfferStoreItem>();
    engine::GameObject& timer = WidgetStyle::At(root, "Timer", {0, 1}, {470, -6}, {220, 44});
    WidgetStyle::PillImage(timer, Hex(kInk), 44).SetRaycastTarget(false);
    item.timerText = &WidgetStyle::Label(timer, "Text", "00:00:00", 30);
    // Hidden in the template, so the countdown appears only once OnEnable finds a timed sale.
    timer.SetActive(false);
    item.timerObject = &timer;

    engine::Text* price = nullptr;
    // The {0, 0} position does not last, as the anchors and the position are replaced just below.
    UGUINetworkedButton& buy = BuyButton(root, "BuyButton", {0, 0}, {290, 124}, price);
    // The offers' buy pill sits from the top centre; the row has it at its right end.
    if (auto* rect = buy.gameObject().GetComponent<engine::RectTransform>()) {
        rect->SetAnchors({1, 0.5f}, {1, 0.5f});
        // Measured from the right edge to the pill's centre. Half of its 290 width is 145, so a
        // gap of 25 stays between the pill and the edge.
        rect->SetAnchoredPosition({-170, 0});
    }
    item.priceText = price;
}
