/*
 * Tests cColumnSettingsConverter in four ways: its key transforms on sections built in memory, its
 * reading of a suffix from a file name, its renumbering of column order, and its merge of one
 * column section from an old settings file into a new one on disk. The fixture builds a converter
 * and two helpers. section turns ordered key/value pairs into a group keyed "Bukken0", and lines
 * reads the group back in its stored order, so every check compares order as well as values. Merge
 * cases write CP932 files into a temporary folder and read the result back through the profile
 * functions.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/TempFolder.h"
#include "fileconvert/folders/cFileUtilities.h"
#include "fileconvert/settings/cColumnSettingsConverter.h"
#include "platform/profile/Profile.h"
#include "platform/regexp/RegExp.h"
#include "platform/text/Cp932.h"
#include "support/cGroupItem.h"
#include "support/cGroupItems.h"
#include "support/cPrivateProfile.h"
#include "support/cSubItems.h"

namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;

struct Transforms : ::testing::Test {
    cFileUtilities utilities;
    cPrivateProfile profile;
    regexp::RegExp regex;
    // The last argument takes any arguments and does nothing, so anything the converter reports
    // through it is thrown away here.
    cColumnSettingsConverter converter{utilities, profile, regex, [](auto&&...) {}};

    static cGroupItem section(const Lines& lines) {
        cGroupItem group;
        group.Key("Bukken0");
        // Each key is added with an empty value and then given its text as a variant; the group
        // keeps insertion order, which the ordered expectations rely on.
        for (const auto& [key, value] : lines) group.cSubItems()->Add(key, "")->Value(vb::Variant(value));
        return group;
    }
    static Lines lines(cGroupItem& group) {
        Lines out;
        // Values come back as text, so numbers such as "300" are compared as strings.
        for (const auto& item : *group.cSubItems()) out.emplace_back(item->Key(), item->Value().text());
        return out;
    }
};

}  // namespace

// Across the cases, every mode turns "AlignメモAlign" into "メモAlign". Modes 0 and 4 also drop 間取1,
// 写真12Align and 画像公開方式. Mode 3 drops those and also 沿線番号2. Mode 2 renames the unsent key to the
// sent one.
TEST_F(Transforms, SectionKeysByMode) {
    const Lines old = {{"FrozenCol", "2"},    {"価格Align", "7"},       {"AlignメモAlign", "1"},
                       {"間取1", "4"},         {"写真12Align", "0"},     {"沿線番号2", "5"},
                       {"売止め未送信", "6"},  {"売止め送信", "9"},      {"RowHeight", "300"},
                       {"画像公開方式", "8"},  {"間取", "3"}};
    const Lines kept = {{"FrozenCol", "2"}, {"価格Align", "7"}, {"メモAlign", "1"}, {"間取1", "4"},
                        {"写真12Align", "0"}, {"沿線番号2", "5"}, {"売止め未送信", "6"}, {"売止め送信", "9"},
                        {"RowHeight", "300"}, {"画像公開方式", "8"}, {"間取", "3"}};
    // The unsent name becomes the sent one; the key that already had that name is dropped.
    const Lines sent = {{"FrozenCol", "2"}, {"価格Align", "7"}, {"メモAlign", "1"}, {"間取1", "4"},
                        {"写真12Align", "0"}, {"沿線番号2", "5"}, {"売止め送信", "6"}, {"RowHeight", "300"},
                        {"画像公開方式", "8"}, {"間取", "3"}};
    const Lines noPictures = {{"FrozenCol", "2"}, {"価格Align", "7"}, {"メモAlign", "1"}, {"沿線番号2", "5"},
                              {"売止め未送信", "6"}, {"売止め送信", "9"}, {"RowHeight", "300"}, {"間取", "3"}};
    const Lines noPicturesNorNumbers = {{"FrozenCol", "2"}, {"価格Align", "7"}, {"メモAlign", "1"},
                                        {"売止め未送信", "6"}, {"売止め送信", "9"}, {"RowHeight", "300"},
                                        {"間取", "3"}};
    using Transform = void (cColumnSettingsConverter::*)(cGroupItem*, std::int32_t);
    const Transform first = &cColumnSettingsConverter::TransformSectionKeys;
    const Transform second = &cColumnSettingsConverter::TransformSectionKeys2;
    struct Case {
        Transform transform;
        std::int32_t mode;
        const Lines& expected;
    } cases[] = {
        {first, 1, kept},         {first, 2, sent},         {first, 0, noPictures},
        {first, 4, noPictures},   {first, 3, noPicturesNorNumbers}, {first, 5, kept},
        {second, 1, kept},        {second, 2, sent},        {second, 0, noPictures},
        // The second form knows no mode 4: the keys stay as they are.
        {second, 4, kept},        {second, 3, noPicturesNorNumbers}, {second, 5, kept},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, because a transform changes the group in place.
        cGroupItem group = section(old);
        (converter.*c.transform)(&group, c.mode);
        EXPECT_EQ(lines(group), c.expected) << (c.transform == first ? "first" : "second") << " form, mode " << c.mode;
    }
    // A null group must simply be returned from; these calls pass only by not crashing.
    converter.TransformSectionKeys(nullptr, 0);
    converter.TransformSectionKeys2(nullptr, 3);
}

// With a last argument of 1, Align keys, FrozenCol and the picture, video, area and 間取1 keys are
// dropped. With 0, only the Align keys survive, with the suffix removed: 価格Align=2 becomes 価格=2. A
// first argument of 3 also drops 沿線番号.
TEST_F(Transforms, ColumnKeysForOrderAndAlignmentSections) {
    const Lines old = {{"間取1", "1"},   {"写真12", "2"}, {"動画", "3"},       {"画像コード", "4"},
                       {"画像公開方式", "5"}, {"エリア番号", "6"}, {"間取", "7"}, {"間取詳細", "8"},
                       {"価格Align", "2"}, {"価格", "9"},   {"FrozenCol", "1"}, {"沿線番号", "10"},
                       {"間取Align", "1"}};
    EXPECT_EQ(([&] {
                  cGroupItem g = section(old);
                  converter.TransformColumnKeys(&g, 0, 1);
                  return lines(g);
              }()),
              (Lines{{"間取", "7"}, {"間取詳細", "8"}, {"価格", "9"}, {"沿線番号", "10"}}));
    EXPECT_EQ(([&] {
                  cGroupItem g = section(old);
                  converter.TransformColumnKeys(&g, 0, 0);
                  return lines(g);
              }()),
              (Lines{{"価格", "2"}, {"間取", "1"}}));
    EXPECT_EQ(([&] {
                  cGroupItem g = section(old);
                  converter.TransformColumnKeys(&g, 3, 1);
                  return lines(g);
              }()),
              (Lines{{"間取", "7"}, {"間取詳細", "8"}, {"価格", "9"}}));
}

// Case does not matter, and a name prefix such as "u2" is allowed. The result is the upper-cased
// part after "syscol". "b6" and a bare "b_syscol" both give an empty suffix.
TEST_F(Transforms, SuffixesOfFileNames) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/o/b_system/b_syscolb0.ini", "B0"}, {"/o/b_system/B_SYSCOLTB4.INI", "TB4"},
        {"/o/b_system/b_syscolgb.ini", "GB"}, {"/o/b_system/x/u2b_syscolg.ini", "G"},
        {"/o/b_system/b_syscolcm.ini", "CM"}, {"/o/b_system/b_syscolre.ini", "RE"},
        {"/o/b_system/b_syscolt3.ini", "T3"}, {"/o/b_system/b_syscolb6.ini", ""},
        {"/o/b_system/b_syscol.ini", ""},
    };
    for (const auto& [path, suffix] : cases) EXPECT_EQ(converter.SuffixOf(path), suffix) << path;
}

// which=1 ranks the plain keys by numeric value and leaves FrozenCol and Align keys alone: a=2,
// c=5, b=9 become a=1, c=2, b=3. Numbers with spaces or a fraction still count, so 2.5 becomes 1
// and " 3 " becomes 2. The non-numbers x and y come last in file order, as 4 and 5. which=0 ranks
// only the Align keys: bAlign=1, cAlign=2.
TEST_F(Transforms, RenumberingPutsValuesThatAreNoNumberLast) {
    struct Case {
        std::int16_t which;
        Lines old, expected;
    } cases[] = {
        {1, {{"c", "5"}, {"a", "2"}, {"FrozenCol", "7"}, {"b", "9"}, {"bAlign", "4"}},
         {{"c", "2"}, {"a", "1"}, {"FrozenCol", "7"}, {"b", "3"}, {"bAlign", "4"}}},
        {1, {{"x", ""}, {"c", "12"}, {"y", "abc"}, {"a", " 3 "}, {"z", "2.5"}},
         {{"x", "4"}, {"c", "3"}, {"y", "5"}, {"a", "2"}, {"z", "1"}}},
        {0, {{"cAlign", "5"}, {"a", "2"}, {"bAlign", "1"}, {"RowHeight", "300"}},
         {{"cAlign", "2"}, {"a", "2"}, {"bAlign", "1"}, {"RowHeight", "300"}}},
    };
    for (const Case& c : cases) {
        cGroupItem group = section(c.old);
        converter.RenumberColumnOrder(group, c.which);
        EXPECT_EQ(lines(group), c.expected);
    }
}

// Both names of the column section merge: the old keys transformed and renumbered, then the keys
// only the new file has, with the new file's values; other sections and files stay as they were.
TEST_F(Transforms, ColumnSectionMergeUnderBothNames) {
    using Merge = void (cColumnSettingsConverter::*)(const std::string&, const std::string&, cGroupItems&,
                                                     const std::string&, std::int32_t, bool);
    struct Case {
        Merge merge;
        std::int32_t mode;
        bool renumber;
        std::vector<std::string> expected;
    } cases[] = {
        {&cColumnSettingsConverter::MergeColumnSection, 0, true,
         {"FrozenCol=3", "物件名=2", "価格Align=7", "価格=1", "間取=3", "RowHeight=255", "動画=11", "メモ=12"}},
        {&cColumnSettingsConverter::MergeColumnSection2, 0, true,
         {"FrozenCol=3", "物件名=2", "価格Align=7", "価格=1", "間取=3", "RowHeight=255", "動画=11", "メモ=12"}},
        // Mode 4 is never renumbered.
        {&cColumnSettingsConverter::MergeColumnSection2, 4, true,
         {"FrozenCol=3", "物件名=20", "価格Align=7", "価格=5", "間取=30", "RowHeight=255", "動画=11", "メモ=12"}},
        {&cColumnSettingsConverter::MergeColumnSection2, 1, false,
         {"FrozenCol=3", "物件名=20", "価格Align=7", "写真3=9", "価格=5", "間取=30", "RowHeight=255", "動画=11",
          "メモ=12"}},
    };
    // In mode 0 with renumbering, the old 価格=5, 物件名=20 and 間取=30 become 1, 2 and 3, and 写真3 is
    // dropped. RowHeight, 動画 and メモ, found only in the new file, follow with the new file's
    // values.
    for (const Case& c : cases) {
        testutil::TempFolder dir;
        const std::string source = dir.write("old/b_syscolt0.ini", text::ToCp932(
            "; old layout\r\n[Tou0]\r\nFrozenCol=3\r\n物件名=20\r\n価格Align=7\r\n写真3=9\r\n"
            "価格=5\r\n間取= 30\r\n[Tou0Width]\r\n物件名=2400\r\n"));
        // The new file's [Other] section must come through the merge untouched; the check at the
        // end reads it back.
        const std::string destination = dir.write("new/b_syscolt0.ini", text::ToCp932(
            "[Tou0]\r\n価格=1\r\nRowHeight=255\r\n動画=11\r\nメモ=12\r\n[Other]\r\nx=1\r\n"));
        cGroupItems model;
        (converter.*c.merge)(source, destination, model, "Tou0", c.mode, c.renumber);
        // The section is read back as "key=value" lines in file order. Without renumbering, " 30"
        // comes back as "30".
        std::vector<std::string> merged = profile::GetSection(destination, "Tou0");
        EXPECT_EQ(merged, c.expected) << "mode " << c.mode;
        EXPECT_EQ(profile::GetString(destination, "Other", "x", ""), "1");
        // The merge leaves the source file as it was, even for a key it dropped from the
        // destination.
        EXPECT_EQ(profile::GetString(source, "Tou0", "写真3", ""), "9");
    }
}
