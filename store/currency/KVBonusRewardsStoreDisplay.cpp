/*
 * Shows the player's bonus level and tier progress, and animates the gain after a purchase.
 * Enabling the panel takes a snapshot of the handler's points, level and progress. A completed
 * purchase then reaches SetText, which compares the live points with that snapshot and starts
 * PointsAnimation for the difference. The routine plays particles, then opens the level-up window
 * or counts the text up, and stores the new snapshot as its last step. BuildTemplate creates the
 * object tree and fills the references that the other methods test before use.
 */
#include "store/currency/KVBonusRewardsStoreDisplay.h"

#include <algorithm>
#include <cmath>

#include "core/app/App.h"
#include "core/util/WidgetStyle.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/routine/Routine.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "store/purchases/KVBonusRewardsHandler.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchasesHandler.h"
#include "ui/currency/BonusRewardCurrencyParticles.h"

using WidgetStyle::Hex;

namespace {

// Without an economy object the fallback pattern still groups thousands, so 1500 reads "1,500".
std::string Whole(int value) {
    GameEcon* econ = App::getGameEcon();
    return engine::ToString(value, econ ? econ->numberFormatInt : std::string("#,##0"));
}

}  // namespace

int KVBonusRewardsStoreDisplay::TierTarget(KVBonusRewardsHandler& handler) {
    const std::optional<BonusRewardsContainer> next = handler.GetNextRewards();
    return next ? next->pointReq : handler.GetCurrentRewards().pointReq;
}

std::string KVBonusRewardsStoreDisplay::ProgressText(KVBonusRewardsHandler& handler, int progress) {
    // Tested first, so at the top the progress argument is ignored. Below it, a progress of 1200
    // and a next requirement of 5000 give "1,200 / 5,000" in the fallback format.
    if (handler.MaxPointsGained()) return "MAX";
    return Whole(progress) + " / " + Whole(TierTarget(handler));
}

void KVBonusRewardsStoreDisplay::OnEnable() {
    // The flag is not cleared on disable, so the press listeners are added once in the component's
    // life. OnEnable runs at every show; without the flag each show would add another listener and
    // one press would open the window several times.
    if (!wired_) {
        wired_ = true;
        engine::Ref<KVBonusRewardsStoreDisplay> self(this);
        auto pressed = [self] {
            if (self) self->OnInfoPressed();
        };
        if (bonusRewardInfoButton) bonusRewardInfoButton->onClick().AddListener(pressed);
        // The whole panel acts as a second info button. A Button is added here only if the object
        // does not carry one already.
        engine::Button* own = gameObject().GetComponent<engine::Button>();
        if (!own) own = &gameObject().AddComponent<engine::Button>();
        own->onClick().AddListener(pressed);
    }
    // A zero token means "not subscribed". Unlike the press listeners, this subscription is
    // dropped in OnDisable and made again at each enable.
    if (!completedToken_) {
        engine::Ref<KVBonusRewardsStoreDisplay> self(this);
        completedToken_ = PurchasesHandler::OnPurchaseCompleted.Add([self](const PurchaseModel& model) {
            if (self && self->isActiveAndEnabled()) self->SetText(model);
        });
    }
    // Refresh must come first: it sets the snapshot to the handler's points, so SetText finds no
    // difference and only writes the level. In the other order, points gained while the panel was
    // hidden would start an animation on show.
    Refresh();
    SetText(PurchaseModel());
}

// Copies the handler's state into the snapshot fields and writes the progress without any
// counting. With no handler, the fields and the text keep their last values.
void KVBonusRewardsStoreDisplay::Refresh() {
    KVBonusRewardsHandler* handler = KVBonusRewardsHandler::Instance();
    if (!handler) return;
    currentBonusRewardPoints = handler->currentRewardPoints();
    currentBonusRewardLevel = handler->GetCurrentRewards().level;
    currentDisplayPoints = handler->GetProgressThroughCurrentTier();
    if (playerBonusPointsText) playerBonusPointsText->SetText(ProgressText(*handler, currentDisplayPoints));
}

void KVBonusRewardsStoreDisplay::OnDisable() {
    // A hidden panel shows the current state when it comes back.
    if (completedToken_) PurchasesHandler::OnPurchaseCompleted.Remove(completedToken_);
    // Back to "not subscribed", so the next OnEnable subscribes again and a second call of this
    // method removes nothing.
    completedToken_ = 0;
}

// Covers destruction whether or not OnDisable ran before; after an earlier run the zero token
// makes this call do nothing.
void KVBonusRewardsStoreDisplay::OnDestroy() { OnDisable(); }

// The model is not read: the handler is the source of both numbers, which is why OnEnable can pass
// an empty one. The level changes at once, while the points wait for the routine. With 200 points
// in the snapshot and 450 now, the routine starts with a count of 250.
void KVBonusRewardsStoreDisplay::SetText(const PurchaseModel&) {
    KVBonusRewardsHandler* handler = KVBonusRewardsHandler::Instance();
    if (!handler) return;
    if (playerBonusLevelText) playerBonusLevelText->SetText(std::to_string(handler->GetCurrentRewards().level));
    const int points = handler->currentRewardPoints();
    if (points != currentBonusRewardPoints) StartRoutine(PointsAnimation(points - currentBonusRewardPoints));
}

engine::Routine KVBonusRewardsStoreDisplay::PointsAnimation(int count) {
    co_await engine::Seconds{kStartDelay};
    // One particle for every ten points gained, rounded down by integer division: 250 points give
    // 25 particles, 9 points give none.
    lastParticles_ = count / 10;
    if (brcParticles) {
        brcParticles->SetOrigin(gameObject());
        brcParticles->PlayParticles(lastParticles_, true);
    }
    co_await engine::Seconds{kParticleWait};
    // Read after the waits, so progress and level are those of this moment. Without a handler the
    // routine ends and the snapshot stays as it was.
    KVBonusRewardsHandler* handler = KVBonusRewardsHandler::Instance();
    if (!handler) co_return;
    const int progress = handler->GetProgressThroughCurrentTier();
    const int level = handler->GetCurrentRewards().level;
    // On a level change the text jumps straight to the new progress. The old number was progress
    // through another tier, so counting from it would mix two scales.
    if (level != currentBonusRewardLevel) {
        if (playerBonusPointsText) playerBonusPointsText->SetText(ProgressText(*handler, progress));
        co_await engine::Seconds{kLevelUpDelay};
        MetaGameBehavior::Current().ShowUGUIMonolith("KVBonusRewardsLevelUpPopup", true);
    } else if (!handler->MaxPointsGained()) {
        const int from = currentDisplayPoints;
        float elapsed = 0;
        while (elapsed < kCountSeconds) {
            co_await engine::NextFrame{};
            elapsed += engine::Time::deltaTime();
            // The clamp makes the last step land exactly on the target even when a frame
            // overshoots. Counting from 100 to 200, 0.25 seconds show 150, and 0.6 seconds clamp
            // to 1 and show 200.
            const float t = std::min(1.0f, elapsed / kCountSeconds);
            const int shown = from + static_cast<int>(std::lround(static_cast<float>(progress - from) * t));
            if (playerBonusPointsText) playerBonusPointsText->SetText(ProgressText(*handler, shown));
        }
    }
    // Brings the snapshot up to date so that the next purchase is measured from here, not from the
    // state before this animation.
    currentDisplayPoints = progress;
    currentBonusRewardLevel = level;
    currentBonusRewardPoints = handler->currentRewardPoints();
}

void KVBonusRewardsStoreDisplay::OnInfoPressed() { MetaGameBehavior::Current().ShowUGUIMonolith("KVBonusRewardsPopup", true); }

void KVBonusRewardsStoreDisplay::BuildTemplate(engine::GameObject& root) {
    WidgetStyle::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 280});
    auto& face = WidgetStyle::ShapeImage(root, "shape/rounded_panel/48", Hex(0x5B35B8));
    auto& display = root.AddComponent<KVBonusRewardsStoreDisplay>();
    WidgetStyle::TintButton(root, face);

    auto* medal = engine::GameObject::Create<engine::RectTransform>("Medal", &root);
    WidgetStyle::Place(*medal, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {150, 0}, {230, 230});
    // The picture takes no raycasts, so a press on the medal is left to the panel's own button.
    WidgetStyle::ShapeImage(*medal, "UI/Store/bonus_medal", engine::Color::white()).SetRaycastTarget(false);
    auto* number = engine::GameObject::Create<engine::RectTransform>("LevelNumber", medal);
    WidgetStyle::Place(*number, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -6}, {200, 120});
    display.playerBonusLevelText = &WidgetStyle::Label(*number, "PlayerBonusLevelText", "0", 92);

    auto* caption = engine::GameObject::Create<engine::RectTransform>("Caption", &root);
    WidgetStyle::Place(*caption, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {300, 50}, {520, 80});
    WidgetStyle::Label(*caption, "Text", "BONUS LEVEL", 58, Hex(0xFFE27A)).SetAlignment(engine::TextAnchor::MiddleLeft);
    auto* points = engine::GameObject::Create<engine::RectTransform>("Points", &root);
    WidgetStyle::Place(*points, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {300, -45}, {520, 70});
    display.playerBonusPointsText = &WidgetStyle::Label(*points, "PlayerBonusPointsText", "0 / 0", 50);
    display.playerBonusPointsText->SetAlignment(engine::TextAnchor::MiddleLeft);

    auto* info = engine::GameObject::Create<engine::RectTransform>("InfoButton", &root);
    WidgetStyle::Place(*info, {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-90, 0}, {110, 110});
    auto& infoFace = WidgetStyle::ShapeImage(*info, "shape/circle", Hex(0x2E8BD8));
    display.bonusRewardInfoButton = &WidgetStyle::TintButton(*info, infoFace);
    WidgetStyle::Label(*info, "Label", "i", 66);

    // The tier points fly up from the panel and burst; nothing counts them in.
    auto* emitter = engine::GameObject::Create<engine::RectTransform>("BonusRewardParticles", &root);
    WidgetStyle::Place(*emitter, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* trailGo = engine::GameObject::Create<engine::RectTransform>("Trail", emitter);
    auto& trail = trailGo->AddComponent<engine::ParticleSystem>();
    trail.SetSpriteName("shape/star");
    trail.main.loop = false;
    // Together with the zero emission rate below, this keeps the trail silent until PlayParticles
    // is called with a count.
    trail.main.playOnAwake = false;
    trail.main.duration = 1;
    trail.main.startLifetime = engine::MinMax(0.6f, 0.8f);
    trail.main.startSpeed = engine::MinMax(0);
    trail.main.startSize = engine::MinMax(36, 48);
    trail.main.startColor = engine::MinMaxColor(Hex(0xFFD54A));
    // Particles already in flight move in world space and do not follow the emitter if it is
    // moved.
    trail.main.simulationSpace = engine::ParticleSimulationSpace::World;
    trail.main.maxParticles = 200;
    trail.emission.rateOverTime = 0;
    trail.shape.shapeType = engine::ParticleShapeType::Circle;
    trail.shape.radius = 60;
    trail.SetRaycastTarget(false);
    auto* destination = engine::GameObject::Create<engine::RectTransform>("TrailDestination", emitter);
    // The target lies 260 units above the panel's centre. The panel is 280 high, so that is 120
    // units beyond its top edge.
    WidgetStyle::Place(*destination, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 260}, {10, 10});
    auto& particles = emitter->AddComponent<BonusRewardCurrencyParticles>();
    particles.trailParticles = &trail;
    particles.trailDestination = &destination->transform();
    display.brcParticles = &particles;
}

void KVBonusRewardsStoreDisplay::Register() {
    engine::TypeRegistry::Register<KVBonusRewardsStoreDisplay>("KVBonusRewardsStoreDisplay");
    engine::Templates::Register(kTemplatePath, &KVBonusRewardsStoreDisplay::BuildTemplate);
}
