#include <gtest/gtest.h>

#include "platform/vb/ErrorOf.h"
#include "support/cGroupItems.h"
#include "support/cItemStruct.h"
#include "support/cSorts.h"
#include "support/cSubItems.h"

namespace {

template <class Items> std::string keys(const Items& items) {
    std::string out;
    for (const auto& e : items) out += e->Key().empty() ? e->Name() : e->Key();
    return out;
}

std::vector<std::int32_t> column0(const cSorts::Rows& rows) {
    std::vector<std::int32_t> out;
    for (const auto& r : rows) out.push_back(r[0]);
    return out;
}

}  // namespace

TEST(cSorts, ShellSortOrderOfEqualValues) {
    using V = std::vector<std::int32_t>;
    struct Case { V values; int order; V indexOrder; } cases[] = {
        {{2, 1, 1, 1, 1}, 0, {5, 2, 3, 4, 1}},  // the gap-4 pass moves row 5 to the front
        {{2, 1, 2, 1}, 0, {2, 4, 1, 3}},
        {{1, 2, 1, 2, 2}, 1, {5, 2, 4, 3, 1}},
        {{3, 1, 2}, 0, {2, 3, 1}},
        {{7}, 0, {1}},
        {{}, 0, {}},
    };
    for (const auto& c : cases) {
        cSorts::Rows rows;
        for (std::size_t i = 0; i < c.values.size(); ++i) rows.push_back({static_cast<std::int32_t>(i + 1), c.values[i]});
        cSorts::ShellSortNumbers2Dimension(rows, 1, c.order);
        EXPECT_EQ(column0(rows), c.indexOrder);
    }
    cSorts::Rows byFirst{{3, 0}, {1, 1}, {2, 2}};
    cSorts::ShellSortNumbers2Dimension(byFirst, 0, 0);
    EXPECT_EQ((cSorts::Rows{{1, 1}, {2, 2}, {3, 0}}), byFirst);
    std::vector<double> numbers{3.5, -1, 2, 0};
    cSorts::ShellSortNumbers(numbers);
    EXPECT_EQ((std::vector<double>{-1, 0, 2, 3.5}), numbers);
}

TEST(cGroupItems, NewEntriesAndSharedChildren) {
    cGroupItems items;
    auto g = items.Add("k", "name");
    EXPECT_EQ(g->Value(), vb::Variant(std::string()));  // an empty text, not Empty
    EXPECT_EQ(g->Index(), 1);
    EXPECT_EQ(g->Key(), "k");
    EXPECT_EQ(g->Name(), "name");
    EXPECT_EQ(g->cSubItems().get(), g->cSubItems().get());
    g->cSubItems()->Add("f", "/a/f")->Value(vb::Variant(12.0));
    EXPECT_EQ(items.Item("K")->cSubItems()->Item(1)->Value(), vb::Variant(12.0));  // same objects

    auto other = std::make_shared<cSubItems>();
    g->cSubItems(other);
    EXPECT_EQ(g->cSubItems(), other);

    cItemStruct holder;
    EXPECT_EQ(holder.cGroupItems()->Count(), 0);
    EXPECT_EQ(holder.cGroupItems().get(), holder.cGroupItems().get());
}

TEST(cGroupItems, RunningNumber) {
    cSubItems items;
    items.Add("a", "");
    items.Add("b", "");
    items.Add("c", "");
    items.Remove(2);
    EXPECT_EQ(items.Add("d", "")->Index(), 4);
    EXPECT_EQ(vb::ErrorOf([&] { items.Add("A", ""); }), vb::err::KeyAlreadyExists);
    EXPECT_EQ(items.Add("e", "")->Index(), 6);  // the failed Add took a number
    items.Clear();
    EXPECT_EQ(items.Add("x", "")->Index(), 7);
    items.Remove("X");
    EXPECT_EQ(items.Add("y", "")->Index(), 1);
}

TEST(cGroupItems, LookupAndErrors) {
    cGroupItems items;
    items.Add("abc", "first");
    items.Add("", "x");
    EXPECT_EQ(items.Item("Abc")->Name(), "first");
    EXPECT_EQ(items.LastAccessKey(), "abc");
    EXPECT_EQ(items.LastAccessItem()->Name(), "first");
    EXPECT_EQ(items.Item(2)->Name(), "x");
    EXPECT_EQ(items.LastAccessKey(), "");
    EXPECT_EQ(vb::ErrorOf([&] { items.LastAccessItem(); }), vb::err::InvalidProcedureCall);
    EXPECT_EQ(vb::ErrorOf([&] { items.Item("none"); }), vb::err::InvalidProcedureCall);
    EXPECT_EQ(vb::ErrorOf([&] { items.Item(3); }), vb::err::SubscriptOutOfRange);
    EXPECT_EQ(vb::ErrorOf([&] { items.Remove(0); }), vb::err::SubscriptOutOfRange);
    EXPECT_EQ(vb::ErrorOf([&] { items.Remove("none"); }), vb::err::InvalidProcedureCall);
    EXPECT_EQ(items.Count(), 2);
}

TEST(cGroupItems, FindItem) {
    cGroupItems items;
    auto a = items.Add("ABC", " Name ");
    a->number(5);
    auto b = items.Add("", "x");
    struct Case { std::int32_t kind; vb::Variant value; std::int32_t compare; cGroupItem* found; } cases[] = {
        {0, vb::Variant(" abc "), 1, a.get()},
        {0, vb::Variant(" abc "), 0, nullptr},
        {0, vb::Variant("ABC"), 0, a.get()},
        {1, vb::Variant("x"), 0, b.get()},
        {1, vb::Variant("name"), 1, a.get()},
        {2, vb::Variant(5), 0, a.get()},
        {2, vb::Variant(" 5 "), 0, a.get()},
        {2, vb::Variant("05"), 0, nullptr},
        {3, vb::Variant(2), 0, b.get()},
        {4, vb::Variant("x"), 0, nullptr},
        {1, vb::Variant(vb::Null), 0, nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(items.FindItem(c.kind, c.value, c.compare).get(), c.found) << c.kind;
}

TEST(cGroupItems, CountsAndMaxima) {
    cGroupItems items;
    items.BaseNumber(7);
    EXPECT_EQ(items.MaxProperty(0), 7);
    EXPECT_EQ(items.MaxProperty(1), 0);
    const std::int32_t actions[] = {-1, 0, 1, 3, 4};
    for (std::int32_t a : actions) {
        auto e = items.Add("", "");
        e->Action(a);
        e->Order(-5 - a);
        e->number(a * 3);
    }
    EXPECT_EQ(items.TotalActionCount(), 3);
    EXPECT_EQ(items.ValidActionCount(), 3);
    EXPECT_EQ(items.MaxProperty(0), 12);
    EXPECT_EQ(items.MaxProperty(1), 0);  // all Orders are negative
    EXPECT_EQ(items.MaxProperty(2), 5);
    EXPECT_EQ(items.MaxProperty(3), 0);
}

TEST(cGroupItems, ReplaceReordersByTheSortValue) {
    cGroupItems items;
    const std::int32_t orders[] = {3, 1, 2};
    const char* names[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) items.Add(names[i], "")->Order(orders[i]);
    items.Replace(1);
    EXPECT_EQ(keys(items), "bca");
    EXPECT_EQ(items.Item("a")->Index(), 1);  // fields and keys stay

    cSubItems equal;  // values 2, 1, 1, 1, 1 end as 5, 2, 3, 4, 1
    const std::int32_t numbers[] = {2, 1, 1, 1, 1};
    for (int i = 0; i < 5; ++i) equal.Add(std::to_string(i + 1), "")->number(numbers[i]);
    equal.Replace(0);
    EXPECT_EQ(keys(equal), "52341");
}

TEST(cGroupItems, ReplaceKeepsEntriesWithoutKey) {
    cSubItems items;
    items.Add("", "x")->Order(2);
    items.Add("k", "y")->Order(1);
    items.Add("", "z")->Order(0);
    items.Item(1)->Index(3);  // equal Index values do not confuse it either
    items.Replace(1);
    EXPECT_EQ(keys(items), "zkx");
    EXPECT_EQ(items.Count(), 3);
    EXPECT_EQ(items.Item("K")->Name(), "y");
}

TEST(cGroupItems, RelocateRenumbers) {
    cGroupItems items;
    items.BaseOrder(1);
    const std::int32_t orders[] = {10, 20, 20};
    for (std::int32_t o : orders) items.Add("", "")->Order(o);
    EXPECT_EQ(items.Relocate(1), 0);
    std::vector<std::int32_t> got, actions;
    for (const auto& e : items) got.push_back(e->Order()), actions.push_back(e->Action());
    EXPECT_EQ(got, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(actions, (std::vector<std::int32_t>{1, 1, 1}));
    for (const auto& e : items) e->Action(4);
    items.Relocate(1);
    for (const auto& e : items) EXPECT_EQ(e->Action(), 4);  // nothing changed, no bit set

    struct Case { std::vector<std::int32_t> numbers; std::int32_t base; std::vector<std::int32_t> result; std::int32_t newBase; } cases[] = {
        {{0, 0, 5, 7}, 0, {0, 0, 1, 2}, 2},
        {{3, 3}, 0, {1, 2}, 2},
        {{1, 9}, 4, {1, 5}, 5},
        {{1, 2}, 4, {1, 2}, 4},
    };
    for (const auto& c : cases) {
        cSubItems subs;
        subs.BaseNumber(c.base);
        for (std::int32_t n : c.numbers) subs.Add("", "")->number(n);
        subs.Relocate(0);
        std::vector<std::int32_t> numbers;
        for (const auto& e : subs) {
            numbers.push_back(e->number());
            EXPECT_EQ(e->Action(), 0);
        }
        EXPECT_EQ(numbers, c.result);
        EXPECT_EQ(subs.BaseNumber(), c.newBase);
    }
}

// An entry keeps its common payloads (an empty text, a file's size) apart from the rest: each
// subtype, set over each other one, must read back as it was set, with its subtype.
TEST(cSubItem, ValueKeepsItsSubtypeWhateverItReplaces) {
    const std::vector<vb::Variant> values = {
        vb::Variant(std::string()), vb::Variant(vb::Currency{-123456789012345}), vb::Variant("x"), vb::Variant(),
        vb::Variant(vb::Null), vb::Variant(std::int32_t{7}), vb::Variant(2.5), vb::Variant(vb::Currency{0}),
        vb::Variant(vb::Bytes{1, 0, 2}), vb::Variant(true),
    };
    for (const auto& before : values) {
        for (const auto& after : values) {
            cSubItem item;
            item.Value(before);
            EXPECT_EQ(item.Value(), before);
            item.Value(after);
            EXPECT_EQ(item.Value(), after) << static_cast<int>(before.Type()) << " then " << static_cast<int>(after.Type());
            EXPECT_EQ(item.Value().Type(), after.Type());
        }
    }
}

// A copy of an entry owns its own texts and payload.
TEST(cSubItem, CopyHoldsItsOwnTextsAndValue) {
    cSubItem item;
    item.Name("/a/b");
    item.Key("k");
    item.BeforeName("old");
    item.Value(vb::Variant("text"));
    item.Action(3);
    cSubItem copy = item;
    item.Tag("t");
    item.Key("");
    item.Value(vb::Variant(vb::Currency{5}));
    EXPECT_EQ(copy.Name(), "/a/b");
    EXPECT_EQ(copy.Key(), "k");
    EXPECT_EQ(copy.Tag(), "");
    EXPECT_EQ(copy.BeforeName(), "old");
    EXPECT_EQ(copy.Value(), vb::Variant("text"));
    EXPECT_EQ(copy.Action(), 3);
    copy = item;
    EXPECT_EQ(copy.Key(), "");
    EXPECT_EQ(copy.Tag(), "t");
    EXPECT_EQ(copy.BeforeName(), "old");
    EXPECT_EQ(copy.Value(), vb::Variant(vb::Currency{5}));
}
