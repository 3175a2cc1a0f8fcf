#include "os/c_numeric_locale.h"

#ifndef _WIN32
#include <locale.h>
#endif

namespace worvanta::os {

#ifdef _WIN32
// The C runtime starts every program in the "C" locale and nothing here
// changes it (Qt does not on Windows), so numbers already have a point.
CNumericLocaleScope::CNumericLocaleScope() = default;
CNumericLocaleScope::~CNumericLocaleScope() = default;
#else
// Qt sets the process's locale from the environment on Linux; the thread
// takes a "C" numeric locale of its own without touching the process's.
CNumericLocaleScope::CNumericLocaleScope() {
    locale_t c = ::newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    if (c != static_cast<locale_t>(nullptr)) {
        cLocale_ = c;
        previous_ = ::uselocale(c);
    }
}

CNumericLocaleScope::~CNumericLocaleScope() {
    if (cLocale_ == nullptr) return;
    ::uselocale(static_cast<locale_t>(previous_));
    ::freelocale(static_cast<locale_t>(cLocale_));
}
#endif

}  // namespace worvanta::os
