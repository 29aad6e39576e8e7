// The contribution window's look, shared by the coin and the gem window.
#include "core/app/NotificationCenter.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "social/leagues/ClubLevelContribution_Window.h"
#include "social/leagues/GuildTier.h"
#include "social/leagues/LeaguesWidgets.h"
#include "engine/ui/controls/Slider.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "ui/currency/CoinCurrencyCollectAnimationInstantiator.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/MXRWindow.h"

namespace MXR::Social::Leagues {

namespace {

using namespace WidgetStyle;
using engine::GameObject;

const engine::Color kCard = Hex(0x342A7A);
// The two faces of an option button: the click listener repaints all options with one or the
// other, so exactly one looks chosen.
const engine::Color kOption = Hex(0x4A3F91);
const engine::Color kChosen = Hex(0x6C5CE7);

// Every note is built hidden and at the same spot, so two shown together would overlap; HideErrors
// clears them before a new check. The pill ignores raycasts and lets taps through to what lies
// beneath.
GameObject& ErrorNote(GameObject& panel, const std::string& name, const std::string& text) {
    GameObject& note = At(panel, name, {0.5f, 0}, {0, 300}, {820, 90});
    PillImage(note, Hex(0xE74C3C), 90).SetRaycastTarget(false);
    Label(note, "Text", text, 34);
    note.SetActive(false);
    return note;
}

}  // namespace

void ClubLevelContribution_Window::BuildTemplate(GameObject& root) {
    // Read once, while the window is built. It decides the component class, the balance animation,
    // the icons and the captions, which must all agree on one currency.
    const bool coins = MetaGameBehavior::Current().leaguesContributeCostCoins();
    root.AddComponent<MXRWindow>();
    ClubLevelContribution_Window* window = nullptr;
    ClubLevelContribution_WindowGems* gemWindow = nullptr;
    if (coins) {
        window = &root.AddComponent<ClubLevelContribution_Window>();
    } else {
        gemWindow = &root.AddComponent<ClubLevelContribution_WindowGems>();
        // window points to the same component as gemWindow, so the shared code below fills the
        // base class fields for both currencies. gemWindow stays null in the coin case and may
        // only be used in gem branches.
        window = gemWindow;
    }
    GameObject& panel = PopupCard(root, {960, 1320}, {0, 0}, "CONTRIBUTE", Hex(0x6C5CE7), 560);
    engine::Button& close = PopupCloseButton(panel);
    close.gameObject().SetName("ContributeClose");
    // The close listener holds a Ref to the root and tests it before closing.
    engine::Ref<GameObject> rootRef(&root);
    close.onClick().AddListener([rootRef] {
        if (rootRef) MXRWindow::CloseWindow(rootRef.get());
    });

    // The balance in the card's top left corner; the payout flies into the level badge.
    GameObject& balance = At(panel, "Balance", {0, 1}, {40, -190}, {300, 96});
    if (coins) {
        auto& anim = balance.AddComponent<CoinCurrencyCollectAnimationInstantiator>();
        anim.anchorOverride = Anchor::none;
        // Where this object stands, not where the title keeps its balance.
        anim.useNewAnchorsAndStatViews = true;
        // Just one of the two animation fields is filled, the one that the StartWindow of the
        // chosen class reads.
        window->coinsGainedAnim = &anim;
    } else {
        auto& anim = balance.AddComponent<GemsCollectAnimationInstantiator>();
        anim.anchorOverride = Anchor::none;
        anim.useNewAnchorsAndStatViews = true;
        gemWindow->gemGainedAnim = &anim;
    }

    GameObject& name = At(panel, "ClubName", {0.5f, 1}, {150, -240}, {560, 80});
    window->clubNameText = &Label(name, "Text", "", 50, Hex(0x1B1440));
    GameObject& level = At(panel, "Level", {0.5f, 1}, {0, -370}, {150, 150});
    // Decoration only: without raycasts the star cannot take taps meant for something else.
    ShapeImage(level, "shape/star", Hex(0xF5C542)).SetRaycastTarget(false);
    window->clubLevelText = &Label(level, "Text", "", 56, Hex(0x1B1440));
    // PlayCollect hands this object to the animation, which ties the payout to the badge.
    window->contributeAnimParent = &level;
    GameObject& bar = At(panel, "LevelProgress", {0.5f, 1}, {0, -490}, {780, 50});
    window->clubLevelSlider = &ProgressBar(bar, 50);
    GameObject& remaining = At(panel, "Remaining", {0.5f, 1}, {0, -555}, {800, 60});
    window->progressRemainingText = &Label(remaining, "Text", "", 38, Hex(0x1B1440));

    // The option buttons; the chosen one is lit.
    GameObject& choose = At(panel, "ChooseCaption", {0.5f, 1}, {0, -640}, {800, 60});
    Label(choose, "Text", coins ? "CHOOSE YOUR COINS" : "CHOOSE YOUR GEMS", 36, Hex(0x1B1440));
    // Collects the button images so that one click can repaint all of them.
    std::vector<engine::Ref<engine::Image>> faces;
    for (int i = 0; i < 3; ++i) {
        // Names run from Option1 to Option3 while indices run from 0 to 2. The centres lie at
        // -280, 0 and 280; with a width of 250 that leaves gaps of 30.
        GameObject& option = At(panel, "Option" + std::to_string(i + 1), {0.5f, 1}, {-280.0f + 280 * i, -780},
                                {250, 170});
        engine::Image& face = ShapeImage(option, "shape/rounded_panel/24", kOption);
        engine::Button& button = TintButton(option, face);
        GameObject& icon = At(option, "Icon", {0.5f, 1}, {0, -55}, {70, 70});
        ShapeImage(icon, coins ? "shape/coin" : "shape/gem", coins ? engine::Color::white() : Hex(0xB46BFF))
            .SetRaycastTarget(false);
        GameObject& amount = At(option, "Amount", {0.5f, 0}, {0, 45}, {230, 60});
        // Texts and buttons are added in step, so position i in both lists stands for option i of
        // the economy, as RefreshUI expects.
        window->choiceButtonsText.emplace_back(&Label(amount, "Text", "", 44));
        window->selectionButtons.emplace_back(&button);
        faces.emplace_back(&face);
    }
    engine::Ref<ClubLevelContribution_Window> self(window);
    // A second loop is needed: each listener copies faces, and a copy taken inside the first loop
    // would lack the buttons not yet built.
    for (int i = 0; i < 3; ++i)
        window->selectionButtons[i]->onClick().AddListener([self, faces, i] {
            if (!self) return;
            // The index may be clamped here, so the repaint below asks SelectedIndex() and not i.
            // With 2 options, index 2 becomes 1 and the middle button is lit.
            self->SetSelectedIndex(i);
            for (size_t k = 0; k < faces.size(); ++k)
                if (faces[k]) faces[k]->SetColor(static_cast<int>(k) == self->SelectedIndex() ? kChosen : kOption);
        });
    // Matches the initial selectedIndex of 1; if that default changes, this line must change with
    // it.
    faces[1]->SetColor(kChosen);

    window->contributeLowCreditsError = &ErrorNote(panel, "LowBalanceError", coins ? "Not enough coins!" : "Not enough gems!");
    window->contributeCooldownError = &ErrorNote(panel, "CooldownError", "You can contribute again when the timer ends!");
    window->contributeMaxLevelError = &ErrorNote(panel, "MaxLevelError", "Your club is at its top level!");

    // CONTRIBUTE with the amount, or the time until the next contribution.
    GameObject& contribute = At(panel, "ContributeButton", {0.5f, 0}, {0, 150}, {560, 170});
    engine::Image& face = PillImage(contribute, Hex(0x3FB56B), 170);
    auto& button = contribute.AddComponent<UGUINetworkedButton>();
    // The pill is named as the button's graphic explicitly, as the component is added by hand and
    // not through TintButton.
    button.SetTargetGraphic(&face);
    window->contributeButton = &button;
    GameObject& label = At(contribute, "Label", {0.5f, 1}, {0, -50}, {520, 70});
    window->contributeButtonLabel = &Label(label, "Text", "CONTRIBUTE", 50);
    // Sits at the same place as TimeGroup below. SetContributeButtonState shows one of the two, or
    // neither at the top level.
    GameObject& amountGroup = At(contribute, "AmountGroup", {0.5f, 0}, {0, 50}, {360, 64});
    GameObject& amountIcon = At(amountGroup, "Icon", {0, 0.5f}, {40, 0}, {54, 54});
    ShapeImage(amountIcon, coins ? "shape/coin" : "shape/gem", coins ? engine::Color::white() : Hex(0xB46BFF))
        .SetRaycastTarget(false);
    GameObject& amountText = At(amountGroup, "Amount", {0.5f, 0.5f}, {30, 0}, {280, 64});
    window->contributeButtonAmount = &Label(amountText, "Text", "", 44);
    window->contributeButtonAmountGroup = &amountGroup;
    GameObject& timeGroup = At(contribute, "TimeGroup", {0.5f, 0}, {0, 50}, {400, 64});
    GameObject& clock = At(timeGroup, "Clock", {0, 0.5f}, {30, 0}, {54, 54});
    ShapeImage(clock, "shape/circle", Hex(0xFFDA58)).SetRaycastTarget(false);
    GameObject& timeText = At(timeGroup, "Time", {0.5f, 0.5f}, {30, 0}, {320, 64});
    window->contributeButtonTime = &Label(timeText, "Text", "", 44);
    window->contributeButtonTimeGroup = &timeGroup;
    // Hidden from the start, in line with the initial state CONTRIBUTE, in which the amount is
    // shown.
    timeGroup.SetActive(false);
    // As large as the button itself, 560 by 170, so no edge of a locked button is left uncovered.
    GameObject& overlay = At(contribute, "Overlay", {0.5f, 0.5f}, {0, 0}, {560, 170});
    // It takes the taps of the locked button, to tell why it is locked.
    engine::Image& shade = PillImage(overlay, Hex(0x1B1440, 0.45f), 170);
    engine::Button& locked = overlay.AddComponent<engine::Button>();
    locked.SetTargetGraphic(&shade);
    locked.onClick().AddListener([self] {
        if (self) self->OnLockedButtonTapped();
    });
    // Starts hidden to match the initial CONTRIBUTE state; while active it would take the taps
    // meant for the button.
    overlay.SetActive(false);
    window->contributeButtonOverlay = &overlay;
}

void ClubLevelContribution_Window::Register() {
    // Both classes are registered by name, though they share one template, because BuildTemplate
    // may add either of them.
    engine::TypeRegistry::Register<ClubLevelContribution_Window>("ClubLevelContribution_Window");
    engine::TypeRegistry::Register<ClubLevelContribution_WindowGems>("ClubLevelContribution_WindowGems");
    using W = ClubLevelContribution_Window;
    // AddObserver in WireWindow passes only the object and the notification name; the method that
    // answers is bound here, so the two names must stay the same.
    NotificationCenter::RegisterHandler<W>(LeaguesNotifyName(LeaguesNotifyType::OnMyGuildUpdate), &W::OnMyGuildUpdate);
    // One path serves both currencies, as BuildTemplate picks the class itself.
    engine::Templates::Register(kTemplatePath, &ClubLevelContribution_Window::BuildTemplate);
}

}  // namespace MXR::Social::Leagues
