/*
 * Collects the failures of one per-row look-up. Failed logs each failure at once with its key, and
 * keeps the total count, the first error's number and text, and up to KeysShown keys. Report later
 * turns all of that into a single block of the result report.
 */
#include "dbconvert/customers/cLookupTally.h"

#include "platform/vb/VbError.h"
#include "support/cFastAddStringEx.h"
#include "support/cLogger2.h"

cLookupTally::cLookupTally(std::string tag, std::string keyName) : tag_(std::move(tag)), keyName_(std::move(keyName)) {}

void cLookupTally::Failed(const vb::VbError& error, const std::string& key) {
    cLogger2::Instance().WarnOut(tag_ + " " + keyName_ + ":" + key, static_cast<std::int32_t>(error.Number()),
                                 error.Description(), error.Source());
    // Only the first failure's number and description are kept; every later one reaches only the
    // warning log.
    if (count_++ == 0) {
        number_ = error.Number();
        description_ = error.Description();
    }
    if (keys_.size() < KeysShown) keys_.push_back(key);
}

void cLookupTally::Report() const {
    if (count_ == 0) return;
    cFastAddStringEx& report = cFastAddStringEx::Report();
    report.AppendLine("【Err.Number】" + std::to_string(number_) + "\r\n【Err.Description】" + description_);
    std::string keys;
    for (const std::string& key : keys_) keys += (keys.empty() ? "" : ", ") + key;
    // Example: 7 failures keep 5 keys, so the line lists those 5 followed by ", ...". With exactly
    // 5 failures nothing is added.
    if (static_cast<std::size_t>(count_) > keys_.size()) keys += ", ...";
    report.AppendLine(tag_ + " 参照できなかった行: " + std::to_string(count_) + " 件 (" + keyName_ + ": " + keys + ")");
}
