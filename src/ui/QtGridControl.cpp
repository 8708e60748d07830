#include "ui/QtGridControl.h"

#include <QHeaderView>
#include <QLocale>
#include <QScrollBar>
#include <cmath>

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

QtGridControl::QtGridControl(QWidget* parent) : model_(new Model), view_(new QTableView(parent)) {
    model_->setParent(view_);
    view_->setModel(model_);
    view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->horizontalHeader()->setSectionsMovable(true);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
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

std::int32_t QtGridControl::LeftCol() const { return view_->horizontalScrollBar()->value() + 1; }
void QtGridControl::LeftCol(std::int32_t col) { view_->horizontalScrollBar()->setValue(col - 1); }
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
    view_->viewport()->update();
}

void QtGridControl::FixedAlignment(std::int32_t col, std::int32_t alignment) {
    model_->horizontalHeaderItem(logical(col))->setTextAlignment(alignmentOf(alignment, false));
}

void QtGridControl::ColHidden(std::int32_t col, bool hidden) {
    if (col == -1) {
        for (int c = 0; c < model_->columnCount(); ++c) view_->setColumnHidden(c, hidden);
        return;
    }
    view_->setColumnHidden(logical(col), hidden);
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
