/*
 * Fills composite format strings by walking the text once, copying literals and replacing each
 * well-formed placeholder with the text of its argument. FormatArg holds a tagged value and turns
 * it into text only when a placeholder asks for it, passing on the culture and whatever follows
 * the colon. Only the first problem in a call is logged; the walk then carries on. Text arguments
 * are held as views, so the strings behind them must outlive the call.
 */
#include "engine/text/Format.h"

#include "engine/base/Log.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Unicode.h"

namespace engine {

// Copying text_ unchanged would leave the new object viewing the source's c_, which dangles once
// the source is gone.
FormatArg::FormatArg(const FormatArg& o)
    : kind_(o.kind_), i_(o.i_), u_(o.u_), d_(o.d_), text_(o.text_), c_(o.c_), decimal_(o.decimal_), date_(o.date_),
      span_(o.span_) {
    // A char argument points at its own storage.
    if (o.text_.data() == &o.c_) text_ = std::string_view(&c_, 1);
}

std::string FormatArg::ToString(std::string_view format, const Culture& culture) const {
    switch (kind_) {
        case Kind::Signed: return engine::ToString(i_, format, culture);
        case Kind::Unsigned: return engine::ToString(u_, format, culture);
        // The float was widened to double for storage. Narrowing it again restores the same float
        // and selects the float overload, so 0.1f prints as 0.1 and not with the extra digits of
        // its double form.
        case Kind::Float: return engine::ToString(static_cast<float>(d_), format, culture);
        case Kind::Double: return engine::ToString(d_, format, culture);
        case Kind::Bool: return engine::ToString(i_ != 0);
        case Kind::Text: return std::string(text_);
        case Kind::Decimal: return decimal_.ToString(format, culture);
        case Kind::Date: return date_.ToString(format, culture);
        case Kind::Span: return span_.ToString(format, culture);
    }
    return {};
}

std::string FormatList(const Culture& culture, std::string_view f, std::initializer_list<FormatArg> args) {
    return FormatList(culture, f, args.begin(), args.size());
}

std::string FormatList(const Culture& culture, std::string_view f, const FormatArg* argv, size_t argc) {
    std::string out;
    out.reserve(f.size() + 16 * argc);
    bool reported = false;
    auto bad = [&](const std::string& why) {
        if (!reported) Log::Error("Format: " + why + " in \"" + std::string(f) + "\"");
        reported = true;
    };
    for (size_t i = 0; i < f.size(); i++) {
        char c = f[i];
        if (c == '}') {
            if (i + 1 < f.size() && f[i + 1] == '}') i++;
            else bad("unmatched '}'");
            out += '}';
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < f.size() && f[i + 1] == '{') {
            out += '{';
            i++;
            continue;
        }
        size_t close = f.find('}', i + 1);
        if (close == std::string_view::npos) {
            bad("unclosed '{'");
            out.append(f.substr(i));
            break;
        }
        std::string_view fieldSpec = f.substr(i + 1, close - i - 1);
        std::string_view fmt;
        // Only the first colon splits, so "2:HH:mm" gives index text "2" and format "HH:mm".
        size_t colon = fieldSpec.find(':');
        if (colon != std::string_view::npos) {
            fmt = fieldSpec.substr(colon + 1);
            fieldSpec = fieldSpec.substr(0, colon);
        }
        size_t p = 0;
        while (p < fieldSpec.size() && fieldSpec[p] == ' ') p++;
        size_t index = 0;
        bool anyDigit = false;
        // The cap keeps the index from overflowing. Digits left over after it stops make p fall
        // short of the end, so the placeholder counts as malformed.
        while (p < fieldSpec.size() && fieldSpec[p] >= '0' && fieldSpec[p] <= '9' && index < 1000000) {
            index = index * 10 + static_cast<size_t>(fieldSpec[p++] - '0');
            anyDigit = true;
        }
        while (p < fieldSpec.size() && fieldSpec[p] == ' ') p++;
        long width = 0;
        bool ok = anyDigit;
        if (ok && p < fieldSpec.size() && fieldSpec[p] == ',') {
            p++;
            while (p < fieldSpec.size() && fieldSpec[p] == ' ') p++;
            bool neg = p < fieldSpec.size() && fieldSpec[p] == '-';
            if (neg) p++;
            bool anyW = false;
            while (p < fieldSpec.size() && fieldSpec[p] >= '0' && fieldSpec[p] <= '9') {
                // The width stops growing at six digits, but the remaining digits are still
                // consumed so that the syntax check below passes.
                if (width < 100000) width = width * 10 + (fieldSpec[p] - '0');
                p++;
                anyW = true;
            }
            ok = anyW;
            if (neg) width = -width;
            while (p < fieldSpec.size() && fieldSpec[p] == ' ') p++;
        }
        if (!ok || p != fieldSpec.size()) {
            bad("malformed placeholder");
            out.append(f.substr(i, close - i + 1));
            i = close;
            continue;
        }
        if (index >= argc) {
            bad("no argument " + std::to_string(index));
            out.append(f.substr(i, close - i + 1));
            i = close;
            continue;
        }
        std::string text = argv[index].ToString(fmt, culture);
        // Padding is worked out from Utf8Length and not from the byte count. With text "3.1", a
        // width of 6 puts three spaces in front and -6 puts them behind.
        long len = static_cast<long>(Utf8Length(text));
        long w = width < 0 ? -width : width;
        if (len < w && width > 0) out.append(static_cast<size_t>(w - len), ' ');
        out += text;
        if (len < w && width < 0) out.append(static_cast<size_t>(w - len), ' ');
        i = close;
    }
    return out;
}

}  // namespace engine
