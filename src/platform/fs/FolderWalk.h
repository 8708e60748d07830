#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Listing of folders in a stable order: names sorted without regard to letter case (ties by their
// bytes), symbolic links never followed nor listed as files or folders, names that are not valid
// UTF-8 read as CP932. A folder that cannot be listed raises an error that names it: a missing one
// error 76, naming also a link on its way that leads nowhere.
namespace fsys {

struct FolderEntry {
    std::string name;
    std::string path;  // folder + "/" + name
    std::uintmax_t size = 0;  // files only
};

// Files directly in a folder; a missing folder raises error 76.
std::vector<FolderEntry> Files(const std::string& folder);
// Folders directly in a folder; a missing folder raises error 76.
std::vector<FolderEntry> SubFolders(const std::string& folder);
// Symbolic links directly in a folder, whatever they lead to (or nothing); a missing folder raises
// error 76.
std::vector<FolderEntry> Links(const std::string& folder);
// Everything directly in a folder by kind, from one reading of it: what Files, SubFolders and
// Links each answer, and the named pipes, devices and sockets that Files leaves out (reading one
// may wait for ever or never end). A missing folder raises error 76.
struct FolderListing {
    std::vector<FolderEntry> files, subFolders, links, specials;
};
// `reading`, when given, is called now and then while the folder is read (a folder may hold tens of
// thousands of entries) with the number of files found so far.
FolderListing ListFolder(const std::string& folder, const std::function<void(std::size_t filesFound)>& reading = {});
// Files, folders and links directly in a folder whose name equals `name` without regard to letter
// case (ASCII and full-width Latin); a missing folder raises error 76.
std::vector<FolderEntry> EntriesNamed(const std::string& folder, const std::string& name);
// Visits the folder and every folder below it, depth first, a folder before its subfolders;
// `visit` answers false to end the walk. Answers false when the walk was ended so.
bool WalkFolders(const std::string& root, const std::function<bool(const std::string& folder)>& visit);

// Sorts entries in the order of the listings: by name without regard to case, then by bytes.
void SortByName(std::vector<FolderEntry>& entries);

}  // namespace fsys
