#pragma once

#include <QFont>

namespace worvanta::ui {

// The faces the windows were designed in.
enum class DesignFace { SegoeUi, Tahoma };

// The designed face at a size in pixels (at 96 DPI; Qt scales it with the
// screen), followed by sans-serif faces of close metrics for where it is
// missing: Wine has its own Tahoma but no Segoe UI, Linux has neither. A
// font naming one family falls back to the platform's default face, which is
// a serif one under Wine.
QFont designFont(DesignFace face, int pixels);

}  // namespace worvanta::ui
