/*
 * Builds the application-modal progress dialog and the texts it shows: a phase, one detail line
 * that each new phase clears, a busy bar, the elapsed minutes and seconds, and a cancel button.
 * Cancelling by the button, Esc or the title bar is recorded once and announced through
 * cancelRequested. Cancelling does not close the dialog.
 */
#include "ui/progress_window.h"

#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/error_display.h"

namespace worvanta::ui {

namespace {

// Uses the caption of the parent's top-level window, so a dialog opened over a child widget still
// carries that window's title; no parent or an empty caption falls back to the application title.
QString titleFor(const QWidget* parent) {
    const QString caption = parent != nullptr ? parent->window()->windowTitle() : QString();
    return caption.isEmpty() ? applicationTitle() : caption;
}

}  // namespace

ProgressWindow::ProgressWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ProgressWindow"));
    setWindowTitle(titleFor(parent));
    setWindowModality(Qt::ApplicationModal);
    setMinimumWidth(360);

    phase_ = new QLabel(this);
    phase_->setObjectName(QStringLiteral("LabelPhase"));
    detail_ = new QLabel(this);
    detail_->setObjectName(QStringLiteral("LabelDetail"));
    // No end is known while the server works: an empty range keeps the bar moving.
    busy_ = new QProgressBar(this);
    busy_->setObjectName(QStringLiteral("ProgressBusy"));
    busy_->setRange(0, 0);
    busy_->setTextVisible(false);
    elapsed_ = new QLabel(elapsedText(0), this);
    elapsed_->setObjectName(QStringLiteral("LabelElapsed"));
    cancel_ = new QPushButton(QStringLiteral("Anuleaza"), this);
    cancel_->setObjectName(QStringLiteral("ButtonAnuleaza"));
    // Not auto-default, so the button does not become the default button when it gets focus, and
    // Enter does not press it.
    cancel_->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(phase_);
    layout->addWidget(detail_);
    layout->addWidget(busy_);
    layout->addWidget(elapsed_);
    layout->addWidget(cancel_, 0, Qt::AlignRight);
    connect(cancel_, &QPushButton::clicked, this, &ProgressWindow::pressCancel);
}

void ProgressWindow::showPhase(const QString& phase) {
    phase_->setText(phase);
    // The previous phase's measure would be stale, so the detail line starts empty until the work
    // reports again.
    detail_->clear();
    emit phaseShown(phase);
}

void ProgressWindow::showBytesSent(std::size_t sent, std::size_t total) {
    detail_->setText(bytesSentText(sent, total));
}

void ProgressWindow::showRowsRead(std::size_t rows) { detail_->setText(rowsReadText(rows)); }

void ProgressWindow::showRowsWritten(std::size_t rows) { detail_->setText(rowsWrittenText(rows)); }

void ProgressWindow::showDetail(const QString& detail) { detail_->setText(detail); }

void ProgressWindow::showElapsed(qint64 milliseconds) { elapsed_->setText(elapsedText(milliseconds)); }

QString ProgressWindow::phase() const { return phase_->text(); }

QString ProgressWindow::detail() const { return detail_->text(); }

QString ProgressWindow::bytesSentText(std::size_t sent, std::size_t total) {
    const QLocale locale;
    // Binary megabytes at one decimal in the locale's format: 1572864 of 10485760 bytes gives "1.5
    // MB din 10.0 MB", or "1,5" in a locale with a decimal comma.
    constexpr double kMegabyte = 1024.0 * 1024.0;
    return QStringLiteral("%1 MB din %2 MB")
        .arg(locale.toString(double(sent) / kMegabyte, 'f', 1), locale.toString(double(total) / kMegabyte, 'f', 1));
}

QString ProgressWindow::rowsReadText(std::size_t rows) {
    return QStringLiteral("%1 randuri citite").arg(QLocale().toString(qulonglong(rows)));
}

QString ProgressWindow::rowsWrittenText(std::size_t rows) {
    return QStringLiteral("%1 randuri scrise").arg(QLocale().toString(qulonglong(rows)));
}

QString ProgressWindow::elapsedText(qint64 milliseconds) {
    const qint64 seconds = milliseconds / 1000;
    // Minutes do not roll over into hours, and seconds are padded to two digits: 125000 ms gives
    // "2:05" and 3600000 ms gives "60:00".
    return QStringLiteral("Timp scurs: %1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// Esc and the title-bar close arrive here and are turned into a cancel request, so the dialog
// stays open.
void ProgressWindow::reject() { pressCancel(); }

void ProgressWindow::pressCancel() {
    // A second press, or Esc after the button, changes nothing and emits nothing more.
    if (cancelPressed_) return;
    cancelPressed_ = true;
    cancel_->setEnabled(false);
    cancel_->setText(QStringLiteral("Se anuleaza..."));
    emit cancelRequested();
}

}  // namespace worvanta::ui
