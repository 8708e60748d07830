#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/Variant.h"
#include "support/ProxyIterator.h"
#include "support/TextArena.h"

// One processed-file list of a run (source paths or destination paths), read as an item model:
// one group per folder (Name = the path up to its last "/"), one entry per file (Name = the full
// path, Value = its size when added, Action 1 copied or converted, 0 examined and left as it
// was, -1 not copied for a reason the result report names). Groups and entries keep the order of
// their first registration.
//
// A shop's tree holds hundreds of thousands of files, so the list keeps no object per file: each
// folder's text is held once, each file's name once, both in one text arena, and a file is a
// small record of ids and offsets. Records and texts grow in blocks, so the list never holds a
// second copy of itself while it grows. Paths and folders are found through open-addressing indexes,
// so registering a file costs the same with sixteen or sixteen thousand files in its folder.
// Names compare exactly: on this platform "a.jpg" and "a.jpg " are two files.
class cProcessedFiles {
public:
    class Folder;
    class Folders;
    class Files;

private:
    // The file after one in its folder.
    struct NextInFolder {
        std::size_t operator()(const cProcessedFiles& list, std::size_t id) const { return list.files_[id].next; }
    };

public:

    // A file of the list, read through "->" as an entry of the item model.
    class File {
    public:
        const File* operator->() const { return this; }
        std::string Name() const;
        std::int32_t Action() const;
        vb::Variant Value() const;

    private:
        template <class, class, class> friend class ProxyIterator;
        friend class Files;
        File(const cProcessedFiles* list, std::size_t id) : list_(list), id_(static_cast<std::uint32_t>(id)) {}
        const cProcessedFiles* list_;
        std::uint32_t id_;
    };

    // The files of one folder, in registration order.
    class Files {
    public:
        using iterator = ProxyIterator<cProcessedFiles, File, NextInFolder>;
        const Files* operator->() const { return this; }
        // A copy: a range loop over "*group->cSubItems()" keeps it alive while it runs.
        Files operator*() const { return *this; }
        std::int32_t Count() const;
        // The file at a position, 1 to Count.
        File Item(std::int32_t position) const;
        iterator begin() const;
        iterator end() const { return iterator(list_, kNone); }

    private:
        friend class Folder;
        Files(const cProcessedFiles* list, std::uint32_t folder) : list_(list), folder_(folder) {}
        const cProcessedFiles* list_;
        std::uint32_t folder_;
    };

    // A folder of the list.
    class Folder {
    public:
        const Folder* operator->() const { return this; }
        std::string Name() const;
        Files cSubItems() const { return Files(list_, id_); }

    private:
        template <class, class, class> friend class ProxyIterator;
        Folder(const cProcessedFiles* list, std::size_t id) : list_(list), id_(static_cast<std::uint32_t>(id)) {}
        const cProcessedFiles* list_;
        std::uint32_t id_;
    };

    // The folders of the list, in registration order.
    class Folders {
    public:
        using iterator = ProxyIterator<cProcessedFiles, Folder, NextPosition>;
        std::int32_t Count() const { return static_cast<std::int32_t>(list_->folders_.size()); }
        iterator begin() const { return iterator(list_, 0); }
        iterator end() const { return iterator(list_, list_->folders_.size()); }

    private:
        friend class cProcessedFiles;
        explicit Folders(const cProcessedFiles* list) : list_(list) {}
        const cProcessedFiles* list_;
    };

    Folders Items() const { return Folders(this); }

    // Adds the file under its folder with this Action and size, unless the list holds the path
    // already: an entry is never changed once added. A path without a folder is not registered.
    // Answers whether the file was added.
    bool Add(std::string_view path, std::int32_t action, double size);
    bool Contains(std::string_view path) const;
    // The Action the path was registered with; none when the list does not hold it.
    std::optional<std::int32_t> ActionOf(std::string_view path) const;
    // Files in the list.
    std::size_t Count() const { return files_.size(); }

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    struct Piece {
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
    };
    struct FolderRecord {
        Piece text;
        std::uint32_t first = kNone, last = kNone;
        std::uint32_t count = 0;
    };
    struct FileRecord {
        std::uint32_t folder;
        std::uint32_t next;
        std::uint32_t nameOffset;  // below the folder, without the separator
        std::uint16_t nameSize;    // one name of a path: never above the system's 255 bytes
        std::int16_t action;
        double size;
    };
    // An open-addressing index: each slot holds an id and the hash it was filed under.
    struct Slot {
        std::uint32_t id = kNone;
        std::uint32_t hash = 0;
    };

    std::string_view Text(Piece piece) const { return arena_.View(piece.offset, piece.size); }
    Piece Store(std::string_view text);
    static std::uint32_t HashPath(std::string_view folder, std::string_view name);
    // The id of the folder, or kNone; slot receives where it is filed or would be.
    std::uint32_t FindFolder(std::string_view folder, std::uint32_t hash, std::size_t& slot) const;
    std::uint32_t FindFile(std::string_view folder, std::string_view name, std::uint32_t hash, std::size_t& slot) const;
    static void Grow(std::vector<Slot>& index, std::size_t used);
    std::string FullPath(const FileRecord& file) const;
    std::string_view NameOf(const FileRecord& file) const { return arena_.View(file.nameOffset, file.nameSize); }

    TextArena arena_;
    std::deque<FolderRecord> folders_;
    std::deque<FileRecord> files_;
    std::vector<Slot> folderIndex_;
    std::vector<Slot> fileIndex_;
};
