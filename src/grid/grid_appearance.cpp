/*
 * Turns packed grid style values into Qt objects: per-cell colours and a font for the model's
 * roles, a style-sheet rule for a selector, and a palette whose base and selection colours follow
 * a style sheet. lookOf layers one style over an optional base style, field by field, so a row
 * style overrides only what it sets. styleRule and dataPalette read a single style and leave every
 * unset field alone. All colours arrive as 0xRRGGBB integers and pass through colorOf.
 */
#include "grid/grid_appearance.h"

#include <QStringList>

#include "ui/design_font.h"

namespace worvanta::grid {

// Keeps only the low 24 bits and forces full alpha, so a stray high byte is dropped: 0x12ABCDEF
// becomes opaque #abcdef.
QColor colorOf(unsigned rgb) { return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | (rgb & 0xFFFFFFu))); }

CellLook lookOf(const ui::GridStyle& style, const QFont& baseFont, const ui::GridStyle* base) {
    // Works for any optional member through a pointer to member: the style's value if set, else
    // the base's, else an empty optional of the same type.
    const auto pick = [&](const auto member) {
        if (style.*member) return style.*member;
        return base ? base->*member : decltype(style.*member){};
    };
    CellLook look;
    if (auto bg = pick(&ui::GridStyle::background)) look.background = colorOf(*bg);
    if (auto fg = pick(&ui::GridStyle::textColor)) look.text = colorOf(*fg);
    const std::optional<bool> bold = pick(&ui::GridStyle::bold);
    // Family and pixel height mark "unset" with an empty string or a non-positive size instead of
    // an optional, so they need their own fallback to the base.
    const std::string family = !style.fontFamily.empty() ? style.fontFamily : (base ? base->fontFamily : "");
    const int pixels = style.fontPixelHeight > 0 ? style.fontPixelHeight : (base ? base->fontPixelHeight : 0);
    // A font is made only when some font field is set; otherwise look.font stays empty and the
    // view keeps its own font.
    if (bold || !family.empty() || pixels > 0) {
        QFont font = baseFont;
        if (bold) font.setBold(*bold);
        if (!family.empty()) {
            font.setFamilies(ui::withSansSerifFallbacks(QString::fromStdString(family)));
            font.setStyleHint(QFont::SansSerif);
        }
        if (pixels > 0) font.setPixelSize(pixels);
        look.font = font;
    }
    return look;
}

QString styleRule(const QString& selector, const ui::GridStyle& style) {
    QStringList parts;
    if (style.background) parts << QStringLiteral("background-color: %1;").arg(colorOf(*style.background).name());
    if (style.textColor) parts << QStringLiteral("color: %1;").arg(colorOf(*style.textColor).name());
    if (style.bold)
        parts << (*style.bold ? QStringLiteral("font-weight: bold;") : QStringLiteral("font-weight: normal;"));
    if (!style.fontFamily.empty()) {
        QStringList families = ui::withSansSerifFallbacks(QString::fromStdString(style.fontFamily));
        for (QString& family : families) family = QLatin1Char('"') + family + QLatin1Char('"');
        parts << QStringLiteral("font-family: %1;").arg(families.join(QStringLiteral(", ")));
    }
    if (style.fontPixelHeight > 0) parts << QStringLiteral("font-size: %1px;").arg(style.fontPixelHeight);
    // An empty style still gives a well-formed rule, "sel { }"; with one part it is "sel { color:
    // #ff0000; }".
    return selector + QStringLiteral(" { ") + parts.join(QLatin1Char(' ')) + (parts.isEmpty() ? "" : " ") + "}";
}

QPalette dataPalette(const ui::GridStyleSheet& sheet, QPalette palette) {
    if (sheet.background.background) palette.setColor(QPalette::Base, colorOf(*sheet.background.background));
    const auto setSelection = [&](QPalette::ColorGroup group, const ui::GridStyle& style) {
        if (style.background) palette.setColor(group, QPalette::Highlight, colorOf(*style.background));
        if (style.textColor) palette.setColor(group, QPalette::HighlightedText, colorOf(*style.textColor));
    };
    // Read before any change, so the inactive selected text can be reset to the grid's normal text
    // colour even when the active selection sets its own.
    const QColor defaultText = palette.color(QPalette::Active, QPalette::Text);
    setSelection(QPalette::Active, sheet.selection);
    // The inactive selection style falls back to the grid's own colours, not
    // to the focused selection's.
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, defaultText);
    // Runs after that reset, so an inactive style that sets textColor still wins.
    setSelection(QPalette::Inactive, sheet.inactive);
    return palette;
}

}  // namespace worvanta::grid
