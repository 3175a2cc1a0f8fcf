#pragma once
#include <QString>

class QLabel;

namespace worvanta::testing {

// The text a label shows: what a user selecting all of it would copy. Markup
// read as rich text loses its tags and entities here.
QString shownText(QLabel* label);

}  // namespace worvanta::testing
