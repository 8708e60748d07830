/*
 * Works out where each picture, drawing, movie and browse page of a numbered property lies under
 * the base folder, and moves a slot's file when the property's class, published flag or member
 * value changes. A slot index names each file: DrawingSlot is the drawing, MovieSlot the movie
 * with its browse page, slots 0 and 9 always sit in the JPEG folder, and the other slots go to a
 * folder chosen by class, published flag and member. Photo_GroupGet, Photo_OrderNumber and
 * PictureFolder translate between a slot and a kind with an order. Every file name starts with the
 * letter set by SymbolIndex and the property number. Moving a picture also rewrites its entry in
 * the property's drawing file.
 */
#include "dbconvert/masters/cImageObject.h"

#include <limits>

#include "platform/fs/FileSystem.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/regexp/RegExp.h"
#include "platform/ui/IUserInterface.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "support/ProgramFolder.h"
#include "support/ProgramTitle.h"
#include "support/cFileOperation.h"
#include "support/cFileTimeStamp.h"
#include "support/cPrivateProfile.h"
#include "support/mTextFile.h"

namespace {

constexpr std::int32_t DrawingSlot = 3;
constexpr std::int32_t MovieSlot = 10;

// Slots 0, DrawingSlot and 9 always resolve to the JPEG folder whatever the class (see
// SlotFolder), and MovePhotoFiles never moves them.
bool IsFixedSlot(std::int32_t index) { return index == 0 || index == DrawingSlot || index == 9; }

// Sums in 64 bits so that an order near the int32 maximum raises Overflow instead of wrapping;
// PictureFolder(1, 2147483647) raises, since adding 8 passes the limit.
std::int32_t AddChecked(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<std::int32_t>::max()) vb::Raise(vb::err::Overflow, "cImageObject");
    return static_cast<std::int32_t>(sum);
}

// The part of a path after the program folder; a path outside it comes back unchanged.
std::string RelativeTo(std::string_view path, std::string_view folder) {
    // The leading part is compared case-insensitively, so a folder written in other case still
    // matches; a path shorter than the folder comes back whole.
    if (path.size() >= folder.size() && vb::StrComp(path.substr(0, folder.size()), folder, vb::vbTextCompare) == 0)
        return std::string(path.substr(folder.size()));
    return std::string(path);
}

// Drawing files written on the old system name their pictures with "\".
std::string WithSlashes(std::string_view path) { return vb::Replace(path, "\\", "/"); }

}  // namespace

// The base folder starts as the program folder with a trailing separator added.
cImageObject::cImageObject() : aplSourcePath_(path_.AddBackslash(ProgramFolder())) {}

void cImageObject::APLSourcePath(std::string_view vData) { aplSourcePath_ = path_.AddBackslash(vData); }

void cImageObject::SymbolIndex(std::int32_t vData) {
    // Indexes 0 to 4 pick the letter that starts every name built by Prefix; any other index
    // leaves it empty, so names then start with the number alone.
    static constexpr const char* letters[] = {"k", "m", "t", "z", "i"};
    symbolIndex_ = vData;
    symbolString_ = vData >= 0 && vData < 5 ? letters[vData] : "";
}

// Sets nNormal when the property has any picture row with the flag 0 and nKaiin when it has any
// with 1; on any VB error both come back false.
void cImageObject::Photo_KokaiReturn(jet::Database& dbwk, std::int32_t nNumber, bool& nNormal, bool& nKaiin) {
    nNormal = false;
    nKaiin = false;
    try {
        // The query stops at the comparison so that one text serves both flag values appended
        // below.
        const std::string query = "SELECT * FROM 画像マスタ WHERE 物件番号=" + std::to_string(nNumber) + " AND 画像公開=";
        const std::shared_ptr<jet::Recordset> normal = dbwk.OpenRecordset(query + "0");
        const std::shared_ptr<jet::Recordset> members = dbwk.OpenRecordset(query + "1");
        nNormal = !normal->Eof();
        nKaiin = !members->Eof();
        normal->Close();
        members->Close();
    } catch (const vb::VbError&) {
        nNormal = false;
        nKaiin = false;
    }
}

// Removes every CR and every LF, wherever they stand.
void cImageObject::RemoveLineBreaks(std::string& text) { text = vb::Replace(vb::Replace(text, "\r", ""), "\n", ""); }

// Kind of picture held in a slot: 0 for slot 0, 1 for slots 1, 2, 11 and 12, 3 for the drawing, 4
// for slot 9, 5 for the movie and 2 for every other slot.
std::int16_t cImageObject::Photo_GroupGet(std::int32_t nIndex) {
    switch (nIndex) {
        case 0: return 0;
        case 1: case 2: case 11: case 12: return 1;
        case DrawingSlot: return 3;
        case 9: return 4;
        case MovieSlot: return 5;
        default: return 2;
    }
}

// Position of a slot within its kind, the inverse of PictureFolder: slots 11 and 12 give 3 and 4,
// slots 4 to 8 give 1 to 5, and a later slot gives index - 7, e.g. slot 13 gives 6.
std::int16_t cImageObject::Photo_OrderNumber(std::int32_t nIndex) {
    switch (nIndex) {
        case 0: case DrawingSlot: case 9: case MovieSlot: return 1;
        case 1: case 2: return static_cast<std::int16_t>(nIndex);
        case 11: case 12: return static_cast<std::int16_t>(nIndex - 8);
        default: return static_cast<std::int16_t>(nIndex >= 4 && nIndex <= 8 ? nIndex - 3 : nIndex - 7);
    }
}

// Slot number, as text, for a kind and an order: kind 2 with order 6 gives 6 + 7 = "13", which
// Photo_GroupGet and Photo_OrderNumber map back to kind 2, order 6; an unknown kind gives "".
std::string cImageObject::PictureFolder(std::int16_t intKokai, std::int32_t lngOrder) {
    std::int32_t slot = 0;
    switch (intKokai) {
        case 0: slot = 0; break;
        case 1: slot = lngOrder == 1 || lngOrder == 2 ? lngOrder : AddChecked(lngOrder, 8); break;
        case 2: slot = lngOrder >= 1 && lngOrder <= 5 ? lngOrder + 3 : AddChecked(lngOrder, 7); break;
        case 3: slot = DrawingSlot; break;
        case 4: slot = 9; break;
        case 5: slot = MovieSlot; break;
        default: return "";
    }
    return std::to_string(slot);
}

// Label for a kind; kinds 1 and 2 append the order, the others ignore it, and an unknown kind
// gives "".
std::string cImageObject::ImageNumberName(std::int32_t nSyu, std::int32_t nOrder) {
    switch (nSyu) {
        case 0: return "原紙";
        case 1: return "間取" + std::to_string(nOrder);
        case 2: return "写真" + std::to_string(nOrder);
        case 3: return "図面";
        case 4: return "地図";
        case 5: return "動画";
        default: return "";
    }
}

// Only a published class 0 file goes to the HTML folder (Member 0) or the member folder; every
// other combination uses the JPEG folder.
std::string cImageObject::SourceFolder(std::int32_t Class, bool Up, std::int32_t Member) const {
    if (Class == 0 && Up) return Member == 0 ? htmlSourcePath_ : memberSourcePath_;
    return jpegSourcePath_;
}

std::string cImageObject::SlotFolder(std::int32_t Index, std::int32_t Class, bool Up, std::int32_t Member) const {
    return IsFixedSlot(Index) ? jpegSourcePath_ : SourceFolder(Class, Up, Member);
}

// Movies and browse pages share one folder: the source folder's subfolder "a" under the base
// folder.
std::string cImageObject::MovieFolder(std::int32_t Class, bool Up, std::int32_t Member) const {
    return aplSourcePath_ + SourceFolder(Class, Up, Member) + "a/";
}

std::string cImageObject::Prefix(std::int32_t number) const { return symbolString_ + std::to_string(number); }

// The first argument is not used; the movie slot's folder is named "a" instead of its number.
std::string cImageObject::PhotoFolderPath(std::int32_t, std::int32_t Index, std::int32_t Class, bool Up,
                                          std::int32_t Member) const {
    return aplSourcePath_ + SlotFolder(Index, Class, Up, Member) +
           (Index == MovieSlot ? std::string("a") : std::to_string(Index));
}

// With symbol index 1 and number 123, slot 5 gives "m123p5.zch".
std::string cImageObject::PlanName(std::int32_t number, std::int32_t Index) const {
    return Prefix(number) + "p" + std::to_string(Index) + ".zch";
}

std::string cImageObject::PlanPath(std::int32_t number, std::int32_t Index) const {
    return aplSourcePath_ + planSourcePath_ + std::to_string(Index) + "/" + PlanName(number, Index);
}

// The drawing's name and folder depend only on the number, never on class, published flag or
// member.
std::string cImageObject::DrawName(std::int32_t number) const { return Prefix(number) + "p3.txt"; }

std::string cImageObject::DrawPath(std::int32_t number) const { return aplSourcePath_ + drawSourcePath_ + DrawName(number); }

std::string cImageObject::ImageName(std::int32_t number, std::int32_t Index) const {
    return Prefix(number) + "p" + std::to_string(Index) + ".jpg";
}

std::string cImageObject::ImagePath(std::int32_t number, std::int32_t Index, std::int32_t Class, bool Up,
                                    std::int32_t Member) const {
    return aplSourcePath_ + SlotFolder(Index, Class, Up, Member) + std::to_string(Index) + "/" + ImageName(number, Index);
}

// Slots from 15 on are named two lower, e.g. slot 16 gives a name ending "p14.jpg", while
// MatchImagePath keeps the slot's own number for the folder.
std::string cImageObject::MatchImageName(std::int32_t number, std::int32_t Index) const {
    return Prefix(number) + "p" + std::to_string(Index < 15 ? Index : Index - 2) + ".jpg";
}

std::string cImageObject::MatchImagePath(std::int32_t number, std::int32_t Index, std::int32_t Class, bool Up,
                                         std::int32_t Member) const {
    return aplSourcePath_ + SlotFolder(Index, Class, Up, Member) + std::to_string(Index) + "/" +
           MatchImageName(number, Index);
}

std::string cImageObject::MovieFile(std::int32_t number, std::string_view suffix, std::int32_t Class, bool Up,
                                    std::int32_t Member) const {
    return MovieFolder(Class, Up, Member) + Prefix(number) + std::string(suffix);
}

// Name of a file matching the wildcard pattern, as cFileOperation::Find gives it.
std::string cImageObject::FirstFileName(const std::string& pattern) {
    cFileOperation find;
    find.filePath(pattern);
    return find.Find();
}

// The new name keeps the source file's extension in lower case after "pa", so a moved movie keeps
// its type.
std::string cImageObject::MakeMoviePath(std::string_view SourceFile, std::int32_t number, std::int32_t Class, bool Up,
                                        std::int32_t Member) const {
    return MovieFile(number, "pa" + vb::LCase(path_.FindExtension(SourceFile, true)), Class, Up, Member);
}

std::string cImageObject::MovieName(std::int32_t number, std::int32_t Class, bool Up, std::int32_t Member) const {
    return FirstFileName(MovieFile(number, "pa.*", Class, Up, Member));
}

// A gopano.html inside the "<number>gopano" folder wins over any "pa.*" movie file.
std::string cImageObject::MoviePath(std::int32_t number, std::int32_t Class, bool Up, std::int32_t Member) const {
    if (IsGoPanoHTML(number, Class, Up, Member)) return GetGoPanoDirPath(number, Class, Up, Member) + "/gopano.html";
    return MovieFolder(Class, Up, Member) + MovieName(number, Class, Up, Member);
}

std::string cImageObject::GetGoPanoDirPath(std::int32_t number, std::int32_t Class, bool Up, std::int32_t Member) const {
    return MovieFolder(Class, Up, Member) + std::to_string(number) + "gopano";
}

bool cImageObject::IsGoPanoHTML(std::int32_t number, std::int32_t Class, bool Up, std::int32_t Member) const {
    return fsys::FileExists(GetGoPanoDirPath(number, Class, Up, Member) + "/gopano.html");
}

// As MakeMoviePath, with "pax" so the browse page is told apart from the movie.
std::string cImageObject::MakeBrowsePath(std::string_view SourceFile, std::int32_t number, std::int32_t Class, bool Up,
                                         std::int32_t Member) const {
    return MovieFile(number, "pax" + vb::LCase(path_.FindExtension(SourceFile, true)), Class, Up, Member);
}

std::string cImageObject::BrowseName(std::int32_t number, std::int32_t Class, bool Up, std::int32_t Member) const {
    return FirstFileName(MovieFile(number, "pax.htm*", Class, Up, Member));
}

std::string cImageObject::BrowsePath(std::int32_t number, std::int32_t Class, bool Up, std::int32_t Member) const {
    return MovieFolder(Class, Up, Member) + BrowseName(number, Class, Up, Member);
}

// Drawing and movie slots have their own paths; for other slots `matching` picks the shifted name
// of MatchImagePath over ImagePath.
std::string cImageObject::SlotFilePath(std::int32_t number, std::int32_t Index, std::int32_t Class, bool Up,
                                       std::int32_t Member, bool matching) const {
    if (Index == DrawingSlot) return DrawPath(number);
    if (Index == MovieSlot) return MoviePath(number, Class, Up, Member);
    return matching ? MatchImagePath(number, Index, Class, Up, Member) : ImagePath(number, Index, Class, Up, Member);
}

// Last-write time of the slot's file as "yyyy/mm/dd hh:mm:ss"; "" when no path is built, the file
// is missing or any VB error is raised.
std::string cImageObject::GetUpdateTime(std::int32_t number, std::int32_t Index, std::int32_t Class, bool Up,
                                        std::int32_t Member) const {
    try {
        const std::string file = SlotFilePath(number, Index, Class, Up, Member, false);
        if (file.empty() || !fsys::FileExists(file)) return "";
        return vb::Format(vb::Variant(cFileTimeStamp().GetLastWriteTime(file)), "yyyy/mm/dd hh:mm:ss");
    } catch (const vb::VbError&) {
        return "";
    }
}

// True when the slot's file is missing; false when it exists or no path is built.
bool cImageObject::Check(std::int32_t number, std::int32_t Index, std::int32_t Class, bool Up, std::int32_t Member) const {
    const std::string file = SlotFilePath(number, Index, Class, Up, Member, false);
    return !file.empty() && !fsys::FileExists(file);
}

// As Check, with the shifted name of MatchImagePath.
bool cImageObject::MatchCheck(std::int32_t number, std::int32_t Index, std::int32_t Class, bool Up,
                              std::int32_t Member) const {
    const std::string file = SlotFilePath(number, Index, Class, Up, Member, true);
    return !file.empty() && !fsys::FileExists(file);
}

// The destination is cleared first so the move does not meet an existing file; from and to must
// differ, or the file is deleted before it is moved.
void cImageObject::MoveOver(const std::string& from, const std::string& to, bool touch) const {
    if (fsys::FileExists(to)) fsys::DeleteFile(to);
    fsys::Move(from, to);
    // Only when asked is the moved file's time stamp changed.
    if (touch) {
        cFileOperation moved;
        moved.filePath(to);
        moved.TimeStumpChange();
    }
}

// The vectors are indexed by slot; the old and new class, published flag and member value give the
// file's place before and after.
void cImageObject::MovePhotoFiles(std::int32_t number, std::int32_t Index, std::int32_t oldClass, std::int32_t newClass,
                                  const std::vector<bool>& oldUp, const std::vector<bool>& newUp,
                                  const std::vector<std::int32_t>& oldMember,
                                  const std::vector<std::int32_t>& newMember) const {
    // Negative and fixed slots never move, as their folder does not depend on class.
    if (Index < 0 || IsFixedSlot(Index)) return;
    const auto at = [Index](const auto& list) {
        // Raises SubscriptOutOfRange when a vector has no entry at Index.
        if (static_cast<std::size_t>(Index) >= list.size()) vb::Raise(vb::err::SubscriptOutOfRange, "cImageObject");
        return list[static_cast<std::size_t>(Index)];
    };
    const bool oldPublished = at(oldUp), newPublished = at(newUp);
    const std::int32_t oldMembers = at(oldMember), newMembers = at(newMember);
    // A property taken back into handling shows its pictures as new.
    const bool touch = oldClass == 3 && newClass == 0;
    if (Index != MovieSlot) {
        const std::string from = ImagePath(number, Index, oldClass, oldPublished, oldMembers);
        const std::string to = ImagePath(number, Index, newClass, newPublished, newMembers);
        // A missing source leaves nothing to move; paths equal but for case name the same file,
        // which MoveOver would delete before moving.
        if (!fsys::FileExists(from) || vb::StrComp(from, to, vb::vbTextCompare) == 0) return;
        const std::string folder = path_.FindPathName(to, false);
        // The destination folder may not exist yet for a class or member value never used before.
        if (!fsys::FolderExists(folder)) fsys::CreateFolders(folder);
        MoveOver(from, to, touch);
        // The drawing file may list the picture by its old path, so its entry follows the move.
        FixDrawFileEntry(number, from, to);
        return;
    }
    // The movie and its browse page move separately, each only when found and when its path
    // changes.
    const std::string movie = MoviePath(number, oldClass, oldPublished, oldMembers);
    if (fsys::FileExists(movie)) {
        const std::string to = MakeMoviePath(movie, number, newClass, newPublished, newMembers);
        if (vb::StrComp(movie, to, vb::vbTextCompare) != 0) MoveOver(movie, to, touch);
    }
    const std::string page = BrowsePath(number, oldClass, oldPublished, oldMembers);
    if (fsys::FileExists(page)) {
        const std::string to = MakeBrowsePath(page, number, newClass, newPublished, newMembers);
        if (vb::StrComp(page, to, vb::vbTextCompare) != 0) MoveOver(page, to, touch);
    }
}

// Rewrites the first Object-n File entry of the drawing that names oldPath, taken relative to the
// base folder, to newPath; nothing happens when the drawing is absent or no entry matches, and a
// missing Count reads as 0.
void cImageObject::FixDrawFileEntry(std::int32_t number, std::string_view oldPath, std::string_view newPath) const {
    const std::string drawing = DrawPath(number);
    if (!fsys::FileExists(drawing)) return;
    const std::string oldRelative = RelativeTo(oldPath, aplSourcePath_);
    const std::string newRelative = RelativeTo(newPath, aplSourcePath_);
    cPrivateProfile ini;
    ini.FileName(drawing);
    ini.SectionName("Global");
    ini.keyName("Count");
    ini.Default(0);
    const std::int32_t count = ini.GetInteger();
    for (std::int32_t i = 1; i <= count; ++i) {
        ini.SectionName("Object-" + std::to_string(i));
        ini.keyName("File");
        ini.Default("");
        const std::string entry = ini.GetString();
        // Entries are compared with forward slashes and no leading slash, case-insensitively, so
        // "\dir\a.jpg" matches "dir/a.jpg".
        std::string relative = WithSlashes(entry);
        if (!relative.empty() && relative.front() == '/') relative.erase(0, 1);
        if (relative.empty() || vb::StrComp(relative, oldRelative, vb::vbTextCompare) != 0) continue;
        // The entry keeps the separator its file was written with.
        ini.SetString(entry.find('\\') != std::string::npos ? vb::Replace(newRelative, "/", "\\") : newRelative);
        return;
    }
}

// Points every Album param tag of the browse page at the current movie file's name, without its
// folder.
void cImageObject::FixMovieAlbumParam(std::int32_t number, std::int32_t Class, bool Up, const std::string& pageFile,
                                      std::int32_t Member) const {
    try {
        const std::string movie = path_.StripPath(MovieName(number, Class, Up, Member));
        std::string page;
        // ReadTextStream returns true on failure, having already shown the error.
        if (ReadTextStream(pageFile, page)) return;
        regexp::RegExp album;
        album.Pattern(R"(<param\s+name\s?=\s?["']?Album["']?\s+[^!/>]*?>)");
        album.IgnoreCase(true);
        album.Multiline(true);
        album.Global(true);
        // The file name is data: "$" in it must not be read as a group reference.
        page = album.Replace(page, R"(<param name="Album" value=")" + vb::Replace(movie, "$", "$$") + R"(">)");
        // Force false: the page is written back only if it still exists.
        WriteTextStream(pageFile, page, false);
    } catch (const vb::VbError& e) {
        // Errors from finding the movie or from the regular expression are shown rather than
        // raised.
        ShowError(e.Number(), e.Description());
    }
}

// Shows the error number over its description with a critical icon and the program title.
void cImageObject::ShowError(long number, const std::string& description) {
    ui::MsgBox(std::to_string(number) + "\n" + description, static_cast<int>(ui::Icon::Critical), ProgramTitle);
}

// False on success, true on failure after showing the error; on failure TargetText keeps what it
// held.
bool cImageObject::ReadTextStream(const std::string& FileName, std::string& TargetText) {
    try {
        TargetText = mTextFile::ReadAnsi(FileName);
        return false;
    } catch (const vb::VbError& e) {
        ShowError(e.Number(), e.Description());
        return true;
    }
}

// Same convention, true on failure; without Force a missing file raises FileNotFound, so only an
// existing file is overwritten.
bool cImageObject::WriteTextStream(const std::string& FileName, const std::string& TargetText, bool Force) {
    try {
        if (!Force && !fsys::FileExists(FileName)) fsys::RaiseError(fsys::err::FileNotFound);
        mTextFile::WriteAnsi(FileName, TargetText);
        return false;
    } catch (const vb::VbError& e) {
        ShowError(e.Number(), e.Description());
        return true;
    }
}
