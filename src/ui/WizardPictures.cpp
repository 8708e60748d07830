#include "ui/WizardPictures.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "ui/WindowLayout.h"

namespace WizardPictures {

namespace {

// A small house: roof, walls, door and a window.
void DrawHouse(QPainter& p, QRectF box, QColor roof, QColor wall) {
    const qreal w = box.width(), h = box.height();
    QPainterPath roofPath;
    roofPath.moveTo(box.left(), box.top() + h * 0.45);
    roofPath.lineTo(box.left() + w / 2, box.top());
    roofPath.lineTo(box.right(), box.top() + h * 0.45);
    roofPath.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(roof);
    p.drawPath(roofPath);
    const QRectF walls(box.left() + w * 0.15, box.top() + h * 0.45, w * 0.7, h * 0.55);
    p.setBrush(wall);
    p.drawRect(walls);
    p.setBrush(roof.darker(130));
    p.drawRect(QRectF(walls.left() + walls.width() * 0.15, walls.top() + walls.height() * 0.35, walls.width() * 0.25,
                      walls.height() * 0.65));
    p.setBrush(QColor(200, 230, 255));
    p.drawRect(QRectF(walls.left() + walls.width() * 0.55, walls.top() + walls.height() * 0.25, walls.width() * 0.3,
                      walls.height() * 0.3));
}

}  // namespace

QPixmap Banner(const QString& resource, const QString& title, QSize size) {
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, size.width(), 0);
    const bool multiShop = resource.endsWith(QStringLiteral("TS"), Qt::CaseInsensitive);
    sky.setColorAt(0, multiShop ? QColor(20, 90, 60) : QColor(20, 60, 120));
    sky.setColorAt(1, multiShop ? QColor(150, 210, 170) : QColor(150, 190, 235));
    p.fillRect(pixmap.rect(), sky);
    const int h = size.height();
    DrawHouse(p, QRectF(10, h * 0.15, h * 0.7, h * 0.7), QColor(230, 120, 60), QColor(250, 245, 235));
    // The title on one line, in the largest size from 11 points down that fits.
    QFont font = WindowLayout::Font();
    font.setBold(true);
    const QRectF text(h * 0.9 + 10, 0, size.width() - h * 0.9 - 18, h * 0.7);
    for (int points = 11; points >= 7; --points) {
        font.setPointSize(points);
        if (QFontMetricsF(font).horizontalAdvance(title) <= text.width()) break;
    }
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, title);
    p.setFont(WindowLayout::Font());
    p.drawText(QRectF(0, 0, size.width() - 8, h - 4), Qt::AlignRight | Qt::AlignBottom,
               QStringLiteral("Ver.6 → Ver.7"));
    return pixmap;
}

QPixmap Product(const QString& key, QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = std::min(size.width(), size.height());
    if (key == QStringLiteral("B6VNTS")) {
        // Several shops: two houses side by side.
        DrawHouse(p, QRectF(0, s * 0.25, s * 0.6, s * 0.6), QColor(40, 130, 80), QColor(245, 245, 240));
        DrawHouse(p, QRectF(s * 0.4, s * 0.1, s * 0.6, s * 0.75), QColor(230, 120, 60), QColor(250, 245, 235));
    } else {
        DrawHouse(p, QRectF(s * 0.1, s * 0.1, s * 0.8, s * 0.8), QColor(230, 120, 60), QColor(250, 245, 235));
    }
    return pixmap;
}

}  // namespace WizardPictures
