#pragma once
#include <QWidget>
#include <vector>

class QLineEdit;
class QTableView;

namespace worvanta::grid {

// One filter entry per grid column, kept aligned with the columns as they
// are resized or scrolled. Each keystroke is reported at once. The entries
// are reached from the grid's keys (not the Tab chain); Down, Enter and Esc
// go back to the grid.
class FilterRow : public QWidget {
    Q_OBJECT
public:
    explicit FilterRow(QTableView& view, QWidget* parent = nullptr);

    void setColumnCount(int count, const QStringList& names);
    QLineEdit* editor(int column) const;
    int editorCount() const { return static_cast<int>(editors_.size()); }
    void setEditorStyleSheet(const QString& rule);
    // Empties every entry without reporting each one.
    void clearAll();
    void focusEditor(int column);

signals:
    void filterEdited(int column, const QString& text);
    void gridRequested(int column);

public slots:
    void realign();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView& view_;
    std::vector<QLineEdit*> editors_;
};

}  // namespace worvanta::grid
