/*
 * Returns the program's arguments as UTF-8 texts. On Windows the narrow argv is in the ANSI code
 * page, so the wide command line is split again and each argument is converted. When that split
 * fails, or gives a different count from argc, the plain argv is used instead. Other systems
 * return argv as it is.
 */
#include "os/command_line.h"

#ifdef _WIN32
// <windows.h> first: the shell headers need its definitions.
#include <windows.h>

#include <shellapi.h>
#endif

namespace worvanta::os {

#ifdef _WIN32

namespace {

std::string utf8Of(const wchar_t* wide) {
    const int wideLength = static_cast<int>(wcslen(wide));
    // An empty argument gives an empty text at once; the conversion is never asked to convert zero
    // units.
    if (wideLength == 0) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, wideLength, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, wideLength, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

}  // namespace

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    // A count that differs from argc means the two lists can't be matched one to one, so argv is
    // trusted instead.
    if (wide == nullptr || count != argc) {
        // The array from CommandLineToArgvW is freed with LocalFree on each path.
        if (wide != nullptr) LocalFree(wide);
        return std::vector<std::string>(argv, argv + argc);
    }
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) arguments.push_back(utf8Of(wide[i]));
    LocalFree(wide);
    return arguments;
}

#else

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

#endif

}  // namespace worvanta::os
