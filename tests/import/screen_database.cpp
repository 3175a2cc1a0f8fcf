/*
 * Gives each test case its own company database on the test server, named from the process id and
 * a counter, and sets it up with the same access rules and the company_ccp SQL files in name
 * order. The destructor drops it again. exec, firstRow and scalar run statements inside that
 * database. declareDateOrder stores a database-level setting that later sessions read.
 */
#include "screen_database.h"

#ifdef _WIN32
#include <process.h>
#define getpid _getpid
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/test_db.h"

namespace worvanta::import::testing {
namespace {

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

namespace {
// One database per case: the cases of one process (all of them under Wine)
// must not read each other's statements from the server log.
int nextNumber() {
    // Starts at 0, so the first database of a process ends in _1.
    static int number = 0;
    return ++number;
}
}  // namespace

ScreenDatabase::ScreenDatabase()
    : name_("screens_" + std::to_string(::getpid()) + "_" + std::to_string(nextNumber())) {
    // Dropped first in case a database of the same name was left behind; FORCE ends any sessions
    // still connected to it.
    testdb::exec(testdb::port(), "postgres", "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    testdb::exec(testdb::port(), "postgres", "CREATE DATABASE " + name_);
    // As sql/database_access.sql gives each company database.
    testdb::exec(testdb::port(), "postgres",
                 "REVOKE ALL ON DATABASE " + name_ + " FROM PUBLIC; GRANT CONNECT ON DATABASE " + name_ + " TO varnok");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(WORVANTA_SQL_DIR)) {
        const std::string file = entry.path().filename().string();
        if (file.rfind("company_ccp", 0) == 0 && entry.path().extension() == ".sql") files.push_back(entry.path());
    }
    // directory_iterator gives no order, so sorting makes the files load in the same name order on
    // every platform.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) exec(readText(file));
}

// Swallows errors, because a destructor that throws while the stack unwinds would end the process.
ScreenDatabase::~ScreenDatabase() {
    try {
        testdb::exec(testdb::port(), "postgres", "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (const std::exception&) {
        // the server going away drops it anyway
    }
}

void ScreenDatabase::declareDateOrder(const std::string& order) const {
    exec("ALTER DATABASE " + name_ + " SET worvanta.date_order = '" + order + "'");
}

void ScreenDatabase::exec(const std::string& sql) const { testdb::exec(testdb::port(), name_, sql); }

testdb::Row ScreenDatabase::firstRow(const std::string& sql) const {
    return testdb::firstRow(testdb::port(), name_, sql);
}

std::string ScreenDatabase::scalar(const std::string& sql) const { return testdb::scalar(testdb::port(), name_, sql); }

}  // namespace worvanta::import::testing
