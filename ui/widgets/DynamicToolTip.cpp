/*
 * Builds, places and times a tooltip bubble attached to a target object. RegisterTemplate
 * registers a builder that makes a top and a bottom layout; ShowToolTip activates one of them,
 * parents the tooltip to its target, shifts the box towards the screen's middle and starts the
 * fade. The life_ tween is shared by showing and dismissing, so each kills the previous one before
 * starting its own. The timed end and Dismiss both finish in DestroySelf.
 */
#include "ui/widgets/DynamicToolTip.h"

#include <algorithm>

#include "core/app/Kavelin.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "ui/windows/PopupViewportSettings.h"

namespace {

// The camera that draws `object`: one among its parents, else its canvas's.
const engine::Camera* CameraOf(const engine::GameObject& object) {
    if (auto* camera = object.GetComponentInParent<engine::Camera>(true)) return camera;
    if (auto* rect = object.GetComponent<engine::RectTransform>())
        if (engine::Canvas* canvas = rect->GetRootCanvas()) return canvas->eventCamera();
    return nullptr;
}

// Screen position as a fraction of the screen: x 270 on a 1080-wide screen gives 0.25. The max
// with 1 keeps a zero screen size from dividing by zero.
engine::Vector2 ViewportOf(const engine::Transform& t, const engine::Camera* camera) {
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, t.position());
    return {screen.x / std::max(1, engine::Screen::width()), screen.y / std::max(1, engine::Screen::height())};
}

}  // namespace

void DynamicToolTip::Awake() {
    gameObject().SetLayer(kUiLayer);
    engine::Ref<DynamicToolTip> self(this);
    // Both layouts' buttons run the same action. It is read at the click, not here, so ShowToolTip
    // can set it after the tooltip wakes.
    for (const auto& button : {topGotItButton, bottomGotItButton})
        if (button)
            button->onClick().AddListener([self] {
                if (self && self->GotItButtonAction) self->GotItButtonAction();
            });
}

// Stops the running tween, which drives this object's canvas group.
void DynamicToolTip::OnDestroy() { life_.Kill(); }

void DynamicToolTip::ShowToolTip(engine::GameObject& objToToolTip, const std::string& text, bool topToolTip,
                                 const PopupViewportSettings* viewportSettings, bool showGotItButton,
                                 std::function<void()> gotItCallback, bool showPick, float displayDuration,
                                 float width, float height, float tooltipOffsetX, float tooltipOffsetY,
                                 int maxFontSize) {
    // A template loader may have given it its container's layer since it woke.
    gameObject().SetLayer(kUiLayer);
    // Sizing and placing below touch only the chosen layout; the text goes to both.
    engine::RectTransform* box = (topToolTip ? topToolTipBox : bottomToolTipBox).get();
    engine::RectTransform* layout = (topToolTip ? topTTParent : bottomTTParent).get();
    if (box) {
        // Zero or a negative width keeps the box's present width; height works the same way.
        if (width > 0) box->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, width);
        if (height > 0) box->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, height);
        // The pointer stays on the box's edge towards the target, whatever its height.
        if (engine::GameObject* pick = (topToolTip ? topToolTipPick : bottomToolTipPick).get())
            if (auto* pickRect = pick->GetComponent<engine::RectTransform>()) {
                engine::Vector2 at = pickRect->anchoredPosition();
                // Half the box height from its centre: a box 300 high at y 0 puts the top layout's
                // pointer at -150 and the bottom layout's at 150. It must follow the resizing
                // above, since it reads the new height.
                at.y = box->anchoredPosition().y + (topToolTip ? -0.5f : 0.5f) * box->size().y;
                pickRect->SetAnchoredPosition(at);
            }
    }
    if (topTTParent) topTTParent->gameObject().SetActive(topToolTip);
    if (bottomTTParent) bottomTTParent->gameObject().SetActive(!topToolTip);
    for (const auto& label : {topToolTipText, bottomToolTipText}) {
        if (!label) continue;
        label->SetText(text);
        // -1 leaves the label's own maximum font size.
        if (maxFontSize != -1) label->SetResizeTextMaxSize(maxFontSize);
    }

    // Parenting comes before any screen measurement, because the box's world position depends on
    // the target. The resets then put the tooltip on the target's origin, unrotated and at scale
    // 1.
    transform().SetParent(&objToToolTip.transform(), false);
    transform().SetLocalPosition({0, 0, 0});
    transform().SetLocalRotation(engine::Quaternion::identity());
    transform().SetLocalScale({1, 1, 1});
    if (layout && box) {
        // Moves the layout by half the box so that the box's near edge, not its centre, meets the
        // target: 200 high gives 100 up for the top layout and 100 down for the bottom one. The
        // caller's offsets are added on top.
        const float half = box->size().y * 0.5f;
        engine::Vector2 p = layout->anchoredPosition();
        p.y += topToolTip ? half : -half;
        p.x += tooltipOffsetX;
        p.y += tooltipOffsetY;
        layout->SetAnchoredPosition(p);

        const engine::Camera* camera = CameraOf(objToToolTip);
        const float v = ViewportOf(objToToolTip.transform(), camera).x;
        engine::Vector2 b = box->anchoredPosition();
        // Slides the box towards the screen's middle while the pointer stays at the target. For a
        // box 560 wide, a target at 0.25 of the screen gives 560 * 0.9 * 0.25 = 126 to the right;
        // at 0.5 nothing moves, and at 1 it is 252 to the left.
        b.x += box->size().x * 0.9f * (0.5f - v);
        box->SetAnchoredPosition(b);

        if (viewportSettings) {
            const engine::Vector2 at = ViewportOf(*box, camera);
            // The limits are screen fractions, and std::clamp needs each minimum to be no greater
            // than its maximum. With maxX 0.9 a box at 0.95 is pulled back to 0.9, which is pixel
            // 972 on a 1080-wide screen.
            const engine::Vector2 clamped{std::clamp(at.x, viewportSettings->minX, viewportSettings->maxX),
                                          std::clamp(at.y, viewportSettings->minY, viewportSettings->maxY)};
            if (clamped.x != at.x || clamped.y != at.y) {
                const engine::Vector2 screen{clamped.x * engine::Screen::width(), clamped.y * engine::Screen::height()};
                engine::Vector3 world;
                // The clamped point is turned back into a world position on the parent's plane; if
                // that fails, the box stays where it was.
                if (auto* parentRect = box->parentRectTransform();
                    parentRect &&
                    engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*parentRect, screen, camera, world))
                    box->SetPosition(world);
            }
        }
    }

    cGroup = &gameObject().GetOrAddComponent<engine::CanvasGroup>();
    // Set before the object is activated below, so the tooltip starts invisible and fades in.
    cGroup->SetAlpha(0);
    // An earlier timed life could otherwise fade out and destroy the tooltip during this showing.
    life_.Kill();
    engine::Sequence life = engine::Tweens::NewSequence();
    life.Append(engine::tween::Fade(*cGroup, 1, kFadeInDuration));
    // Only a positive duration without a callback ends by itself: fade in, wait, fade out,
    // destroy. Otherwise the tooltip stays until something dismisses or destroys it. The callback
    // is tested here because it is moved away further down.
    if (displayDuration > 0 && !gotItCallback) {
        engine::Ref<DynamicToolTip> self(this);
        life.AppendInterval(displayDuration);
        life.Append(engine::tween::Fade(*cGroup, 0, kFadeOutDuration));
        life.AppendCallback([self] {
            if (self) self->DestroySelf();
        });
    }
    life.SetTarget(this);
    life_ = life;

    gameObject().SetActive(true);
    auto& canvas = gameObject().GetOrAddComponent<engine::Canvas>();
    // Lets the tooltip sort by its own layer instead of following the target's canvas.
    canvas.SetOverrideSorting(true);
    canvas.SetSortingLayerName(kSortingLayer);

    if (topGotItButton) {
        // Every canvas takes touches here: the tooltip's own canvas needs no extra receiver.
        for (const auto& group : {topGotItGroup, bottomGotItGroup})
            if (group) group->SetActive(showGotItButton);
        GotItButtonAction = std::move(gotItCallback);
        for (const auto& pick : {topToolTipPick, bottomToolTipPick})
            if (pick) pick->SetActive(showPick);
    }
}

void DynamicToolTip::Dismiss() {
    if (destroying_) return;
    life_.Kill();
    // No canvas group means ShowToolTip has not run, so there is nothing to fade.
    if (!cGroup) {
        DestroySelf();
        return;
    }
    engine::Ref<DynamicToolTip> self(this);
    life_ = engine::tween::Fade(*cGroup, 0, kFadeOutDuration).OnComplete([self] {
        if (self) self->DestroySelf();
    });
}

void DynamicToolTip::DestroySelf() {
    if (destroying_) return;
    // Set before the callback runs, so a callback that calls Dismiss or DestroySelf returns at the
    // guard and the action fires once.
    destroying_ = true;
    if (onDestroyAction) onDestroyAction();
    engine::Destroy(&gameObject());
}

namespace {

// Makes a child with a RectTransform of the given size and anchored position, the common step for
// each piece of the layout.
engine::GameObject& Part(const char* name, engine::GameObject& parent, engine::Vector2 size, engine::Vector2 at) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(name, &parent);
    auto* rect = go->GetComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return *go;
}

const engine::Color kBubble(0.99f, 0.97f, 0.9f, 1);

void BuildLayout(DynamicToolTip& tip, engine::GameObject& root, bool top) {
    engine::GameObject& layout = Part(top ? "TopLayout" : "BottomLayout", root, {0, 0}, {0, 0});
    // Above the target the pointer hangs below the box; below it, it sits on top.
    const float pickY = top ? -100 : 100;
    // The 100 is half of the box's height of 200, so the pointer is centred on its edge;
    // ShowToolTip recomputes this for other heights.
    engine::GameObject& pick = Part("Pick", layout, {44, 44}, {0, pickY});
    // Turned by 45 degrees, the square becomes a diamond, and the half beyond the box's edge reads
    // as an arrow.
    pick.GetComponent<engine::RectTransform>()->SetLocalEulerAngles({0, 0, 45});
    auto& pickImage = pick.AddComponent<engine::Image>();
    pickImage.SetColor(kBubble);
    pickImage.SetRaycastTarget(false);

    engine::GameObject& box = Part("Box", layout, {560, 200}, {0, 0});
    auto& boxImage = box.AddComponent<engine::Image>();
    boxImage.SetSprite("shape/rounded_panel/30");
    boxImage.SetType(engine::Image::Type::Sliced);
    boxImage.SetColor(kBubble);
    boxImage.SetRaycastTarget(false);

    engine::GameObject& text = Part("Text", box, {0, 0}, {0, 0});
    auto* textRect = text.GetComponent<engine::RectTransform>();
    // Anchored to all four corners, the text follows the box when ShowToolTip resizes it. The
    // insets leave 512 by 168 of a 560 by 200 box.
    textRect->SetAnchors({0, 0}, {1, 1});
    textRect->SetOffsetMin({24, 16});
    textRect->SetOffsetMax({-24, -16});
    auto& label = text.AddComponent<engine::Text>();
    label.SetFontSize(36);
    // Long texts shrink from 36 down to 18 to fit; ShowToolTip's maxFontSize can replace the upper
    // bound.
    label.SetResizeTextForBestFit(true);
    label.SetResizeTextMinSize(18);
    label.SetResizeTextMaxSize(36);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    label.SetColor(engine::Color(0.2f, 0.16f, 0.3f, 1));
    label.SetRaycastTarget(false);

    engine::GameObject& group = Part("GotItGroup", box, {220, 70}, {0, -70});
    auto& buttonImage = group.AddComponent<engine::Image>();
    buttonImage.SetSprite("shape/rounded_panel/20");
    buttonImage.SetType(engine::Image::Type::Sliced);
    buttonImage.SetColor(engine::Color(0.27f, 0.62f, 0.33f, 1));
    auto& button = group.AddComponent<engine::Button>();
    engine::GameObject& caption = Part("Text", group, {220, 70}, {0, 0});
    auto& captionText = caption.AddComponent<engine::Text>();
    captionText.SetText("GOT IT");
    captionText.SetFontSize(32);
    captionText.SetAlignment(engine::TextAnchor::MiddleCenter);
    captionText.SetColor(engine::Color(1, 1, 1, 1));
    // Starts hidden; ShowToolTip shows it on request.
    group.SetActive(false);

    auto* layoutRect = layout.GetComponent<engine::RectTransform>();
    auto* boxRect = box.GetComponent<engine::RectTransform>();
    // Hands the finished parts to the matching set of fields, which ShowToolTip and Awake read.
    // They are filled after the component has been added to the root.
    if (top) {
        tip.topTTParent = layoutRect;
        tip.topToolTipBox = boxRect;
        tip.topToolTipText = &label;
        tip.topToolTipPick = &pick;
        tip.topGotItButton = &button;
        tip.topGotItGroup = &group;
    } else {
        tip.bottomTTParent = layoutRect;
        tip.bottomToolTipBox = boxRect;
        tip.bottomToolTipText = &label;
        tip.bottomToolTipPick = &pick;
        tip.bottomGotItButton = &button;
        tip.bottomGotItGroup = &group;
    }
}

}  // namespace

void DynamicToolTip::RegisterTemplate() {
    engine::TypeRegistry::Register<DynamicToolTip>("DynamicToolTip");
    // Installs the layers only when the tooltip's own is missing, as ShowToolTip assigns it by
    // name.
    if (!engine::SortingLayer::Exists(kSortingLayer)) SortingLayers::Install();
    const auto build = [](engine::GameObject& root) {
        // A zero-sized root leaves both layouts centred on the tooltip's origin, which ShowToolTip
        // places on the target.
        root.AddComponent<engine::RectTransform>().SetSizeDelta({0, 0});
        auto& tip = root.AddComponent<DynamicToolTip>();
        BuildLayout(tip, root, true);
        BuildLayout(tip, root, false);
    };
    // The placement manager loads it from the title's resource root; every
    // title shares this one.
    engine::Templates::Register(std::string("game/") + kTemplatePath, build);
    using Kavelin::GameNames;
    // The same builder is registered again under "game/", the name and the template path for each
    // of the six names, beside the shared entry above.
    for (GameNames g : {GameNames::Zorbalee, GameNames::Ombrisa, GameNames::Corvane, GameNames::Wendmark,
                        GameNames::Halvesta, GameNames::Brockvale})
        engine::Templates::Register("game/" + std::string(Kavelin::NameOf(g)) + "/" + kTemplatePath, build);
}
