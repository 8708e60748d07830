#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/vb/Variant.h"

// The module functions over cShlwPath; each answers what the member of the same name answers.
// They are reachable unqualified, as module members are, and as mShlwPath::Name.
namespace mShlwPath {

std::string AddBackslash(std::string_view strPathName);
std::string RemoveBackslash(std::string_view strPathName);
std::string FindPathName(std::string_view strFileName, bool blnOption);
std::string FindFileName(std::string_view strFileName);
std::string FindExtension(std::string_view strFileName, bool blnOption);
std::string StripPath(std::string_view strPathName);
std::string FormatKBSize(vb::Currency curByteSize);
std::string FormatKBSize(double curByteSize);
std::string FromTimeInterval(std::int32_t lngMiliSecond);
bool MakeSureDirectoryPathExists(std::string_view strPathName);

}  // namespace mShlwPath

using mShlwPath::AddBackslash;
using mShlwPath::FindExtension;
using mShlwPath::FindFileName;
using mShlwPath::FindPathName;
using mShlwPath::FormatKBSize;
using mShlwPath::FromTimeInterval;
using mShlwPath::MakeSureDirectoryPathExists;
using mShlwPath::RemoveBackslash;
using mShlwPath::StripPath;
