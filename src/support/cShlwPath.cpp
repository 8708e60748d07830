#include "support/cShlwPath.h"

#include <cmath>

#include "platform/fs/FileSystem.h"
#include "platform/ui/IUserInterface.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "support/ProgramTitle.h"

namespace {

constexpr char kSep = '/';

// Length of the part of a path below which folders are created: "/" of an absolute path, the
// "//server/share/" of a network path, nothing of a relative one.
std::size_t rootLength(std::string_view path) {
    if (path.starts_with("//")) {
        const std::size_t server = path.find(kSep, 2);
        const std::size_t share = server == std::string_view::npos ? server : path.find(kSep, server + 1);
        return share == std::string_view::npos ? path.size() : share + 1;
    }
    return path.starts_with(kSep) ? 1 : 0;
}

// Byte offset where the file name of a path starts.
std::size_t fileNameStart(std::string_view path) {
    const std::size_t slash = path.rfind(kSep);
    return slash == std::string_view::npos ? 0 : slash + 1;
}

// Byte offset of the extension's dot in the file name, npos when the file name has none.
std::size_t extensionDot(std::string_view path) {
    const std::size_t start = fileNameStart(path);
    const std::size_t dot = path.rfind('.');
    return dot != std::string_view::npos && dot >= start ? dot : std::string_view::npos;
}

}  // namespace

std::string cShlwPath::AddBackslash(std::string_view strPathName) const {
    std::string out(strPathName);
    if (out.empty() || out.back() != kSep) out += kSep;
    return out;
}

std::string cShlwPath::RemoveBackslash(std::string_view strPathName) const {
    if (!strPathName.empty() && strPathName.back() == kSep) strPathName.remove_suffix(1);
    return std::string(strPathName);
}

std::string cShlwPath::FindPathName(std::string_view strFileName, bool blnOption) const {
    const std::size_t slash = strFileName.rfind(kSep);
    if (slash == std::string_view::npos) return std::string(strFileName);
    return std::string(strFileName.substr(0, blnOption ? slash + 1 : slash));
}

std::string cShlwPath::FindFileName(std::string_view strFileName) const {
    const std::size_t dot = extensionDot(strFileName);
    const std::size_t start = fileNameStart(strFileName);
    return std::string(strFileName.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
}

std::string cShlwPath::FindExtension(std::string_view strFileName, bool blnOption) const {
    const std::size_t dot = extensionDot(strFileName);
    if (dot == std::string_view::npos) return std::string(strFileName);
    return std::string(strFileName.substr(blnOption ? dot : dot + 1));
}

std::string cShlwPath::RemoveExtension(std::string_view strFileName) const {
    const std::size_t dot = extensionDot(strFileName);
    if (dot == std::string_view::npos) vb::Raise(vb::err::InvalidProcedureCall, "cShlwPath.RemoveExtension");
    return std::string(strFileName.substr(0, dot));
}

std::string cShlwPath::RenameExtension(std::string_view strFileName, std::string_view strExt) const {
    return RemoveExtension(strFileName) + "." + std::string(strExt);
}

std::string cShlwPath::StripPath(std::string_view strPathName) const {
    return std::string(strPathName.substr(fileNameStart(strPathName)));
}

std::string cShlwPath::FindFolderName(std::string_view strPathName) const {
    return StripPath(RemoveBackslash(strPathName));
}

bool cShlwPath::IsUNC(std::string_view strPathName) const {
    return strPathName.starts_with("//") || strPathName.starts_with("\\\\");
}

bool cShlwPath::IsURL(std::string_view strURL) const {
    return strURL.size() > 1 && strURL.find("://") != std::string_view::npos;
}

std::string cShlwPath::FormatKBSize(double bytes) const {
    static const char* const units[] = {" KB", " MB", " GB", " TB"};
    for (int k = 4; k >= 1; --k) {
        const double v = bytes / std::pow(1024.0, k);
        if (std::nearbyint(v) > 0) return vb::Format(v, "###,##0.##") + units[k - 1];
    }
    return vb::Format(bytes, "###,##0") + " ﾊﾞｲﾄ";
}

std::string cShlwPath::FromTimeInterval(std::int32_t lngMiliSecond) const {
    const double s = lngMiliSecond / 1000.0;
    auto digits = [](long long n) { return vb::Format(static_cast<double>(n), "#0"); };
    if (s <= 60) return digits(std::llround(std::nearbyint(s))) + "秒";
    const long long seconds = std::llround(std::nearbyint(s));
    const long long minutes = seconds / 60;
    if (minutes > 60) return digits(minutes / 60) + "時間" + (minutes % 60 > 0 ? digits(minutes % 60) + "分" : "");
    return digits(minutes) + "分" + (seconds % 60 > 0 ? digits(seconds % 60) + "秒" : "");
}

std::string cShlwPath::StrStr(std::string_view strFirst, std::string_view strSrch, bool blnOption) const {
    const std::int32_t at = vb::InStr(strFirst, strSrch, blnOption ? vb::vbBinaryCompare : vb::vbTextCompare);
    return at == 0 ? std::string() : vb::Mid(strFirst, at);
}

bool cShlwPath::MakeSureDirectoryPathExists(std::string_view strPathName) const {
    if (strPathName.empty()) return false;
    const std::string path = AddBackslash(strPathName);
    const std::size_t root = rootLength(path);
    std::string current = path.substr(0, root);
    try {
        for (const std::string& piece : vb::Split(std::string_view(path).substr(root), "/")) {
            if (piece.empty()) continue;
            current += piece + kSep;
            if (!fsys::FolderExists(current)) fsys::CreateFolders(current);
        }
    } catch (const vb::VbError& e) {
        ui::MsgBox(std::to_string(e.Number()) + "\n" + e.Description(), static_cast<int>(ui::Icon::Critical),
                   ProgramTitle);
        return true;
    }
    return false;
}
