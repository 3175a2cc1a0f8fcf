#pragma once

#include <QFont>
#include <QStringList>

namespace worvanta::ui {

// The faces the windows were designed in.
enum class DesignFace { SegoeUi, Tahoma };

// A face followed by sans-serif faces of close metrics for where it is
// missing: Wine has its own Tahoma but no Segoe UI or Microsoft Sans Serif,
// Linux has none of them. A font naming one family falls back to the
// platform's default face, which is a serif one under Wine.
QStringList withSansSerifFallbacks(const QString& family);

// The designed face at a size in pixels (at 96 DPI; Qt scales it with the
// screen), with its sans-serif fallbacks.
QFont designFont(DesignFace face, int pixels);

}  // namespace worvanta::ui
