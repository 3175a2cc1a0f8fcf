#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace worvanta::pg {

// A setting that every session of the program states when it connects.
struct SessionSetting {
    const char* name;
    const char* value;
};

// The settings the program's statements rely on: generic plans (a plan
// made for the actual value would copy an import payload into itself),
// sessions that may write, read committed, no time limit on a statement or
// a lock wait (imports of one table queue), no idle limit (the directory
// session stays open for the run), the public schema, ISO dates (the grid
// reads them so) and standard strings (the import functions' text
// literals). Given at connection time they outrank every setting stored
// for the role or the database, which the role itself may change.
const std::vector<SessionSetting>& programSessionSettings();

// The settings as the client library's "options" connection keyword:
// "-c name=value" each, spaces and backslashes escaped.
std::string startupOptions(const std::vector<SessionSetting>& settings);

// Lists the settings stored for the session's role, for every database and
// for the session's own, one "name=value" text a row.
inline constexpr const char* kRoleSettingsStatement =
    "SELECT pg_catalog.unnest(s.setconfig) FROM pg_catalog.pg_db_role_setting s "
    "WHERE s.setrole = (SELECT r.oid FROM pg_catalog.pg_roles r WHERE r.rolname = current_user) "
    "AND s.setdatabase IN (0, (SELECT d.oid FROM pg_catalog.pg_database d WHERE d.datname = current_database()))";

// Of the role's stored settings ("name=value"), those that the DBA's role
// script does not give it (sql/role_varnok.sql gives only
// plan_cache_mode=force_generic_plan): settings the role changed itself, or
// someone else did.
std::vector<std::string> unexpectedRoleSettings(const std::vector<std::string>& stored);

// The user's warning for a role whose stored settings were changed.
std::string changedRoleSettingsWarning(const std::string& role, const std::vector<std::string>& changed);

}  // namespace worvanta::pg
