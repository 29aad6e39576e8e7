#pragma once
// Watches the back-end's answers. Every answer of the request layer passes
// here before its caller sees it.
#include "engine/json/JsonFwd.h"

class ServerRequestTracker {
public:
    // An answer that carries "error_message" posts "UpdateDynamicLog" with
    // {"e": that message}, for the debug banner. Null answers carry nothing.
    static void LogDynamicError(const engine::Json* response);
};
