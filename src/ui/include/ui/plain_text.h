#pragma once

class QWidget;

namespace worvanta::ui {

// Every label of the window shows its text exactly as it stands: a name
// such as x<i>y or a server message with &lt; is never read as markup.
void makeLabelsPlainText(QWidget* window);

}  // namespace worvanta::ui
