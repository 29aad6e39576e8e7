#pragma once
// Values passed to and from the HTTP client.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post, Put, Delete };

// Why a request ended without an answer. Close to the categories the request
// layer reports to its callers, so that mapping them is one table.
enum class HttpError {
    None,              // an answer arrived (whatever its status)
    NameNotResolved,   // the host name could not be resolved
    ConnectFailed,     // no connection could be made (refused, unreachable)
    SendFailed,        // failure while sending
    ReceiveFailed,     // failure while receiving
    ConnectionClosed,  // the peer closed the connection early (answer cut short or empty)
    TlsCertificate,    // the server certificate is not trusted
    TlsHandshake,      // no secure channel could be set up
    Protocol,          // the server broke the protocol (or redirected to a refused scheme)
    Timeout,           // the request's own time limit expired
    Aborted,           // cancelled by its handle or by the client shutting down
    Other,
};

const char* ToString(HttpMethod method);
const char* ToString(HttpError error);

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    // Sent as given ("User-Agent", "Content-Type", ...).
    HttpHeaders headers;
    // Sent with POST and PUT, and with DELETE when not empty.
    std::string body;
    // Limit for the whole exchange, from connect to the last byte.
    std::chrono::milliseconds timeout{20000};
    // When set, this request trusts a server exactly when the check accepts
    // its leaf certificate (DER), in place of the chain and host name
    // verification; the handshake still proves the server holds the key the
    // certificate names. Called on the worker thread, so it must be
    // thread-safe. A refusal ends the request with HttpError::TlsCertificate.
    // Such a connection is never reused by another request.
    std::function<bool(const std::string& certificateDer)> certificateCheck;
};

struct HttpResponse {
    std::string url;
    int status = 0;  // 0 when no status line arrived
    HttpHeaders headers;
    std::string body;
    HttpError error = HttpError::None;
    std::string errorMessage;  // the transport's own text; never holds headers or bodies

    bool TransportOk() const { return error == HttpError::None; }
    // An answer with a 2xx status.
    bool Succeeded() const { return TransportOk() && status >= 200 && status < 300; }
    // First header of that name, compared without case.
    std::optional<std::string> Header(std::string_view name) const;
};

}  // namespace engine
