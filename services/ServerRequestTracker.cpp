#include "services/ServerRequestTracker.h"

#include <memory>

#include "core/app/NotificationCenter.h"
#include "engine/json/Json.h"

void ServerRequestTracker::LogDynamicError(const engine::Json* response) {
    if (!response || !response->is_object()) return;
    auto it = response->find("error_message");
    if (it == response->end()) return;
    NotificationCenter* bus = NotificationCenter::DefaultCenter();
    if (!bus) return;
    // The banner shows text; a message of another shape shows as its JSON.
    auto data = std::make_shared<engine::Json>(engine::Json::object());
    (*data)["e"] = it->is_string() ? it->get<std::string>() : engine::Dump(*it);
    bus->PostNotification(nullptr, "UpdateDynamicLog", std::move(data));
}
