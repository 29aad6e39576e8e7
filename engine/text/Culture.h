#pragma once
// Cultures: the separators, names and patterns that numbers and dates are
// written and read with. The invariant culture is fixed; named cultures come
// from ICU's locale data. One culture is "current" (the device's), used by every
// formatting and parsing call that is not given one.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct NumberFormatInfo {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::vector<int> groupSizes = {3};  // from the decimal point outwards; the last repeats
    std::string negativeSign = "-";
    std::string positiveSign = "+";
    std::string percentSymbol = "%";
    std::string perMilleSymbol = "\xE2\x80\xB0";
    std::string currencySymbol = "\xC2\xA4";
    std::string nanSymbol = "NaN";
    std::string positiveInfinitySymbol = "Infinity";
    std::string negativeInfinitySymbol = "-Infinity";
    int numberDecimalDigits = 2;     // default precision of "N" and "F"
    int percentDecimalDigits = 2;    // default precision of "P"
    // Percent layout, "n" standing for the number: "n %", "n%", "%n"...
    std::string percentPositivePattern = "n %";
    std::string percentNegativePattern = "-n %";
};

struct DateTimeFormatInfo {
    std::vector<std::string> monthNames;        // 12, January first
    std::vector<std::string> abbreviatedMonthNames;
    std::vector<std::string> dayNames;          // 7, Sunday first
    std::vector<std::string> abbreviatedDayNames;
    std::string amDesignator = "AM";
    std::string pmDesignator = "PM";
    std::string dateSeparator = "/";
    std::string timeSeparator = ":";
    // Custom-format patterns behind the standard formats "d", "D", "t", "T".
    std::string shortDatePattern = "MM/dd/yyyy";
    std::string longDatePattern = "dddd, dd MMMM yyyy";
    std::string shortTimePattern = "HH:mm";
    std::string longTimePattern = "HH:mm:ss";
    std::string monthDayPattern = "MMMM dd";
    std::string yearMonthPattern = "yyyy MMMM";
};

class Culture {
public:
    // The fixed culture for stored and exchanged texts ("." decimals, English
    // names, dates "MM/dd/yyyy HH:mm:ss").
    static const Culture& Invariant();
    // The device culture; the invariant culture until SetCurrent is called.
    static const Culture& Current();
    // Makes a named culture current ("de-DE", "de_DE", "tr", "" for invariant).
    // Unknown names leave the current culture unchanged and return false.
    static bool SetCurrent(std::string_view name);
    static void SetCurrent(const Culture& culture);
    // A named culture, or nullptr when ICU has no data for its language.
    static const Culture* Find(std::string_view name);
    // The culture name the environment asks for (LC_ALL / LC_MESSAGES / LANG,
    // "de_DE.UTF-8" gives "de-DE"); "" for C/POSIX or nothing set.
    static std::string SystemCultureName();

    // "de-DE"; "" for the invariant culture.
    const std::string& Name() const { return name_; }
    bool IsInvariant() const { return name_.empty(); }
    // Language part of the name ("de"); "" for invariant.
    const std::string& Language() const { return language_; }
    const NumberFormatInfo& Number() const { return number_; }
    const DateTimeFormatInfo& DateTime() const { return dateTime_; }

    // Case mapping with this culture's rules (Turkish and Azeri dotted/dotless i).
    std::string ToUpper(std::string_view text) const;
    std::string ToLower(std::string_view text) const;

    Culture(std::string name, std::string language, NumberFormatInfo number, DateTimeFormatInfo dateTime);
    Culture(const Culture&) = delete;
    Culture& operator=(const Culture&) = delete;

private:
    std::string name_;
    std::string language_;
    NumberFormatInfo number_;
    DateTimeFormatInfo dateTime_;
};

}  // namespace engine
