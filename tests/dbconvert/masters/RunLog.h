#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "platform/vb/Strings.h"

// The run log of a test as lines without their time stamps ("【INFO】[cB13DbConvertCore.Do種別]",
// "【Err.Number】17").
inline std::vector<std::string> RunLogLines(const std::string& path) {
    std::vector<std::string> lines;
    for (const auto& line : vb::Split(testutil::TempFolder::read(path), "\r\n")) {
        const bool stamped = line.size() >= 19 && line[4] == '/' && line[13] == ':';
        lines.push_back(stamped ? line.substr(19) : line);
    }
    return lines;
}

inline bool RunLogHas(const std::string& path, const std::string& line) {
    const auto lines = RunLogLines(path);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
