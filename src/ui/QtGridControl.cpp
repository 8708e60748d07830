#include "ui/QtGridControl.h"

#include <QHeaderView>
#include <QLocale>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/vb/VbError.h"

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kKeyRole = Qt::UserRole + 1;

int toPixels(std::int32_t twips) { return static_cast<int>(std::lround(twips / double(kTwipsPerPixel))); }
std::int32_t toTwips(int pixels) { return pixels * kTwipsPerPixel; }

QString q(const std::string& s) { return QString::fromStdString(s); }

// Codes 0 to 8: horizontal left, centre, right in steps of 3; vertical top, centre, bottom.
Qt::Alignment alignmentOf(std::int32_t code, bool numeric) {
    if (code < 0 || code > 8) return (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    static const Qt::Alignment h[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment v[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return h[code / 3] | v[code % 3];
}

}  // namespace

// The cells' texts with the column settings applied when they are shown.
class QtGridControl::Model : public QStandardItemModel {
public:
    struct ColumnLook {
        std::int32_t alignment = 9;
        std::string format;
        std::string comboList;
        std::map<QString, QString> comboTexts;
    };
    std::map<int, ColumnLook> looks;  // by model column

    QVariant data(const QModelIndex& index, int role) const override {
        const QVariant raw = QStandardItemModel::data(index, Qt::DisplayRole);
        const auto look = looks.find(index.column());
        if (role == Qt::DisplayRole && look != looks.end()) {
            const QString text = raw.toString();
            if (const auto t = look->second.comboTexts.find(text); t != look->second.comboTexts.end()) return t->second;
            bool ok = false;
            const double value = text.toDouble(&ok);
            if (ok && look->second.format == "Currency") return QLocale(QLocale::Japanese).toCurrencyString(value);
            return raw;
        }
        if (role == Qt::TextAlignmentRole) {
            // General alignment goes by what the cell shows: a listed code shows its text.
            bool numeric = false;
            data(index, Qt::DisplayRole).toString().toDouble(&numeric);
            const std::int32_t code = look != looks.end() ? look->second.alignment : 9;
            return QVariant::fromValue(alignmentOf(code, numeric));
        }
        return QStandardItemModel::data(index, role);
    }
};

// The grid's table. While columns are frozen, a second view over the same model and selection
// lies over the left edge of the cells and shows them; it follows this view's rows, widths and
// column order, and this view keeps the cell in hand out from under it.
//
// Columns scroll by pixels so that the scrollable part can begin exactly at the frozen edge; the
// scroll bar still stops only where a column begins there, as a grid user expects.
class QtGridControl::Table : public QTableView {
public:
    explicit Table(QWidget* parent) : QTableView(parent), frozen_(new QTableView(this)) {}

    // After the model is set: the frozen view shares it and the selection.
    void Attach() {
        setHorizontalScrollMode(ScrollPerPixel);
        setVerticalScrollMode(ScrollPerItem);
        setSelectionBehavior(SelectRows);
        horizontalHeader()->setSectionsMovable(true);
        verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);

        frozen_->setModel(model());
        frozen_->setSelectionModel(selectionModel());
        frozen_->setFocusPolicy(Qt::NoFocus);
        frozen_->setFrameShape(QFrame::NoFrame);
        frozen_->verticalHeader()->hide();
        frozen_->horizontalHeader()->setSectionsMovable(false);
        frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        frozen_->setVerticalScrollMode(ScrollPerItem);
        frozen_->setSelectionBehavior(SelectRows);
        frozen_->hide();

        QHeaderView* columns = horizontalHeader();
        connect(columns, &QHeaderView::sectionResized, this, [this] { Sync(); });
        connect(columns, &QHeaderView::sectionMoved, this, [this] { Sync(); });
        connect(columns, &QHeaderView::sectionCountChanged, this, [this] { Sync(); });
        // A frozen column widened by the user on its own header widens the column itself.
        connect(frozen_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
            if (!syncing_ && horizontalHeader()->visualIndex(logical) < count_ && !isColumnHidden(logical))
                horizontalHeader()->resizeSection(logical, size);
        });
        // The frozen view has no row heights of its own: its header never sizes a row by itself
        // (no minimum to enforce) and takes each row's height from this view's header, for a row
        // resized here in any way and for rows the model brings, after both headers have them.
        frozen_->verticalHeader()->setMinimumSectionSize(0);
        connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row) { FollowRows(row, row); });
        connect(model(), &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int first, int last) { FollowRows(first, last); });
        connect(verticalScrollBar(), &QScrollBar::valueChanged, frozen_->verticalScrollBar(), &QScrollBar::setValue);
        connect(frozen_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
        connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, [this](int action) { Snap(action); });
    }

    void Freeze(int count) {
        const int left = FirstScrolledColumn();
        count_ = std::max(count, 0);
        Sync();
        // The scrolled part begins where it began, or right of the frozen columns.
        ScrollToColumn(left);
    }

    // After a change the model does not signal (how cells are shown).
    void Repaint() {
        viewport()->update();
        frozen_->viewport()->update();
    }

    // The frozen view's columns, rows and place brought in line with this view.
    void Sync() {
        QHeaderView* mine = horizontalHeader();
        QHeaderView* theirs = frozen_->horizontalHeader();
        const int columns = Columns();
        // What the frozen header does here follows this view; only the user's own changes on it
        // are taken back.
        syncing_ = true;
        for (int v = 0; v < columns; ++v) {
            const int logical = mine->logicalIndex(v);
            if (v < count_ && theirs->visualIndex(logical) != v) theirs->moveSection(theirs->visualIndex(logical), v);
            const bool shown = v < count_ && !isColumnHidden(logical);
            frozen_->setColumnHidden(logical, !shown);
            if (shown) theirs->resizeSection(logical, mine->sectionSize(logical));
        }
        syncing_ = false;
        frozen_->setPalette(palette());
        frozen_->setAlternatingRowColors(alternatingRowColors());
        Place();
    }

    // The frozen view's rows first to last as high as this view's.
    void FollowRows(int first, int last) {
        QHeaderView* theirs = frozen_->verticalHeader();
        for (int r = std::max(first, 0); r <= last && r < theirs->count(); ++r)
            theirs->resizeSection(r, verticalHeader()->sectionSize(r));
    }

    // Pixels the frozen columns cover.
    int FrozenWidth() const {
        int width = 0;
        const int columns = Columns();
        for (int v = 0; v < std::min(count_, columns); ++v) width += columnWidth(horizontalHeader()->logicalIndex(v));
        return width;
    }

    // The visual column that begins the scrolled part (the one partly under the frozen edge
    // included); the column count when none is there.
    int FirstScrolledColumn() const {
        const int at = horizontalHeader()->visualIndexAt(FrozenWidth());
        return at < 0 ? Columns() : at;
    }

    void ScrollToColumn(int visual) {
        updateGeometries();  // the range must know the current widths
        QScrollBar* bar = horizontalScrollBar();
        const int columns = Columns();
        visual = std::max(visual, count_);
        if (visual >= columns) {
            bar->setValue(bar->maximum());
            return;
        }
        bar->setValue(horizontalHeader()->sectionPosition(horizontalHeader()->logicalIndex(visual)) - FrozenWidth());
    }

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override {
        QScrollBar* bar = horizontalScrollBar();
        const int before = bar->value();
        QTableView::scrollTo(index, hint);
        if (count_ == 0 || !index.isValid()) return;
        if (horizontalHeader()->visualIndex(index.column()) < count_) {
            bar->setValue(before);  // a frozen cell is always in sight: only the rows move
            return;
        }
        const int left = visualRect(index).left();
        if (left < FrozenWidth()) bar->setValue(bar->value() - (FrozenWidth() - left));
    }

protected:
    void updateGeometries() override {
        QTableView::updateGeometries();
        // The last position begins a column too, with room to spare on the right, as in a grid.
        QScrollBar* bar = horizontalScrollBar();
        if (bar->maximum() > 0) {
            const std::vector<int> starts = ColumnStarts();
            const auto last = std::find_if(starts.begin(), starts.end(), [bar](int s) { return s >= bar->maximum(); });
            if (last != starts.end()) bar->setMaximum(*last);
        }
        Place();
    }

private:
    int Columns() const { return model() ? model()->columnCount() : 0; }

    void Place() {
        frozen_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
        const QRect cells = viewport()->geometry();
        frozen_->setGeometry(cells.x(), horizontalHeader()->y(), std::min(FrozenWidth(), cells.width()),
                             cells.height() + horizontalHeader()->height());
        frozen_->setVisible(count_ > 0);
        if (count_ > 0) frozen_->raise();
    }

    // Offsets of the scroll bar at which a scrollable column begins at the frozen edge.
    std::vector<int> ColumnStarts() const {
        std::vector<int> starts;
        const int edge = FrozenWidth();
        const int columns = Columns();
        for (int v = count_; v < columns; ++v) {
            const int logical = horizontalHeader()->logicalIndex(v);
            if (!isColumnHidden(logical)) starts.push_back(horizontalHeader()->sectionPosition(logical) - edge);
        }
        return starts;
    }

    // Steps, pages and wheel turns of the scroll bar go to the next column start in their
    // direction; a dragged slider to the nearest one.
    void Snap(int action) {
        QScrollBar* bar = horizontalScrollBar();
        const std::vector<int> starts = ColumnStarts();
        if (starts.empty()) return;
        const int from = bar->value(), to = bar->sliderPosition();
        if (to == from) return;
        int target = to;
        if (action == QAbstractSlider::SliderMove && bar->isSliderDown()) {
            target = *std::min_element(starts.begin(), starts.end(),
                                       [to](int a, int b) { return std::abs(a - to) < std::abs(b - to); });
        } else if (to > from) {
            const auto next = std::find_if(starts.begin(), starts.end(), [&](int s) { return s >= to; });
            target = next == starts.end() ? bar->maximum() : *next;
            if (action == QAbstractSlider::SliderSingleStepAdd || action == QAbstractSlider::SliderMove) {
                const auto step = std::find_if(starts.begin(), starts.end(), [&](int s) { return s > from; });
                target = step == starts.end() ? bar->maximum() : *step;
            }
        } else {
            const auto previous = std::find_if(starts.rbegin(), starts.rend(), [&](int s) { return s <= to; });
            target = previous == starts.rend() ? 0 : *previous;
            if (action == QAbstractSlider::SliderSingleStepSub || action == QAbstractSlider::SliderMove) {
                const auto step = std::find_if(starts.rbegin(), starts.rend(), [&](int s) { return s < from; });
                target = step == starts.rend() ? 0 : *step;
            }
        }
        bar->setSliderPosition(std::clamp(target, bar->minimum(), bar->maximum()));
    }

    QTableView* frozen_;
    int count_ = 0;
    bool syncing_ = false;
};

QtGridControl::QtGridControl(QWidget* parent) : model_(new Model), view_(new Table(parent)) {
    model_->setParent(view_);
    view_->setModel(model_);
    view_->Attach();
}

QTableView& QtGridControl::View() { return *view_; }

void QtGridControl::FrozenCols(std::int32_t count) {
    frozenCols_ = count;
    view_->Freeze(count);
}

QtGridControl::~QtGridControl() {
    if (!view_->parent()) delete view_;
}

void QtGridControl::SetColumns(const std::vector<std::string>& keys) {
    model_->setColumnCount(static_cast<int>(keys.size()));
    model_->looks.clear();
    for (int c = 0; c < static_cast<int>(keys.size()); ++c) {
        auto* header = new QStandardItem(q(keys[c]));
        header->setData(q(keys[c]), kKeyRole);
        model_->setHorizontalHeaderItem(c, header);
    }
}

void QtGridControl::AddRow(const std::vector<std::string>& cells) {
    QList<QStandardItem*> items;
    for (int c = 0; c < model_->columnCount(); ++c)
        items.append(new QStandardItem(c < static_cast<int>(cells.size()) ? q(cells[c]) : QString()));
    model_->appendRow(items);
    model_->setVerticalHeaderItem(model_->rowCount() - 1, new QStandardItem(QString()));
}

int QtGridControl::logical(std::int32_t col) const {
    if (col < 1 || col >= cols()) vb::Raise(vb::err::SubscriptOutOfRange, "QtGridControl");
    return view_->horizontalHeader()->logicalIndex(col - 1);
}

int QtGridControl::modelRow(std::int32_t row) const {
    if (row < 1 || row >= Rows()) vb::Raise(vb::err::SubscriptOutOfRange, "QtGridControl");
    return row - 1;
}

std::int32_t QtGridControl::Rows() const { return model_->rowCount() + 1; }
std::int32_t QtGridControl::cols() const { return model_->columnCount() + 1; }

std::int32_t QtGridControl::Row() const {
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

std::int32_t QtGridControl::LeftCol() const { return view_->FirstScrolledColumn() + 1; }
void QtGridControl::LeftCol(std::int32_t col) { view_->ScrollToColumn(col - 1); }
std::int32_t QtGridControl::TopRow() const { return view_->verticalScrollBar()->value() + 1; }
void QtGridControl::TopRow(std::int32_t row) { view_->verticalScrollBar()->setValue(row - 1); }

std::int32_t QtGridControl::RowHeightMin() const { return toTwips(view_->verticalHeader()->minimumSectionSize()); }
void QtGridControl::RowHeightMin(std::int32_t height) {
    view_->verticalHeader()->setMinimumSectionSize(toPixels(height));
}

std::int32_t QtGridControl::RowHeight(std::int32_t row) const {
    if (row == 0) return toTwips(view_->horizontalHeader()->height());
    if (row == -1) return toTwips(view_->verticalHeader()->defaultSectionSize());
    return toTwips(view_->verticalHeader()->sectionSize(modelRow(row)));
}

void QtGridControl::RowHeight(std::int32_t row, std::int32_t height) {
    const int px = toPixels(height);
    QHeaderView* rows = view_->verticalHeader();
    if (row == 0) {
        view_->horizontalHeader()->setFixedHeight(px);
    } else if (row == -1) {
        rows->setDefaultSectionSize(px);
        for (int r = 0; r < model_->rowCount(); ++r) rows->resizeSection(r, px);
    } else {
        rows->resizeSection(modelRow(row), px);
    }
}

std::int32_t QtGridControl::colwidth(std::int32_t col) const {
    if (col == 0) return toTwips(view_->verticalHeader()->width());
    return toTwips(view_->horizontalHeader()->sectionSize(logical(col)));
}

void QtGridControl::colwidth(std::int32_t col, std::int32_t width) {
    if (col == 0)
        view_->verticalHeader()->setFixedWidth(toPixels(width));
    else
        view_->horizontalHeader()->resizeSection(logical(col), toPixels(width));
}

std::int32_t QtGridControl::ColIndex(const std::string& key) const {
    const QString wanted = q(key);
    for (int c = 0; c < model_->columnCount(); ++c)
        if (model_->horizontalHeaderItem(c)->data(kKeyRole).toString() == wanted)
            return view_->horizontalHeader()->visualIndex(c) + 1;
    return -1;
}

std::string QtGridControl::ColKey(std::int32_t col) const {
    return model_->horizontalHeaderItem(logical(col))->data(kKeyRole).toString().toStdString();
}

void QtGridControl::ColPosition(std::int32_t col, std::int32_t position) {
    logical(col);
    logical(position);
    view_->horizontalHeader()->moveSection(col - 1, position - 1);
}

void QtGridControl::ColAlignment(std::int32_t col, std::int32_t alignment) {
    model_->looks[logical(col)].alignment = alignment;
    view_->Repaint();
}

void QtGridControl::FixedAlignment(std::int32_t col, std::int32_t alignment) {
    model_->horizontalHeaderItem(logical(col))->setTextAlignment(alignmentOf(alignment, false));
}

void QtGridControl::ColHidden(std::int32_t col, bool hidden) {
    if (col == -1) {
        for (int c = 0; c < model_->columnCount(); ++c) view_->setColumnHidden(c, hidden);
    } else {
        view_->setColumnHidden(logical(col), hidden);
    }
    view_->Sync();
}

bool QtGridControl::ColHidden(std::int32_t col) const { return view_->isColumnHidden(logical(col)); }

void QtGridControl::ColFormat(std::int32_t col, const std::string& format) {
    model_->looks[logical(col)].format = format;
}

std::string QtGridControl::ColFormat(std::int32_t col) const {
    const auto look = model_->looks.find(logical(col));
    return look == model_->looks.end() ? std::string() : look->second.format;
}

void QtGridControl::ColComboList(std::int32_t col, const std::string& list) {
    Model::ColumnLook& look = model_->looks[logical(col)];
    look.comboList = list;
    look.comboTexts.clear();
    // Entries "#" number ";" text: a cell holding the number shows the text.
    for (const QString& entry : q(list).split('|', Qt::SkipEmptyParts)) {
        const int semi = entry.indexOf(';');
        if (entry.startsWith('#') && semi > 1) look.comboTexts[entry.mid(1, semi - 1)] = entry.mid(semi + 1);
    }
}

std::string QtGridControl::ColComboList(std::int32_t col) const {
    const auto look = model_->looks.find(logical(col));
    return look == model_->looks.end() ? std::string() : look->second.comboList;
}

std::string QtGridControl::Cell(std::int32_t setting, std::int32_t row, std::int32_t col) const {
    if (setting != 0) vb::Raise(vb::err::InvalidProcedureCall, "QtGridControl");
    if (row == 0 && col == 0) return corner_;
    if (row == 0) return model_->horizontalHeaderItem(logical(col))->text().toStdString();
    if (col == 0) return model_->verticalHeaderItem(modelRow(row))->text().toStdString();
    return model_->item(modelRow(row), logical(col))->text().toStdString();
}

void QtGridControl::Cell(std::int32_t setting, std::int32_t row, std::int32_t col, const std::string& text) {
    if (setting != 0) vb::Raise(vb::err::InvalidProcedureCall, "QtGridControl");
    if (row == 0 && col == 0)
        corner_ = text;
    else if (row == 0)
        model_->horizontalHeaderItem(logical(col))->setText(q(text));
    else if (col == 0)
        model_->verticalHeaderItem(modelRow(row))->setText(q(text));
    else
        model_->item(modelRow(row), logical(col))->setText(q(text));
}

void QtGridControl::BackColorAlternate(std::int32_t color) {
    QPalette palette = view_->palette();
    palette.setColor(QPalette::AlternateBase, QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    view_->setPalette(palette);
    view_->setAlternatingRowColors(true);
    view_->Sync();
}

std::int32_t QtGridControl::FindRow(const std::string& item, std::int32_t startRow, std::int32_t col) const {
    for (std::int32_t r = std::max(startRow + 1, 1); r < Rows(); ++r)
        if (Cell(0, r, col) == item) return r;
    return -1;
}

void QtGridControl::Select(std::int32_t row, std::int32_t col, std::int32_t endRow, std::int32_t endCol) {
    QItemSelection selection;
    const std::int32_t first = std::max(col, 1);
    for (std::int32_t r = row; r <= endRow; ++r)
        for (std::int32_t c = first; c <= endCol; ++c) {
            const QModelIndex at = model_->index(modelRow(r), logical(c));
            selection.select(at, at);
        }
    view_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    view_->selectionModel()->setCurrentIndex(model_->index(modelRow(row), logical(first)),
                                             QItemSelectionModel::NoUpdate);
}
