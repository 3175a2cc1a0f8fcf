/*
 * Grows buttons, labels and header sections so that their text fits. Buttons are measured against
 * the room the style leaves for content, labels by size hint or height-for-width, and header
 * sections by their size hints. Each control only grows and never shrinks.
 */
#include "ui/caption_fit.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

namespace worvanta::ui {
namespace {

// The room the style leaves for a button's caption.
QRect captionRoom(const QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    // Some styles draw default buttons with a wider frame; setting the feature makes the measured
    // room match how the button is drawn.
    if (button->autoDefault() || button->isDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
}

void fitButton(QPushButton* button) {
    if (button->text().isEmpty()) return;
    const QSize caption = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    const QRect room = captionRoom(button);
    // For example, a caption 90 pixels wide in room 80 wide makes the button 10 pixels wider.
    const int wider = std::max(0, caption.width() - room.width());
    const int taller = std::max(0, caption.height() - room.height());
    if (wider > 0 || taller > 0) button->resize(button->width() + wider, button->height() + taller);
}

void fitLabel(QLabel* label) {
    if (label->text().isEmpty()) return;
    // A wrapping label keeps its width and grows only in height.
    if (label->wordWrap()) {
        const int needed = label->heightForWidth(label->width());
        if (needed > label->height()) label->resize(label->width(), needed);
        return;
    }
    const QSize needed = label->sizeHint();
    label->resize(std::max(label->width(), needed.width()), std::max(label->height(), needed.height()));
}

}  // namespace

void fitCaption(QWidget* control) {
    if (auto* button = qobject_cast<QPushButton*>(control))
        fitButton(button);
    else if (auto* label = qobject_cast<QLabel*>(control))
        fitLabel(label);
}

void fitCaptions(QWidget* window) {
    // Polished first, so that the style and fonts are final before anything is measured.
    window->ensurePolished();
    // Windows owned by this one fit their own captions.
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->window() == window) fitButton(button);
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->window() == window) fitLabel(label);
}

void fitHeaderSections(QHeaderView* header) {
    for (int section = 0; section < header->count(); ++section) {
        const int needed = header->sectionSizeHint(section);
        if (needed > header->sectionSize(section)) header->resizeSection(section, needed);
    }
}

}  // namespace worvanta::ui
