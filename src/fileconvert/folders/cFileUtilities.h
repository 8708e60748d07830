#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

class cGroupItem;
class cGroupItems;
class cPrivateProfile;
class cSubItem;
class cSubItems;

// Utilities of the file conversion for settings files, folder trees, regular expressions and
// text files.
//
// Ini model: a cGroupItems with one group per section (Key = the section name) whose sub-items
// are its keys (Key = the key name, Value = the value). Sections and keys are found by Key,
// trimmed and without regard to letter case.
//
// Section merge: the old (source) section's keys come first, in the order and with the value of
// their first line, as the profile functions read them; then the keys that only the new (target)
// section has, in its order and with the value of their first line. A line without "=" is a key
// without a value and is written back as it stands; comments and blank lines are dropped.
//
// Writes answer whether they reached the file (the profile layer logs why not). Once a write to a
// file has failed, this object refuses to put the converted marker on that file, so a settings
// file is never marked as converted with a part of its values missing.
class cFileUtilities {
public:
    cFileUtilities();
    ~cFileUtilities();
    cFileUtilities(const cFileUtilities&) = delete;
    cFileUtilities& operator=(const cFileUtilities&) = delete;

    void PrivateProfile(std::shared_ptr<cPrivateProfile> profile) { profile_ = std::move(profile); }
    // The version symbol that names the converted marker ("Version_" + mark in section "Edition").
    void VersionMark(const std::string& mark) { versionMark_ = mark; }
    const std::string& VersionMark() const { return versionMark_; }

    // Merges section sourceSection of sourceFile into section targetSection of targetFile; the
    // merged section stays in the model. A model that already holds the section raises 457.
    bool MergeIniSectionAs(const std::string& sourceFile, const std::string& targetFile, cGroupItems& model,
                           const std::string& sourceSection, const std::string& targetSection);
    bool MergeIniSection(const std::string& sourceFile, const std::string& targetFile, cGroupItems& model,
                         const std::string& section);
    bool IsIniValueEmpty(const std::string& file, const vb::Variant& section, const std::string& key);
    bool WriteIniString(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& value);
    bool IsConverted(const std::string& file);
    // False, with a warning, when an earlier write to the file failed or this one fails.
    bool MarkConverted(const std::string& file);
    // The error of the first write to the file that failed, where one did and its error is known.
    std::optional<vb::VbError> WriteFailure(const std::string& file) const;
    // A file made anew starts without the failed writes of the one it replaces.
    void ForgetWriteFailures(const std::string& file) { failedWrites_.erase(file); }

    // A section of a file as its lines "key=value" (with the profile layer's closing empty line),
    // and a section replaced by lines; the write answers whether it reached the file.
    std::vector<std::string> ReadSection(const std::string& file, const std::string& section);
    bool WriteSection(const std::string& file, const std::string& section, const std::vector<std::string>& lines);
    // Removes a key from a file; a missing key is no error.
    bool DeleteKey(const std::string& file, const std::string& section, const std::string& key);

    // Operations on the ini model.
    void SetValueIfExists(cGroupItem& section, const std::string& key, const vb::Variant& value);
    void SetKeyValue(cGroupItem& section, const std::string& key, const vb::Variant& value);
    bool SectionExists(const cGroupItems& model, const std::string& section) const;
    bool KeyExists(cGroupItem& section, const std::string& key) const;
    std::shared_ptr<cGroupItem> GetOrAddSection(cGroupItems& model, const std::string& section);
    std::shared_ptr<cSubItem> GetOrAddKey(cGroupItem& section, const std::string& key);
    bool WriteKeyToIni(cGroupItem& section, const std::string& key, const std::string& file,
                       const std::string& fileSection);
    bool MoveKeyToIni(cGroupItem& section, const std::string& key, const std::string& file,
                      const std::string& fileSection);
    // The new section (found or added, emptied) with the old one's keys; none when there is no old.
    std::shared_ptr<cGroupItem> RenameSection(cGroupItems* model, const std::string& oldName, const std::string& newName);
    // The new key with the old one's value; none when the old key is missing.
    std::shared_ptr<cSubItem> RenameKey(cGroupItem& section, const std::string& oldKey, const std::string& newKey);

    // Loads lines ("key=value") as section `section` of the model, the first value of a key winning.
    // An empty list adds nothing; a section the model holds already raises 457.
    void LoadSectionOverwrite(const std::string& section, cGroupItems& model, const std::vector<std::string>& lines);
    // The section's lines "key=value" in model order (a key without a value alone); none when the
    // model lacks the section.
    std::vector<std::string> SectionLines(const std::string& section, const cGroupItems& model) const;
    // Adds only the keys the section lacks, with their first value; mode 1 gives them the numbers
    // 300, 301, ... instead.
    void LoadSectionMissingNumbered(const std::string& section, cGroupItems* model, const std::vector<std::string>& lines,
                                    std::int16_t mode);
    void LoadSectionMissing(const std::string& section, cGroupItems* model, const std::vector<std::string>& lines);

    // Scans a folder tree into a new tree: one group per folder whose path matches the folder
    // pattern (every folder when it is empty), holding its files with their sizes; a folder
    // comes before its subfolders. Links are never followed, a folder reached twice is scanned
    // once, and a folder that cannot be read is logged and passed over. False after an error.
    bool ScanFolder(const std::string& folder, std::shared_ptr<cGroupItems>& tree, const std::string& folderPattern);
    // Whether any folder of the tree matches; an invalid pattern or no tree answers False.
    bool AnyGroupNameMatches(const cGroupItems* tree, const std::string& pattern);
    // The matching folders with the names of their files (no sizes); none when nothing matches or
    // the pattern is empty.
    std::shared_ptr<cGroupItems> FilterGroups(const cGroupItems& tree, const std::string& pattern);
    std::shared_ptr<cSubItems> FilterSubItems(const std::string& pattern, cGroupItem& folder);
    // The text with a backslash before each of \ $ ( ) * + . [ ? ^ { |, so that it matches itself
    // at the head of a pattern.
    static std::string EscapeRegex(std::string_view text);
    // Clears the bits when all of them are set; errors are ignored.
    void ClearAttribute(const std::string& path, std::int32_t bits);
    // Case ignored; an invalid pattern answers False.
    bool RegexTest(std::string_view text, const std::string& pattern);
    // Every match replaced ("$n" for a group); "" after an error.
    std::string RegexReplace(const vb::Variant& text, const std::string& pattern, const std::string& replacement);

    // Whole text files, ANSI (CP932) or UTF-8; errors of the file system reach the caller.
    bool ReadText(const std::string& path, std::string& text);
    // Mode 2 replaces the content, 8 appends to it; a missing file is created only when asked.
    bool WriteText(const std::string& path, std::string_view text, std::int32_t mode, bool create);
    bool ReadTextUtf8(const std::string& path, std::string& text);
    // Replaces the file; it starts with the byte-order mark.
    bool WriteTextUtf8(const std::string& path, std::string_view text);

    // Whether a text file's bytes are UTF-8: a byte-order mark, or valid UTF-8 with a byte above
    // ASCII. Anything else is ANSI (CP932).
    static bool IsUtf8Text(std::string_view bytes);
    // A text (given in UTF-8) as the bytes of a file in that encoding.
    static std::string EncodeAs(std::string_view text, bool utf8);
    // Replaces every occurrence of `from` by `to` (both UTF-8) in a file's bytes, in the file's
    // encoding, leaving every other byte as it is. CP932 bytes are searched character by
    // character, so the second byte of a double-byte character never begins a match. Answers
    // how many were replaced.
    static int ReplaceInBytes(std::string& bytes, std::string_view from, std::string_view to, bool utf8);

private:
    cPrivateProfile& Profile();
    bool Written(const std::string& file, bool ok);
    void ScanFolderRecursive(const std::string& folder, cGroupItems& tree, const std::string& folderPattern,
                             std::set<std::pair<std::uint64_t, std::uint64_t>>& visited);

    std::shared_ptr<cPrivateProfile> profile_;
    std::string versionMark_;
    std::map<std::string, std::optional<vb::VbError>> failedWrites_;  // with the error, where the layer told it
};
