/*
 * Date and time-span arithmetic on 64-bit counts of 100 ns ticks, together with the process-wide
 * zone offset and clock that "now" depends on. Calendar fields are not stored: they are worked out
 * from the day count by SplitDays on each call, and DateToTicks goes the other way. Sums pass
 * through SaturatingAdd and then the DateTime constructor, so a result past either end sticks
 * there instead of wrapping. Conversions between local and UTC ask LocalTimeZone for an offset,
 * and Now chains WallClock to that conversion. The pinned offset and the clock override are
 * globals, each group behind its own mutex.
 */
#include "engine/text/DateTime.h"

#include <time.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>
#include <optional>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Days that precede each month in the year. The thirteenth entry is the year's length, so days[m]
// - days[m - 1] works for December too.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
// Ticks from 0001-01-01 to 1970-01-01, which is 719162 days of 864000000000 ticks.
constexpr int64_t kUnixEpochTicks = 621355968000000000;

// Overflow needs both operands to have the same sign, so the sign of b alone tells which end was
// passed.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return r;
}

// Converting an out-of-range or NaN double to an integer is undefined in C++, so those cases are
// answered before the cast. The limit is 2^63, which a double holds exactly while the largest
// int64_t is not representable. Infinities land on the limits as well.
int64_t TicksFromDouble(double v) {
    if (std::isnan(v)) return 0;
    double t = std::round(v);
    if (t >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
    if (t <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(t);
}

// Days before 1 January of the year, counting from 0001-01-01 as day 0. For 1970, y is 1969:
// 718685 + 492 - 19 + 4 = 719162.
int64_t DaysToYear(int year) {
    int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400;
}

// Does no checking: a month outside 1 to 12 would index outside the table, so callers validate or
// clamp the parts first.
int64_t DateToTicks(int year, int month, int day) {
    const int* days = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return (DaysToYear(year) + days[month - 1] + day - 1) * TimeSpan::TicksPerDay;
}

// Year, month, day (1-based) and day of year (0-based) of a day count.
void SplitDays(int64_t n, int& year, int& month, int& day, int& dayOfYear) {
    // The day count is peeled into cycles of 400, 100, 4 and 1 years, whose lengths are 146097,
    // 36524, 1461 and 365 days.
    int64_t y400 = n / 146097;
    n -= y400 * 146097;
    int64_t y100 = n / 36524;
    // The last day of a 400-year cycle divides into a fifth century that does not exist. Day
    // 146096 gives 146096 / 36524 = 4; held at 3, it comes out as 31 December 400 instead of a day
    // in year 401.
    if (y100 == 4) y100 = 3;
    n -= y100 * 36524;
    int64_t y4 = n / 1461;
    n -= y4 * 1461;
    int64_t y1 = n / 365;
    // The same correction for the last day of a leap year: day 1460 of a four-year group gives 4,
    // but still belongs to the fourth year.
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    dayOfYear = static_cast<int>(n);
    const int* days = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    // n is below the year's length, which is days[12], so the search ends at 12 at the latest.
    int m = 1;
    while (n >= days[m]) m++;
    month = m;
    day = static_cast<int>(n - days[m - 1] + 1);
}

}  // namespace

// ---- TimeSpan ----

const TimeSpan TimeSpan::Zero{0};
const TimeSpan TimeSpan::MaxValue{std::numeric_limits<int64_t>::max()};
const TimeSpan TimeSpan::MinValue{std::numeric_limits<int64_t>::min()};

// Parts are simply summed, with no limit on each one: (1, -30, 0) is half an hour and (25, 0, 0)
// is a day and an hour.
TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : ticks_(static_cast<int64_t>(hours) * TicksPerHour + static_cast<int64_t>(minutes) * TicksPerMinute +
             static_cast<int64_t>(seconds) * TicksPerSecond) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(static_cast<int64_t>(days) * TicksPerDay + static_cast<int64_t>(hours) * TicksPerHour +
             static_cast<int64_t>(minutes) * TicksPerMinute + static_cast<int64_t>(seconds) * TicksPerSecond +
             static_cast<int64_t>(milliseconds) * TicksPerMillisecond) {}

// The product is formed in double and rounded to a whole tick by TicksFromDouble, so 1.5 days is
// 1296000000000 ticks. The factories below differ just in the unit.
TimeSpan TimeSpan::FromDays(double v) { return TimeSpan(TicksFromDouble(v * TicksPerDay)); }
TimeSpan TimeSpan::FromHours(double v) { return TimeSpan(TicksFromDouble(v * TicksPerHour)); }
TimeSpan TimeSpan::FromMinutes(double v) { return TimeSpan(TicksFromDouble(v * TicksPerMinute)); }
TimeSpan TimeSpan::FromSeconds(double v) { return TimeSpan(TicksFromDouble(v * TicksPerSecond)); }
TimeSpan TimeSpan::FromMilliseconds(double v) { return TimeSpan(TicksFromDouble(v * TicksPerMillisecond)); }

// The smallest int64_t has no positive counterpart and negating it would overflow, so MinValue
// maps to MaxValue.
TimeSpan TimeSpan::Duration() const {
    if (ticks_ == std::numeric_limits<int64_t>::min()) return MaxValue;
    return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
}

TimeSpan TimeSpan::operator-() const {
    if (ticks_ == std::numeric_limits<int64_t>::min()) return MaxValue;
    return TimeSpan(-ticks_);
}

TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(SaturatingAdd(a.ticks_, b.ticks_)); }
// Negation and addition both saturate, so Zero - MinValue gives MaxValue instead of wrapping.
TimeSpan operator-(TimeSpan a, TimeSpan b) { return a + (-b); }
// Works through double, which is exact up to 2^53 ticks, about 28 years; longer spans can lose
// their last ticks.
TimeSpan operator*(TimeSpan a, double f) { return TimeSpan(TicksFromDouble(static_cast<double>(a.ticks_) * f)); }
// Dividing by zero does not trap: a non-zero span becomes infinite and saturates by sign, while
// zero over zero is NaN and gives a zero span.
TimeSpan operator/(TimeSpan a, double d) { return TimeSpan(TicksFromDouble(static_cast<double>(a.ticks_) / d)); }

// ---- DateTime ----

const DateTime DateTime::MinValue{0};
const DateTime DateTime::MaxValue{DateTime::MaxTicks};
const DateTime DateTime::UnixEpoch{kUnixEpochTicks, DateTimeKind::Utc};

// Century years count only when divisible by 400: 2000 is a leap year, 1900 is not.
bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// A bad month yields 0 days, which also keeps the table index in bounds. The year is not checked
// here.
int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) return 0;
    const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return days[month] - days[month - 1];
}

// The order matters little for safety but the day test needs a real month, so the month is tested
// first. Second 60 is refused, so leap seconds cannot be expressed.
bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
           hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 && millisecond >= 0 &&
           millisecond < 1000;
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind) : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

// The other calendar constructors delegate here, so this is where parts are validated.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    if (!IsValid(year, month, day, hour, minute, second, millisecond)) {
        Log::Error("DateTime: invalid date " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                   std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                   std::to_string(second));
        // The kind was already set by the initializer and stays as requested; the value falls back
        // to the first tick.
        ticks_ = 0;
        return;
    }
    ticks_ = DateToTicks(year, month, day) + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
             second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

// Each calendar getter repeats the whole split. Code that needs several fields at once, such as
// AddMonths, calls SplitDays directly.
int DateTime::Year() const {
    int y, m, d, doy;
    SplitDays(ticks_ / TimeSpan::TicksPerDay, y, m, d, doy);
    return y;
}

int DateTime::Month() const {
    int y, m, d, doy;
    SplitDays(ticks_ / TimeSpan::TicksPerDay, y, m, d, doy);
    return m;
}

int DateTime::Day() const {
    int y, m, d, doy;
    SplitDays(ticks_ / TimeSpan::TicksPerDay, y, m, d, doy);
    return d;
}

// SplitDays counts days of the year from 0, while callers see 1 January as day 1.
int DateTime::DayOfYear() const {
    int y, m, d, doy;
    SplitDays(ticks_ / TimeSpan::TicksPerDay, y, m, d, doy);
    return doy + 1;
}

// The added 1 moves day 0 onto Monday in an enum that starts at Sunday. 1970-01-01 is day 719162,
// and 719163 % 7 = 4, a Thursday.
engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }

// Clamping happens twice: SaturatingAdd stops the 64-bit sum from wrapping, then the constructor
// brings it into 0 to MaxTicks. Without the first step a huge t could wrap to a valid-looking
// date.
DateTime DateTime::AddTicks(int64_t t) const { return DateTime(SaturatingAdd(ticks_, t), kind_); }
DateTime DateTime::Add(TimeSpan s) const { return AddTicks(s.Ticks()); }

// MaxTicks is below 2^62, so ticks never reach the two kind bits. A local value has kind 2, which
// sets the sign bit, so its binary form is negative.
int64_t DateTime::ToBinary() const {
    const uint64_t kind = static_cast<uint64_t>(kind_) & 3u;
    return static_cast<int64_t>((kind << 62) | static_cast<uint64_t>(ticks_));
}

// The shift is done on an unsigned value so that the sign bit is not smeared over the kind bits.
DateTime DateTime::FromBinary(int64_t value) {
    const uint64_t bits = static_cast<uint64_t>(value);
    const uint64_t kindBits = bits >> 62;
    const int64_t ticks = static_cast<int64_t>(bits & ((uint64_t{1} << 62) - 1));
    const DateTimeKind kind = kindBits == 1 ? DateTimeKind::Utc
                              : kindBits == 2 ? DateTimeKind::Local
                                              : DateTimeKind::Unspecified;
    return DateTime(ticks, kind);
}
DateTime DateTime::AddDays(double v) const { return Add(TimeSpan::FromDays(v)); }
DateTime DateTime::AddHours(double v) const { return Add(TimeSpan::FromHours(v)); }
DateTime DateTime::AddMinutes(double v) const { return Add(TimeSpan::FromMinutes(v)); }
DateTime DateTime::AddSeconds(double v) const { return Add(TimeSpan::FromSeconds(v)); }
DateTime DateTime::AddMilliseconds(double v) const { return Add(TimeSpan::FromMilliseconds(v)); }

// Months are counted from year 0, so January of year 1 is 12. For 2024-01-31 plus one month, total
// is 24288 + 0 + 1 = 24289, giving year 2024, month 2, and the day drops to 29. Going back one
// month then gives 29 January, so the operation is not reversible.
DateTime DateTime::AddMonths(int months) const {
    int y, m, d, doy;
    SplitDays(ticks_ / TimeSpan::TicksPerDay, y, m, d, doy);
    // The sum is 64-bit, so even an extreme months argument cannot overflow before the range tests
    // below.
    int64_t total = static_cast<int64_t>(y) * 12 + (m - 1) + months;
    if (total < 12) return DateTime(0, kind_);
    if (total > 9999LL * 12 + 11) return DateTime(MaxTicks, kind_);
    int ny = static_cast<int>(total / 12);
    int nm = static_cast<int>(total % 12) + 1;
    int nd = d > DaysInMonth(ny, nm) ? DaysInMonth(ny, nm) : d;
    // The calendar part is rebuilt and the time of day is carried over unchanged.
    return DateTime(DateToTicks(ny, nm, nd) + ticks_ % TimeSpan::TicksPerDay, kind_);
}

// The bound keeps years * 12 within int, and a step that large leaves the calendar from any start.
// 29 February 2024 plus one year is 28 February 2025.
DateTime DateTime::AddYears(int years) const {
    if (years > 10000 || years < -10000) return DateTime(years > 0 ? MaxTicks : 0, kind_);
    return AddMonths(years * 12);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    TimeSpan off = LocalTimeZone::OffsetAtUtc(*this);
    return DateTime(SaturatingAdd(ticks_, off.Ticks()), DateTimeKind::Local);
}

// The stored ticks are a local clock reading here, so the offset must come from OffsetAtLocal;
// ToLocalTime starts from an instant and uses OffsetAtUtc.
DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    TimeSpan off = LocalTimeZone::OffsetAtLocal(*this);
    return DateTime(SaturatingAdd(ticks_, -off.Ticks()), DateTimeKind::Utc);
}

// The limits are compared in seconds before multiplying, because s * TicksPerSecond could
// overflow. The accepted range is -62135596800 to 253402300799.
DateTime DateTime::FromUnixTimeSeconds(int64_t s) {
    if (s > (MaxTicks - kUnixEpochTicks) / TimeSpan::TicksPerSecond) return DateTime(MaxTicks, DateTimeKind::Utc);
    if (s < -kUnixEpochTicks / TimeSpan::TicksPerSecond) return DateTime(0, DateTimeKind::Utc);
    return DateTime(kUnixEpochTicks + s * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixTimeMilliseconds(int64_t ms) {
    if (ms > (MaxTicks - kUnixEpochTicks) / TimeSpan::TicksPerMillisecond) return DateTime(MaxTicks, DateTimeKind::Utc);
    if (ms < -kUnixEpochTicks / TimeSpan::TicksPerMillisecond) return DateTime(0, DateTimeKind::Utc);
    return DateTime(kUnixEpochTicks + ms * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

namespace {
// C++ division truncates toward zero, which would put times just before 1970 in the wrong unit.
// One tick before the epoch is -1 / 10000000, which is 0 truncated but second -1 here.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
}  // namespace

int64_t DateTime::ToUnixTimeSeconds() const {
    int64_t utc = kind_ == DateTimeKind::Local ? ToUniversalTime().ticks_ : ticks_;
    return FloorDiv(utc - kUnixEpochTicks, TimeSpan::TicksPerSecond);
}

int64_t DateTime::ToUnixTimeMilliseconds() const {
    int64_t utc = kind_ == DateTimeKind::Local ? ToUniversalTime().ticks_ : ticks_;
    return FloorDiv(utc - kUnixEpochTicks, TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::UtcNow() { return WallClock::UtcNow(); }
// The result has kind Local, and Today keeps that kind.
DateTime DateTime::Now() { return WallClock::UtcNow().ToLocalTime(); }
DateTime DateTime::Today() { return Now().Date(); }

// ---- LocalTimeZone ----

namespace {
// Guards g_fixedOffset. When the offset is empty, the system's zone rules apply.
std::mutex g_zoneMutex;
std::optional<TimeSpan> g_fixedOffset;

// Asks the C library for the zone in force at that instant, daylight saving included. tm_gmtoff is
// in seconds east of UTC. An instant it cannot convert counts as offset zero.
TimeSpan SystemOffsetAtUtc(DateTime utc) {
    int64_t secs = FloorDiv(utc.Ticks() - kUnixEpochTicks, TimeSpan::TicksPerSecond);
    time_t t = static_cast<time_t>(secs);
    struct tm local {};
    if (!localtime_r(&t, &local)) return TimeSpan::Zero;
    return TimeSpan(static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}
}  // namespace

TimeSpan LocalTimeZone::OffsetAtUtc(DateTime utc) {
    {
        // The lock covers just the read of the pinned value and is released before the system
        // lookup.
        std::lock_guard lock(g_zoneMutex);
        if (g_fixedOffset) return *g_fixedOffset;
    }
    return SystemOffsetAtUtc(utc);
}

TimeSpan LocalTimeZone::OffsetAtLocal(DateTime local) {
    {
        std::lock_guard lock(g_zoneMutex);
        if (g_fixedOffset) return *g_fixedOffset;
    }
    // Two steps settle the offset except inside a daylight-saving gap or overlap.
    TimeSpan guess = SystemOffsetAtUtc(local);
    // The first lookup reads the local time as if it were UTC; the second uses the instant that
    // guess implies. With clocks going from -5 to -4 at 07:00 UTC, local 04:00 first gives -5,
    // hence 09:00 UTC, where the second lookup finds the right -4.
    return SystemOffsetAtUtc(DateTime(local.Ticks() - guess.Ticks()));
}

// Applies to the whole process, on every thread, until UseSystem is called.
void LocalTimeZone::SetFixedOffset(TimeSpan offset) {
    std::lock_guard lock(g_zoneMutex);
    g_fixedOffset = offset;
}

void LocalTimeZone::UseSystem() {
    std::lock_guard lock(g_zoneMutex);
    g_fixedOffset.reset();
}

// ---- WallClock ----

namespace {
// Guards both g_source and g_fixed. A fixed instant wins over a source, and a source over the
// system clock.
std::mutex g_clockMutex;
WallClock::Source g_source;
std::optional<DateTime> g_fixed;

DateTime SystemUtcNow() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    // Nanoseconds since 1970 divided by 100 are ticks.
    int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
    return DateTime(kUnixEpochTicks + ticks, DateTimeKind::Utc);
}

// Local values convert; unspecified ones are taken as UTC already.
DateTime AsUtc(DateTime d) {
    if (d.Kind() == DateTimeKind::Local) return d.ToUniversalTime();
    return DateTime::SpecifyKind(d, DateTimeKind::Utc);
}
}  // namespace

// The source is copied under the lock and called after it is released. The mutex is not recursive,
// so a source that itself used WallClock would otherwise deadlock.
DateTime WallClock::UtcNow() {
    Source source;
    {
        std::lock_guard lock(g_clockMutex);
        if (g_fixed) return *g_fixed;
        source = g_source;
    }
    return source ? AsUtc(source()) : SystemUtcNow();
}

// The frozen instant is cleared because it takes precedence and would hide the new source. An
// empty source means the system clock.
void WallClock::SetSource(Source source) {
    std::lock_guard lock(g_clockMutex);
    g_fixed.reset();
    g_source = std::move(source);
}

void WallClock::SetFixed(DateTime utc) {
    // Converted before locking, since a local value needs a zone lookup that takes the zone mutex;
    // the two locks are not nested.
    DateTime u = AsUtc(utc);
    std::lock_guard lock(g_clockMutex);
    g_fixed = u;
}

// UtcNow takes the same mutex, so it runs before the lock. g_fixed is then read again under the
// lock, so two threads advancing a frozen clock both take effect. A negative delta moves the clock
// back.
void WallClock::Advance(TimeSpan delta) {
    DateTime now = UtcNow();
    std::lock_guard lock(g_clockMutex);
    g_fixed = (g_fixed ? *g_fixed : now) + delta;
}

void WallClock::Reset() {
    std::lock_guard lock(g_clockMutex);
    g_fixed.reset();
    g_source = nullptr;
}

bool WallClock::IsSystem() {
    std::lock_guard lock(g_clockMutex);
    return !g_fixed && !g_source;
}

}  // namespace engine
