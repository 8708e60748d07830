#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/vb/Variant.h"

// Helpers on file paths and the size and duration texts the user and the log see. Paths use "/";
// positions count characters. Only MakeSureDirectoryPathExists touches the file system.
class cShlwPath {
public:
    // The path with "/" appended unless it already ends with one ("" gives "/").
    std::string AddBackslash(std::string_view strPathName) const;
    // The path without one trailing "/".
    std::string RemoveBackslash(std::string_view strPathName) const;
    // Up to the last "/", with it when blnOption is true; a text without "/" comes back unchanged.
    std::string FindPathName(std::string_view strFileName, bool blnOption) const;
    // The file name without folder and extension: "/a/b.c.txt" gives "b.c", ".ini" gives "".
    std::string FindFileName(std::string_view strFileName) const;
    // From the last "." of the file name on, with the dot when blnOption is true. A dot in a folder
    // name is no extension; a path whose file name has no "." comes back unchanged.
    std::string FindExtension(std::string_view strFileName, bool blnOption) const;
    // The path without the extension of its file name; error 5 when the file name has no ".".
    std::string RemoveExtension(std::string_view strFileName) const;
    std::string RenameExtension(std::string_view strFileName, std::string_view strExt) const;
    // After the last "/" (the whole text without one; "" for a text ending in "/").
    std::string StripPath(std::string_view strPathName) const;
    // The last folder name, one trailing "/" ignored.
    std::string FindFolderName(std::string_view strPathName) const;
    // A network path: two leading separators ("//" or "\\").
    bool IsUNC(std::string_view strPathName) const;
    bool IsURL(std::string_view strURL) const;
    // A byte count with its unit: " TB", " GB", " MB", " KB" ("###,##0.##") or " ﾊﾞｲﾄ" ("###,##0").
    std::string FormatKBSize(double curByteSize) const;
    std::string FormatKBSize(vb::Currency curByteSize) const { return FormatKBSize(curByteSize.toDouble()); }
    // A duration as "n秒", "n分n秒" or "n時間n分".
    std::string FromTimeInterval(std::int32_t lngMiliSecond) const;
    // strFirst from the first occurrence of strSrch on (exact when blnOption is true, letter case
    // ignored otherwise); "" when it does not occur.
    std::string StrStr(std::string_view strFirst, std::string_view strSrch, bool blnOption) const;
    // Creates every missing folder of the path, one below the other, from "/" (or a network share)
    // down. On a failure the folders made so far stay, the error number and text are shown in a
    // message box and the answer is true; false when every folder exists. "" creates nothing.
    bool MakeSureDirectoryPathExists(std::string_view strPathName) const;
};
