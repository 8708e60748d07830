#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fileconvert/settings/cGridGroups.h"

class IGridControl;
namespace jet { class Recordset; }

// The column layouts of the list grids, one group per grid layout file, with the files' reading
// and writing, the master column list, the built-in default visibility by property kind, and the
// operations that apply a layout to a live grid control and take the user's changes back.
//
// Grid layout file (ini, CP932), for a section base B: section B with FrozenCol, RowHeight and
// ClassSync; sections B-Valid, B-ValidAll, B-Order, B-Align and B-Width with one line per column
// in display order. 物件番号 and 物件分類 are always shown and written with 1. A file is found under
// its key in any letter case, a link under such a name included, as the settings files are.
class cGridManager {
public:
    cGridManager();
    ~cGridManager();
    cGridManager(const cGridManager&) = delete;
    cGridManager& operator=(const cGridManager&) = delete;

    // The layouts held; made empty on the first read.
    cGridGroups& Groups();
    void Groups(std::shared_ptr<cGridGroups> groups) { groups_ = std::move(groups); }
    // Base file name with its extension ("B_SysGrid.ini").
    const std::string& GridFileBase() const { return gridFileBase_; }
    void GridFileBase(std::string v) { gridFileBase_ = std::move(v); }
    // Folder of the files when a call passes none.
    const std::string& GridFileDirectory() const { return gridFileDirectory_; }
    void GridFileDirectory(std::string v) { gridFileDirectory_ = std::move(v); }
    // Key prefix when BuildKey gets none.
    const std::string& UniqueName() const { return uniqueName_; }
    void UniqueName(std::string v) { uniqueName_ = std::move(v); }
    const std::string& LastBuildKey() const { return lastBuildKey_; }

    // unique (or UniqueName), GridFileBase without extension, symbol, Syubetu when 0 or more, and
    // the extension: "B_SysGridb02.ini". A base without "." raises error 5.
    std::string BuildKey(const std::string& symbol, std::int32_t Syubetu, const std::string& unique);
    std::string GetValidColumns(const std::string& Key, bool ClassAll);
    // The columns a query of the grid must fetch; "" for a key without group.
    std::string GetColumns(const std::string& Key, bool ClassAll, bool IncludeHidden);
    // Marks the sort and help columns that the view does not show as Hidden.
    void IncludeHiddenSortColumns(const std::string& Key, bool ClassAll, const std::string& SortParts,
                                  const std::string& HelpParts);
    // The sort list without empty parts, unknown columns and locked ones.
    std::string CheckFixSortParts(const std::string& Key, std::int32_t Syubetu, const std::string& SortParts);

    // Loads a layout: a new group (or, with Force, an existing one) gets the default visibility of
    // the property kind and then the file's values; the columns end in display order.
    void Readfile(const std::string& Key, const std::string& SectionBase, std::int32_t Syubetu, bool Force,
                  bool UserMode, const std::string& filePath);
    // Writes the base section's three keys and the chosen column sections of a group.
    void SaveFile(const std::string& Key, const std::string& SectionBase, std::int32_t Syubetu,
                  const std::string& filePath, bool SaveValid, bool SaveOrder, bool SaveAlign, bool SaveWidth);
    // Replaces a layout by the defaults (keeping ClassSync) and, unless NotSave, writes it.
    void ResetFile(const std::string& Key, const std::string& SectionBase, std::int32_t Syubetu, bool UserMode,
                   bool NotSave);

    void SetMasterColumnsForRecordset(jet::Recordset& rswk);
    // A name given twice raises 457 after the names before it were added.
    void SetMasterColumnsForString(const std::string& fieldlist);
    void SetMasterColumnsForInner();
    // The built-in list of the 188 property grid columns.
    static std::string SetInnerMasterColumns();
    std::string GetMasterColumns() const;

    // Live grid operations. Each does nothing when no group has the key (GridMaskCol then only
    // skips its hidden-column step).
    void GridRefresh(const std::string& Key, IGridControl& VSFlexGrid, bool ClassAll, bool Force, bool& NotRowHeader);
    void GridResize(const std::string& Key, IGridControl& VSFlexGrid, std::int32_t Row, std::int32_t Col);
    void GridResizeRow(const std::string& Key, IGridControl& VSFlexGrid, std::int32_t Row);
    void GridResizeCols(const std::string& Key, IGridControl& VSFlexGrid);
    void GridResizeCol(const std::string& Key, IGridControl& VSFlexGrid, std::int32_t Col);
    void GridFrozenCol(const std::string& Key, IGridControl& VSFlexGrid, std::int32_t ColOffset);
    void GridColAlign(const std::string& Key, IGridControl& VSFlexGrid, std::int32_t Col, std::int32_t Alignment);
    void GridMoveCol(const std::string& Key, IGridControl& VSFlexGrid, std::int32_t Position, bool SelectCol);
    void GridMaskCol(const std::string& Key, IGridControl& VSFlexGrid, std::int32_t Syubetu, bool ClassAll,
                     bool ConvFlagValue);
    // The header text of a column for a property kind.
    std::string GridRenameCol(const std::string& ColKey, std::int32_t Syubetu) const;
    void StoreCursorPos(IGridControl& VSFlexGrid, const std::string& ColKey, std::int32_t number, std::int16_t SearchMode);
    void RestoreCursorPos(IGridControl& VSFlexGrid, const std::string& ColKey, std::int16_t SearchMode);

    // Captions and kind names that the list screens take from the application's shared settings;
    // empty until the application sets them.
    struct Captions {
        std::string line, station, free1, free2, free3;
        std::vector<std::string> kindNames;
    };
    void ColumnCaptions(Captions captions) { captions_ = std::move(captions); }

private:
    enum Property { kValid = 0, kValidAll = 1, kOrder = 2, kAlign = 3, kWidth = 4 };

    void ApplySectionValues(Property property, cGridColumns& columns, const std::vector<std::string>& lines);
    std::vector<std::string> BuildSectionLines(Property property, const cGridColumns& columns) const;
    std::vector<std::string> GetDefaultValidValues(std::int32_t Syubetu, bool classAll, bool UserMode) const;
    static std::int32_t UserModeValid(const std::string& key, std::int32_t value);
    bool IsMasterColumn(const std::string& name) const;
    void applyDefaults(cGridColumns& columns, std::int32_t Syubetu, bool UserMode);
    std::shared_ptr<cGridGroup> group(const std::string& Key);
    std::string filePathOf(const std::string& folder, const std::string& Key) const;
    void setMasterColumns(const std::vector<std::string>& names);

    std::shared_ptr<cGridGroups> groups_;
    std::string gridFileBase_;
    std::string gridFileDirectory_;
    std::string uniqueName_;
    std::string lastBuildKey_;
    std::unique_ptr<vb::Collection<std::string>> masterColumns_;
    Captions captions_;
    struct CursorPos {
        std::int32_t leftCol = 0, topRow = 0, row = 0, number = 0;
    } cursor_;
};
