#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "fileconvert/settings/cGridColumns.h"

// The layout of one grid: its columns and the grid-wide values.
class cGridGroup {
public:
    // The columns, made empty on the first read.
    cGridColumns& Columns() {
        if (!columns_) columns_ = std::make_shared<cGridColumns>();
        return *columns_;
    }
    void Columns(std::shared_ptr<cGridColumns> columns) { columns_ = std::move(columns); }
    // The name of the grid layout file that holds the layout.
    const std::string& Key() const { return key_; }
    void Key(std::string v) { key_ = std::move(v); }
    std::int32_t Index() const { return index_; }
    void Index(std::int32_t v) { index_ = v; }
    std::int32_t FrozenCol() const { return frozenCol_; }
    void FrozenCol(std::int32_t v) { frozenCol_ = v; }
    // Row height in twips.
    std::int32_t RowHeight() const { return rowHeight_; }
    void RowHeight(std::int32_t v) { rowHeight_ = v; }
    // Kept unchanged between the file's base section and the model.
    std::int32_t ClassSync() const { return classSync_; }
    void ClassSync(std::int32_t v) { classSync_ = v; }
    std::int32_t Action() const { return action_; }
    void Action(std::int32_t v) { action_ = v; }

private:
    std::shared_ptr<cGridColumns> columns_;
    std::string key_;
    std::int32_t index_ = 0;
    std::int32_t frozenCol_ = 0;
    std::int32_t rowHeight_ = 255;
    std::int32_t classSync_ = 0;
    std::int32_t action_ = 0;
};
