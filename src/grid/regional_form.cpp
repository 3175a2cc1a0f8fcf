/*
 * Reads the server's ISO dates and date-times and rewrites server numbers and dates in the
 * workstation's regional form. readServerDateTime checks each field at its fixed character
 * position. RegionalForm takes the separators and a date-time format from the settings once, at
 * construction. Its number and dateTime clear `out`, then either fill it and return true or return
 * false, so that the caller shows the raw text.
 */
#include "grid/regional_form.h"

#include "engine/decimal_number.h"
#include "locale/system_regional_settings.h"

namespace worvanta::grid {
namespace {

// False when the text is too short, so every index that callers read after a true answer is in
// bounds.
bool isDigits(std::string_view text, std::size_t from, std::size_t count) {
    if (text.size() < from + count) return false;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

// Expects digits checked by isDigits first; no sign or overflow, as callers read at most four
// digits ("2024" gives 2024).
int numberAt(std::string_view text, std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

}  // namespace

bool readServerDateTime(std::string_view raw, engine::DateTimeValue& value) {
    // Fixed positions: in "2024-03-05" the year is at 0 to 3, the month at 5 and 6, the day at 8
    // and 9.
    if (!isDigits(raw, 0, 4) || raw.size() < 10 || raw[4] != '-' || !isDigits(raw, 5, 2) || raw[7] != '-' ||
        !isDigits(raw, 8, 2))
        return false;
    value = engine::DateTimeValue{numberAt(raw, 0, 4), numberAt(raw, 5, 2), numberAt(raw, 8, 2)};
    // Each field is checked against its own range only.
    if (value.year < 1 || value.month < 1 || value.month > 12 || value.day < 1 || value.day > 31) return false;
    if (raw.size() == 10) return true;
    // The time may follow a blank or a 'T': "2024-03-05T14:30:00" reads as 14:30:00.
    if (raw.size() < 19 || (raw[10] != ' ' && raw[10] != 'T') || !isDigits(raw, 11, 2) || raw[13] != ':' ||
        !isDigits(raw, 14, 2) || raw[16] != ':' || !isDigits(raw, 17, 2))
        return false;
    const std::string_view rest = raw.substr(19);
    // Only fractions or an offset may follow the seconds, and they are not read: "2024-03-05
    // 14:30:00.5+02" gives 14:30:00.
    if (!rest.empty() && rest.front() != '.' && rest.front() != '+' && rest.front() != '-') return false;
    value.hour = numberAt(raw, 11, 2);
    value.minute = numberAt(raw, 14, 2);
    value.second = numberAt(raw, 17, 2);
    return value.hour < 24 && value.minute < 60 && value.second < 60;
}

RegionalForm::RegionalForm(const engine::RegionalSettings& settings)
    : decimalSeparator_(settings.decimalSeparator), thousandsSeparator_(settings.thousandsSeparator), dateTime_(settings) {}

RegionalForm RegionalForm::ofWorkstation() { return RegionalForm(locale::systemRegionalSettings()); }

// First tries the decimal reader and writes the general form; only what it refuses reaches the
// digit-keeping fallback below.
bool RegionalForm::number(std::string_view raw, std::string& out) const {
    out.clear();
    engine::DecimalNumber number;
    if (engine::readDecimal(raw, {".", true, true}, number)) {
        engine::appendGeneral(number, decimalSeparator_, out);
        return true;
    }
    // More than 15 significant digits: every digit is kept, only the
    // separator changes. NaN and the infinities stay as sent.
    const std::size_t point = raw.find('.');
    // Other characters (as in "NaN" or "inf") or no point at all give false. With ",",
    // "12345678901234567.89" becomes "12345678901234567,89".
    if (raw.find_first_not_of("+-0123456789.eE") != std::string_view::npos || point == std::string_view::npos)
        return false;
    out.append(raw.substr(0, point));
    out.append(decimalSeparator_);
    out.append(raw.substr(point + 1));
    return true;
}

bool RegionalForm::dateTime(std::string_view raw, std::string& out) const {
    out.clear();
    engine::DateTimeValue value;
    if (!readServerDateTime(raw, value)) return false;
    dateTime_.append(value, out);
    return true;
}

void RegionalForm::writeDateTime(const engine::DateTimeValue& value, std::string& out) const {
    out.clear();
    dateTime_.append(value, out);
}

}  // namespace worvanta::grid
