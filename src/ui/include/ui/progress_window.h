#pragma once
#include <QDialog>
#include <cstddef>

class QLabel;
class QProgressBar;
class QPushButton;

namespace worvanta::ui {

// The window shown while a button's work runs on a worker thread: the
// phase, a moving busy indicator, what was sent or read so far, the elapsed
// time and "Anuleaza". Titled with the caption of the window it works for
// (the parent's), else the application title. Modal to the whole
// application, so no other operation starts meanwhile; closing it (Esc, the
// title bar) asks to cancel like the button.
class ProgressWindow : public QDialog {
    Q_OBJECT
public:
    explicit ProgressWindow(QWidget* parent = nullptr);

    void showPhase(const QString& phase);
    void showBytesSent(std::size_t sent, std::size_t total);
    void showRowsRead(std::size_t rows);
    void showRowsWritten(std::size_t rows);
    void showDetail(const QString& detail);
    void showElapsed(qint64 milliseconds);

    QString phase() const;
    QString detail() const;
    bool cancelPressed() const { return cancelPressed_; }

    // The texts the window shows, in the workstation's number format.
    static QString bytesSentText(std::size_t sent, std::size_t total);
    static QString rowsReadText(std::size_t rows);
    static QString rowsWrittenText(std::size_t rows);
    static QString elapsedText(qint64 milliseconds);

signals:
    void phaseShown(const QString& phase);
    void cancelRequested();

public slots:
    void reject() override;

private:
    void pressCancel();

    QLabel* phase_ = nullptr;
    QLabel* detail_ = nullptr;
    QProgressBar* busy_ = nullptr;
    QLabel* elapsed_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool cancelPressed_ = false;
};

}  // namespace worvanta::ui
