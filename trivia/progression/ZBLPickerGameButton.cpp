/*
 * Animates one card whose picture moves separately from its tap area. The expected order is
 * SetImageLocation, which hides the picture at a starting point, then TweenImageHome, which fades
 * it in and flies it to the card's centre, then RevealMe, which turns it to the face in
 * specificSprite. The sprite, the multiplier text and the click action are set by the owner
 * beforehand. The root with its button stays in place throughout, while myImage does the moving
 * and turning.
 */
#include "trivia/progression/ZBLPickerGameButton.h"

#include "core/app/CompanyDevices.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

namespace {
constexpr const char* kBack = "game/Zorbalee/UI/LevelComplete/card_back";
constexpr const char* kOutline = "game/Zorbalee/UI/LevelComplete/card_outline";
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// Adds the group on first use, so the fades work whether or not the picture was built with one.
engine::CanvasGroup& AlphaGroup(engine::GameObject& go) { return go.GetOrAddComponent<engine::CanvasGroup>(); }
}  // namespace

void ZBLPickerGameButton::Register() {
    engine::TypeRegistry::Register<ZBLPickerGameButton>("ZBLPickerGameButton");
    engine::Templates::Register(kTemplatePath, &ZBLPickerGameButton::BuildTemplate);
}

engine::Button* ZBLPickerGameButton::myButton() const { return gameObject().GetComponent<engine::Button>(); }

void ZBLPickerGameButton::Awake() {
    engine::Ref<ZBLPickerGameButton> self(this);
    if (engine::Button* button = myButton())
        button->onClick().AddListener([self] {
            if (self) self->OnClick();
        });
    // The picture starts transparent and stays so until TweenImageHome fades it in; the outline
    // and the value wait for Reveal.
    if (myImage) AlphaGroup(myImage->gameObject()).SetAlpha(0);
    if (chosenOutline) chosenOutline->gameObject().SetActive(false);
    if (multiplierTxt) multiplierTxt->gameObject().SetActive(false);
}

void ZBLPickerGameButton::OnClick() {
    if (onClickAction) {
        // Called through a copy, because the action may replace or clear onClickAction, which
        // would destroy the function while it is still running.
        auto action = onClickAction;
        action();
    }
}

void ZBLPickerGameButton::RevealMe(bool selected) { StartRoutine(Reveal(selected)); }

// Fakes a card turn by squeezing the width to zero in 0.15 s, swapping the sprite while nothing is
// visible, and widening again in 0.21 s, 0.36 s in all. The value label appears at the swap, and
// cards that were not picked turn grey together with their label's outline.
engine::Routine ZBLPickerGameButton::Reveal(bool selected) {
    if (!myImage) co_return;
    engine::tween::ScaleX(myImage->transform(), 0, 0.15f);
    co_await engine::Seconds{0.15f};
    // Checked again because the picture may have been destroyed during the wait.
    if (!myImage) co_return;
    myImage->SetSprite(specificSprite);
    revealed_ = true;
    if (chosenOutline) chosenOutline->gameObject().SetActive(selected);
    engine::tween::ScaleX(myImage->transform(), 1, 0.21f);
    if (multiplierTxt) {
        multiplierTxt->gameObject().SetActive(true);
        multiplierTxt->SetText(multiplier);
        if (!selected) {
            myImage->SetColor(kGrey);
            if (auto* outline = multiplierTxt->gameObject().GetComponent<engine::Outline>())
                outline->SetEffectColor(kGrey);
        }
    }
}

void ZBLPickerGameButton::SetImageLocation(engine::Transform& pos) {
    if (chosenOutline) chosenOutline->gameObject().SetActive(false);
    if (!myImage) return;
    myImage->SetSprite(defaultSprite);
    // A world position, so the starting point may sit under a different parent; only the picture
    // moves, not the card.
    myImage->transform().SetPosition(pos.position());
    AlphaGroup(myImage->gameObject()).SetAlpha(0);
}

void ZBLPickerGameButton::TweenImageHome(float duration) {
    if (!myImage) return;
    // The fade takes 0.28 of the flight, so with a duration of 0.5 s the picture is opaque after
    // 0.14 s and flies the rest fully visible.
    engine::tween::Fade(AlphaGroup(myImage->gameObject()), 1, 0.28f * duration);
    engine::tween::LocalMove(myImage->transform(), {0, 0, 0}, duration).SetSnapping(true);
}

void ZBLPickerGameButton::AddValueHack(int value) {
    engine::GameObject& hack = WidgetStyle::At(gameObject(), "multiHack", {0.5f, 0.5f}, {0, 0}, {200, 200});
    // The engine's default font stands in for the device's Arial.
    engine::Text& text = hack.AddComponent<engine::Text>();
    text.SetText(std::to_string(value));
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    // Best fit with a very high maximum lets the 200 by 200 box decide the size of the digits.
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextMaxSize(999);
    text.SetRaycastTarget(false);
    hack.AddComponent<engine::Outline>().SetEffectDistance({4, 4});
}

// A card: the button over its picture, which flies and turns; the outline of
// the picked card around it and the value label below.
void ZBLPickerGameButton::BuildTemplate(engine::GameObject& root) {
    WidgetStyle::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {250, 350});
    engine::Image& hit = root.AddComponent<engine::Image>();
    // Fully transparent, yet still the button's target, so taps land on the card's place even
    // while the picture is elsewhere or hidden. The outline and the picture do not take raycasts
    // and so cannot block it.
    hit.SetColor({1, 1, 1, 0});
    auto& card = root.AddComponent<ZBLPickerGameButton>();
    root.AddComponent<engine::Button>().SetTargetGraphic(&hit);

    // Larger than the 250 by 350 picture by 18 units on each side and created before it, so only a
    // rim shows around the card.
    engine::GameObject& outline = WidgetStyle::At(root, "ChosenOutline", {0.5f, 0.5f}, {0, 0}, {286, 386});
    engine::Image& ring = outline.AddComponent<engine::Image>();
    ring.SetSprite(kOutline);
    ring.SetRaycastTarget(false);
    card.chosenOutline = &ring;

    engine::GameObject& picture = WidgetStyle::At(root, "Image", {0.5f, 0.5f}, {0, 0}, {250, 350});
    engine::Image& image = picture.AddComponent<engine::Image>();
    image.SetSprite(kBack);
    image.SetRaycastTarget(false);
    card.myImage = &image;
    card.defaultSprite = kBack;

    engine::GameObject& value = WidgetStyle::At(root, "Multiplier", {0.5f, 0}, {0, -40}, {250, 64});
    engine::Text& label = WidgetStyle::Label(value, "Text", "", 52);
    // Reveal looks for this outline on the label's own object to grey it, so it must not move to a
    // parent or child.
    label.gameObject().AddComponent<engine::Outline>().SetEffectColor(WidgetStyle::Hex(0x2A1F5C));
    card.multiplierTxt = &label;
}
