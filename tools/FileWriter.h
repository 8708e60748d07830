#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace installgen {

// Writes the files of one installation below its folder, each with a given last-write time.
// Relative paths use "/" between names.
class FileWriter {
public:
    explicit FileWriter(std::string root);

    const std::string& Root() const { return root_; }
    std::string PathOf(std::string_view relative) const;

    void Write(std::string_view relative, std::string_view bytes, std::int64_t time);
    // A text as installations keep their ini files and pages: CP932 with CRLF line ends.
    void WriteAnsi(std::string_view relative, std::string_view utf8, std::int64_t time);
    // UTF-8 with a byte-order mark and CRLF line ends.
    void WriteUtf8(std::string_view relative, std::string_view utf8, std::int64_t time);
    void MakeReadOnly(std::string_view relative);
    void MakeFolder(std::string_view relative);

    // Seconds since 1970-01-01 UTC of a calendar time (UTC).
    static std::int64_t Time(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // A time in [earliest, earliest + span) picked by the path, so that files get varied but
    // repeatable times.
    static std::int64_t SpreadTime(std::string_view relative, std::int64_t earliest, std::int64_t span);
    // LF line ends turned into CRLF; CRLF pairs are kept.
    static std::string WithCrLf(std::string_view text);

private:
    std::string root_;
    std::set<std::string> folders_;
};

}  // namespace installgen
