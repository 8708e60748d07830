#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

struct Result {
    std::string output;
    int status;
};

// Runs the program with the given arguments; standard output and error together.
Result RunProgram(const std::string& arguments) {
    const std::string command = std::string("'") + VN_PROGRAM + "' " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    Result r{{}, -1};
    if (!pipe) return r;
    char buffer[512];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) r.output.append(buffer, n);
    r.status = ::pclose(pipe);
    return r;
}

// The wizard itself is driven by the window layer's tests; here the program must end on its own.
TEST(Program, EndsCleanlyWhenItOpensNoWindow) {
    const struct {
        const char* arguments;
        const char* expected;
    } cases[] = {
        {"-anqn6735 succeed-update.", "開発者用テスト画面を開きます"},
        {"-HELP -anqn6735", "実行ファイル名 <argument> <argument>"},
    };
    for (const auto& c : cases) {
        const Result r = RunProgram(c.arguments);
        EXPECT_EQ(r.status, 0) << c.arguments;
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << c.arguments << ": " << r.output;
    }
    EXPECT_EQ(RunProgram("-help").output.find("開きます"), std::string::npos);
}

}  // namespace
