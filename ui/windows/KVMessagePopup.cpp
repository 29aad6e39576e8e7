/*
 * Fills, runs and builds the message popup. SetupMessage stores the callbacks and the collect data
 * and lays out the widgets; a click then goes through OnDialogClick to DoCloseCallbacks, where the
 * answer's callback decides whether Close runs. A gem collect puts an animation between those two
 * steps, so the clicked index is kept in a member until the animation reports completion.
 * Disabling the window drops the answer callbacks and the back action, so the popup has to be set
 * up again for its next use. The layout builder is kept apart from the component type, which its
 * caller supplies.
 */
#include "ui/windows/KVMessagePopup.h"
#include "ui/windows/KVMessagePopupLayout.h"

#include <utility>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "core/util/DeviceKeypressManager.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Culture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "ui/currency/CurrencyStatView.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"

namespace {

const engine::Decimal kZero;

// Adding and removing both build their action here, so the two carry the same names as long as the
// object is not renamed in between. The Ref makes a late key press harmless once the popup is
// gone.
DeviceKeypressManager::Action BackActionOf(KVMessagePopup& popup) {
    engine::Ref<KVMessagePopup> self(&popup);
    return {popup.gameObject().name(), "HandleBackPressed", [self] {
                if (self) self->HandleBackPressed();
            }};
}

// ---- template pieces ----

const engine::Color kDim(0.02f, 0.03f, 0.08f, 0.62f);
const engine::Color kPanel(0.98f, 0.96f, 0.91f, 1);
const engine::Color kBanner(0.13f, 0.42f, 0.55f, 1);
const engine::Color kInk(0.17f, 0.16f, 0.22f, 1);
const engine::Color kAnswer(0.24f, 0.66f, 0.33f, 1);
const engine::Color kSecondAnswer(0.86f, 0.47f, 0.2f, 1);
// Distance between button centres. The buttons are 360 wide, so neighbours are 40 apart.
constexpr float kAnswerSpacing = 400;
constexpr float kAnswerRowY = 120;

using WidgetStyle::Child;

// The object must already have a RectTransform, since the result is dereferenced without a test.
engine::RectTransform& RectOf(engine::GameObject& go) { return *go.GetComponent<engine::RectTransform>(); }

// Anchored at `anchor` (both corners), `size` units, its centre `offset` away.
void Place(engine::GameObject& go, engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 offset = {0, 0}) {
    auto& rect = RectOf(go);
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
}

// Stretches the object over its parent, leaving `inset` units free on each side.
void Fill(engine::GameObject& go, float inset = 0) {
    auto& rect = RectOf(go);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({inset, inset});
    rect.SetOffsetMax({-inset, -inset});
}

engine::Image& Panel(engine::GameObject& go, const std::string& sprite, engine::Color color) {
    auto& image = go.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.SetType(engine::Image::Type::Sliced);
    image.SetColor(color);
    return image;
}

// Labels take no raycasts, so a tap on a caption reaches the button face under it.
engine::Text& Label(engine::GameObject& go, int size, engine::Color color, bool bold, engine::TextAnchor anchor) {
    auto& text = go.AddComponent<engine::Text>();
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetFontStyle(bold ? engine::FontStyle::Bold : engine::FontStyle::Normal);
    text.SetAlignment(anchor);
    text.SetRaycastTarget(false);
    return text;
}

// Returns the button and hands its text back through `caption`, because the popup keeps both in
// parallel lists.
engine::Button& AnswerButton(engine::GameObject& parent, const std::string& name, engine::Color color,
                             engine::Vector2 offset, engine::Text*& caption) {
    engine::GameObject& go = Child(parent, name);
    Place(go, {0.5f, 0}, {360, 150}, offset);
    engine::Image& face = Panel(go, "shape/pill", color);
    auto& button = go.AddComponent<engine::Button>();
    button.SetTargetGraphic(&face);
    engine::GameObject& label = Child(go, "Text");
    Fill(label, 10);
    caption = &Label(label, 56, engine::Color::white(), true, engine::TextAnchor::MiddleCenter);
    caption->SetResizeTextForBestFit(true);
    caption->SetResizeTextMinSize(28);
    caption->SetResizeTextMaxSize(56);
    return button;
}

}  // namespace

// May be called again on an open popup, even from one of its own callbacks. Each widget reference
// is tested, so a layout without some of them still works.
void KVMessagePopup::SetupMessage(const std::string& titleTxt, const std::string& messageTxt,
                                  const std::vector<bool>& shownButtons, const std::vector<std::string>& buttonTexts,
                                  bool showClose, std::vector<ButtonCallback> buttonCallbacks,
                                  const engine::Decimal& collectAmount, const std::string& collectType,
                                  engine::TextAnchor textAlignment, std::function<void()> onCloseAction,
                                  bool isAdminAward) {
    if (title) {
        title->SetText(titleTxt);
        // The title's parent is its banner in this template, so an empty title hides the whole bar
        // and not just the words.
        engine::GameObject* holder = title->gameObject().parent();
        (holder ? *holder : title->gameObject()).SetActive(!titleTxt.empty());
    }
    if (message) {
        message->SetText(messageTxt);
        message->SetAlignment(textAlignment);
    }
    // Replaces the old callbacks. This is why the callers below run a copy and not the element in
    // the vector.
    current_button_callbacks = std::move(buttonCallbacks);
    showCollectAmount = collectAmount;
    showCollectType = collectType;

    // Short arrays: a missing shown-flag hides the button, a missing caption is empty.
    int shown = 0;
    // Counts the visible answers first, because the position of each one depends on the total.
    for (size_t i = 0; i < response_buttons.size(); ++i)
        if (response_buttons[i] && i < shownButtons.size() && shownButtons[i]) ++shown;
    // Position among the visible answers, which differs from i when an earlier button is hidden.
    // With two shown the offsets are 400 * (0 - 0.5) = -200 and 400 * (1 - 0.5) = 200; with one
    // shown it is 400 * 0 = 0, the middle.
    int slot = 0;
    for (size_t i = 0; i < response_buttons.size(); ++i) {
        engine::Button* button = response_buttons[i].get();
        if (!button) continue;
        const bool visible = i < shownButtons.size() && shownButtons[i];
        button->gameObject().SetActive(visible);
        if (i < response_buttons_text.size() && response_buttons_text[i])
            response_buttons_text[i]->SetText(i < buttonTexts.size() ? buttonTexts[i] : std::string());
        // Undoes the lock that OnDialogClick puts on a clicked button during a collect.
        button->SetInteractable(true);
        // The shown answers share the bottom row evenly.
        if (visible)
            if (auto* rect = button->GetComponent<engine::RectTransform>())
                rect->SetAnchoredPosition({kAnswerSpacing * (slot++ - (shown - 1) * 0.5f), kAnswerRowY});
    }
    if (close_button) close_button->gameObject().SetActive(showClose);
    onClose = std::move(onCloseAction);
    IsAdminAwardPopup = isAdminAward;

    // An amount of zero or less, such as MinusOne, means there is nothing to collect. The type
    // "pet_cards" shows the group even then, with an empty amount text.
    const bool collect = collectAmount > kZero || collectType == "pet_cards";
    if (collectGroup) collectGroup->SetActive(collect);
    if (!collect) {
        if (coinCollectAnimation) coinCollectAnimation->gameObject().SetActive(false);
        if (gemsCollectAnimation && collectType != "gems") gemsCollectAnimation->gameObject().SetActive(false);
        // The back action is added only on this path, for a popup with nothing to collect.
        AddBackAction();
        return;
    }
    // An amount of 1250 reads "+1,250"; the invariant culture keeps the separator the same in
    // every language.
    if (collectIcon) collectIcon->SetSprite(collectType == "gems" ? "shape/gem" : "shape/coin");
    if (collectText)
        collectText->SetText(collectAmount > kZero ? "+" + collectAmount.ToString("#,##0", engine::Culture::Invariant())
                                                   : std::string());
    // The gem view is made when its object first shows.
    if (collectType == "gems" && gemsCollectAnimation) gemsCollectAnimation->gameObject().SetActive(true);
    if (collectType == "credits") {
        // Made once and reused by later setups, while Create is called for each credits collect.
        if (!coinCollectAnimation) CreateCoinCollectAnimation();
        if (coinCollectAnimation) coinCollectAnimation->Create();
    }
    // The popup moves the balances itself, with the collect.
    if (coinCollectAnimation && coinCollectAnimation->StatView) coinCollectAnimation->StatView->SetAutoUpdate(false);
    if (gemsCollectAnimation && gemsCollectAnimation->StatView) gemsCollectAnimation->StatView->SetAutoUpdate(false);
}

// Builds the coin view as a child of the popup, pinned to its top left corner, and stores it in
// coinCollectAnimation.
void KVMessagePopup::CreateCoinCollectAnimation() {
    engine::GameObject* go =
        engine::GameObject::Create<engine::RectTransform>("GridCoinCollectAnimationInstantiator", &gameObject());
    auto& rect = RectOf(*go);
    rect.SetLocalPosition({0, 0, 0});
    rect.SetLocalScale({1, 1, 1});
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({20, -65});
    // Off by default: the stat view appears only with the collect.
    go->SetActive(false);
    // The component is added and configured while its object is inactive, so the flag is already
    // set when the object is activated below.
    auto& coins = go->AddComponent<GridCoinCollectAnimationInstantiator>();
    coins.SetEnabledByDefault(false);
    go->SetActive(true);
    coinCollectAnimation = &coins;
}

// MinusOne turns the collect part off, which makes "credits" a mere filler. The flags show only
// the first button, centred, so the second caption is never seen.
void KVMessagePopup::SetupInternetRequired(std::vector<ButtonCallback> buttonCallbacks) {
    SetupMessage(Localization::Localize("internet_required_upper", "INTERNET REQUIRED"),
                 Localization::Localize("connection_required_explanation",
                                        "Sorry, internet connection required.\n\nPlease make sure you are connected "
                                        "to the internet and try again!"),
                 {true, false}, {Localization::Localize("ok_upper", "OK"), "NULL"}, false, std::move(buttonCallbacks),
                 engine::Decimal::MinusOne, "credits", engine::TextAnchor::MiddleCenter, nullptr, false);
}

// Uses the same single-answer setup as SetupInternetRequired; here too the second caption belongs
// to a hidden button.
void KVMessagePopup::SetupPurchaseFail(std::vector<ButtonCallback> buttonCallbacks) {
    // Empty defaults: a missing key shows the key itself.
    SetupMessage(Localization::Localize("purchase_failed_upper", ""),
                 Localization::Localize("purchase_failed_explanation", ""), {true, false},
                 {Localization::Localize("ok_upper", "OK"), "NO"}, false, std::move(buttonCallbacks),
                 engine::Decimal::MinusOne, "credits", engine::TextAnchor::MiddleCenter, nullptr, false);
}

// Remembers which answer was chosen, then either closes through its callback at once or, for a gem
// collect, lets the animation do so when it completes.
void KVMessagePopup::OnDialogClick(int index) {
    dialogClickedIndex = index;
    if (showCollectAmount > kZero) {
        // Locks the clicked button so the same answer cannot be given twice while the collect
        // runs. The index is checked for sign before the cast, as -1 would become a huge size_t.
        if (index >= 0 && static_cast<size_t>(index) < response_buttons.size() && response_buttons[index])
            response_buttons[index]->SetInteractable(false);
        if (showCollectType == "credits") {
            DoCloseCallbacks();
            showCollectAmount = engine::Decimal::MinusOne;
        } else if (showCollectType == "gems") {
            // The amount moves to a local and the member is reset before the animation starts, so
            // the same gems are not animated again by a later click.
            const engine::Decimal amount = showCollectAmount;
            showCollectAmount = engine::Decimal::MinusOne;
            // Without an animation there is no completion to wait for, so the answer is handled
            // right away.
            if (!gemsCollectAnimation) {
                DoCloseCallbacks();
                return;
            }
            // The animation may complete after the popup is destroyed; the Ref turns that call
            // into nothing.
            engine::Ref<KVMessagePopup> self(this);
            gemsCollectAnimation->OnCompleteCallback = [self] {
                if (self) self->DoCloseCallbacks();
            };
            // The completion callback is already in place here, before the view is activated and
            // played.
            gemsCollectAnimation->gameObject().SetActive(true);
            // The count runs from the balance the player holds now to that plus the collect: 40
            // gems and a collect of 25 play from 40 to 65. With no player it starts at 0.
            const int balance = App::Player() ? App::Player()->gems : 0;
            gemsCollectAnimation->Play(balance, engine::Decimal(balance) + amount, kGemTickTime,
                                       kGemDelayBeforeComplete);
        }
        return;
    }
    DoCloseCallbacks();
}

// Uses the index stored by OnDialogClick, so it also works when called later from the gem
// animation.
void KVMessagePopup::DoCloseCallbacks() {
    if (current_button_callbacks.empty()) {
        Close();
        return;
    }
    // Read into a local before the callback runs, since a callback that disables the popup resets
    // the member through OnDisable.
    const int index = dialogClickedIndex;
    // An answer without a callback closes, as when there are none at all.
    bool close = true;
    if (index >= 0 && static_cast<size_t>(index) < current_button_callbacks.size() &&
        current_button_callbacks[index]) {
        // A copy: the callback may set the popup up again with new callbacks.
        ButtonCallback callback = current_button_callbacks[index];
        // False keeps the window open, for instance when the callback has filled the popup with a
        // new message.
        close = callback();
    }
    if (close) Close();
    // Forgets the answer in both cases, so an old index cannot pick a callback from a later setup.
    dialogClickedIndex = -1;
}

// The close button, the back key and the answers all end here. onClose runs before the window is
// closed, as a copy, so it may set the popup up again.
void KVMessagePopup::Close() {
    if (std::function<void()> action = onClose) action();
    MXRWindow::CloseWindow(&gameObject());
}

// A visible close button wins, and back then acts like a tap on it. Otherwise back stands for the
// first answer and obeys its result: true closes, false leaves the popup open. It calls that
// callback directly, without OnDialogClick and its collect steps.
void KVMessagePopup::HandleBackPressed() {
    if (close_button && close_button->gameObject().activeSelf()) {
        Close();
        return;
    }
    // The empty test must come first, because front() on an empty vector is undefined.
    if (current_button_callbacks.empty() || !current_button_callbacks.front()) {
        Close();
        return;
    }
    ButtonCallback first = current_button_callbacks.front();
    if (first()) Close();
}

// SetupMessage can run several times while the popup is open; the flag keeps that to a single
// registration.
void KVMessagePopup::AddBackAction() {
    if (backActionAdded_) return;
    DeviceKeypressManager::AddBackAction(BackActionOf(*this));
    backActionAdded_ = true;
}

// Counterpart of AddBackAction. It does nothing if no action was added, as for a popup that only
// showed a collect.
void KVMessagePopup::RemoveBackAction() {
    if (!backActionAdded_) return;
    DeviceKeypressManager::RemoveBackAction(BackActionOf(*this));
    backActionAdded_ = false;
}

// Clearing the callbacks also releases what they captured. A callback may itself disable the
// popup, and its caller's copy keeps it alive until it returns.
void KVMessagePopup::OnDisable() {
    RemoveBackAction();
    current_button_callbacks.clear();
    dialogClickedIndex = -1;
    MXRWindow::OnDisable();
}

void KVMessagePopup::BuildTemplate(engine::GameObject& root) {
    BuildMessagePopupLayout(root, [](engine::GameObject& go) -> KVMessagePopup& { return go.AddComponent<KVMessagePopup>(); });
}

// Builds the object tree, then asks `make` for the popup component and wires it. `make` decides
// the concrete type, so a class derived from KVMessagePopup can use the same layout. It must
// return a component that lives on, since the listeners keep a Ref to it.
void BuildMessagePopupLayout(engine::GameObject& root, const std::function<KVMessagePopup&(engine::GameObject&)>& make) {
    root.AddComponent<engine::RectTransform>();
    Fill(root);
    // The dimmed screen behind the panel takes every tap that misses it.
    root.AddComponent<engine::Image>().SetColor(kDim);

    engine::GameObject& panel = Child(root, "Panel");
    Place(panel, {0.5f, 0.5f}, {880, 940});
    Panel(panel, "shape/rounded_panel/56", kPanel);

    engine::GameObject& banner = Child(panel, "TitleBar");
    auto& bannerRect = RectOf(banner);
    bannerRect.SetAnchors({0, 1}, {1, 1});
    bannerRect.SetPivot({0.5f, 1});
    // Measured from the panel's top edge: from 28 to 188 below it, a bar 160 high with a margin of
    // 28 on both sides.
    bannerRect.SetOffsetMin({28, -188});
    bannerRect.SetOffsetMax({-28, -28});
    Panel(banner, "shape/rounded_panel/40", kBanner);
    engine::GameObject& titleGo = Child(banner, "Title");
    Fill(titleGo, 12);
    engine::Text& titleText = Label(titleGo, 68, engine::Color::white(), true, engine::TextAnchor::MiddleCenter);
    titleText.SetResizeTextForBestFit(true);
    titleText.SetResizeTextMinSize(32);
    titleText.SetResizeTextMaxSize(68);

    engine::GameObject& closeGo = Child(panel, "CloseButton");
    Place(closeGo, {1, 1}, {110, 110}, {-20, -20});
    engine::Image& closeFace = closeGo.AddComponent<engine::Image>();
    closeFace.SetSprite("shape/circle");
    closeFace.SetColor(kSecondAnswer);
    auto& closeButton = closeGo.AddComponent<engine::Button>();
    closeButton.SetTargetGraphic(&closeFace);
    engine::GameObject& cross = Child(closeGo, "Cross");
    Fill(cross, 30);
    auto& crossImage = cross.AddComponent<engine::Image>();
    crossImage.SetSprite("shape/cross");
    // Leaves the tap to the circle behind it, which is the button's target graphic.
    crossImage.SetRaycastTarget(false);

    engine::GameObject& messageGo = Child(panel, "Message");
    auto& messageRect = RectOf(messageGo);
    messageRect.SetAnchors({0, 0}, {1, 1});
    messageRect.SetOffsetMin({64, 330});
    messageRect.SetOffsetMax({-64, -220});
    engine::Text& messageText = Label(messageGo, 54, kInk, false, engine::TextAnchor::MiddleCenter);
    messageText.SetResizeTextForBestFit(true);
    messageText.SetResizeTextMinSize(30);
    messageText.SetResizeTextMaxSize(54);
    messageText.SetLineSpacing(1.15f);

    engine::GameObject& collect = Child(panel, "Collect");
    // Centred 292 above the panel's bottom and 120 high, so it starts at 232. The answers are
    // centred at 120 and 150 high, ending at 195, which leaves 37 between them.
    Place(collect, {0.5f, 0}, {520, 120}, {0, 292});
    Panel(collect, "shape/pill", engine::Color(0.9f, 0.86f, 0.76f, 1));
    engine::GameObject& iconGo = Child(collect, "Icon");
    Place(iconGo, {0, 0.5f}, {96, 96}, {80, 0});
    auto& icon = iconGo.AddComponent<engine::Image>();
    icon.SetSprite("shape/coin");
    icon.SetRaycastTarget(false);
    engine::GameObject& amountGo = Child(collect, "Amount");
    auto& amountRect = RectOf(amountGo);
    amountRect.SetAnchors({0, 0}, {1, 1});
    // Starts right of the icon, which is 96 wide and centred at 80 and so ends at 128.
    amountRect.SetOffsetMin({150, 0});
    amountRect.SetOffsetMax({-40, 0});
    engine::Text& amount = Label(amountGo, 60, kInk, true, engine::TextAnchor::MiddleCenter);
    collect.SetActive(false);

    // The gem balance view and its particles appear with a gem collect.
    engine::GameObject& gemsGo = Child(root, "GemsCollectAnimationInstantiator");
    Place(gemsGo, {0, 1}, {0, 0}, {20, -65});
    // Switched off before the component is added, so the view is not brought up until SetupMessage
    // or OnDialogClick activates it.
    gemsGo.SetActive(false);
    auto& gems = gemsGo.AddComponent<GemsCollectAnimationInstantiator>();

    KVMessagePopup& popup = make(root);
    popup.gemsCollectAnimation = &gems;
    popup.title = &titleText;
    popup.message = &messageText;
    popup.close_button = &closeButton;
    popup.collectGroup = &collect;
    popup.collectIcon = &icon;
    popup.collectText = &amount;
    // Two answer slots; a single shown answer sits in the middle.
    const engine::Color colors[2] = {kAnswer, kSecondAnswer};
    for (int i = 0; i < 2; ++i) {
        engine::Text* caption = nullptr;
        // Gives -200 and 200, the same places SetupMessage computes for two visible answers.
        engine::Button& button = AnswerButton(panel, "Button" + std::to_string(i), colors[i],
                                              {kAnswerSpacing * (i - 0.5f), kAnswerRowY}, caption);
        // Both lists grow together, so index i means the same answer in the buttons, the captions
        // and the callbacks.
        popup.response_buttons.push_back(&button);
        popup.response_buttons_text.push_back(caption);
    }
    // The listeners hold a Ref and do nothing once the popup is gone. The index is captured by
    // value, as the loop variable does not outlive the loop.
    engine::Ref<KVMessagePopup> self(&popup);
    for (int i = 0; i < 2; ++i)
        popup.response_buttons[i]->onClick().AddListener([self, i] {
            if (self) self->OnDialogClick(i);
        });
    closeButton.onClick().AddListener([self] {
        if (self) self->Close();
    });
}

// Registers the type and its builder, the latter under the path constant that the header makes
// public.
void KVMessagePopup::Register() {
    engine::TypeRegistry::Register<KVMessagePopup>("KVMessagePopup");
    engine::Templates::Register(kTemplatePath, &KVMessagePopup::BuildTemplate);
}
