#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QPixmap>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <filesystem>
#include <map>

#include "common/SaveScreen.h"
#include "common/TempFolder.h"
#include "fileconvert/settings/cGridManager.h"
#include "platform/profile/Profile.h"
#include "platform/text/Cp932.h"
#include "ui/QtGridControl.h"

namespace {

constexpr const char* kKey = "B_SysGridb1.ini";

// The keys of the control's columns in display order.
std::string shownKeys(const QtGridControl& grid) {
    std::string out;
    for (std::int32_t c = 1; c < grid.cols(); ++c) out += (c > 1 ? " " : "") + grid.ColKey(c);
    return out;
}

// The layout file of the lists of properties written with the text (in CP932), and read by the
// manager for kind 1 as a list screen reads it.
void ReadLayout(testutil::TempFolder& dir, cGridManager& manager, const std::string& text) {
    dir.write(kKey, text::ToCp932(text));
    manager.GridFileDirectory(dir.path());
    manager.GridFileBase("B_SysGrid.ini");
    manager.SetMasterColumnsForInner();
    manager.Readfile(kKey, "Bukken", 1, false, false, "");
}

// A list screen's grid of properties of kind 1 with the default layout of its file.
struct LiveGrid : ::testing::Test {
    testutil::TempFolder dir;
    cGridManager manager;
    QtGridControl grid;
    std::shared_ptr<cGridGroup> group;

    void SetUp() override {
        // The file puts 価格 and 物件番号 first, with their widths and 価格's alignment.
        ReadLayout(dir, manager,
                   "[Bukken]\r\nRowHeight=360\r\nFrozenCol=2\r\n"
                   "[Bukken-Order]\r\n価格=1\r\n物件番号=2\r\n"
                   "[Bukken-Width]\r\n価格=1500\r\n物件番号=900\r\n"
                   "[Bukken-Align]\r\n価格=7\r\n");
        group = manager.Groups().Find(kKey, 1);
        // The screen's query fetched these columns, in its own order; 沿線 is not among them.
        grid.SetColumns({"物件名", "地上階", "物件分類", "物件番号", "建物面積", "管理費", "価格"});
        const char* rows[][7] = {
            {"コーポ南", "3", "0", "1203", "45.5", "8000", "1980"},
            {"メゾン北", "", "2", "87", "", "12000.5", "2380"},
            {"駅前ハイツ", "12", "1", "1204", "60", "", "3150"},
        };
        for (const auto& r : rows) grid.AddRow({r, r + 7});
        grid.View().resize(640, 160);
        grid.View().show();
        QApplication::processEvents();
    }
};

}  // namespace

TEST_F(LiveGrid, RefreshAppliesTheLayoutAndSkipsColumnsTheGridLacks) {
    bool notRowHeader = false;
    manager.GridRefresh(kKey, grid, false, false, notRowHeader);
    EXPECT_EQ(grid.RowHeight(1), 360);
    EXPECT_EQ(grid.RowHeight(0), 255);
    EXPECT_EQ(shownKeys(grid), "物件名 地上階 物件分類 物件番号 建物面積 管理費 価格");  // not forced: heights only

    manager.GridRefresh(kKey, grid, false, true, notRowHeader);
    EXPECT_EQ(shownKeys(grid), "価格 物件番号 物件分類 管理費 物件名 地上階 建物面積");
    EXPECT_EQ(grid.colwidth(1), 1500);
    EXPECT_EQ(grid.colwidth(2), 900);
    EXPECT_EQ(grid.colwidth(3), 1005);
    EXPECT_EQ(grid.colwidth(0), 300);
    EXPECT_EQ(grid.FrozenCols(), 2);
    EXPECT_EQ(grid.View().model()->headerData(6, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    testutil::SaveScreen(grid.View(), "live_grid_refreshed");

    // A frozen count the grid cannot hold is left alone.
    group->FrozenCol(8);
    grid.FrozenCols(1);
    manager.GridRefresh(kKey, grid, false, true, notRowHeader);
    EXPECT_EQ(grid.FrozenCols(), 1);
    // No layout under the key: nothing changes.
    grid.RowHeight(-1, 600);
    manager.GridRefresh("other.ini", grid, false, true, notRowHeader);
    EXPECT_EQ(grid.RowHeight(2), 600);
}

TEST_F(LiveGrid, UserChangesAreTakenBackAndSaved) {
    bool notRowHeader = true;
    manager.GridRefresh(kKey, grid, false, true, notRowHeader);
    // The user widens 物件名, drags it in front of 価格 and makes row 2 taller.
    QHeaderView* header = grid.View().horizontalHeader();
    header->resizeSection(header->logicalIndex(4), 120);
    header->moveSection(4, 0);
    grid.View().verticalHeader()->resizeSection(1, 30);
    manager.GridResize(kKey, grid, 2, 0);
    manager.GridMoveCol(kKey, grid, 1, false);  // position 1 always goes before position 2
    manager.GridColAlign(kKey, grid, 3, 4);
    manager.GridFrozenCol(kKey, grid, 1);
    EXPECT_EQ(grid.RowHeight(3), 450);  // every row takes the new height
    manager.SaveFile(kKey, "Bukken", 1, "", true, true, true, true);

    const std::string file = dir / kKey;
    EXPECT_EQ(profile::GetString(file, "Bukken", "RowHeight", ""), "450");
    EXPECT_EQ(profile::GetString(file, "Bukken", "FrozenCol", ""), "1");
    EXPECT_EQ(profile::GetString(file, "Bukken-Width", "物件名", ""), "1800");
    EXPECT_EQ(profile::GetString(file, "Bukken-Width", "価格", ""), "1500");
    const auto order = profile::GetSection(file, "Bukken-Order");
    EXPECT_EQ(order[0], "物件名=1");
    EXPECT_EQ(order[1], "価格=2");
    EXPECT_EQ(order[2], "物件番号=3");
    EXPECT_EQ(profile::GetString(file, "Bukken-Align", grid.ColKey(3), ""), "4");

    // A second screen opened on the saved file shows what the user left.
    cGridManager again;
    again.GridFileDirectory(dir.path());
    again.GridFileBase("B_SysGrid.ini");
    again.SetMasterColumnsForInner();
    again.Readfile(kKey, "Bukken", 1, false, false, "");
    QtGridControl other;
    other.SetColumns({"価格", "物件番号", "物件名"});
    again.GridRefresh(kKey, other, false, true, notRowHeader);
    EXPECT_EQ(shownKeys(other), "物件名 価格 物件番号");
    EXPECT_EQ(other.colwidth(1), 1800);
}

TEST_F(LiveGrid, MaskSetsCaptionsHiddenColumnsFormatsListsAndColours) {
    group->Columns().Find("管理費", 1)->Hidden(true);
    manager.GridMaskCol(kKey, grid, 1, false, true);
    EXPECT_EQ(grid.Cell(0, 0, grid.ColIndex("地上階")), "所在階");
    EXPECT_EQ(grid.Cell(0, 0, grid.ColIndex("建物面積")), "専有面積");
    EXPECT_TRUE(grid.ColHidden(grid.ColIndex("管理費")));
    EXPECT_FALSE(grid.ColHidden(grid.ColIndex("価格")));
    EXPECT_EQ(grid.ColFormat(grid.ColIndex("管理費")), "Currency");
    EXPECT_EQ(grid.ColComboList(grid.ColIndex("物件分類")), "#0;通常|#1;商談中|#2;成約|#3;売止め");
    const QModelIndex kind = grid.View().model()->index(1, 2);
    EXPECT_EQ(kind.data().toString(), QString("成約"));
    EXPECT_EQ(grid.View().palette().color(QPalette::AlternateBase), QColor(224, 224, 224));
    testutil::SaveScreen(grid.View(), "live_grid_masked_kind1");

    // Kind 5 leaves the colour; kind 0 captions stay as they were; kind names fill the kind list.
    manager.GridMaskCol(kKey, grid, 5, false, false);
    EXPECT_EQ(grid.View().palette().color(QPalette::AlternateBase), QColor(224, 224, 224));
    manager.GridMaskCol(kKey, grid, 0, false, false);
    EXPECT_EQ(grid.Cell(0, 0, grid.ColIndex("地上階")), "地上階");
    EXPECT_EQ(grid.View().palette().color(QPalette::AlternateBase), QColor(192, 192, 255));
    // Without a layout the hidden columns stay as they are.
    manager.GridMaskCol("other.ini", grid, 0, false, false);
    EXPECT_TRUE(grid.ColHidden(grid.ColIndex("管理費")));

    grid.SetColumns({"種別"});
    grid.AddRow({"3"});
    manager.GridMaskCol(kKey, grid, 0, false, true);
    EXPECT_EQ(grid.ColComboList(1), "");  // no kind names: no list
    manager.ColumnCaptions({"路線", "駅", "", "", "", {"土地", "マンション", "戸建", "収益", "事業用"}});
    manager.GridMaskCol(kKey, grid, 0, false, true);
    EXPECT_EQ(grid.ColComboList(1), "#0;土地|#1;マンション|#2;戸建|#3;収益|#4;事業用");
    EXPECT_EQ(grid.View().model()->index(3, 0).data().toString(), QString("収益"));
}

TEST_F(LiveGrid, CursorPositionSurvivesAReload) {
    grid.Select(3, 0, 3, grid.cols() - 1);
    manager.StoreCursorPos(grid, "物件番号", 0, 0);
    // Reloaded with fewer rows: the saved row 3 is past the end, the last row is selected.
    grid.View().model()->removeRow(0);
    manager.RestoreCursorPos(grid, "物件番号", 0);
    EXPECT_EQ(grid.Row(), 2);

    // By number: the row holding 1204 is found wherever it went.
    manager.StoreCursorPos(grid, "物件番号", 1204, 2);
    grid.AddRow({"新築", "", "0", "99", "", "", ""});
    grid.View().model()->removeRow(1);
    grid.AddRow({"駅前ハイツ", "12", "1", "1204", "60", "", "3150"});
    manager.RestoreCursorPos(grid, "物件番号", 2);
    EXPECT_EQ(grid.Cell(0, grid.Row(), grid.ColIndex("物件番号")), "1204");
    // A number no row holds selects nothing.
    manager.StoreCursorPos(grid, "物件番号", 5555, 1);
    grid.Select(1, 0, 1, 1);
    manager.RestoreCursorPos(grid, "物件番号", 1);
    EXPECT_EQ(grid.Row(), 1);
    manager.StoreCursorPos(grid, "物件番号", 0, 1);
    grid.Select(2, 0, 2, 1);
    manager.RestoreCursorPos(grid, "物件番号", 1);
    EXPECT_EQ(grid.Row(), 1);  // no number: the first data row
}

namespace {

constexpr int kColumnPixels = 90;

// A wide list of twelve rows and nine columns of 90 pixels, more than the window shows, in a
// window of its own that has the keyboard.
struct WideGrid : ::testing::Test {
    QtGridControl grid;
    QTableView& view = grid.View();

    void SetUp() override {
        grid.SetColumns({"物件番号", "物件名", "価格", "種目", "沿線", "駅名", "住所1", "土地面積", "メモ"});
        for (int r = 1; r <= 12; ++r) {
            const std::string n = std::to_string(r * 7 + (r % 3));  // ids with gaps
            grid.AddRow({n, "物件" + n, std::to_string(r * 310), r % 2 ? "マンション" : "戸建", "東西線", "駅" + n,
                         "住所" + n, r % 4 ? std::to_string(r * 25 / 2) + (r % 2 ? ".5" : "") : "", r == 5 ? "  端に空白" : ""});
        }
        for (std::int32_t c = 1; c < grid.cols(); ++c) grid.colwidth(c, kColumnPixels * 15);
        view.resize(560, 260);
        view.show();
        view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    }

    QWindow* window() { return view.windowHandle(); }
    // Where a data cell (control row and column) is in the window.
    QPoint cellAt(std::int32_t row, std::int32_t col) {
        const QModelIndex index = view.model()->index(row - 1, view.horizontalHeader()->logicalIndex(col - 1));
        return view.viewport()->mapTo(&view, view.visualRect(index).center());
    }
    QPoint scrollBarAt(int fromRight) {
        QScrollBar* bar = view.horizontalScrollBar();
        return bar->mapTo(&view, QPoint(fromRight < 0 ? bar->width() + fromRight : fromRight, bar->height() / 2));
    }
    void press(Qt::Key key, int times = 1) {
        for (int i = 0; i < times; ++i) QTest::keyClick(window(), key);
        QApplication::processEvents();
    }
    // The current cell's left edge in the cells' area; the frozen columns end at 2 x 90.
    int currentLeft() { return view.visualRect(view.currentIndex()).left(); }
    std::int32_t currentCol() { return view.horizontalHeader()->visualIndex(view.currentIndex().column()) + 1; }
    // The strip of the window the first `columns` columns take, header included.
    QImage strip(int columns) {
        const QRect cells = view.viewport()->geometry();
        return view.grab(QRect(cells.x(), 0, columns * kColumnPixels, cells.bottom())).toImage();
    }
    QImage scrolledPart(int frozen) {
        const QRect cells = view.viewport()->geometry();
        return view.grab(QRect(cells.x() + frozen * kColumnPixels, 0, cells.width() - frozen * kColumnPixels,
                               cells.bottom()))
            .toImage();
    }
    QTableView* frozenView() { return view.findChild<QTableView*>(); }
};

}  // namespace

TEST_F(WideGrid, FrozenColumnsHoldStillWhileTheOthersScrollByKeys) {
    grid.FrozenCols(2);
    QApplication::processEvents();
    EXPECT_EQ(grid.LeftCol(), 3);
    QTest::mouseClick(window(), Qt::LeftButton, {}, cellAt(2, 3));
    QApplication::processEvents();
    ASSERT_EQ(grid.Row(), 2);
    const QImage frozenBefore = strip(2), scrolledBefore = scrolledPart(2);

    press(Qt::Key_Right, 5);  // to 土地面積, past the window's right edge
    EXPECT_EQ(currentCol(), 8);
    EXPECT_GT(grid.LeftCol(), 3);
    EXPECT_LE(view.visualRect(view.currentIndex()).right(), view.viewport()->width());
    EXPECT_EQ(strip(2), frozenBefore) << "the frozen columns moved";
    EXPECT_NE(scrolledPart(2), scrolledBefore);
    testutil::SaveScreen(view, "live_grid_frozen_scrolled");

    // Back to the left, each cell comes out right of the frozen columns, never beneath them.
    for (std::int32_t col = 7; col >= 3; --col) {
        press(Qt::Key_Left);
        EXPECT_EQ(currentCol(), col);
        EXPECT_GE(currentLeft(), 2 * kColumnPixels) << "column " << col << " is under the frozen columns";
    }
    EXPECT_EQ(grid.LeftCol(), 3);
    EXPECT_EQ(currentLeft(), 2 * kColumnPixels);

    // Into a frozen column and down: the rows follow, the columns stay where they are.
    press(Qt::Key_End);
    const std::int32_t left = grid.LeftCol();
    press(Qt::Key_Home);
    EXPECT_EQ(currentCol(), 1);
    EXPECT_EQ(grid.LeftCol(), left);
    press(Qt::Key_Down, 9);
    EXPECT_EQ(grid.Row(), 11);
    EXPECT_EQ(grid.LeftCol(), left);
    EXPECT_GT(grid.TopRow(), 1);
    QTableView* frozen = frozenView();
    ASSERT_NE(frozen, nullptr);
    for (int r = 0; r < 12; ++r) EXPECT_EQ(frozen->rowViewportPosition(r), view.rowViewportPosition(r)) << r;
    EXPECT_TRUE(frozen->selectionModel()->isRowSelected(10, QModelIndex()));
}

TEST_F(WideGrid, TheScrollBarStepsColumnByColumnBesideTheFrozenOnes) {
    grid.FrozenCols(2);
    QApplication::processEvents();
    const QImage frozenBefore = strip(2);
    struct Step {
        const char* what;
        QPoint at;
        std::int32_t leftCol;
    } steps[] = {
        {"right arrow", scrollBarAt(-4), 4},
        {"right arrow", scrollBarAt(-4), 5},
        {"left arrow", scrollBarAt(4), 4},
        {"trough on the right", scrollBarAt(-30), 0},  // a page on: whichever column begins there
        {"left arrow", scrollBarAt(4), -1},
    };
    std::int32_t previous = grid.LeftCol();
    for (const Step& s : steps) {
        QTest::mouseClick(window(), Qt::LeftButton, {}, s.at);
        QApplication::processEvents();
        if (s.leftCol > 0) {
            EXPECT_EQ(grid.LeftCol(), s.leftCol) << s.what;
        } else if (s.leftCol == 0) {
            EXPECT_GT(grid.LeftCol(), previous + 1) << s.what;
        } else {
            EXPECT_EQ(grid.LeftCol(), previous - 1) << s.what;
        }
        previous = grid.LeftCol();
        // Whatever the step, a column begins exactly at the frozen edge and the strip holds.
        const QModelIndex first = view.model()->index(0, view.horizontalHeader()->logicalIndex(previous - 1));
        EXPECT_EQ(view.visualRect(first).left(), 2 * kColumnPixels) << s.what;
        EXPECT_EQ(strip(2), frozenBefore) << s.what;
    }
}

TEST_F(WideGrid, TheFrozenCountWidthsOrderAndRowsFollowTheGrid) {
    QTableView* frozen = frozenView();
    ASSERT_NE(frozen, nullptr);
    QApplication::processEvents();
    EXPECT_FALSE(frozen->isVisible());
    grid.LeftCol(4);
    EXPECT_EQ(grid.LeftCol(), 4);

    // Frozen while scrolled: the scrolled part keeps its first column.
    grid.FrozenCols(2);
    QApplication::processEvents();
    EXPECT_TRUE(frozen->isVisible());
    EXPECT_EQ(frozen->width(), 2 * kColumnPixels);
    EXPECT_EQ(grid.LeftCol(), 4);
    grid.LeftCol(1);  // a frozen column cannot lead the scrolled part
    EXPECT_EQ(grid.LeftCol(), 3);

    grid.colwidth(1, 120 * 15);
    grid.ColPosition(grid.ColIndex("沿線"), 2);
    grid.ColHidden(grid.ColIndex("物件番号"), true);
    grid.RowHeight(-1, 450);
    grid.TopRow(4);
    QApplication::processEvents();
    EXPECT_EQ(frozen->width(), kColumnPixels) << "物件番号 hidden, 沿線 moved in second";
    EXPECT_EQ(grid.colwidth(grid.ColIndex("沿線")), kColumnPixels * 15) << "coming into the frozen view changes no width";
    const int shown = frozen->horizontalHeader()->logicalIndexAt(5);
    EXPECT_EQ(view.model()->headerData(shown, Qt::Horizontal).toString(), QString("沿線"));
    EXPECT_EQ(frozen->rowHeight(6), 30);
    EXPECT_EQ(frozen->verticalScrollBar()->value(), view.verticalScrollBar()->value());
    EXPECT_EQ(frozen->rowViewportPosition(5), view.rowViewportPosition(5));

    grid.ColHidden(-1, false);
    grid.FrozenCols(3);
    QApplication::processEvents();
    EXPECT_EQ(frozen->width(), 120 + 2 * kColumnPixels);
    EXPECT_EQ(grid.FrozenCols(), 3);
    EXPECT_GE(grid.LeftCol(), 4);

    grid.FrozenCols(0);
    QApplication::processEvents();
    EXPECT_FALSE(frozen->isVisible());
    grid.LeftCol(1);
    EXPECT_EQ(grid.LeftCol(), 1);
}

TEST_F(WideGrid, AFrozenColumnWidenedOnItsHeaderWidensTheColumn) {
    grid.FrozenCols(2);
    QApplication::processEvents();
    // The right border of the second frozen column, on the header, dragged 40 pixels right.
    const QPoint border(view.viewport()->x() + 2 * kColumnPixels - 1, view.horizontalHeader()->height() / 2);
    QTest::mousePress(window(), Qt::LeftButton, {}, border);
    QTest::mouseMove(window(), border + QPoint(20, 0));
    QTest::mouseMove(window(), border + QPoint(40, 0));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, border + QPoint(40, 0));
    QApplication::processEvents();
    EXPECT_EQ(grid.colwidth(2), (kColumnPixels + 40) * 15);
    EXPECT_EQ(frozenView()->width(), 2 * kColumnPixels + 40);
    EXPECT_EQ(grid.LeftCol(), 3);
}

namespace {

// A list of properties with two frozen columns, driven by the grid manager from a file whose
// stored row height is 360, and changed step by step as a screen and its user change it.
struct LevelRig {
    enum class Op {
        Freeze,         // FrozenCols(value)
        AllRows,        // RowHeight(-1, value)
        OneRow,         // RowHeight(row, value)
        Minimum,        // RowHeightMin(value)
        Add,            // value rows appended
        Reload,         // every row removed and value rows loaded again
        Reset,          // the model emptied at once, columns and all, and value rows loaded again
        Sort,           // rows sorted on model column value, highest first
        Top,            // TopRow(value)
        Stored,         // the layout's row height becomes value, as a saved file would give it
        Refresh,        // GridRefresh, not forced
        RefreshForced,  // GridRefresh, forced
        DragRow,        // the user drags the lower border of row `row` on the row header by value pixels
        TakeBack,       // GridResize from row `row`: every row takes its height
    };
    struct Step {
        Op op;
        std::int32_t value = 0;
        std::int32_t row = 0;
    };

    testutil::TempFolder dir;
    cGridManager manager;
    QtGridControl grid;
    QTableView& view = grid.View();
    int loaded = 0;

    LevelRig() {
        ReadLayout(dir, manager,
                   "[Bukken]\r\nRowHeight=360\r\nFrozenCol=2\r\n"
                   "[Bukken-Order]\r\n物件番号=1\r\n物件名=2\r\n"
                   "[Bukken-Width]\r\n物件番号=1200\r\n物件名=1800\r\n");
        columns();
        add(9);
        view.resize(520, 300);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.windowHandle()));
    }

    void columns() { grid.SetColumns({"物件名", "価格", "物件番号", "沿線", "駅名", "住所1", "メモ"}); }
    void add(int rows) {
        for (int r = 0; r < rows; ++r, ++loaded) {
            const std::string n = std::to_string(loaded * 13 % 97 + 1001);  // ids out of order
            grid.AddRow({loaded % 4 ? "メゾン" + n : "", std::to_string(loaded * 370 + 980), n,
                         loaded % 3 ? "東西線" : " ", "駅" + n, "", loaded == 2 ? "  端に空白  " : ""});
        }
    }

    void apply(const Step& s) {
        bool notRowHeader = false;
        switch (s.op) {
        case Op::Freeze: grid.FrozenCols(s.value); break;
        case Op::AllRows: grid.RowHeight(-1, s.value); break;
        case Op::OneRow: grid.RowHeight(s.row, s.value); break;
        case Op::Minimum: grid.RowHeightMin(s.value); break;
        case Op::Add: add(s.value); break;
        case Op::Reload:
            view.model()->removeRows(0, view.model()->rowCount());
            add(s.value);
            break;
        case Op::Reset:
            static_cast<QStandardItemModel*>(view.model())->clear();
            columns();
            add(s.value);
            break;
        case Op::Sort: view.model()->sort(s.value, Qt::DescendingOrder); break;
        case Op::Top: grid.TopRow(s.value); break;
        case Op::Stored: manager.Groups().Find(kKey, 1)->RowHeight(s.value); break;
        case Op::Refresh: manager.GridRefresh(kKey, grid, false, false, notRowHeader); break;
        case Op::RefreshForced: manager.GridRefresh(kKey, grid, false, true, notRowHeader); break;
        case Op::DragRow: {
            QHeaderView* rows = view.verticalHeader();
            const int bottom = rows->sectionViewportPosition(s.row - 1) + rows->sectionSize(s.row - 1) - 1;
            const QPoint border = rows->viewport()->mapTo(&view, QPoint(rows->width() / 2, bottom));
            QTest::mousePress(view.windowHandle(), Qt::LeftButton, {}, border);
            QTest::mouseMove(view.windowHandle(), border + QPoint(0, s.value / 2));
            QTest::mouseMove(view.windowHandle(), border + QPoint(0, s.value));
            QTest::mouseRelease(view.windowHandle(), Qt::LeftButton, {}, border + QPoint(0, s.value));
            break;
        }
        case Op::TakeBack: manager.GridResize(kKey, grid, s.row, 0); break;
        }
        QApplication::processEvents();
    }

    QTableView* frozen() { return view.findChild<QTableView*>(); }
};

}  // namespace

// Whatever sets the heights, adds or reloads rows, or refreshes the layout, each frozen cell stays
// level with the rest of its row: at the same height in the window and as high.
TEST(FrozenRows, StayLevelWithTheirRowsThroughEveryChange) {
    using Op = LevelRig::Op;
    const struct {
        const char* what;
        std::vector<LevelRig::Step> steps;
        const char* screen = nullptr;  // the window saved at the end under this name
    } cases[] = {
        {"all rows taller, then rows added", {{Op::Freeze, 2}, {Op::AllRows, 600}, {Op::Add, 4}, {Op::Top, 6}},
         "frozen_rows_level_after_rows_added"},
        {"all rows lower than before, then one more", {{Op::Freeze, 2}, {Op::AllRows, 600}, {Op::AllRows, 300}, {Op::Add, 1}}},
        {"a minimum above the rows, then rows added",
         {{Op::Freeze, 2}, {Op::Minimum, 600}, {Op::Add, 3}, {Op::Minimum, 270}, {Op::AllRows, 285}, {Op::Add, 2}}},
        {"one row, then all rows, then more",
         {{Op::Freeze, 2}, {Op::OneRow, 900, 3}, {Op::AllRows, 450}, {Op::Add, 2}, {Op::OneRow, 705, 11}, {Op::Add, 1}}},
        {"frozen after the heights were set", {{Op::AllRows, 600}, {Op::Minimum, 450}, {Op::Freeze, 2}, {Op::Add, 3}}},
        {"a refresh not forced after a forced one, then reloaded",
         {{Op::RefreshForced}, {Op::Stored, 600}, {Op::Refresh}, {Op::Reload, 14}, {Op::Top, 4}},
         "frozen_rows_level_after_refresh_and_reload"},
        {"a row dragged taller by the user and taken back, then reloaded",
         {{Op::RefreshForced}, {Op::DragRow, 14, 2}, {Op::TakeBack, 0, 2}, {Op::Reload, 6}, {Op::Add, 3}}},
        {"rows sorted after one was made taller, then the model emptied at once",
         {{Op::Freeze, 2}, {Op::OneRow, 840, 2}, {Op::OneRow, 390, 7}, {Op::Sort, 2}, {Op::AllRows, 420}, {Op::Reset, 5},
          {Op::Sort, 0}}},
        {"frozen count changed between reloads",
         {{Op::Freeze, 3}, {Op::AllRows, 600}, {Op::Freeze, 1}, {Op::Reload, 4}, {Op::Freeze, 2}, {Op::Add, 2}}},
    };
    for (const auto& c : cases) {
        LevelRig rig;
        QTableView* frozen = rig.frozen();
        ASSERT_NE(frozen, nullptr);
        for (size_t k = 0; k < c.steps.size(); ++k) {
            rig.apply(c.steps[k]);
            SCOPED_TRACE(std::string(c.what) + ", after step " + std::to_string(k + 1));
            ASSERT_TRUE(frozen->isVisible() || rig.grid.FrozenCols() == 0);
            const int rows = rig.view.model()->rowCount();
            int uneven = 0;
            for (int r = 0; r < rows && uneven < 3; ++r) {
                const int y = rig.view.viewport()->mapTo(&rig.view, QPoint(0, rig.view.rowViewportPosition(r))).y();
                const int frozenY = frozen->viewport()->mapTo(&rig.view, QPoint(0, frozen->rowViewportPosition(r))).y();
                const int height = rig.view.rowHeight(r), frozenHeight = frozen->rowHeight(r);
                EXPECT_EQ(frozenY, y) << "row " << r + 1;
                EXPECT_EQ(frozenHeight, height) << "row " << r + 1;
                uneven += frozenY != y || frozenHeight != height;
            }
        }
        if (c.screen) testutil::SaveScreen(rig.view, c.screen);
    }
}
