/*
 * Maps each SslMode enumerator to the sslmode keyword value the client library takes.
 */
#include "pg/ssl_mode.h"

namespace worvanta::pg {

std::string_view toLibpqName(SslMode mode) {
    switch (mode) {
        case SslMode::Disable:
            return "disable";
        case SslMode::Allow:
            return "allow";
        case SslMode::Prefer:
            return "prefer";
        case SslMode::Require:
            return "require";
        case SslMode::VerifyCa:
            return "verify-ca";
        case SslMode::VerifyFull:
            return "verify-full";
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer; it then
    // yields "prefer".
    return "prefer";
}

}  // namespace worvanta::pg
