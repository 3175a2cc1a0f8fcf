/*
 * Sets every label under the window, at any depth, to plain text; labels created after the call
 * keep their own format.
 */
#include "ui/plain_text.h"

#include <QLabel>

namespace worvanta::ui {

void makeLabelsPlainText(QWidget* window) {
    for (QLabel* label : window->findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
}

}  // namespace worvanta::ui
