// The import's steps driven without a window, against a company database of
// their own: what the screen shows is what these steps return or raise.
#include <gtest/gtest.h>

#include <QLocale>

#include "common/app_error.h"
#include "engine/regional_settings.h"
#include "import/import_steps.h"
#include "import/screen_params.h"
#include "pg/connection.h"
#include "screen_database.h"
#include "screen_files.h"
#include "support/test_db.h"
#include "ui/background_task.h"

namespace worvanta::import {
namespace {

using testing::kVmsHeader;

// Each test gets a fresh database with the vmsPerformanceAgregat screen's tables.
class ImportStepsTest : public ::testing::Test {
protected:
    // The C locale keeps number formatting in the summaries fixed. MDY matches the "1/15/2024"
    // dates read with United States settings.
    void SetUp() override {
        QLocale::setDefault(QLocale::c());
        database.declareDateOrder("MDY");
        testdb::pointAt(connection, testdb::port(), database.name(), pg::SslMode::Prefer);
        connection.setDisconnected(true);
    }
    // Returns the full path of the written file.
    std::string write(const std::string& name, const std::string& content) const {
        return files.write(QString::fromStdString(name), content).toStdString();
    }
    // Counts through the screen's own view name, so the check follows the params.
    std::string storedRows() const { return database.scalar("SELECT count(*) FROM " + params.statements->viewName); }
    // Reads and sends a file as the screen's worker does.
    QString import(const std::string& path) {
        ui::TaskContext task;
        const auto sheet = steps.readFile(path, us, task);
        return steps.send(*sheet, us, task);
    }
    // Only AppError is caught; any other exception escapes and fails the test.
    std::string raised(const std::function<void()>& step) const {
        try {
            step();
        } catch (const AppError& error) {
            return error.what();
        }
        return "(nothing raised)";
    }

    testing::ScreenDatabase database;
    testing::ScreenFiles files;
    pg::Connection connection{"conVarnok"};
    // Must stay declared before steps, which is built from it in member order.
    const ScreenParams& params = vmsPerformanceAgregatScreen();
    ImportSteps steps{params, connection};
    const engine::RegionalSettings us = engine::RegionalSettings::unitedStates();
    const std::string header = std::string(kVmsHeader) + "\n";
};

// Both imports send 2 rows; the second stores 0, and the summary says why.
TEST_F(ImportStepsTest, SendsTheFileAndSaysWhatWasStored) {
    const std::string path = write("vms.csv", header +
                                                  "1/15/2024,VM,DF1,12.5,1/15/2024 10:30:00,RO\n"
                                                  "1/16/2024,VM,DF1,-3,1/16/2024 10:31:00,RO\n");
    EXPECT_EQ(import(path), "2 randuri trimise, 2 salvate");
    EXPECT_EQ(storedRows(), "2");
    // The same file again: the function keeps what it already holds.
    EXPECT_EQ(import(path), "2 randuri trimise, 0 salvate (celelalte existau deja)");
    EXPECT_EQ(storedRows(), "2");
}

// The limit of 200 bytes sits above the file's size but below the payload built from it.
TEST_F(ImportStepsTest, RefusesBeforeSendingAnything) {
    steps.setPayloadLimit(200);  // above the file's size, under its payload's
    const struct {
        const char* name;
        std::string file;
        std::string content;
        std::string message;
    } cases[] = {
        {"wrong header", "vms.csv", "Call Date,Kind\n1/15/2024,VM\n",
         " Coloana B din fisier trebuie sa se numeasca \"Type\""},
        {"payload over the limit", "big.csv", header + "1/15/2024,VM,DF1,1,10:30:00,RO\n1/16/2024,VM,DF1,2,10:30:00,RO\n"
                                "1/17/2024,VM,DF1,3,10:30:00,RO\n",
         "Fisierul este prea mare: datele de trimis au "},
    };
    // Each case fails with nothing stored before the next case writes its file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string message = raised([&] { import(write(c.file, c.content)); });
        // Only a prefix is compared, since the payload size in the message depends on how the
        // payload is built.
        EXPECT_EQ(message.substr(0, c.message.size()), c.message);
        EXPECT_EQ(storedRows(), "0");
    }
    // The extension is checked on the chosen file alone, before anything is read or sent.
    EXPECT_EQ(raised([&] { steps.checkChosenFile(write("vms.txt", header)); }),
              "Extensia fisier trebuie sa fie \"csv\"");
}

// Once the database declares DMY, "1/2/2024" would be read with the wrong day and month, so the
// import must stop before the call.
TEST_F(ImportStepsTest, AWorkstationThatWritesAnotherDateOrderIsStoppedBeforeTheCall) {
    database.declareDateOrder("DMY");
    const std::string message =
        raised([&] { import(write("vms.csv", header + "1/2/2024,VM,DF1,12.5,10:30:00,RO\n")); });
    // rfind at position 0 returning 0 means the message starts with that text.
    EXPECT_EQ(message.rfind("Calculatorul scrie datele in ordinea luna", 0), 0u) << message;
    EXPECT_EQ(storedRows(), "0");
}

}  // namespace
}  // namespace worvanta::import
