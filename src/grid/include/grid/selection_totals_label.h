#pragma once
#include <QLabel>
#include <memory>

namespace worvanta::grid {

class GridModel;
class LatestJob;
class GridTableView;

// The totals of the selected cells beside the record counter
// ("LabelTotaluri"), kept up to date as the selection changes. A small
// selection is added up at once; a large one on a worker thread, while the
// label says "Se calculeaza totalurile...", its result shown only if the
// selection has not changed meanwhile. The worker is stopped before the
// model's rows change.
class SelectionTotalsLabel : public QLabel {
    Q_OBJECT
public:
    SelectionTotalsLabel(GridTableView& view, GridModel& model, QWidget* parent = nullptr);
    ~SelectionTotalsLabel() override;

    // Above this many cells the sum runs on a worker thread.
    static constexpr std::size_t kCellsSummedInPlace = 20'000;

    // True while a worker adds up a selection.
    bool busy() const { return busy_; }
    // Stops the worker; its result is dropped.
    void stop();

    // Without totals the label takes no room in the bar.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void refresh();

private:
    GridTableView& view_;
    GridModel& model_;
    std::unique_ptr<LatestJob> job_;
    bool busy_ = false;
};

}  // namespace worvanta::grid
