#pragma once
// Dates are day numbers like the platform's date-time: 0 is 1899-12-30 (the zero date),
// the fraction is the time of day.
#include <optional>
#include <string>
#include <string_view>

namespace plat {

using TDateTime = double;

inline constexpr TDateTime kZeroDate = 0.0;

struct DateParts {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0, msec = 0;
};

bool IsValidDate(int year, int month, int day);
// Day number of a date, or nullopt when the date does not exist (month 0, 31 February...).
std::optional<TDateTime> TryEncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec = 0);
DateParts DecodeDateTime(TDateTime dt);
// 1 = Sunday ... 7 = Saturday, as the platform counts.
int DayOfWeek(TDateTime dt);

TDateTime Now();
TDateTime Date();  // today, without time
TDateTime TimeOfDay(TDateTime dt);
TDateTime DateOnly(TDateTime dt);

// Delphi-like patterns: d dd ddd dddd ddddd, m mm, yy yyyy, h hh, n nn, s ss; text in
// double quotes is literal; other characters pass as they are. Weekday names are
// Portuguese; ddddd is the short date dd/mm/yyyy. Letters are case-insensitive.
std::string FormatDateTime(std::string_view pattern, TDateTime dt);

// "dd/mm/yyyy" (the short date on screen), optionally followed by " hh:nn[:ss]".
std::optional<TDateTime> ParseBrDate(std::string_view text);
// "YYYY-MM-DD" for interfaces that speak ISO dates.
std::string ToIsoDate(TDateTime dt);
std::optional<TDateTime> ParseIsoDate(std::string_view text);

}  // namespace plat
