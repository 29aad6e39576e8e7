#pragma once
// The developer log: every line carries a category (filter) and an author.
// Client errors are always written; the filtered family writes only categories
// listed in `typeList`, which nothing fills, so it is silent in normal runs.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Object;
}

class D {
public:
    static constexpr const char* vLog = "log";
    static constexpr const char* vWarn = "warn";
    static constexpr const char* vError = "error";

    // Categories that may be logged; "all" lets every category through.
    static std::vector<std::string> typeList;

    // filter + " : " + developer + " : " + the non-empty parts, as an engine error.
    // `context` is the related object; the engine log has no slot for it.
    static void LogClientError(std::string_view developer, std::string_view filter, const engine::Object* context,
                               const std::vector<std::string>& strings = {});

    static bool allow(std::string_view filter);

    static void Log(std::string_view developer, std::string_view filter, std::string_view visualType,
                    const engine::Object* context, const std::vector<std::string>& strings = {});
    static void LogB(std::string_view developer, std::string_view filter, bool show, std::string_view visualType,
                     const engine::Object* context, const std::vector<std::string>& strings = {});
    // The parts fill "{0}", "{1}", ... of `formatString`.
    static void LogF(std::string_view developer, std::string_view filter, std::string_view visualType,
                     const engine::Object* context, std::string_view formatString,
                     const std::vector<std::string>& strings = {});
    // The text is asked for only when the category is allowed.
    static void LogC(std::string_view developer, std::string_view filter, std::string_view visualType,
                     const engine::Object* context, const std::function<std::string()>& text);
    // "default : NA : " + parts, at the level "log", in the category "default".
    static void LogS(const std::vector<std::string>& strings);
    // A warning for "warn", an error for "error", information otherwise.
    static void LogOut(std::string_view text, std::string_view visualType, const engine::Object* context);
};
