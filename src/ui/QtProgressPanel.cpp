#include "ui/QtProgressPanel.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "framework/cProcessProgress.h"

QtProgressPanel::QtProgressPanel(Kind kind, QWidget* parent)
    : QFrame(parent), kind_(kind), color_(palette().color(QPalette::WindowText)) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
}

QColor QtProgressPanel::FromOleColor(std::uint32_t oleColor) {
    if (oleColor == OleColor::WindowText) return QPalette().color(QPalette::WindowText);
    return QColor(oleColor & 0xFF, (oleColor >> 8) & 0xFF, (oleColor >> 16) & 0xFF);
}

void QtProgressPanel::SetCaption(const std::string& text) {
    pendingPath_.clear();
    pendingLimit_ = 0;
    caption_ = QString::fromStdString(text);
    update();
}

void QtProgressPanel::SetPathCaption(const std::string& text, std::size_t maxWithTerminator) {
    pendingPath_ = text;
    pendingLimit_ = maxWithTerminator;
    update();
}

void QtProgressPanel::ShortenPendingPath() const {
    if (pendingLimit_ == 0) return;
    caption_ = QString::fromStdString(cProcessProgress::CompactPath(pendingPath_, pendingLimit_));
    pendingPath_.clear();
    pendingLimit_ = 0;
}

QString QtProgressPanel::caption() const {
    ShortenPendingPath();
    return caption_;
}

void QtProgressPanel::SetForeColor(std::uint32_t oleColor) {
    color_ = FromOleColor(oleColor);
    update();
}

void QtProgressPanel::SetFillLevel(double percent) {
    percent_ = std::clamp(percent, 0.0, 100.0);
    update();
}

void QtProgressPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    ShortenPendingPath();
    QPainter painter(this);
    const QRect inner = contentsRect().adjusted(2, 1, -2, -1);
    if (kind_ == Kind::Text) {
        painter.setPen(color_);
        painter.drawText(inner, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                         fontMetrics().elidedText(caption_, Qt::ElideMiddle, inner.width()));
        return;
    }
    const int filled = static_cast<int>(std::lround(inner.width() * percent_ / 100.0));
    const QColor bar(0, 70, 160);
    painter.fillRect(QRect(inner.left(), inner.top(), filled, inner.height()), bar);
    const QString text = QString::number(std::lround(percent_)) + QStringLiteral("%");
    // The percent reads in white over the bar and in the text colour beside it.
    painter.setClipRect(QRect(inner.left(), inner.top(), filled, inner.height()));
    painter.setPen(Qt::white);
    painter.drawText(inner, Qt::AlignCenter, text);
    painter.setClipRect(QRect(inner.left() + filled, inner.top(), inner.width() - filled, inner.height()));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(inner, Qt::AlignCenter, text);
}
