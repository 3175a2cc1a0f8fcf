/*
 * Runs the built worvanta-csv through the shell and checks its exit code, stdout and stderr for
 * three kinds of input: a well-formed file under two locales, headers that do not fit the chosen
 * layout, and unusable arguments or files. The fixture gives each test its own temporary folder,
 * which holds the input files it writes and the captured output streams. run decodes the
 * std::system status with the POSIX WIFEXITED macros.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class CsvCommand : public ::testing::Test {
protected:
    worvanta::testsupport::TempFolder temp_{"worvanta-csv-"};
    // Declared after temp_ so it binds to a folder that already exists; putting it first would
    // bind it to an unbuilt member.
    const fs::path& folder_ = temp_.path();

    fs::path write(const std::string& name, const std::string& bytes) {
        const fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    static std::string slurp(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    // Runs the built worvanta-csv with a locale and arguments (already quoted).
    Outcome run(const std::string& locale, const std::string& arguments) {
        const fs::path out = folder_ / "stdout";
        const fs::path err = folder_ / "stderr";
        // Arguments are pasted in as given, so callers wrap paths in single quotes themselves.
        // LANG is emptied so that LC_ALL alone picks the locale.
        const std::string command = "LANG= LC_ALL=" + locale + " '" WORVANTA_CSV_BINARY "' " + arguments + " >'" +
                                    out.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        Outcome outcome;
        // A program ended by a signal is reported as -1.
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // The redirection truncates both files on each run, so each case reads only its own
        // output.
        outcome.out = slurp(out);
        outcome.err = slurp(err);
        return outcome;
    }
};

// CRLF line ends and a quoted field with a comma in it, which must come out as the single value
// "a,b".
const std::string kVmsFile =
    "Call Date,Type,DFund ID,Amount,Time,Market\r\n"
    "2024-03-01,VM,DF1,1234.50,\"a,b\",RO\r\n";

// The same file gives an ISO date and the amount 1234.5 under C, but 01.03.2024 and 1234.50 under
// ro_RO.UTF-8.
TEST_F(CsvCommand, WritesThePayloadInTheWorkstationsRegionalForm) {
    const fs::path file = write("vms.csv", kVmsFile);
    const struct {
        const char* locale;
        const char* payload;
    } cases[] = {
        {"C",
         R"([{"callDate":"2024-03-01","type":"VM","dfundId":"DF1","amount":"1234.5","time":"a,b","market":"RO"}])"},
        {"ro_RO.UTF-8",
         R"([{"callDate":"01.03.2024","type":"VM","dfundId":"DF1","amount":"1234.50","time":"a,b","market":"RO"}])"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = run(c.locale, "vms-performance-agregat '" + file.string() + "'");
        EXPECT_EQ(outcome.exitCode, 0) << c.locale << outcome.err;
        EXPECT_EQ(outcome.out, c.payload) << c.locale;
        EXPECT_EQ(outcome.err, "") << c.locale;
    }
}

TEST_F(CsvCommand, HeaderMismatchShowsWhatTheUserWouldSee) {
    const struct {
        const char* layout;
        std::string file;
        const char* message;
    } cases[] = {
        {"vms-performance-agregat", "Call Date,Typ\r\n",
         "Err -  Coloana B din fisier trebuie sa se numeasca \"Type\"\n"},
        {"all-payments", "", "Err -  Coloana A din fisier trebuie sa se numeasca \"ID\"\n"},
        {"cash-call-def-efs", "ID,Account,Transaction Time\r\n",
         "Err -  Coloana B din fisier trebuie sa se numeasca \"Transaction Time\"\n"},
    };
    // Every case overwrites header.csv. The empty file shows that a missing first column is
    // reported as column A.
    for (const auto& c : cases) {
        const fs::path file = write("header.csv", c.file);
        const Outcome outcome = run("C", std::string(c.layout) + " '" + file.string() + "'");
        EXPECT_EQ(outcome.exitCode, 1) << c.layout;
        EXPECT_EQ(outcome.err, c.message);
        EXPECT_EQ(outcome.out, "");
    }
}

TEST_F(CsvCommand, UnusableArgumentsOrFilesExitWithTwo) {
    const fs::path file = write("vms.csv", kVmsFile);
    const std::string missing = (folder_ / "missing.csv").string();
    const struct {
        std::string arguments;
        std::string errorStart;
    } cases[] = {
        {"", "Utilizare: worvanta-csv FORMAT FISIER"},
        {"all-payments", "Utilizare: worvanta-csv FORMAT FISIER"},
        {"all-payments '" + file.string() + "' extra", "Utilizare: worvanta-csv FORMAT FISIER"},
        {"payments '" + file.string() + "'", "Format necunoscut: \"payments\""},
        {"all-payments '" + missing + "'", "Fisierul " + missing + " nu poate fi citit: nu exista"},
        {"all-payments '" + folder_.string() + "'",
         "Fisierul " + folder_.string() + " nu poate fi citit: este un folder"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = run("C", c.arguments);
        EXPECT_EQ(outcome.exitCode, 2) << c.arguments;
        // Only the start of stderr is compared, so the message may continue after it.
        EXPECT_EQ(outcome.err.substr(0, c.errorStart.size()), c.errorStart) << c.arguments;
        EXPECT_EQ(outcome.out, "") << c.arguments;
    }
}

}  // namespace
