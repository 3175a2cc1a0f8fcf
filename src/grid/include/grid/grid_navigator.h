#pragma once
#include <QWidget>

class QLabel;
class QToolButton;

namespace worvanta::grid {

// The navigator bar under the grid: first / previous / next / last record
// and the record counter ("3 din 120"; under a filter "3 din 41 (41 din 300)",
// the rows that pass of the rows loaded). Its buttons take no focus: the
// grid is one stop of the Tab key, and its keys move the record.
class GridNavigator : public QWidget {
    Q_OBJECT
public:
    explicit GridNavigator(QWidget* parent = nullptr);

    // `current` is zero-based, -1 for none; `loaded` counts the rows before
    // the filters, and is shown when `filtered`.
    void showPosition(int current, int count, int loaded = -1, bool filtered = false);
    QString counterText() const;

    static QString counterText(int current, int count, int loaded = -1, bool filtered = false);

    // Puts a widget on the bar after what it holds (the counter first).
    void addToBar(QWidget* widget, int spacingBefore = 16);
    // Puts a widget at the bar's right end.
    void addAtRightEnd(QWidget* widget);

signals:
    void firstRequested();
    void previousRequested();
    void nextRequested();
    void lastRequested();

private:
    QToolButton* first_;
    QToolButton* previous_;
    QToolButton* next_;
    QToolButton* last_;
    QLabel* counter_;
    int rightEnd_ = 0;  // widgets after the stretch
};

}  // namespace worvanta::grid
