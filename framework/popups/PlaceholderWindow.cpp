/*
 * Builds the placeholder window's widgets in code and registers templates that do so. When a
 * registered template runs, makeWindow adds the window component, Build lays out the widgets and
 * stores them in a PlaceholderWindow component, and extra then adds to that layout. SetMessage and
 * AddButton work through the stored widgets, so they belong after Build.
 */
#include "framework/popups/PlaceholderWindow.h"

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "ui/windows/MXRWindow.h"

namespace {
using WidgetStyle::Hex;

const engine::Color kPanel = Hex(0x24304a);
const engine::Color kHeader = Hex(0x3d5a8a);
const engine::Color kInk = Hex(0xe8edf6);
const engine::Color kClose = Hex(0xd9534f);
const engine::Color kAction = Hex(0x3fa45b);

constexpr float kRowHeight = 150;
// With the 150 height the row spans 255 to 405 above the bottom edge. CLOSE, centred at 150, spans
// 75 to 225, which leaves a gap of 30.
constexpr float kRowY = 330;

using WidgetStyle::Child;

engine::Button& CaptionedButton(engine::GameObject& go, const std::string& caption, engine::Color color) {
    engine::Image& face = WidgetStyle::PillImage(go, color, kRowHeight);
    engine::Button& button = WidgetStyle::TintButton(go, face);
    WidgetStyle::Label(go, "Caption", caption, 56);
    return button;
}
}  // namespace

void PlaceholderWindow::SetMessage(const std::string& text) {
    if (message) message->SetText(text);
}

engine::Button& PlaceholderWindow::AddButton(const std::string& name, const std::string& caption) {
    engine::GameObject& go = Child(*buttonRow, name);
    engine::Button& button = CaptionedButton(go, caption, kAction);
    // Lay the row's buttons out side by side, equal widths with gaps.
    engine::Transform& rowTransform = buttonRow->transform();
    // The new button is already a child here, so count is at least 1. Two buttons get a width of
    // (1 - 0.03) / 2 = 0.485 each, and the second starts at 0.515 and ends at 1.
    const int count = rowTransform.childCount();
    const float gap = 0.03f;
    const float width = (1.0f - gap * (count - 1)) / count;
    for (int i = 0; i < count; ++i) {
        auto* rect = dynamic_cast<engine::RectTransform*>(rowTransform.GetChild(i));
        // A child without a RectTransform is still counted, so its share of the row stays empty.
        if (!rect) continue;
        const float left = i * (width + gap);
        rect->SetAnchors({left, 0}, {left + width, 1});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    return button;
}

PlaceholderWindow& PlaceholderWindow::Build(engine::GameObject& root, const std::string& featureTitle,
                                            const std::string& messageText, MXRWindow* window) {
    WidgetStyle::Stretch(root);
    WidgetStyle::ShapeImage(root, "shape/rounded_panel/24", kPanel);

    engine::GameObject& header = Child(root, "Header");
    WidgetStyle::Place(header, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 300});
    WidgetStyle::ShapeImage(header, "shape/rounded_panel/24", kHeader);
    engine::GameObject& titleArea = Child(header, "TitleArea");
    WidgetStyle::Place(titleArea, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-120, -60});
    engine::Text& titleText = WidgetStyle::Label(titleArea, "Title", featureTitle, 80);

    engine::GameObject& messageArea = Child(root, "MessageArea");
    auto& messageRect = WidgetStyle::Stretch(messageArea);
    // The insets keep the text between the header, which is 300 high, and the button row, whose
    // top is at 405.
    messageRect.SetOffsetMin({90, 560});
    messageRect.SetOffsetMax({-90, -380});
    engine::Text& messageLabel = WidgetStyle::Label(messageArea, "Message", messageText, 58, kInk);
    messageLabel.SetFontStyle(engine::FontStyle::Normal);
    messageLabel.SetLineSpacing(1.2f);

    engine::GameObject& row = Child(root, "Buttons");
    WidgetStyle::Place(row, {0.08f, 0}, {0.92f, 0}, {0.5f, 0.5f}, {0, kRowY}, {0, kRowHeight});

    engine::GameObject& closeGo = Child(root, "CloseButton");
    WidgetStyle::Place(closeGo, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 150}, {520, kRowHeight});
    engine::Button& close = CaptionedButton(closeGo, "CLOSE", kClose);

    // A window passed in wins, then one already on the root; a plain one is added last, so the
    // root does not get a second window component.
    if (!window) window = root.GetComponent<MXRWindow>();
    if (!window) window = &root.AddComponent<MXRWindow>();
    auto& layout = root.AddComponent<PlaceholderWindow>();
    layout.title = &titleText;
    layout.message = &messageLabel;
    layout.closeButton = &close;
    layout.buttonRow = &row;
    // The listener can outlive this call, so it holds a Ref and tests it before closing.
    engine::Ref<engine::GameObject> self(&root);
    close.onClick().AddListener([self] {
        if (self) MXRWindow::CloseWindow(self.get());
    });
    return layout;
}

void PlaceholderWindow::RegisterTemplate(const std::string& type, const std::string& featureTitle,
                                         const std::string& messageText, WindowMaker makeWindow, Extra extra) {
    // Everything is captured by value because the template runs after this call has returned.
    engine::Templates::Register(kWindowFolder + type, [featureTitle, messageText, makeWindow,
                                                       extra](engine::GameObject& root) {
        MXRWindow* window = makeWindow ? &makeWindow(root) : nullptr;
        PlaceholderWindow& layout = Build(root, featureTitle, messageText, window);
        if (extra) extra(root, layout);
    });
}
