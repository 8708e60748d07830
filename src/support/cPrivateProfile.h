#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/vb/Variant.h"

// Ini file access through the profile functions (platform/profile): the caller sets the file,
// section and key names, which stay set between calls, then calls an operation. Every operation
// raises error 17 when a name it needs is empty, before touching the file.
//
// Values and sections are cut or reported at the original buffer limits (see profile::GetString
// and profile::GetSection); the profile layer's warnings go to the run log.
class cPrivateProfile {
public:
    cPrivateProfile();

    const std::string& FileName() const { return fileName_; }
    void FileName(const std::string& value) { fileName_ = value; }
    const std::string& SectionName() const { return sectionName_; }
    void SectionName(const std::string& value) { sectionName_ = value; }
    const std::string& keyName() const { return keyName_; }
    void keyName(const std::string& value) { keyName_ = value; }
    const vb::Variant& Default() const { return default_; }
    void Default(const vb::Variant& value) { default_ = value; }
    // Kept for its callers; both fill types answer the value as read.
    std::int32_t FillType() const { return fillType_; }
    void FillType(std::int32_t value) { fillType_ = value; }

    std::int32_t GetIntValue() { return GetInteger(); }
    std::string GetStrValue() { return GetString(); }
    std::int32_t SetStrValue(const std::string& value) { return SetString(value); }

    // The key's leading integer; `Default` (its leading number, rounded half to even) when the
    // key is missing or empty.
    std::int32_t GetInteger();
    // The key's value (at most 1023 CP932 bytes), or `Default` as text.
    std::string GetString();
    // Not 0 when written; 0 when the file could not be written.
    std::int32_t SetString(const std::string& value);
    void DeleteSectionName();
    void DeleteKeyName();
    // The section's lines key "=" value in file order followed by one empty element, as split from
    // the original's NUL-separated buffer; no element when the file or section is missing or empty.
    std::vector<std::string> GetSectionValues();
    // Replaces the whole section by these lines; not 0 when written.
    std::int32_t SetSectionValues(const std::vector<std::string>& lines);

private:
    void require(bool needKey, const char* member) const;

    std::string fileName_;
    std::string sectionName_;
    std::string keyName_;
    vb::Variant default_;
    std::int32_t fillType_ = 0;
};
