/*
 * Runs a card through its steps: placed unseen at a given spot, flown home, then flipped to its
 * face. The popup's order is SetImageLocation, TweenImageHome, RevealMe, with the face sprite set
 * before the flip reaches its middle. Movement and flipping act on the child picture, while the
 * root stays put and takes the tap.
 */
#include "titles/phrase/results/OMBPickerGameButton.h"

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"

namespace {
constexpr const char* kBack = "game/Ombrisa/UI/card_back";
constexpr const char* kOutline = "game/Ombrisa/UI/card_outline";
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

void SetAlpha(engine::Image& image, float alpha) {
    engine::Color c = image.color();
    c.a = alpha;
    image.SetColor(c);
}
}  // namespace

engine::Button* OMBPickerGameButton::myButton() const { return gameObject().GetComponent<engine::Button>(); }

void OMBPickerGameButton::Start() {
    if (engine::Button* button = myButton()) {
        engine::Ref<OMBPickerGameButton> self(this);
        button->onClick().AddListener([self] {
            if (self) self->OnClick();
        });
    }
    // The picture stays transparent until TweenImageHome fades it in.
    if (myImage) SetAlpha(*myImage, 0);
    if (chosenOutline) chosenOutline->SetActive(false);
}

void OMBPickerGameButton::OnClick() {
    if (onClickAction) onClickAction();
}

void OMBPickerGameButton::SetImageLocation(const engine::Transform& pos) {
    if (chosenOutline) chosenOutline->SetActive(false);
    if (!myImage) return;
    myImage->SetSprite(defaultSprite);
    myImage->transform().SetPosition(pos.position());
    SetAlpha(*myImage, 0);
}

void OMBPickerGameButton::TweenImageHome(float duration) {
    if (!myImage) return;
    // The fade takes the first 40 percent of the flight: with a duration of 1 second the card is
    // opaque at 0.4 and lands at 1. Home is the local origin of the card's root.
    engine::tween::Fade(*myImage, 1, duration * 0.4f);
    engine::tween::LocalMove(myImage->transform(), {0, 0, 0}, duration);
}

void OMBPickerGameButton::RevealMe(bool selected) { StartRoutine(doReveal(selected)); }

engine::Routine OMBPickerGameButton::doReveal(bool selected) {
    if (!myImage) co_return;
    engine::tween::ScaleX(myImage->transform(), 0, kFlipSeconds);
    // Slightly longer than the 0.3 second squeeze, so the sprite changes while the card is edge-on
    // and has no visible width. A shorter wait would show the swap.
    co_await engine::Seconds{0.31f};
    // A face missing from the layout leaves the card without one.
    myImage->SetSprite(specificSprite);
    // Set at the middle of the flip, while the face is still widening.
    revealed_ = true;
    if (chosenOutline) chosenOutline->SetActive(selected);
    engine::tween::Scale(myImage->transform(), 1, kFlipSeconds);
    if (!selected) myImage->SetColor(kGrey);
}

void OMBPickerGameButton::BuildTemplate(engine::GameObject& root) {
    const engine::Vector2 centre{0.5f, 0.5f};
    WidgetStyle::Place(root, centre, centre, centre, {0, 0}, {254, 344});
    // The card's own object only takes the tap; what shows is its picture.
    auto& hit = root.AddComponent<engine::Image>();
    // Transparent but still the tap target. The outline and the picture below refuse raycasts so
    // that they don't cover it.
    hit.SetColor(engine::Color(1, 1, 1, 0));
    auto& button = root.AddComponent<engine::Button>();
    button.SetTargetGraphic(&hit);
    auto& card = root.AddComponent<OMBPickerGameButton>();
    card.defaultSprite = kBack;

    engine::GameObject& outline = WidgetStyle::At(root, "ChosenOutline", centre, {0, 0}, {254, 344});
    WidgetStyle::ShapeImage(outline, kOutline, engine::Color::white()).SetRaycastTarget(false);
    // Smaller than the outline by 12 units on each side, which leaves the ring visible around the
    // face.
    engine::GameObject& face = WidgetStyle::At(root, "Image", centre, {0, 0}, {230, 320});
    engine::Image& image = WidgetStyle::ShapeImage(face, kBack, engine::Color::white());
    image.SetRaycastTarget(false);
    card.myImage = &image;
    card.chosenOutline = &outline;
}
