#include <gtest/gtest.h>

#include <vector>

#include "fileconvert/settings/cGridColumns.h"
#include "fileconvert/settings/cGridGroups.h"
#include "platform/vb/ErrorOf.h"

namespace {

std::string keys(const cGridColumns& columns) {
    std::string out;
    for (const auto& c : columns) out += (out.empty() ? "" : " ") + c->Key();
    return out;
}

std::vector<std::int32_t> orders(const cGridColumns& columns) {
    std::vector<std::int32_t> out;
    for (const auto& c : columns) out.push_back(c->Order());
    return out;
}

// Columns named by the keys with the given Order values.
cGridColumns columnsWithOrder(const std::vector<std::string>& names, const std::vector<std::int32_t>& order) {
    cGridColumns columns;
    for (std::size_t i = 0; i < names.size(); ++i) columns.Add(names[i], "")->Order(order[i]);
    return columns;
}

}  // namespace

TEST(cGridColumns, RunningNumberRestartsOnlyWhenRemoveEmpties) {
    cGridColumns columns;
    auto a = columns.Add("a", "");
    auto b = columns.Add("b", "名前");
    EXPECT_EQ(a->Index(), 1);
    EXPECT_EQ(b->Index(), 2);
    EXPECT_EQ(b->Order(), 2);
    EXPECT_EQ(b->Name(), "名前");
    EXPECT_EQ(a->Align(), 9);
    EXPECT_EQ(a->Width(), 1005);
    EXPECT_EQ(vb::ErrorOf([&] { columns.Add("B", ""); }), 457);
    EXPECT_EQ(columns.Add("c", "")->Index(), 4);  // the failed Add used up 3
    columns.Remove("a");
    columns.Remove(1);
    columns.Remove("C");
    EXPECT_EQ(columns.Add("x", "")->Index(), 1);
    columns.Add("y", "");
    columns.Clear();
    EXPECT_EQ(columns.Count(), 0);
    EXPECT_EQ(columns.Add("z", "")->Index(), 3);
    EXPECT_EQ(vb::ErrorOf([&] { columns.Item(2); }), 9);
    EXPECT_EQ(vb::ErrorOf([&] { columns.Item("none"); }), 5);

    cGridGroups groups;
    EXPECT_EQ(groups.Add("B_SysGridb0.ini")->Index(), 1);
    EXPECT_EQ(groups.Add("")->Index(), 2);
    EXPECT_EQ(groups.Find("b_sysgridB0.INI", 1)->Index(), 1);
    EXPECT_EQ(vb::ErrorOf([&] { groups.Add("B_SYSGRIDB0.ini"); }), 457);
}

TEST(cGridColumns, FindTrimsAndComparesByMode) {
    cGridColumns columns;
    columns.Add("種目", "");
    auto number = columns.Add("物件番号", "");
    columns.Add("Webコメント", "");
    EXPECT_EQ(columns.Find("  物件番号 ", 1), number);
    EXPECT_EQ(columns.Find("webコメント", 1)->Key(), "Webコメント");
    EXPECT_EQ(columns.Find("webコメント", 0), nullptr);
    EXPECT_EQ(columns.Find("価格", 1), nullptr);
    auto padded = columns.Add(" 価格 ", "");  // a key with blanks is found by its trimmed text
    EXPECT_EQ(columns.Find("価格", 0), padded);
    EXPECT_EQ(columns.Find("WEBコメント ", 1)->Key(), "Webコメント");
    EXPECT_EQ(columns.Find("WEBコメント", 0), nullptr);
    // The very object is handed out: a change through it changes the layout.
    columns.Find("種目", 1)->Width(2000);
    EXPECT_EQ(columns.Item(1)->Width(), 2000);
}

TEST(cGridColumns, GetColumnsListsShownAndHiddenColumnsAndCounts) {
    cGridColumns columns;
    const std::int32_t valid[] = {1, 0, -1, 1};
    const std::int32_t validAll[] = {0, 1, 1, -1};
    const char* names[] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i) {
        auto c = columns.Add(names[i], "");
        c->Valid(valid[i]);
        c->ValidAll(validAll[i]);
        c->Action(i * 2 - 1);  // -1, 1, 3, 5
    }
    EXPECT_EQ(columns.GetColumns(false, false), "a,d");
    EXPECT_EQ(columns.GetColumns(true, false), "b,c");
    columns.Item(2)->Hidden(true);
    columns.Item(3)->Hidden(true);
    EXPECT_EQ(columns.GetColumns(false, false), "a,d");
    EXPECT_EQ(columns.GetColumns(false, true), "a,b,c,d");
    EXPECT_EQ(columns.ValidCount(false), 2);
    EXPECT_EQ(columns.ActionCountAll(), 3);
    EXPECT_EQ(columns.ActionCount(), 2);
    columns.ResetHidden();
    EXPECT_EQ(columns.GetColumns(false, true), "a,d");
    EXPECT_EQ(cGridColumns().GetColumns(false, true), "");
}

TEST(cGridColumns, RebuildOrderFollowsTheShellSort) {
    struct Case {
        std::vector<std::int32_t> order;
        std::string expected;
    } cases[] = {
        {{3, 1, 2}, "b c a"},
        {{256, 256, 256}, "a b c"},
        // The gap-4 pass exchanges b and f: equal values do not keep their order.
        {{2, 2, 2, 2, 2, 1}, "f a c d e b"},
        {{257, 3, 256, 1, 3}, "d e b c a"},  // the gap-4 pass puts e before b
        {{-5, 0}, "a b"},
    };
    const std::vector<std::string> names{"a", "b", "c", "d", "e", "f"};
    for (const Case& c : cases) {
        cGridColumns columns = columnsWithOrder({names.begin(), names.begin() + c.order.size()}, c.order);
        const auto before = columns.Item(1);
        columns.RebuildOrder();
        EXPECT_EQ(keys(columns), c.expected);
        std::vector<std::int32_t> oneToN;
        for (std::size_t i = 1; i <= c.order.size(); ++i) oneToN.push_back(static_cast<std::int32_t>(i));
        EXPECT_EQ(orders(columns), oneToN);
        EXPECT_EQ(before->Index(), 1);  // Index stays with the column
        EXPECT_EQ(columns.Find("a", 1), before);
    }
}

TEST(cGridColumns, ChangeOrderMovesBeforeOrAfterTheTarget) {
    struct Case {
        std::string move, target;
        bool before;
        std::string expected;
    } cases[] = {
        {"c", "a", true, "c a b"},
        {"c", "a", false, "a c b"},
        {" A ", "c", false, "b c a"},
        {"b", "none", true, "a b c"},   // an unknown target keeps the column where it was
        {"b", "B", true, "a b c"},      // a move onto itself changes nothing
        {"none", "a", true, "a b c"},
    };
    for (const Case& c : cases) {
        cGridColumns columns = columnsWithOrder({"a", "b", "c"}, {1, 2, 3});
        for (const auto& col : columns) col->Hidden(true);
        if (const auto moved = columns.Find(c.move, 1)) moved->Width(77);
        columns.ChangeOrder(c.move, c.target, c.before);
        EXPECT_EQ(keys(columns), c.expected) << c.move << " " << c.target;
        EXPECT_EQ(orders(columns), (std::vector<std::int32_t>{1, 2, 3}));
        if (const auto moved = columns.Find(c.move, 1); moved && c.expected != "a b c") {
            EXPECT_FALSE(moved->Hidden());
            EXPECT_EQ(moved->Width(), 77);
        }
    }
    // The display order is rebuilt first.
    cGridColumns shuffled = columnsWithOrder({"a", "b", "c", "d"}, {4, 3, 2, 1});
    shuffled.ChangeOrder("a", "c", false);
    EXPECT_EQ(keys(shuffled), "d c a b");
    cGridColumns empty;
    empty.ChangeOrder("a", "b", true);
    EXPECT_EQ(empty.Count(), 0);
}
