#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <functional>
#include <ostream>
#include <string>

#include "ui/QtProgressPanel.h"

namespace {

// What the screen holds of a panel: its window's picture as last painted, not rendered anew as
// QWidget::grab would.
QImage Shown(const QtProgressPanel& panel) {
    const QWidget* top = panel.window();
    const QPoint at = panel.mapTo(top, QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(top->winId(), at.x(), at.y(), panel.width(), panel.height())
        .toImage();
}

struct LateValue {
    const char* name;
    QtProgressPanel::Kind kind;
    // The first value of a round, painted at once; then a second one, set inside the interval.
    std::function<void(QtProgressPanel&, int round)> first, second;
};

const LateValue kLateValues[] = {
    {"text", QtProgressPanel::Kind::Text,
     [](QtProgressPanel& p, int round) { p.SetCaption("コンバート中 → 物件データ " + std::to_string(round)); },
     [](QtProgressPanel& p, int round) { p.SetCaption("[144000 件中 " + std::to_string(1153 + round) + " 件まで処理完了]"); }},
    {"path", QtProgressPanel::Kind::Text,
     [](QtProgressPanel& p, int round) { p.SetCaption("ファイル " + std::to_string(round)); },
     [](QtProgressPanel& p, int round) {
         p.SetPathCaption("/home/shop/old/b_jpeg/" + std::to_string(round) + "/写真_0042.JPG", 80);
     }},
    // The whole percent stays, so the bar is not repainted at once: only its filled part grows.
    {"bar", QtProgressPanel::Kind::Bar, [](QtProgressPanel& p, int round) { p.SetFillLevel(10.0 * (round + 1)); },
     [](QtProgressPanel& p, int round) { p.SetFillLevel(10.0 * (round + 1) + 0.45); }},
};

void PrintTo(const LateValue& value, std::ostream* out) { *out << value.name; }

class PanelRepaint : public ::testing::TestWithParam<LateValue> {};

TEST_P(PanelRepaint, AValueSetInsideTheIntervalIsPaintedOnceItIsOver) {
    QWidget top;
    top.resize(640, 44);
    QtProgressPanel panel(GetParam().kind, &top);
    panel.setGeometry(10, 10, 600, 24);
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));

    // A round counts when the second value was still unpainted right after it was set; on a
    // loaded machine the interval may be over before it is set, and the round is tried again.
    bool held = false;
    for (int round = 0; round < 8 && !held; ++round) {
        QTest::qWait(3 * QtProgressPanel::RepaintInterval);
        GetParam().first(panel, round);
        QApplication::processEvents();
        const QImage before = Shown(panel);
        GetParam().second(panel, round);
        QApplication::processEvents();
        held = Shown(panel) == before;
        if (!held) continue;

        QTest::qWait(3 * QtProgressPanel::RepaintInterval);
        const QImage late = Shown(panel);
        panel.repaint();
        const QImage now = Shown(panel);
        ASSERT_NE(now, before) << "the two values look alike";
        EXPECT_EQ(late, now) << "the second value was not painted after the interval";
    }
    ASSERT_TRUE(held) << "no value was ever held back for the interval";
}

INSTANTIATE_TEST_SUITE_P(Values, PanelRepaint, ::testing::ValuesIn(kLateValues),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
