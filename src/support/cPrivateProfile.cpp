#include "support/cPrivateProfile.h"

#include "platform/profile/Profile.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "support/cLogger2.h"

cPrivateProfile::cPrivateProfile() {
    // The profile layer cannot reach the run log itself; its warnings (values cut at the limit,
    // sections over it, failed writes) are logged from the first ini access on.
    static const bool wired = [] {
        profile::SetWarningHandler([](const std::string& message) {
            cLogger2::Instance().WarnOut("[cPrivateProfile] " + message);
        });
        return true;
    }();
    (void)wired;
}

void cPrivateProfile::require(bool needKey, const char* member) const {
    if (fileName_.empty() || sectionName_.empty() || (needKey && keyName_.empty()))
        vb::Raise(vb::err::CantPerformOperation, std::string("cPrivateProfile.") + member);
}

std::int32_t cPrivateProfile::GetInteger() {
    require(true, "GetInteger");
    std::int32_t def = vb::CLng(vb::Variant(vb::Val(default_.text())));
    return profile::GetInt(fileName_, sectionName_, keyName_, def);
}

std::string cPrivateProfile::GetString() {
    require(true, "GetString");
    return profile::GetString(fileName_, sectionName_, keyName_, default_.text());
}

std::int32_t cPrivateProfile::SetString(const std::string& value) {
    require(true, "SetString");
    return profile::WriteString(fileName_, sectionName_, keyName_, value) ? 1 : 0;
}

void cPrivateProfile::DeleteSectionName() {
    require(false, "DeleteSectionName");
    profile::DeleteSection(fileName_, sectionName_);
}

void cPrivateProfile::DeleteKeyName() {
    require(true, "DeleteKeyName");
    profile::DeleteKey(fileName_, sectionName_, keyName_);
}

std::vector<std::string> cPrivateProfile::GetSectionValues() {
    require(false, "GetSectionValues");
    auto lines = profile::GetSection(fileName_, sectionName_);
    if (!lines.empty()) lines.emplace_back();
    return lines;
}

std::int32_t cPrivateProfile::SetSectionValues(const std::vector<std::string>& lines) {
    require(false, "SetSectionValues");
    return profile::WriteSection(fileName_, sectionName_, lines) ? 1 : 0;
}
