/*
 * Announces the category that unlocks at the player's current level, in two taps on one
 * full-screen button. Enabling the popup puts it in the hidden state with a question mark; the
 * first tap looks the name up and plays a burst of stars, the second closes the popup. Closing
 * requests an interstitial and then hands control back to the main controller. The step reached is
 * held nowhere but in the button's single click listener, which each step replaces with the next.
 */
#include "trivia/quiz/ZBLCategoryUnlockPopup.h"

#include <optional>
#include <string>

#include "core/util/WidgetStyle.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "services/AdsUIController.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLMainController.h"

namespace {

// The first name of the unlock table, in table order, that unlocks at `level`.
std::string CategoryUnlockingAt(int level) {
    // Without a parser the default table is used, so the lookup still works when no instance
    // exists.
    ZBLDataParser* parser = ZBLDataParser::Instance();
    const ZBLEcon::UnlockTable& table =
        parser ? parser->CategoryUnlockLevels() : ZBLEcon::DefaultCategoryUnlockLevels;
    // The match is exact, not "at or below". If two names unlock at level 12, the earlier one in
    // the table is returned and the other is not shown.
    for (const auto& [name, unlockLevel] : table)
        if (unlockLevel == level) return name;
    // A level that unlocks nothing gives an empty string, which the caller puts in the label as it
    // is.
    return {};
}

// The popup's one button does one thing at a time: reveal, then continue.
void SetTapAction(const engine::Ref<engine::Button>& button, ZBLCategoryUnlockPopup* popup,
                  void (ZBLCategoryUnlockPopup::*action)()) {
    if (!button) return;
    engine::Ref<ZBLCategoryUnlockPopup> self(popup);
    // Clearing first keeps a single action on the button. Otherwise the second tap would run the
    // reveal again along with the close, and each new OnEnable would add another listener.
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener([self, action] {
        if (self) (self.get()->*action)();
    });
}

}  // namespace

// Close merely deactivates the object, so a later activation may find the previous name and the
// close action still in place. Everything a reveal changes is reset here.
void ZBLCategoryUnlockPopup::OnEnable() {
    SetTapAction(unlockButton, this, &ZBLCategoryUnlockPopup::UnlockCategory);
    if (newCategoryText) newCategoryText->SetText("?");
    if (continueText) continueText->SetText("Tap to Reveal");
}

void ZBLCategoryUnlockPopup::UnlockCategory() {
    if (newCategoryText) newCategoryText->SetText(CategoryUnlockingAt(ZBLDataParser::PlayerLevel()));
    if (revealFlourish) revealFlourish->Play();
    SetTapAction(unlockButton, this, &ZBLCategoryUnlockPopup::Close);
    if (continueText) continueText->SetText("Tap to Continue");
}

// The popup is hidden before the ad is requested. Init follows as soon as ShowInterstitial
// returns, with no wait for a result here, and a missing ads or main controller just skips its own
// step.
void ZBLCategoryUnlockPopup::Close() {
    gameObject().SetActive(false);
    if (AdsUIController* ads = AdsUIController::Instance()) ads->ShowInterstitial(InterstitialContext::OnLevelComplete);
    if (ZBLMainController* controller = ZBLMainController::Instance()) controller->Init(std::nullopt, false, false);
}

void ZBLCategoryUnlockPopup::BuildTemplate(engine::GameObject& root) {
    using WidgetStyle::Hex;
    WidgetStyle::Stretch(root);
    // The whole popup is the button: any tap reveals, then continues.
    auto& veil = WidgetStyle::ShapeImage(root, "shape/white", Hex(0x0A0620, 0.7f));
    auto& popup = root.AddComponent<ZBLCategoryUnlockPopup>();
    // The button sits on the root, whose veil fills the screen, so the panel, banner and disc
    // switch their raycasts off to leave taps to it.
    popup.unlockButton = &WidgetStyle::TintButton(root, veil);

    auto* panel = engine::GameObject::Create<engine::RectTransform>("Panel", &root);
    WidgetStyle::Place(*panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {860, 820});
    WidgetStyle::ShapeImage(*panel, "shape/rounded_panel/56", Hex(0x2A1F5C)).SetRaycastTarget(false);

    auto* banner = engine::GameObject::Create<engine::RectTransform>("Banner", panel);
    WidgetStyle::Place(*banner, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -110}, {700, 130});
    WidgetStyle::PillImage(*banner, Hex(0xFF8A3D), 130).SetRaycastTarget(false);
    WidgetStyle::Label(*banner, "Title", "NEW CATEGORY!", 64);

    auto* disc = engine::GameObject::Create<engine::RectTransform>("NameDisc", panel);
    WidgetStyle::Place(*disc, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {640, 400});
    WidgetStyle::ShapeImage(*disc, "shape/rounded_panel/48", Hex(0xF6F1FF)).SetRaycastTarget(false);
    popup.newCategoryText = &WidgetStyle::Label(*disc, "NewCategoryText", "?", 120, Hex(0x2A1F5C));

    auto* flourishGo = engine::GameObject::Create<engine::RectTransform>("RevealFlourish", panel);
    // Uses the same centre offset as NameDisc, 30 above the middle, so the stars burst out from
    // the name.
    WidgetStyle::Place(*flourishGo, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {10, 10});
    auto& flourish = flourishGo->AddComponent<engine::ParticleSystem>();
    // Nothing may play until UnlockCategory calls Play, or the stars would give away the reveal.
    flourish.main.playOnAwake = false;
    flourish.main.loop = false;
    flourish.main.duration = 1;
    flourish.main.startLifetime = 0.9f;
    flourish.main.startSpeed = 520;
    flourish.main.startSize = 44;
    flourish.main.startColor = engine::MinMaxColor(Hex(0xFFE27A));
    // With no steady rate, all stars come from the one burst of 60. At speed 520 for 0.9 seconds
    // each travels about 468 units.
    flourish.emission.rateOverTime = 0;
    flourish.emission.bursts = {engine::ParticleBurst{}};
    flourish.emission.bursts[0].count = 60;
    flourish.shape.shapeType = engine::ParticleShapeType::Circle;
    flourish.shape.radius = 40;
    flourish.SetSpriteName("shape/star");
    flourish.SetRaycastTarget(false);
    popup.revealFlourish = &flourish;

    auto* cont = engine::GameObject::Create<engine::RectTransform>("Continue", panel);
    WidgetStyle::Place(*cont, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 110}, {700, 100});
    popup.continueText = &WidgetStyle::Label(*cont, "ContinueText", "Tap to Reveal", 56, Hex(0xFFE27A));
}

void ZBLCategoryUnlockPopup::Register() {
    engine::TypeRegistry::Register<ZBLCategoryUnlockPopup>("ZBLCategoryUnlockPopup");
    engine::Templates::Register(kTemplatePath, &ZBLCategoryUnlockPopup::BuildTemplate);
}
