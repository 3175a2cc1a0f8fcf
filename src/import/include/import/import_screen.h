#pragma once
#include <QWidget>
#include <cstddef>
#include <memory>
#include <optional>

#include "engine/regional_settings.h"
#include "engine/sheet.h"
#include "ui/grid_style_sheet.h"
#include "import/import_steps.h"
#include "import/screen_params.h"
#include "pg/query.h"

class QLabel;
class QPushButton;

namespace worvanta::pg {
class Command;
class Connection;
}  // namespace worvanta::pg
namespace worvanta::ui {
class TaskContext;
}
namespace worvanta::grid {
class DataGrid;
}

namespace worvanta::import {

class QueryRowSource;
class SpreadsheetView;

// An import screen: a server view in a grid, a button that imports a CSV
// file through the screen's insert function, and the spreadsheet panel that
// shows the loaded file after a failed import. One class for all five
// screens; the parameters say which.
class ImportScreen : public QWidget {
    Q_OBJECT
public:
    ImportScreen(const ScreenParams& params, pg::Connection& connection, const ui::GridStyleSheet& styleSheet,
                 QWidget* parent = nullptr);
    ~ImportScreen() override;

    const ScreenParams& params() const { return params_; }

    // The three button handlers. They raise AppError; the buttons run them
    // through the default error display. "Cauta" and the import do their
    // reading, checking and database work on a worker thread behind a
    // progress window, and return once it is over.
    void cautaClick();
    void preluareFisierCsvClick();
    void inchidePanelClick();

    pg::Query& viewQuery() const { return *viewQuery_; }
    pg::Command& insertCommand() const { return steps_->insertCommand(); }
    grid::DataGrid& dataGrid() const { return *grid_; }
    SpreadsheetView& spreadsheet() const { return *spreadsheet_; }
    QWidget& panel2() const { return *panel2_; }
    // LabelRezultatImport beside the buttons: what the last successful import
    // sent and stored, or what the last export wrote where (empty until
    // then, and while an import runs).
    QLabel& importSummary() const { return *summary_; }
    // "Deschide folderul" after the summary of an export: opens its folder.
    QPushButton& openFolderButton() const { return *openFolderButton_; }

    // Tests pin the regional settings and shrink the payload limit; the
    // program reads the workstation's settings at each import.
    void setRegionalSettings(std::optional<engine::RegionalSettings> settings) { regional_ = std::move(settings); }
    void setPayloadLimit(std::size_t bytes) { steps_->setPayloadLimit(bytes); }

private:
    void buildComponents(const ui::GridStyleSheet& styleSheet);
    std::unique_ptr<pg::Query::Rows> fetchView(ui::TaskContext& task, const char* cancelledMessage);
    std::unique_ptr<pg::Query::Rows> showView(std::unique_ptr<pg::Query::Rows> rows);
    void importOnWorker(ui::TaskContext& task, const std::string& path, const engine::RegionalSettings& settings);
    void showSummary(const QString& text, const QString& exportedFile = QString());
    engine::RegionalSettings regionalSettings() const;

    const ScreenParams& params_;
    std::unique_ptr<pg::Query> viewQuery_;
    std::unique_ptr<ImportSteps> steps_;
    std::unique_ptr<QueryRowSource> rows_;
    QWidget* panel1_ = nullptr;
    QLabel* title_ = nullptr;
    QPushButton* cautaButton_ = nullptr;
    QPushButton* preluareButton_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* openFolderButton_ = nullptr;
    QString exportedFile_;
    grid::DataGrid* grid_ = nullptr;
    QWidget* panel2_ = nullptr;
    QPushButton* inchideButton_ = nullptr;
    SpreadsheetView* spreadsheet_ = nullptr;
    std::optional<engine::RegionalSettings> regional_;
};

}  // namespace worvanta::import
