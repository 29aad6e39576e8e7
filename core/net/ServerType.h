#pragma once

namespace harbrook::net {

// Which base address a request goes to.
enum class ServerType {
    GAME_SERVER = 0,   // ServerURL
    ADMIN_SERVER = 1,  // adminServerURL
};

}  // namespace harbrook::net
