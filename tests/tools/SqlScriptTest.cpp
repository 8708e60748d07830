#include "SqlScript.h"

#include <gtest/gtest.h>

namespace installgen {
namespace {

TEST(SqlScript, SplitsAtSemicolonsThatEndALineAndDropsCommentLines) {
    const SqlScript script(
        "-- a comment; with a semicolon;\n"
        "CREATE TABLE a (\n  x TEXT(10) DEFAULT 'p;q',\n  y LONG\n);\r\n"
        "\n"
        "INSERT INTO a (x) VALUES ('line one; two\n  -- not a comment inside a text? it is a comment line\nline two');\n"
        "INSERT INTO a (x) VALUES ('no end')");
    ASSERT_EQ(script.Statements().size(), 3u);
    EXPECT_EQ(script.Statements()[0], "CREATE TABLE a (\n  x TEXT(10) DEFAULT 'p;q',\n  y LONG\n)");
    // Comment lines are dropped wherever they stand: data files never start a text line with "--".
    EXPECT_EQ(script.Statements()[1], "INSERT INTO a (x) VALUES ('line one; two\nline two')");
    EXPECT_EQ(script.Statements()[2], "INSERT INTO a (x) VALUES ('no end')");
}

TEST(SqlScript, DefinitionOfRenamesTheTableItsIndexesAndItsAddedColumns) {
    const SqlScript script(
        "CREATE TABLE 顧客マスタ (\n  顧客番号 LONG\n);\n"
        "CREATE TABLE 顧客マスタ2 (\n  顧客番号 LONG\n);\n"
        "CREATE INDEX 顧客マスタ_顧客番号 ON 顧客マスタ (顧客番号);\n"
        "CREATE UNIQUE INDEX 別名 ON 顧客マスタ (顧客番号);\n"
        "CREATE INDEX 顧客マスタ2_x ON 顧客マスタ2 (顧客番号);\n"
        "ALTER TABLE 顧客マスタ ADD COLUMN URL TEXT(255);\n");
    const auto definition = script.DefinitionOf("顧客マスタ", "顧客マスタ1");
    ASSERT_EQ(definition.size(), 4u);
    EXPECT_EQ(definition[0], "CREATE TABLE 顧客マスタ1 (\n  顧客番号 LONG\n)");
    EXPECT_EQ(definition[1], "CREATE INDEX 顧客マスタ1_顧客番号 ON 顧客マスタ1 (顧客番号)");
    EXPECT_EQ(definition[2], "CREATE UNIQUE INDEX 顧客マスタ1_別名 ON 顧客マスタ1 (顧客番号)");
    EXPECT_EQ(definition[3], "ALTER TABLE 顧客マスタ1 ADD COLUMN URL TEXT(255)");
    EXPECT_TRUE(script.DefinitionOf("無いテーブル", "x").empty());
}

}  // namespace
}  // namespace installgen
