#include "FileWriter.h"

#include "platform/fs/FileSystem.h"
#include "platform/text/Cp932.h"

namespace installgen {

FileWriter::FileWriter(std::string root) : root_(std::move(root)) {
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
    MakeFolder("");
}

std::string FileWriter::PathOf(std::string_view relative) const {
    return relative.empty() ? root_ : root_ + "/" + std::string(relative);
}

void FileWriter::MakeFolder(std::string_view relative) {
    const std::string path = PathOf(relative);
    if (folders_.insert(path).second) fsys::CreateFolders(path);
}

void FileWriter::Write(std::string_view relative, std::string_view bytes, std::int64_t time) {
    const auto slash = relative.rfind('/');
    MakeFolder(slash == std::string_view::npos ? std::string_view() : relative.substr(0, slash));
    const std::string path = PathOf(relative);
    fsys::ReplaceFile(path, bytes);
    fsys::SetLastWriteTime(path, time);
}

void FileWriter::WriteAnsi(std::string_view relative, std::string_view utf8, std::int64_t time) {
    Write(relative, text::ToCp932(WithCrLf(utf8)), time);
}

void FileWriter::WriteUtf8(std::string_view relative, std::string_view utf8, std::int64_t time) {
    Write(relative, "\xEF\xBB\xBF" + WithCrLf(utf8), time);
}

void FileWriter::MakeReadOnly(std::string_view relative) {
    const std::string path = PathOf(relative);
    fsys::SetAttributes(path, fsys::GetAttributes(path) | fsys::attr::ReadOnly);
}

std::int64_t FileWriter::Time(int year, int month, int day, int hour, int minute, int second) {
    // Days from civil (proleptic Gregorian), after H. Hinnant.
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yoe = year - era * 400;
    const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t days = era * 146097 + doe - 719468;
    return days * 86400 + hour * 3600 + minute * 60 + second;
}

std::int64_t FileWriter::SpreadTime(std::string_view relative, std::int64_t earliest, std::int64_t span) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : relative) hash = (hash ^ c) * 1099511628211ull;
    return earliest + static_cast<std::int64_t>(hash % static_cast<std::uint64_t>(span));
}

std::string FileWriter::WithCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

}  // namespace installgen
