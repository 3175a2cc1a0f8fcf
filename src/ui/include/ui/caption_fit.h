#pragma once

class QHeaderView;
class QWidget;

namespace worvanta::ui {

// The design sizes were made for the design fonts; where a wider face stands
// in for them, a caption would be cut. These keep every control at its design
// place and at least its design size, and grow it only as far as its caption
// needs in the font actually used.

// A button grows to the right (and down when the font is taller); a label
// grows to the right, or downwards when it wraps at word boundaries. Other
// widgets are left as they are.
void fitCaption(QWidget* control);

// fitCaption for every button and label in the window.
void fitCaptions(QWidget* window);

// Widens every section that is narrower than its caption.
void fitHeaderSections(QHeaderView* header);

}  // namespace worvanta::ui
