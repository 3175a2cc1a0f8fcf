#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "grid/grid_column.h"
#include "grid/regional_form.h"
#include "grid/row_source.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QWidget;

namespace worvanta::grid {

class GridModel;
class GridTableView;
class LatestJob;

// A search over the cells as the grid shows them, taken at one moment so
// that a worker can read it: the shown rows and the shown columns in their
// order, left to right, row after row.
struct CellSearch {
    explicit CellSearch(RegionalForm shownForm) : form(std::move(shownForm)) {}

    RegionalForm form;
    const RowSource* source = nullptr;
    std::vector<int> rows;     // source rows, in the grid's order
    std::vector<int> columns;  // grid columns, as the header shows them
    GridColumns columnDefs;
    QString needle;
    int startRow = 0;     // a position in `rows`
    int startColumn = 0;  // a position in `columns`
    bool forward = true;
    bool includeStart = false;
};

struct CellHit {
    int row = 0;     // a position in `rows`
    int column = 0;  // a position in `columns`
    bool wrapped = false;
};

// The next cell whose shown text contains the needle, without regard to
// letter case, going round past the last cell (or the first); nullopt when
// none does. `stopped` is asked every few thousand cells; `wasStopped` says
// whether the search was left that way.
std::optional<CellHit> findCell(const CellSearch& search, const std::function<bool()>& stopped, bool& wasStopped);

// Ctrl+F, F3 and Shift+F3 over a grid: a search bar ("searchBar") with its
// entry, buttons and a status word, which moves the current cell to each
// hit without filtering. A large grid is searched on a worker thread; the
// worker is stopped before the model's rows change.
class GridSearch : public QObject {
    Q_OBJECT
public:
    GridSearch(GridTableView& view, GridModel& model, QWidget* grid);
    ~GridSearch() override;

    // Above this many cells a search runs on a worker thread.
    static constexpr std::size_t kCellsSearchedInPlace = 50'000;

    QWidget* bar() const { return bar_; }
    // Puts "Gaseste...", "Gaseste urmatorul" and "Gaseste anteriorul" in the menu.
    void addToMenu(QMenu* menu);

    void open();
    void close();
    void findNext(bool forward);

private:
    void search(bool forward, bool includeStart);
    void showHit(const std::optional<CellHit>& hit, const std::vector<int>& columns, bool forward);
    void stop();
    bool eventFilter(QObject* watched, QEvent* event) override;

    GridTableView& view_;
    GridModel& model_;
    QWidget* bar_;
    QLineEdit* edit_;
    QLabel* status_;
    QAction* findAction_;
    QAction* nextAction_;
    QAction* previousAction_;
    std::unique_ptr<LatestJob> job_;
};

}  // namespace worvanta::grid
