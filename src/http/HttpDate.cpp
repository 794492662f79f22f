/*
 * Reads an HTTP date by cutting the text into words and sorting each word by its shape rather than
 * its position, so one loop serves all the accepted forms. Digits are collected in order as day
 * and year, a word with a colon is the time, and the rest must be a month, a weekday or a zone
 * name. Only then are the parts checked together and joined into one UTC time.
 */
#include "HttpDate.h"

#include <array>
#include <charconv>
#include <vector>

#include "HeaderList.h"

namespace {

using namespace std::chrono;

constexpr std::array<std::string_view, 12> MonthNames = {"jan", "feb", "mar", "apr", "may", "jun",
                                                         "jul", "aug", "sep", "oct", "nov", "dec"};
constexpr std::array<std::string_view, 7> DayNames = {"mon", "tue", "wed", "thu",
                                                      "fri", "sat", "sun"};

bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

int Number(std::string_view digits) {
  int value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

// The index of the name whose first three letters begin `token`, or -1.
template <std::size_t N>
int NameIndex(const std::array<std::string_view, N>& names, std::string_view token) {
  if (token.size() < 3) return -1;
  for (std::size_t i = 0; i < N; ++i)
    if (SameText(token.substr(0, 3), names[i])) return static_cast<int>(i);
  return -1;
}

// The hyphen separates too, so "06-Nov-94" gives the same three tokens as "06 Nov 94". A run of
// separators, as in "Nov  6", yields no empty token. The views point into `text`.
std::vector<std::string_view> Tokens(std::string_view text) {
  std::vector<std::string_view> tokens;
  std::size_t start = 0;
  // Runs one step past the end so that the last token is flushed as if a separator followed it.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != ' ' && text[i] != ',' && text[i] != '-') continue;
    if (i > start) tokens.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  return tokens;
}

// "hh:mm:ss" as a time of day.
std::optional<seconds> TimeOfDay(std::string_view token) {
  if (token.size() != 8 || token[2] != ':' || token[5] != ':') return std::nullopt;
  const std::string_view h = token.substr(0, 2), m = token.substr(3, 2), s = token.substr(6, 2);
  if (!IsDigits(h) || !IsDigits(m) || !IsDigits(s)) return std::nullopt;
  // Second 60 is let through for a leap second; the sum then carries, so 23:59:60 becomes 00:00:00
  // of the next day.
  if (Number(h) > 23 || Number(m) > 59 || Number(s) > 60) return std::nullopt;
  return hours(Number(h)) + minutes(Number(m)) + seconds(Number(s));
}

}  // namespace

std::optional<sys_seconds> ParseHttpDate(std::string_view text) {
  int month = -1;
  std::optional<seconds> time;
  std::vector<std::string_view> numbers;  // the day, then the year, in every form
  for (std::string_view token : Tokens(text)) {
    if (IsDigits(token)) {
      numbers.push_back(token);
    } else if (token.find(':') != std::string_view::npos) {
      // Fails on a second time as well as on a malformed one.
      if (time || !(time = TimeOfDay(token))) return std::nullopt;
    } else if (const int index = NameIndex(MonthNames, token);
               index >= 0 && month < 0 && token.size() == 3) {
      month = index + 1;
    } else if (NameIndex(DayNames, token) < 0 && !SameText(token, "GMT") &&
               !SameText(token, "UTC")) {
      return std::nullopt;
    }
  }
  // The day must come first with at most two digits, so "1994 Nov 06" is refused.
  if (month < 0 || !time || numbers.size() != 2 || numbers[0].size() > 2) return std::nullopt;
  int year = Number(numbers[1]);
  if (numbers[1].size() == 2)
    year += year < 70 ? 2000 : 1900;  // two-digit years of the RFC 850 form
  else if (numbers[1].size() != 4)
    return std::nullopt;
  const year_month_day date{std::chrono::year(year),
                            std::chrono::month(static_cast<unsigned>(month)),
                            std::chrono::day(static_cast<unsigned>(Number(numbers[0])))};
  // Rejects days the month does not have, such as 30 February, and day 0.
  if (!date.ok()) return std::nullopt;
  return sys_days(date) + *time;
}
