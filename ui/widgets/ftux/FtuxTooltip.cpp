/*
 * Places a speech bubble beside a world position and slides it back when it would leave the padded
 * parent area. The template wires the bubble, pointer, text and button into the component's
 * fields, and Reposition then works from those fields and the root canvas. SetText and SetupButton
 * only fill in content, so they may be called before or after placing. The button stays hidden
 * until SetupButton is called.
 */
#include "ui/widgets/ftux/FtuxTooltip.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

void FtuxTooltip::Awake() {
    // The root canvas may not be reachable yet at this point; Reposition looks it up again if this
    // leaves parentCanvas unset.
    if (auto* rect = GetComponent<engine::RectTransform>())
        if (engine::Canvas* root = rect->GetRootCanvas()) parentCanvas = root;
}

void FtuxTooltip::SetText(const std::string& description) {
    if (tooltipText) tooltipText->SetText(description);
}

// An empty action changes only the caption and visibility, and listeners already on the button
// stay. A given action replaces them all, the persistent ones included, so repeated calls never
// stack several actions on one tap.
void FtuxTooltip::SetupButton(const std::string& text, std::function<void()> action) {
    if (buttonText) buttonText->SetText(text);
    if (!button) return;
    button->gameObject().SetActive(true);
    if (action) {
        button->onClick().RemoveAllListeners();
        button->onClick().RemoveAllPersistentListeners();
        button->onClick().AddListener(std::move(action));
    }
}

// Converts the target to canvas coordinates, shifts the bubble to fit, then aims the pointer at
// the unshifted target. For example, with a 1080-wide canvas and parent, centred pivots, a
// 640-wide bubble and padding 24, a target at viewport x 0.95 gives canvas x 486. The right edge
// would be at 806 against a limit of 516, so the shift is -290 and the bubble lands at 196.
void FtuxTooltip::Reposition(engine::Vector3 worldPosition, engine::Vector2 anchoredOffset) {
    if (!parentCanvas)
        if (auto* rect = GetComponent<engine::RectTransform>()) parentCanvas = rect->GetRootCanvas();
    // Without a canvas or a bubble there is nothing to measure against, so the tooltip stays where
    // it was.
    if (!parentCanvas || !tooltipRectTransform) return;
    auto* canvasRect = parentCanvas->GetComponent<engine::RectTransform>();
    const engine::Vector2 canvasSize = canvasRect->size();
    const engine::Vector2 pivot = canvasRect->pivot();

    engine::Vector2 viewport;
    // A camera set on an overlay canvas is ignored, because such a canvas is drawn straight in
    // screen points. The max(1, ...) in the other branch keeps a zero screen size from causing a
    // division by zero.
    if (engine::Camera* camera = parentCanvas->worldCamera(); camera && parentCanvas->renderMode() != engine::RenderMode::ScreenSpaceOverlay) {
        const engine::Vector3 v = camera->WorldToViewportPoint(worldPosition);
        viewport = {v.x, v.y};
    } else {
        // An overlay canvas's world points are screen points.
        viewport = {worldPosition.x / std::max(1, engine::Screen::width()),
                    worldPosition.y / std::max(1, engine::Screen::height())};
    }
    // Viewport coordinates run from 0 at the lower left to 1 at the upper right. Subtracting size
    // times pivot moves the origin to the canvas pivot: with width 1080 and pivot 0.5, viewport x
    // 0.5 becomes 0 and viewport x 0 becomes -540.
    const engine::Vector2 canvasPos{viewport.x * canvasSize.x - canvasSize.x * pivot.x,
                                    viewport.y * canvasSize.y - canvasSize.y * pivot.y};

    engine::Vector2 shift{0, 0};
    // The rect is relative to the bubble's own pivot, so bubble.x is negative for a centred pivot,
    // and adding canvasPos gives the real edges.
    const engine::Rect bubble = tooltipRectTransform->rect();
    // With no parent area the shift stays zero and the bubble sits right on the target.
    if (parentRectTransform) {
        const engine::Rect area = parentRectTransform->rect();
        const float left = canvasPos.x + bubble.x;
        const float right = canvasPos.x + bubble.x + bubble.width;
        const float bottom = canvasPos.y + bubble.y;
        const float top = canvasPos.y + bubble.y + bubble.height;
        const float minX = area.x + paddingForSpeechBubble.left;
        const float maxX = area.x + area.width - paddingForSpeechBubble.right;
        const float minY = area.y + paddingForSpeechBubble.bottom;
        const float maxY = area.y + area.height - paddingForSpeechBubble.top;
        // The left and bottom edges are tested first. A bubble larger than the padded area
        // therefore lines up with its left or bottom limit instead of being pushed both ways.
        if (left < minX) shift.x = minX - left;
        else if (right > maxX) shift.x = maxX - right;
        if (bottom < minY) shift.y = minY - bottom;
        else if (top > maxY) shift.y = maxY - top;
    }
    // The caller's offset is added after the fit, so it moves the bubble by the full amount and is
    // not itself limited by the padding.
    const engine::Vector2 placed{canvasPos.x + shift.x + anchoredOffset.x, canvasPos.y + shift.y + anchoredOffset.y};
    tooltipRectTransform->SetAnchoredPosition(placed);

    if (bubbleTipImage) {
        auto* tip = bubbleTipImage->GetComponent<engine::RectTransform>();
        // Measured from the bubble's centre line: a width of 640 gives 640 * 0.4 = 256 either way,
        // which keeps the pointer off the rounded corners.
        const float limit = tooltipRectTransform->size().x * kPointerLimit;
        // The pointer moves opposite to the bubble's shift so that it keeps facing the target. A
        // bubble at 196 for a target at 486 asks for 290, which is cut to 256.
        const float x = std::clamp(canvasPos.x - placed.x, -limit, limit);
        // Only x follows the target; y is read back so that the pointer keeps its height on the
        // bubble's edge.
        const engine::Vector2 current = tip->anchoredPosition();
        tip->SetAnchoredPosition({x, current.y});
    }
}

void FtuxTooltip::RegisterTemplate() {
    engine::TypeRegistry::Register<FtuxTooltip>("FtuxTooltip");
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) {
        auto& rootRect = root.AddComponent<engine::RectTransform>();
        // The root stretches over its whole parent and doubles as the area the bubble must stay
        // in, so the padding counts from the parent's edges.
        rootRect.SetAnchors({0, 0}, {1, 1});
        rootRect.SetSizeDelta({0, 0});
        auto& tooltip = root.AddComponent<FtuxTooltip>();
        tooltip.parentRectTransform = &rootRect;

        engine::GameObject* bubble = engine::GameObject::Create<engine::RectTransform>("Bubble", &root);
        auto* bubbleRect = bubble->GetComponent<engine::RectTransform>();
        bubbleRect->SetSizeDelta({640, 260});
        auto& bubbleImage = bubble->AddComponent<engine::Image>();
        bubbleImage.SetSprite("shape/rounded_panel/36");
        bubbleImage.SetType(engine::Image::Type::Sliced);
        bubbleImage.SetColor(engine::Color(0.98f, 0.96f, 0.9f, 1));
        tooltip.tooltipRectTransform = bubbleRect;

        engine::GameObject* pointer = engine::GameObject::Create<engine::RectTransform>("Pointer", bubble);
        auto* pointerRect = pointer->GetComponent<engine::RectTransform>();
        // Anchored to the middle of the bottom edge, so an anchored x of 0 is the bubble's centre
        // line, as the clamp in Reposition assumes.
        pointerRect->SetAnchors({0.5f, 0}, {0.5f, 0});
        pointerRect->SetSizeDelta({48, 48});
        pointerRect->SetAnchoredPosition({0, -20});
        // A square turned by 45 degrees shows a corner below the bubble. It has the bubble's own
        // colour, so the two read as one shape.
        pointerRect->SetLocalEulerAngles({0, 0, 45});
        auto& pointerImage = pointer->AddComponent<engine::Image>();
        pointerImage.SetColor(engine::Color(0.98f, 0.96f, 0.9f, 1));
        tooltip.bubbleTipImage = &pointerImage;

        engine::GameObject* text = engine::GameObject::Create<engine::RectTransform>("Text", bubble);
        auto* textRect = text->GetComponent<engine::RectTransform>();
        textRect->SetSizeDelta({580, 140});
        textRect->SetAnchoredPosition({0, 40});
        auto& label = text->AddComponent<engine::Text>();
        label.SetFontSize(40);
        label.SetAlignment(engine::TextAnchor::MiddleCenter);
        label.SetColor(engine::Color(0.2f, 0.16f, 0.3f, 1));
        tooltip.tooltipText = &label;

        engine::GameObject* buttonObject = engine::GameObject::Create<engine::RectTransform>("Button", bubble);
        auto* buttonRect = buttonObject->GetComponent<engine::RectTransform>();
        buttonRect->SetSizeDelta({260, 80});
        buttonRect->SetAnchoredPosition({0, -70});
        auto& buttonImage = buttonObject->AddComponent<engine::Image>();
        buttonImage.SetSprite("shape/rounded_panel/24");
        buttonImage.SetType(engine::Image::Type::Sliced);
        buttonImage.SetColor(engine::Color(0.27f, 0.62f, 0.33f, 1));
        tooltip.button = &buttonObject->AddComponent<engine::Button>();
        engine::GameObject* caption = engine::GameObject::Create<engine::RectTransform>("Text", buttonObject);
        auto* captionRect = caption->GetComponent<engine::RectTransform>();
        captionRect->SetAnchors({0, 0}, {1, 1});
        captionRect->SetSizeDelta({0, 0});
        auto& captionText = caption->AddComponent<engine::Text>();
        captionText.SetFontSize(36);
        captionText.SetAlignment(engine::TextAnchor::MiddleCenter);
        captionText.SetColor(engine::Color(1, 1, 1, 1));
        tooltip.buttonText = &captionText;
        // Inactive by default, so a tooltip that needs no button simply never calls SetupButton.
        buttonObject->SetActive(false);
    });
}
