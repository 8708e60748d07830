#pragma once

// Error numbers of the file system object, raised by the file layer and by the fence below it.
namespace fsys::err {
inline constexpr long DeviceIO = 57;
inline constexpr long FileNotFound = 53;
inline constexpr long FileAlreadyExists = 58;
inline constexpr long DiskFull = 61;
inline constexpr long PermissionDenied = 70;
inline constexpr long PathFileAccessError = 75;
inline constexpr long PathNotFound = 76;
}  // namespace fsys::err
