#pragma once
// The display settings of one live-event type on the event buttons: the type
// it applies to and the event's picture. The main title packages the list of
// its event types under its config folder.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonFwd.h"

namespace engine::render {
struct Sprite;
}

struct CVNGameEventEcon {
    using Picture = std::shared_ptr<const engine::render::Sprite>;

    std::string eventName;
    Picture eventSprite;

    static constexpr const char* kResourceName = "config/CVNGameEventEcon";
    // The running title's packaged list.
    static std::string DefaultPath();
    // Entries of {"events": [{"eventName", "eventSprite": resource path}]}; an
    // entry without a name is skipped and reported in `problems` (may be null).
    static std::vector<CVNGameEventEcon> FromJson(const engine::Json& json, std::vector<std::string>* problems);
    // Empty when the resource is missing or unreadable (logged).
    static std::vector<CVNGameEventEcon> Load(std::string_view resourcePath);
};
