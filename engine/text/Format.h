#pragma once
// Composite formatting: "{index[,alignment][:format]}" placeholders filled with
// arguments, "{{" and "}}" for literal braces. Numbers, decimals, dates and
// spans take their own format strings ("{0:D2}", "{1:#,##0}", "{2:HH:mm}");
// booleans print "True"/"False". A malformed placeholder or a missing argument
// is logged and left in the text as written; formatting never throws.
//
//   Format("{0:D2}:{1:D2}", minutes, seconds)            -> "05:09"
//   Format(Culture::Invariant(), "{0,6:F1}|", 3.14159)  -> "   3.1|"
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/text/Culture.h"
#include "engine/text/DateTime.h"
#include "engine/text/Decimal.h"
#include "engine/text/NumberFormat.h"

namespace engine {

class FormatArg {
public:
    FormatArg(int v) : kind_(Kind::Signed), i_(v) {}
    FormatArg(long v) : kind_(Kind::Signed), i_(v) {}
    FormatArg(long long v) : kind_(Kind::Signed), i_(v) {}
    FormatArg(unsigned v) : kind_(Kind::Unsigned), u_(v) {}
    FormatArg(unsigned long v) : kind_(Kind::Unsigned), u_(v) {}
    FormatArg(unsigned long long v) : kind_(Kind::Unsigned), u_(v) {}
    FormatArg(float v) : kind_(Kind::Float), d_(v) {}
    FormatArg(double v) : kind_(Kind::Double), d_(v) {}
    FormatArg(bool v) : kind_(Kind::Bool), i_(v) {}
    FormatArg(char v) : kind_(Kind::Text), text_(&c_, 1), c_(v) {}
    FormatArg(const char* v) : kind_(Kind::Text), text_(v ? v : "") {}
    FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}
    FormatArg(const std::string& v) : kind_(Kind::Text), text_(v) {}
    FormatArg(const Decimal& v) : kind_(Kind::Decimal), decimal_(v) {}
    FormatArg(DateTime v) : kind_(Kind::Date), date_(v) {}
    FormatArg(TimeSpan v) : kind_(Kind::Span), span_(v) {}
    FormatArg(const FormatArg& o);
    FormatArg& operator=(const FormatArg&) = delete;

    std::string ToString(std::string_view format, const Culture& culture) const;

private:
    enum class Kind { Signed, Unsigned, Float, Double, Bool, Text, Decimal, Date, Span };
    Kind kind_;
    long long i_ = 0;
    unsigned long long u_ = 0;
    double d_ = 0;
    std::string_view text_;
    char c_ = 0;
    Decimal decimal_;
    DateTime date_;
    TimeSpan span_;
};

std::string FormatList(const Culture& culture, std::string_view format, std::initializer_list<FormatArg> args);
// The same over an argument array (arguments gathered at run time).
std::string FormatList(const Culture& culture, std::string_view format, const FormatArg* argv, size_t argc);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatList(Culture::Current(), format, {FormatArg(args)...});
}

template <class... Args>
std::string Format(const Culture& culture, std::string_view format, const Args&... args) {
    return FormatList(culture, format, {FormatArg(args)...});
}

}  // namespace engine
