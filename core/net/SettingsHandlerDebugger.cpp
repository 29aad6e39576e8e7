/*
 * Builds the debug overlay from code and keeps its text in step with the settings handler.
 * Register ties BuildTemplate to the template path, and BuildTemplate wires the canvas and the
 * text into the component. From then on Awake decides whether the canvas shows, and Update copies
 * the handler's debug info into the text when it differs from the last copy.
 */
#include "core/net/SettingsHandlerDebugger.h"

#include "core/app/CompanyDevices.h"
#include "core/net/SettingsHandler.h"
#include "core/util/SortingLayers.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollRect.h"

namespace {

engine::RectTransform& Rect(engine::GameObject& go) { return *go.GetComponent<engine::RectTransform>(); }

void Stretch(engine::RectTransform& rect, engine::Vector2 min, engine::Vector2 max, float inset = 0) {
    rect.SetAnchors(min, max);
    rect.SetOffsetMin({inset, inset});
    rect.SetOffsetMax({-inset, -inset});
}

}  // namespace

// The canvas goes dark both when there is no CompanyDevices instance and when it says no. Only the
// canvas is disabled, so this component is not switched off here.
void SettingsHandlerDebugger::Awake() {
    CompanyDevices* devices = CompanyDevices::Instance();
    if (canvas && !(devices && devices->CompanyDevice())) canvas->SetEnabled(false);
}

void SettingsHandlerDebugger::Update() {
    if (!debugText) return;
    SettingsHandler* handler = SettingsHandler::_Instance.get();
    // Without a global instance, a handler among the parents serves instead.
    if (!handler) handler = GetComponentInParent<SettingsHandler>(true);
    // Comparing with the last shown string avoids setting the text each frame. shown_ starts
    // empty, so empty debug info leaves the text untouched.
    if (!handler || handler->GetDebugInfo() == shown_) return;
    shown_ = handler->GetDebugInfo();
    debugText->SetText(shown_);
}

void SettingsHandlerDebugger::BuildTemplate(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetSortingLayerName(SortingLayers::kWindows);
    canvas.SetSortingOrder(900);  // above every window
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({1080, 1920});

    // A dark panel over the lower third, scrolling its text.
    auto* panel = engine::GameObject::Create<engine::RectTransform>("Panel", &root);
    // On a canvas of exactly 1080 by 1920 units the anchors span 0.34 * 1920 = 652.8 units of
    // height; the inset of 16 on each side leaves 1048 by 620.8.
    Stretch(Rect(*panel), {0, 0}, {1, 0.34f}, 16);
    auto& back = panel->AddComponent<engine::Image>();
    back.SetSprite("shape/rounded_panel/24");
    back.SetType(engine::Image::Type::Sliced);
    back.SetColor(engine::Color(0.05f, 0.06f, 0.1f, 0.86f));
    // A read-out over the game: taps reach the controls below it (the play
    // button of a lobby sits in this third on a tester's phone).
    back.SetRaycastTarget(false);
    panel->AddComponent<engine::RectMask2D>();
    auto& scroll = panel->AddComponent<engine::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetMovementType(engine::ScrollRect::MovementType::Clamped);

    auto* content = engine::GameObject::Create<engine::RectTransform>("Content", panel);
    auto& contentRect = Rect(*content);
    contentRect.SetAnchors({0, 1}, {1, 1});
    // With anchors and pivot at the top edge, the content grows downwards as the fitter sets its
    // height from the text.
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetOffsetMin({24, 0});
    contentRect.SetOffsetMax({-24, -20});
    auto& fitter = content->AddComponent<engine::ContentSizeFitter>();
    fitter.SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    auto& text = content->AddComponent<engine::Text>();
    text.SetFontSize(30);
    text.SetColor(engine::Color(0.92f, 0.94f, 1.0f, 1));
    text.SetAlignment(engine::TextAnchor::UpperLeft);
    text.SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    text.SetRaycastTarget(false);
    scroll.SetContent(&contentRect);

    auto& debugger = root.AddComponent<SettingsHandlerDebugger>();
    debugger.canvas = &canvas;
    debugger.debugText = &text;
}

void SettingsHandlerDebugger::Register() {
    engine::TypeRegistry::Register<SettingsHandlerDebugger>("SettingsHandlerDebugger");
    engine::Templates::Register(kTemplatePath, &SettingsHandlerDebugger::BuildTemplate);
}
