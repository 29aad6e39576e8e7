/*
 * Checks the body of a notification test call and keeps a bounded log of test calls. Parsing stops
 * at the first failing check, whose 400 reply is the one the caller sees; the log stores what it
 * is given, under its own lock.
 */
#include "backend/Hacks.h"

#include "backend/JsonBody.h"

namespace backend {
namespace {

// The player-naming key's value: a non-empty text, or none with the 400 reply.
std::optional<std::string> NamedPlayer(const nlohmann::ordered_json& body, const char* key, Reply& error) {
    // The key must already be present: the const operator[] does not insert, and a missing key is
    // undefined behaviour. The caller tests contains() first.
    const auto& value = body[key];
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        error = ErrorReply(400, std::string("\"") + key + "\" must be a non-empty text");
        return std::nullopt;
    }
    return value.get<std::string>();
}

}  // namespace

std::optional<NotificationHack> ParseNotificationHack(std::string_view body, Reply& error) {
    auto request = ParseJsonObject(body, error);
    if (!request) return std::nullopt;
    auto valid = request->find("valid");
    if (valid == request->end() || !valid->is_string()) {
        error = ErrorReply(400, "\"valid\" must be a text");
        return std::nullopt;
    }
    // Equal flags mean both keys or neither, so one comparison rejects both cases.
    const bool byId = request->contains("user_id"), bySupport = request->contains("support");
    if (byId == bySupport) {
        error = ErrorReply(400, "name the player by \"user_id\" or by \"support\"");
        return std::nullopt;
    }
    NotificationHack hack;
    if (byId) {
        auto id = NamedPlayer(*request, "user_id", error);
        if (!id) return std::nullopt;
        hack.userId = std::move(*id);
    } else {
        auto support = NamedPlayer(*request, "support", error);
        if (!support) return std::nullopt;
        // Set only here, because a new NotificationHack already defaults to Game.
        hack.server = NotificationHack::Server::Admin;
        hack.support = std::move(*support);
    }
    return hack;
}

void HackLog::Add(Entry entry) {
    std::lock_guard lock(mutex_);
    // At the cap the oldest entry goes before the new one arrives, so the log holds the latest
    // kMaxEntries calls.
    if (entries_.size() == kMaxEntries) entries_.erase(entries_.begin());
    entries_.push_back(std::move(entry));
}

nlohmann::ordered_json HackLog::List() const {
    std::lock_guard lock(mutex_);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Entry& e : entries_) {
        nlohmann::ordered_json item{{"kind", e.kind}, {"server", e.server}, {"player_id", e.playerId}};
        item["cleared"] = e.cleared ? nlohmann::ordered_json(*e.cleared) : nlohmann::ordered_json();
        list.push_back(std::move(item));
    }
    return list;
}

}  // namespace backend
