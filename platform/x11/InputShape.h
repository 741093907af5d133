#pragma once

class QRegion;
class QWidget;

// Limits where a window takes the mouse to region (the window's pixels),
// apart from the shape it is drawn in: a window whose smooth edge is drawn
// beyond its outline still takes clicks only inside the outline. Does
// nothing off X11 or before the window exists.
void SetInputShape(QWidget& window, const QRegion& region);
