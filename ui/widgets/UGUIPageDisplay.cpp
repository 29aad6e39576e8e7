/*
 * Shows one page of a list at a time, with arrows and either a row of dots or a "03/12" counter.
 * Load and the dots go through SetPage, which first brings the controls in line with the page
 * count through CreatePageDots, then limits the index, updates the controls and reports the
 * change. Build creates the whole set of controls in code and wires them to a new display.
 */
#include "ui/widgets/UGUIPageDisplay.h"

#include <algorithm>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

namespace {
// 7 gives "07", 12 and 123 stay as they are, and negative numbers are not padded.
std::string TwoDigits(int value) {
    std::string s = std::to_string(value);
    return value >= 0 && s.size() < 2 ? "0" + s : s;
}
}  // namespace

void UGUIPageDisplay::Awake() {
    WireArrows();
    CreatePageDots();
}

void UGUIPageDisplay::WireArrows() {
    // Runs again from CreatePageDots, because the arrows may be assigned after Awake. The flag is
    // set once either arrow is found; without it each call would add another listener and one
    // click would turn several pages.
    if (wired_ || (!button_left && !button_right)) return;
    wired_ = true;
    engine::Ref<UGUIPageDisplay> self(this);
    if (button_left)
        button_left->onClick().AddListener([self] {
            if (self) self->PageLeft();
        });
    if (button_right)
        button_right->onClick().AddListener([self] {
            if (self) self->PageRight();
        });
}

// With maxPageDots at 8, eight pages still use dots and nine use the counter. Without a counter
// text the dots serve any number, so callers may use pageNumbering unchecked when this is true.
bool UGUIPageDisplay::CounterMode() const { return NumPages() > maxPageDots && pageNumbering; }

void UGUIPageDisplay::CreatePageDots() {
    WireArrows();
    const int count = NumPages();
    // With no pages the controls are left as they were.
    if (count <= 0) return;
    if (CounterMode()) {
        if (dotGridTransform) dotGridTransform->gameObject().SetActive(false);
        pageNumbering->gameObject().SetActive(true);
        return;
    }
    if (dotGridTransform) dotGridTransform->gameObject().SetActive(true);
    if (pageNumbering) pageNumbering->gameObject().SetActive(false);
    if (count >= static_cast<int>(pageDots.size())) {
        // Hidden so that ShowControlsRowLater, which ignores a row already active, shows it again
        // and rebuilds its layout.
        if (dotControlGroup && gameObject().activeInHierarchy()) dotControlGroup->gameObject().SetActive(false);
        if (dotTemplate && dotGridTransform) {
            engine::Ref<UGUIPageDisplay> self(this);
            // Only the shortfall is created: going from 3 dots to 5 pages adds "Dot3" and "Dot4".
            // An entry is added even when the copy has no button, so the loop ends.
            while (static_cast<int>(pageDots.size()) < count) {
                engine::GameObject* dot = engine::Instantiate(dotTemplate.get(), dotGridTransform.get());
                dot->SetName("Dot" + std::to_string(pageDots.size()));
                auto* button = dot->GetComponent<engine::Button>();
                // Taken before the dot joins the list, so it is the dot's own position, and
                // captured by value so each dot keeps its own page.
                const int index = static_cast<int>(pageDots.size());
                if (button)
                    button->onClick().AddListener([self, index] {
                        if (self) self->SetPage(index, false);
                    });
                pageDots.push_back(button);
            }
        }
    }
    // Surplus dots are hidden rather than destroyed, ready for a longer list later.
    for (int i = 0; i < static_cast<int>(pageDots.size()); ++i)
        if (pageDots[i]) pageDots[i]->gameObject().SetActive(i < count);
    // Has to follow the loop above, which has just switched the first dot on.
    if (hideControlls && count == 1) {
        if (!pageDots.empty() && pageDots[0]) pageDots[0]->gameObject().SetActive(false);
        if (button_left) button_left->gameObject().SetActive(false);
        if (button_right) button_right->gameObject().SetActive(false);
    }
    ShowControlsRowLater();
}

void UGUIPageDisplay::ShowControlsRowLater() {
    if (!gameObject().activeInHierarchy() || !dotControlGroup || dotControlGroup->gameObject().activeSelf()) return;
    dotControlGroup->gameObject().SetActive(true);
    StartRoutine(RelayoutAtEndOfFrame());
}

engine::Routine UGUIPageDisplay::RelayoutAtEndOfFrame() {
    // Waits so that the rebuild covers the changes made during this frame. The row is checked
    // again afterwards because it may be gone by then.
    co_await engine::EndOfFrame{};
    if (dotControlGroup)
        if (auto* rect = dotControlGroup->GetComponent<engine::RectTransform>())
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void UGUIPageDisplay::SetPage(int index, bool force) {
    CreatePageDots();
    const int count = NumPages();
    // With 5 pages, 7 becomes 4 and -1 becomes 0. The inner max keeps the upper bound at 0 for an
    // empty list, as std::clamp needs a range that is not reversed.
    index = std::clamp(index, 0, std::max(0, count - 1));
    // `force` matters when the pages change but the index does not, as when Load replaces the list
    // while page 0 is showing.
    if (index == currentPageIndex && !force) return;
    if (CounterMode()) {
        // Index 3 of 12 pages reads "04/12".
        pageNumbering->SetText(TwoDigits(index + 1) + "/" + TwoDigits(count));
    } else {
        for (int i = 0; i < count; ++i) {
            // The count is checked against each list, since either may be shorter.
            if (i < static_cast<int>(pages.size()) && pages[i]) pages[i]->SetActive(i == index);
            if (i < static_cast<int>(pageDots.size()) && pageDots[i]) pageDots[i]->SetInteractable(i != index);
        }
    }
    // Stored before the callback, so a listener that asks for the same page again returns early
    // instead of looping.
    currentPageIndex = index;
    if (button_left) button_left->SetInteractable(index > 0);
    // With no pages this compares 0 with -1, so both arrows are off.
    if (button_right) button_right->SetInteractable(index < count - 1);
    // Called through a copy, so a listener may replace PageIndexChanged while it runs.
    if (std::function<void(int)> changed = PageIndexChanged) changed(index);
}

void UGUIPageDisplay::Load(std::vector<engine::Ref<engine::GameObject>> newPages) {
    pages = std::move(newPages);
    CreatePageDots();
    SetPage(0, true);
}

void UGUIPageDisplay::OnEnable() {
    if (refreshOnEnable) SetPage(0, true);
    // ShowControlsRowLater does nothing while the display is inactive, so a row still hidden is
    // shown now.
    ShowControlsRowLater();
}

namespace {

const engine::Color kArrow(0.13f, 0.42f, 0.55f, 1);
const engine::Color kDot(0.91f, 0.93f, 0.96f, 1);

engine::GameObject& RectChild(engine::GameObject& parent, const std::string& name, engine::Vector2 size) {
    engine::GameObject& go = *engine::GameObject::Create<engine::RectTransform>(name, &parent);
    go.GetComponent<engine::RectTransform>()->SetSizeDelta(size);
    // The row's layout group controls its children's width and height, so the size has to be given
    // as a preferred size too.
    auto& element = go.AddComponent<engine::LayoutElement>();
    element.SetPreferredWidth(size.x);
    element.SetPreferredHeight(size.y);
    return go;
}

engine::Button& Arrow(engine::GameObject& row, const std::string& name, bool left) {
    engine::GameObject& go = RectChild(row, name, {110, 110});
    auto& face = go.AddComponent<engine::Image>();
    face.SetSprite("shape/circle");
    face.SetColor(kArrow);
    auto& button = go.AddComponent<engine::Button>();
    button.SetTargetGraphic(&face);
    engine::GameObject& icon = *engine::GameObject::Create<engine::RectTransform>("Icon", &go);
    auto* rect = icon.GetComponent<engine::RectTransform>();
    rect->SetSizeDelta({70, 70});
    // The same arrow picture serves both sides, turned half round for the left.
    if (left) rect->SetLocalEulerAngles({0, 0, 180});
    auto& image = icon.AddComponent<engine::Image>();
    image.SetSprite("shape/arrow");
    // The icon lies over the round face, which is left to take the pointer.
    image.SetRaycastTarget(false);
    return button;
}

}  // namespace

// `rowBottom` is the height of the row's lower edge above the host's, since anchor and pivot both
// sit at the bottom centre. Pages are not set here; they come through Load.
UGUIPageDisplay& UGUIPageDisplay::Build(engine::GameObject& host, float rowBottom) {
    engine::GameObject& row = *engine::GameObject::Create<engine::RectTransform>("PageControls", &host);
    auto* rowRect = row.GetComponent<engine::RectTransform>();
    rowRect->SetAnchors({0.5f, 0}, {0.5f, 0});
    rowRect->SetPivot({0.5f, 0});
    rowRect->SetSizeDelta({720, 120});
    rowRect->SetAnchoredPosition({0, rowBottom});
    auto& rowLayout = row.AddComponent<engine::HorizontalLayoutGroup>();
    rowLayout.SetSpacing(24);
    rowLayout.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    rowLayout.SetChildForceExpandWidth(false);
    rowLayout.SetChildForceExpandHeight(false);
    rowLayout.SetChildControlWidth(true);
    rowLayout.SetChildControlHeight(true);

    engine::Button& left = Arrow(row, "ButtonLeft", true);
    // Five dots of 44 with gaps of 18 take 292 of the 300 units; a sixth would need 354.
    engine::GameObject& grid = RectChild(row, "Dots", {300, 60});
    auto& gridLayout = grid.AddComponent<engine::HorizontalLayoutGroup>();
    gridLayout.SetSpacing(18);
    gridLayout.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    gridLayout.SetChildForceExpandWidth(false);
    gridLayout.SetChildForceExpandHeight(false);
    gridLayout.SetChildControlWidth(true);
    gridLayout.SetChildControlHeight(true);
    // As wide as the dot grid and shown in its place, so the arrows stay put in both modes: 110 +
    // 300 + 110 and two gaps of 24 make 568 of the row's 720.
    engine::GameObject& counterGo = RectChild(row, "PageNumber", {300, 80});
    auto& counter = counterGo.AddComponent<engine::Text>();
    counter.SetFontSize(52);
    counter.SetFontStyle(engine::FontStyle::Bold);
    counter.SetColor(kDot);
    counter.SetAlignment(engine::TextAnchor::MiddleCenter);
    counterGo.SetActive(false);
    engine::Button& right = Arrow(row, "ButtonRight", false);

    // The dot: a filled circle; the shown page's dot is not interactable and
    // keeps the full colour, the others are dimmed by their tint.
    engine::GameObject& dot = RectChild(host, "DotTemplate", {44, 44});
    auto& dotFace = dot.AddComponent<engine::Image>();
    dotFace.SetSprite("shape/circle");
    dotFace.SetColor(kDot);
    auto& dotButton = dot.AddComponent<engine::Button>();
    dotButton.SetTargetGraphic(&dotFace);
    engine::ColorBlock colors = dotButton.colors();
    colors.normalColor = engine::Color(1, 1, 1, 0.35f);
    colors.highlightedColor = engine::Color(1, 1, 1, 0.5f);
    colors.disabledColor = engine::Color(1, 1, 1, 1);
    dotButton.SetColors(colors);
    dot.SetActive(false);

    // Added once the controls exist, but its fields are filled only after AddComponent returns, so
    // wiring cannot rely on Awake alone.
    auto& display = host.AddComponent<UGUIPageDisplay>();
    display.dotTemplate = &dot;
    display.dotGridTransform = &grid.transform();
    display.dotControlGroup = &rowLayout;
    display.button_left = &left;
    display.button_right = &right;
    display.pageNumbering = &counter;
    return display;
}

void UGUIPageDisplay::Register() { engine::TypeRegistry::Register<UGUIPageDisplay>("UGUIPageDisplay"); }
