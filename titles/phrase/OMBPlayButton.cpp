/*
 * Runs a tap on the play button down one of three paths: resume a level for free, pay the entry
 * fee and load after a wait, or open the store when coins are short. UpdateUI and OnButtonClick
 * both ask ShowContinueState, so the label and the tap follow the same test. A paid tap sets
 * paying_ and turns inputs off until WaitForCoinsThenPlay undoes both. A small localizer component
 * on the same object redraws the button when the language changes.
 */
#include "titles/phrase/OMBPlayButton.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/CurrencyController.h"
#include "core/util/MetricSystem.h"
#include "core/util/UUI_EventsController.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/text/Decimal.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/AdsUIController.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/screens/KVStoreProxy.h"
#include "titles/phrase/OMBDataParser.h"
#include "titles/phrase/OMBEcon.h"
#include "titles/phrase/OMBGameplayController.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVSoundController.h"
#include "ui/currency/CoinCurrencyCollectAnimationInstantiator.h"
#include "ui/currency/CurrencyParticles.h"

// Start's AddObserver names just the localizer and the notification; the method to call is bound
// here, by type.
void OMBPlayButton::Register() {
    engine::TypeRegistry::Register<OMBPlayButton>("OMBPlayButton");
    engine::TypeRegistry::Register<OMBPlayButtonLocalizer>("OMBPlayButtonLocalizer");
    NotificationCenter::RegisterHandler<OMBPlayButtonLocalizer>(Localization::ON_LOCALIZE,
                                                                &OMBPlayButtonLocalizer::OnLocalize);
}

void OMBPlayButtonLocalizer::OnLocalize(const Notification&) {
    if (play) play->UpdateUI();
}

// Falls back to the default fee of a fresh OMBEcon when the app holds no such economy. The badge
// and the charge both read this, so they show and take the same number.
int OMBPlayButton::EntryCost() {
    const OMBEcon* econ = App::GetGameSpecificEcon<OMBEcon>();
    return econ ? econ->levelEntryFee : OMBEcon().levelEntryFee;
}

// Worked out afresh on each call. In the game scene a level whose chest has been collected no
// longer counts as in progress, so the next tap pays; so does a tap in any scene other than these
// two.
bool OMBPlayButton::ShowContinueState() {
    const SceneType scene = MetaGameBehavior::Current().getActiveSceneType();
    if (scene == SceneType::Lobby) return OMBDataParser::CanResumeGame();
    if (scene == SceneType::Game) {
        OMBGameplayController* game = OMBGameplayController::Instance();
        return game && game->currentGame && !game->currentGame->hasCollectedChest;
    }
    return false;
}

void OMBPlayButton::Start() {
    // Comes first, so that the RemoveObserver below finds the base's own language subscription to
    // take off.
    ButtonPlayGame::Start();
    useCustomSound = true;
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        // The language's label comes from UpdateUI, through the localizer.
        bus->RemoveObserver(this, Localization::ON_LOCALIZE);
        // A localizer already on the object is reused, which keeps a second one from being added.
        auto* localizer = gameObject().GetComponent<OMBPlayButtonLocalizer>();
        if (!localizer) localizer = &gameObject().AddComponent<OMBPlayButtonLocalizer>();
        localizer->play = this;
        bus->AddObserver(localizer, Localization::ON_LOCALIZE);
    }
    UpdateUI();
}

void OMBPlayButton::OnDestroy() {
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
        if (auto* localizer = gameObject().GetComponent<OMBPlayButtonLocalizer>())
            bus->RemoveObserver(localizer, Localization::ON_LOCALIZE);
    ButtonPlayGame::OnDestroy();
}

void OMBPlayButton::UpdateUI() {
    if (ShowContinueState()) {
        if (coinFlyTo) coinFlyTo->gameObject().SetActive(false);
        if (buttonLabel) buttonLabel->SetText(Localization::Localize("continue_upper", "CONTINUE"));
    } else {
        if (coinFlyTo) coinFlyTo->gameObject().SetActive(true);
        if (entryCostText) entryCostText->SetText(std::to_string(EntryCost()));
        SetupPlayText();
    }
    // Runs last so that an overridden label and hidden badge win over what either branch has just
    // set.
    if (overrideAction_) overrideAction_();
}

// Kept as an action rather than written once, because each UpdateUI rewrites the label. Before
// Start it is just stored, and Start's own UpdateUI applies it.
void OMBPlayButton::OverridePlayText(const std::string& text) {
    engine::Ref<OMBPlayButton> self(this);
    overrideAction_ = [self, text] {
        if (!self) return;
        // The qualified call goes straight to the base; a virtual one would come back here,
        // replace the running action and call UpdateUI again.
        self->ButtonPlayGame::OverridePlayText(text);
        if (self->coinFlyTo) self->coinFlyTo->gameObject().SetActive(false);
    };
    if (started()) UpdateUI();
}

void OMBPlayButton::ReportResult(bool played) {
    // Cleared before the call: the callback may set a new one.
    auto callback = std::move(onPlayResult);
    // A moved-from std::function may still hold something, so it is emptied explicitly; each
    // callback hears one result at most.
    onPlayResult = nullptr;
    if (callback) callback(played);
}

void OMBPlayButton::OnButtonClick() {
    // A click override replaces the whole tap: no fee, no store and no ReportResult.
    if (overridePlayButtonClick) {
        overridePlayButtonClick();
        return;
    }
    // The fee is already taken during the wait, so a second tap must not take it again.
    if (paying_) return;
    if (ShowContinueState()) {
        OMBGameplayController::currentGameplayMode = OMBGameplayMode::normal;
        ReportResult(true);
        const bool inLobby = MetaGameBehavior::Current().getActiveSceneType() == SceneType::Lobby;
        // The base click is skipped just when the flag is set and the scene is not the lobby; the
        // result has been reported by then either way.
        if (!cancelButtonActionOnContinue_ || inLobby) ButtonPlayGame::OnButtonClick();
        return;
    }
    const int cost = EntryCost();
    // A balance equal to the fee is enough: 100 coins pay a fee of 100 and leave 0.
    if (CurrencyController::GetBalance() >= engine::Decimal(cost)) {
        if (showInterstitialAd) AdsUIController::ShowInterstitial(InterstitialContext::OnLevelComplete);
        if (OnAnimationStarted) OnAnimationStarted();
        if (KVAudioController* audio = KVAudioController::Instance(); audio && audio->sound)
            audio->sound->PlayGeneralSound(KVAudioDefinition::GeneralClip::CoinDeposit, true, 1, 1);
        // Coins leave the balance at the tap, before the flight and the scene load.
        CurrencyController::DebitBalance(engine::Decimal(cost), kPurchaseSource, nullptr, true);
        OMBGameplayController::currentGameplayMode = OMBGameplayMode::normal;
        if (coinAnim && coinAnim->flyingParticles && coinFlyTo) {
            // Drawn last, so the coins fly over the rest of the screen.
            transform().SetAsLastSibling();
            // Whole-number division: a fee of 100 flies 10 particles, 105 also flies 10, and a fee
            // below 10 asks for 0.
            coinAnim->flyingParticles->PlayParticles(coinFlyTo->position(), cost / kCoinsPerParticle, false);
        }
        if (button) button->SetInteractable(false);
        // Paired with EnableInputs in WaitForCoinsThenPlay; a new exit between the two would leave
        // inputs off.
        UUI_EventsController::DisableInputs();
        // The button's own sparkle gives way to the coins.
        if (auto* sparkle = GetComponentInChildren<engine::ParticleSystem>())
            sparkle->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
        paying_ = true;
        StartRoutine(WaitForCoinsThenPlay());
        return;
    }
    // Set before the store opens, so the purchase point is in place by the time it shows.
    PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::Lobby_OOC;
    if (auto* store = MetaGameBehavior::Current().ShowUGUIMonolith<KVStoreProxy>(true)) store->Init(true, nullptr);
    ReportResult(false);
}

engine::Routine OMBPlayButton::WaitForCoinsThenPlay() {
    co_await engine::Seconds{kSceneLoadDelay};
    paying_ = false;
    UUI_EventsController::EnableInputs();
    // Calls the base directly, since this class's own OnButtonClick would charge the fee a second
    // time.
    ButtonPlayGame::OnButtonClick();
    ReportResult(true);
}
