/*
 * Makes the label selectable for a moment, selects all of it with Ctrl+A, reads the selection and
 * then puts the label's own interaction flags back.
 */
#include "shown_text.h"

#include <QLabel>
#include <QTest>

namespace worvanta::testing {

QString shownText(QLabel* label) {
    const Qt::TextInteractionFlags flags = label->textInteractionFlags();
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QTest::keyClick(label, Qt::Key_A, Qt::ControlModifier);
    const QString shown = label->selectedText();
    label->setTextInteractionFlags(flags);
    return shown;
}

}  // namespace worvanta::testing
