// The workstation's regional settings read from Windows itself, for the
// builds without Qt (worvanta-csv in the engine-only build).
#include "locale/system_regional_settings.h"

#include <windows.h>

#include <string>

namespace worvanta::locale {

namespace {

std::string localeText(LCTYPE type, const char* fallback) {
    wchar_t buffer[128] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer, 128);
    if (length <= 1) return fallback;
    const int wideLength = length - 1;  // without the terminating null
    const int size = WideCharToMultiByte(CP_UTF8, 0, buffer, wideLength, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, buffer, wideLength, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

// Windows writes the AM/PM designator as t or tt and the era as g or gg; the
// engine's formats know AP and no era.
std::string engineFormat(const std::string& windowsFormat) {
    std::string format;
    bool inQuote = false;
    for (std::size_t i = 0; i < windowsFormat.size(); ++i) {
        const char c = windowsFormat[i];
        if (c == '\'') inQuote = !inQuote;
        if (!inQuote && (c == 't' || c == 'g')) {
            while (i + 1 < windowsFormat.size() && windowsFormat[i + 1] == c) ++i;
            if (c == 't') format += "AP";
            continue;
        }
        format.push_back(c);
    }
    while (!format.empty() && format.back() == ' ') format.pop_back();
    return format;
}

}  // namespace

engine::RegionalSettings systemRegionalSettings() {
    engine::RegionalSettings settings;
    settings.decimalSeparator = localeText(LOCALE_SDECIMAL, ".");
    settings.thousandsSeparator = localeText(LOCALE_STHOUSAND, "");
    settings.currencySymbol = localeText(LOCALE_SCURRENCY, "");
    settings.dateSeparator = localeText(LOCALE_SDATE, "-");
    settings.shortDateFormat = engineFormat(localeText(LOCALE_SSHORTDATE, "yyyy-MM-dd"));
    settings.longTimeFormat = engineFormat(localeText(LOCALE_STIMEFORMAT, "HH:mm:ss"));
    settings.amDesignator = localeText(LOCALE_S1159, "AM");
    settings.pmDesignator = localeText(LOCALE_S2359, "PM");
    return settings;
}

}  // namespace worvanta::locale
