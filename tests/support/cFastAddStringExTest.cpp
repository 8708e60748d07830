#include <gtest/gtest.h>

#include "support/cFastAddStringEx.h"

TEST(cFastAddStringEx, CollectsPiecesAndLines) {
    cFastAddStringEx s;
    s.Append("ab");
    s.AppendLine("c");
    EXPECT_EQ(s.Text(), "abc\r\n");
    s.Text("xyz");
    s.Append("1");
    s.Append("");
    EXPECT_EQ(s.Text(), "xyz1");
    s.Text("");
    EXPECT_EQ(s.Text(), "");
}

TEST(cFastAddStringEx, BufferSizeFallsBackToItsDefault) {
    cFastAddStringEx s;
    EXPECT_EQ(s.BufferSize(), 128);
    s.BufferSize(-5);
    EXPECT_EQ(s.BufferSize(), 128);
    s.BufferSize(1);
    std::string expected;
    for (int i = 0; i < 1000; ++i) {
        s.Append("日本");
        expected += "日本";
    }
    EXPECT_EQ(s.Text(), expected);
    s.Text("kept step");
    EXPECT_EQ(s.BufferSize(), 1);
    s.Clear();
    EXPECT_EQ(s.Text(), "");
    EXPECT_EQ(s.BufferSize(), 128);
}

TEST(cFastAddStringEx, ReportIsOneInstance) {
    EXPECT_EQ(&cFastAddStringEx::Report(), &cFastAddStringEx::Report());
}
