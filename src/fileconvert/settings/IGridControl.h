#pragma once
#include <cstdint>
#include <string>

// A list screen's grid control as the live grid operations of cGridManager use it. Rows and
// columns count from 0: row 0 is the header row, column 0 the row-header column. Sizes are in
// twips. An index the control does not have raises the control's error.
class IGridControl {
public:
    virtual ~IGridControl() = default;

    virtual std::int32_t Rows() const = 0;
    virtual std::int32_t cols() const = 0;
    // The current row, 0 when no data row is current.
    virtual std::int32_t Row() const = 0;
    // First visible scrollable column and row.
    virtual std::int32_t LeftCol() const = 0;
    virtual void LeftCol(std::int32_t col) = 0;
    virtual std::int32_t TopRow() const = 0;
    virtual void TopRow(std::int32_t row) = 0;
    virtual std::int32_t RowHeightMin() const = 0;
    virtual void RowHeightMin(std::int32_t height) = 0;
    // Row -1 stands for every row.
    virtual std::int32_t RowHeight(std::int32_t row) const = 0;
    virtual void RowHeight(std::int32_t row, std::int32_t height) = 0;
    virtual std::int32_t colwidth(std::int32_t col) const = 0;
    virtual void colwidth(std::int32_t col, std::int32_t width) = 0;
    virtual std::int32_t FrozenCols() const = 0;
    virtual void FrozenCols(std::int32_t count) = 0;
    // The index of the column with that key, -1 when there is none.
    virtual std::int32_t ColIndex(const std::string& key) const = 0;
    virtual std::string ColKey(std::int32_t col) const = 0;
    // Moves the column to the position given.
    virtual void ColPosition(std::int32_t col, std::int32_t position) = 0;
    // Alignment codes: 0 to 8 are left, centre, right (in steps of 3) by top, centre, bottom;
    // 9 is general (text left, numbers right).
    virtual void ColAlignment(std::int32_t col, std::int32_t alignment) = 0;
    virtual void FixedAlignment(std::int32_t col, std::int32_t alignment) = 0;
    // Column -1 stands for every column.
    virtual void ColHidden(std::int32_t col, bool hidden) = 0;
    virtual void ColFormat(std::int32_t col, const std::string& format) = 0;
    // Entries "#" number ";" text, separated by "|".
    virtual void ColComboList(std::int32_t col, const std::string& list) = 0;
    // Setting 0: the text of one cell.
    virtual std::string Cell(std::int32_t setting, std::int32_t row, std::int32_t col) const = 0;
    virtual void Cell(std::int32_t setting, std::int32_t row, std::int32_t col, const std::string& text) = 0;
    // Red + 256 * green + 65536 * blue.
    virtual void BackColorAlternate(std::int32_t color) = 0;
    // The first row after startRow whose cell in col holds the item; -1 when there is none.
    virtual std::int32_t FindRow(const std::string& item, std::int32_t startRow, std::int32_t col) const = 0;
    virtual void Select(std::int32_t row, std::int32_t col, std::int32_t endRow, std::int32_t endCol) = 0;
};
