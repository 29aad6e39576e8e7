/*
 * Builds cultures from ICU locale data and hands out shared pointers to them. Culture::Find
 * normalizes the name, then looks in a registry that holds one entry per name; on a miss, Build
 * asks ICU for symbols, names and patterns, and the helpers above it rewrite ICU's pattern syntax
 * into the engine's. Whatever ICU fails to supply keeps the invariant default, so a built culture
 * is always complete. The current culture is one atomic pointer, null until SetCurrent stores to
 * it, and null reads as the invariant culture. The registry mutex guards lookups and builds, while
 * reading the current culture takes no lock.
 */
#include "engine/text/Culture.h"

#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "engine/text/Unicode.h"

namespace engine {

namespace {

std::string Utf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// Also the starting point for Build, so a locale for which ICU yields no month or day names still
// has 12 months and 7 days to index.
DateTimeFormatInfo InvariantDates() {
    DateTimeFormatInfo d;
    d.monthNames = {"January", "February", "March",     "April",   "May",      "June",
                    "July",    "August",   "September", "October", "November", "December"};
    d.abbreviatedMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    d.dayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    d.abbreviatedDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    return d;
}

// Converts an ICU date pattern into the engine's custom date format syntax.
// Years always get four digits, so short dates round-trip across centuries;
// era and zone fields are dropped; narrow no-break spaces become plain spaces.
std::string ConvertDatePattern(const std::string& icuPattern) {
    std::u32string p = Utf8ToUtf32(icuPattern);
    std::string out;
    std::string literal;
    // Text between fields gathers in literal and is written only when the next field or the end
    // arrives, so a run is quoted as a whole: "d 'de' MMMM" becomes "d' de 'MMMM".
    auto flushLiteral = [&] {
        if (literal.empty()) return;
        bool plain = true;
        for (char c : literal) {
            // A letter left bare would be read as a format field, and quotes, backslash and
            // percent have their own meaning there. The cast matters because isalpha is undefined
            // for negative char values, which UTF-8 bytes can be.
            if (std::isalpha(static_cast<unsigned char>(c)) || c == '\'' || c == '"' || c == '\\' || c == '%')
                plain = false;
        }
        if (plain) {
            out += literal;
        } else {
            out += '\'';
            for (char c : literal) {
                if (c == '\'') out += "\\'";
                else out += c;
            }
            out += '\'';
        }
        literal.clear();
    };
    // Flushing first keeps the order: the pending literal belongs before the field that is about
    // to be written.
    auto emit = [&](std::string s) {
        flushLiteral();
        out += s;
    };
    for (size_t i = 0; i < p.size();) {
        char32_t c = p[i];
        // In ICU patterns a doubled quote means one quote character, both outside and inside a
        // quoted run, so both places test for the pair before treating a quote as a delimiter.
        if (c == U'\'') {
            // Quoted literal; '' is a quote.
            if (i + 1 < p.size() && p[i + 1] == U'\'') {
                literal += '\'';
                i += 2;
                continue;
            }
            size_t j = i + 1;
            while (j < p.size()) {
                if (p[j] == U'\'') {
                    if (j + 1 < p.size() && p[j + 1] == U'\'') {
                        literal += '\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                AppendUtf8(literal, p[j]);
                j++;
            }
            // Steps over the closing quote. If the quote was never closed, j is already at the
            // end, so i passes the size and the outer loop stops.
            i = j + 1;
            continue;
        }
        if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) {
            // The length of a run of the same letter selects the form of the field, so the whole
            // run is consumed at once.
            size_t n = 1;
            while (i + n < p.size() && p[i + n] == c) n++;
            i += n;
            switch (c) {
                // The run length is ignored here: "dd.MM.yy" comes out as "dd.MM.yyyy".
                case U'y': case U'Y': case U'u': emit("yyyy"); break;
                // One to four letters carry over unchanged; five, ICU's narrow one-letter form,
                // falls back to the abbreviated name "MMM".
                case U'M': case U'L': emit(std::string(n > 4 ? 3 : n, 'M')); break;
                case U'd': emit(n >= 2 ? "dd" : "d"); break;
                case U'E': case U'c': case U'e': emit(n >= 4 ? "dddd" : "ddd"); break;
                case U'a': case U'b': case U'B': emit("tt"); break;
                case U'h': case U'K': emit(n >= 2 ? "hh" : "h"); break;
                case U'H': case U'k': emit(n >= 2 ? "HH" : "H"); break;
                case U'm': emit(n >= 2 ? "mm" : "m"); break;
                case U's': emit(n >= 2 ? "ss" : "s"); break;
                // Fractions of a second are capped at seven digits.
                case U'S': emit(std::string(n > 7 ? 7 : n, 'f')); break;
                default:
                    // Era, zone and other fields: drop, with the space before them.
                    while (!literal.empty() && literal.back() == ' ') literal.pop_back();
                    // Reached when only spaces stood before the dropped field. For "y G" the space
                    // is removed from literal, nothing is emitted for G, and the result is "yyyy".
                    if (literal.empty()) {
                        while (!out.empty() && out.back() == ' ') out.pop_back();
                    }
                    break;
            }
            continue;
        }
        // Applies only outside quoted runs; quoted text is copied as it stands.
        if (c == 0x202F || c == 0x00A0) c = U' ';
        AppendUtf8(literal, c);
        i++;
    }
    flushLiteral();
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Takes ownership of f and deletes it. A null f, which ICU returns on failure, or a format that is
// not a SimpleDateFormat gives an empty string, and Build then keeps its default pattern.
std::string Pattern(icu::DateFormat* f) {
    std::string out;
    if (auto* sdf = dynamic_cast<icu::SimpleDateFormat*>(f)) {
        icu::UnicodeString p;
        sdf->toPattern(p);
        out = Utf8(p);
    }
    delete f;
    return out;
}

// Asks ICU for the locale's own order and punctuation for the fields in the skeleton. An empty
// result means no generator or a failure, and the caller keeps its default.
std::string SkeletonPattern(icu::DateTimePatternGenerator* gen, const char* skeleton) {
    if (!gen) return "";
    UErrorCode st = U_ZERO_ERROR;
    icu::UnicodeString p = gen->getBestPattern(icu::UnicodeString(skeleton), st);
    return U_SUCCESS(st) ? Utf8(p) : "";
}

// The first run of separator characters between two fields of a pattern.
std::string SeparatorOf(const std::string& pattern, const char* fields, const std::string& fallback) {
    // For "dd.MM.yyyy" the first field is "dd", i stops at index 2, and the run up to the next
    // letter, space or quote is ".". A first field followed directly by one of those gives the
    // fallback.
    size_t i = pattern.find_first_of(fields);
    if (i == std::string::npos) return fallback;
    while (i < pattern.size() && pattern[i] == pattern[pattern.find_first_of(fields)]) i++;
    size_t j = i;
    while (j < pattern.size() && !std::isalpha(static_cast<unsigned char>(pattern[j])) && pattern[j] != ' ' &&
           pattern[j] != '\'')
        j++;
    return j > i ? pattern.substr(i, j - i) : fallback;
}

// Copies up to n names starting at first, and stops at count so a short ICU array is never
// overrun.
std::vector<std::string> Names(const icu::UnicodeString* names, int32_t count, int32_t first, int32_t n) {
    std::vector<std::string> out;
    for (int32_t k = 0; k < n && first + k < count; k++) out.push_back(Utf8(names[first + k]));
    return out;
}

// ICU accepts names it has no data for and falls back to other data, so the language is checked
// against the available locales. Only the language counts: a known language with an unknown region
// still passes. The set is built once, on first use.
bool LanguageKnown(const std::string& language) {
    static const std::set<std::string> known = [] {
        std::set<std::string> s;
        int32_t count = 0;
        const icu::Locale* all = icu::Locale::getAvailableLocales(count);
        for (int32_t k = 0; k < count; k++) s.insert(all[k].getLanguage());
        return s;
    }();
    return known.count(language) > 0;
}

// Cuts off the encoding or modifier and turns underscores into hyphens, so "de_DE.UTF-8" and
// "de-DE" share one registry entry. Letter case is not changed, so names that differ in case get
// separate entries.
std::string NormalizeName(std::string_view name) {
    std::string n(name);
    size_t dot = n.find_first_of(".@");
    if (dot != std::string::npos) n.resize(dot);
    for (char& c : n) {
        if (c == '_') c = '-';
    }
    return n;
}

// "n %" style layout from an ICU percent pattern such as "#,##0 %" or "%#,##0".
std::string PercentLayout(const std::string& icuPattern) {
    // Everything from the first to the last digit placeholder is the number and collapses to "n";
    // what lies outside it is the prefix and suffix.
    size_t first = icuPattern.find_first_of("#0");
    size_t last = icuPattern.find_last_of("#0");
    if (first == std::string::npos) return "n %";
    std::string prefix = icuPattern.substr(0, first);
    std::string suffix = icuPattern.substr(last + 1);
    auto clean = [](std::string s) {
        std::string out;
        for (size_t i = 0; i < s.size();) {
            // NextCodePoint advances i, as the loop has no step of its own. Both no-break spaces
            // become plain spaces, and characters other than these and the percent sign are
            // dropped.
            char32_t c = NextCodePoint(s, i);
            if (c == U'%') out += '%';
            else if (c == 0xA0 || c == 0x202F || c == U' ') out += ' ';
        }
        return out;
    };
    return clean(prefix) + "n" + clean(suffix);
}

// Returns null only for a name ICU cannot parse or a language it does not know. Later failures
// just leave defaults in place.
std::unique_ptr<Culture> Build(const std::string& name) {
    icu::Locale base(name.c_str());
    if (base.isBogus() || !LanguageKnown(base.getLanguage())) return nullptr;
    // ICU calls do nothing when handed a status that already holds a failure, so st is reset
    // before each independent step; otherwise one failure would disable all the later ones.
    UErrorCode st = U_ZERO_ERROR;
    icu::Locale numLoc(base);
    // Forces ASCII digits and their symbols, even where the locale's default digits are others.
    numLoc.setKeywordValue("numbers", "latn", st);
    st = U_ZERO_ERROR;
    icu::Locale dateLoc(base);
    // Forces the Gregorian calendar, so the month names and patterns fit the twelve-month tables
    // of DateTimeFormatInfo.
    dateLoc.setKeywordValue("calendar", "gregorian", st);

    NumberFormatInfo nf;
    st = U_ZERO_ERROR;
    icu::DecimalFormatSymbols sym(numLoc, st);
    if (U_SUCCESS(st)) {
        using S = icu::DecimalFormatSymbols;
        nf.decimalSeparator = Utf8(sym.getSymbol(S::kDecimalSeparatorSymbol));
        nf.groupSeparator = Utf8(sym.getSymbol(S::kGroupingSeparatorSymbol));
        nf.negativeSign = Utf8(sym.getSymbol(S::kMinusSignSymbol));
        nf.positiveSign = Utf8(sym.getSymbol(S::kPlusSignSymbol));
        nf.percentSymbol = Utf8(sym.getSymbol(S::kPercentSymbol));
        nf.perMilleSymbol = Utf8(sym.getSymbol(S::kPerMillSymbol));
        nf.currencySymbol = Utf8(sym.getSymbol(S::kCurrencySymbol));
        nf.nanSymbol = Utf8(sym.getSymbol(S::kNaNSymbol));
        std::string inf = Utf8(sym.getSymbol(S::kInfinitySymbol));
        nf.positiveInfinitySymbol = inf;
        nf.negativeInfinitySymbol = nf.negativeSign + inf;
    }
    st = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> number(icu::NumberFormat::createInstance(numLoc, st));
    if (auto* df = dynamic_cast<icu::DecimalFormat*>(number.get())) {
        int g1 = df->getGroupingSize();
        int g2 = df->getSecondaryGroupingSize();
        // With the Hindi pattern "#,##,##0" the sizes are 3 and 2, stored as {3, 2} and giving
        // 12,34,567. An equal or absent second size adds nothing, since the last entry repeats
        // anyway.
        if (g1 > 0) {
            nf.groupSizes = {g1};
            if (g2 > 0 && g2 != g1) nf.groupSizes.push_back(g2);
        }
    }
    st = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> percent(icu::NumberFormat::createPercentInstance(numLoc, st));
    if (auto* pf = dynamic_cast<icu::DecimalFormat*>(percent.get())) {
        icu::UnicodeString p;
        pf->toPattern(p);
        std::string pattern = Utf8(p);
        // ICU separates an explicit negative form with a semicolon; only the positive part is
        // used, and the negative layout is derived from it, such as "-n %" from "n %".
        size_t semi = pattern.find(';');
        if (semi != std::string::npos) pattern.resize(semi);
        nf.percentPositivePattern = PercentLayout(pattern);
        nf.percentNegativePattern = "-" + nf.percentPositivePattern;
    }

    DateTimeFormatInfo dt = InvariantDates();
    st = U_ZERO_ERROR;
    icu::DateFormatSymbols ds(dateLoc, st);
    if (U_SUCCESS(st)) {
        using D = icu::DateFormatSymbols;
        int32_t n = 0;
        const icu::UnicodeString* m = ds.getMonths(n, D::FORMAT, D::WIDE);
        // n is overwritten by each call with the length of the array just returned. A shorter
        // array leaves the default names untouched.
        if (n >= 12) dt.monthNames = Names(m, n, 0, 12);
        m = ds.getMonths(n, D::FORMAT, D::ABBREVIATED);
        if (n >= 12) dt.abbreviatedMonthNames = Names(m, n, 0, 12);
        // ICU weekday arrays start with an empty entry at index 0.
        m = ds.getWeekdays(n, D::FORMAT, D::WIDE);
        // Starting at 1 skips the empty entry, so Sunday lands at index 0, as the engine's tables
        // expect.
        if (n >= 8) dt.dayNames = Names(m, n, 1, 7);
        m = ds.getWeekdays(n, D::FORMAT, D::ABBREVIATED);
        if (n >= 8) dt.abbreviatedDayNames = Names(m, n, 1, 7);
        m = ds.getAmPmStrings(n);
        if (n >= 2) {
            dt.amDesignator = Utf8(m[0]);
            dt.pmDesignator = Utf8(m[1]);
        }
    }
    std::string shortDate = Pattern(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, dateLoc));
    std::string longDate = Pattern(icu::DateFormat::createDateInstance(icu::DateFormat::kFull, dateLoc));
    std::string shortTime = Pattern(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, dateLoc));
    std::string longTime = Pattern(icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, dateLoc));
    st = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> gen(icu::DateTimePatternGenerator::createInstance(dateLoc, st));
    if (U_FAILURE(st)) gen.reset();
    std::string monthDay = SkeletonPattern(gen.get(), "MMMMd");
    std::string yearMonth = SkeletonPattern(gen.get(), "yMMMM");
    if (!shortDate.empty()) dt.shortDatePattern = ConvertDatePattern(shortDate);
    if (!longDate.empty()) dt.longDatePattern = ConvertDatePattern(longDate);
    if (!shortTime.empty()) dt.shortTimePattern = ConvertDatePattern(shortTime);
    if (!longTime.empty()) dt.longTimePattern = ConvertDatePattern(longTime);
    if (!monthDay.empty()) dt.monthDayPattern = ConvertDatePattern(monthDay);
    if (!yearMonth.empty()) dt.yearMonthPattern = ConvertDatePattern(yearMonth);
    // Must follow the pattern assignments above, because the separators are read out of the
    // converted patterns: "dd.MM.yyyy" gives ".", "HH:mm:ss" gives ":".
    dt.dateSeparator = SeparatorOf(dt.shortDatePattern, "yMd", "/");
    dt.timeSeparator = SeparatorOf(dt.longTimePattern, "Hhms", ":");

    return std::make_unique<Culture>(name, base.getLanguage(), std::move(nf), std::move(dt));
}

// The mutex guards byName. Entries are never erased and each culture sits in its own allocation,
// so pointers from Find stay valid while the map grows.
struct Registry {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<Culture>> byName;  // nullptr: known to be missing
};

Registry& Reg() {
    static Registry r;
    return r;
}

const Culture& InvariantCulture() {
    static const Culture invariant("", "", NumberFormatInfo{}, InvariantDates());
    return invariant;
}

// Does not own its target. The release store paired with the acquire load lets a thread that sees
// the pointer also see the finished culture behind it.
std::atomic<const Culture*> g_current{nullptr};

}  // namespace

Culture::Culture(std::string name, std::string language, NumberFormatInfo number, DateTimeFormatInfo dateTime)
    : name_(std::move(name)), language_(std::move(language)), number_(std::move(number)), dateTime_(std::move(dateTime)) {}

const Culture& Culture::Invariant() { return InvariantCulture(); }

// The reference is a snapshot: a later SetCurrent does not alter what a caller already holds.
const Culture& Culture::Current() {
    const Culture* c = g_current.load(std::memory_order_acquire);
    return c ? *c : InvariantCulture();
}

const Culture* Culture::Find(std::string_view rawName) {
    std::string name = NormalizeName(rawName);
    if (name.empty() || name == "C" || name == "POSIX") return &InvariantCulture();
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(name);
    // Build runs under the lock, so a culture is built once even when threads ask for it together,
    // and others wait meanwhile. Build must therefore not call Find. A null result is stored too,
    // so an unknown name is not tried again.
    if (it == r.byName.end()) it = r.byName.emplace(name, Build(name)).first;
    return it->second.get();
}

bool Culture::SetCurrent(std::string_view name) {
    const Culture* c = Find(name);
    if (!c) return false;
    g_current.store(c, std::memory_order_release);
    return true;
}

// Stores the address, not a copy, so the culture must outlive its time as the current one.
void Culture::SetCurrent(const Culture& culture) { g_current.store(&culture, std::memory_order_release); }

std::string Culture::SystemCultureName() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // An empty variable counts as unset. The first one with a value decides: LC_ALL=C gives ""
        // even when LANG is "de_DE". The name is not checked against ICU here; SetCurrent does
        // that.
        if (!v || !*v) continue;
        std::string name = NormalizeName(v);
        if (name == "C" || name == "POSIX") return "";
        return name;
    }
    return "";
}

// The engine:: qualifier is required, since a bare ToUpper would find this member instead of the
// free function.
std::string Culture::ToUpper(std::string_view text) const { return engine::ToUpper(text, *this); }
std::string Culture::ToLower(std::string_view text) const { return engine::ToLower(text, *this); }

}  // namespace engine
