#pragma once
#include <string>
#include <vector>

#include "platform/vb/Strings.h"

// The numbers that the result report names under a table's line of searches kept as stored, in
// report order: the lines led by a full-width blank right after that line.
inline std::vector<std::string> KeptSearchNumbers(const std::string& report, const std::string& table) {
    const std::string lead = "　";
    std::vector<std::string> numbers;
    bool listing = false;
    for (const std::string& line : vb::Split(report, "\r\n")) {
        if (line.starts_with(table + " の")) {
            listing = true;
            continue;
        }
        listing = listing && line.starts_with(lead);
        if (!listing) continue;
        for (std::string number : vb::Split(line.substr(lead.size()), ", ")) {
            if (number.ends_with(",")) number.pop_back();
            numbers.push_back(number);
        }
    }
    return numbers;
}
