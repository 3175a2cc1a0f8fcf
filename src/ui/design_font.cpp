#include "ui/design_font.h"

namespace worvanta::ui {

QStringList withSansSerifFallbacks(const QString& family) {
    QStringList families{family};
    // The bitmap face's TrueType successor, on every Windows since 2000.
    if (family.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0)
        families << QStringLiteral("Microsoft Sans Serif");
    // Narrow faces first, so that captions stay inside their design sizes.
    for (const char* standIn :
         {"Segoe UI", "Tahoma", "Liberation Sans", "Arial", "DejaVu Sans Condensed", "DejaVu Sans"}) {
        const QString name = QString::fromLatin1(standIn);
        if (!families.contains(name, Qt::CaseInsensitive)) families << name;
    }
    return families;
}

QFont designFont(DesignFace face, int pixels) {
    QFont font;
    font.setFamilies(withSansSerifFallbacks(face == DesignFace::SegoeUi ? QStringLiteral("Segoe UI")
                                                                        : QStringLiteral("Tahoma")));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

}  // namespace worvanta::ui
