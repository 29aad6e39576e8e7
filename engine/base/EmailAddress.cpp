/*
 * Checks an address by splitting it at its single "@" and scanning each side by its own rules. The
 * result is a plain yes or no, and nothing is trimmed or changed.
 */
#include "engine/base/EmailAddress.h"

namespace engine {
namespace {

// Compares plain ASCII ranges, so the locale has no effect and accented letters fail.
bool IsAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool IsLocalChar(char c) {
    if (IsAlnum(c)) return true;
    for (char s : std::string_view("!#$%&'*+/=?^_`{|}~-"))
        if (c == s) return true;
    return false;
}

// A one-character label passes, as its first and last character are the same; "a-" and an empty
// label fail.
bool IsLabel(std::string_view label) {
    if (label.empty() || !IsAlnum(label.front()) || !IsAlnum(label.back())) return false;
    for (char c : label)
        if (!IsAlnum(c) && c != '-') return false;
    return true;
}

}  // namespace

bool EmailAddress::IsValid(std::string_view text) {
    if (text.empty() || text.size() > kMaxLength) return false;
    const size_t at = text.find('@');
    if (at == std::string_view::npos || text.find('@', at + 1) != std::string_view::npos) return false;
    const std::string_view local = text.substr(0, at), domain = text.substr(at + 1);
    // Runs joined by single dots: no dot first, last or twice in a row.
    if (local.empty() || local.front() == '.' || local.back() == '.') return false;
    for (size_t i = 0; i < local.size(); ++i) {
        if (local[i] == '.') {
            // Reading i + 1 stays in range because a local part ending in a dot was refused above.
            if (local[i + 1] == '.') return false;
        } else if (!IsLocalChar(local[i])) {
            return false;
        }
    }
    size_t labels = 0, start = 0;
    for (;;) {
        const size_t dot = domain.find('.', start);
        if (!IsLabel(domain.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start)))
            return false;
        ++labels;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return labels >= 2;
}

}  // namespace engine
