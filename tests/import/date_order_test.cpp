// A workstation that writes dates in another order than the company
// database reads them is stopped before anything is sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "db/date_order_statement.h"
#include "import/date_order_check.h"
#include "screen_with_database.h"
#include "support/test_db.h"
#include "ui/error_display.h"

namespace worvanta::import {
namespace {

using testing::kVmsHeader;
using testing::ScreenWithDatabase;

// One data row whose dates are all written year first, which no date order misreads; the session
// tests use it where only the check itself is under test, and the stored call_date stays
// 2023-11-01 whatever the workstation.
const std::string kFile = std::string(kVmsHeader) + "\n2023-11-01,VMS,DF1,12.5,2023-11-01 10:00:00,RO\n";

// 5 November 2023 as each workstation writes it: with the day at 12 or less,
// the other order reads another date (11 May) without a word.
std::string fileWrittenBy(bool romanian) {
    // The Romanian form puts the day first and the United States form the month first, both
    // spelling 5 November; a passing case must store 2023-11-05, so a silent misreading would show
    // up as 2023-05-11.
    return std::string(kVmsHeader) + "\n" + (romanian ? "05.11.2023" : "11/5/2023") +
           ",VMS,DF1,12.5,2023-11-01 10:00:00,RO\n";
}

// Tells from the statement log whether the import reached the server: any statement holding the
// text o_ins_ccp_ counts as one. A stopped import is thus checked for sending nothing, not only
// for storing no row.
bool sentAnImport(const std::vector<std::string>& statements) {
    return std::any_of(statements.begin(), statements.end(),
                       [](const std::string& statement) { return statement.find("o_ins_ccp_") != std::string::npos; });
}

// The expected values show the order comes from the d, M and y fields alone, with quoted text
// skipped. A format missing the day (MM/yyyy), or in an order other than DMY, MDY or YMD
// (yyyy/dd/MM), gives an empty string.
TEST(ShortDateOrder, IsTheOrderOfDayMonthAndYearInTheFormat) {
    EXPECT_EQ(shortDateOrder("dd.MM.yyyy"), "DMY");
    EXPECT_EQ(shortDateOrder("M/d/yyyy"), "MDY");
    EXPECT_EQ(shortDateOrder("yyyy-MM-dd"), "YMD");
    EXPECT_EQ(shortDateOrder("d 'de' MMMM yyyy"), "DMY");  // quoted text counts for nothing
    EXPECT_EQ(shortDateOrder("'year' MM/dd/yy"), "MDY");
    EXPECT_EQ(shortDateOrder("MM/yyyy"), "");
    EXPECT_EQ(shortDateOrder("yyyy/dd/MM"), "");
}

struct OrderCase {
    const char* label;
    bool romanian;         // else United States (month first)
    const char* declared;  // nullptr: the database declares nothing
    // A stopped case must end with exactly one error, no stored row and nothing sent, with the
    // panel shown.
    bool stopped;
};

class DateOrderDbTest : public ::testing::TestWithParam<OrderCase> {};

// Each case imports the 5 November file of the chosen workstation and then checks either the
// stored date or the stop with its exact message.
TEST_P(DateOrderDbTest, StopsOnlyWhenTheOrdersDiffer) {
    const OrderCase& c = GetParam();
    ScreenWithDatabase s(vmsPerformanceAgregatScreen());
    const engine::RegionalSettings settings =
        c.romanian ? engine::RegionalSettings::romanian() : engine::RegionalSettings::unitedStates();
    s.screen->setRegionalSettings(settings);
    if (c.declared != nullptr) {
        s.declareDateOrder(c.declared);
    } else {
        // Resetting the setting leaves the database declaring nothing; the stopped case then
        // expects DMY as the assumed order.
        s.database.exec("ALTER DATABASE " + s.database.name() + " RESET " + db::kDateOrderSetting);
    }
    // Logging starts only now, after the database was prepared, and the log is read at the end to
    // find any import statement.
    testdb::logStatements(testdb::port(), s.database.name());
    s.importFile("vms.csv", fileWrittenBy(c.romanian));
    const std::string stored = s.database.scalar("select count(*) from ccp_vms_performance_agregat");
    if (!c.stopped) {
        EXPECT_TRUE(s.prompter.errors.empty()) << s.lastError().toStdString();
        EXPECT_EQ(stored, "1");
        EXPECT_EQ(s.database.scalar("select call_date::text from ccp_vms_performance_agregat"), "2023-11-05");
        return;
    }
    ASSERT_EQ(s.prompter.errors.size(), 1u);
    const std::string workstation = c.romanian ? "DMY" : "MDY";
    // With nothing declared the message falls back to DMY; the last argument tells the message
    // whether the order was declared.
    const std::string database = c.declared != nullptr ? c.declared : "DMY";
    EXPECT_EQ(s.lastError(), ui::errorDisplayText(QString::fromStdString(
                                 "Err - " + dateOrderMismatchMessage(workstation, settings.shortDateFormat, database,
                                                                     c.declared != nullptr))));
    EXPECT_EQ(stored, "0");
    EXPECT_FALSE(sentAnImport(testdb::loggedStatements(testdb::port(), s.database.name())));
    EXPECT_TRUE(s.panelShown());
    EXPECT_TRUE(s.prompter.infos.empty());
}

// The value " dmy " passes against a day-first workstation, so the declared order is matched
// whatever its case and surrounding spaces. A month-first workstation is stopped by a database
// that declares nothing.
INSTANTIATE_TEST_SUITE_P(Cases, DateOrderDbTest,
                         ::testing::Values(OrderCase{"MonthFirstWorkstationDayFirstDatabase", false, "DMY", true},
                                           OrderCase{"DayFirstWorkstationMonthFirstDatabase", true, "MDY", true},
                                           OrderCase{"MonthFirstBoth", false, "MDY", false},
                                           OrderCase{"DayFirstBothDeclaredInLowerCase", true, " dmy ", false},
                                           OrderCase{"UndeclaringDatabaseDayFirstWorkstation", true, nullptr, false},
                                           // No declaration: the functions read day first.
                                           OrderCase{"UndeclaringDatabaseMonthFirstWorkstation", false, nullptr, true}),
                         [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.label); });

// The mismatch message names the workstation's form and both orders in words.
TEST(DateOrderMessage, NamesBothOrders) {
    // Without the fourth argument the message treats the order as declared. With false it names
    // the DMY default and asks for the order to be declared.
    const std::string message = dateOrderMismatchMessage("MDY", "M/d/yyyy", "DMY");
    EXPECT_NE(message.find("luna, zi, an (M/d/yyyy)"), std::string::npos) << message;
    EXPECT_NE(message.find("zi, luna, an (worvanta.date_order = DMY)"), std::string::npos) << message;
    EXPECT_NE(message.find("nu s-a trimis nimic"), std::string::npos) << message;
    const std::string undeclared = dateOrderMismatchMessage("MDY", "M/d/yyyy", "DMY", false);
    EXPECT_NE(undeclared.find("zi, luna, an (worvanta.date_order nedeclarat, implicit DMY)"), std::string::npos)
        << undeclared;
    EXPECT_NE(undeclared.find("sa declare ordinea"), std::string::npos) << undeclared;
}

// An ISO workstation writes dates every database reads alike: never stopped,
// whatever the database declares or not.
TEST(DateOrderSession, AnIsoWorkstationIsNeverStopped) {
    ScreenWithDatabase s(vmsPerformanceAgregatScreen());
    engine::RegionalSettings iso = engine::RegionalSettings::unitedStates();
    iso.shortDateFormat = "yyyy-MM-dd";
    s.screen->setRegionalSettings(iso);
    // The same screen imports once per declaration, and once with none; every import must pass.
    for (const char* declared : {"MDY", "DMY", "YMD", ""}) {
        SCOPED_TRACE(declared);
        if (*declared != '\0')
            s.declareDateOrder(declared);
        else
            s.database.exec("ALTER DATABASE " + s.database.name() + " RESET " + db::kDateOrderSetting);
        s.importFile("vms.csv", kFile);
        EXPECT_TRUE(s.prompter.errors.empty()) << s.lastError().toStdString();
    }
    // All four imports stored the same date, so whichever row the query returns reads 2023-11-01.
    EXPECT_EQ(s.database.scalar("select call_date::text from ccp_vms_performance_agregat"), "2023-11-01");
}

// A database that declares nothing is asked at every import too: the order
// its DBA declares later counts from the next import on.
TEST(DateOrderSession, ADatabaseThatDeclaresNothingIsAskedAtEveryImport) {
    ScreenWithDatabase s(vmsPerformanceAgregatScreen());
    s.screen->setRegionalSettings(engine::RegionalSettings::romanian());
    s.database.exec("ALTER DATABASE " + s.database.name() + " RESET " + db::kDateOrderSetting);
    testdb::logStatements(testdb::port(), s.database.name());
    s.importFile("vms1.csv", kFile);
    s.importFile("vms2.csv", std::string(kVmsHeader) + "\n2023-11-02,VMS,DF1,1,2023-11-02 10:00:00,RO\n");
    EXPECT_TRUE(s.prompter.errors.empty()) << s.lastError().toStdString();
    EXPECT_EQ(s.database.scalar("select count(*) from ccp_vms_performance_agregat"), "2");
    const std::vector<std::string> statements = testdb::loggedStatements(testdb::port(), s.database.name());
    // Two imports send the date order query twice, so the answer is not kept from one import to
    // the next.
    EXPECT_EQ(std::count(statements.begin(), statements.end(), std::string(db::kDsDateOrderStatement)), 2)
        << statements.size() << " statements";

    // Declaring MDY now stops the next import from this day-first workstation, and the row count
    // stays at 2.
    s.declareDateOrder("MDY");
    s.importFile("vms3.csv", std::string(kVmsHeader) + "\n2023-11-03,VMS,DF1,1,2023-11-03 10:00:00,RO\n");
    EXPECT_TRUE(s.lastError().startsWith("Err - Calculatorul scrie datele in ordinea zi, luna, an"))
        << s.lastError().toStdString();
    EXPECT_EQ(s.database.scalar("select count(*) from ccp_vms_performance_agregat"), "2");
}

// A database that declares an order is asked at every import: a change by
// its administrator counts from the next import on.
TEST(DateOrderSession, ADeclaredOrderIsAskedAtEveryImport) {
    // The workstation keeps the fixture's own settings, which the later message shows to be month
    // first; the first import goes through.
    ScreenWithDatabase s(vmsPerformanceAgregatScreen());
    s.importFile("vms1.csv", kFile);
    ASSERT_TRUE(s.prompter.errors.empty()) << s.lastError().toStdString();
    // Declaring DMY between the two imports must stop the second, so the order is asked again
    // rather than remembered.
    s.declareDateOrder("DMY");
    s.importFile("vms2.csv", std::string(kVmsHeader) + "\n2023-11-02,VMS,DF1,1,2023-11-02 10:00:00,RO\n");
    EXPECT_TRUE(s.lastError().startsWith("Err - Calculatorul scrie datele in ordinea luna, zi, an"))
        << s.lastError().toStdString();
    EXPECT_EQ(s.database.scalar("select count(*) from ccp_vms_performance_agregat"), "1");
}

}  // namespace
}  // namespace worvanta::import
