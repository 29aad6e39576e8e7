/*
 * Walks the server handler's award queue from its head and shows one award at a time. FetchAwards
 * settles entries that have no popup, copies the head into current_award and has ShowAwardPopup
 * fill the popup. The popup's answer cashes the award out by its id and, except for a level award
 * in the game scene, goes back to FetchAwards for the next. Cashing out happens on the answer, not
 * on display, so an unanswered award stays queued for a later fetch.
 */
#include "core/net/AwardController.h"

#include <exception>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/net/AwardType.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/CurrencyController.h"
#include "engagement/MysteryGiftManager.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Culture.h"
#include "engine/text/Format.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/GameplayBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "ui/windows/KVMessagePopup.h"

namespace {

std::string Localize(const char* key, const char* fallback) { return Localization::Localize(key, fallback); }

// The amount in the economy's whole-number format.
std::string WholeAmount(const engine::Decimal& amount) {
    // Without an economy, the fallback pattern groups thousands: 12500 becomes 12,500 where the
    // culture uses a comma.
    GameEcon* econ = App::getGameEcon();
    const std::string format = econ ? econ->numberFormatInt : std::string("#,##0");
    return amount.ToString(format, engine::Culture::Current());
}

// A localised text with "{0}" in it; a translation that breaks the format is shown as it is.
std::string Fill(const std::string& text, const std::string& value) {
    try {
        return engine::Format(text, value);
    } catch (const std::exception&) {
        return text;
    }
}

bool ShowCoinCollect() {
    GameBehavior* behavior = App::getBehavior();
    if (behavior && behavior->gameplayBehavior)
        return behavior->gameplayBehavior->ShowCoinCollectOnServerCoinAwardPopup();
    return GameplayBehavior().ShowCoinCollectOnServerCoinAwardPopup();
}

}  // namespace

// Must match the kinds that ShowAwardPopup has a branch for. A kind listed here without a branch
// would get neither text nor a collect callback, and would stay at the head of the queue.
bool AwardController::HasPopup(const std::string& kind) {
    return kind == AwardType::credits || kind == AwardType::gems || kind == AwardType::no_ads ||
           kind == AwardType::level || kind == AwardType::name_change;
}

bool AwardController::FetchAwards() {
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    if (meta.getActiveSceneType() == SceneType::Bootstrap) return false;
    ServerHandler* handler = ServerHandler::Instance();
    if (!handler) return true;
    // An award without a popup would sit at the head for good and hold back every
    // award behind it: it is settled at once (only golden currency grants anything).
    while (!handler->currentAwards.empty() && !HasPopup(handler->currentAwards.front().kind))
        handler->CashOutAward(handler->currentAwards.front().id);
    if (handler->currentAwards.empty()) return true;
    // A copy, so the id to cash out stays the one on screen even if the queue changes while the
    // popup is open.
    current_award = handler->currentAwards.front();
    ShowAwardPopup(current_award);
    return false;
}

void AwardController::ShowAwardPopup(const Award& award) {
    KVMessagePopup* popup = MetaGameBehavior::Current().ShowUGUIMonolith<KVMessagePopup>(false);
    if (!popup) return;
    // The callbacks hold a Ref and test it, so an answer that comes after the controller is gone
    // returns false instead of calling into it.
    engine::Ref<AwardController> self(this);
    KVMessagePopup::ButtonCallback collect = [self] { return self && self->OnClick_Collect(); };
    std::string title, text, button = Localize("ok_upper", "OK");
    engine::Decimal amount;
    const std::string& kind = award.kind;
    if (kind == AwardType::credits || kind == AwardType::gems) {
        const bool coins = kind == AwardType::credits;
        title = Localize("award_upper", "AWARD");
        text = coins ? Fill(Localize("you_have_been_gifted", "You have been gifted\n{0} coins!"),
                            WholeAmount(award.amount))
                     : Fill(Localize("you_have_been_gifted_gems", "You have been gifted\n{0} gems!"),
                            WholeAmount(award.amount));
        button = Localize("collect_upper", "COLLECT");
        // Handed over only when the title shows the coin collect; otherwise the popup gets the
        // default amount and the sum appears in the text alone.
        if (ShowCoinCollect()) amount = award.amount;
    } else if (kind == AwardType::no_ads) {
        title = Localize("no_more_ads_upper", "NO MORE ADS");
        text = Localize("you_now_have_no_ads_time", "You now have some no-ads time.\n\nThank you for your support!");
    } else if (kind == AwardType::level) {
        title = Localize("level_award_upper", "LEVEL AWARD");
        text = Localize("level_progress_changed", "Your level progress has been changed!");
        collect = [self] { return self && self->Collect_New_Level(); };
    } else if (kind == AwardType::name_change) {
        title = Localize("name_changed_upper", "NAME CHANGED");
        text = Localize("name_changed_desc", "Your name has been changed to:") + "\n" + award.text.value_or("");
    } else {
        return;
    }
    const std::string type = kind == AwardType::gems ? "gems" : "credits";
    // Both callbacks are the same collect, so either answer settles the award.
    popup->SetupMessage(title, text, {true, false}, {button, "OK"}, false, {collect, collect}, amount, type,
                        engine::TextAnchor::MiddleCenter, nullptr, true);
}

// With two awards queued, the first answer cashes one out, refills the popup with the other and
// returns false; the second finds the queue empty and returns true. The balance handlers run after
// the cash-out, so they can pick up the new sums.
bool AwardController::OnClick_Collect() {
    if (ServerHandler* handler = ServerHandler::Instance()) handler->CashOutAward(current_award.id);
    CurrencyController::HandleBalanceChanged(CurrencyType::credits);
    CurrencyController::HandleBalanceChanged(CurrencyType::gems);
    return FetchAwards();
}

bool AwardController::Collect_New_Level() {
    // The awarded level counts as a level-up for the features that wait for one.
    if (MysteryGiftManager* mystery = MysteryGiftManager::Instance()) mystery->OnPlayerLevelUp();
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    // In the game scene the answer closes the popup without fetching the next award; what is still
    // queued waits for a later FetchAwards call.
    if (meta.getActiveSceneType() != SceneType::Game) return OnClick_Collect();
    meta.OnLevelAwarded();
    if (ServerHandler* handler = ServerHandler::Instance()) handler->CashOutAward(current_award.id);
    return true;
}

void AwardController::AddAwards(const std::vector<AwardPair>& pairs) {
    ServerHandler* handler = ServerHandler::Instance();
    for (const AwardPair& pair : pairs)
        if (handler) handler->AddAward(GenerateAwardFromPair(pair));
    // Runs once, after the whole list is handed over; without a handler the pairs are dropped.
    FetchAwards();
}

// Leaves text unset, so a name_change award made here would show no name. The new id is what
// CashOutAward later takes.
Award AwardController::GenerateAwardFromPair(const AwardPair& pair) {
    Award award;
    award.kind = pair.first;
    award.amount = pair.second;
    award.id = ServerHandler::NewAwardId();
    return award;
}

void AwardController::Register() {
    engine::TypeRegistry::Register<AwardController>("AwardController");
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) { root.AddComponent<AwardController>(); });
}
