#pragma once
// The HTTP face of the test-automation records (see AutomatedTests.h), on the
// main listener and on the TLS listener of its own.
#include <httplib.h>

#include <functional>
#include <string>

#include "backend/Service.h"

namespace backend {

class AutomatedTests;

struct AutomatedTestHooks {
    // The request's session token.
    std::function<std::string(const httplib::Request&)> session;
    // Writes a reply (status, JSON body).
    std::function<void(httplib::Response&, const Reply&)> send;
    // Wraps a handler: the journal on the main listener, test control's
    // loopback check for the control routes.
    std::function<httplib::Server::Handler(httplib::Server::Handler)> wrap;
};

// POST /api/automated_tests/events and /api/automated_tests/screenshots.
void AddAutomatedTestRoutes(httplib::Server& http, AutomatedTests& tests, const AutomatedTestHooks& hooks);
// GET and DELETE /test/automated_tests/events and /test/automated_tests/screenshots.
void AddAutomatedTestControl(httplib::Server& http, AutomatedTests& tests, const AutomatedTestHooks& hooks);

}  // namespace backend
