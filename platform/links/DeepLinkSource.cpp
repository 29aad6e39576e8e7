/*
 * Turns opened links into queued action texts and keeps them until the game reports them used.
 * InjectUrl and InjectAction append to one queue, GetAction shows its front without removing it,
 * and NotifyConsumed takes an entry out by identifier. The deferred attribution link is held apart
 * from that queue.
 */
#include "platform/links/DeepLinkSource.h"

#include <nlohmann/json.hpp>

#include "engine/crypto/Encoding.h"

namespace platform {
namespace {

using nlohmann::json;

// Splits before unescaping, so an escaped "&" or "=" stays inside its key or value. The first of
// two equal keys wins: "a=1&a=2&b" gives a = "1" and b = "".
json QueryParameters(const std::string& query) {
    json params = json::object();
    size_t start = 0;
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        std::string piece = query.substr(start, end - start);
        if (!piece.empty()) {
            size_t eq = piece.find('=');
            std::string key = engine::Encoding::UrlUnescape(piece.substr(0, eq), true);
            std::string value = eq == std::string::npos ? "" : engine::Encoding::UrlUnescape(piece.substr(eq + 1), true);
            if (!key.empty() && !params.contains(key)) params[key] = value;
        }
        start = end + 1;
    }
    return params;
}

}  // namespace

std::string DeepLinkSource::GetAction() const { return pending_.empty() ? std::string() : pending_.front().text; }

void DeepLinkSource::NotifyConsumed(const std::string& identifier) {
    // Recorded even when no pending entry matches.
    consumed_.push_back(identifier);
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (it->identifier == identifier) {
            pending_.erase(it);
            return;
        }
    }
}

void DeepLinkSource::SendDeferredLinkToAttribution() {
    if (deferredLink_.empty() || !deferredHandler_) return;
    // Taken out before the call, so a handler that calls back in finds no link and cannot send it
    // twice.
    std::string link = std::move(deferredLink_);
    deferredLink_.clear();
    deferredHandler_(link);
}

bool DeepLinkSource::InjectUrl(const std::string& url) {
    const size_t sep = url.find("://");
    if (sep == std::string::npos || sep == 0) return false;
    const std::string scheme = url.substr(0, sep);
    std::string rest = url.substr(sep + 3);
    std::string query;
    if (size_t q = rest.find('?'); q != std::string::npos) {
        query = rest.substr(q + 1);
        rest.resize(q);
    }
    if (size_t f = query.find('#'); f != std::string::npos) query.resize(f);
    std::string host = rest.substr(0, rest.find('/'));
    std::string path = host.size() < rest.size() ? rest.substr(host.size()) : std::string();
    std::string action;
    if (scheme == "http" || scheme == "https") {
        // For the path "/shop/item" a is 1 and the next slash is at 5, giving "shop". Without a
        // second slash the count is huge and substr stops at the end.
        size_t a = path.find_first_not_of('/');
        if (a != std::string::npos) action = path.substr(a, path.find('/', a) - a);
    } else {
        action = host;
    }
    const std::string id = "link-" + std::to_string(nextId_++);
    json j = {{"identifier", id}, {"action", action}, {"parameters", QueryParameters(query)}};
    // A link's query may decode to bytes that are no UTF-8; they are replaced, not thrown on.
    pending_.push_back({id, j.dump(-1, ' ', false, json::error_handler_t::replace)});
    return true;
}

void DeepLinkSource::InjectAction(const std::string& text) {
    std::string id;
    // Text that is not JSON is still queued, with an empty identifier.
    auto j = json::parse(text, nullptr, false);
    if (j.is_object() && j.contains("identifier") && j["identifier"].is_string()) id = j["identifier"];
    pending_.push_back({id, text});
}

}  // namespace platform
