/*
 * Connects HTTP routes to an AutomatedTests object: two POST routes take in events and
 * screenshots, and a separate set under /test/ reads and clears them. Each handler goes through
 * hooks.wrap and answers through hooks.send, so the caller decides how requests are guarded and
 * replies written. The handlers keep a reference to `tests`, which must outlive the server, but
 * their own copy of the hooks.
 */
#include "backend/AutomatedTestRoutes.h"

#include "backend/AutomatedTests.h"

namespace backend {

void AddAutomatedTestRoutes(httplib::Server& http, AutomatedTests& tests, const AutomatedTestHooks& hooks) {
    http.Post(AutomatedTests::kEventsPath, hooks.wrap([&tests, hooks](const httplib::Request& req, httplib::Response& res) {
        hooks.send(res, tests.AddEvents(hooks.session(req), req.body));
    }));
    http.Post(AutomatedTests::kScreenshotsPath,
              hooks.wrap([&tests, hooks](const httplib::Request& req, httplib::Response& res) {
                  // Any other body gets status 400 before the form is read.
                  if (!req.is_multipart_form_data())
                      return hooks.send(res, ErrorReply(400, "the screenshot must come as a multipart form"));
                  AutomatedTests::ScreenshotForm form;
                  // Repeated parts: the first one counts.
                  for (const auto& [name, part] : req.files) {
                      if (name == "fileUpload") {
                          // Tested by a flag, not by the bytes, so an empty first file still
                          // counts as the file.
                          if (form.hasFile) continue;
                          form.hasFile = true;
                          form.fileName = part.filename;
                          form.contentType = part.content_type;
                          form.bytes = part.content;
                      } else if (part.filename.empty() && !form.fields.count(name)) {
                          // Only parts without a file name become fields; a file under another
                          // name is left out.
                          form.fields[name] = part.content;
                      }
                  }
                  hooks.send(res, tests.AddScreenshot(hooks.session(req), form));
              }));
}

// Kept apart from the upload routes, so a caller can add those without these. No session is passed
// on here: reading and clearing cover the whole store.
void AddAutomatedTestControl(httplib::Server& http, AutomatedTests& tests, const AutomatedTestHooks& hooks) {
    http.Get("/test/automated_tests/events", hooks.wrap([&tests, hooks](const httplib::Request&, httplib::Response& res) {
        hooks.send(res, tests.Events());
    }));
    http.Delete("/test/automated_tests/events",
                hooks.wrap([&tests, hooks](const httplib::Request&, httplib::Response& res) {
                    hooks.send(res, tests.ClearEvents());
                }));
    http.Get("/test/automated_tests/screenshots",
             hooks.wrap([&tests, hooks](const httplib::Request&, httplib::Response& res) {
                 hooks.send(res, tests.Screenshots());
             }));
    http.Delete("/test/automated_tests/screenshots",
                hooks.wrap([&tests, hooks](const httplib::Request&, httplib::Response& res) {
                    hooks.send(res, tests.ClearScreenshots());
                }));
}

}  // namespace backend
