#include "framework/cProcessedFiles.h"

#include "platform/vb/VbError.h"

namespace {

// The paths of a list split at their last separator, as a folder and a name below it.
bool Split(std::string_view path, std::string_view& folder, std::string_view& name) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos || slash == 0) return false;
    folder = path.substr(0, slash);
    name = path.substr(slash + 1);
    return true;
}

std::uint64_t Fnv(std::uint64_t h, std::string_view text) {
    for (const unsigned char c : text) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

std::uint32_t Finish(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return static_cast<std::uint32_t>(h);
}

constexpr std::uint64_t kFnvBasis = 0xcbf29ce484222325ull;

}  // namespace

std::string cProcessedFiles::File::Name() const { return list_->FullPath(list_->files_[id_]); }
std::int32_t cProcessedFiles::File::Action() const { return list_->files_[id_].action; }
vb::Variant cProcessedFiles::File::Value() const { return list_->files_[id_].size; }

std::int32_t cProcessedFiles::Files::Count() const { return static_cast<std::int32_t>(list_->folders_[folder_].count); }

cProcessedFiles::Files::iterator cProcessedFiles::Files::begin() const {
    return iterator(list_, list_->folders_[folder_].first);
}

cProcessedFiles::File cProcessedFiles::Files::Item(std::int32_t position) const {
    if (position < 1 || position > Count()) vb::Raise(vb::err::SubscriptOutOfRange, "Item");
    std::uint32_t id = list_->folders_[folder_].first;
    while (--position > 0) id = list_->files_[id].next;
    return File(list_, id);
}

std::string cProcessedFiles::Folder::Name() const { return std::string(list_->Text(list_->folders_[id_].text)); }

cProcessedFiles::Piece cProcessedFiles::Store(std::string_view text) {
    return {arena_.Store(text), static_cast<std::uint32_t>(text.size())};
}

std::string cProcessedFiles::FullPath(const FileRecord& file) const {
    const std::string_view folder = Text(folders_[file.folder].text);
    const std::string_view name = NameOf(file);
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path.append(folder).append(1, '/').append(name);
    return path;
}

std::uint32_t cProcessedFiles::HashPath(std::string_view folder, std::string_view name) {
    return Finish(Fnv(Fnv(kFnvBasis, folder) ^ '/', name));
}

std::uint32_t cProcessedFiles::FindFolder(std::string_view folder, std::uint32_t hash, std::size_t& slot) const {
    if (folderIndex_.empty()) return kNone;
    const std::size_t mask = folderIndex_.size() - 1;
    for (slot = hash & mask;; slot = (slot + 1) & mask) {
        const Slot& s = folderIndex_[slot];
        if (s.id == kNone) return kNone;
        if (s.hash == hash && Text(folders_[s.id].text) == folder) return s.id;
    }
}

std::uint32_t cProcessedFiles::FindFile(std::string_view folder, std::string_view name, std::uint32_t hash,
                                        std::size_t& slot) const {
    if (fileIndex_.empty()) return kNone;
    const std::size_t mask = fileIndex_.size() - 1;
    for (slot = hash & mask;; slot = (slot + 1) & mask) {
        const Slot& s = fileIndex_[slot];
        if (s.id == kNone) return kNone;
        if (s.hash != hash) continue;
        const FileRecord& file = files_[s.id];
        if (NameOf(file) == name && Text(folders_[file.folder].text) == folder) return s.id;
    }
}

void cProcessedFiles::Grow(std::vector<Slot>& index, std::size_t used) {
    // Kept at most half full, so that a probe ends after a step or two.
    if ((used + 1) * 2 <= index.size()) return;
    std::vector<Slot> grown(index.empty() ? 64 : index.size() * 2);
    const std::size_t mask = grown.size() - 1;
    for (const Slot& s : index) {
        if (s.id == kNone) continue;
        std::size_t at = s.hash & mask;
        while (grown[at].id != kNone) at = (at + 1) & mask;
        grown[at] = s;
    }
    index.swap(grown);
}

bool cProcessedFiles::Contains(std::string_view path) const { return ActionOf(path).has_value(); }

std::optional<std::int32_t> cProcessedFiles::ActionOf(std::string_view path) const {
    std::string_view folder, name;
    if (!Split(path, folder, name)) return std::nullopt;
    std::size_t slot = 0;
    const std::uint32_t id = FindFile(folder, name, HashPath(folder, name), slot);
    if (id == kNone) return std::nullopt;
    return files_[id].action;
}

bool cProcessedFiles::Add(std::string_view path, std::int32_t action, double size) {
    std::string_view folderText, name;
    if (!Split(path, folderText, name) || name.size() > 0xFFFF) return false;
    const std::uint32_t fileHash = HashPath(folderText, name);
    std::size_t slot = 0;
    if (FindFile(folderText, name, fileHash, slot) != kNone) return false;

    const std::uint32_t folderHash = Finish(Fnv(kFnvBasis, folderText));
    std::size_t folderSlot = 0;
    std::uint32_t folder = FindFolder(folderText, folderHash, folderSlot);
    if (folder == kNone) {
        Grow(folderIndex_, folders_.size());
        FindFolder(folderText, folderHash, folderSlot);
        folder = static_cast<std::uint32_t>(folders_.size());
        folders_.push_back({Store(folderText)});
        folderIndex_[folderSlot] = {folder, folderHash};
    }

    Grow(fileIndex_, files_.size());
    FindFile(folderText, name, fileHash, slot);
    const auto id = static_cast<std::uint32_t>(files_.size());
    files_.push_back({folder, kNone, Store(name).offset, static_cast<std::uint16_t>(name.size()),
                      static_cast<std::int16_t>(action), size});
    fileIndex_[slot] = {id, fileHash};
    FolderRecord& record = folders_[folder];
    if (record.last == kNone) record.first = id;
    else files_[record.last].next = id;
    record.last = id;
    ++record.count;
    return true;
}
