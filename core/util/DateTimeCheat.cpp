/*
 * Keeps one offset in whole seconds, held in static members, and adds it to the engine's clock.
 * The device-tested reads go through Seconds(), which loads the stored value on first use, while
 * the simulated-date reads take the field as it stands. Changes go through Move or Reset, which
 * set the field, update the preference, ask for a save and then post the notice.
 */
#include "core/util/DateTimeCheat.h"

#include <limits>

#include "core/app/CompanyDevices.h"
#include "core/app/NotificationCenter.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "devtools/SROptions_DateTime.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

void PostDeferredReady(engine::Component* sender) {
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->PostNotification(sender, "OnDeferredReady");
}

}  // namespace

bool DateTimeCheat::OnTestDevice() {
    CompanyDevices* devices = CompanyDevices::Instance();
    return devices && devices->CompanyDevice();
}

int DateTimeCheat::Seconds() {
    // The device test comes before the load, so an ordinary device never reads the preference
    // here.
    if (!OnTestDevice()) return 0;
    if (!initialized) LoadSeconds();
    return _mSeconds;
}

engine::DateTime DateTimeCheat::Now() { return engine::DateTime::Now().AddSeconds(Seconds()); }

engine::DateTime DateTimeCheat::UtcNow() { return engine::DateTime::UtcNow().AddSeconds(Seconds()); }

engine::DateTime DateTimeCheat::Today() {
    if (!OnTestDevice()) return engine::DateTime::Today();
    // The shift is applied before the time of day is cut off, so the offset can change the date:
    // 23:00 plus 7200 seconds gives tomorrow.
    return engine::DateTime::Now().AddSeconds(Seconds()).Date();
}

engine::DateTime DateTimeCheat::ServerNow() {
    if (!OnTestDevice()) return ServerHandler::ServerTime();
    return engine::DateTime::UtcNow().AddSeconds(Seconds());
}

void DateTimeCheat::SetmSeconds(int value) {
    _mSeconds = value;
    SROptions_DateTime::NotifyPropertyChanged("SimulatedDate");
}

void DateTimeCheat::LoadSeconds() {
    _mSeconds = engine::PlayerPrefs::GetInt(kPrefKey, 0);
    initialized = true;
}

void DateTimeCheat::Move(long long secondsCount, bool postNotification, engine::Component* sender) {
    // The offset is a 32-bit count; the debug pages move it far inside that range,
    // so clamping only guards against wrap-around.
    long long next = static_cast<long long>(_mSeconds) + secondsCount;
    // The sum is 64-bit, so it can pass the int range and be caught here: 2147483000 + 86400 is
    // held at 2147483647.
    if (next > std::numeric_limits<int>::max()) next = std::numeric_limits<int>::max();
    if (next < std::numeric_limits<int>::min()) next = std::numeric_limits<int>::min();
    SetmSeconds(static_cast<int>(next));
    engine::PlayerPrefs::SetInt(kPrefKey, _mSeconds);
    PrefsSerializationManager::SavePlayerPrefs();
    // Posted last, so observers that read the clock already get the new offset.
    if (postNotification) PostDeferredReady(sender);
}

void DateTimeCheat::Reset(engine::Component* sender) {
    SetmSeconds(0);
    // With the key gone, LoadSeconds falls back to its default of 0.
    engine::PlayerPrefs::DeleteKey(kPrefKey);
    PrefsSerializationManager::SavePlayerPrefs();
    PostDeferredReady(sender);
}

void DateTimeCheat::AddSecondsStatic(int secondsCount, bool postNotification) {
    Move(secondsCount, postNotification, nullptr);
}

void DateTimeCheat::AddDaysStatic(int daysCount, bool postNotification) {
    // Widened before multiplying: 30000 days is 2592000000 seconds, more than an int holds.
    Move(static_cast<long long>(daysCount) * kSecondsPerDay, postNotification, nullptr);
}

void DateTimeCheat::ResetDateStatic() { Reset(nullptr); }

void DateTimeCheat::AddSeconds(int secondsCount, bool postNotification) {
    Move(secondsCount, postNotification, this);
}

void DateTimeCheat::AddDays(int daysCount, bool postNotification) {
    Move(static_cast<long long>(daysCount) * kSecondsPerDay, postNotification, this);
}

void DateTimeCheat::ResetDate(engine::Component* sender) { Reset(sender ? sender : this); }

std::string DateTimeCheat::GetSimulatedDate() {
    engine::DateTime at = GetSimulatedDateTime();
    return at.ToString("d") + " " + at.ToString("t");
}

engine::DateTime DateTimeCheat::GetSimulatedDateTime() { return engine::DateTime::Now().AddSeconds(_mSeconds); }

engine::DateTime DateTimeCheat::GetSimulatedUTCDateTime() { return engine::DateTime::UtcNow().AddSeconds(_mSeconds); }

void DateTimeCheat::Start() {
    if (!initialized) LoadSeconds();
}

void DateTimeCheat::ResetStatics() {
    // The next Seconds() on a test device loads the preference again.
    initialized = false;
    _mSeconds = 0;
}
