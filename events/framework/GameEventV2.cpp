/*
 * Reads an event from two forms: the server's record, whose times are offsets in seconds, and the
 * stored object, whose times are absolute UTC dates under short keys. In both, a missing key
 * leaves its field alone and a value of the wrong kind makes the read return false. GetPhase then
 * derives the event's stage from the three times and a clock.
 */
#include "events/framework/GameEventV2.h"

#include "core/util/DateTimeCheat.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/text/Culture.h"
#include "events/framework/GameEventsManager.h"
#include "events/framework/LenientJson.h"

namespace {

bool ReadText(const engine::Json& value, std::string& out) {
    if (!value.is_string()) return false;
    out = value.get<std::string>();
    return true;
}

// Text or null; null leaves the field as it was.
bool ReadOptionalText(const engine::Json& value, std::string& out, bool& present) {
    present = false;
    if (value.is_null()) return true;
    present = ReadText(value, out);
    return present;
}

// Marks the value as UTC without shifting its hours.
engine::DateTime AsUtc(engine::DateTime value) {
    return engine::DateTime::SpecifyKind(value, engine::DateTimeKind::Utc);
}

}  // namespace

bool GameEventV2::init(const engine::Json& record) { return init(record, GameEventsManager::CurrentServerTime()); }

// A new event must have an id; update reads the rest. Defaults are filled in afterwards, so a
// missing end can be set and a missing expiry can then copy it.
bool GameEventV2::init(const engine::Json& record, engine::DateTime serverNow) {
    if (!record.is_object()) return false;
    const engine::Json* idValue = engine::Find(record, "id");
    if (!idValue || !events_json::ReadInt(*idValue, id)) return false;
    if (!update(record, serverNow)) return false;
    const engine::DateTime now = AsUtc(DateTimeCheat::UtcNow());
    if (!record.contains("start")) timeStart = now;
    if (!record.contains("end")) timeEnd = now.AddDays(kDefaultRunDays);
    if (!record.contains("expire")) timeExpire = timeEnd;
    if (!record.contains("enable")) masterEnable = true;
    // Asset bundles of events are not fetched by this client.
    if (!dlcJson.empty()) engine::Log::Error("TODO - Not Implemented: Download GameEvent dlc for UGUI?");
    return true;
}

bool GameEventV2::update(const engine::Json& record) { return update(record, GameEventsManager::CurrentServerTime()); }

// Fields are written as they are read, so after a false return those before the bad entry have
// already changed.
bool GameEventV2::update(const engine::Json& record, engine::DateTime serverNow) {
    if (!record.is_object()) return false;
    serverNow = AsUtc(serverNow);
    // With the server time at 12:00:00, an entry of -60 gives 11:59:00 and 3600 gives 13:00:00.
    auto relative = [&](const char* key, engine::DateTime& field) {
        const engine::Json* v = engine::Find(record, key);
        if (!v) return true;
        int seconds = 0;
        if (!events_json::ReadInt(*v, seconds)) return false;
        field = serverNow.AddSeconds(seconds);
        return true;
    };
    auto integer = [&](const char* key, int& field) {
        const engine::Json* v = engine::Find(record, key);
        return !v || events_json::ReadInt(*v, field);
    };
    auto flag = [&](const char* key, bool& field) {
        const engine::Json* v = engine::Find(record, key);
        return !v || events_json::ReadBool(*v, field);
    };
    auto text = [&](const char* key, std::string& field) {
        const engine::Json* v = engine::Find(record, key);
        return !v || ReadText(*v, field);
    };
    if (!integer("timestamp", serverTimestamp)) return false;
    if (!relative("start", timeStart) || !relative("end", timeEnd) || !relative("expire", timeExpire)) return false;
    if (!text("type", type) || !text("name", name) || !flag("enable", masterEnable)) return false;
    if (const engine::Json* v = engine::Find(record, "dlc")) {
        bool present = false;
        std::string dlc;
        if (!ReadOptionalText(*v, dlc, present)) return false;
        if (present) dlcJson = std::move(dlc);
    }
    if (!flag("in_expire_interval", inExpireInterval)) return false;
    // The data is a text that itself holds JSON. Null keeps the former data.
    if (const engine::Json* v = engine::Find(record, "data")) {
        bool present = false;
        std::string data;
        if (!ReadOptionalText(*v, data, present)) return false;
        if (present) SetEventData(std::move(data));
    }
    return integer("unlock_level", minPlayerLevel);
}

// The raw text is kept even when it is not a JSON object; eventData is then null, so readers must
// test it first.
void GameEventV2::SetEventData(std::string json) {
    eventDataJson = std::move(json);
    bool ok = false;
    engine::Json parsed = engine::ParseJson(eventDataJson, &ok);
    eventData = ok && parsed.is_object() ? std::make_shared<engine::Json>(std::move(parsed)) : nullptr;
}

std::string GameEventV2::FormatDate(engine::DateTime utc) {
    return utc.ToString(kDateFormat, engine::Culture::Invariant());
}

// Parses into a local first, so `out` is untouched on failure.
bool GameEventV2::ParseDate(const std::string& text, engine::DateTime& out) {
    engine::DateTime parsed;
    if (!engine::DateTime::TryParseExact(text, kDateFormat, parsed, engine::Culture::Invariant())) return false;
    out = AsUtc(parsed);
    return true;
}

// Stores the event data as its raw text; Deserialize parses it again. The enable flag is written
// as a word, which ReadBool has to accept on the way back.
engine::Json GameEventV2::Serialize() const {
    engine::Json o = engine::Json::object();
    o["sts"] = serverTimestamp;
    o["lt"] = FormatDate(lastTimestamp);
    o["ts"] = FormatDate(timeStart);
    o["te"] = FormatDate(timeEnd);
    o["tx"] = FormatDate(timeExpire);
    o["id"] = id;
    o["n"] = name;
    o["t"] = type;
    o["me"] = masterEnable ? "True" : "False";
    o["dlc"] = dlcJson;
    o["dat"] = eventDataJson;
    o["mpl"] = minPlayerLevel;
    return o;
}

// Like update, it does not undo earlier fields when a later one fails.
bool GameEventV2::Deserialize(const engine::Json& object) {
    if (!object.is_object()) return false;
    auto date = [&](const char* key, engine::DateTime& field) {
        const engine::Json* v = engine::Find(object, key);
        return !v || (v->is_string() && ParseDate(v->get_ref<const std::string&>(), field));
    };
    auto integer = [&](const char* key, int& field) {
        const engine::Json* v = engine::Find(object, key);
        return !v || events_json::ReadInt(*v, field);
    };
    auto text = [&](const char* key, std::string& field) {
        const engine::Json* v = engine::Find(object, key);
        return !v || ReadText(*v, field);
    };
    if (!integer("sts", serverTimestamp) || !date("lt", lastTimestamp) || !date("ts", timeStart) ||
        !date("te", timeEnd) || !date("tx", timeExpire) || !integer("id", id) || !text("n", name) ||
        !text("t", type) || !text("dlc", dlcJson))
        return false;
    if (const engine::Json* v = engine::Find(object, "me"); v && !events_json::ReadBool(*v, masterEnable))
        return false;
    if (const engine::Json* v = engine::Find(object, "dat")) {
        std::string data;
        if (!ReadText(*v, data)) return false;
        SetEventData(std::move(data));
    }
    return integer("mpl", minPlayerLevel);
}

GameEventV2::Phase GameEventV2::GetPhase() const { return GetPhase(DateTimeCheat::UtcNow()); }

// The order of the tests matters, since each relies on the earlier ones having failed. The
// comparisons are strict: with an end of 10:00 and an expiry of 12:00, 11:00 gives Ended and 13:00
// gives Remove, but exactly 10:00 or 12:00 gives None. When expiry equals end, Ended cannot occur.
GameEventV2::Phase GameEventV2::GetPhase(engine::DateTime now) const {
    if (timeStart > now) return Phase::Advertised;
    if (timeEnd > now) return Phase::Running;
    if (timeEnd < now && timeExpire > now) return Phase::Ended;
    if (timeExpire < now) return Phase::Remove;
    return Phase::None;
}
