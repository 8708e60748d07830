#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fileconvert/folders/cFileUtilities.h"
#include "fileconvert/settings/cColumnSettingsConverter.h"
#include "platform/regexp/RegExp.h"
#include "support/cGroupItem.h"
#include "support/cPrivateProfile.h"
#include "support/cSubItems.h"

namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;

struct Transforms : ::testing::Test {
    cFileUtilities utilities;
    cPrivateProfile profile;
    regexp::RegExp regex;
    cColumnSettingsConverter converter{utilities, profile, regex, [](auto&&...) {}};

    static cGroupItem section(const Lines& lines) {
        cGroupItem group;
        group.Key("Bukken0");
        for (const auto& [key, value] : lines) group.cSubItems()->Add(key, "")->Value(vb::Variant(value));
        return group;
    }
    static Lines lines(cGroupItem& group) {
        Lines out;
        for (const auto& item : *group.cSubItems()) out.emplace_back(item->Key(), item->Value().text());
        return out;
    }
};

}  // namespace

TEST_F(Transforms, SectionKeysByMode) {
    const Lines old = {{"FrozenCol", "2"},    {"価格Align", "7"},       {"AlignメモAlign", "1"},
                       {"間取1", "4"},         {"写真12Align", "0"},     {"沿線番号2", "5"},
                       {"売止め未送信", "6"},  {"売止め送信", "9"},      {"RowHeight", "300"},
                       {"画像公開方式", "8"},  {"間取", "3"}};
    struct Case {
        std::int32_t mode;
        Lines expected;
    } cases[] = {
        {1, {{"FrozenCol", "2"}, {"価格Align", "7"}, {"メモAlign", "1"}, {"間取1", "4"}, {"写真12Align", "0"},
             {"沿線番号2", "5"}, {"売止め未送信", "6"}, {"売止め送信", "9"}, {"RowHeight", "300"},
             {"画像公開方式", "8"}, {"間取", "3"}}},
        // The unsent name becomes the sent one; the key that already had that name is dropped.
        {2, {{"FrozenCol", "2"}, {"価格Align", "7"}, {"メモAlign", "1"}, {"間取1", "4"}, {"写真12Align", "0"},
             {"沿線番号2", "5"}, {"売止め送信", "6"}, {"RowHeight", "300"}, {"画像公開方式", "8"}, {"間取", "3"}}},
        {0, {{"FrozenCol", "2"}, {"価格Align", "7"}, {"メモAlign", "1"}, {"沿線番号2", "5"}, {"売止め未送信", "6"},
             {"売止め送信", "9"}, {"RowHeight", "300"}, {"間取", "3"}}},
        {3, {{"FrozenCol", "2"}, {"価格Align", "7"}, {"メモAlign", "1"}, {"売止め未送信", "6"}, {"売止め送信", "9"},
             {"RowHeight", "300"}, {"間取", "3"}}},
    };
    for (const Case& c : cases) {
        cGroupItem group = section(old);
        converter.TransformSectionKeys(&group, c.mode);
        EXPECT_EQ(lines(group), c.expected) << "mode " << c.mode;
    }
    converter.TransformSectionKeys(nullptr, 0);
}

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
