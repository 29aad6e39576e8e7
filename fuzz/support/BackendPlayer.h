#pragma once
// What the back-end targets share: a player to act as, and the check every
// answer must pass.
#include <string>

#include <nlohmann/json.hpp>

#include "backend/Service.h"

namespace hbfuzz {

struct BackendPlayer {
    std::string id;
    std::string session;
};

// A new player from a creation body; a store that cannot create one is a fault.
inline BackendPlayer CreatePlayer(backend::Service& service, const std::string& body) {
    const backend::Reply reply = service.CreateUser(body);
    const auto answer = nlohmann::json::parse(reply.body, nullptr, false);
    if (reply.status != 200 || !answer.is_object() || reply.session.empty()) __builtin_trap();
    return {answer["user"]["id"].get<std::string>(), reply.session};
}

// Every answer is a JSON object with an HTTP status.
inline void CheckReply(const backend::Reply& reply) {
    const auto answer = nlohmann::json::parse(reply.body, nullptr, false);
    if (!answer.is_object()) __builtin_trap();
    if (reply.status < 200 || reply.status > 599) __builtin_trap();
}

}  // namespace hbfuzz
