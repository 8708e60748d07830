#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>

// The files a run has written, each by where its write landed, so that two writes of one run that
// land on one file (through a link, or under two names that differ only in case) do not silently
// replace each other.
//
// While a record is kept (Keeping), every write of the file layer (CopyFile, CopyFileToNew,
// ReplaceFile, Move, RenameOver) is recorded under the writer in hand: the file of the old
// installation being converted, or "" for what a step writes of its own (a marker). A write that
// lands on a file another writer wrote earlier in the run is refused with error 58, naming the
// path and where it lands; the writes of one writer to one file (a file converted in place, a copy
// then mended) are one write. A file deleted or moved away is forgotten. A caller that can leave a
// file out asks TakenBy first.
namespace fsys {

class WriteRecord {
public:
    WriteRecord();
    // Forgets every write: the next run starts empty.
    void Clear();

    // Where a write to `path` lands, when a writer other than the one in hand wrote there earlier
    // in the run; nothing otherwise. `noLink`: the name is known to be no link (it lies in a folder
    // the run made), which spares a look at it.
    std::optional<std::string> TakenBy(const std::string& path, bool noLink = false);
    // Records the file at `path` as the writer in hand's, unless another's, though nothing is
    // written: a file left as it is because it is up to date stays the first writer's.
    void Claim(const std::string& path);

    // While it stands, the file layer's writes of this thread are recorded in `record`. Without a
    // writer, a writer an outer Keeping of the same record gave stays in hand, and a new batch of
    // writes (a step) begins: folders' landings are resolved anew, since links may change between
    // steps. With a writer, the writes are recorded under it until the Keeping ends; `inPlace`
    // says that the writer is a file converted where it lies, whose writes are one with the write
    // of the run that put it there, if any, and otherwise take the file for no one: an old file
    // whose destination it is is converted there as in any run.
    class Keeping {
    public:
        explicit Keeping(WriteRecord& record);
        Keeping(WriteRecord& record, const std::string& writer, bool inPlace = false);
        ~Keeping();
        Keeping(const Keeping&) = delete;
        Keeping& operator=(const Keeping&) = delete;

    private:
        WriteRecord& record_;
        WriteRecord* outer_;
        std::size_t outerWriter_;
        bool outerClaims_;
    };

    // Called by the file layer before a write to `path` (`knownNew`: a name that is not on disk,
    // in a folder that exists), which it refuses when another writer wrote there in this run.
    static void RecordWrite(const std::string& path, bool knownNew = false);
    // Called by the file layer once the file at `path` is deleted or moved away.
    static void ForgetWrite(const std::string& path);

private:
    // Where a write to `path` lands.
    std::string LandingOf(const std::string& path, bool noLink);
    // The key of a landing in the record: the identity of the folder it lands in (device and file
    // number, so that a folder mounted twice is one folder) and its name; the path itself where
    // that folder is not there. It is the one place that says what makes two writes one file's.
    std::size_t KeyOf(const std::string& landing);

    // Landings and writers as hashes of their paths: small beside a large installation's lists.
    std::unordered_map<std::size_t, std::size_t> writers_;
    std::size_t writer_;  // the hash of the writer in hand
    bool claims_ = true;  // whether the writes in hand take their files for the writer
    // The last folder whose landing was resolved in this batch, and its landing.
    std::string folder_, folderLanding_;
    // The last folder a key was made in, in this batch, and its identity as the key's prefix.
    std::string keyFolder_, folderId_;
};

}  // namespace fsys
