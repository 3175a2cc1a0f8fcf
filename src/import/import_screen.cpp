/*
 * Builds one import screen's window and runs its two long tasks, reading the view and importing a
 * CSV file, on a worker thread behind a progress window. The view query's rows are shared:
 * QueryRowSource reads them in place for the grid, and showView swaps in newly fetched rows on the
 * user-interface thread. An import reads the file into a sheet and shows it in the hidden second
 * panel. It then sends the sheet through ImportSteps inside runGuardedBlock, so a failure reveals
 * that panel, and fetches the view again.
 */
#include "import/import_screen.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/app_error.h"
#include "common/operation_cancelled.h"
#include "engine/buffer_reuse.h"
#include "engine/import_engine.h"
#include "grid/data_grid.h"
#include "import/anchored_child.h"
#include "import/date_order_check.h"
#include "import/file_extension.h"
#include "import/guarded_block.h"
#include "import/import_messages.h"
#include "import/import_summary.h"
#include "import/query_row_source.h"
#include "import/sheet_model.h"
#include "import/spreadsheet_view.h"
#include "import/task_progress.h"
#include "locale/system_regional_settings.h"
#include "pg/command.h"
#include "pg/connection.h"
#include "pg/db_error.h"
#include "pg/query.h"
#include "ui/background_task.h"
#include "ui/caption_fit.h"
#include "ui/design_font.h"
#include "ui/error_display.h"
#include "ui/plain_text.h"
#include "ui/prompter.h"

namespace worvanta::import {
namespace {

const char* const kMessageGate = "Apasati butonul \"Cauta\"";
const char* const kMessageNoFile = "Nu s-a ales nici un fisier...";
const char* const kMessageDone = "Fisierul Excel a fost preluat.";

QPushButton* button(QWidget* parent, const std::string& name, const QString& caption, QRect place) {
    auto* result = new QPushButton(caption, parent);
    result->setObjectName(QString::fromStdString(name));
    result->setGeometry(place);
    result->setAutoDefault(false);
    return result;
}

}  // namespace

// Members are made in this order because rows_ keeps a reference to *viewQuery_, and
// buildComponents hands rows_ to the grid, so both must exist first.
ImportScreen::ImportScreen(const ScreenParams& params, pg::Connection& connection,
                           const ui::GridStyleSheet& styleSheet, QWidget* parent)
    : QWidget(parent, Qt::Window), params_(params) {
    const db::ImportStatements& statements = *params_.statements;
    viewQuery_ = std::make_unique<pg::Query>(statements.viewQueryName, connection, statements.viewStatement,
                                             statements.viewFields);
    steps_ = std::make_unique<ImportSteps>(params_, connection);
    rows_ = std::make_unique<QueryRowSource>(*viewQuery_, params_.gridColumns);
    buildComponents(styleSheet);
}

// The grid lets go of the rows first: a worker adding up its selection may
// still read them, and the query's rows go before the grid (a child widget).
ImportScreen::~ImportScreen() {
    if (grid_) grid_->setSource(nullptr);
}

void ImportScreen::buildComponents(const ui::GridStyleSheet& styleSheet) {
    const DesignSizes& sizes = params_.sizes;
    setObjectName(QString::fromStdString(params_.instanceName));
    setWindowTitle(QString::fromStdString(params_.instanceName));
    setFont(ui::designFont(ui::DesignFace::SegoeUi, 12));

    panel1_ = new QWidget(this);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel2_ = new QWidget(this);
    panel2_->setObjectName(QStringLiteral("Panel2"));
    panel2_->setFixedHeight(sizes.panel2Height);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Stretch 1 gives the first panel all the height that the second panel's fixed height leaves
    // over.
    layout->addWidget(panel1_, 1);
    layout->addWidget(panel2_);

    title_ = new QLabel(QString::fromStdString(params_.titleText), panel1_);
    title_->setObjectName(QStringLiteral("Label3"));
    QFont titleFont = ui::designFont(ui::DesignFace::SegoeUi, 16);
    titleFont.setBold(true);
    title_->setFont(titleFont);
    QPalette titlePalette = title_->palette();
    titlePalette.setColor(QPalette::WindowText, Qt::red);
    title_->setPalette(titlePalette);
    title_->move(8, 8);
    title_->adjustSize();

    cautaButton_ = button(panel1_, params_.cautaButtonName, QStringLiteral("Cauta"), sizes.cautaButton);
    preluareButton_ = button(panel1_, "ButtonPreluareFisierCsv", QStringLiteral("Preluare fisier csv in VARNOK"),
                             sizes.preluareButton);

    summary_ = new QLabel(panel1_);
    summary_->setObjectName(QStringLiteral("LabelRezultatImport"));
    // It is placed with an empty rectangle: showSummary gives it its place and height, and
    // adjustSize only its width.
    openFolderButton_ = button(panel1_, "ButtonDeschideFolderul", QStringLiteral("Deschide folderul"), QRect());
    openFolderButton_->adjustSize();

    grid_ = new grid::DataGrid(panel1_);
    grid_->setColumns(params_.gridColumns);
    grid_->applyStyleSheet(styleSheet);
    grid_->setExportCaption(QString::fromStdString(params_.caption));
    grid_->setSource(rows_.get());
    // The first panel's design size is the client area less the second panel; e.g. a 900 by 600
    // area with a second panel 200 high gives 900 by 400.
    const QSize panel1Design(sizes.clientArea.width(), sizes.clientArea.height() - sizes.panel2Height);
    new AnchoredChild(grid_, sizes.grid, panel1Design);

    inchideButton_ = button(panel2_, "ButtonInchidePanel", QStringLiteral("Inchide"), sizes.inchideButton);
    spreadsheet_ = new SpreadsheetView(panel2_);
    new AnchoredChild(spreadsheet_, sizes.spreadsheet, QSize(sizes.clientArea.width(), sizes.panel2Height));

    // Fitting captions may widen the buttons, so the summary is placed only after it.
    ui::makeLabelsPlainText(this);
    ui::fitCaptions(this);
    showSummary(QString());  // placed beside the buttons as they grew
    setTabOrder(cautaButton_, preluareButton_);
    setTabOrder(preluareButton_, grid_);
    // The second panel stays hidden until a guarded import step fails.
    panel2_->hide();
    resize(sizes.clientArea);

    // Each handler runs through runHandler, whose error display shows the AppError a handler
    // throws.
    connect(cautaButton_, &QPushButton::clicked, this, [this] { ui::runHandler(this, [this] { cautaClick(); }); });
    connect(preluareButton_, &QPushButton::clicked, this,
            [this] { ui::runHandler(this, [this] { preluareFisierCsvClick(); }); });
    // An export's summary lands in the same label, and the folder button shows only when a file
    // name comes with it.
    connect(grid_, &grid::DataGrid::exported, this, &ImportScreen::showSummary);
    connect(openFolderButton_, &QPushButton::clicked, this, [this] {
        ui::runHandler(this, [this] { ui::prompter().openFolder(QFileInfo(exportedFile_).absolutePath()); });
    });
    connect(inchideButton_, &QPushButton::clicked, this,
            [this] { ui::runHandler(this, [this] { inchidePanelClick(); }); });
}

void ImportScreen::cautaClick() {
    ui::runWithProgress(this, [this](ui::TaskContext& task) {
        std::unique_ptr<pg::Query::Rows> rows = fetchView(task, kMessageViewCancelled);
        // The swap runs on the user-interface thread; `rows` then holds the grid's previous rows,
        // which are freed on the worker when the lambda ends.
        task.runOnUi([&] { rows = showView(std::move(rows)); });
    });
}

void ImportScreen::inchidePanelClick() {
    panel2_->hide();
    spreadsheet_->clear();
}

void ImportScreen::preluareFisierCsvClick() {
    // With the gate on, the import waits until Cauta has opened the view query.
    if (params_.gate && !viewQuery_->isOpen()) throw AppError(kMessageGate);
    const std::optional<QString> chosen = ui::prompter().chooseFile(this, QStringLiteral("OpenDialog1"));
    if (!chosen) throw AppError(kMessageNoFile);
    const std::string path = chosen->toStdString();  // UTF-8, whatever the system code page
    steps_->checkChosenFile(path);
    // The previous file's sheet (up to a gigabyte) is freed on the worker.
    std::shared_ptr<const engine::Sheet> previous = spreadsheet_->sheetModel()->sheet();
    // Clearing the view does not free the sheet while `previous` still shares it.
    spreadsheet_->clear();
    // An empty summary also hides the folder button, since no exported file is passed.
    showSummary(QString());
    // Read once on the user-interface thread and used both for reading the file and for the date
    // order check.
    const engine::RegionalSettings settings = regionalSettings();
    ui::runWithProgress(this, [&](ui::TaskContext& task) {
        // Dropping this share on the worker lets the old sheet be freed there rather than on the
        // user-interface thread.
        previous.reset();
        importOnWorker(task, path, settings);
    });
    ui::prompter().showInfo(this, ui::applicationTitle(), QString::fromUtf8(kMessageDone));
}

// Steps 4 to 10 of the import, on the worker thread; the spreadsheet panel
// and the grid are changed on the user-interface thread.
void ImportScreen::importOnWorker(ui::TaskContext& task, const std::string& path,
                                  const engine::RegionalSettings& settings) {
    // A failure to read the file leaves the second panel hidden, because only the guarded block
    // reveals it.
    const std::shared_ptr<const engine::Sheet> sheet = steps_->readFile(path, settings, task);
    // The sheet goes into the still-hidden panel first, so a failed send has it ready to show.
    task.runOnUi([&] { spreadsheet_->showSheet(sheet); });
    runGuardedBlock([&] { task.runOnUi([this] { panel2_->show(); }); },
                    [&] {
                        // Shown at once: the rows are stored even if reading the view fails next.
                        const QString summary = steps_->send(*sheet, settings, task);
                        task.runOnUi([&] { showSummary(summary); });
                    });
    // This is reached only after the rows were sent, hence the cancel message for rows already
    // stored.
    std::unique_ptr<pg::Query::Rows> rows = fetchView(task, kMessageStoredViewCancelled);
    task.runOnUi([&] { rows = showView(std::move(rows)); });
}

void ImportScreen::showSummary(const QString& text, const QString& exportedFile) {
    constexpr int kGap = 8;
    const QRect beside = preluareButton_->geometry();
    summary_->setText(text);
    summary_->adjustSize();
    // This centres the label on the import button; right() is the button's last pixel column, so
    // +1 steps past it. E.g. a 30-high button at top 10 with a 20-high label puts the label at 15.
    summary_->move(beside.right() + 1 + kGap, beside.top() + (beside.height() - summary_->height()) / 2);
    exportedFile_ = exportedFile;
    // The folder button follows the label at the same gap and takes the import button's top and
    // height.
    openFolderButton_->move(summary_->geometry().right() + 1 + kGap, beside.top());
    openFolderButton_->resize(openFolderButton_->width(), beside.height());
    openFolderButton_->setVisible(!exportedFile.isEmpty());
}

// The view's rows are read on the worker into a result of their own; the
// grid keeps showing the old rows until showView puts the new ones in place.
std::unique_ptr<pg::Query::Rows> ImportScreen::fetchView(ui::TaskContext& task, const char* cancelledMessage) {
    try {
        // A cancel before the fetch starts still reports the caller's message.
        if (task.cancelRequested()) throw OperationCancelled(cancelledMessage);
        task.setPhase(QString::fromUtf8(kPhaseReadingRows));
        TaskProgress progress(task, QString());
        return viewQuery_->fetch(&progress);
    } catch (const pg::StatementCancelled&) {
        // The caller's message tells the user whether rows were stored before the view read was
        // cancelled.
        throw OperationCancelled(cancelledMessage);
    }
}

// Returns the rows the grid showed before, for the worker to free: a million
// rows take a noticeable time to give back to the system.
std::unique_ptr<pg::Query::Rows> ImportScreen::showView(std::unique_ptr<pg::Query::Rows> rows) {
    // Begin and end bracket the adopt, and the grid gets the same row source back, now reading the
    // adopted rows.
    grid_->beginSourceChange();
    std::unique_ptr<pg::Query::Rows> previous = viewQuery_->adopt(std::move(rows));
    grid_->endSourceChange(rows_.get());
    return previous;
}

engine::RegionalSettings ImportScreen::regionalSettings() const {
    // Pinned settings win; otherwise the workstation's settings are read at each call.
    return regional_ ? *regional_ : locale::systemRegionalSettings();
}

}  // namespace worvanta::import
