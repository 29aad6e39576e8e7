/*
 * Answers signed JSON requests for a sweepstakes and keeps devices, sessions, coupons and journals
 * in memory behind one mutex. Handle checks the shape of a request first and answers 400 without
 * touching that state; under the lock it then checks signature, time and request id, and only
 * after that acts. "initialize" turns the device's identifiers into a hash and opens a session,
 * which the other endpoints must present together with that hash. Entries come from actions,
 * e-mail entries and coupons; redeeming turns them into cents and a payout empties the cents.
 * Control must set a key and a secret before Handle accepts a request.
 */
#include "backend/Sweepstakes.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/JsonBody.h"
#include "engine/base/Log.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/SecureRandom.h"

namespace backend {

using Json = nlohmann::ordered_json;

namespace {

// A name added here also needs its branches in WrongPayload and Handle: whatever reaches the end
// of Handle is treated as "log" or "analytics".
constexpr const char* kEndpoints[] = {"initialize", "terminate", "ping",   "perform", "redeem",
                                      "log",        "analytics", "payout", "amoe",    "coupon"};
// Applies to the verified and the refused journal separately.
constexpr size_t kJournalSize = 1000;
constexpr size_t kMaxIdLength = 64;
// Shared by log lines and analytics events, which sit in one queue.
constexpr size_t kMaxKept = 1000;

// Compact JSON, used for replies and for the payload hash alike. Invalid UTF-8 becomes the
// replacement character, where the default handler would throw. The ordered type keeps members in
// the order they arrived, so a client has to sign its payload in the order it sends it.
std::string Text(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

double SystemSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Reverses by code point, so a multi-byte character stays whole.
std::string Reversed(std::string_view text) {
    std::vector<std::string_view> chars;
    for (size_t i = 0; i < text.size();) {
        // UTF-8 continuation bytes have the form 10xxxxxx, so n grows until the next lead byte.
        // "aé" is cut into one piece of 1 byte and one of 2, and comes back as "éa".
        size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
        chars.push_back(text.substr(i, n));
        i += n;
    }
    std::string out;
    out.reserve(text.size());
    for (auto it = chars.rbegin(); it != chars.rend(); ++it) out += *it;
    return out;
}

// Reverses each parameter on its own, joins them in the given order as s, and hashes s +
// hash(payload) + s. "ab" and "12" give s = "ba21", not "21ba". A missing payload hashes the word
// "empty" while an empty object hashes "{}", so the two need different signatures.
std::string ExpectedSignature(const std::vector<std::string>& parameters, const Json* payload) {
    std::string s;
    for (const auto& p : parameters) s += Reversed(p);
    const std::string payloadHash = engine::Digest::Sha512Hex(payload ? Text(*payload) : std::string("empty"));
    return engine::Digest::Sha512Hex(s + payloadHash + s);
}

bool EmailShaped(const std::string& email) {
    if (email.empty() || email.size() > 254) return false;
    for (unsigned char c : email)
        if (std::isspace(c) || c < 0x21) return false;
    const size_t at = email.find('@');
    if (at == 0 || at == std::string::npos || email.find('@', at + 1) != std::string::npos) return false;
    const std::string domain = email.substr(at + 1);
    const size_t dot = domain.find('.');
    // The dot test comes first because back() on an empty domain, as in "a@", would be undefined.
    return dot != std::string::npos && dot > 0 && domain.back() != '.';
}

// Takes bare digits, so a leading "+" or a space between groups fails.
bool PhoneDigits(const std::string& phone) {
    if (phone.size() < 7 || phone.size() > 15) return false;
    return std::all_of(phone.begin(), phone.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// bytes above 127 can be as plain char.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Balances are added up in whole cents and become a fraction only here, for the reply: 15 gives
// 0.15.
double Amount(long long cents) { return static_cast<double>(cents) / 100.0; }

// The type a member must have; "" when it is fine.
struct Field {
    const char* name;
    // Points to one of the library's type tests, such as is_string, which WrongField calls on the
    // member it finds.
    bool (Json::*is)() const noexcept;
    bool required = true;
};

// Returns the first failing name in list order, which ends up in the 400 text. An optional member
// may be absent, but if present it must have the type, so null fails too. Members not listed are
// ignored.
std::string WrongField(const Json& object, std::initializer_list<Field> fields) {
    for (const Field& f : fields) {
        auto it = object.find(f.name);
        if (it == object.end()) {
            if (f.required) return f.name;
            continue;
        }
        if (!((*it).*(f.is))()) return f.name;
    }
    return {};
}

// True for an empty list, so a "log" call with no lines is valid.
bool AllOf(const Json& list, bool (Json::*is)() const noexcept) {
    return std::all_of(list.begin(), list.end(), [is](const Json& e) { return (e.*is)(); });
}

// The payload members each endpoint reads, by type; "" when they are fine.
std::string WrongPayload(std::string_view endpoint, const Json* payload) {
    // A missing payload is judged as an empty object: endpoints with required members name the
    // first of them, while "terminate" and "ping" pass.
    static const Json empty = Json::object();
    const Json& p = payload ? *payload : empty;
    if (endpoint == "initialize") {
        if (auto bad = WrongField(p, {{"api", &Json::is_object}, {"campaign", &Json::is_number_integer},
                                      {"identifiers", &Json::is_object}});
            !bad.empty())
            return bad;
        // Runs after "api" is known to be an object. The contains test has to come first, because
        // reading an absent key from a const object is undefined.
        if (!p["api"].contains("key") || !p["api"]["key"].is_string()) return "api.key";
        return {};
    }
    if (endpoint == "perform") return WrongField(p, {{"name", &Json::is_string}, {"parameters", &Json::is_array}});
    if (endpoint == "redeem") return WrongField(p, {{"count", &Json::is_number_integer}});
    if (endpoint == "log") {
        if (auto bad = WrongField(p, {{"logs", &Json::is_array}}); !bad.empty()) return bad;
        return AllOf(p["logs"], &Json::is_string) ? "" : "logs";
    }
    if (endpoint == "analytics") {
        if (auto bad = WrongField(p, {{"events", &Json::is_array}}); !bad.empty()) return bad;
        for (const Json& e : p["events"])
            if (!e.is_object() || !e.contains("eventName") || !e["eventName"].is_string()) return "events";
        return {};
    }
    if (endpoint == "payout")
        return WrongField(p, {{"email", &Json::is_string},
                              {"first_name", &Json::is_string},
                              {"last_name", &Json::is_string},
                              {"address_one", &Json::is_string},
                              {"address_two", &Json::is_string, false},
                              {"city", &Json::is_string},
                              {"state", &Json::is_string},
                              {"zip", &Json::is_string},
                              {"phone", &Json::is_string},
                              {"birthdate", &Json::is_string},
                              {"method", &Json::is_string}});
    if (endpoint == "amoe") return WrongField(p, {{"email", &Json::is_string}});
    if (endpoint == "coupon") return WrongField(p, {{"code", &Json::is_string}});
    return {};
}

}  // namespace

// All that the endpoints share. Its methods take no lock themselves, so a caller must already hold
// the mutex.
struct Sweepstakes::State {
    mutable std::mutex mutex;
    // Empty until Control sets them; Handle refuses each well-formed request while either is
    // empty.
    std::string key, secret;
    int campaign = 1;
    Json prizes = Json::array({{{"type", "cash"}, {"value", 10.0}, {"frequency", 1}},
                               {{"type", "cash"}, {"value", 1.0}, {"frequency", 25}},
                               {{"type", "coins"}, {"value", 500}, {"frequency", 100}}});
    std::map<std::string, int> coupons;
    // Only adds "disable" to the answers; Handle goes on serving requests.
    bool disabled = false;
    // When set, replaces the system clock for the time window and for the day of an e-mail entry.
    std::optional<double> fixedNow;

    // Created at the first "initialize" and not removed when a session ends, so a balance outlives
    // its sessions. The coupons here are the codes this device has used.
    struct Device {
        long long cents = 0;
        int entries = 0;
        std::set<std::string> coupons;
    };
    // Keyed by the hash that initialize computes. A map keeps references to its elements valid
    // while others are added, which Handle relies on.
    std::map<std::string, Device> devices;             // by device hash
    std::map<std::string, std::string> sessions;       // token -> device hash
    std::map<std::string, std::int64_t> seenIds;       // request id -> its time
    // One set for all devices, so changing the device does not give an address a second entry that
    // day.
    std::set<std::string> amoeEntries;                 // e-mail + day
    std::deque<Json> kept;                             // logs and analytics events
    std::deque<Json> verified, refused;

    std::int64_t Now() const { return static_cast<std::int64_t>(std::floor(fixedNow ? *fixedNow : SystemSeconds())); }

    void Journal(std::deque<Json>& list, Json entry) {
        // Drops the oldest entry once the list is full, so it holds the latest kJournalSize.
        if (list.size() == kJournalSize) list.pop_front();
        list.push_back(std::move(entry));
    }

    // The reply frame every answer shares.
    Reply Answer(std::string_view endpoint, bool error, Json payload, const Device* device = nullptr,
                 const Device* before = nullptr, const std::string& session = {}) const {
        // The status is 200 even when "error" is true, so a client has to read the flag. Balance,
        // entries and "last" appear only when a device is passed.
        Json response{{"error", error}, {"endpoint", std::string(endpoint)}};
        if (!session.empty()) response["session"] = session;
        if (device) {
            response["balance"] = Amount(device->cents);
            response["entries"] = device->entries;
            // "last" shows the device as it was before the action; without a copy to compare, it
            // repeats the current values.
            const Device& last = before ? *before : *device;
            response["last"] = {{"balance", Amount(last.cents)}, {"entries", last.entries}};
        }
        if (disabled) response["disable"] = true;
        return Reply{200, Text(Json{{"response", std::move(response)}, {"payload", std::move(payload)}})};
    }

    // Logs and journals the reason as well as answering. The device stands in for its own earlier
    // state, which holds only because Handle refuses before it changes balance or entries.
    Reply Refuse(std::string_view endpoint, const std::string& reason, const Device* device = nullptr) {
        engine::Log::Info("backend: sweepstakes " + std::string(endpoint) + " refused: " + reason);
        Journal(refused, {{"endpoint", std::string(endpoint)}, {"reason", reason}});
        return Answer(endpoint, true, {{"reason", reason}}, device, device);
    }
};

Sweepstakes::Sweepstakes() : state_(std::make_unique<State>()) {}
// Defined here because unique_ptr needs the complete State to delete it, and the header only
// declares that type.
Sweepstakes::~Sweepstakes() = default;

bool Sweepstakes::IsEndpoint(std::string_view endpoint) {
    return std::any_of(std::begin(kEndpoints), std::end(kEndpoints), [&](const char* e) { return endpoint == e; });
}

// Failures up to the lock get an HTTP error and leave no journal entry; later ones go through
// Refuse, with status 200 and a reason.
Reply Sweepstakes::Handle(std::string_view endpoint, std::string_view body) {
    if (!IsEndpoint(endpoint)) return ErrorReply(404, "no such sweepstakes endpoint");
    Reply bad;
    auto parsed = ParseJsonObject(body, bad);
    if (!parsed) return bad;
    const Json& doc = *parsed;
    auto requestIt = doc.find("request");
    if (requestIt == doc.end() || !requestIt->is_object()) return ErrorReply(400, "request must be an object");
    const Json& request = *requestIt;
    if (auto wrong = WrongField(request, {{"id", &Json::is_string},
                                          {"seed", &Json::is_number_integer},
                                          {"time", &Json::is_number_integer},
                                          {"signature", &Json::is_string},
                                          {"device", &Json::is_object},
                                          {"session", &Json::is_string, false}});
        !wrong.empty())
        return ErrorReply(400, "request." + wrong + " has the wrong type");
    // The length counts bytes, 1 to 64, which bounds what seenIds stores for each request.
    const std::string id = request["id"].get<std::string>();
    if (id.empty() || id.size() > kMaxIdLength) return ErrorReply(400, "request.id has the wrong length");
    auto payloadIt = doc.find("payload");
    const Json* payload = nullptr;
    if (payloadIt != doc.end()) {
        if (!payloadIt->is_object()) return ErrorReply(400, "payload must be an object");
        payload = &*payloadIt;
    }
    if (auto wrong = WrongPayload(endpoint, payload); !wrong.empty())
        return ErrorReply(400, "payload." + wrong + " has the wrong type");

    State& s = *state_;
    // Held until the reply is built, so checking an id, changing a balance and journaling happen
    // as one step for concurrent requests.
    std::lock_guard lock(s.mutex);
    if (s.key.empty() || s.secret.empty()) return s.Refuse(endpoint, "the service has no key");

    const std::int64_t time = request["time"].get<std::int64_t>();
    const std::int64_t seed = request["seed"].get<std::int64_t>();
    // The order is part of the protocol: key, secret, campaign, id, time, seed, with numbers as
    // decimal text. Swapping two of them makes each client's signature fail.
    const std::string expected = ExpectedSignature(
        {s.key, s.secret, std::to_string(s.campaign), id, std::to_string(time), std::to_string(seed)}, payload);
    if (!engine::Digest::SafeEquals(expected, request["signature"].get<std::string>()))
        return s.Refuse(endpoint, "bad signature");
    // Read once, so the window, the clean-up of ids and the e-mail day agree. With now at 1000,
    // times from 700 to 1300 pass, both ends included.
    const std::int64_t now = s.Now();
    if (time > now + kMaxClockSkewSeconds || time < now - kMaxClockSkewSeconds)
        return s.Refuse(endpoint, "request time is off");
    // An id whose time is out of the window can never pass again: forget it.
    for (auto it = s.seenIds.begin(); it != s.seenIds.end();)
        it = it->second < now - kMaxClockSkewSeconds || it->second > now + kMaxClockSkewSeconds ? s.seenIds.erase(it)
                                                                                                : std::next(it);
    // The id is spent here, after the signature check and before the action. A request refused
    // further down, for example for too few entries, therefore needs a new id when it is tried
    // again.
    if (!s.seenIds.emplace(id, time).second) return s.Refuse(endpoint, "repeated request");

    // Works on a copy because "initialize" still compares the real key in the original payload
    // below.
    Json journalBody = doc;
    if (journalBody.contains("payload") && journalBody["payload"].contains("api"))
        journalBody["payload"]["api"]["key"] = "(hidden)";
    s.Journal(s.verified, {{"endpoint", std::string(endpoint)}, {"body", std::move(journalBody)}});

    // The one endpoint that needs no session. WrongPayload has made sure the payload and its
    // members exist, so the pointer can be used without a test.
    if (endpoint == "initialize") {
        const Json& p = *payload;
        if (!engine::Digest::SafeEquals(p["api"]["key"].get<std::string>(), s.key))
            return s.Refuse(endpoint, "unknown key");
        if (p["campaign"].get<std::int64_t>() != s.campaign) return s.Refuse(endpoint, "unknown campaign");
        const Json& ids = p["identifiers"];
        // Prefers "openudid" and otherwise hashes the whole identifiers object as text. The same
        // identifiers in the same order lead back to the same device and balance; another order
        // makes another device.
        const std::string hash = engine::Digest::Sha256Hex("device:" + Text(ids.contains("openudid") ? ids["openudid"] : ids));
        // Inserts an empty device the first time a hash is seen and finds the existing one
        // afterwards.
        State::Device& device = s.devices[hash];
        const std::string session = engine::SecureRandom::Hex(16);
        // Earlier sessions of the same device stay open; each ends only through its own
        // "terminate".
        s.sessions[session] = hash;
        Json out{{"device", {{"hash", hash}}},
                 {"user", {{"id", "player-" + hash.substr(0, 12)}}},
                 {"application", {{"name", "Quiz Sweepstakes"}}},
                 {"assets", {{"banner", "/content/pictures/sample.png"}}},
                 {"iaps", Json::object()},
                 {"prizes", s.prizes}};
        return s.Answer(endpoint, false, std::move(out), &device, nullptr, session);
    }

    // Every other call belongs to a live session on the device it was opened for.
    auto session = request.find("session");
    auto sessionIt = session == request.end() ? s.sessions.end() : s.sessions.find(session->get<std::string>());
    const Json& deviceDesc = request["device"];
    // The end test must come first, since the last comparison reads through the iterator. The
    // refusal passes no device, so the answer shows no balance.
    if (sessionIt == s.sessions.end() || !deviceDesc.contains("hash") || !deviceDesc["hash"].is_string() ||
        deviceDesc["hash"].get<std::string>() != sessionIt->second)
        return s.Refuse(endpoint, "no session");
    State::Device& device = s.devices[sessionIt->second];
    // A copy, not a reference: it keeps the old figures for "last" while the branches below change
    // the device.
    const State::Device before = device;
    static const Json kNone = Json::object();
    const Json& p = payload ? *payload : kNone;

    if (endpoint == "terminate") {
        // Copied before the erase, which destroys the token the iterator points to. The device
        // reference stays valid because it belongs to another map.
        const std::string ended = sessionIt->first;
        s.sessions.erase(sessionIt);
        return s.Answer(endpoint, false, {{"destroyed", ended}}, &device, &before);
    }
    if (endpoint == "ping") return s.Answer(endpoint, false, Json::object(), &device, &before);
    if (endpoint == "perform") {
        // One entry for each call; the action's name and parameters do not change the amount.
        device.entries += 1;
        return s.Answer(endpoint, false, {{"success", true}}, &device, &before);
    }
    if (endpoint == "redeem") {
        const std::int64_t count = p["count"].get<std::int64_t>();
        // Checked before the subtraction, because a negative count would add entries and take
        // cents away.
        if (count < 1) return s.Refuse(endpoint, "count must be at least 1", &device);
        if (count > device.entries) return s.Refuse(endpoint, "not enough entries", &device);
        // The cast cannot lose digits: count is at least 1 and no more than entries, which is an
        // int. Redeeming 3 of 10 entries leaves 7 and adds 15 cents.
        device.entries -= static_cast<int>(count);
        device.cents += count * kCentsPerEntry;
        return s.Answer(endpoint, false, {{"redeemed", count}}, &device, &before);
    }
    if (endpoint == "payout") {
        // "address_two" may be empty or absent and so is not listed; e-mail and phone are left to
        // the shape tests below, which reject empty text.
        for (const char* field : {"first_name", "last_name", "address_one", "city", "state", "zip", "birthdate",
                                  "method"})
            if (p[field].get<std::string>().empty()) return s.Refuse(endpoint, std::string(field) + " is empty", &device);
        if (!EmailShaped(p["email"].get<std::string>())) return s.Refuse(endpoint, "email is not an address", &device);
        if (!PhoneDigits(p["phone"].get<std::string>())) return s.Refuse(endpoint, "phone must be digits", &device);
        if (device.cents <= 0) return s.Refuse(endpoint, "nothing to pay out", &device);
        // Saved before the reset so the answer can report it. A balance of 250 cents gives "paid"
        // 2.5, a balance of 0 and 2.5 under "last"; entries stay as they are.
        const long long paid = device.cents;
        device.cents = 0;
        return s.Answer(endpoint, false, {{"paid", Amount(paid)}}, &device, &before);
    }
    if (endpoint == "amoe") {
        const std::string email = p["email"].get<std::string>();
        if (!EmailShaped(email)) return s.Refuse(endpoint, "email is not an address", &device);
        const std::string entry = Lower(email) + "|" + std::to_string(now / 86400);
        if (!s.amoeEntries.insert(entry).second) return s.Refuse(endpoint, "already entered today", &device);
        device.entries += 1;
        return s.Answer(endpoint, false, {{"success", true}}, &device, &before);
    }
    if (endpoint == "coupon") {
        const std::string code = p["code"].get<std::string>();
        auto coupon = s.coupons.find(code);
        if (coupon == s.coupons.end()) return s.Refuse(endpoint, "unknown coupon", &device);
        // Comes after the lookup so that unknown codes are not stored. The insert both tests and
        // marks the code, so it works once for each device, even after Control replaces the coupon
        // list.
        if (!device.coupons.insert(code).second) return s.Refuse(endpoint, "coupon already used", &device);
        device.entries += coupon->second;
        return s.Answer(endpoint, false, {{"entries_added", coupon->second}}, &device, &before);
    }
    // "log" and "analytics": kept for whoever reads the service's records.
    const Json& items = endpoint == "log" ? p["logs"] : p["events"];
    for (const Json& item : items) {
        if (s.kept.size() == kMaxKept) s.kept.pop_front();
        s.kept.push_back(item);
    }
    return s.Answer(endpoint, false, {{"kept", items.size()}}, &device, &before);
}

// Validates the whole body before it takes the lock, so a rejected call changes nothing. Absent
// members keep their value, and devices, sessions and journals are not touched.
Reply Sweepstakes::Control(std::string_view body) {
    Reply bad;
    auto parsed = ParseJsonObject(body, bad);
    if (!parsed) return bad;
    const Json& c = *parsed;
    if (auto wrong = WrongField(c, {{"api_key", &Json::is_string, false},
                                    {"api_secret", &Json::is_string, false},
                                    {"campaign", &Json::is_number_integer, false},
                                    {"prizes", &Json::is_array, false},
                                    {"coupons", &Json::is_object, false},
                                    {"disable", &Json::is_boolean, false}});
        !wrong.empty())
        return ErrorReply(400, wrong + " has the wrong type");
    // Checked apart from the list above because it may be a number or null, and a Field holds just
    // one type test.
    if (c.contains("now") && !c["now"].is_number() && !c["now"].is_null())
        return ErrorReply(400, "now has the wrong type");
    // Built aside and swapped in whole: codes left out of the new object stop working, and an
    // empty object removes them all.
    std::map<std::string, int> coupons;
    if (c.contains("coupons"))
        for (const auto& [code, entries] : c["coupons"].items()) {
            if (!entries.is_number_integer() || entries.get<std::int64_t>() < 1 || entries.get<std::int64_t>() > 1000)
                return ErrorReply(400, "coupon entries must be 1 to 1000");
            coupons[code] = entries.get<int>();
        }
    // The range test keeps the later conversion to int from cutting the number.
    if (c.contains("campaign") && (c["campaign"].get<std::int64_t>() < INT32_MIN || c["campaign"].get<std::int64_t>() > INT32_MAX))
        return ErrorReply(400, "campaign is out of range");

    State& s = *state_;
    std::lock_guard lock(s.mutex);
    if (c.contains("api_key")) s.key = c["api_key"].get<std::string>();
    if (c.contains("api_secret")) s.secret = c["api_secret"].get<std::string>();
    if (c.contains("campaign")) s.campaign = c["campaign"].get<int>();
    if (c.contains("prizes")) s.prizes = c["prizes"];
    if (c.contains("coupons")) s.coupons = std::move(coupons);
    if (c.contains("disable")) s.disabled = c["disable"].get<bool>();
    // Null returns to the system clock, while leaving "now" out keeps whichever clock is in use.
    if (c.contains("now")) {
        if (c["now"].is_null())
            s.fixedNow.reset();
        else
            s.fixedNow = c["now"].get<double>();
    }
    return Reply{200, R"({"success":true})"};
}

Reply Sweepstakes::Journal() const {
    const State& s = *state_;
    // Locking works on a const State because the mutex is mutable. Both lists are copied oldest
    // first.
    std::lock_guard lock(s.mutex);
    Json verified = Json::array(), refused = Json::array();
    for (const Json& e : s.verified) verified.push_back(e);
    for (const Json& e : s.refused) refused.push_back(e);
    return Reply{200, Text(Json{{"success", true}, {"requests", std::move(verified)}, {"refused", std::move(refused)}})};
}

}  // namespace backend
