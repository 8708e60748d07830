#include "DataFiles.h"

#include <gtest/gtest.h>

#include "SqlScript.h"
#include "build_settings.h"
#include "platform/text/Cp932.h"

namespace installgen {
namespace {

TEST(DataFiles, EveryTokenOfEveryFileIsABuildSetting) {
    for (const auto& file : EmbeddedFiles()) {
        const std::string text = DataFiles::ReplaceTokens(std::string(file.Bytes()));
        EXPECT_EQ(text.find("@VN_"), std::string::npos) << file.path;
    }
    EXPECT_NE(DataFiles::Text("stock/convert.sql").find(build_settings::kStockSeriesCategoryName), std::string::npos);
}

// Installations keep these files in CP932: a character it cannot hold would be written as "?".
TEST(DataFiles, InstallTextsSurviveTheirCodePage) {
    const auto files = DataFiles::Under("install/");
    ASSERT_GT(files.size(), 50u);
    for (const EmbeddedFile* file : files) {
        const std::string text(file->Bytes());
        ASSERT_TRUE(text::IsValidUtf8(text)) << file->path;
        if (std::string_view(file->path).find(".xml") != std::string_view::npos) continue;
        EXPECT_EQ(text::FromCp932(text::ToCp932(text)), text) << file->path;
    }
}

TEST(DataFiles, EverySqlFileSplitsIntoStatementsThatEndWhereTheyShould) {
    for (const EmbeddedFile* file : DataFiles::Under("")) {
        const std::string_view path = file->path;
        if (!path.ends_with(".sql")) continue;
        const SqlScript script(DataFiles::Text(path));
        EXPECT_FALSE(script.Statements().empty()) << path;
        for (const auto& statement : script.Statements()) {
            // A statement that swallowed the next one shows as a second keyword at a line start.
            EXPECT_EQ(statement.find("\nCREATE "), std::string::npos) << path << ": " << statement.substr(0, 80);
            EXPECT_EQ(statement.find("\nINSERT "), std::string::npos) << path << ": " << statement.substr(0, 80);
        }
    }
}

}  // namespace
}  // namespace installgen
