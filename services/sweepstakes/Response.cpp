/*
 * Copies the two objects of a raw reply and reads typed fields out of the copies, so nothing
 * points into the raw reply afterwards. Fields that are missing or of the wrong kind come out as
 * none or keep the member's default.
 */
#include "services/sweepstakes/Response.h"

#include "engine/json/Json.h"
#include "services/sweepstakes/ReplyValues.h"

namespace harbrook::sweepstakes {
namespace {

// Null for a non-object as well as for a missing key, so callers need one test. The result points
// into `object` and lasts only as long as it does.
const engine::Json* Member(const engine::Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::optional<std::string> Text(const engine::Json* value) {
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

// A flag as the service writes it: true/false, or a number (not 0).
std::optional<bool> Flag(const engine::Json* value) {
    if (!value) return std::nullopt;
    if (value->is_boolean()) return value->get<bool>();
    if (value->is_number()) return value->get<double>() != 0.0;
    // Text such as "false" is no flag, so the member keeps its default.
    return std::nullopt;
}

}  // namespace

Response::Response(const engine::Json* raw)
    : payload_(std::make_shared<engine::Json>(engine::Json::object())),
      response_(std::make_shared<engine::Json>(engine::Json::object())) {
    // Both objects exist by now, so payload() and Security() work even without a reply, where
    // enabled stays false and error true.
    if (!raw) return;
    enabled = true;
    if (const engine::Json* p = Member(*raw, "payload"); p && p->is_object()) *payload_ = *p;
    if (const engine::Json* r = Member(*raw, "response"); r && r->is_object()) *response_ = *r;
    const engine::Json& r = *response_;

    if (auto disable = Flag(Member(r, "disable"))) enabled = !*disable;
    if (auto flag = Flag(Member(r, "error"))) error = *flag;
    endpoint = Text(Member(r, "endpoint"));
    if (const engine::Json* v = Member(r, "balance")) balance = detail::Money(*v);
    if (const engine::Json* v = Member(r, "entries")) entries = detail::WholeNumber(*v);
    if (const engine::Json* last = Member(r, "last"); last && last->is_object()) {
        if (const engine::Json* v = Member(*last, "balance")) lastBalance = detail::Money(*v);
        if (const engine::Json* v = Member(*last, "entries")) lastEntries = detail::WholeNumber(*v);
    }
    // This is the endpoint named in the reply; a reply that names none compares unequal and hands
    // out neither value.
    if (endpoint == "initialize") {
        session = Text(Member(r, "session"));
        if (const engine::Json* device = Member(*payload_, "device")) deviceHash = Text(Member(*device, "hash"));
    }
}

}  // namespace harbrook::sweepstakes
