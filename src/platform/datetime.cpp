/*
 * Converts between calendar dates and day numbers, and formats and parses both as text. Calendar
 * arithmetic counts days from 1970-01-01, and kEpochOffset shifts that count to the 1899-12-30
 * zero on the way in and out. The parsers build their result through TryEncodeDate, so an
 * impossible date comes back as nullopt, as a malformed text does.
 */
#include "platform/datetime.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace plat {

namespace {

// Days from 0001-01-01 (proleptic Gregorian) to the given date, as the civil algorithm
// of Howard Hinnant counts them relative to 1970-01-01.
long long DaysFromCivil(int y, int m, int d) {
  // January and February count as the end of the previous year, which puts the leap day last and
  // lets one formula give the month starts. 1970-01-01 becomes year 1969: era 4, yoe 369, doy 306,
  // doe 135080, and 584388 + 135080 - 719468 = 0.
  y -= m <= 2;
  // Integer division truncates toward zero; taking 399 off a negative year makes it round down, so
  // yoe stays in 0..399.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153u * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The inverse of DaysFromCivil. Leap days are taken out of the day of the era before dividing by
  // 365; the 146096 term keeps the era's last day from spilling into a year 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long yy = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // mp counts months from March = 0: doy 306 gives 1532 / 153 = 10, which is January, and the year
  // then goes up by one.
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

// Comes to -25569, so 1970-01-01 has day number 25569.
const long long kEpochOffset = DaysFromCivil(1899, 12, 30);

constexpr std::array<const char*, 7> kShortDay = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
constexpr std::array<const char*, 7> kLongDay = {"domingo", "segunda-feira", "terça-feira", "quarta-feira",
                                                 "quinta-feira", "sexta-feira", "sábado"};

// Lists format thousands of dates: no printf here.
std::string Two(int v) {
  // A value that does not fit two digits is written in full rather than cut.
  if (v < 0 || v > 99) return std::to_string(v);
  return {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
}

std::string Four(int v) {
  if (v < 0 || v > 9999) return std::to_string(v);
  return Two(v / 100) + Two(v % 100);
}

}  // namespace

bool IsValidDate(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int dim = kDays[month - 1];
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month == 2 && leap) dim = 29;
  return day <= dim;
}

std::optional<TDateTime> TryEncodeDate(int year, int month, int day) {
  if (!IsValidDate(year, month, day)) return std::nullopt;
  return static_cast<TDateTime>(DaysFromCivil(year, month, day) - kEpochOffset);
}

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
  // The ranges are not checked here; ParseBrDate checks its own values first. 12:00 gives 43200000
  // / 86400000 = 0.5.
  return (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / 86400000.0;
}

DateParts DecodeDateTime(TDateTime dt) {
  DateParts p;
  // Negative day numbers carry their time as a positive fraction, like the platform.
  double days = std::trunc(dt);
  // For -1.25 the day is -1 and the time 0.25, so it reads as 1899-12-29 06:00.
  long long ms = std::llround(std::fabs(dt - days) * 86400000.0);
  // Rounding to milliseconds can reach a full day, which would read as hour 24; it is carried to
  // the next day number away from zero instead.
  if (ms >= 86400000LL) {
    ms -= 86400000LL;
    days += dt >= 0 ? 1 : -1;
  }
  CivilFromDays(static_cast<long long>(days) + kEpochOffset, p.year, p.month, p.day);
  p.hour = static_cast<int>(ms / 3600000);
  p.minute = static_cast<int>(ms / 60000 % 60);
  p.second = static_cast<int>(ms / 1000 % 60);
  p.msec = static_cast<int>(ms % 1000);
  return p;
}

int DayOfWeek(TDateTime dt) {
  // 1899-12-30 was a Saturday.
  long long d = static_cast<long long>(std::floor(dt));
  // % takes the sign of its left operand, so 7 is added before the second one: day -7 gives -1,
  // then 6, a Saturday like day 0.
  long long w = ((d + 6) % 7 + 7) % 7;  // 0 = Sunday
  return static_cast<int>(w) + 1;
}

TDateTime Now() {
  // The clock is read in whole seconds, so the result carries no milliseconds.
  std::time_t t = std::time(nullptr);
  std::tm local{};
#if defined(_WIN32)
  localtime_s(&local, &t);
#else
  localtime_r(&t, &local);
#endif
  auto day = TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday).value_or(0);
  return day + EncodeTime(local.tm_hour, local.tm_min, local.tm_sec);
}

TDateTime Date() { return std::floor(Now()); }
TDateTime TimeOfDay(TDateTime dt) { return std::fabs(dt - std::trunc(dt)); }
TDateTime DateOnly(TDateTime dt) { return std::trunc(dt); }

std::string FormatDateTime(std::string_view pat, TDateTime dt) {
  DateParts p = DecodeDateTime(dt);
  int wd = DayOfWeek(dt) - 1;
  std::string out;
  auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };
  std::size_t i = 0;
  while (i < pat.size()) {
    char c = lower(pat[i]);
    if (pat[i] == '"' || pat[i] == '\'') {
      // Either quote mark opens a literal and only the same mark closes it; an unclosed literal
      // runs to the end of the pattern.
      char q = pat[i++];
      while (i < pat.size() && pat[i] != q) out += pat[i++];
      if (i < pat.size()) ++i;
      continue;
    }
    // Counts the repeats of a letter whatever their case. A longer run is cut to the longest form
    // known and the rest is read as a new token: "mmm" in May gives "05" and then "5".
    std::size_t run = 1;
    while (i + run < pat.size() && lower(pat[i + run]) == c) ++run;
    switch (c) {
      case 'd':
        if (run >= 5) out += Two(p.day) + "/" + Two(p.month) + "/" + std::to_string(p.year);
        else if (run == 4) out += kLongDay[static_cast<std::size_t>(wd)];
        else if (run == 3) out += kShortDay[static_cast<std::size_t>(wd)];
        else out += run == 2 ? Two(p.day) : std::to_string(p.day);
        run = std::min<std::size_t>(run, 5);
        break;
      case 'm': out += run >= 2 ? Two(p.month) : std::to_string(p.month); run = std::min<std::size_t>(run, 2); break;
      case 'y':
        if (run >= 3) { out += Four(p.year); run = std::min<std::size_t>(run, 4); }
        else { out += Two(p.year % 100); run = 2; }
        break;
      case 'h': out += run >= 2 ? Two(p.hour) : std::to_string(p.hour); run = std::min<std::size_t>(run, 2); break;
      case 'n': out += run >= 2 ? Two(p.minute) : std::to_string(p.minute); run = std::min<std::size_t>(run, 2); break;
      case 's': out += run >= 2 ? Two(p.second) : std::to_string(p.second); run = std::min<std::size_t>(run, 2); break;
      default: out.append(pat.substr(i, run)); break;
    }
    i += run;
  }
  return out;
}

namespace {
bool ReadInt(std::string_view s, std::size_t& i, std::size_t maxDigits, int& out) {
  // Moves i past the digits read and fails when there is none. The callers allow at most four
  // digits, so out cannot overflow.
  std::size_t start = i;
  out = 0;
  while (i < s.size() && i - start < maxDigits && s[i] >= '0' && s[i] <= '9') out = out * 10 + (s[i++] - '0');
  return i > start;
}
}  // namespace

std::optional<TDateTime> ParseBrDate(std::string_view s) {
  std::size_t i = 0;
  int d, m, y;
  // The order of the tests matters: the bounds check guards s[i++], which also steps over the
  // separator.
  if (!ReadInt(s, i, 2, d) || i >= s.size() || s[i++] != '/') return std::nullopt;
  if (!ReadInt(s, i, 2, m) || i >= s.size() || s[i++] != '/') return std::nullopt;
  std::size_t ys = i;
  if (!ReadInt(s, i, 4, y)) return std::nullopt;
  // Goes by the digits typed, not the value: "79" is 2079 and "80" is 1980, while "0080" stays
  // year 80.
  if (i - ys == 2) y += y < 80 ? 2000 : 1900;
  auto date = TryEncodeDate(y, m, d);
  if (!date) return std::nullopt;
  if (i == s.size()) return date;
  int hh = 0, nn = 0, ss = 0;
  if (s[i++] != ' ' || !ReadInt(s, i, 2, hh) || i >= s.size() || s[i++] != ':' || !ReadInt(s, i, 2, nn))
    return std::nullopt;
  // Seconds may be left out, but a colon after the minutes must be followed by a digit.
  if (i < s.size() && (s[i++] != ':' || !ReadInt(s, i, 2, ss))) return std::nullopt;
  if (i != s.size() || hh > 23 || nn > 59 || ss > 59) return std::nullopt;
  return *date + EncodeTime(hh, nn, ss);
}

std::string ToIsoDate(TDateTime dt) { return FormatDateTime("yyyy-mm-dd", dt); }

std::optional<TDateTime> ParseIsoDate(std::string_view s) {
  std::size_t i = 0;
  int y, m, d;
  if (!ReadInt(s, i, 4, y) || i >= s.size() || s[i++] != '-') return std::nullopt;
  if (!ReadInt(s, i, 2, m) || i >= s.size() || s[i++] != '-') return std::nullopt;
  // The text must end with the day, so a time after it is refused; one-digit months and days are
  // accepted.
  if (!ReadInt(s, i, 2, d) || i != s.size()) return std::nullopt;
  return TryEncodeDate(y, m, d);
}

}  // namespace plat
