#include <gtest/gtest.h>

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
