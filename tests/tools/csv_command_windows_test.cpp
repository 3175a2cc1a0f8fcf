// worvanta-csv on Windows, started as a user starts it: the file's name holds
// letters beyond the ANSI code page, the regional settings are Windows' own.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    DWORD exitCode = 0xFFFFFFFF;
    std::string out;
};

// The built program. A cross build names it by its Linux path, which Wine
// shows under drive Z:.
std::wstring programPath() {
    std::string path = WORVANTA_CSV_BINARY;
    if (!path.empty() && path.front() == '/') path = "Z:" + path;
    return fs::path(path).make_preferred().wstring();
}

std::string slurp(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Runs worvanta-csv with a wide command line, its standard output into a file.
Outcome run(const std::wstring& arguments, const fs::path& outputFile) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE output = CreateFileW(outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    Outcome outcome;
    if (output == INVALID_HANDLE_VALUE) return outcome;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = output;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    std::wstring commandLine = L"\"" + programPath() + L"\" " + arguments;
    PROCESS_INFORMATION process{};
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &outcome.exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(output);
    outcome.out = slurp(outputFile);
    return outcome;
}

class CsvCommandOnWindows : public ::testing::Test {
protected:
    fs::path folder_ = fs::temp_directory_path() /
                       ("worvanta-csv-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed())) /
                       L"\x0218tefan";
    void SetUp() override { fs::create_directories(folder_); }
    void TearDown() override { fs::remove_all(folder_.parent_path()); }
};

TEST_F(CsvCommandOnWindows, ReadsAFileNamedWithRomanianLettersInTheRegionalForm) {
    const fs::path file = folder_ / L"pl\x0103\x021Bi.csv";
    std::ofstream(file, std::ios::binary) << "Call Date,Type,DFund ID,Amount,Time,Market\r\n"
                                             "2045-01-15,007,DF1,1234.50,\"a,b\",\xAA\xE3\r\n";
    const Outcome outcome = run(L"vms-performance-agregat \"" + file.wstring() + L"\"", folder_.parent_path() / "out");
    EXPECT_EQ(outcome.exitCode, 0u) << outcome.out;
    // Romanian settings: day first with a four-digit year, the decimal comma
    // (so 1234.50 is no number), the file's Windows-1250 letters in UTF-8.
    EXPECT_EQ(outcome.out,
              "[{\"callDate\":\"15.01.2045\",\"type\":\"7\",\"dfundId\":\"DF1\",\"amount\":\"1234.50\","
              "\"time\":\"a,b\",\"market\":\"\xC5\x9E\xC4\x83\"}]");
}

TEST_F(CsvCommandOnWindows, AMissingFileIsNamedInItsMessage) {
    const fs::path file = folder_ / L"lips\x0103.csv";
    const Outcome outcome = run(L"all-payments \"" + file.wstring() + L"\"", folder_.parent_path() / "out");
    EXPECT_EQ(outcome.exitCode, 2u);
    const std::u8string name = file.u8string();
    EXPECT_EQ(outcome.out, "Fisierul " + std::string(name.begin(), name.end()) +
                               " nu poate fi citit: nu exista\r\n");  // a console line
}

}  // namespace
