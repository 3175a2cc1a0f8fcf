#pragma once
#include <string>
#include <vector>

namespace worvanta::os {

// The program's command-line arguments in UTF-8, the program's name first.
// On Windows they are taken from the wide-character command line, since
// `argv` holds them in the ANSI code page and loses every letter outside it.
std::vector<std::string> commandLineArguments(int argc, char** argv);

}  // namespace worvanta::os
