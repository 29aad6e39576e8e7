/*
 * Runs the lobby's play tap from the balance check to the game scene. A free tap goes straight on
 * to the base button, while a paid one debits the coins, locks the input and lets a routine finish
 * the job after the coin flight. The paying_ flag spans that wait and keeps second taps and late
 * data loads from interfering. Each tap that is not overridden or ignored reports once through
 * onPlayResult whether play goes ahead.
 */
#include "titles/answers/CVNPlayButton.h"

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/CurrencyController.h"
#include "core/util/TweenCoinsText.h"
#include "core/util/UUI_EventsController.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "store/screens/KVStoreProxy.h"
#include "store/purchases/PurchaseProxy.h"
#include "titles/answers/CVNDataParser.h"
#include "titles/answers/CVNEcon.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVSoundController.h"
#include "ui/currency/CoinCurrencyCollectAnimationInstantiator.h"
#include "ui/currency/CurrencyParticles.h"

namespace {
constexpr const char* kStarMultiChanged = "OnStarMultiChanged";

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}
}  // namespace

void CVNPlayButton::Register() {
    engine::TypeRegistry::Register<CVNPlayButton>("CVNPlayButton");
    NotificationCenter::RegisterHandler<CVNPlayButton>(kStarMultiChanged, &CVNPlayButton::OnStarMultiChanged);
}

int CVNPlayButton::PlayerLevel() { return MetaGameBehavior::Current().PlayerLevel(); }

// Without a loaded economy the cost falls back to the default of a freshly made CVNEcon, so there
// is always a number to show and charge.
int CVNPlayButton::EntryCost() {
    const CVNEcon* econ = App::GetGameSpecificEcon<CVNEcon>();
    return econ ? econ->questionEntryCost : CVNEcon().questionEntryCost;
}

void CVNPlayButton::Start() {
    ObserveStarMulti(true);
    ButtonPlayGame::Start();
    useCustomSound = true;
    Show(playTextGO, false);
    Show(playTextFtuxGO, false);

    UpdateInteractable();
    if (!CVNDataParser::dataLoaded) {
        // The callback is a single slot shared by all who wait for the data, so the earlier one is
        // kept and run first. The button may be gone by the time the data arrives, hence the test
        // of self.
        engine::Ref<CVNPlayButton> self(this);
        auto earlier = std::move(CVNDataParser::onDataLoaded);
        CVNDataParser::onDataLoaded = [earlier, self] {
            if (earlier) earlier();
            if (self) self->UpdateInteractable();
        };
    }

    // With the default of 3, levels 1 and 2 play free and level 3 is the first to pay.
    // OnButtonClick makes the same comparison, and the two must agree or the caption would promise
    // the wrong price.
    if (PlayerLevel() < costStartLevel) {
        if (coinFlyTo) coinFlyTo->gameObject().SetActive(false);
        Show(playTextFtuxGO, true);
    } else {
        if (entryCostText) entryCostText->Set(engine::Decimal(EntryCost()));
        Show(playTextGO, true);
    }
}

void CVNPlayButton::UpdateInteractable() {
    // A load that ends during the coin flight must not make the button tappable again.
    if (!button || paying_) return;
    const CVNDataParser* parser = CVNDataParser::Instance();
    // Without questions no level can start, so no entry is taken for one.
    button->SetInteractable(CVNDataParser::dataLoaded && parser && parser->GetMaxLevels() > 0);
}

void CVNPlayButton::OnEnable() {
    // The first enable comes before Start, which subscribes by itself; this covers later enables
    // only.
    if (started()) ObserveStarMulti(true);
}

void CVNPlayButton::OnDisable() { ObserveStarMulti(false); }

void CVNPlayButton::OnDestroy() {
    ObserveStarMulti(false);
    ButtonPlayGame::OnDestroy();
}

void CVNPlayButton::ObserveStarMulti(bool on) {
    // Repeated calls do nothing, so Start, OnDisable and OnDestroy can each call this freely. The
    // flag changes only once a bus was there, so a failed attempt can be made again.
    if (on == observingStarMulti_) return;
    NotificationCenter* bus = NotificationCenter::DefaultCenter();
    if (!bus) return;
    if (on)
        bus->AddObserver(this, kStarMultiChanged);
    else
        bus->RemoveObserver(this, kStarMultiChanged);
    observingStarMulti_ = on;
}

void CVNPlayButton::OnStarMultiChanged(const Notification&) {
    if (entryCostText) entryCostText->CountUp(engine::Decimal(EntryCost()), kCostCountTime);
}

void CVNPlayButton::ReportResult(bool played) {
    // Cleared before the call: the callback may set a new one.
    auto callback = std::move(onPlayResult);
    onPlayResult = nullptr;
    if (callback) callback(played);
}

void CVNPlayButton::OnButtonClick() {
    if (overridePlayButtonClick) {
        overridePlayButtonClick();
        return;
    }
    if (paying_) return;
    if (PlayerLevel() < costStartLevel) {
        if (button) button->SetInteractable(false);
        ReportResult(true);
        ButtonPlayGame::OnButtonClick();
        return;
    }
    // Read once, so the balance test, the debit and the number of coins in flight all use the same
    // cost.
    const int cost = EntryCost();
    if (CurrencyController::GetBalance() >= engine::Decimal(cost)) {
        if (KVAudioController* audio = KVAudioController::Instance(); audio && audio->sound)
            audio->sound->PlayGeneralSound(KVAudioDefinition::GeneralClip::CoinDeposit, true, 1, 1);
        CurrencyController::DebitBalance(engine::Decimal(cost), kPurchaseSource, nullptr, true);
        if (OnAnimationStarted) OnAnimationStarted();
        if (coinAnim && coinAnim->flyingParticles && coinFlyTo) {
            // Drawn last, so the coins fly over the rest of the lobby.
            transform().SetAsLastSibling();
            // Whole-number division: a cost of 100 sends 10 coins, 95 sends 9, and anything below
            // 10 sends none.
            coinAnim->flyingParticles->PlayParticles(coinFlyTo->position(), cost / kCoinsPerParticle, false);
        }
        if (button) button->SetInteractable(false);
        // Paired with EnableInputs in WaitForCoinsThenPlay; a new way out between the two must
        // enable the inputs again.
        UUI_EventsController::DisableInputs();
        // The button's own sparkle gives way to the coins.
        if (auto* sparkle = GetComponentInChildren<engine::ParticleSystem>())
            sparkle->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
        // Set before the routine starts, because the routine is what clears it.
        paying_ = true;
        StartRoutine(WaitForCoinsThenPlay());
        return;
    }
    // Too few coins: nothing is debited, the button stays tappable and the store opens in place of
    // the game.
    ReportResult(false);
    PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::Unknown;
    if (auto* store = MetaGameBehavior::Current().ShowUGUIMonolith<KVStoreProxy>(true)) store->Init(true, nullptr);
}

// The second half of a paid tap. The flag is cleared and the result reported before the base click
// loads the game, so a listener hears of the play first.
engine::Routine CVNPlayButton::WaitForCoinsThenPlay() {
    co_await engine::Seconds{kSceneLoadDelay};
    paying_ = false;
    ReportResult(true);
    UUI_EventsController::EnableInputs();
    ButtonPlayGame::OnButtonClick();
}
