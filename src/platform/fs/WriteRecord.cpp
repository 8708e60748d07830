/*
 * Keeps track, for the file layer's writes on one thread, of which writer claimed each place a
 * write lands, so that two writers in one conversion cannot land on the same file. A Keeping scope
 * points the thread at a record and sets the current writer and whether writes claim places.
 * RecordWrite, ForgetWrite and Claim then act on that record, and the scope restores the outer
 * state when it ends. Places are keyed by the landing folder's device and file number plus the
 * last name, so two paths that reach one folder share a key.
 */
#include "platform/fs/WriteRecord.h"

#include <sys/stat.h>

#include <algorithm>
#include <functional>

#include "platform/fs/FileSystem.h"
#include "platform/fs/PathNames.h"
#include "platform/fs/WriteFence.h"
#include "platform/vb/VbError.h"

namespace fsys {

namespace {

std::size_t Hash(const std::string& text) { return std::hash<std::string>{}(text); }

// The record the file layer's writes on this thread go to, if any.
thread_local WriteRecord* kept = nullptr;

}  // namespace

// A new record starts with the same writer that a plain Keeping scope sets.
WriteRecord::WriteRecord() : writer_(Hash({})) {}

void WriteRecord::Clear() {
    writers_.clear();
    folder_.clear();
    folderLanding_.clear();
    keyFolder_.clear();
}

std::string WriteRecord::LandingOf(const std::string& path, bool noLink) {
    const std::string folder = detail::ParentOf(path);
    const std::string name = path.substr(path.find_last_of('/') + 1);
    // A name that may stand on disk in another form (CP932, "\xHH"), or a dot, is judged whole.
    const bool plain = !name.empty() && name != "." && name != ".." && !HoldsNamesFromBytes(name) &&
                       std::none_of(name.begin(), name.end(), [](char c) { return (c & 0x80) != 0; });
    if (!plain) return WhereWriteLands(path);
    // Files come folder by folder: a folder's landing is asked once for its files.
    if (folder != folder_ || folderLanding_.empty()) {
        folderLanding_ = WhereWriteLands(folder);
        folder_ = folder;
    }
    const std::string landing = detail::Join(folderLanding_, name);
    struct stat st;
    // Only a link under the name leads elsewhere.
    if (!noLink && ::lstat(landing.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return WhereWriteLands(landing);
    return landing;
}

std::size_t WriteRecord::KeyOf(const std::string& landing) {
    const std::string folder = detail::ParentOf(landing);
    if (folder != keyFolder_) {
        struct stat st;
        // Where the folder cannot be stat'ed, for example because it does not exist yet, the
        // landing path itself becomes the key and the cache is left as it was.
        if (::stat(folder.c_str(), &st) != 0) return Hash(landing);
        keyFolder_ = folder;
        folderId_ = std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + "/";
    }
    return Hash(folderId_ + landing.substr(landing.find_last_of('/') + 1));
}

std::optional<std::string> WriteRecord::TakenBy(const std::string& path, bool noLink) {
    if (writers_.empty()) return std::nullopt;
    std::string landing = LandingOf(path, noLink);
    const auto found = writers_.find(KeyOf(landing));
    // A place claimed by the current writer does not count as taken.
    if (found == writers_.end() || found->second == writer_) return std::nullopt;
    return landing;
}

void WriteRecord::Claim(const std::string& path) {
    if (claims_) writers_.try_emplace(KeyOf(LandingOf(path, false)), writer_);
}

WriteRecord::Keeping::Keeping(WriteRecord& record)
    : record_(record), outer_(kept), outerWriter_(record.writer_), outerClaims_(record.claims_) {
    kept = &record;
    // Entering the record that is already kept leaves the outer writer and its claim setting in
    // force.
    if (outer_ != &record) {
        record.writer_ = Hash({});
        record.claims_ = true;
    }
    record.folder_.clear();
    record.keyFolder_.clear();
}

WriteRecord::Keeping::Keeping(WriteRecord& record, const std::string& writer, bool inPlace)
    : record_(record), outer_(kept), outerWriter_(record.writer_), outerClaims_(record.claims_) {
    kept = &record;
    record.writer_ = Hash(writer);
    record.claims_ = !inPlace;
    // An in-place rewrite claims nothing unless its file was already written in this record. In
    // that case it writes as that earlier writer, so it keeps that writer's places.
    if (!inPlace || record.writers_.empty()) return;
    if (const auto earlier = record.writers_.find(record.KeyOf(record.LandingOf(writer, false))); earlier != record.writers_.end()) {
        record.writer_ = earlier->second;
        record.claims_ = true;
    }
}

WriteRecord::Keeping::~Keeping() {
    record_.writer_ = outerWriter_;
    record_.claims_ = outerClaims_;
    // The caches survive only when the scope returns to an outer scope on the same record.
    if (!outer_ || outer_ != &record_) {
        record_.folder_.clear();
        record_.keyFolder_.clear();
    }
    kept = outer_;
}

void WriteRecord::RecordWrite(const std::string& path, bool knownNew) {
    if (!kept || !kept->claims_) return;
    const std::string landing = kept->LandingOf(path, knownNew);
    const auto [at, added] = kept->writers_.try_emplace(kept->KeyOf(landing), kept->writer_);
    // A repeat write by the same writer to its own place passes. A write by a different writer
    // raises FileAlreadyExists, naming both the path and the place it lands.
    if (added || at->second == kept->writer_) return;
    vb::Raise(err::FileAlreadyExists, "FileSystem",
              "書き込みできません。(" + path + ") このコンバートで別のファイルを書き込んだ " + landing +
                  " に着くため、書き込みませんでした。");
}

void WriteRecord::ForgetWrite(const std::string& path) {
    if (!kept || kept->writers_.empty()) return;
    // Dropping the key lets a later write by any writer take the place.
    kept->writers_.erase(kept->KeyOf(kept->LandingOf(path, false)));
}

}  // namespace fsys
