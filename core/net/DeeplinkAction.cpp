/*
 * Turns received link text into an action, decoding its payload in the constructor. A JSON object
 * supplies the key, the payload and extra parameters; any other text is taken whole as the
 * payload. A payload that fails to decode leaves decodedAction empty, which HasDecodedAction
 * reports as false.
 */
#include "core/net/DeeplinkAction.h"
#include "engine/json/Json.h"

#include "engine/base/Log.h"
#include "engine/crypto/Encoding.h"

namespace {
std::string TextOf(const engine::Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return {};
    // A number, list or object is kept as its JSON text.
    return engine::Dump(v);
}
}  // namespace

DeeplinkAction::DeeplinkAction(const std::string& text) {
    // Parsing without exceptions gives a discarded value for bad JSON, which is not an object, so
    // a bare encoded payload takes the else branch.
    const engine::Json parsed = engine::Json::parse(text, nullptr, false);
    if (parsed.is_object()) {
        if (auto it = parsed.find("identifier"); it != parsed.end()) identifier = TextOf(*it);
        if (auto it = parsed.find("action"); it != parsed.end()) encodedAction = TextOf(*it);
        if (auto it = parsed.find("parameters"); it != parsed.end() && it->is_object()) parameters = *it;
    } else {
        encodedAction = text;
    }
    // This local hides the member of the same name, which the constructor leaves empty.
    std::string source = encodedAction;
    if (parameters.contains("g"))
        source = TextOf(parameters["g"]);
    else if (parameters.contains("c"))
        source = TextOf(parameters["c"]);
    if (source.empty()) return;
    if (auto decoded = TryBase64ForUrlDecode(source))
        decodedAction = *decoded;
    else
        engine::Log::Warning("DeeplinkAction. All good but unable to parse " + source);
}

void DeeplinkAction::ForceJson(const std::string& text) {
    decodedAction = text;
    forcedJson = true;
    engine::Log::Warning("DeeplinkAction. Forcing Json: " + text);
}

std::string DeeplinkAction::ToString() const {
    return "DeeplinkAction: identifier=" + identifier + " state=" +
           (state == DeeplinkActionState::Enqueued ? "Enqueued" : "Processing") +
           " hasDecodedAction=" + (HasDecodedAction() ? "True" : "False") + " encodedAction=" + encodedAction +
           " decodedAction=" + decodedAction + " parameters=" + engine::Dump(parameters);
}

std::string DeeplinkAction::Base64ForUrlEncode(const std::string& text) {
    // Base64 can contain +, / and =, which have their own meaning in a URL, so the result is
    // escaped.
    return engine::Encoding::UrlEscape(engine::Encoding::Base64Encode(text));
}

std::optional<std::string> DeeplinkAction::TryBase64ForUrlDecode(const std::string& text) {
    auto bytes = engine::Encoding::Base64Decode(engine::Encoding::UrlUnescape(text));
    return bytes;
}

std::string DeeplinkAction::Base64ForUrlDecode(const std::string& text) {
    auto decoded = TryBase64ForUrlDecode(text);
    if (!decoded) {
        engine::Log::Warning("DeeplinkAction. All good but unable to parse " + text);
        return {};
    }
    return *decoded;
}
