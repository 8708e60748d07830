#include "support/mErrorBlock.h"

#include "platform/vb/VbError.h"
#include "support/cFastAddStringEx.h"
#include "support/cLogger2.h"

namespace mErrorBlock {

void Write(const std::string& tag, long number, const std::string& description, const std::string& source) {
    cFastAddStringEx::Report().AppendLine("【Err.Number】" + std::to_string(number) + "\r\n【Err.Description】" +
                                          description);
    cLogger2::Instance().WarnOut(tag, static_cast<std::int32_t>(number), description, source);
}

void Write(const std::string& tag, const vb::VbError& error) {
    Write(tag, error.Number(), error.Description(), error.Source());
}

}  // namespace mErrorBlock
