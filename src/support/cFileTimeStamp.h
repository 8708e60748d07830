#pragma once
#include <cstdint>
#include <string>

#include "platform/vb/Variant.h"

// File times of one file as local dates (whole seconds). The getters raise the file system's
// error 53 for a missing file; the setters do nothing when the file cannot be changed.
class cFileTimeStamp {
public:
    vb::Date GetCreationTime(const std::string& path) const;
    // The creation time cannot be set on this platform's file systems: nothing happens.
    void SetCreationTime(const std::string& path, vb::Date date) const;
    vb::Date GetLastWriteTime(const std::string& path) const;
    void SetLastWriteTime(const std::string& path, vb::Date date) const;
    vb::Date GetLastAccessTime(const std::string& path) const;
    void SetLastAccessTime(const std::string& path, vb::Date date) const;

    // Compares the last-write times of two files in whole seconds UTC: negative when `a` is
    // older, 0 when equal, positive when newer. Use this rather than comparing two local dates,
    // which a fraction of a second or a daylight-saving change can put in the wrong order.
    int CompareLastWriteTime(const std::string& a, const std::string& b) const;

private:
    // Local date -> seconds since 1970 UTC, and back.
    static std::int64_t DateToFileTime(vb::Date date);
    static vb::Date FileTimeToDate(std::int64_t seconds);
};
