#pragma once
#include <QFont>
#include <QRect>

class QWidget;

// Layout helpers of the program's windows: places given in twips (15 to a pixel at 96 dpi) and the
// windows' font, "メイリオ" 9 points, falling back to an installed Japanese font.
namespace WindowLayout {

inline constexpr int TwipsPerPixel = 15;

inline QRect Twips(int left, int top, int width, int height) {
    return QRect(left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel, height / TwipsPerPixel);
}

QFont Font();
// Gives the window and every control in it the windows' font.
void ApplyFont(QWidget* window);

}  // namespace WindowLayout
