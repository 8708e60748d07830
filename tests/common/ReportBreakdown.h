#pragma once
// The totals at the end of a result report read back as numbers, and the checks that hold them
// against each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace testutil {

// The digits of a text as one number (thousands separators fall away); -1 without any.
inline long NumberIn(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    return digits.empty() ? -1L : std::stol(digits);
}

// The report's breakdown of the old folder's files: the files held, then the number of each kind
// in the report's order. Checks on the way that the kinds add up to the files held, and that the
// files written, as the report tells them beside the kinds, add up to its count line.
inline std::vector<long> ReportBreakdown(const std::string& report) {
    const auto after = [&](const std::string& label, const std::string& until) {
        const auto at = report.find(label);
        if (at == std::string::npos) return -1L;
        const auto from = at + label.size();
        return NumberIn(report.substr(from, report.find(until, from) - from));
    };
    const std::vector<long> kinds = {
        after("コンバート元のファイル ", " 個"),
        after("コピー・コンバート ", " 個"),
        after("データベース（テーブルごと）", " 個"),
        after("処理不要（更新日付が新しいかコンバート済み）", " 個"),
        after("対象外（選んだ項目のどれにも含まれない）", " 個"),
        std::max(0L, after("コピーしなかった（理由は下に）", " 個")),  // a line only when there are any
    };
    EXPECT_EQ(kinds[1] + kinds[2] + kinds[3] + kinds[4] + kinds[5], kinds[0])
        << "the kinds add up to the files held\n" << report;
    long written = 0;
    for (auto at = report.find("（処理したファイル "); at != std::string::npos; at = report.find("（処理したファイル ", at + 1))
        written += NumberIn(report.substr(at, report.find(" 個）", at) - at));
    const auto countLine = report.find(" 個のファイルを処理しました。");
    if (countLine == std::string::npos) {
        ADD_FAILURE() << "no count line\n" << report;
        return kinds;
    }
    const auto lineStart = report.rfind('\n', countLine) + 1;
    EXPECT_EQ(written, NumberIn(report.substr(lineStart, countLine - lineStart)))
        << "the files written add up to the count line\n" << report;
    return kinds;
}

}  // namespace testutil
