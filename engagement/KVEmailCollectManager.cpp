/*
 * Decides whether the player may be asked for an e-mail address. The offer needs the feature on
 * and the level met, no address held, the waiting time since the last request over, and a
 * connection. The time of that request is kept as text in CPlayerPrefs and cached in memory, and
 * HandleResponded moves it to now, which starts the wait again.
 */
#include "engagement/KVEmailCollectManager.h"

#include <string>

#include "core/app/App.h"
#include "core/net/NetworkConnectivityPinger.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engine/base/Log.h"
#include "engine/object/TypeRegistry.h"
#include "engine/text/Culture.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "services/FacebookPlugin.h"

namespace {

constexpr const char* kIsoFormat = "yyyy-MM-dd'T'HH:mm:ss'Z'";

// Text made only of blanks becomes empty, so CanCollect treats it as no address held.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string IsoText(engine::DateTime value) { return value.ToString(kIsoFormat, engine::Culture::Invariant()); }

GameEcon* Econ() { return App::getGameEcon(); }

}  // namespace

void KVEmailCollectManager::Register() {
    engine::TypeRegistry::Register<KVEmailCollectManager>("KVEmailCollectManager");
}

bool KVEmailCollectManager::IsAvailable() {
    GameEcon* econ = Econ();
    return econ && GameEcon::IsEnabledAndLevelMet(MetaGameBehavior::Current().PlayerLevel(), econ->emailCollectPopupLevel);
}

engine::DateTime KVEmailCollectManager::LastRequestedTime() {
    // MinValue marks a time not loaded yet. It is also the fallback for unreadable text, in which
    // case the next call simply reads again.
    if (lastRequestedTime_ == engine::DateTime::MinValue) {
        const std::string text = CPlayerPrefs::GetString(kLastRequestKey);
        engine::DateTime parsed;
        // The quoted Z in the format is plain text to the parser, so the kind is set to UTC
        // explicitly.
        if (engine::DateTime::TryParseExact(text, kIsoFormat, parsed, engine::Culture::Invariant()))
            lastRequestedTime_ = engine::DateTime::SpecifyKind(parsed, engine::DateTimeKind::Utc);
        else
            lastRequestedTime_ = MXRDateTime::Parse(text, engine::DateTime::MinValue);
        // Writes the result back in ISO form, so text that needed the fallback parser is read by
        // the exact one next time.
        CPlayerPrefs::SetString(kLastRequestKey, IsoText(lastRequestedTime_));
    }
    return lastRequestedTime_;
}

void KVEmailCollectManager::SetLastRequestedTime(engine::DateTime value) {
    lastRequestedTime_ = value;
    CPlayerPrefs::SetString(kLastRequestKey, IsoText(value));
}

bool KVEmailCollectManager::CanCollect() {
    ::Player* player = App::Player();
    const std::string email = player ? Trimmed(player->email) : std::string();
    GameEcon* econ = Econ();
    // Without economy data the wait is 0 days, and the offer is due right after the last request.
    const int days = econ ? econ->emailCollectTimeoutDays : 0;
    const engine::DateTime now = DateTimeCheat::UtcNow();
    const engine::DateTime due = LastRequestedTime().AddDays(days);
    // Whether an address is held, never the address itself.
    engine::Log::Info(std::string("KVEmailCollectManager: e-mail held: ") + (email.empty() ? "no" : "yes"));
    engine::Log::Info(std::string("KVEmailCollectManager: social login: ") + (FacebookPlugin::IsLoggedIn() ? "yes" : "no"));
    engine::Log::Info("KVEmailCollectManager: now " + IsoText(now) + ", offer due " + IsoText(due));
    if (!email.empty()) return false;
    // Strictly later: with 7 days, a request on the 1st at 10:00 allows the next just after 10:00
    // on the 8th.
    return now > due;
}

bool KVEmailCollectManager::CheckAvailable() {
    // The level test comes first, so CanCollect, which logs and may write the stored time, is not
    // run for players below it.
    return IsAvailable() && CanCollect() && NetworkConnectivityPinger::Connected() &&
           MetaGameBehavior::Current().supportsEmailCollectPopup();
}

void KVEmailCollectManager::HandleResponded() {
    SetLastRequestedTime(DateTimeCheat::UtcNow());
    // Saved at once, so the new wait does not depend on a later save.
    CPlayerPrefs::Save();
}
