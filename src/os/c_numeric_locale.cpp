#include "os/c_numeric_locale.h"

#include <clocale>
#include <cstring>

#ifndef _WIN32
#include <locale.h>
#endif

namespace worvanta::os {

#ifdef _WIN32
CNumericLocaleScope::CNumericLocaleScope() : previousMode_(_configthreadlocale(_ENABLE_PER_THREAD_LOCALE)) {
    if (const char* current = std::setlocale(LC_NUMERIC, nullptr)) {
        std::strncpy(previous_, current, sizeof previous_ - 1);
    }
    std::setlocale(LC_NUMERIC, "C");
}

CNumericLocaleScope::~CNumericLocaleScope() {
    if (previous_[0] != '\0') std::setlocale(LC_NUMERIC, previous_);
    _configthreadlocale(previousMode_);
}
#else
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
