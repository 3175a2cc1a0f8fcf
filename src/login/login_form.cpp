/*
 * Builds the fixed-size login dialog and ties it to the login cache and the login flow. exec
 * raises a flag, and the next show event turns that flag into one call of FormShow. FormShow reads
 * the cache file when it exists and fills the company and user boxes from the first row. Edits in
 * those two boxes go straight into that row. The Login button hands all three texts to the flow,
 * which also saves the cache, and the dialog closes only when the attempt returns normally.
 */
#include "login/login_form.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/caption_fit.h"
#include "ui/design_font.h"
#include "ui/error_display.h"
#include "ui/plain_text.h"

namespace worvanta::login {

namespace {

QFont tahoma(int pixels) { return ui::designFont(ui::DesignFace::Tahoma, pixels); }

QLabel* label(QWidget* parent, const char* name, const char* caption, int x, int y) {
    auto* result = new QLabel(QString::fromLatin1(caption), parent);
    result->setObjectName(QString::fromLatin1(name));
    result->setFont(tahoma(12));
    result->move(x, y);
    result->adjustSize();
    return result;
}

QLineEdit* edit(QWidget* parent, const char* name, int y) {
    auto* result = new QLineEdit(parent);
    result->setObjectName(QString::fromLatin1(name));
    result->setGeometry(77, y, 268, 21);
    return result;
}

}  // namespace

// cache_ is declared before flow_, so it is built first and flow_ keeps a reference to a live
// object.
TfrmLogin::TfrmLogin(DmCon& dmCon, QWidget* parent) : QDialog(parent), flow_(dmCon, cache_) {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("frmLogin"));
    setFont(tahoma(11));
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setFixedSize(362, 158);

    Label1 = label(this, "Label1", "Company", 16, 24);
    Label2 = label(this, "Label2", "UserName", 16, 56);
    Label3 = label(this, "Label3", "Password", 16, 88);
    Edit1 = edit(this, "Edit1", 22);
    Edit2 = edit(this, "Edit2", 54);
    Edit3 = edit(this, "Edit3", 86);
    Edit3->setEchoMode(QLineEdit::Password);
    Edit3->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // '*'

    Button1 = new QPushButton(QStringLiteral("Login"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(77, 120, 75, 30);
    Button1->setDefault(true);

    // Tab goes from the password to Login, then to the company box, then to the user box.
    setTabOrder(Edit3, Button1);
    setTabOrder(Button1, Edit1);
    setTabOrder(Edit1, Edit2);

    // The company and user boxes are bound to the cache row while typing.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& text) { cache_.setCompany(text); });
    // textEdited is not sent by setText, so FormShow filling the boxes leaves the cache row as it
    // was loaded.
    connect(Edit2, &QLineEdit::textEdited, this, [this](const QString& text) { cache_.setUsername(text); });
    connect(Button1, &QPushButton::clicked, this, &TfrmLogin::Button1Click);
    flow_.setWarningParent(this);

    ui::makeLabelsPlainText(this);
    ui::fitCaptions(this);
}

int TfrmLogin::exec() {
    // Set before the dialog is shown, so the show event caused by this exec reads the cache.
    formShowPending_ = true;
    return QDialog::exec();
}

void TfrmLogin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (formShowPending_) {
        // Cleared before FormShow runs, so a restore from the task bar finds it false and skips
        // the reload.
        formShowPending_ = false;
        FormShow();
    }
}

void TfrmLogin::FormShow() {
    // A cache that can't be read is reported, and the form opens all the same.
    ui::runHandler(this, [this] {
        const QString path = loginCachePath();
        // A missing file is no error: the boxes keep the rows already in memory, or stay empty.
        if (QFile::exists(path)) cache_.load(path);
    });
    const LoginCache::Row row = cache_.current();
    Edit1->setText(row.company);
    Edit2->setText(row.username);
    // The password box gets the focus, since company and user usually come filled.
    Edit3->setFocus(Qt::OtherFocusReason);
}

void TfrmLogin::Button1Click() {
    const bool loggedIn = ui::runHandler(this, [this] {
        flow_.attempt(Edit1->text(), Edit2->text(), Edit3->text());
        // The password box is emptied before the dialog closes.
        Edit3->clear();
        accept();
    });
    if (loggedIn) return;
    // The password stays, selected, so that typing it again replaces it.
    Edit3->setFocus(Qt::OtherFocusReason);
    Edit3->selectAll();
}

}  // namespace worvanta::login
