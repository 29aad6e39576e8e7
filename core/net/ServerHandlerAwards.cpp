// The award and notice side of the user sync: what an answer's "user" object
// brings besides the record, the persisted award queue and the kept notices.
#include <utility>

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/net/AwardType.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "core/util/D.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "engine/text/Culture.h"
#include "engine/text/DateTime.h"
#include "engine/text/NumberFormat.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/AdsManager.h"
#include "services/AdsUIController.h"

namespace {

constexpr const char* kUpdateVipBar = "UpdatePlayerVIPBar";

// A member's text form: a text as it is, any other value as its JSON text;
// nothing for a missing member or null.
std::optional<std::string> TextOf(const engine::Json& entry, const char* key) {
    // A number or a boolean comes back as its JSON text, so an amount sent as 5 and one sent as
    // "5" are read alike.
    const engine::Json* value = engine::Find(entry, key);
    if (!value || value->is_null()) return std::nullopt;
    return value->is_string() ? value->get<std::string>() : engine::Dump(*value);
}

// Reads with the invariant culture, matching the ToInvariantString that SaveCurrent writes, so the
// device's language cannot change what a stored amount means.
std::optional<engine::Decimal> DecimalOf(const std::string& text) {
    engine::Decimal value;
    if (!engine::Decimal::TryParse(text, value, engine::NumberStyles::Any, engine::Culture::Invariant()))
        return std::nullopt;
    return value;
}

std::optional<int> IntOf(const std::string& text) {
    int value = 0;
    if (!engine::TryParse(text, value, engine::NumberStyles::Any, engine::Culture::Invariant())) return std::nullopt;
    return value;
}

// "True"/"False" in any case, as the stored notices and the back-end write them.
std::optional<bool> BoolOf(const engine::Json& entry, const char* key) {
    const engine::Json* value = engine::Find(entry, key);
    // A missing member counts as false, but a null one is neither boolean nor string and yields
    // nothing, which makes NoticeOf drop the whole notice.
    if (!value) return false;
    if (value->is_boolean()) return value->get<bool>();
    if (!value->is_string()) return std::nullopt;
    std::string text = value->get<std::string>();
    for (char& ch : text) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

// One notice of an answer or of the stored list; nothing when it is unusable.
std::optional<MessageParams> NoticeOf(const engine::Json& entry) {
    if (!entry.is_object()) return std::nullopt;
    // The "ack" member decides whether a notice is usable: without one that ParsePromptType knows,
    // the notice is dropped, whereas a missing "msg" only leaves the text empty.
    auto ack = TextOf(entry, "ack");
    auto prompt = ack ? ParsePromptType(*ack) : std::nullopt;
    auto localize = BoolOf(entry, "loc");
    if (!prompt || !localize) return std::nullopt;
    MessageParams notice;
    notice.Message = TextOf(entry, "msg").value_or("");
    notice.Prompt = *prompt;
    notice.Localize = *localize;
    return notice;
}

std::vector<Award> ReadStoredAwards() {
    std::vector<Award> out;
    // A missing preference reads as an empty list. Anything stored that is not an array gives an
    // empty queue.
    engine::Json stored = engine::ParseJson(engine::PlayerPrefs::GetString(ServerHandler::kAwardsPref, "[]"));
    if (!stored.is_array()) return out;
    for (const engine::Json& entry : stored) {
        if (!entry.is_object()) continue;
        Award award;
        award.id = TextOf(entry, "id").value_or("");
        award.kind = TextOf(entry, "kind").value_or("");
        const std::string amountText = TextOf(entry, "amount").value_or("");
        if (award.kind.find("chances") != std::string::npos &&
            award.kind.find(AwardType::name_change) != std::string::npos) {
            award.text = amountText;
        } else if (auto amount = DecimalOf(amountText)) {
            award.amount = *amount;
        } else {
            continue;  // a damaged entry must not take the rest of the queue with it
        }
        out.push_back(std::move(award));
    }
    return out;
}

}  // namespace

std::string ServerHandler::NewAwardId() {
    const engine::DateTime now = engine::DateTime::Now();
    // Pads month and day only: 3 becomes "03" and 11 stays "11", while the millisecond goes in
    // unpadded.
    auto twoDigits = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return std::to_string(now.Year()) + "-" + twoDigits(now.Month()) + "-" + twoDigits(now.Day()) + "_" +
           std::to_string(now.Millisecond()) + "-" + std::to_string(engine::Random::Shared().Next(0, 999999999));
}

// The pointer leads to the handler's own vector, so it is good only as long as the handler lives.
// A change made through it reaches the preferences only with the next SaveCurrent.
std::vector<Award>* ServerHandler::Awards() {
    ServerHandler* handler = Instance();
    return handler ? &handler->currentAwards : nullptr;
}

void ServerHandler::ParseCurrent() { currentAwards = ReadStoredAwards(); }

// Ids are not compared, so calling this when the stored awards are already in memory would list
// each of them twice.
void ServerHandler::RefreshAwards() {
    for (Award& award : ReadStoredAwards()) currentAwards.push_back(std::move(award));
}

// Rewrites the stored list as a whole from memory, so memory must already hold every award that is
// to be kept.
void ServerHandler::SaveCurrent() {
    engine::Json list = engine::Json::array();
    for (const Award& award : currentAwards)
        list.push_back(
            engine::Json{{"id", award.id}, {"amount", award.amount.ToInvariantString()}, {"kind", award.kind}});
    engine::PlayerPrefs::SetString(kAwardsPref, engine::Dump(list));
    engine::PlayerPrefs::Save();
}

// Saves at once because ProcessAwards starts by reloading the stored queue; an award held only in
// memory would vanish with the next answer that brings awards.
void ServerHandler::AddAward(Award award) {
    currentAwards.push_back(std::move(award));
    SaveCurrent();
}

// Hands CashAward a copy, since the entry found here is erased from the queue while that call is
// still running. An unknown id does nothing.
void ServerHandler::CashOutAward(const std::string& id) {
    for (const Award& award : currentAwards)
        if (award.id == id) return CashAward(Award(award));
}

void ServerHandler::CashAward(const Award& award) {
    for (auto it = currentAwards.begin(); it != currentAwards.end(); ++it) {
        if (it->id != award.id) continue;
        // Copied before the grant, because a listener that adds an award can make the vector
        // reallocate and leave both the iterator and the caller's reference dangling.
        const Award taken = *it;
        RewardPlayer(taken.kind, taken.amount, "Award");
        // Found again: the grant may have changed the queue (a listener adding an award).
        for (auto again = currentAwards.begin(); again != currentAwards.end(); ++again)
            if (again->id == taken.id) {
                // Erasing ends the inner loop at once, as the iterator is no longer valid
                // afterwards. Only one entry goes, even if another has the same id.
                currentAwards.erase(again);
                break;
            }
        SaveCurrent();
        return;
    }
}

// An answer without "awards" leaves the queue untouched. Otherwise the stored queue is the base,
// the usable entries are appended to it, and the result is saved once at the end.
void ServerHandler::ProcessAwards(const engine::Json& user) {
    const engine::Json* list = engine::Find(user, "awards");
    if (!list) return;
    ParseCurrent();
    if (list->is_array())
        for (const engine::Json& entry : *list) {
            // Entries that are not objects are passed over silently; objects that cannot be used
            // are logged through Skip.
            if (!entry.is_object()) continue;
            std::optional<Award> award = ReadArrival(entry);
            if (award) currentAwards.push_back(std::move(*award));
        }
    SaveCurrent();
}

// Some kinds take effect here, on arrival: name, level, purchase total and ad removal. Every
// usable entry is also returned for the queue, where CashAward grants it later.
std::optional<Award> ServerHandler::ReadArrival(const engine::Json& entry) {
    Award award;
    award.kind = TextOf(entry, "kind").value_or("");
    const std::string amountText = TextOf(entry, "amount").value_or("");
    ::Player* player = Player();
    const std::string& kind = award.kind;

    // Every amount is read before any effect, so an unusable entry changes nothing.
    if (kind == AwardType::name_change) {
        // The new name comes in "contents", not in "amount". Without a player it is not applied,
        // but the award is still queued.
        auto name = TextOf(entry, "contents");
        if (!name) return Skip(entry, "no contents");
        if (player) player->Properties().SetProfileName(*name);
        award.text = *name;
    } else if (kind == AwardType::zoo_tiles) {
        // Queued without an amount.
    } else if (kind == AwardType::level || kind == AwardType::total_purchase) {
        // The whole number drives the effect and the decimal goes into the queued award, so both
        // readings must succeed before anything changes.
        auto whole = IntOf(amountText);
        auto amount = DecimalOf(amountText);
        if (!whole || !amount) return Skip(entry, "amount is not a whole number");
        award.amount = *amount;
        if (kind == AwardType::level) {
            MetaGameBehavior::Current().SetPlayerLevel(*whole);
        } else {
            // The amount is in hundredths: 499 sets the total to 4.99. It replaces the old total
            // instead of adding to it, and is set before the ads code and the bar are told, so
            // they can read the new value.
            if (player) player->total_purchased = static_cast<float>(*whole / 100.0);
            if (AdsUIController* ads = AdsUIController::Instance()) ads->HandlePurchase();
            if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
                bus->PostNotification(this, kUpdateVipBar);
        }
    } else {
        auto amount = DecimalOf(amountText);
        if (!amount) return Skip(entry, "amount is not a number");
        award.amount = *amount;
        // Comes after the amount check, so an ad-removal entry without a readable amount changes
        // nothing.
        if (kind == AwardType::no_ads) AdsManager::HandlePurchase();
    }
    // An "id" in the entry is not read; each arrival gets a fresh local one, which is what
    // CashOutAward later looks for.
    award.id = NewAwardId();
    return award;
}

// Returns the empty result itself, so ReadArrival can log and leave in one statement. The full
// entry goes into the log.
std::optional<Award> ServerHandler::Skip(const engine::Json& entry, const char* why) {
    D::LogClientError("ServerHandler.ProcessAwards(). Skipped an award (" + std::string(why) + "): " +
                          engine::Dump(entry),
                      "default", this);
    return std::nullopt;
}

// Only kind and amount are carried over; the id of the given award is dropped and ReadArrival
// draws a new one.
void ServerHandler::HackAGoddamnAward(const Award& award) {
    engine::Json entry = engine::Json::object();
    entry["kind"] = award.kind;
    entry["amount"] = award.amount.ToInvariantString();
    ProcessAwards(engine::Json{{"awards", engine::Json::array({entry})}});
}

// Adds to the notices already in memory without looking for duplicates. Unusable entries are left
// out without a log line.
void ServerHandler::ProcessMessages(const engine::Json& user) {
    const engine::Json* list = engine::Find(user, "notices");
    if (!list || !list->is_array()) return;
    for (const engine::Json& entry : *list)
        if (auto notice = NoticeOf(entry)) _ParsedMessages.push_back(std::move(*notice));
    SaveMessages();
}

// Writes the complete list in memory over the stored one, so RestoreAwardsAndNotices has to run
// before the first new notice, or the older stored ones would be overwritten.
void ServerHandler::SaveMessages() {
    engine::Json stored = engine::Json::array();
    for (const MessageParams& notice : _ParsedMessages)
        stored.push_back(engine::Json{
            {"msg", notice.Message}, {"ack", std::string(PromptTypeName(notice.Prompt))}, {"loc", notice.Localize}});
    engine::PlayerPrefs::SetString(kMessagesPref, engine::Dump(stored));
    engine::PlayerPrefs::Save();
}

// Both halves append to what is in memory, so a second call would double the awards and the
// notices.
void ServerHandler::RestoreAwardsAndNotices() {
    RefreshAwards();
    // The stored notices stay stored: a run without new ones must not lose them.
    engine::Json stored = engine::ParseJson(engine::PlayerPrefs::GetString(kMessagesPref, "[]"));
    // The awards are already restored at this point, so a damaged notice list does not cost the
    // player the queue.
    if (!stored.is_array()) return;
    for (const engine::Json& entry : stored)
        if (auto notice = NoticeOf(entry)) _ParsedMessages.push_back(std::move(*notice));
}
