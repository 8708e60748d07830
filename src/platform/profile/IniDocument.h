#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace profile {

// One ini file in memory, as the profile functions see it: CP932 bytes split into lines (any line
// end), "[section]" headers, "key=value" lines, ";" comments. Names are UTF-8, trimmed of blanks
// and matched without regard to case; the first section and the first key of a name win.
//
// Edits change only the lines they concern: every other line, its line end included, is written
// back byte for byte. New lines end with CRLF. NUL bytes at the end of the file end its text, as
// for the profile functions: they belong to no line and are not written back.
//
// A UTF-8 byte-order mark in front of the file is three bytes that belong to no line and stay in
// front of it; the lines are CP932 all the same, as the old programs wrote and read them. A line
// that happens to be valid UTF-8 too (ﾎｼ is the bytes of μ) is read as CP932 like any other, so
// a value carried into another file keeps its bytes there.
class IniDocument {
public:
    explicit IniDocument(std::string_view bytes = {});

    std::string Bytes() const;

    bool HasSection(std::string_view section) const;
    // The value of a key, trimmed; nullptr when the section or key is missing, or when the key's
    // line holds no "=".
    const std::string* Value(std::string_view section, std::string_view key) const;
    // The key lines of a section in file order: key "=" value, trimmed (a line without "=" gives
    // its text alone); blank and comment lines are left out.
    std::vector<std::string> SectionLines(std::string_view section) const;

    // Each edit answers whether the document changed.
    // Replaces the key's value where it stands, or appends the key at the end of its section,
    // or appends the section at the end of the document.
    bool SetValue(std::string_view section, std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view section, std::string_view key);
    // Removes the section's header and all its lines.
    bool DeleteSection(std::string_view section);
    // Replaces the lines of the section by these (empty elements are skipped), keeping its header
    // and the blank lines that close it; a missing section is appended. A line that reads as one
    // of the section's key lines keeps that line's bytes and line end.
    bool ReplaceSection(std::string_view section, const std::vector<std::string>& lines);

private:
    enum class Kind { Blank, Comment, Section, Entry };
    struct Line {
        std::string raw;  // CP932 bytes without the line end
        std::string eol;  // "\r\n", "\n", "\r" or "" for a last line without one
        Kind kind = Kind::Blank;
        std::string name;  // section or key name, trimmed, UTF-8
        std::string value;  // trimmed, UTF-8
        bool hasValue = false;
    };
    struct Section {
        std::size_t header;  // line of the "[...]" header
        std::size_t end;  // one past its last line
        // Folded name -> first line, counted from the header: an edit elsewhere moves the header only.
        std::unordered_map<std::string, std::size_t> keys;
    };

    static Line Parse(std::string raw, std::string eol);
    static std::string Fold(std::string_view name);
    void reindex();
    // Indexes the keys of one section from its lines.
    void indexKeys(Section& s);
    const Section* find(std::string_view section) const;
    Section* find(std::string_view section);
    // Inserts lines before `at`, giving the line before them a line end when it lacks one. The
    // lines belong to section `into` (none: they follow the last section) and come after all its
    // keys; the sections after them move.
    void insert(std::size_t at, std::vector<Line> lines, Section* into);
    void appendSection(std::string_view section, std::vector<Line> lines);
    // Removes the lines [from, to) of section `in`, which keeps its header.
    void erase(std::size_t from, std::size_t to, Section& in);
    // Moves the sections that start at or after `at` (other than `in`, which grows or shrinks).
    void shift(std::size_t at, std::ptrdiff_t by, Section* in);

    std::string mark_;  // the UTF-8 byte-order mark the file starts with, or nothing
    std::vector<Line> lines_;
    std::unordered_map<std::string, Section> sections_;  // folded name -> first section of that name
};

}  // namespace profile
