/*
 * Builds the debug tools' on-screen pieces in code and runs them: a text window, a fading toast,
 * the button that hides the console's tab, and a loader that finds debug windows by type name. The
 * window and the toast are templates whose BuildTemplate makes the objects and sets the widget
 * pointers. Their static entry points, SetupHUD and DisplayMessage, check the device and then pass
 * the work to the single instance. The window asks its callback for new text on each update until
 * it is closed, while the toast runs on routines in which a new fade replaces the last. The hide
 * button reports its state through the toast.
 */
#include "devtools/panel/DebugScreens.h"

#include "core/app/CompanyDevices.h"
#include "core/app/PrefabsFromFolder.h"
#include "core/util/ClipboardHelper.h"
#include "core/util/SortingLayers.h"
#include "core/util/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollRect.h"
#include "platform/debugconsole/DebugConsole.h"

namespace {

using WidgetStyle::Hex;

engine::GameObject& Node(engine::GameObject& parent, const std::string& name, engine::Vector2 anchorMin,
                         engine::Vector2 anchorMax, engine::Vector2 pivot, engine::Vector2 position,
                         engine::Vector2 size) {
    engine::GameObject& go = WidgetStyle::Child(parent, name);
    WidgetStyle::Place(go, anchorMin, anchorMax, pivot, position, size);
    return go;
}

engine::Image& Paint(engine::GameObject& go, engine::Color colour, const char* sprite = "shape/rounded_panel/24") {
    return WidgetStyle::ShapeImage(go, sprite, colour);
}

// The label is stretched over its whole parent, so the alignment decides where the text sits.
engine::Text& Words(engine::GameObject& parent, const std::string& name, const std::string& text, int size,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    engine::GameObject& go = Node(parent, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& label = go.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(align);
    label.SetColor(engine::Color::white());
    // Labels lie over button faces; they must not catch the taps meant for the button.
    label.SetRaycastTarget(false);
    // Read-outs such as the texture list carry colour and bold tags.
    label.SetSupportRichText(true);
    return label;
}

void OverlayCanvas(engine::GameObject& root, int order) {
    auto& canvas = root.AddComponent<engine::Canvas>();
    // The game's windows sort on their own layer: the debug pieces share it to stay above them.
    canvas.SetSortingLayerName(SortingLayers::kWindows);
    canvas.SetSortingOrder(order);
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({1080, 1920});
    // Weighs width and height equally. Sizes in this file are in units of the 1080 x 1920
    // reference, so a 2160 x 3840 screen draws them at twice the size.
    scaler.SetMatchWidthOrHeight(0.5f);
}

}  // namespace

// ---- the text window ----

namespace {
// Every debug tool exists on the maker's test devices only.
bool OnTestDevice() {
    CompanyDevices* devices = CompanyDevices::Instance();
    // No device list counts as not a test device, so the tools stay off.
    return devices && devices->CompanyDevice();
}
}  // namespace

// An empty callback or a missing window changes nothing on screen. A new callback replaces the old
// one, so one read-out shows at a time. It is called again and again until the window closes, so
// whatever it captures must live that long.
void MXRHUDWindow::SetupHUD(const std::string& name, std::function<std::string()> callbackfunc) {
    if (!OnTestDevice()) return;
    MXRHUDWindow* window = Instance();
    if (!window || !callbackfunc) return;
    if (window->uiobject) window->uiobject->SetActive(true);
    if (window->title) window->title->SetText(name);
    window->callback = std::move(callbackfunc);
}

void MXRHUDWindow::CloseWindow() {
    // Hiding the window does not stop Update, which runs on the root object, so the callback has
    // to be dropped as well.
    callback = nullptr;
    if (nfo) nfo->SetText("");
    if (uiobject) uiobject->SetActive(false);
}

void MXRHUDWindow::OnCopyButtonClicked() {
    if (nfo) ClipboardHelper::SetClipBoard(nfo->text());
}

void MXRHUDWindow::Start() {
    // The listeners test this reference, so a click that arrives after the window is destroyed
    // does nothing.
    engine::Ref<MXRHUDWindow> self(this);
    if (copyButton)
        copyButton->onClick().AddListener([self] {
            if (self) self->OnCopyButtonClicked();
        });
    if (closeButton)
        closeButton->onClick().AddListener([self] {
            if (self) self->CloseWindow();
        });
    // SetupHUD may already have run before Start; a window that has its callback then stays open.
    if (!callback && uiobject) uiobject->SetActive(false);
}

void MXRHUDWindow::Update() {
    if (callback && nfo) nfo->SetText(callback());
}

void MXRHUDWindow::BuildTemplate(engine::GameObject& root) {
    OverlayCanvas(root, kSortingOrder);
    // With anchors at opposite corners the size is a difference from the parent: at 1080 x 1920
    // the window is 1000 x 1520.
    engine::GameObject& window = Node(root, "Window", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -400});
    Paint(window, Hex(0x14121E, 0.95f));
    engine::GameObject& bar = Node(window, "TitleBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -12}, {-24, 130});
    Paint(bar, Hex(0x2B2740));
    auto& hud = root.AddComponent<MXRHUDWindow>();
    // The child and not the root, so hiding it leaves this component active and ready for the next
    // SetupHUD.
    hud.uiobject = &window;
    hud.title = &Words(bar, "Title", "", 44, engine::TextAnchor::MiddleLeft);
    hud.title->rectTransform()->SetOffsetMin({30, 0});
    engine::GameObject& copy = Node(bar, "CopyButton", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-150, 0}, {200, 100});
    engine::Image& copyFace = Paint(copy, Hex(0x4B6FD8));
    Words(copy, "Label", "COPY", 40);
    hud.copyButton = &copy.AddComponent<engine::Button>();
    hud.copyButton->SetTargetGraphic(&copyFace);
    engine::GameObject& close = Node(bar, "CloseButton", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {110, 100});
    engine::Image& closeFace = Paint(close, Hex(0xD0453B));
    Words(close, "Label", "\u2715", 50);
    hud.closeButton = &close.AddComponent<engine::Button>();
    hud.closeButton->SetTargetGraphic(&closeFace);

    // The title bar ends 12 + 130 = 142 below the window's top and this view starts at 164. Being
    // 188 shorter than the window, it leaves 24 free at the bottom.
    engine::GameObject& view = Node(window, "Scroll", {0, 0}, {1, 1}, {0.5f, 1}, {0, -164}, {-60, -188});
    Paint(view, Hex(0x000000, 0.01f), "shape/white");
    view.AddComponent<engine::RectMask2D>();
    // The body grows with its text, so long read-outs scroll instead of being cut.
    engine::GameObject& body = Node(view, "Body", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto& column = body.AddComponent<engine::VerticalLayoutGroup>();
    column.SetChildControlWidth(true);
    column.SetChildControlHeight(true);
    column.SetChildForceExpandHeight(false);
    // The layout group reports the text's preferred height and the fitter applies it to the body;
    // the scrolling needs both.
    body.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    hud.nfo = &Words(body, "Text", "", 34, engine::TextAnchor::UpperLeft);
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.SetContent(body.GetComponent<engine::RectTransform>());
    scroll.SetViewport(view.GetComponent<engine::RectTransform>());
    scroll.SetHorizontal(false);
}

// ---- the toast ----

void DebugMessageDisplay::SelfInstantiate() {
    if (Instance()) return;
    engine::GameObject* made = engine::Templates::Instantiate(kTemplatePath);
    if (!made) engine::Log::Error("Could not load UI/Prefabs/DebugMessageDisplay.prefab");
}

// Creates the toast on first use and reuses it afterwards. If it cannot be created, the message is
// dropped after the error is logged.
void DebugMessageDisplay::DisplayMessage(const std::string& message, float seconds) {
    if (!OnTestDevice()) return;
    SelfInstantiate();
    if (DebugMessageDisplay* toast = Instance()) toast->ShowMessage(message, seconds);
}

// One toast serves all scenes, so it must outlive the one it was created in.
void DebugMessageDisplay::Start() { engine::DontDestroyOnLoad(&gameObject()); }

// The time counts from the start of the fade-in, not from its end. A message shown over an earlier
// one restarts the fade from clear.
void DebugMessageDisplay::ShowMessage(const std::string& message, float seconds) {
    if (textMessage) textMessage->SetText(message);
    if (canvasGroup) canvasGroup->gameObject().SetActive(true);
    FadeCanvas(0, 1, kFadeSeconds);
    // Must follow FadeCanvas, which stops all routines: started before it, the hide would be
    // cancelled and the toast would stay up.
    StartRoutine(HideLater(seconds));
}

void DebugMessageDisplay::HideMessage() { FadeCanvas(1, 0, kFadeSeconds); }

engine::Routine DebugMessageDisplay::HideLater(float seconds) {
    co_await engine::Seconds{seconds};
    // Has to be the last step, since FadeCanvas also stops the routine that is running here.
    FadeCanvas(1, 0, kFadeSeconds);
}

void DebugMessageDisplay::FadeCanvas(float from, float to, float duration) {
    // A new fade (or message) cancels the pending hide of the one before.
    StopAllRoutines();
    StartRoutine(Fade(from, to, duration));
}

// Moves p from 0 to 1 by each frame's share of the duration: with 0.1 second frames and a duration
// of 0.5, a fade from 0 to 1 sets 0, 0.2, 0.4 and so on.
engine::Routine DebugMessageDisplay::Fade(float from, float to, float duration) {
    float p = 0;
    while (p < 1) {
        if (canvasGroup) canvasGroup->SetAlpha(from + (to - from) * std::min(std::max(p, 0.0f), 1.0f));
        co_await engine::NextFrame{};
        p += engine::Time::deltaTime() / duration;
    }
    if (canvasGroup) {
        // The loop ends without drawing p at 1, so the exact end value is set here.
        canvasGroup->SetAlpha(to);
        // A faded-out toast is switched off, so its invisible button no longer takes taps.
        // ShowMessage switches it on again.
        if (to < 0.01f) canvasGroup->gameObject().SetActive(false);
    }
}

void DebugMessageDisplay::BuildTemplate(engine::GameObject& root) {
    OverlayCanvas(root, kSortingOrder);
    // Above the lower third, where the settings overlay of test devices sits.
    engine::GameObject& box = Node(root, "Toast", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 700}, {940, 230});
    engine::Image& face = Paint(box, Hex(0x1A1730, 0.97f));
    auto& group = box.AddComponent<engine::CanvasGroup>();
    auto& toast = root.AddComponent<DebugMessageDisplay>();
    toast.canvasGroup = &group;
    toast.textMessage = &Words(box, "Message", "", 38);
    auto& tap = box.AddComponent<engine::Button>();
    tap.SetTargetGraphic(&face);
    engine::Ref<DebugMessageDisplay> self(&toast);
    tap.onClick().AddListener([self] {
        if (self) self->OnClick();
    });
    // Starts hidden. The component sits on the root, so its routines can run while the box is off.
    box.SetActive(false);
}

// ---- hiding the tab ----

void HideMXRDebug::Awake() {
    button = GetComponent<engine::Button>();
    // The strike starts clear at once, matching a tab that is still visible.
    if (strikeThrough) strikeThrough->CrossFadeAlpha(0, 0, true);
    engine::Ref<HideMXRDebug> self(this);
    if (button)
        button->onClick().AddListener([self] {
            if (self) self->OnClick();
        });
}

// If the button is enabled again while the tab is hidden, this brings the tab back by the normal
// click path, strike and toast included.
void HideMXRDebug::OnEnable() {
    if (hidden) OnClick();
}

void HideMXRDebug::OnClick() {
    // Reads hidden before ToggleHideButton flips it, so the target is the coming state: a visible
    // tab fades the strike in to 1. Swapping the two calls would invert it.
    if (strikeThrough) strikeThrough->CrossFadeAlpha(hidden ? 0.0f : 1.0f, kCrossFadeSeconds, true);
    ToggleHideButton("");
}

void HideMXRDebug::ToggleHideButton(const std::string& message) {
    hidden = !hidden;
    if (engine::GameObject* tab = engine::GameObject::FindWithTag(platform::debugconsole::DebugService::kTriggerTag)) {
        if (auto* image = tab->GetComponent<engine::Image>()) {
            engine::Color c = image->color();
            c.a = hidden ? 0.0f : 1.0f;
            image->SetColor(c);
        }
        // A clear image can still be clicked, so the button is disabled along with it.
        if (auto* tabButton = tab->GetComponent<engine::Button>()) tabButton->SetEnabled(!hidden);
        // Its caption goes with it, so nothing of the tab shows.
        for (engine::Text* caption : tab->GetComponentsInChildren<engine::Text>(true)) {
            engine::Color c = caption->color();
            c.a = hidden ? 0.0f : 1.0f;
            caption->SetColor(c);
        }
    }
    if (!message.empty()) DebugMessageDisplay::DisplayMessage(message, 1);
    DebugMessageDisplay::DisplayMessage(hidden ? kHiddenMessage : kVisibleMessage, 3);
}

void HideMXRDebug::BuildButton(engine::GameObject& root) {
    engine::Image& face = Paint(root, Hex(0x4B4468));
    Words(root, "Icon", "\u25C9", 60);
    engine::GameObject& bar = Node(root, "StrikeThrough", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {110, 14});
    bar.transform().SetLocalEulerAngles({0, 0, 45});
    engine::Image& strike = Paint(bar, Hex(0xE2403A), "shape/white");
    strike.SetRaycastTarget(false);
    auto& button = root.AddComponent<engine::Button>();
    button.SetTargetGraphic(&face);
    // Adding the component to an active object would run Awake at once, before strikeThrough is
    // set. The root is off until the pointer is in place, and the Button is added earlier because
    // Awake looks for it.
    root.SetActive(false);
    auto& hide = root.AddComponent<HideMXRDebug>();
    hide.strikeThrough = &strike;
    root.SetActive(true);
}

// ---- the window loader ----

engine::Component* DebugWindowManager::GetWindow(const std::string& typeName) {
    if (!prefabsFromFolder) prefabsFromFolder = GetComponent<PrefabsFromFolder>();
    auto found = loadedWindows.find(typeName);
    // An entry whose object is gone is passed over, and the window is loaded anew below.
    if (found != loadedWindows.end() && found->second) {
        for (engine::Component* c : found->second->GetComponents<engine::Component>())
            if (c->TypeName() == typeName) return c;
    }
    if (!prefabsFromFolder) return nullptr;
    engine::Component* made = prefabsFromFolder->LoadStrictlyTypeNamedPrefab(typeName);
    // Only a successful load is remembered, so a failed one is tried again at the next call.
    if (made) loadedWindows[typeName] = &made->gameObject();
    return made;
}

// Null when the window is neither loaded nor loadable, so callers must test the result.
engine::Component* DebugWindowManager::ShowWindow(const std::string& typeName) {
    engine::Component* window = GetWindow(typeName);
    if (window) window->gameObject().SetActive(true);
    return window;
}
