#include "ui/design_font.h"

#include <QStringList>

namespace worvanta::ui {

QFont designFont(DesignFace face, int pixels) {
    const QString segoe = QStringLiteral("Segoe UI");
    const QString tahoma = QStringLiteral("Tahoma");
    QStringList families = face == DesignFace::SegoeUi ? QStringList{segoe, tahoma} : QStringList{tahoma, segoe};
    // Narrow faces first, so that captions stay inside their design sizes.
    families << QStringLiteral("Liberation Sans") << QStringLiteral("Arial") << QStringLiteral("DejaVu Sans Condensed")
             << QStringLiteral("DejaVu Sans");
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

}  // namespace worvanta::ui
