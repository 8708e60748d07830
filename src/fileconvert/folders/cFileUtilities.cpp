/*
 * Converts settings files and scans folder trees for a file conversion, built on one shared
 * private-profile object and an in-memory ini model of groups and sub-items. A section merge runs
 * the source lines through LoadSectionOverwrite, fills gaps from the target with
 * LoadSectionMissing, then renders the section with SectionLines and stores it with WriteSection.
 * Every profile write passes through Written, which records a failed file in failedWrites_, so
 * MarkConverted refuses that file until ForgetWriteFailures clears it. The profile object is made
 * on first use and reused, and each call sets its file, section and key anew before reading or
 * writing. The folder scan, the regex helpers and the CP932/UTF-8 text helpers use none of that
 * state.
 */
#include "fileconvert/folders/cFileUtilities.h"

#include <algorithm>

#include "platform/fs/FileSystem.h"
#include "platform/fs/FolderWalk.h"
#include "platform/profile/Profile.h"
#include "platform/regexp/RegExp.h"
#include "platform/text/Cp932.h"
#include "platform/text/Utf8Text.h"
#include "platform/ui/IUserInterface.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "support/cGroupItems.h"
#include "support/cLogger2.h"
#include "support/cPrivateProfile.h"
#include "support/cSubItems.h"
#include "support/mTextFile.h"

namespace {

constexpr const char* MarkerSection = "Edition";
constexpr const char* MarkerValue = "OK";
// WriteText appends only for this mode; any other mode replaces the file's content.
constexpr std::int32_t AppendMode = 8;

// A line "key=value": the key is the text before the first "=" that is not the line's first
// character, the value all after it. Neither is trimmed. A line without any "=" is a key without a
// value (Empty): the profile functions give it as it stands and write it back so. A line whose only
// "=" is its first character is no key line.
bool SplitKeyLine(const std::string& line, std::string& key, vb::Variant& value) {
    // Empty lines, such as the profile layer's closing one, are skipped by the loader.
    if (line.empty()) return false;
    // Searching from index 1 lets a leading "=" belong to the key: "a=b=c" gives key "a" and value
    // "b=c", "=x=y" gives key "=x" and value "y", while "=x" falls through to the check below and
    // is rejected.
    const std::size_t equals = line.find('=', 1);
    if (equals != std::string::npos) {
        key = line.substr(0, equals);
        value = vb::Variant(line.substr(equals + 1));
        return true;
    }
    if (line.front() == '=') return false;
    key = line;
    value = vb::Variant();
    return true;
}

std::shared_ptr<cGroupItem> FindSection(const cGroupItems& model, const std::string& section) {
    return model.FindItem(0, section, 1);
}

std::shared_ptr<cSubItem> FindKey(cGroupItem& section, const std::string& key) {
    return section.cSubItems()->FindItem(0, key, 1);
}

regexp::RegExp& Prepared(regexp::RegExp& re, const std::string& pattern) {
    re.Global(true);
    re.IgnoreCase(true);
    re.Pattern(pattern);
    return re;
}

}  // namespace

cFileUtilities::cFileUtilities() = default;
cFileUtilities::~cFileUtilities() = default;

cPrivateProfile& cFileUtilities::Profile() {
    // Made only when none is set, so a profile handed in through PrivateProfile before the first
    // call is the one used.
    if (!profile_) profile_ = std::make_shared<cPrivateProfile>();
    return *profile_;
}

std::vector<std::string> cFileUtilities::ReadSection(const std::string& file, const std::string& section) {
    cPrivateProfile& profile = Profile();
    profile.SectionName(section);
    profile.FileName(file);
    return profile.GetSectionValues();
}

bool cFileUtilities::Written(const std::string& file, bool ok) {
    // emplace leaves an existing entry alone, so the error kept is that of the first failed write
    // to the file; LastWriteError is read at once after the failing call.
    if (!ok) failedWrites_.emplace(file, profile::LastWriteError());
    return ok;
}

std::optional<vb::VbError> cFileUtilities::WriteFailure(const std::string& file) const {
    const auto failed = failedWrites_.find(file);
    return failed == failedWrites_.end() ? std::nullopt : failed->second;
}

bool cFileUtilities::WriteSection(const std::string& file, const std::string& section,
                                  const std::vector<std::string>& lines) {
    cPrivateProfile& profile = Profile();
    profile.SectionName(section);
    profile.FileName(file);
    // SetSectionValues answers non-zero when the section was written.
    return Written(file, profile.SetSectionValues(lines) != 0);
}

bool cFileUtilities::DeleteKey(const std::string& file, const std::string& section, const std::string& key) {
    return Written(file, profile::DeleteKey(file, section, key));
}

bool cFileUtilities::MergeIniSectionAs(const std::string& sourceFile, const std::string& targetFile, cGroupItems& model,
                                       const std::string& sourceSection, const std::string& targetSection) {
    // Order matters: the source keys go in first, so their values win; the target's lines then add
    // only the keys the target alone has. Example: source a=1, target a=2 and b=3 give a=1, b=3.
    // When the source section is empty, the first step adds nothing and the second step creates
    // the section, so the target's keys are written back alone.
    LoadSectionOverwrite(targetSection, model, ReadSection(sourceFile, sourceSection));
    LoadSectionMissing(targetSection, &model, ReadSection(targetFile, targetSection));
    return WriteSection(targetFile, targetSection, SectionLines(targetSection, model));
}

bool cFileUtilities::MergeIniSection(const std::string& sourceFile, const std::string& targetFile, cGroupItems& model,
                                     const std::string& section) {
    return MergeIniSectionAs(sourceFile, targetFile, model, section, section);
}

bool cFileUtilities::IsIniValueEmpty(const std::string& file, const vb::Variant& section, const std::string& key) {
    cPrivateProfile& profile = Profile();
    profile.FileName(file);
    profile.SectionName(section.text());
    profile.keyName(key);
    // An empty default makes a missing key and a key with an empty value both answer true.
    profile.Default(vb::Variant(std::string()));
    return profile.GetString().empty();
}

bool cFileUtilities::WriteIniString(const std::string& file, const std::string& section, const std::string& key,
                                    const std::string& value) {
    cPrivateProfile& profile = Profile();
    profile.FileName(file);
    profile.SectionName(section);
    profile.keyName(key);
    return Written(file, profile.SetString(value) != 0);
}

bool cFileUtilities::IsConverted(const std::string& file) {
    cPrivateProfile& profile = Profile();
    profile.FileName(file);
    profile.SectionName(MarkerSection);
    profile.keyName("Version_" + versionMark_);
    // The default "***" differs from "OK", so a missing marker answers false; only the exact value
    // OK counts as converted.
    profile.Default(vb::Variant(std::string("***")));
    return profile.GetString() == MarkerValue;
}

bool cFileUtilities::MarkConverted(const std::string& file) {
    // Checked before writing: one earlier failed write anywhere in the file blocks the marker, and
    // a failure of the marker write itself is recorded by Written.
    if (failedWrites_.count(file)) {
        cLogger2::Instance().WarnOut("[cFileUtilities.MarkConverted] 書き込めなかった設定があるため、コンバート済みにしませんでした：" + file);
        return false;
    }
    return WriteIniString(file, MarkerSection, "Version_" + versionMark_, MarkerValue);
}

void cFileUtilities::SetValueIfExists(cGroupItem& section, const std::string& key, const vb::Variant& value) {
    // A missing key is not added; the section stays as it is.
    if (auto item = FindKey(section, key)) item->Value(value);
}

void cFileUtilities::SetKeyValue(cGroupItem& section, const std::string& key, const vb::Variant& value) {
    GetOrAddKey(section, key)->Value(value);
}

bool cFileUtilities::SectionExists(const cGroupItems& model, const std::string& section) const {
    return FindSection(model, section) != nullptr;
}

bool cFileUtilities::KeyExists(cGroupItem& section, const std::string& key) const { return FindKey(section, key) != nullptr; }

std::shared_ptr<cGroupItem> cFileUtilities::GetOrAddSection(cGroupItems& model, const std::string& section) {
    if (auto found = FindSection(model, section)) return found;
    return model.Add(section, "");
}

std::shared_ptr<cSubItem> cFileUtilities::GetOrAddKey(cGroupItem& section, const std::string& key) {
    if (auto found = FindKey(section, key)) return found;
    return section.cSubItems()->Add(key, "");
}

bool cFileUtilities::WriteKeyToIni(cGroupItem& section, const std::string& key, const std::string& file,
                                   const std::string& fileSection) {
    auto item = FindKey(section, key);
    // A missing key counts as done. The key's stored spelling is written rather than the argument,
    // since lookup ignores case and trimming.
    return !item || WriteIniString(file, fileSection, item->Key(), item->Value().text());
}

bool cFileUtilities::MoveKeyToIni(cGroupItem& section, const std::string& key, const std::string& file,
                                  const std::string& fileSection) {
    auto item = FindKey(section, key);
    if (!item) return true;
    // The key leaves the model only after its write succeeded, so a failed write keeps it in the
    // model.
    if (!WriteKeyToIni(section, key, file, fileSection)) return false;
    section.cSubItems()->Remove(item->Key());
    return true;
}

std::shared_ptr<cGroupItem> cFileUtilities::RenameSection(cGroupItems* model, const std::string& oldName,
                                                          const std::string& newName) {
    if (!model) return nullptr;
    auto old = FindSection(*model, oldName);
    if (!old) return nullptr;
    auto renamed = GetOrAddSection(*model, newName);
    // Names that lookup treats as equal (letter case, trimming) find the same group, and clearing
    // it below would lose its keys.
    if (renamed == old) return old;  // the same name: nothing to move
    // A section already under the new name loses its own keys; the old section's keys replace
    // them, in order, with their values.
    renamed->cSubItems()->Clear();
    for (const auto& key : *old->cSubItems()) renamed->cSubItems()->Add(key->Key(), "")->Value(key->Value());
    model->Remove(old->Key());
    return renamed;
}

std::shared_ptr<cSubItem> cFileUtilities::RenameKey(cGroupItem& section, const std::string& oldKey,
                                                    const std::string& newKey) {
    auto old = FindKey(section, oldKey);
    if (!old) return nullptr;
    auto renamed = GetOrAddKey(section, newKey);
    // Names that lookup treats as equal find the same item, and removing the old one would then
    // remove the new one too.
    if (renamed == old) return old;
    // An existing key under the new name has its value overwritten.
    renamed->Value(old->Value());
    section.cSubItems()->Remove(old->Key());
    return renamed;
}

void cFileUtilities::LoadSectionOverwrite(const std::string& section, cGroupItems& model,
                                          const std::vector<std::string>& lines) {
    // An empty list leaves the model untouched, so a source section that is absent is not added.
    if (lines.empty()) return;
    // Add, unlike GetOrAddSection, does not look for an existing section; the loader below then
    // finds this one.
    model.Add(section, "");
    // Of a key written twice, the first value is the one the old program read.
    LoadSectionMissing(section, &model, lines);
}

std::vector<std::string> cFileUtilities::SectionLines(const std::string& section, const cGroupItems& model) const {
    std::vector<std::string> out;
    auto group = FindSection(model, section);
    if (!group) return out;
    for (const auto& key : *group->cSubItems()) {
        const vb::Variant value = key->Value();
        // An Empty value gives the bare key, so a line without "=" comes back as it was read; an
        // empty string value still gives "key=".
        out.push_back(value.IsEmpty() ? key->Key() : key->Key() + "=" + value.text());
    }
    return out;
}

void cFileUtilities::LoadSectionMissingNumbered(const std::string& section, cGroupItems* model,
                                                const std::vector<std::string>& lines, std::int16_t mode) {
    if (!model || lines.empty()) return;
    auto group = GetOrAddSection(*model, section);
    // Numbers start at 300 on each call and advance only for keys actually added: lines x, y, x
    // give x=300 and y=301.
    std::int32_t number = 300;
    std::string key;
    vb::Variant value;
    for (const std::string& line : lines) {
        // KeyExists also sees keys added earlier in this loop, so of duplicate lines the first
        // wins. key and value are reused across lines and overwritten by each accepted line.
        if (!SplitKeyLine(line, key, value) || KeyExists(*group, key)) continue;
        auto added = group->cSubItems()->Add(key, "");
        if (mode == 1)
            added->Value(number++);
        else
            added->Value(value);
    }
}

void cFileUtilities::LoadSectionMissing(const std::string& section, cGroupItems* model,
                                        const std::vector<std::string>& lines) {
    LoadSectionMissingNumbered(section, model, lines, 0);
}

bool cFileUtilities::ScanFolder(const std::string& folder, std::shared_ptr<cGroupItems>& tree,
                                const std::string& folderPattern) {
    // The old tree is emptied before the pointer is replaced, so any other holder of that tree
    // sees it empty.
    if (tree) tree->Clear();
    tree = std::make_shared<cGroupItems>();
    try {
        // Shared by the whole recursion, so each folder identity is scanned at most once.
        std::set<std::pair<std::uint64_t, std::uint64_t>> visited;
        ScanFolderRecursive(folder, *tree, folderPattern, visited);
        return true;
    } catch (const vb::VbError& e) {
        cLogger2::Instance().WarnOut("[cFileUtilities.ScanFolder] " + folder, static_cast<std::int32_t>(e.Number()),
                                     e.Description(), e.Source());
        return false;
    }
}

void cFileUtilities::ScanFolderRecursive(const std::string& folder, cGroupItems& tree, const std::string& folderPattern,
                                         std::set<std::pair<std::uint64_t, std::uint64_t>>& visited) {
    std::vector<fsys::FolderEntry> files, folders;
    try {
        // The listings never hold links; a folder mounted inside its own tree is still seen once.
        if (!visited.insert(fsys::Identity(folder)).second) return;
        files = fsys::Files(folder);
        folders = fsys::SubFolders(folder);
    } catch (const vb::VbError& e) {
        cLogger2::Instance().WarnOut("[cFileUtilities.ScanFolderRecursive] フォルダを読み込めないため処理しませんでした：" +
                                     folder + " (" + e.Description() + ")");
        return;
    }
    // The pattern is tested against the full folder path. A folder that fails it adds no group,
    // yet its subfolders are still scanned and may match on their own.
    if (folderPattern.empty() || RegexTest(folder, folderPattern)) {
        auto group = tree.Add("", folder);
        for (const auto& file : files) {
            // Lets the user interface handle its pending events between files of a large listing.
            ui::Current().PumpEvents();
            // Files are keyed empty and named by path, with the size as a double value.
            group->cSubItems()->Add("", file.path)->Value(static_cast<double>(file.size));
        }
    }
    // Subfolders are scanned after the folder's own group was added, which puts each parent before
    // its children.
    for (const auto& sub : folders) ScanFolderRecursive(sub.path, tree, folderPattern, visited);
}

bool cFileUtilities::AnyGroupNameMatches(const cGroupItems* tree, const std::string& pattern) {
    if (!tree) return false;
    // An error raised by a bad pattern is swallowed here and answers false.
    try {
        regexp::RegExp re;
        Prepared(re, pattern);
        for (const auto& group : *tree)
            if (re.Test(group->Name())) return true;
    } catch (const vb::VbError&) {
    }
    return false;
}

std::shared_ptr<cGroupItems> cFileUtilities::FilterGroups(const cGroupItems& tree, const std::string& pattern) {
    // An empty pattern returns null before any regex is built; errors from other patterns are not
    // caught here and reach the caller.
    if (pattern.empty()) return nullptr;
    regexp::RegExp re;
    Prepared(re, pattern);
    std::shared_ptr<cGroupItems> out;
    for (const auto& group : tree) {
        if (!re.Test(group->Name())) continue;
        // Created only on the first match, so no match returns null rather than an empty
        // collection.
        if (!out) out = std::make_shared<cGroupItems>();
        auto copy = out->Add("", group->Name());
        // Only the file names are copied; the sizes stay behind.
        for (const auto& file : *group->cSubItems()) copy->cSubItems()->Add("", file->Name());
    }
    return out;
}

std::shared_ptr<cSubItems> cFileUtilities::FilterSubItems(const std::string& pattern, cGroupItem& folder) {
    regexp::RegExp re;
    Prepared(re, pattern);
    std::shared_ptr<cSubItems> out;
    for (const auto& file : *folder.cSubItems()) {
        if (!re.Test(file->Name())) continue;
        // Created only on the first match, so a folder with no match returns null.
        if (!out) out = std::make_shared<cSubItems>();
        out->Add("", file->Name());
    }
    return out;
}

std::string cFileUtilities::EscapeRegex(std::string_view text) {
    // Example: "a.b(1)" becomes "a\.b\(1\)".
    static constexpr std::string_view patternCharacters = "\\$()*+.[?^{|";
    std::string out;
    out.reserve(text.size() + 8);
    for (const char c : text) {
        if (patternCharacters.find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

void cFileUtilities::ClearAttribute(const std::string& path, std::int32_t bits) {
    try {
        if (!fsys::FileExists(path)) return;
        const int attributes = fsys::GetAttributes(path);
        // The bits are cleared only when all are set: bits 3 with attributes 7 gives 7 ^ 3 = 4;
        // attributes 5 gives 5 & 3 = 1, so nothing changes.
        if ((attributes & bits) == bits) fsys::SetAttributes(path, attributes ^ bits);
    } catch (const vb::VbError&) {
    }
}

bool cFileUtilities::RegexTest(std::string_view text, const std::string& pattern) {
    try {
        regexp::RegExp re;
        // Case is ignored, and the pattern is built anew on each call.
        return Prepared(re, pattern).Test(text);
    } catch (const vb::VbError&) {
        return false;
    }
}

std::string cFileUtilities::RegexReplace(const vb::Variant& text, const std::string& pattern,
                                         const std::string& replacement) {
    try {
        regexp::RegExp re;
        // Global mode makes Replace act on every match, not just the first.
        return Prepared(re, pattern).Replace(text.text(), replacement);
    } catch (const vb::VbError&) {
        return {};
    }
}

bool cFileUtilities::ReadText(const std::string& path, std::string& text) {
    text = mTextFile::ReadAnsi(path);
    return true;
}

bool cFileUtilities::WriteText(const std::string& path, std::string_view text, std::int32_t mode, bool create) {
    const bool exists = fsys::FileExists(path);
    // Without create, a missing file goes to RaiseError with FileNotFound before anything is
    // written.
    if (!exists && !create) fsys::RaiseError(fsys::err::FileNotFound);
    // Only mode 8 on an existing file keeps its raw bytes, which are not re-encoded; the new text
    // is appended as CP932. Any other mode, or a file being created, starts from nothing.
    std::string bytes = mode == AppendMode && exists ? fsys::ReadFile(path) : std::string();
    bytes += text::ToCp932(text);
    // The whole file is written in one ReplaceFile call, appends included.
    fsys::ReplaceFile(path, bytes);
    return true;
}

bool cFileUtilities::ReadTextUtf8(const std::string& path, std::string& text) {
    text = mTextFile::ReadUtf8(path);
    return true;
}

bool cFileUtilities::WriteTextUtf8(const std::string& path, std::string_view text) {
    mTextFile::WriteUtf8(path, text, true);
    return true;
}

bool cFileUtilities::IsUtf8Text(std::string_view bytes) {
    // A byte-order mark decides alone, without the rest being checked.
    if (bytes.starts_with(text::Utf8Bom)) return true;
    const bool beyondAscii =
        std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    // Pure ASCII answers false and is treated as CP932, which reads those bytes the same way.
    return beyondAscii && text::IsValidUtf8(bytes);
}

std::string cFileUtilities::EncodeAs(std::string_view text, bool utf8) {
    return utf8 ? std::string(text) : text::ToCp932(text);
}

int cFileUtilities::ReplaceInBytes(std::string& bytes, std::string_view from, std::string_view to, bool utf8) {
    const std::string needle = EncodeAs(from, utf8);
    const std::string replacement = EncodeAs(to, utf8);
    // Checked after encoding: an empty from replaces nothing and leaves bytes unchanged.
    if (needle.empty()) return 0;
    std::string out;
    int replaced = 0;
    std::size_t i = 0;
    while (i < bytes.size()) {
        // compare stops at the end of bytes, so a needle that would run past the end does not
        // match.
        if (bytes.compare(i, needle.size(), needle) == 0) {
            out += replacement;
            i += needle.size();
            ++replaced;
            continue;
        }
        // A CP932 lead byte takes its trail byte with it; UTF-8 never matches inside a character.
        const auto c = static_cast<unsigned char>(bytes[i]);
        // These are the CP932 lead-byte ranges. Example: searching "A" (0x41) in 0x83 0x41 copies
        // both bytes at i = 0, so the trail byte 0x41 is never tested as a match start.
        const bool lead = !utf8 && ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC));
        // A lead byte in the last position has no trail byte and is copied alone.
        const std::size_t length = lead && i + 1 < bytes.size() ? 2 : 1;
        out.append(bytes, i, length);
        i += length;
    }
    // With no match the copy is dropped and bytes stay as they were.
    if (replaced) bytes = std::move(out);
    return replaced;
}
