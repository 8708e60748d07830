#pragma once
#include <string>

namespace vb {
class VbError;
}

// The error block every failing step writes: "【Err.Number】" number, a line break and
// "【Err.Description】" text, appended as one line to the result report, and a WARN line in the
// run log under the step's tag ("[class.member]") with the error's number, description and source.
namespace mErrorBlock {

void Write(const std::string& tag, long number, const std::string& description, const std::string& source);
void Write(const std::string& tag, const vb::VbError& error);

}  // namespace mErrorBlock
