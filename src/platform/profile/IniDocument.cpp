#include "platform/profile/IniDocument.h"

#include "platform/text/Cp932.h"
#include "platform/text/Utf8Text.h"
#include "platform/vb/Strings.h"

namespace profile {

namespace {

constexpr std::string_view Blanks = " \t";
constexpr std::string_view Crlf = "\r\n";

std::string_view TrimBlanks(std::string_view s) {
    auto first = s.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return {};
    auto last = s.find_last_not_of(Blanks);
    return s.substr(first, last - first + 1);
}

}  // namespace

std::string IniDocument::Fold(std::string_view name) { return vb::UCase(TrimBlanks(name)); }

IniDocument::Line IniDocument::Parse(std::string raw, std::string eol) {
    Line line;
    std::string decoded = text::FromCp932(raw);
    std::string_view t = TrimBlanks(decoded);
    line.raw = std::move(raw);
    line.eol = std::move(eol);
    if (t.empty()) return line;
    if (t.front() == ';') {
        line.kind = Kind::Comment;
    } else if (t.front() == '[') {
        line.kind = Kind::Section;
        auto close = t.rfind(']');
        line.name = TrimBlanks(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    } else {
        line.kind = Kind::Entry;
        auto eq = t.find('=');
        line.hasValue = eq != std::string_view::npos;
        line.name = TrimBlanks(t.substr(0, eq));
        if (line.hasValue) line.value = TrimBlanks(t.substr(eq + 1));
    }
    return line;
}

IniDocument::IniDocument(std::string_view bytes) {
    while (!bytes.empty() && bytes.back() == '\0') bytes.remove_suffix(1);
    if (bytes.starts_with(text::Utf8Bom)) {
        mark_ = text::Utf8Bom;
        bytes.remove_prefix(mark_.size());
    }
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines_.push_back(Parse(std::string(bytes.substr(start)), ""));
            break;
        }
        std::size_t eolSize = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1;
        lines_.push_back(Parse(std::string(bytes.substr(start, end - start)), std::string(bytes.substr(end, eolSize))));
        start = end + eolSize;
    }
    reindex();
}

void IniDocument::reindex() {
    sections_.clear();
    Section* current = nullptr;
    Section unreachable{0, 0, {}};  // a later section of a name already seen, as for the profile functions
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.kind == Kind::Section) {
            if (current) current->end = i;
            auto [it, added] = sections_.try_emplace(Fold(line.name), Section{i, i + 1, {}});
            unreachable.keys.clear();
            current = added ? &it->second : &unreachable;
        } else if (current && line.kind == Kind::Entry) {
            current->keys.try_emplace(Fold(line.name), i - current->header);
        }
    }
    if (current) current->end = lines_.size();
}

void IniDocument::indexKeys(Section& s) {
    s.keys.clear();
    for (std::size_t i = s.header + 1; i < s.end; ++i)
        if (lines_[i].kind == Kind::Entry) s.keys.try_emplace(Fold(lines_[i].name), i - s.header);
}

const IniDocument::Section* IniDocument::find(std::string_view section) const {
    auto it = sections_.find(Fold(section));
    return it == sections_.end() ? nullptr : &it->second;
}

IniDocument::Section* IniDocument::find(std::string_view section) {
    auto it = sections_.find(Fold(section));
    return it == sections_.end() ? nullptr : &it->second;
}

void IniDocument::shift(std::size_t at, std::ptrdiff_t by, Section* in) {
    const auto moved = [by](std::size_t& line) { line = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(line) + by); };
    for (auto& [name, s] : sections_) {
        if (&s == in) {
            moved(s.end);
        } else if (s.header >= at) {
            moved(s.header);
            moved(s.end);
        }
    }
}

std::string IniDocument::Bytes() const {
    std::size_t size = mark_.size();
    for (const auto& line : lines_) size += line.raw.size() + line.eol.size();
    std::string out = mark_;
    out.reserve(size);
    for (const auto& line : lines_) {
        out += line.raw;
        out += line.eol;
    }
    return out;
}

bool IniDocument::HasSection(std::string_view section) const { return find(section) != nullptr; }

const std::string* IniDocument::Value(std::string_view section, std::string_view key) const {
    const Section* s = find(section);
    if (!s) return nullptr;
    auto it = s->keys.find(Fold(key));
    if (it == s->keys.end() || !lines_[s->header + it->second].hasValue) return nullptr;
    return &lines_[s->header + it->second].value;
}

std::vector<std::string> IniDocument::SectionLines(std::string_view section) const {
    std::vector<std::string> out;
    const Section* s = find(section);
    if (!s) return out;
    for (std::size_t i = s->header + 1; i < s->end; ++i) {
        const Line& line = lines_[i];
        if (line.kind != Kind::Entry) continue;
        out.push_back(line.hasValue ? line.name + "=" + line.value : line.name);
    }
    return out;
}

void IniDocument::insert(std::size_t at, std::vector<Line> lines, Section* into) {
    if (at > 0 && lines_[at - 1].eol.empty()) lines_[at - 1].eol = Crlf;
    const auto count = static_cast<std::ptrdiff_t>(lines.size());
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(lines.begin()),
                  std::make_move_iterator(lines.end()));
    shift(at, count, into);
    if (!into) return;
    for (std::size_t i = at; i < at + static_cast<std::size_t>(count); ++i)
        if (lines_[i].kind == Kind::Entry) into->keys.try_emplace(Fold(lines_[i].name), i - into->header);
}

void IniDocument::erase(std::size_t from, std::size_t to, Section& in) {
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(from), lines_.begin() + static_cast<std::ptrdiff_t>(to));
    shift(to, -static_cast<std::ptrdiff_t>(to - from), &in);
    indexKeys(in);
}

// A section appended at the end of the document, with its lines.
void IniDocument::appendSection(std::string_view section, std::vector<Line> lines) {
    const std::size_t at = lines_.size();
    lines.insert(lines.begin(), Parse(text::ToCp932("[" + std::string(TrimBlanks(section)) + "]"), std::string(Crlf)));
    insert(at, std::move(lines), nullptr);
    Section& s = sections_.try_emplace(Fold(section), Section{at, lines_.size(), {}}).first->second;
    indexKeys(s);
}

bool IniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    std::string k(TrimBlanks(key));
    Section* s = find(section);
    if (!s) {
        appendSection(section, {});
        s = find(section);
    }
    if (auto it = s->keys.find(Fold(k)); it != s->keys.end()) {
        Line& line = lines_[s->header + it->second];
        // A value written back unchanged keeps its line's bytes: its blanks, and the forms of its
        // characters that the code page holds twice.
        if (line.hasValue && line.value == value) return false;
        // The key keeps the spelling the file gave it.
        std::string raw = text::ToCp932(line.name + "=" + std::string(value));
        if (raw == line.raw) return false;
        line = Parse(std::move(raw), line.eol);
        return true;
    }
    std::size_t at = s->end;
    while (at > s->header + 1 && lines_[at - 1].kind == Kind::Blank) --at;
    insert(at, {Parse(text::ToCp932(k + "=" + std::string(value)), std::string(Crlf))}, s);
    return true;
}

bool IniDocument::DeleteKey(std::string_view section, std::string_view key) {
    Section* s = find(section);
    if (!s) return false;
    auto it = s->keys.find(Fold(key));
    if (it == s->keys.end()) return false;
    const std::size_t line = s->header + it->second;
    erase(line, line + 1, *s);
    return true;
}

bool IniDocument::DeleteSection(std::string_view section) {
    const Section* s = find(section);
    if (!s) return false;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(s->header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(s->end));
    reindex();  // a later section of the same name becomes the first
    return true;
}

bool IniDocument::ReplaceSection(std::string_view section, const std::vector<std::string>& lines) {
    std::vector<Line> fresh;
    for (const auto& l : lines)
        if (!l.empty()) fresh.push_back(Parse(text::ToCp932(l), std::string(Crlf)));
    Section* s = find(section);
    if (!s) {
        appendSection(section, std::move(fresh));
        return true;
    }
    std::size_t from = s->header + 1, to = s->end;
    while (to > from && lines_[to - 1].kind == Kind::Blank) --to;
    // The section's key lines by their text, as SectionLines gives it.
    const auto textOf = [](const Line& line) { return line.hasValue ? line.name + "=" + line.value : line.name; };
    std::unordered_map<std::string, std::size_t> kept;
    for (std::size_t i = from; i < to; ++i)
        if (lines_[i].kind == Kind::Entry) kept.try_emplace(textOf(lines_[i]), i);
    for (Line& line : fresh) {
        const auto old = line.kind == Kind::Entry ? kept.find(textOf(line)) : kept.end();
        if (old == kept.end()) continue;
        line = lines_[old->second];
        // Only the file's last line goes without a line end.
        if (line.eol.empty() && (&line != &fresh.back() || to < lines_.size())) line.eol = Crlf;
    }
    bool same = to - from == fresh.size();
    for (std::size_t i = 0; same && i < fresh.size(); ++i)
        same = lines_[from + i].raw == fresh[i].raw && lines_[from + i].eol == fresh[i].eol;
    if (same) return false;
    erase(from, to, *s);
    insert(from, std::move(fresh), s);
    return true;
}

}  // namespace profile
