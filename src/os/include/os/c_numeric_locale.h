#pragma once

namespace worvanta::os {

// While it lives, the calling thread formats and reads numbers with the C
// library's "C" locale (a decimal point), whatever locale the process has:
// a library that writes numbers with printf then writes them as its file
// format requires. Other threads keep their locale.
class CNumericLocaleScope {
public:
    CNumericLocaleScope();
    ~CNumericLocaleScope();
    CNumericLocaleScope(const CNumericLocaleScope&) = delete;
    CNumericLocaleScope& operator=(const CNumericLocaleScope&) = delete;

private:
    void* cLocale_ = nullptr;   // POSIX: the thread's own locale
    void* previous_ = nullptr;  // and the one it replaced
};

}  // namespace worvanta::os
