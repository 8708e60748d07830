#pragma once
#include <cstdint>
#include <functional>
#include <string>

class cGridColumns;
class cFileUtilities;
class cGroupItem;
class cGroupItems;
class cPrivateProfile;
namespace regexp { class RegExp; }

// The column settings files of the old installation (b_system/…b_syscol<suffix>.ini): one column
// section per list, keys = column keys valued with their display order, "<key>Align" keys with
// alignment codes, FrozenCol and RowHeight, and "<section>Width" sections with the widths.
//
// Converts one such file by its suffix: the property grid suffixes (B0-B5, TB0-TB4, GB) become
// grid layout files of the new installation; T0-T4 are merged with their order renumbered; the
// others are merged section by section. Works with the file conversion core's tools, handed in.
//
// An order value that is empty or not a number does not stop the conversion: that column is
// placed after the ordered ones, with a warning in the run log.
class cColumnSettingsConverter {
public:
    // Records a source file with a file written from it in the processed-file lists.
    using Register = std::function<void(const std::string& source, const std::string& destination, std::int16_t action)>;

    cColumnSettingsConverter(cFileUtilities& utilities, cPrivateProfile& profile, regexp::RegExp& regex,
                             Register registerProcessed);

    // Whether a file the run would write from a source is one it leaves as it is (a link into the
    // old installation, or to no file), the test naming it where it is.
    using LeftAlone = std::function<bool(const std::string& source, const std::string& destination)>;

    // The source installation folder and the program folder, without trailing "/".
    void OldApplicationPath(std::string folder) { oldApplicationPath_ = std::move(folder); }
    void ProgramFolder(std::string folder) { programFolder_ = std::move(folder); }
    // The test of each grid layout file before it is written; none writes every one.
    void LinksLeftAlone(LeftAlone test) { leftAlone_ = std::move(test); }

    // The suffix of a column settings file name in upper case ("B0", "ML", …), "" when none.
    std::string SuffixOf(const std::string& source);
    // Whether the file is a property grid file (suffix B0-B5, TB0-TB4 or GB), converted into grid
    // layout files of its own instead of its same-named file.
    bool IsPropertyGrid(const std::string& source);
    // Converts one file found at relativePath below the source folder; destination is the file of
    // the same relative path in the program folder, merged through the model with its "Edition"
    // section. Answers true for a property grid file, whose grid layout files are written, marked
    // and registered instead (the destination stays as it is). Errors reach the caller.
    bool ConvertColumnFile(const std::string& source, const std::string& relativePath, const std::string& destination,
                           cGroupItems& model);

    // Merges section `section` of source into destination with its keys transformed (mode as in
    // TransformSectionKeys) and, when renumber is set and mode is not 4, its order renumbered;
    // the keys only the destination has follow with their values.
    void MergeColumnSection(const std::string& source, const std::string& destination, cGroupItems& model,
                            const std::string& section, std::int32_t mode, bool renumber);
    // The same merge, under the name a later version of the application calls.
    void MergeColumnSection2(const std::string& source, const std::string& destination, cGroupItems& model,
                             const std::string& section, std::int32_t mode, bool renumber) {
        MergeColumnSection(source, destination, model, section, mode, renumber);
    }
    // Rewrites the section's keys: mode 1 keeps them, 2 maps unsent status names to sent ones,
    // 0 and 4 drop plan and photo columns, 3 also line and station numbers; other modes keep
    // them. FrozenCol and RowHeight stay; "<key>Align" keys keep their suffix. Of two keys that
    // end the same the first stays.
    void TransformSectionKeys(cGroupItem* group, std::int32_t mode) { transformSectionKeys(group, mode, true); }
    // As TransformSectionKeys, except that mode 4 keeps the keys as mode 1 does.
    void TransformSectionKeys2(cGroupItem* group, std::int32_t mode) { transformSectionKeys(group, mode, false); }
    // As TransformSectionKeys for a grid layout section: orderPass 1 keeps the order keys, 0 the
    // alignment keys without their "Align"; FrozenCol and RowHeight are dropped.
    void TransformColumnKeys(cGroupItem* group, std::int32_t mode, std::int16_t orderPass);
    // Numbers the order keys (which 1) or the alignment keys (other) 1 to n in the order of their
    // values; values that are no number come last, in section order.
    void RenumberColumnOrder(cGroupItem& group, std::int16_t which);
    void RenumberColumns(cGroupItem& group) { RenumberColumnOrder(group, 1); }

    // One old property grid file into its grid layout file(s).
    void ConvertPropertyGrid(const std::string& source, const std::string& relativePath, std::int32_t kind,
                             std::int32_t passKind);
    void MergeColumnSectionAs(const std::string& source, const std::string& destination, cGroupItems& model,
                              const std::string& sourceSection, const std::string& destinationSection,
                              std::int32_t mode, bool renumber);
    // Makes sure the grid layout file exists (default layout of the kind) and answers its path;
    // prefix and symbol come from the old file's name ("U" added for the user list).
    std::string BuildGridFile(const std::string& relativePath, std::string& prefix, std::string& symbol,
                              std::int32_t kind, bool userFile);
    // Sets every column's visibility of the main grid layout file from the validity table.
    void ApplyColumnValidity(const std::string& prefix, const std::string& symbol, std::int32_t kind,
                             std::int32_t passKind);
    // Reads the grid layout file through the manager, lets `change` alter its columns, and saves
    // it, every section in display order: what the merges wrote is written the same on every run.
    void RewriteGridFile(const std::string& prefix, const std::string& symbol, std::int32_t kind, bool userFile,
                         std::int32_t savedKind, const std::function<void(cGridColumns&)>& change);
    void ReadSysCfgOptions();
    void GetColumnValidity(const std::string& key, std::int32_t kind, std::int32_t& valid, std::int32_t& validAll) const;

    std::int16_t BCodeMode() const { return bCodeMode_; }
    std::int16_t EvaluationFunction() const { return evaluationFunction_; }
    std::int16_t WalkMode() const { return walkMode_; }

private:
    // fourDrops: whether mode 4 drops the plan and photo columns as mode 0 does.
    void transformSectionKeys(cGroupItem* group, std::int32_t mode, bool fourDrops);
    std::string gridFolder() const;
    // The grid layout file of an old file's name, its prefix and symbol ("U" added for the user list).
    std::string gridFileOf(const std::string& relativePath, std::string& prefix, std::string& symbol, bool userFile);
    std::vector<std::string> readSection(const std::string& file, const std::string& section);
    void writeSection(const std::string& file, const std::string& section, const std::vector<std::string>& lines);
    // Whether the column key matches the pattern of dropped columns of the mode, with the debug lines.
    bool dropped(const std::string& key, const std::string& pattern);

    cFileUtilities& utilities_;
    cPrivateProfile& profile_;
    regexp::RegExp& regex_;
    Register register_;
    LeftAlone leftAlone_;
    std::string oldApplicationPath_;
    std::string programFolder_;
    std::int16_t bCodeMode_ = 0;
    std::int16_t evaluationFunction_ = 0;
    std::int16_t walkMode_ = 0;
};
