// The whole engine (file bytes to payload) as it runs on workstations with
// different regional settings: both Qt's locale and the C library's locale
// are set to the workstation's, as the program runs there.
#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>
#include <ostream>
#include <string>

#include "engine/import_engine.h"
#include "locale/system_regional_settings.h"

namespace worvanta::locale {
namespace {

// The C library's name of a workstation locale: Windows spells them its own way.
const char* cLibraryName(const std::string& name) {
#ifdef _WIN32
    if (name == "ro_RO.UTF-8") return "Romanian_Romania.1250";
    if (name == "en_US.UTF-8") return "English_United States.1252";
    if (name == "de_DE.UTF-8") return "German_Germany.1252";
#endif
    return name.c_str();
}

// Sets the C library's locale for one test and puts the old one back.
class CLibraryLocale {
public:
    explicit CLibraryLocale(const char* name) : saved_(std::setlocale(LC_ALL, nullptr)) {
        const std::string requested = name;
        applied_ = std::setlocale(LC_ALL, cLibraryName(requested)) != nullptr;
    }
    ~CLibraryLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    bool applied() const { return applied_; }

private:
    std::string saved_;
    bool applied_ = false;
};

struct WorkstationCase {
    const char* name;
    const char* cLocale;  // as scripts/install-deps.sh generates it
    const char* qtLocale;
    // Expected cells of: 2045-01-15 | 2045-01-15 13:05:09 | 1234.50 | 007 | 31/12/29 | 0.25
    const char* date;
    const char* dateTime;
    const char* decimal;
    const char* leadingZeros;
    const char* slashDate;
    const char* fraction;
};

// Names the case in test output.
void PrintTo(const WorkstationCase& c, std::ostream* os) { *os << c.name; }

class Workstation : public ::testing::TestWithParam<WorkstationCase> {};

TEST_P(Workstation, SendsDatesWithTheirCenturyAndNumbersInTheRegionalForm) {
    const WorkstationCase& c = GetParam();
    const CLibraryLocale cLocale(c.cLocale);
    ASSERT_TRUE(cLocale.applied()) << c.cLocale << " is missing: run scripts/install-deps.sh";
    const engine::RegionalSettings settings = regionalSettingsOf(QLocale(QString::fromLatin1(c.qtLocale)));

    const engine::Sheet sheet = engine::loadCsv(
        "Call Date,Type,DFund ID,Amount,Time,Market\r\n"
        "2045-01-15,007,DF1,1234.50,2045-01-15 13:05:09,31/12/29\r\n"
        "0.25,\"2045-01-15\",,,,\r\n",
        settings);
    ASSERT_EQ(engine::checkHeader(sheet, engine::vmsPerformanceAgregatLayout()), std::nullopt);
    const std::string expected = std::string(R"([{"callDate":")") + c.date + R"(","type":")" + c.leadingZeros +
                                 R"(","dfundId":"DF1","amount":")" + c.decimal + R"(","time":")" + c.dateTime +
                                 R"(","market":")" + c.slashDate + R"("},{"callDate":")" + c.fraction +
                                 R"(","type":"2045-01-15","dfundId":"","amount":"","time":"","market":""}])";
    EXPECT_EQ(engine::buildPayload(sheet, engine::vmsPerformanceAgregatLayout()), expected);
}

INSTANTIATE_TEST_SUITE_P(Locales, Workstation,
                         ::testing::Values(WorkstationCase{"Romanian", "ro_RO.UTF-8", "ro_RO", "15.01.2045",
                                                           "15.01.2045 13:05:09", "1234.50", "7", "31.12.2029", "0.25"},
                                           WorkstationCase{"UnitedStates", "en_US.UTF-8", "en_US", "1/15/2045",
                                                           "1/15/2045 1:05:09 PM", "1234.5", "7", "31/12/29", "0.25"},
                                           WorkstationCase{"German", "de_DE.UTF-8", "de_DE", "15.01.2045",
                                                           "15.01.2045 13:05:09", "1234.50", "7", "31.12.2029", "0.25"},
                                           WorkstationCase{"C", "C", "C", "2045-01-15", "2045-01-15 13:05:09", "1234.5",
                                                           "7", "1931-12-29", "0.25"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace worvanta::locale
