/*
 * Runs a paid help from click to payment. Awake binds the click to OnButtonClick, which asks the
 * subclass for its Cost, sends a player with too few gems to the store, and otherwise calls
 * ExecutePowerup and charges only if that reports success. Initialize is separate from the click:
 * it writes the price label, sets whether the button can be pressed and starts the first-use
 * tooltip, all by level. The hint and the remove differ in their price rule, their level rule and
 * the controller call they make.
 */
#include "titles/phrase/ui/OMBPowerupButton.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/Player.h"
#include "core/util/UGUIDynamicPlacementManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/screens/GameStoreManager.h"
#include "store/screens/KVStoreProxy.h"
#include "titles/phrase/OMBEcon.h"
#include "titles/phrase/OMBGameplayController.h"
#include "titles/phrase/modes/OMBPhraseOfTheDayController.h"
#include "titles/phrase/modes/OMBPromoCategoriesGameplayController.h"
#include "titles/phrase/ui/OMBAnswerDisplay.h"
#include "titles/phrase/ui/OMBGameplayUIController.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVSoundController.h"
#include "ui/widgets/DynamicToolTip.h"
#include "ui/widgets/effects/ParticlePositionToPoint.h"

namespace {

constexpr const char* kHintFtuxText = "Use a Hint to reveal a letter.\n\nTry it now for free!";
constexpr const char* kRemoveFtuxText =
    "Use Remove to remove some letters from the keyboard that are not in the answer!\n\nTry it now for free!";

bool DailyPhrasePlays() {
    OMBPhraseOfTheDayController* qotd = OMBPhraseOfTheDayController::Instance();
    return qotd && qotd->IsPlaying();
}

}  // namespace

// ---- the shared button ----

const OMBEcon& OMBPowerupButton::Econ() const { return econ ? *econ : *App::GetGameSpecificEcon<OMBEcon>(); }

int OMBPowerupButton::PlayerLevel() { return MetaGameBehavior::Current().PlayerLevel(); }

bool OMBPowerupButton::OnPromoLevel() {
    return OMBPromoCategoriesGameplayController::PromoState(OMBGameplayController::Instance()) != nullptr;
}

void OMBPowerupButton::Awake() {
    econ = App::GetGameSpecificEcon<OMBEcon>();
    button = GetComponent<engine::Button>();
    if (button) {
        // Clearing first leaves OnButtonClick as the sole listener, so one click cannot run or
        // charge the help twice.
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener([this] { OnButtonClick(); });
    }
}

void OMBPowerupButton::OnButtonClick() {
    if (KVAudioController* audio = KVAudioController::Instance(); audio && audio->sound)
        audio->sound->PlayButtonSound(KVAudioDefinition::ButtonClip::Default, 1, 1);
    // The price is read once, before the help runs, so the amount charged is the amount checked
    // even if the help changes the game's state. Having exactly the price is enough: at a cost of
    // 30, 30 gems pass and 29 open the store.
    const int cost = Cost();
    Player* player = App::Player();
    if (!player) return;
    if (player->gems < cost) {
        // The purchase point and the category focus are set before the store is shown, so they are
        // already in place when it opens.
        PurchaseProxy::SetCurrentPurchasePoint(DailyPhrasePlays() ? TrackerPurchasePoints::Daily_Phrase_Hint_OOG
                                                                  : TrackerPurchasePoints::Gameplay_Hint_OOG);
        GameStoreManager::StoreCategoryFocus = Localization::Localize("gems_upper", "GEMS");
        if (KVStoreProxy* store = MetaGameBehavior::Current().ShowUGUIMonolith<KVStoreProxy>(false)) store->Init(true, {});
        return;
    }
    // The help runs before the payment. If it did nothing, the click ends here with no gems spent
    // and no message posted.
    if (!ExecutePowerup()) return;
    // A free use still goes through SpendGems with a cost of 0; only the counter message is held
    // back for it.
    if (OMBGameplayController* game = OMBGameplayController::Instance()) game->SpendGems(cost, TrackingSource());
    if (cost > 0)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->PostNotification(this, kGemCounterMessage);
}

// The text is taken by value because the routine resumes after the caller has returned, when a
// reference to a temporary would dangle.
engine::Routine OMBPowerupButton::ShowToolTipAtEndOfFrame(std::string text, float height) {
    co_await engine::EndOfFrame{};
    UGUIDynamicPlacementManager* placement = UGUIDynamicPlacementManager::Instance();
    DynamicToolTip* tip = placement ? placement->PlaceGameObject<DynamicToolTip>(DynamicPlacementLocation::none) : nullptr;
    if (!tip) co_return;
    tip->transform().SetParent(&transform(), false);
    tip->transform().SetLocalScale({1, 1, 1});
    // Below the button: the hint sits in the top bar, where a tip above it
    // would leave the screen.
    tip->ShowToolTip(gameObject(), text, false, nullptr, false, {}, true, 4, 800, height, 0, -50, -1);
}

// ---- the hint ----

int OMBPowerupHintButton::Cost() const {
    const OMBEcon& e = Econ();
    OMBGameplayController* game = OMBGameplayController::Instance();
    // Without a running game, or on a promo level, the full price applies and the free levels are
    // ignored.
    if (!game || !game->currentGame || OnPromoLevel()) return e.powerupHintCost;
    // Compares the level being played, not the player's level as the remove does. The limit itself
    // is still free: with a limit of 5, level 5 costs nothing and level 6 costs the full price.
    return game->currentGame->trackingLevel > e.powerupHintFreeUsageLevelLimit ? e.powerupHintCost : 0;
}

bool OMBPowerupHintButton::ExecutePowerup() {
    OMBGameplayController* game = OMBGameplayController::Instance();
    if (!game) return false;
    const auto revealed = game->DoPowerupHint();
    if (!revealed) return false;
    OMBGameplayUIController* screen = OMBGameplayUIController::Instance();
    OMBAnswerDisplay* board = screen ? screen->AnswerDisplay() : nullptr;
    // One effect per revealed slot starts at the button and is steered to that slot's tile. An
    // index outside the board, or a missing board, only leaves the effect without a target; the
    // letter is already revealed.
    for (int index : *revealed) {
        engine::GameObject* effect = engine::Templates::Instantiate(hintEffectPrefab, &transform());
        if (!effect) continue;
        effect->transform().SetLocalPosition({0, 0, 0});
        effect->transform().SetLocalScale({1, 1, 1});
        if (auto* steer = effect->GetComponent<ParticlePositionToPoint>();
            steer && board && index >= 0 && index < static_cast<int>(board->spawnedTiles.size()))
            if (OMBAnswerTile* tile = board->spawnedTiles[static_cast<size_t>(index)].get())
                steer->SetAttractionPoint(&tile->transform());
        // The delayed call keeps a Ref and tests it, since the effect may be gone before the delay
        // ends, for example together with its parent button.
        engine::Ref<engine::GameObject> held(effect);
        engine::Tweens::DelayedCall(kEffectSeconds, [held] {
            if (held) engine::Destroy(held.get());
        }, true);
    }
    // An empty result counts as nothing done, so OnButtonClick does not charge for it.
    return !revealed->empty();
}

void OMBPowerupHintButton::Initialize() {
    const OMBEcon& e = Econ();
    if (labelCost) labelCost->SetText(std::to_string(Cost()));
    const int level = PlayerLevel();
    const bool promo = OnPromoLevel();
    // Either level opens the button, so the lower one decides: with an unlock level of 8 and a
    // first-use level of 5 it works from level 5. Promo levels ignore both.
    if (button)
        button->SetInteractable(promo || level >= e.powerupHintUnlockLevel || level >= e.powerupHintFtuxLevel);
    // Equality limits the tooltip to the one first-use level. The button is activated first
    // because the tooltip becomes its child and would stay hidden under an inactive parent.
    if (!promo && level == e.powerupHintFtuxLevel) {
        gameObject().SetActive(true);
        StartRoutine(ShowToolTipAtEndOfFrame(Localization::Localize("omb_hint_ftux", kHintFtuxText), 300));
    }
}

// ---- the remove ----

int OMBPowerupRemoveButton::Cost() const {
    const OMBEcon& e = Econ();
    // Goes by the player's level and makes no exception for promo levels. The limit level itself
    // is still free.
    return PlayerLevel() > e.powerupRemoveFreeUsageLevelLimit ? e.powerupRemoveCost : 0;
}

bool OMBPowerupRemoveButton::ExecutePowerup() {
    OMBGameplayController* game = OMBGameplayController::Instance();
    return game && game->DoPowerupRemove();
}

void OMBPowerupRemoveButton::Initialize() {
    const OMBEcon& e = Econ();
    if (labelCost) labelCost->SetText(std::to_string(Cost()));
    const int level = PlayerLevel();
    // Unlike for the hint, the first-use level does not open the button here; only the unlock
    // level counts.
    if (button) button->SetInteractable(level >= e.powerupRemoveUnlockLevel);
    if (level == e.powerupRemoveFtuxLevel) StartRoutine(ShowToolTipAtEndOfFrame(kRemoveFtuxText, 400));
}
