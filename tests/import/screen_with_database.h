/*
 * Builds one ImportScreen over its own test database and drives it the way a user would.
 * importFile writes content to a temporary file, queues that path in the recording prompter and
 * clicks the import button. lastError, gridRows, panelShown and shown then read back what the
 * screen did. The members are declared so that the database, prompter, files, connection and
 * styles exist before the screen and are destroyed after it, because the screen is declared last.
 */
#pragma once
#include <QPushButton>
#include <QString>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/regional_settings.h"
#include "grid/data_grid.h"
#include "grid/grid_model.h"
#include "ui/grid_style_sheet.h"
#include "import/import_screen.h"
#include "import/screen_params.h"
#include "pg/connection.h"
#include "recording_prompter.h"
#include "screen_database.h"
#include "screen_files.h"
#include "support/test_db.h"

namespace worvanta::import::testing {

// One import screen over a company database of its own, with the prompter
// replaced by one that records, and United States regional settings (its
// database reads dates month first).
class ScreenWithDatabase {
public:
    explicit ScreenWithDatabase(const ScreenParams& params) {
        // The workstation writes dates month first, as its company database declares.
        declareDateOrder("MDY");
        // The connection is aimed at the fixture's own database before the screen is built,
        // because the screen's query keeps a reference to this connection.
        testdb::pointAt(connection, testdb::port(), database.name(), pg::SslMode::Prefer);
        connection.setDisconnected(true);
        screen = std::make_unique<ImportScreen>(params, connection, styles);
        // The screen and the grid model both get the same regional settings, so what is parsed on
        // import and what the grid shows follow one convention.
        screen->setRegionalSettings(engine::RegionalSettings::unitedStates());
        screen->dataGrid().model()->setRegionalSettings(engine::RegionalSettings::unitedStates());
    }

    void declareDateOrder(const std::string& order) { database.declareDateOrder(order); }

    // Looks the button up by its object name, as the layout test names them, and clicks it. The
    // click's handlers run before this returns.
    void click(const char* button) { screen->findChild<QPushButton*>(button)->click(); }
    void importFile(const std::string& name, const std::string& content) {
        // The file name goes to the prompter before the click, so the import button's file choice
        // finds it queued.
        prompter.files.push_back(files.write(QString::fromStdString(name), content));
        click("ButtonPreluareFisierCsv");
    }
    // Empty when nothing was reported; otherwise only the most recent error's text.
    QString lastError() const { return prompter.errors.empty() ? QString() : prompter.errors.back().text; }
    int gridRows() const { return screen->dataGrid().model()->rowCount(); }
    // Visibility relative to the screen, so this answers even though the screen window is never
    // shown.
    bool panelShown() const { return screen->panel2().isVisibleTo(screen.get()); }
    // Walks the screen's column list, whose order is the model's column order, to find the column
    // bound to field, then returns that cell's text. For example, a field in the third entry reads
    // index(row, 2). An unknown field fails the test and yields an empty string.
    QString shown(int row, const std::string& field) const {
        const grid::GridColumns& columns = screen->params().gridColumns;
        for (std::size_t column = 0; column < columns.size(); ++column) {
            if (columns[column].field == field) {
                return screen->dataGrid().model()->index(row, static_cast<int>(column)).data().toString();
            }
        }
        ADD_FAILURE() << "no column " << field;
        return {};
    }

    ScreenDatabase database;
    worvanta::testing::RecordingPrompter prompter;
    ScreenFiles files;
    pg::Connection connection{"conVarnok"};
    ui::GridStyleSheet styles;
    std::unique_ptr<ImportScreen> screen;
};

}  // namespace worvanta::import::testing
