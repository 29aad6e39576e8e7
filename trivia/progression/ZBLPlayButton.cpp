/*
 * Decides on each tap between free entry, paid entry and the store, and keeps the displayed price
 * in step with the player's level, an unused credit and the economy's cost. OnButtonClick picks
 * the path; EnterFree goes on to the base class at once, while PayAndEnter takes the coins and
 * lets WaitForCoinsThenPlay continue after the animation. ReportResult tells the caller the
 * outcome once on each of these paths. Two notifications refresh the price, and paying_ blocks
 * further taps during the wait.
 */
#include "trivia/progression/ZBLPlayButton.h"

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
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLEcon.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVSoundController.h"
#include "ui/currency/CoinCurrencyCollectAnimationInstantiator.h"
#include "ui/currency/CurrencyParticles.h"

namespace {
constexpr const char* kStarMultiChanged = "OnStarMultiChanged";
constexpr const char* kEventControllerUpdate = "OnGameEventControllerUpdate";

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}
}  // namespace

void ZBLPlayButton::Register() {
    engine::TypeRegistry::Register<ZBLPlayButton>("ZBLPlayButton");
    // Ties each notification name to its method for this type; AddObserver later passes only the
    // object and the name.
    NotificationCenter::RegisterHandler<ZBLPlayButton>(kStarMultiChanged, &ZBLPlayButton::OnStarMultiChanged);
    NotificationCenter::RegisterHandler<ZBLPlayButton>(kEventControllerUpdate,
                                                      &ZBLPlayButton::OnGameEventControllerUpdate);
}

int ZBLPlayButton::PlayerLevel() { return ZBLDataParser::PlayerLevel(); }

int ZBLPlayButton::entryCost() const { return ZBLDataParser::Econ().dynamicQuizEntryCost(); }

// Needs all three: a title that supports credits, the economy's switch, and a save that holds a
// credit. Without a current save the answer is no.
bool ZBLPlayButton::canContinueForFree() const {
    if (!MetaGameBehavior::Current().SupportsGameEntryCredits() || !ZBLDataParser::Econ().entryCreditsEnabled)
        return false;
    ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave();
    return save && save->hasCredit;
}

void ZBLPlayButton::Awake() {
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        // Observed from creation to destruction, so event updates are also followed while the
        // button is disabled; the star multiplier is followed only while it is enabled.
        bus->AddObserver(this, kEventControllerUpdate);
        observingEvents_ = true;
    }
    costStartLevel = ZBLDataParser::Econ().costStartLevel;
}

void ZBLPlayButton::Start() {
    ObserveStarMulti(true);
    ButtonPlayGame::Start();
    // A paid tap plays its own sound; the others are silent.
    useCustomSound = true;
    Show(playTextFtuxGO, false);
    Show(playTextGO, false);
    // Below costStartLevel entry is free: with a value of 3, levels 1 and 2 see the new-player
    // caption and no coins, and level 3 is the first to see a price.
    if (!FreeByLevel()) {
        Show(playTextGO, true);
        UpdateEntryCostText();
    } else {
        if (coinFlyTo) coinFlyTo->gameObject().SetActive(false);
        Show(playTextFtuxGO, true);
        Show(coinCostContainer, false);
    }
}

void ZBLPlayButton::OnEnable() {
    // The first enable comes before Start, which does the observing itself; this covers later
    // enables.
    if (started()) ObserveStarMulti(true);
}

void ZBLPlayButton::OnDisable() { ObserveStarMulti(false); }

void ZBLPlayButton::OnDestroy() {
    ObserveStarMulti(false);
    if (observingEvents_)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->RemoveObserver(this, kEventControllerUpdate);
    observingEvents_ = false;
    ButtonPlayGame::OnDestroy();
}

// Repeated calls with the same value do nothing, so Start, OnEnable, OnDisable and OnDestroy can
// overlap without doubling the observer. The flag changes only when a notification center was
// there, so a failed attempt can be repeated.
void ZBLPlayButton::ObserveStarMulti(bool on) {
    if (on == observingStarMulti_) return;
    NotificationCenter* bus = NotificationCenter::DefaultCenter();
    if (!bus) return;
    if (on)
        bus->AddObserver(this, kStarMultiChanged);
    else
        bus->RemoveObserver(this, kStarMultiChanged);
    observingStarMulti_ = on;
}

void ZBLPlayButton::UpdateEntryCostText() {
    // A credit outranks level and cost, so its view hides every price element and returns. It
    // needs a continueObject; without one the ordinary views below are used.
    if (canContinueForFree() && continueObject) {
        Show(playTextGO, false);
        continueObject->SetActive(true);
        if (coinFlyTo) coinFlyTo->gameObject().SetActive(false);
        Show(coinCostContainer, false);
        Show(freeCostGO, false);
        return;
    }
    Show(continueObject, false);
    const bool freeByLevel = FreeByLevel();
    const int cost = entryCost();
    if (coinFlyTo) coinFlyTo->gameObject().SetActive(!freeByLevel);
    Show(playTextFtuxGO, freeByLevel);
    Show(playTextGO, !freeByLevel);
    // The coin group needs both a paying level and a cost above zero, while the free marker
    // depends on the cost alone.
    Show(coinCostContainer, !freeByLevel && cost > 0);
    Show(freeCostGO, cost == 0);
    if (entryCostText) entryCostText->Set(engine::Decimal(cost));
}

void ZBLPlayButton::OverridePlayText(const std::string& text) {
    ButtonPlayGame::OverridePlayText(text);
    // Hides the text's parent, so whatever is grouped with the number disappears along with it.
    if (entryCostText)
        if (engine::Transform* parent = entryCostText->transform().parent()) parent->gameObject().SetActive(false);
}

void ZBLPlayButton::OnStarMultiChanged(const Notification&) {
    // Counts to the new cost over 0.2 s instead of jumping; the captions and groups are left as
    // they are.
    if (entryCostText) entryCostText->CountUp(engine::Decimal(entryCost()), kCostCountTime);
}

void ZBLPlayButton::OnGameEventControllerUpdate(const Notification&) { UpdateEntryCostText(); }

void ZBLPlayButton::OnButtonClick() {
    if (overridePlayButtonClick) {
        overridePlayButtonClick();
        return;
    }
    // A tap while the coins of a paid one fly changes nothing.
    if (paying_) return;
    // The free cases come before the balance check, so a player without coins can still use a
    // credit or a free level. A balance equal to the cost is enough to pay.
    const int cost = entryCost();
    if (FreeByLevel() || cost == 0 || canContinueForFree()) {
        EnterFree();
        return;
    }
    if (CurrencyController::GetBalance() >= engine::Decimal(cost)) {
        PayAndEnter();
        return;
    }
    ShortOfCoins();
}

void ZBLPlayButton::ReportResult(bool played) {
    // Cleared before the call: the callback may set a new one.
    auto callback = std::move(onPlayResult);
    // Set explicitly, since a moved-from std::function is not guaranteed to be empty.
    onPlayResult = nullptr;
    if (callback) callback(played);
}

void ZBLPlayButton::EnterFree() {
    // Guards against a second tap, because paying_ is not set on this path.
    if (button) button->SetInteractable(false);
    ReportResult(true);
    ButtonPlayGame::OnButtonClick();
}

// The coins are taken at once, before the animation and the scene load. The credit is stored right
// after the debit, so an entry that was paid but not played can be continued for free.
void ZBLPlayButton::PayAndEnter() {
    const int cost = entryCost();
    if (KVAudioController* audio = KVAudioController::Instance(); audio && audio->sound)
        audio->sound->PlayGeneralSound(KVAudioDefinition::GeneralClip::CoinDeposit, true, 1, 1);
    CurrencyController::DebitBalance(engine::Decimal(cost), kPurchaseSource, nullptr, true);
    if (MetaGameBehavior::Current().SupportsGameEntryCredits() && ZBLDataParser::Econ().entryCreditsEnabled)
        if (ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave(); save && !save->hasCredit) save->SetGameplayCredit(true);
    if (OnAnimationStarted) OnAnimationStarted();
    if (coinAnim && coinAnim->flyingParticles && coinFlyTo) {
        // Drawn last, so the coins fly over the rest of the lobby.
        transform().SetAsLastSibling();
        // Integer division scales the coin effect to a tenth of the cost: 250 gives 25 and 95
        // gives 9.
        coinAnim->flyingParticles->PlayParticles(coinFlyTo->position(), cost / 10, false);
    }

    if (button) button->SetInteractable(false);
    // Paired with EnableInputs in WaitForCoinsThenPlay; a change to the wait must keep the two
    // together.
    UUI_EventsController::DisableInputs();
    // The button's own sparkle (the first effect below it) gives way to the coins.
    if (auto* sparkle = GetComponentInChildren<engine::ParticleSystem>())
        sparkle->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    paying_ = true;
    StartRoutine(WaitForCoinsThenPlay());
}

// Gives the coins 1.25 s to fly. The result is reported before the base click starts the game, so
// the caller's callback runs while the lobby is still there.
engine::Routine ZBLPlayButton::WaitForCoinsThenPlay() {
    co_await engine::Seconds{kSceneLoadDelay};
    paying_ = false;
    ReportResult(true);
    UUI_EventsController::EnableInputs();
    ButtonPlayGame::OnButtonClick();
}

// Takes no coins and leaves the button usable, so the player can tap again after buying some. The
// purchase point is set first, so it is already in place when the store opens.
void ZBLPlayButton::ShortOfCoins() {
    PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::Trivia_Games_Entry_OOC;
    if (auto* store = MetaGameBehavior::Current().ShowUGUIMonolith<KVStoreProxy>(true)) store->Init(true, nullptr);
    // Reported once the store is open, so the caller can give it a close action.
    ReportResult(false);
}
