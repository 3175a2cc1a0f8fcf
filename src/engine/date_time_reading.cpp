/*
 * Reads dates and date-times from cell text for a DateTimeFormat built from regional settings. The
 * constructor fixes the order of day, month and year from the short date format, and the list of
 * date separators to try. read tries the regional form with each separator in turn and then falls
 * back to ISO yyyy-MM-dd; both hand any time of day to readTime. readNumber bounds digit counts
 * and isValidDate rejects impossible calendar dates for both forms.
 */
#include "engine/date_time_reading.h"

#include <algorithm>

#include "common/ascii_case.h"
#include "common/ascii_digit.h"

namespace worvanta::engine {

namespace {

// Reads 1 to maxDigits digits at text[at]; returns the digit count (0: none).
int readNumber(std::string_view text, std::size_t& at, int maxDigits, int& value) {
    int count = 0;
    value = 0;
    while (at < text.size() && isDigit(text[at]) && count < maxDigits) {
        value = value * 10 + (text[at] - '0');
        ++at;
        ++count;
    }
    // A digit right after maxDigits of them rejects the whole number instead of leaving it for the
    // caller: with maxDigits 2, "123" returns 0, not 12.
    if (at < text.size() && isDigit(text[at])) return 0;  // more digits than allowed
    return count;
}

// 2000 and 2024 are leap years; 1900 and 2023 are not.
bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool isValidDate(int year, int month, int day) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Years outside 1 to 9999 are refused, so every accepted year fits in four digits.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    // February gets 29 days only in leap years: 29/2/2023 fails and 29/2/2024 passes.
    const int last = kDays[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
    return day <= last;
}

}  // namespace

DateTimeFormat::DateTimeFormat(const RegionalSettings& settings)
    : order_{Part::Day, Part::Month, Part::Year},
      am_(settings.amDesignator),
      pm_(settings.pmDesignator),
      dateTokens_(tokenize(settings.shortDateFormat)),
      timeTokens_(tokenize(settings.longTimeFormat)) {
    // A written date always carries its century: a regional yy is written as
    // yyyy, so that the reader of the text never guesses it.
    for (FormatToken& token : dateTokens_)
        if (token.token == Token::Year2) token.token = Token::Year4;
    fixedDate_ = fixedFormOf(dateTokens_, {});
    fixedDateTime_ = fixedFormOf(dateTokens_, timeTokens_);

    // The first d, M and y of the short date format decide the order; if any is missing, the
    // default day, month, year stays. Example: "M/d/yyyy" sorts by position into Month (0), Day
    // (2), Year (4).
    const std::string& format = settings.shortDateFormat;
    const std::size_t day = format.find('d');
    const std::size_t month = format.find('M');
    const std::size_t year = format.find('y');
    if (day != std::string::npos && month != std::string::npos && year != std::string::npos) {
        std::pair<std::size_t, Part> parts[3] = {{day, Part::Day}, {month, Part::Month}, {year, Part::Year}};
        std::sort(std::begin(parts), std::end(parts), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (int i = 0; i < 3; ++i) order_[i] = parts[i].second;
    }

    const std::string& separator = settings.dateSeparator;
    // The regional separator is tried first, then its alternatives: "." also accepts "/" and "-",
    // "-" accepts "/", and "/" accepts "-". An empty separator adds nothing, so separators_ never
    // holds an empty string, which readRegionalDate needs for separator[0]. With an empty list,
    // only ISO dates are read.
    if (!separator.empty()) separators_.push_back(separator);
    if (separator == "-") {
        separators_.push_back("/");
    } else if (separator == ".") {
        separators_.push_back("/");
        separators_.push_back("-");
    } else if (separator == "/") {
        separators_.push_back("-");
    }
}

bool DateTimeFormat::read(std::string_view text, DateTimeValue& value) const {
    if (text.empty() || !isDigit(text[0])) return false;
    std::size_t leadingDigits = 1;
    while (leadingDigits < text.size() && isDigit(text[leadingDigits])) ++leadingDigits;
    // A regional date opens with a day or month of at most two digits unless
    // its year comes first: an ISO date or a long number never reads as one.
    if (leadingDigits <= 2 || order_[0] == Part::Year) {
        // Everything before the first space is the date and everything after it is the time. A
        // trailing space leaves an empty time, which readTime refuses.
        const std::size_t space = text.find(' ');
        const std::string_view datePart = text.substr(0, space);
        const std::string_view timePart = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
        for (const std::string& separator : separators_) {
            // Reset before each try, because a failed try may already have set some fields.
            value = DateTimeValue{};
            // Once a regional date is read, the answer is final: a time that fails makes read fail
            // without trying another separator or the ISO form.
            if (readRegionalDate(datePart, separator, value))
                return space == std::string_view::npos || readTime(timePart, false, value);
        }
    }

    // ISO 8601: yyyy-MM-dd, then " " or "T" and HH:mm[:ss].
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return false;
    // Each of these positions must hold a digit; positions 4 and 7 hold the dashes checked above.
    for (const std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (!isDigit(text[i])) return false;
    value = DateTimeValue{};
    // For "2024-02-29T13:05" this gives 2024, 2 and 29, and then readTime reads "13:05" in ISO
    // form.
    value.year = (text[0] - '0') * 1000 + (text[1] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0');
    value.month = (text[5] - '0') * 10 + (text[6] - '0');
    value.day = (text[8] - '0') * 10 + (text[9] - '0');
    if (!isValidDate(value.year, value.month, value.day)) return false;
    if (text.size() == 10) return true;
    // Only a space or a T may follow the ten-character date.
    if (text[10] != ' ' && text[10] != 'T') return false;
    return readTime(text.substr(11), true, value);
}

bool DateTimeFormat::readRegionalDate(std::string_view text, std::string_view separator, DateTimeValue& value) const {
    int numbers[3];
    int lengths[3];
    std::size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            // The first-byte test rejects most texts before the substring compare; the whole
            // separator must match.
            if (at >= text.size() || text[at] != separator[0] || text.substr(at, separator.size()) != separator)
                return false;
            at += separator.size();
        }
        // Each part may take up to four digits here; which lengths are allowed depends on the
        // part's place in order_, and is checked below.
        lengths[i] = readNumber(text, at, 4, numbers[i]);
        if (lengths[i] == 0) return false;
    }
    // Any text after the third number rejects the date, for example "1/2/2020x".
    if (at != text.size()) return false;
    for (int i = 0; i < 3; ++i) {
        switch (order_[i]) {
            case Part::Day:
                if (lengths[i] > 2) return false;
                value.day = numbers[i];
                break;
            case Part::Month:
                if (lengths[i] > 2) return false;
                value.month = numbers[i];
                break;
            case Part::Year:
                // Two-digit years pivot at 30: 29 reads as 2029 and 30 as 1930. Years of one or
                // three digits are refused.
                if (lengths[i] == 2)
                    value.year = numbers[i] + (numbers[i] < 30 ? 2000 : 1900);
                else if (lengths[i] == 4)
                    value.year = numbers[i];
                else
                    return false;
                break;
        }
    }
    return isValidDate(value.year, value.month, value.day);
}

bool DateTimeFormat::readTime(std::string_view text, bool isoForm, DateTimeValue& value) const {
    std::size_t at = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    const int hourDigits = readNumber(text, at, 2, hour);
    // ISO times need two hour digits (09:05); regional times take one or two (9:05).
    if (hourDigits == 0 || (isoForm && hourDigits != 2)) return false;
    if (at >= text.size() || text[at] != ':') return false;
    ++at;
    // Minutes, and seconds when present, need exactly two digits.
    if (readNumber(text, at, 2, minute) != 2) return false;
    if (at < text.size() && text[at] == ':') {
        ++at;
        if (readNumber(text, at, 2, second) != 2) return false;
    }
    std::string_view rest = text.substr(at);
    if (!isoForm && !rest.empty()) {
        // At most one space may come before the designator, so "1:05PM" and "1:05 pm" both read;
        // the match ignores ASCII case.
        if (rest.front() == ' ') rest.remove_prefix(1);
        const bool am = !am_.empty() && equalsIgnoringAsciiCase(rest, am_);
        const bool pm = !pm_.empty() && equalsIgnoringAsciiCase(rest, pm_);
        if (!am && !pm) return false;
        // With a designator the hour must be 1 to 12. 12 AM becomes 0, 12 PM stays 12, and 1 PM
        // becomes 13.
        if (hour < 1 || hour > 12) return false;
        hour = hour % 12 + (pm ? 12 : 0);
        rest = {};
    }
    // ISO times must end here; regional times end either here or after a designator. The time
    // fields of value change only on success.
    if (!rest.empty() || hour > 23 || minute > 59 || second > 59) return false;
    value.hour = hour;
    value.minute = minute;
    value.second = second;
    return true;
}

}  // namespace worvanta::engine
