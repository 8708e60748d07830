#pragma once
#include <QElapsedTimer>
#include <QFrame>
#include <QTimer>

#include "framework/IProgressPanel.h"

// A panel of the progress and scan windows: a sunken line of text in a colour, or a bar filled to
// a percent with the percent written in its middle. A run sets its panels for every row and file;
// the panel repaints at once when the whole percent it shows changes, and otherwise at most once
// in RepaintInterval, with the latest value.
class QtProgressPanel : public QFrame, public IProgressPanel {
    Q_OBJECT

public:
    enum class Kind { Text, Bar };
    explicit QtProgressPanel(Kind kind, QWidget* parent = nullptr);

    static constexpr int RepaintInterval = 50;  // milliseconds

    void SetCaption(const std::string& text) override;
    // Kept as given and shortened only when painted or read: files pass by far faster than the
    // window paints.
    void SetPathCaption(const std::string& text, std::size_t maxWithTerminator) override;
    void SetForeColor(std::uint32_t oleColor) override;
    void SetFillLevel(double percent) override;

    QString caption() const;
    QColor foreColor() const { return color_; }
    double fillLevel() const { return percent_; }

    // An OLE colour as the screen shows it: the window-text system colour, or a BGR value.
    static QColor FromOleColor(std::uint32_t oleColor);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Asks for a repaint now where it is prompt or the last one is old enough, else once the
    // interval is over.
    void Changed(bool prompt);
    void Repaint();
    // The path caption given last, when it is not shortened yet.
    void ShortenPendingPath() const;

    Kind kind_;
    mutable QString caption_;
    mutable std::string pendingPath_;
    mutable std::size_t pendingLimit_ = 0;
    QColor color_;
    double percent_ = 0;
    QElapsedTimer sinceRepaint_;
    QTimer later_;
};
