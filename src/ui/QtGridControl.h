#pragma once
#include <QStandardItemModel>
#include <QTableView>
#include <map>
#include <string>
#include <vector>

#include "fileconvert/settings/IGridControl.h"

// A list screen's grid: a Qt table view that the grid manager's live operations drive through
// IGridControl. Control row 0 is the header row and control column 0 the row-header column; data
// columns are numbered by their display position, so moving a column renumbers the others as the
// user sees them. Sizes cross the interface in twips (15 per pixel).
//
// The leading FrozenCols columns hold still on the left while the others scroll beneath them;
// LeftCol is the first scrollable column shown right of them.
class QtGridControl : public IGridControl {
public:
    explicit QtGridControl(QWidget* parent = nullptr);
    ~QtGridControl() override;

    QTableView& View();

    // Replaces the columns: one per key, captioned with the key; the rows are kept.
    void SetColumns(const std::vector<std::string>& keys);
    // Appends a data row with one text per column (missing ones empty).
    void AddRow(const std::vector<std::string>& cells);

    std::int32_t Rows() const override;
    std::int32_t cols() const override;
    std::int32_t Row() const override;
    std::int32_t LeftCol() const override;
    void LeftCol(std::int32_t col) override;
    std::int32_t TopRow() const override;
    void TopRow(std::int32_t row) override;
    std::int32_t RowHeightMin() const override;
    void RowHeightMin(std::int32_t height) override;
    std::int32_t RowHeight(std::int32_t row) const override;
    void RowHeight(std::int32_t row, std::int32_t height) override;
    std::int32_t colwidth(std::int32_t col) const override;
    void colwidth(std::int32_t col, std::int32_t width) override;
    std::int32_t FrozenCols() const override { return frozenCols_; }
    void FrozenCols(std::int32_t count) override;
    std::int32_t ColIndex(const std::string& key) const override;
    std::string ColKey(std::int32_t col) const override;
    void ColPosition(std::int32_t col, std::int32_t position) override;
    void ColAlignment(std::int32_t col, std::int32_t alignment) override;
    void FixedAlignment(std::int32_t col, std::int32_t alignment) override;
    void ColHidden(std::int32_t col, bool hidden) override;
    void ColFormat(std::int32_t col, const std::string& format) override;
    void ColComboList(std::int32_t col, const std::string& list) override;
    std::string Cell(std::int32_t setting, std::int32_t row, std::int32_t col) const override;
    void Cell(std::int32_t setting, std::int32_t row, std::int32_t col, const std::string& text) override;
    void BackColorAlternate(std::int32_t color) override;
    std::int32_t FindRow(const std::string& item, std::int32_t startRow, std::int32_t col) const override;
    void Select(std::int32_t row, std::int32_t col, std::int32_t endRow, std::int32_t endCol) override;

    // What ColFormat and ColComboList set, by control column.
    std::string ColFormat(std::int32_t col) const;
    std::string ColComboList(std::int32_t col) const;
    bool ColHidden(std::int32_t col) const;

private:
    class Model;
    class Table;

    // The model column shown at a control column (1 to cols() - 1); error 9 otherwise.
    int logical(std::int32_t col) const;
    // A data row (1 to Rows() - 1) as a model row; error 9 otherwise.
    int modelRow(std::int32_t row) const;

    Model* model_;
    Table* view_;
    std::int32_t frozenCols_ = 0;
    std::string corner_;
};
