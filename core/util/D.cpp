/*
 * Writes developer log lines that pass a static list of filters. The filtered calls test the list
 * before they build the line, then hand it to one shared output step that picks the log level.
 * Client errors skip the list and go straight to the error log.
 */
#include "core/util/D.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/text/Format.h"

// While this is empty, the filtered calls write nothing; the entry "all" lets every filter
// through.
std::vector<std::string> D::typeList;

namespace {
// Filter "net", developer "dev" and the strings "a", "" and "b" give "net : dev : ab"; the strings
// are joined without a separator.
std::string Line(std::string_view filter, std::string_view developer, const std::vector<std::string>& strings) {
    std::string line;
    line.append(filter).append(" : ").append(developer).append(" : ");
    for (const auto& s : strings)
        if (!s.empty()) line += s;
    return line;
}
}  // namespace

void D::LogClientError(std::string_view developer, std::string_view filter, const engine::Object* /*context*/,
                       const std::vector<std::string>& strings) {
    engine::Log::Error(Line(filter, developer, strings));
}

bool D::allow(std::string_view filter) {
    return std::any_of(typeList.begin(), typeList.end(),
                       [&](const std::string& t) { return t == "all" || t == filter; });
}

void D::Log(std::string_view developer, std::string_view filter, std::string_view visualType,
            const engine::Object* context, const std::vector<std::string>& strings) {
    if (!allow(filter)) return;
    LogOut(Line(filter, developer, strings), visualType, context);
}

void D::LogB(std::string_view developer, std::string_view filter, bool show, std::string_view visualType,
             const engine::Object* context, const std::vector<std::string>& strings) {
    if (!show) return;
    Log(developer, filter, visualType, context, strings);
}

void D::LogF(std::string_view developer, std::string_view filter, std::string_view visualType,
             const engine::Object* context, std::string_view formatString, const std::vector<std::string>& strings) {
    // Tested first so that a blocked filter costs no formatting.
    if (!allow(filter)) return;
    std::vector<engine::FormatArg> args(strings.begin(), strings.end());
    std::string text = engine::FormatList(engine::Culture::Current(), formatString, args.data(), args.size());
    LogOut(Line(filter, developer, {text}), visualType, context);
}

void D::LogC(std::string_view developer, std::string_view filter, std::string_view visualType,
             const engine::Object* context, const std::function<std::string()>& text) {
    // The callback runs only for an allowed filter, so it must not do work that the program relies
    // on.
    if (!allow(filter)) return;
    LogOut(Line(filter, developer, {text ? text() : std::string()}), visualType, context);
}

// Shown only when the list holds "default" or "all".
void D::LogS(const std::vector<std::string>& strings) { Log("NA", "default", vLog, nullptr, strings); }

// A visual type other than warning or error, unknown ones included, is logged as info.
void D::LogOut(std::string_view text, std::string_view visualType, const engine::Object* /*context*/) {
    if (visualType == vWarn)
        engine::Log::Warning(text);
    else if (visualType == vError)
        engine::Log::Error(text);
    else
        engine::Log::Info(text);
}
