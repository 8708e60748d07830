#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/vb/Collection.h"
#include "platform/vb/ErrorOf.h"

using namespace vb;

namespace {
std::string contents(const Collection<std::string>& c) {
    std::string out;
    for (const auto& v : c) out += v;
    return out;
}
}  // namespace

TEST(Collection, KeysIgnoreLetterCase) {
    Collection<std::string> c;
    c.Add("1", "abc");
    c.Add("2");
    c.Add("3", "Ｘ");
    EXPECT_EQ(c.Item("ABC"), "1");
    EXPECT_EQ(c.Item("ｘ"), "3");
    EXPECT_EQ(c.Item(2), "2");
    EXPECT_EQ(c.KeyOf(1), "abc");
    EXPECT_EQ(c.KeyOf(2), "");
    EXPECT_EQ(ErrorOf([&] { c.Add("4", "Abc"); }), err::KeyAlreadyExists);
    EXPECT_EQ(c.Count(), 3);
    EXPECT_TRUE(c.Exists("aBc"));
    EXPECT_EQ(c.Find("nope"), nullptr);
    EXPECT_EQ(*c.Find("ABC"), "1");
}

TEST(Collection, ErrorsFollowTheRuntime) {
    Collection<std::string> c;
    c.Add("a", "k");
    EXPECT_EQ(ErrorOf([&] { c.Item("missing"); }), err::InvalidProcedureCall);
    EXPECT_EQ(ErrorOf([&] { c.Item(0); }), err::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { c.Item(2); }), err::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { c.Remove("missing"); }), err::InvalidProcedureCall);
    EXPECT_EQ(ErrorOf([&] { c.Remove(5); }), err::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { c.Item(Variant()); }), err::InvalidProcedureCall);
    EXPECT_EQ(ErrorOf([&] { c.Add("b", "", IndexKey(1), IndexKey(1)); }), err::InvalidProcedureCall);
}

TEST(Collection, AddBeforeAfterAndRemoveKeepOrder) {
    Collection<std::string> c;
    c.Add("b", "kb");
    c.Add("d");
    c.Add("a", "ka", IndexKey(1));
    c.Add("c", "kc", std::nullopt, IndexKey("KB"));
    c.Add("e", "", std::nullopt, IndexKey(4));
    EXPECT_EQ(contents(c), "abcde");
    c.Remove("kc");
    c.Remove(1);
    EXPECT_EQ(contents(c), "bde");
    EXPECT_FALSE(c.Exists("kc"));
    c.Add("c", "kc");  // a removed key can be used again
    EXPECT_EQ(c.Item(Variant(4.0)), "c");
    EXPECT_EQ(c.Item(Variant("KC")), "c");
    c.Clear();
    EXPECT_EQ(c.Count(), 0);
    EXPECT_FALSE(c.Exists("kb"));
}

namespace {

// Each entry as "value:key" (or "value" when filed without key), in list order, checked through
// positions and through keys alike.
std::string filed(const Collection<std::string>& c) {
    std::string out;
    for (std::int32_t i = 1; i <= c.Count(); ++i) {
        const std::string& key = c.KeyOf(i);
        if (!out.empty()) out += ' ';
        out += c.Item(i);
        if (key.empty()) continue;
        out += ':' + key;
        EXPECT_EQ(c.Item(vb::UCase(key)), c.Item(i)) << key;
        EXPECT_EQ(c.KeyOf(key), key);
    }
    return out;
}

}  // namespace

// Keyless entries first (as a scan files them), then keys among them: every step moves the
// entries behind it, and each key must go on naming its own entry. A refused step changes nothing.
TEST(Collection, KeysFollowTheirEntriesThroughInsertsAndRemovals) {
    struct Step {
        std::function<void(Collection<std::string>&)> run;
        int error;  // 0 for none
        const char* expected;
    };
    const std::vector<Step> steps = {
        {[](auto& c) { c.Add("p"); c.Add("q"); }, 0, "p q"},
        {[](auto& c) { c.Add("r", "kR"); }, 0, "p q r:kR"},
        {[](auto& c) { c.Add("o", "kO", IndexKey(1)); }, 0, "o:kO p q r:kR"},
        {[](auto& c) { c.Add("x", "", IndexKey("kr")); }, 0, "o:kO p q x r:kR"},
        {[](auto& c) { c.Add("y", "kY", std::nullopt, IndexKey(2)); }, 0, "o:kO p y:kY q x r:kR"},
        {[](auto& c) { c.Add("w", "KO", IndexKey(2)); }, err::KeyAlreadyExists, "o:kO p y:kY q x r:kR"},
        {[](auto& c) { c.Add("w", "kW", IndexKey("nope")); }, err::InvalidProcedureCall, "o:kO p y:kY q x r:kR"},
        {[](auto& c) { c.Remove(2); }, 0, "o:kO y:kY q x r:kR"},
        {[](auto& c) { c.Remove("KO"); }, 0, "y:kY q x r:kR"},
        {[](auto& c) { c.Add("z", "kZ", IndexKey("kY")); }, 0, "z:kZ y:kY q x r:kR"},
        {[](auto& c) { c.Remove("ky"); c.Add("y2", "kY", std::nullopt, IndexKey("kr")); }, 0, "z:kZ q x r:kR y2:kY"},
        {[](auto& c) { c.Remove(3); c.Remove(1); }, 0, "q r:kR y2:kY"},
    };
    Collection<std::string> c;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(ErrorOf([&] { steps[i].run(c); }), steps[i].error) << "step " << i;
        EXPECT_EQ(filed(c), steps[i].expected) << "step " << i;
    }
}
