/*
 * Holds the fixed list of settings the program states when it connects and renders them as a
 * startup options text. It also compares the role's stored settings with the single one its script
 * grants and builds a warning that lists the rest.
 */
#include "pg/session_settings.h"

#include "common/ascii_case.h"

namespace worvanta::pg {

namespace {

// The one stored setting the DBA's role script gives the role.
constexpr std::string_view kRoleScriptSetting = "plan_cache_mode=force_generic_plan";

void appendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        if (c == ' ' || c == '\\') out += '\\';
        out += c;
    }
}

}  // namespace

const std::vector<SessionSetting>& programSessionSettings() {
    // The list is built once, on first call, and the same object is returned by reference
    // afterwards.
    static const std::vector<SessionSetting> settings = {
        {"plan_cache_mode", "force_generic_plan"},
        {"default_transaction_read_only", "off"},
        {"default_transaction_isolation", "read committed"},
        {"statement_timeout", "0"},
        {"lock_timeout", "0"},
        {"idle_in_transaction_session_timeout", "0"},
        {"idle_session_timeout", "0"},
        {"search_path", "public"},
        {"DateStyle", "ISO"},
        {"standard_conforming_strings", "on"},
    };
    return settings;
}

std::string startupOptions(const std::vector<SessionSetting>& settings) {
    std::string options;
    for (const SessionSetting& setting : settings) {
        // Settings are joined by single spaces, so two settings give `-c a=b -c c=d`.
        if (!options.empty()) options += ' ';
        options += "-c ";
        appendEscaped(options, setting.name);
        options += '=';
        appendEscaped(options, setting.value);
    }
    return options;
}

std::vector<std::string> unexpectedRoleSettings(const std::vector<std::string>& stored) {
    std::vector<std::string> unexpected;
    for (const std::string& setting : stored) {
        // The whole `name=value` text is compared without regard to ASCII case, so the same name
        // with another value counts as unexpected; an empty input yields an empty list.
        if (!equalsIgnoringAsciiCase(setting, kRoleScriptSetting)) unexpected.push_back(setting);
    }
    return unexpected;
}

std::string changedRoleSettingsWarning(const std::string& role, const std::vector<std::string>& changed) {
    std::string list;
    for (const std::string& setting : changed) {
        if (!list.empty()) list += ", ";
        list += setting;
    }
    return "Pe server, setarile rolului " + role +
           ", cu care se conecteaza programul, au fost schimbate (" + list +
           "). Programul lucreaza mai departe cu setarile lui, dar schimbarea trebuie cercetata si anulata. "
           "Contactati administratorul.";
}

}  // namespace worvanta::pg
