#include "ui/QtProgressPanel.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "framework/cProcessProgress.h"

QtProgressPanel::QtProgressPanel(Kind kind, QWidget* parent)
    : QFrame(parent), kind_(kind), color_(palette().color(QPalette::WindowText)) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    later_.setSingleShot(true);
    connect(&later_, &QTimer::timeout, this, [this] { Repaint(); });
}

void QtProgressPanel::Changed(bool prompt) {
    if (prompt || !sinceRepaint_.isValid() || sinceRepaint_.elapsed() >= RepaintInterval) {
        Repaint();
    } else if (!later_.isActive()) {
        later_.start(static_cast<int>(RepaintInterval - sinceRepaint_.elapsed()));
    }
}

void QtProgressPanel::Repaint() {
    later_.stop();
    sinceRepaint_.start();
    update();
}

QColor QtProgressPanel::FromOleColor(std::uint32_t oleColor) {
    if (oleColor == OleColor::WindowText) return QPalette().color(QPalette::WindowText);
    return QColor(oleColor & 0xFF, (oleColor >> 8) & 0xFF, (oleColor >> 16) & 0xFF);
}

void QtProgressPanel::SetCaption(const std::string& text) {
    QString caption = QString::fromStdString(text);
    if (pendingLimit_ == 0 && caption == caption_) return;
    pendingPath_.clear();
    pendingLimit_ = 0;
    caption_ = std::move(caption);
    Changed(false);
}

void QtProgressPanel::SetPathCaption(const std::string& text, std::size_t maxWithTerminator) {
    if (pendingLimit_ == maxWithTerminator && pendingPath_ == text) return;
    pendingPath_ = text;
    pendingLimit_ = maxWithTerminator;
    Changed(false);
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
    const QColor color = FromOleColor(oleColor);
    if (color == color_) return;
    color_ = color;
    Changed(true);
}

void QtProgressPanel::SetFillLevel(double percent) {
    percent = std::clamp(percent, 0.0, 100.0);
    if (percent == percent_) return;
    const bool shownPercentChanges = std::lround(percent) != std::lround(percent_);
    percent_ = percent;
    Changed(shownPercentChanges);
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
