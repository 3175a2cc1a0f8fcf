#pragma once
#include <QStringList>
#include <QWidget>
#include <vector>

class QLineEdit;
class QTableView;
class QTimer;

namespace worvanta::grid {

// One filter entry per grid column, kept aligned with the columns as they
// are resized or scrolled. Each keystroke is reported at once. The entries
// are reached from the grid's keys (not the Tab chain); Down, Enter and Esc
// go back to the grid. Each entry's tooltip says how to write a filter; an
// entry its column does not understand gets a red frame and the message.
class FilterRow : public QWidget {
    Q_OBJECT
public:
    explicit FilterRow(QTableView& view, QWidget* parent = nullptr);

    void setColumnCount(int count, const QStringList& names);
    QLineEdit* editor(int column) const;
    int editorCount() const { return static_cast<int>(editors_.size()); }
    void setEditorStyleSheet(const QString& rule);
    // How to write a filter, one text per column, for the tooltips.
    void setHints(const QStringList& hints);
    // Empties every entry without reporting each one.
    void clearAll();
    void focusEditor(int column);
    // The message shown for an entry not understood; empty when it is.
    QString errorOf(int column) const;

signals:
    void filterEdited(int column, const QString& text);
    void gridRequested(int column);

public slots:
    void realign();
    // An empty error: the entry is understood (red frame and message go).
    void showFilterError(int column, const QString& error);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyLook(int column);
    void popUpError();

    QTableView& view_;
    std::vector<QLineEdit*> editors_;
    QStringList hints_;
    QStringList errors_;
    QString editorRule_;
    QTimer* errorPopUp_;  // the message pops up once the typing pauses
    int errorColumn_ = -1;
};

}  // namespace worvanta::grid
