/*
 * Plays a timed level change and then closes itself. OnEnable takes the level from the rewards
 * handler, shows the one before it and starts the Reveal routine, which swaps the number and ends
 * the window without any input. The handler must therefore already be on the new level when the
 * window opens.
 */
#include "store/currency/KVBonusRewardsLevelUpPopup.h"

#include "core/app/Localization.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/routine/Routine.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "store/purchases/KVBonusRewardsHandler.h"
#include "ui/audio/KVSFXController.h"

using WidgetStyle::Hex;

void KVBonusRewardsLevelUpPopup::OnEnable() {
    MXRWindow::OnEnable();
    KVBonusRewardsHandler* handler = KVBonusRewardsHandler::Instance();
    newLevel = handler ? handler->GetCurrentRewards().level : 0;
    // The old number is derived, not stored: on reaching level 4 the medal first shows 3, while
    // the description names 4 from the start.
    if (bonusLevelText) bonusLevelText->SetText(std::to_string(newLevel - 1));
    if (newLevelDescText) newLevelDescText->SetText(engine::Format(Localization::Localize(kBodyKey, kBodyDefault), newLevel));
    StartRoutine(Reveal());
}

engine::Routine KVBonusRewardsLevelUpPopup::Reveal() {
    co_await engine::Seconds{kRevealDelay};
    // The label is tested again because the routine resumes after a wait, and the sound is tied to
    // the label's position through its transform.
    if (bonusLevelText) {
        bonusLevelText->SetText(std::to_string(newLevel));
        if (KVSFXController* sfx = KVSFXController::Instance())
            sfx->PlaySFX(KVSFXController::SFXType::MediumExplosion, &bonusLevelText->transform(), true);
    }
    // Counted from the reveal, so the window closes 3 seconds after it opened.
    co_await engine::Seconds{kCloseDelay};
    CloseWindow();
}

void KVBonusRewardsLevelUpPopup::BuildTemplate(engine::GameObject& root) {
    engine::GameObject& panel = WidgetStyle::PopupCard(root, {820, 980}, {0, 0}, "LEVEL UP!", Hex(0xF2A31B), 640, 64);
    auto& popup = root.AddComponent<KVBonusRewardsLevelUpPopup>();

    auto* medal = engine::GameObject::Create<engine::RectTransform>("Medal", &panel);
    WidgetStyle::Place(*medal, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -440}, {420, 420});
    WidgetStyle::ShapeImage(*medal, "UI/Store/bonus_medal", engine::Color::white()).SetRaycastTarget(false);
    auto* number = engine::GameObject::Create<engine::RectTransform>("LevelNumber", medal);
    WidgetStyle::Place(*number, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {380, 220});
    // The "0" and the empty description below are placeholders that OnEnable overwrites.
    popup.bonusLevelText = &WidgetStyle::Label(*number, "BonusLevelText", "0", 170);

    auto* desc = engine::GameObject::Create<engine::RectTransform>("Description", &panel);
    WidgetStyle::Place(*desc, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -790}, {720, 200});
    popup.newLevelDescText = &WidgetStyle::Label(*desc, "NewLevelDescText", "", 56, Hex(0x2A1F5C));
}

void KVBonusRewardsLevelUpPopup::Register() {
    engine::TypeRegistry::Register<KVBonusRewardsLevelUpPopup>("KVBonusRewardsLevelUpPopup");
    engine::Templates::Register(kTemplatePath, &KVBonusRewardsLevelUpPopup::BuildTemplate);
}
