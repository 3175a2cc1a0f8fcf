#pragma once
#include <string>
#include <string_view>

#include "engine/date_time_reading.h"
#include "engine/regional_settings.h"

namespace worvanta::grid {

// The server's ISO form: yyyy-mm-dd, optionally followed by " hh:mm:ss",
// fractions of a second and a zone offset, which are not read.
bool readServerDateTime(std::string_view raw, engine::DateTimeValue& value);

// How the grid writes numbers and dates in a column's default display, from
// the server's text form: numbers in the general form with the regional
// decimal separator and no thousands separator, dates in the regional short
// date with a four-digit year, date-times followed by the regional long time
// unless the time is midnight (fractions of a second and the time zone are
// not shown). A value of another shape is shown as the server sent it.
class RegionalForm {
public:
    explicit RegionalForm(const engine::RegionalSettings& settings);

    // The workstation's regional settings.
    static RegionalForm ofWorkstation();

    // Write the shown text into `out` (cleared first); false leaves `out`
    // empty and means "show the value as sent".
    bool number(std::string_view raw, std::string& out) const;
    bool dateTime(std::string_view raw, std::string& out) const;

    // Reads a date or date-time as the user types it (regional or ISO form).
    bool readDateTime(std::string_view text, engine::DateTimeValue& value) const { return dateTime_.read(text, value); }
    // The regional short date, and the long time unless it is midnight.
    void writeDateTime(const engine::DateTimeValue& value, std::string& out) const;
    const std::string& decimalSeparator() const { return decimalSeparator_; }
    const std::string& thousandsSeparator() const { return thousandsSeparator_; }

private:
    std::string decimalSeparator_;
    std::string thousandsSeparator_;
    engine::DateTimeFormat dateTime_;
};

}  // namespace worvanta::grid
