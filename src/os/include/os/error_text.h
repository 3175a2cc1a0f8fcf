#pragma once
#include <string>

namespace worvanta::os {

// The system's text for an errno value, the same under every locale (the
// C library would otherwise follow the locale the application sets).
std::string errorText(int error);

}  // namespace worvanta::os
