#include "ui/WindowLayout.h"

#include <QStringList>
#include <QWidget>

namespace WindowLayout {

QFont Font() {
    QFont font;
    font.setFamilies({QStringLiteral("メイリオ"), QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP"),
                      QStringLiteral("IPAGothic"), QStringLiteral("VL Gothic")});
    font.setPointSize(9);
    return font;
}

void ApplyFont(QWidget* window) {
    const QFont font = Font();
    window->setFont(font);
    for (QWidget* control : window->findChildren<QWidget*>()) control->setFont(font);
}

}  // namespace WindowLayout
