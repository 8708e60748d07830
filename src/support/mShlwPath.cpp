#include "support/mShlwPath.h"

#include "support/cShlwPath.h"

namespace mShlwPath {

std::string AddBackslash(std::string_view strPathName) { return cShlwPath().AddBackslash(strPathName); }
std::string RemoveBackslash(std::string_view strPathName) { return cShlwPath().RemoveBackslash(strPathName); }
std::string FindPathName(std::string_view strFileName, bool blnOption) {
    return cShlwPath().FindPathName(strFileName, blnOption);
}
std::string FindFileName(std::string_view strFileName) { return cShlwPath().FindFileName(strFileName); }
std::string FindExtension(std::string_view strFileName, bool blnOption) {
    return cShlwPath().FindExtension(strFileName, blnOption);
}
std::string StripPath(std::string_view strPathName) { return cShlwPath().StripPath(strPathName); }
std::string FormatKBSize(vb::Currency curByteSize) { return cShlwPath().FormatKBSize(curByteSize); }
std::string FormatKBSize(double curByteSize) { return cShlwPath().FormatKBSize(curByteSize); }
std::string FromTimeInterval(std::int32_t lngMiliSecond) { return cShlwPath().FromTimeInterval(lngMiliSecond); }
bool MakeSureDirectoryPathExists(std::string_view strPathName) {
    return cShlwPath().MakeSureDirectoryPathExists(strPathName);
}

}  // namespace mShlwPath
