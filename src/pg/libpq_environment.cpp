/*
 * Clears a fixed list of client-library environment variables from the process, one name at a
 * time, and touches only those that are currently set.
 */
#include "pg/libpq_environment.h"

#include <cstdlib>

namespace worvanta::pg {

namespace {
constexpr const char* kVariables[] = {
    "PGHOST",
    "PGHOSTADDR",
    "PGPORT",
    "PGDATABASE",
    "PGUSER",
    "PGPASSWORD",
    "PGPASSFILE",
    "PGCHANNELBINDING",
    "PGSERVICE",
    "PGSERVICEFILE",
    "PGSYSCONFDIR",
    "PGOPTIONS",
    "PGAPPNAME",
    "PGSSLMODE",
    "PGREQUIRESSL",
    "PGSSLCOMPRESSION",
    "PGSSLCERT",
    "PGSSLKEY",
    "PGSSLCERTMODE",
    "PGSSLROOTCERT",
    "PGSSLCRL",
    "PGSSLCRLDIR",
    "PGSSLSNI",
    "PGREQUIREPEER",
    "PGREQUIREAUTH",
    "PGSSLMINPROTOCOLVERSION",
    "PGSSLMAXPROTOCOLVERSION",
    "PGGSSENCMODE",
    "PGKRBSRVNAME",
    "PGGSSLIB",
    "PGCONNECT_TIMEOUT",
    "PGCLIENTENCODING",
    "PGTARGETSESSIONATTRS",
    "PGLOADBALANCEHOSTS",
    "PGDATESTYLE",
    "PGTZ",
    "PGGEQO",
};
}  // namespace

void clearLibpqEnvironment() {
    for (const char* name : kVariables) {
        // Names that are not set are skipped, so calling this again, or with none of them present,
        // changes nothing.
        if (std::getenv(name) != nullptr) {
#ifdef _WIN32
            // On Windows an empty value given to _putenv_s removes the variable; elsewhere
            // unsetenv drops it.
            _putenv_s(name, "");
#else
            unsetenv(name);
#endif
        }
    }
}

}  // namespace worvanta::pg
