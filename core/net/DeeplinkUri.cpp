/*
 * Splits a deep-link address into scheme, host, path and query. The constructor tries the strict
 * ParseStandard first and falls back to the lenient ParseCustom, or goes straight to the latter
 * when asked. The two fill the same fields but differ in detail: the custom way keeps letter case
 * and puts the host into the path as well.
 */
#include "core/net/DeeplinkUri.h"

#include <cctype>
#include <vector>

#include "engine/base/Log.h"

namespace {

std::string Lower(std::string s) {
    // The cast matters because tolower is undefined for negative values, which a signed char holds
    // for bytes above 127.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

DeeplinkUri::DeeplinkUri(const std::string& text, bool customOnly) {
    if (!customOnly) {
        // ParseStandard writes the fields only after its last check, so a failed try leaves them
        // empty for ParseCustom.
        valid_ = normalUri = ParseStandard(text);
        if (valid_) return;
        engine::Log::Info(text + " could not be parsed as normal URI, trying the custom way");
    }
    valid_ = ParseCustom(text);
}

// scheme "://" authority [path] ["?" query] ["#" fragment], with an
// alphanumeric-plus scheme and a host free of spaces.
bool DeeplinkUri::ParseStandard(const std::string& text) {
    const size_t mark = text.find("://");
    if (mark == std::string::npos || mark == 0) return false;
    const std::string s = text.substr(0, mark);
    if (!std::isalpha(static_cast<unsigned char>(s[0]))) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    for (char c : text)
        if (static_cast<unsigned char>(c) <= ' ') return false;
    std::string rest = text.substr(mark + 3);
    // The fragment goes first, so a "?" behind "#" never counts as a query: "h/p#a?b" leaves
    // "h/p". Cutting the query next keeps its slashes out of the path.
    if (auto hash = rest.find('#'); hash != std::string::npos) rest.resize(hash);
    std::string q;
    if (auto qm = rest.find('?'); qm != std::string::npos) {
        q = rest.substr(qm);
        rest.resize(qm);
    }
    const size_t slash = rest.find('/');
    std::string authority = rest.substr(0, slash);
    std::string path = slash == std::string::npos ? "/" : rest.substr(slash);
    // Drops user information up to the last "@", so "u@h" gives the host "h".
    if (auto at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    // "shop:80" becomes "shop", while a port with a non-digit fails the parse. An authority with
    // "]" is left whole, as its colons may belong to a bracketed IPv6 address.
    if (auto colon = authority.rfind(':'); colon != std::string::npos && authority.find(']') == std::string::npos) {
        const std::string port = authority.substr(colon + 1);
        for (char c : port)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        authority.resize(colon);
    }
    if (authority.empty()) return false;
    scheme = Lower(s);
    host = Lower(authority);
    query = q == "?" ? std::string() : q;
    absolutePath = path;
    return true;
}

bool DeeplinkUri::ParseCustom(const std::string& text) {
    const size_t mark = text.find("://");
    if (mark == std::string::npos) {
        engine::Log::Error(text + " could not be parsed in any way imaginable");
        return false;
    }
    scheme = text.substr(0, mark);
    const std::vector<std::string> segments = SplitLinkText(text.substr(mark + 3), '/');
    if (segments.size() == 1) {
        const std::string& only = segments[0];
        const size_t qm = only.find('?');
        host = only.substr(0, qm);
        if (qm != std::string::npos) query = only.substr(qm);
    } else {
        // For "a/b?x=1" after the mark, the host is "a", the query "?x=1" and the path "/a/b/". A
        // single segment, by contrast, leaves the path empty.
        host = segments.front();
        std::vector<std::string> parts = segments;
        std::string& last = parts.back();
        if (auto qm = last.find('?'); qm != std::string::npos) {
            query = last.substr(qm);
            last.resize(qm);
        }
        std::string joined;
        for (size_t i = 0; i < parts.size(); ++i) joined += (i ? "/" : "") + parts[i];
        absolutePath = "/" + joined + "/";
    }
    return true;
}

std::vector<std::string> SplitLinkText(const std::string& text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    // Running one step past the end pushes the last piece too: "a//b" gives "a", "" and "b". Empty
    // text gives one empty piece, so ParseCustom can take the first segment without a check.
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == sep) {
            out.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return out;
}
