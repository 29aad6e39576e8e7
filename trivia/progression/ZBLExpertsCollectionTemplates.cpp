// The experts windows and the lobby's entry button, built in code.
#include "core/util/LobbyWidgets.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollRect.h"
#include "trivia/progression/ZBLExpertDisplay.h"
#include "trivia/progression/ZBLExpertsCollectionPopup.h"
#include "trivia/progression/ZBLLobbyTemplates.h"
#include "ui/themes/KVResources.h"

using WidgetStyle::At;
using WidgetStyle::Hex;

namespace {

const engine::Color kInk = Hex(0x2A1F5C);
const engine::Color kViolet = Hex(0x5B3FD1);
const engine::Color kNight = Hex(0x1B1440);

// Raycasts are switched off because these pictures sit on top of buttons and pills; a picture that
// took the tap would keep it from the control underneath. Callers that need the icon's own
// proportions set that on the returned image, since the default here lets the sprite fill its
// rectangle.
engine::Image& Picture(engine::GameObject& go, const std::string& sprite, engine::Color colour = engine::Color::white()) {
    auto& image = go.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.SetColor(colour);
    image.SetRaycastTarget(false);
    return image;
}

// A round button with an icon and a caption under it.
engine::Button& RoundButton(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                            engine::Vector2 at, const std::string& icon, const std::string& caption, engine::Color face) {
    // The circle is both the face and the image the button tints. Inside the 120-unit circle the
    // 64-unit icon is raised by 8 and the caption lowered by 40, so the two stack without needing
    // a layout group.
    engine::GameObject& go = At(parent, name, anchor, at, {120, 120});
    engine::Image& back = WidgetStyle::ShapeImage(go, "shape/circle", face);
    engine::Button& button = WidgetStyle::TintButton(go, back);
    engine::GameObject& iconGo = At(go, "Icon", {0.5f, 0.5f}, {0, 8}, {64, 64});
    Picture(iconGo, icon).SetPreserveAspect(true);
    // An empty caption creates no Caption object at all, so code that looks up that child must
    // expect it to be missing, as it is on the home and info buttons.
    if (!caption.empty()) {
        engine::GameObject& label = At(go, "Caption", {0.5f, 0.5f}, {0, -40}, {120, 34});
        WidgetStyle::Label(label, "Text", caption, 24);
    }
    return button;
}

// A pill showing a balance, with its currency picture; a button.
engine::Button& BalanceButton(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                              const std::string& icon) {
    // The balance figure is not created here: the pill holds just the currency picture at the left
    // and the plus at the right, which leaves the middle free.
    engine::GameObject& go = At(parent, name, {0.5f, 0.5f}, at, {220, 80});
    engine::Image& pill = WidgetStyle::PillImage(go, Hex(0x2E2466), 80);
    engine::Button& button = WidgetStyle::TintButton(go, pill);
    engine::GameObject& iconGo = At(go, "Icon", {0, 0.5f}, {40, 0}, {60, 60});
    Picture(iconGo, icon);
    engine::GameObject& plus = At(go, "Plus", {1, 0.5f}, {-36, 0}, {50, 50});
    // The plus is decoration on the pill, so its circle must not catch the tap; the whole pill is
    // the button.
    WidgetStyle::ShapeImage(plus, "shape/circle", Hex(0x3FB56B)).SetRaycastTarget(false);
    WidgetStyle::Label(plus, "Text", "+", 36);
    return button;
}

// Anchored to the bottom centre of its parent, so the y in at is a height above the panel's lower
// edge. The pill is given size.y because PillImage takes the height of the rectangle it fills in
// each of its calls here; change a size and that number together.
engine::Button& WideButton(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                           const std::string& caption, engine::Vector2 size, engine::Color colour) {
    engine::GameObject& go = At(parent, name, {0.5f, 0}, at, size);
    engine::Image& face = WidgetStyle::PillImage(go, colour, size.y);
    engine::Button& button = WidgetStyle::TintButton(go, face);
    WidgetStyle::Label(go, "Text", caption, 48);
    return button;
}

// Puts a live expert card into a popup. The scale is set on a 300 by 420 slot around the card
// rather than on the card, so the card template keeps its own layout: 1.5 shows it at 450 by 630,
// and 1.3 at 390 by 546.
ZBLExpertDisplay* Card(engine::GameObject& parent, engine::Vector2 at, float scale) {
    engine::GameObject& slot = At(parent, "ExpertCard", {0.5f, 1}, at, {300, 420});
    slot.transform().SetLocalScale({scale, scale, 1});
    engine::GameObject* card = engine::Templates::Instantiate(ZBLExpertDisplay::kTemplatePath, &slot.transform());
    // Null when the card template cannot be instantiated or carries no ZBLExpertDisplay. The
    // builders store the result as it is, so the popup's reference is then empty.
    return card ? card->GetComponent<ZBLExpertDisplay>() : nullptr;
}

// The pieces are joined without adding a separator after the resources path, so that path has to
// end with its own slash. Art("card") gives that path followed by UI/ExpertCards/card.
std::string Art(const char* name) { return KVResources::gameResourcesPath() + "UI/ExpertCards/" + name; }

// Builds the full-screen window and fills in the popup's references as each part is made. The
// category rows are left out: the popup is given the two template paths and the scroll content,
// from which rows can be made at run time.
void BuildCollection(engine::GameObject& root) {
    WidgetStyle::Stretch(root);
    // The backdrop takes raycasts, so taps that miss a control stop here and do not reach whatever
    // lies behind the window.
    WidgetStyle::ShapeImage(root, "shape/white", Hex(0x241A5A)).SetRaycastTarget(true);
    auto& popup = root.AddComponent<ZBLExpertsCollectionPopup>();
    popup.expertDisplayTemplate = ZBLExpertDisplay::kTemplatePath;
    popup.catDisplayTemplate = ZBLExpertCategoryDisplay::kTemplatePath;

    // The top bar: home, the title with the owned count, info, balances.
    auto* bar = engine::GameObject::Create<engine::RectTransform>("TopBar", &root);
    // Stretched between the top corners and hung from its upper edge: the width of 0 adds nothing
    // to the parent's width, and 260 is the height. The scroll view below leaves out the same 260.
    WidgetStyle::Place(*bar, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 260});
    WidgetStyle::ShapeImage(*bar, "shape/white", kNight).SetRaycastTarget(true);
    popup.homeButton = &RoundButton(*bar, "HomeButton", {0, 1}, {90, -90}, "game/Zorbalee/UI/LevelComplete/home", "",
                                    kViolet);
    engine::GameObject& title = At(*bar, "Title", {0.5f, 1}, {0, -70}, {560, 80});
    WidgetStyle::Label(title, "Text", "EXPERTS", 64);
    engine::GameObject& progress = At(*bar, "Progress", {0.5f, 1}, {0, -140}, {300, 56});
    WidgetStyle::PillImage(progress, Hex(0x3A2F6E), 56).SetRaycastTarget(false);
    popup.progressText = &WidgetStyle::Label(progress, "ProgressText", "", 40);
    popup.infoButton = &RoundButton(*bar, "InfoButton", {1, 1}, {-90, -90}, "shape/circle", "", Hex(0x2E8BD8));
    WidgetStyle::Label(popup.infoButton->gameObject(), "Mark", "i", 60);
    engine::GameObject& balances = At(*bar, "Balances", {0.5f, 0}, {0, 50}, {1000, 80});
    popup.coinStoreButton = &BalanceButton(balances, "CoinBalance", {-130, 0}, "shape/coin");
    // The two pills are 220 wide and their positions 260 apart, which leaves a gap of 40 between
    // them. A wider pill needs larger offsets on both.
    popup.gemStoreButton = &BalanceButton(balances, "GemBalance", {130, 0}, "shape/gem");

    // The rows, scrolling under the bar.
    auto* view = engine::GameObject::Create<engine::RectTransform>("Scroll", &root);
    auto& viewRect = *view->GetComponent<engine::RectTransform>();
    viewRect.SetAnchors({0, 0}, {1, 1});
    viewRect.SetOffsetMin({0, 0});
    // Must match the bar's height, or the first row would slide under the bar or leave a strip of
    // empty backdrop below it.
    viewRect.SetOffsetMax({0, -260});
    engine::RectTransform* content = nullptr;
    // ScrollColumn sets content through its reference parameter, so content may be read only after
    // this call. Rows belong under content, not under the view, or they would not scroll.
    auto& scroll = WidgetStyle::ScrollColumn(*view, 40, content, engine::RectOffset{40, 40, 40, 60}, false);
    popup.catDisplayParent = &content->gameObject();
    popup.expertScrollRect = &scroll;

    // The cooldown explanation over everything, closed by a tap.
    auto* info = engine::GameObject::Create<engine::RectTransform>("InfoPopup", &root);
    engine::GameObject& panel = WidgetStyle::PopupCard(*info, {860, 560}, {0, 0}, "EXPERTS", kViolet, 560, 58);
    engine::GameObject& text = At(panel, "Info", {0.5f, 0.5f}, {0, -40}, {740, 260});
    popup.infoCooldownText = &WidgetStyle::Label(text, "InfoText", "", 44, kInk);
    // The button goes on the popup's own object and not on a small close icon, so the tap that
    // dismisses it does not have to hit a particular spot.
    engine::Button& dismiss = info->AddComponent<engine::Button>();
    // The listener holds a Ref and tests it before use, because the click may come when the object
    // is already destroyed. It only deactivates the object, so popup.infoPopup stays valid for the
    // next showing.
    engine::Ref<engine::GameObject> infoRef(info);
    dismiss.onClick().AddListener([infoRef] {
        if (infoRef) infoRef->SetActive(false);
    });
    popup.infoPopup = info;
}

// Builds the profile of one expert. Cost and card texts start empty, and the button clicks are not
// connected here; this function only creates the objects and hands them to the popup.
void BuildProfile(engine::GameObject& root) {
    engine::GameObject& panel = WidgetStyle::PopupCard(root, {860, 1300}, {0, 0}, "EXPERT", kViolet, 560);
    auto& popup = root.AddComponent<ZBLExpertsProfilePopup>();
    popup.eDisplay = Card(panel, {0, -470}, 1.5f);

    engine::GameObject& section = At(panel, "UpgradeSection", {0.5f, 0}, {0, 330}, {700, 110});
    WidgetStyle::PillImage(section, Hex(0xE6DEFF), 110).SetRaycastTarget(false);
    engine::GameObject& coin = At(section, "CoinIcon", {0, 0.5f}, {70, 0}, {70, 70});
    Picture(coin, "shape/coin");
    engine::GameObject& cost = At(section, "Cost", {0, 0.5f}, {200, 0}, {180, 80});
    popup.upgradeCostText = &WidgetStyle::Label(cost, "CostText", "", 48, kInk);
    engine::GameObject& cardIcon = At(section, "CardIcon", {1, 0.5f}, {-260, 0}, {56, 72});
    Picture(cardIcon, Art("card"));
    engine::GameObject& cards = At(section, "Cards", {1, 0.5f}, {-130, 0}, {180, 80});
    popup.upgradeCardText = &WidgetStyle::Label(cards, "CardsText", "", 48, kInk);
    // The whole cost strip is one object, so the coins, the cards and their icons can be shown or
    // hidden together.
    popup.upgradeSection = &section;

    popup.upgradeButton = &WidgetStyle::PopupButton(panel, "UpgradeButton", "Label", "UPGRADE", 170, {480, 140}, 60);
    engine::Button& store = WideButton(panel, "StoreButton", {0, 60}, "STORE", {300, 80}, Hex(0x2E8BD8));
    popup.storeButton = &store;
    popup.closeButton = &WidgetStyle::PopupCloseButton(panel);
}

// Builds the popup that steps through several experts. One card, description and cost label are
// reused for each of them, so nothing here depends on how many experts are waiting.
void BuildUpgrade(engine::GameObject& root) {
    engine::GameObject& panel = WidgetStyle::PopupCard(root, {860, 1360}, {0, 0}, "UPGRADE", kViolet, 560);
    auto& popup = root.AddComponent<ZBLExpertUpgradePopup>();
    engine::GameObject& desc = At(panel, "Description", {0.5f, 1}, {0, -220}, {760, 100});
    popup.popupDesc = &WidgetStyle::Label(desc, "DescText", "", 46, kInk);
    popup.expertDisplay = Card(panel, {0, -560}, 1.3f);
    engine::GameObject& cost = At(panel, "Cost", {0.5f, 0}, {0, 440}, {360, 90});
    WidgetStyle::PillImage(cost, Hex(0xE6DEFF), 90).SetRaycastTarget(false);
    engine::GameObject& coin = At(cost, "CoinIcon", {0, 0.5f}, {60, 0}, {64, 64});
    Picture(coin, "shape/coin");
    engine::GameObject& costText = At(cost, "CostText", {0.5f, 0.5f}, {40, 0}, {220, 80});
    popup.upgradeCostText = &WidgetStyle::Label(costText, "Text", "", 48, kInk);
    popup.upgradeButton = &WidgetStyle::PopupButton(panel, "UpgradeButton", "Label", "UPGRADE", 300, {480, 130}, 58);
    popup.laterButton = &WideButton(panel, "LaterButton", {-170, 140}, "LATER", {300, 100}, Hex(0x8A7FB8));
    // Mirrors the LATER button: centres at -170 and 170 with widths of 300 leave 40 between them.
    popup.storeButton = &WideButton(panel, "StoreButton", {170, 140}, "STORE", {300, 100}, Hex(0x2E8BD8));
    popup.closeButton = &WidgetStyle::PopupCloseButton(panel);
}

// The message is fixed text and names no expert, so this notice needs no data and can be shown
// without an Init call.
void BuildReady(engine::GameObject& root) {
    engine::GameObject& panel = WidgetStyle::PopupCard(root, {820, 640}, {0, 0}, "EXPERT READY", kViolet, 600, 56);
    auto& popup = root.AddComponent<ZBLExpertReadyPopup>();
    engine::GameObject& arrow = At(panel, "Arrow", {0.5f, 0.5f}, {0, 40}, {140, 140});
    Picture(arrow, Art("arrow_large"));
    engine::GameObject& text = At(panel, "Message", {0.5f, 0.5f}, {0, -90}, {700, 90});
    WidgetStyle::Label(text, "Text", "An expert is ready to upgrade!", 42, kInk);
    popup.continueButton = &WidgetStyle::PopupButton(panel, "ContinueButton", "Label", "CONTINUE", 100, {480, 130}, 56);
    popup.closeButton = &WidgetStyle::PopupCloseButton(panel);
}

}  // namespace

// The position is offset from kPlayButtonY, so the button follows when the play button is moved up
// or down.
void ZBLExpertEntryButton::BuildTemplate(engine::GameObject& root) {
    // Right of the play button, above the extra-life button that sits beside it.
    WidgetStyle::Place(root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {430, ZBLLobby::kPlayButtonY + 185}, {150, 150});
    engine::Image& face = WidgetStyle::ShapeImage(root, "shape/circle", Hex(0x6A4BC4));
    auto& button = WidgetStyle::TintButton(root, face);
    engine::GameObject& icon = At(root, "Icon", {0.5f, 0.5f}, {0, 12}, {84, 84});
    Picture(icon, KVResources::gameResourcesPath() + "UI/Experts/Wren Halloway").SetPreserveAspect(true);
    engine::GameObject& caption = At(root, "Caption", {0.5f, 0.5f}, {0, -44}, {150, 40});
    WidgetStyle::Label(caption, "Text", "EXPERTS", 28);
    engine::GameObject& arrow = At(root, "UpgradeArrow", {1, 1}, {-18, -18}, {60, 60});
    // The component goes on the root, next to the button it refers to, and keeps the arrow's Image
    // so the arrow can be switched without touching the face or icon.
    auto& entry = root.AddComponent<ZBLExpertEntryButton>();
    entry.entryButton = &button;
    entry.upgradeArrow = &Picture(arrow, Art("arrow"));
}

// These public entry points exist so that Register has one function per window with the signature
// Templates::Register takes, while the builders themselves stay private to this source file.
void ZBLExpertsCollectionPopup::BuildTemplate(engine::GameObject& root) { BuildCollection(root); }
void ZBLExpertsProfilePopup::BuildTemplate(engine::GameObject& root) { BuildProfile(root); }
void ZBLExpertUpgradePopup::BuildTemplate(engine::GameObject& root) { BuildUpgrade(root); }
void ZBLExpertReadyPopup::BuildTemplate(engine::GameObject& root) { BuildReady(root); }

// One call covers all five types declared with this class. The profile and upgrade builders
// instantiate the expert card by its path, so that template must be registered before either
// window is opened.
void ZBLExpertsCollectionPopup::Register() {
    ZBLExpertDisplay::Register();
    engine::TypeRegistry::Register<ZBLExpertsCollectionPopup>("ZBLExpertsCollectionPopup");
    engine::TypeRegistry::Register<ZBLExpertsProfilePopup>("ZBLExpertsProfilePopup");
    engine::TypeRegistry::Register<ZBLExpertUpgradePopup>("ZBLExpertUpgradePopup");
    engine::TypeRegistry::Register<ZBLExpertReadyPopup>("ZBLExpertReadyPopup");
    engine::TypeRegistry::Register<ZBLExpertEntryButton>("ZBLExpertEntryButton");
    // Unqualified, kTemplatePath is the collection's own; each of the other windows declares a
    // constant of the same name and has to be qualified, or it would replace the collection's
    // template.
    engine::Templates::Register(kTemplatePath, &ZBLExpertsCollectionPopup::BuildTemplate);
    engine::Templates::Register(ZBLExpertsProfilePopup::kTemplatePath, &ZBLExpertsProfilePopup::BuildTemplate);
    engine::Templates::Register(ZBLExpertUpgradePopup::kTemplatePath, &ZBLExpertUpgradePopup::BuildTemplate);
    engine::Templates::Register(ZBLExpertReadyPopup::kTemplatePath, &ZBLExpertReadyPopup::BuildTemplate);
    // A main-title lobby piece, right of the play button.
    engine::Templates::Register(std::string(ZBLLobby::kTitleFolder) + LobbyWidgets::kTitlePiecesFolder +
                                    ZBLExpertEntryButton::kPieceName,
                                &ZBLExpertEntryButton::BuildTemplate);
}
