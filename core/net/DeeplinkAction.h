#pragma once
// One received deep-link action: its queue key, the payload as received and
// decoded, and the extra parameters of a wrapped action.
#include <optional>
#include <string>

#include "core/net/DeeplinkActionState.h"
#include "engine/json/Json.h"

class DeeplinkAction {
public:
    DeeplinkAction() = default;
    // A JSON object with "identifier", "action" and "parameters", or a bare
    // encoded payload. The payload is decoded from parameters "g", else "c",
    // else the action.
    explicit DeeplinkAction(const std::string& text);

    // Takes `text` as the decoded payload as it is.
    void ForceJson(const std::string& text);
    bool HasDecodedAction() const { return !decodedAction.empty(); }
    bool HasParameters() const { return parameters.is_object() && !parameters.empty(); }
    std::string ToString() const;

    // Standard Base64 of the UTF-8 bytes under URL escaping, and back.
    static std::string Base64ForUrlEncode(const std::string& text);
    // Empty when the text does not decode (logged).
    static std::string Base64ForUrlDecode(const std::string& text);
    static std::optional<std::string> TryBase64ForUrlDecode(const std::string& text);

    DeeplinkActionState state = DeeplinkActionState::Enqueued;
    std::string identifier;
    std::string encodedAction;
    std::string decodedAction;
    engine::Json parameters = engine::Json::object();
    std::string source;
    bool forcedJson = false;
};
