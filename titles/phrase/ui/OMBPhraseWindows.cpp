/*
 * Builds two popup windows in code and makes their buttons close them. Register ties each window
 * type to its name and each template path to a builder. The builder lays out the card, adds the
 * window component to the root and stores the widgets that component needs in its public refs.
 * Awake reads those refs to attach the closing listeners, so a ref that is still empty then gets
 * no listener. Start replaces the placeholder price line with the real prices.
 */
#include "titles/phrase/ui/OMBPhraseWindows.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "titles/phrase/OMBEcon.h"

namespace {

using WidgetStyle::At;
using WidgetStyle::Hex;

const engine::Vector2 kCentre{0.5f, 0.5f};
constexpr uint32_t kTeal = 0x2A9D8F;
constexpr uint32_t kInk = 0x1F2A44;

// The text shrinks to fit its 720 by 130 box, from the given size down to 24, so a longer
// translation still fits. The Text is returned so that the caller can realign it.
engine::Text& Line(engine::GameObject& card, const std::string& name, const std::string& text, float y, int size) {
    engine::GameObject& box = At(card, name, kCentre, {0, y}, {720, 130});
    engine::Text& t = WidgetStyle::Label(box, "Text", text, size, Hex(kInk));
    t.SetRaycastTarget(false);
    t.SetResizeTextForBestFit(true);
    t.SetResizeTextMinSize(24);
    t.SetResizeTextMaxSize(size);
    return t;
}

// A numbered round badge left of a how-to-play line.
void Badge(engine::GameObject& card, int n, float y) {
    engine::GameObject& badge = At(card, "Step" + std::to_string(n), kCentre, {-380, y}, {72, 72});
    WidgetStyle::ShapeImage(badge, "shape/circle", Hex(kTeal)).SetRaycastTarget(false);
    WidgetStyle::Label(badge, "Number", std::to_string(n), 44).SetRaycastTarget(false);
}

void BuildSolveReminder(engine::GameObject& root) {
    engine::GameObject& card = WidgetStyle::PopupCard(root, {860, 620}, {0, 0}, "SOLVE IT!", Hex(kTeal), 560);
    auto& popup = root.AddComponent<OMBSolveReminder>();
    Line(card, "Message", Localization::Localize("omb_solve_reminder", OMBSolveReminder::kText), 40, 54);
    popup.solveButton = &WidgetStyle::PopupButton(card, "SolveButton", "Label", "SOLVE", 110, {420, 130}, 60);
    popup.closeButton = &WidgetStyle::PopupCloseButton(card);
}

void BuildHowToPlay(engine::GameObject& root) {
    engine::GameObject& card = WidgetStyle::PopupCard(root, {900, 900}, {0, 0}, "HOW TO PLAY", Hex(kTeal), 620);
    auto& popup = root.AddComponent<OMBHowToPlayPopup>();
    // Rows are 170 apart, and each badge shares its y with the line of the same index.
    const float ys[] = {210, 40, -130};
    for (int i = 0; i < 3; ++i) Badge(card, i + 1, ys[i]);
    // Moves the box that holds the text, which is the Text's parent, and not the text itself.
    // Measured from its centre, a 720 wide box at x 50 starts at -310, clear of the badge, which
    // ends at -380 + 36 = -344; unshifted it would start at -360 and overlap it.
    auto shifted = [&](engine::Text& t) {
        if (auto* rect = t.gameObject().transform().parent()->gameObject().GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({50, rect->anchoredPosition().y});
        t.SetAlignment(engine::TextAnchor::MiddleLeft);
        return &t;
    };
    shifted(Line(card, "LineBuy", Localization::Localize("omb_how_to_play_ln1", OMBHowToPlayPopup::kLineBuy), ys[0], 46));
    shifted(Line(card, "LineSolve", Localization::Localize("omb_how_to_play_ln2", OMBHowToPlayPopup::kLineSolve), ys[1], 46));
    // Only this line is kept in the popup, because Start must fill in its {0} and {1}.
    popup.lineCostText = shifted(Line(card, "LineCost", OMBHowToPlayPopup::kLineCost, ys[2], 46));
    popup.closeButton = &WidgetStyle::PopupButton(card, "OkButton", "Label", "GOT IT", 110, {420, 130}, 60);
}

}  // namespace

void OMBSolveReminder::Awake() {
    MXRWindow::Awake();
    // Both buttons do the same here: SOLVE just closes the reminder.
    for (engine::Button* b : {closeButton.get(), solveButton.get()})
        if (b) b->onClick().AddListener([this] { CloseWindow(); });
}

void OMBHowToPlayPopup::Awake() {
    MXRWindow::Awake();
    if (closeButton) closeButton->onClick().AddListener([this] { CloseWindow(); });
}

void OMBHowToPlayPopup::Start() {
    MXRWindow::Start();
    const OMBEcon& econ = *App::GetGameSpecificEcon<OMBEcon>();
    // A translation has to keep {0} for the consonant price and {1} for the vowel price, since
    // they are filled by number.
    if (lineCostText)
        lineCostText->SetText(
            engine::Format(Localization::Localize("omb_how_to_play_ln3", kLineCost), econ.consonantCost, econ.vowelCost));
}

namespace OMBPhraseWindows {

void Register() {
    engine::TypeRegistry::Register<OMBSolveReminder>("OMBSolveReminder");
    engine::TypeRegistry::Register<OMBHowToPlayPopup>("OMBHowToPlayPopup");
    engine::Templates::Register(OMBSolveReminder::kTemplatePath, BuildSolveReminder);
    engine::Templates::Register(OMBHowToPlayPopup::kTemplatePath, BuildHowToPlay);
}

}  // namespace OMBPhraseWindows
