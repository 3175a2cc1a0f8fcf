#include "os/error_text.h"

#include <cstring>
#include <string>

#ifndef _WIN32
#include <locale.h>
#endif

namespace worvanta::os {

#ifdef _WIN32

// The Windows runtime writes its error texts in English on every workstation.
std::string errorText(int error) { return std::strerror(error); }

#else

std::string errorText(int error) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    if (cLocale == static_cast<locale_t>(0)) return "errno " + std::to_string(error);
    return strerror_l(error, cLocale);
}

#endif

}  // namespace worvanta::os
