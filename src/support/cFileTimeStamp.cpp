#include "support/cFileTimeStamp.h"

#include <ctime>

#include "platform/fs/FileSystem.h"

std::int64_t cFileTimeStamp::DateToFileTime(vb::Date date) {
    std::tm tm{};
    date.toParts(tm.tm_year, tm.tm_mon, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

vb::Date cFileTimeStamp::FileTimeToDate(std::int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return vb::Date::fromParts(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

vb::Date cFileTimeStamp::GetCreationTime(const std::string& path) const {
    return FileTimeToDate(fsys::CreationTime(path));
}

void cFileTimeStamp::SetCreationTime(const std::string&, vb::Date) const {}

vb::Date cFileTimeStamp::GetLastWriteTime(const std::string& path) const {
    return FileTimeToDate(fsys::LastWriteTime(path));
}

void cFileTimeStamp::SetLastWriteTime(const std::string& path, vb::Date date) const {
    fsys::SetLastWriteTime(path, DateToFileTime(date));
}

vb::Date cFileTimeStamp::GetLastAccessTime(const std::string& path) const {
    return FileTimeToDate(fsys::LastAccessTime(path));
}

void cFileTimeStamp::SetLastAccessTime(const std::string& path, vb::Date date) const {
    fsys::SetLastAccessTime(path, DateToFileTime(date));
}

int cFileTimeStamp::CompareLastWriteTime(const std::string& a, const std::string& b) const {
    return fsys::CompareLastWriteTime(a, b);
}
