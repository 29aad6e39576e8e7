#pragma once
// Dates and time spans counted in ticks of 100 ns. DateTime runs from
// 0001-01-01 to 9999-12-31 (proleptic Gregorian) and carries a kind: local, UTC
// or unspecified. Arithmetic saturates at the ends of the range instead of
// failing. "Now" comes from WallClock, which tests fix and advance; the local
// zone's offset comes from LocalTimeZone, which tests pin.
#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/text/Culture.h"
#include "engine/text/TextTypes.h"

namespace engine {

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10000;
    static constexpr int64_t TicksPerSecond = 10000000;
    static constexpr int64_t TicksPerMinute = 600000000;
    static constexpr int64_t TicksPerHour = 36000000000;
    static constexpr int64_t TicksPerDay = 864000000000;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    // Fractional amounts round to the nearest tick; out of range saturates, NaN gives zero.
    static TimeSpan FromDays(double v);
    static TimeSpan FromHours(double v);
    static TimeSpan FromMinutes(double v);
    static TimeSpan FromSeconds(double v);
    static TimeSpan FromMilliseconds(double v);
    static constexpr TimeSpan FromTicks(int64_t t) { return TimeSpan(t); }
    static const TimeSpan Zero;
    static const TimeSpan MaxValue;
    static const TimeSpan MinValue;

    constexpr int64_t Ticks() const { return ticks_; }
    // Components, each truncated toward zero and carrying the span's sign.
    int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
    int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
    int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
    int Milliseconds() const { return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000); }
    double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    TimeSpan Duration() const;
    TimeSpan Negate() const { return -*this; }
    TimeSpan operator-() const;
    friend TimeSpan operator+(TimeSpan a, TimeSpan b);
    friend TimeSpan operator-(TimeSpan a, TimeSpan b);
    friend TimeSpan operator*(TimeSpan a, double f);
    friend TimeSpan operator/(TimeSpan a, double d);
    TimeSpan& operator+=(TimeSpan o) { return *this = *this + o; }
    TimeSpan& operator-=(TimeSpan o) { return *this = *this - o; }
    friend constexpr bool operator==(TimeSpan a, TimeSpan b) = default;
    friend constexpr auto operator<=>(TimeSpan a, TimeSpan b) = default;

    // "c" (the default): [-][d.]hh:mm:ss[.fffffff]; "g": [-][d:]h:mm:ss[.FFFFFFF];
    // "G": [-]d:hh:mm:ss.fffffff; or custom ("hh\\:mm\\:ss", "%d", "mm':'ss").
    // Custom formats print no sign.
    std::string ToString() const;
    std::string ToString(std::string_view format, const Culture& culture = Culture::Current()) const;
    // Reads [-][d.]h:mm[:ss[.fffffff]] or a bare number of days.
    static bool TryParse(std::string_view text, TimeSpan& out);

private:
    int64_t ticks_ = 0;
};

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr int64_t MaxTicks = 3155378975999999999;

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks_(ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks)), kind_(kind) {}
    // Invalid parts (month 13, 30 February...) log an error and give MinValue.
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static const DateTime MinValue;
    static const DateTime MaxValue;
    static const DateTime UnixEpoch;  // 1970-01-01 00:00:00 UTC

    // The wall clock (see WallClock): UTC, local and local midnight.
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int millisecond = 0);

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }
    engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    // Midnight of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(int64_t ticks) const;
    // Fractional amounts round to the nearest tick.
    DateTime AddDays(double v) const;
    DateTime AddHours(double v) const;
    DateTime AddMinutes(double v) const;
    DateTime AddSeconds(double v) const;
    DateTime AddMilliseconds(double v) const;
    // Calendar months and years; the day is clamped to the target month's length.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;
    TimeSpan Subtract(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime Subtract(TimeSpan span) const { return Add(-span); }
    static DateTime SpecifyKind(DateTime d, DateTimeKind kind) { return DateTime(d.ticks_, kind); }
    // One 64-bit value that keeps the kind: ticks in the low 62 bits, the kind
    // in the top two. FromBinary reads an unknown kind as unspecified and
    // clamps ticks to the valid range.
    int64_t ToBinary() const;
    static DateTime FromBinary(int64_t value);

    // Zone conversions through LocalTimeZone. An unspecified value is taken as
    // UTC by ToLocalTime and as local by ToUniversalTime.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    // Unix time. Local values are converted to UTC first; unspecified ones are
    // taken as UTC. Seconds round toward the past.
    static DateTime FromUnixTimeSeconds(int64_t seconds);
    static DateTime FromUnixTimeMilliseconds(int64_t milliseconds);
    int64_t ToUnixTimeSeconds() const;
    int64_t ToUnixTimeMilliseconds() const;

    // Comparison is by ticks alone, whatever the kind.
    friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend constexpr std::strong_ordering operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }
    friend DateTime operator+(DateTime d, TimeSpan s) { return d.Add(s); }
    friend DateTime operator-(DateTime d, TimeSpan s) { return d.Add(-s); }
    friend TimeSpan operator-(DateTime a, DateTime b) { return a.Subtract(b); }
    DateTime& operator+=(TimeSpan s) { return *this = Add(s); }
    DateTime& operator-=(TimeSpan s) { return *this = Add(-s); }

    // Standard formats: "d" short date, "D" long date, "t"/"T" short/long time,
    // "f"/"F", "g", "G" (the default: short date + long time), "M", "Y", and the
    // culture-independent "o" (round trip), "s" (sortable), "u", "R". Custom
    // formats: yyyy yy MM M MMM MMMM dd d ddd dddd HH H hh h mm m ss s f..fffffff
    // F..FFFFFFF tt t K z zz zzz, ':' and '/' for the culture's separators,
    // quotes and '\' for literals.
    std::string ToString() const;
    std::string ToString(std::string_view format, const Culture& culture = Culture::Current()) const;

    // Lenient reading of the culture's date and time texts (the "G" form and its
    // parts, numeric dates in the culture's day/month order, month names, AM/PM),
    // ISO 8601 ("2026-12-27T12:00:00Z", fractions, offsets) and RFC 1123. A text
    // with a zone is converted to local time unless styles say otherwise.
    static bool TryParse(std::string_view text, DateTime& out, const Culture& culture = Culture::Current(),
                         DateTimeStyles styles = DateTimeStyles::None);
    // Throws FormatError.
    static DateTime Parse(std::string_view text, const Culture& culture = Culture::Current(),
                          DateTimeStyles styles = DateTimeStyles::None);
    // The text must match `format` (custom or standard) exactly.
    static bool TryParseExact(std::string_view text, std::string_view format, DateTime& out,
                              const Culture& culture = Culture::Current(),
                              DateTimeStyles styles = DateTimeStyles::None);
    static DateTime ParseExact(std::string_view text, std::string_view format,
                               const Culture& culture = Culture::Current(),
                               DateTimeStyles styles = DateTimeStyles::None);

private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// Offset of the local time zone. By default the system's zone (with its
// daylight-saving rules); tests pin a fixed offset.
class LocalTimeZone {
public:
    static TimeSpan OffsetAtUtc(DateTime utc);
    static TimeSpan OffsetAtLocal(DateTime local);
    static void SetFixedOffset(TimeSpan offset);
    static void UseSystem();
};

// The source of "now" for DateTime::UtcNow/Now/Today: the system clock unless a
// source or a fixed instant is set. Thread-safe.
class WallClock {
public:
    using Source = std::function<DateTime()>;  // returns UTC (unspecified is taken as UTC)
    static DateTime UtcNow();
    static void SetSource(Source source);
    // Freezes the clock at `utc` (a local value is converted; unspecified is taken as UTC).
    static void SetFixed(DateTime utc);
    // Moves a frozen clock forward (freezing it at now + delta if it was running).
    static void Advance(TimeSpan delta);
    // Back to the system clock.
    static void Reset();
    static bool IsSystem();
};

}  // namespace engine
