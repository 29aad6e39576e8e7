#include "engine/net/Http.h"

#include <strings.h>

namespace engine {

const char* ToString(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get: return "GET";
        case HttpMethod::Post: return "POST";
        case HttpMethod::Put: return "PUT";
        case HttpMethod::Delete: return "DELETE";
    }
    return "GET";
}

const char* ToString(HttpError error) {
    switch (error) {
        case HttpError::None: return "None";
        case HttpError::NameNotResolved: return "NameNotResolved";
        case HttpError::ConnectFailed: return "ConnectFailed";
        case HttpError::SendFailed: return "SendFailed";
        case HttpError::ReceiveFailed: return "ReceiveFailed";
        case HttpError::ConnectionClosed: return "ConnectionClosed";
        case HttpError::TlsCertificate: return "TlsCertificate";
        case HttpError::TlsHandshake: return "TlsHandshake";
        case HttpError::Protocol: return "Protocol";
        case HttpError::Timeout: return "Timeout";
        case HttpError::Aborted: return "Aborted";
        case HttpError::Other: return "Other";
    }
    return "Other";
}

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (key.size() == name.size() && ::strncasecmp(key.data(), name.data(), name.size()) == 0) return value;
    }
    return std::nullopt;
}

}  // namespace engine
