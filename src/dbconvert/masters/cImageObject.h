#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/cShlwPath.h"

namespace jet {
class Database;
}

// How the application names and files a property's pictures. A picture record (kind and order
// within the kind) belongs to one of 28 image slots; the slot, the property's number and type letter
// and the picture's publication state give its folder and file name below the program folder.
//
// Slots: 0 原紙; 1, 2, 11, 12 間取 1 to 4; 3 図面; 4 to 8 and 13 to 27 写真 1 to 20; 9 地図; 10 動画.
// Slots 0, 3 and 9 always lie in the picture folder; the others lie in the web-page folder when
// published on a current property, in the member-page folder when published for members only, and
// in the picture folder otherwise. Folder members are relative to the program folder and end in "/".
class cImageObject {
public:
    cImageObject();

    static constexpr std::int32_t ControlImageCount() { return 28; }

    void APLSourcePath(std::string_view vData);
    const std::string& APLSourcePath() const { return aplSourcePath_; }
    void MaxImageCount(std::int32_t nIndex) { maxImageCount_ = nIndex; }
    std::int32_t MaxImageCount() const { return maxImageCount_; }
    // Also sets the type letter: 0 k, 1 m, 2 t, 3 z, 4 i, any other none.
    void SymbolIndex(std::int32_t vData);
    std::int32_t SymbolIndex() const { return symbolIndex_; }
    const std::string& SymbolString() const { return symbolString_; }

    void PLANSourcePath(std::string_view vData) { planSourcePath_ = path_.AddBackslash(vData); }
    const std::string& PLANSourcePath() const { return planSourcePath_; }
    void DRAWSourcePath(std::string_view vData) { drawSourcePath_ = path_.AddBackslash(vData); }
    const std::string& DRAWSourcePath() const { return drawSourcePath_; }
    void JPEGSourcePath(std::string_view vData) { jpegSourcePath_ = path_.AddBackslash(vData); }
    const std::string& JPEGSourcePath() const { return jpegSourcePath_; }
    void HTMLSourcePath(std::string_view vData) { htmlSourcePath_ = path_.AddBackslash(vData); }
    const std::string& HTMLSourcePath() const { return htmlSourcePath_; }
    void MEMBERSourcePath(std::string_view vData) { memberSourcePath_ = path_.AddBackslash(vData); }
    const std::string& MEMBERSourcePath() const { return memberSourcePath_; }
    void ICONSourcePath(std::string_view vData) { iconSourcePath_ = path_.AddBackslash(vData); }
    const std::string& ICONSourcePath() const { return iconSourcePath_; }
    void TEMPSourcePath(std::string_view vData) { tempSourcePath_ = path_.AddBackslash(vData); }
    const std::string& TEMPSourcePath() const { return tempSourcePath_; }

    // Whether the property has pictures for everyone (画像公開 0) and for members (画像公開 1);
    // both false on any error.
    static void Photo_KokaiReturn(jet::Database& dbwk, std::int32_t nNumber, bool& nNormal, bool& nKaiin);
    static void RemoveLineBreaks(std::string& text);

    // Slot -> kind, and slot -> order within the kind.
    static std::int16_t Photo_GroupGet(std::int32_t nIndex);
    static std::int16_t Photo_OrderNumber(std::int32_t nIndex);
    // Kind and order -> slot number as text; "" for a kind outside 0 to 5. Orders beyond the table
    // give slots beyond it; an order whose slot leaves the 32-bit range raises overflow.
    static std::string PictureFolder(std::int16_t intKokai, std::int32_t lngOrder);
    // 原紙, 間取n, 写真n, 図面, 地図, 動画; "" for another kind.
    static std::string ImageNumberName(std::int32_t nSyu, std::int32_t nOrder);

    // The folder chosen by publication state (relative to the program folder).
    std::string SourceFolder(std::int32_t Class, bool Up, std::int32_t Member) const;
    // The slot's folder, without a trailing "/"; slot 10 is the sub-folder "a".
    std::string PhotoFolderPath(std::int32_t number, std::int32_t Index, std::int32_t Class, bool Up,
                                std::int32_t Member) const;
    std::string PlanName(std::int32_t number, std::int32_t Index) const;
    std::string PlanPath(std::int32_t number, std::int32_t Index) const;
    std::string DrawName(std::int32_t number) const;
    std::string DrawPath(std::int32_t number) const;
    std::string ImageName(std::int32_t number, std::int32_t Index) const;
    std::string ImagePath(std::int32_t number, std::int32_t Index, std::int32_t Class, bool Up,
                          std::int32_t Member) const;
    // As ImageName and ImagePath with the matching number: the slot below 15, the slot minus 2 above.
    std::string MatchImageName(std::int32_t number, std::int32_t Index) const;
    std::string MatchImagePath(std::int32_t number, std::int32_t Index, std::int32_t Class, bool Up,
                               std::int32_t Member) const;

    // Movie, browse page and panorama of slot 10, in the slot folder's sub-folder "a".
    std::string MakeMoviePath(std::string_view SourceFile, std::int32_t number, std::int32_t Class, bool Up,
                              std::int32_t Member) const;
    std::string MovieName(std::int32_t number, std::int32_t Class, bool Up, std::int32_t Member) const;
    std::string MoviePath(std::int32_t number, std::int32_t Class, bool Up, std::int32_t Member) const;
    std::string GetGoPanoDirPath(std::int32_t number, std::int32_t Class, bool Up, std::int32_t Member) const;
    bool IsGoPanoHTML(std::int32_t number, std::int32_t Class, bool Up, std::int32_t Member) const;
    std::string MakeBrowsePath(std::string_view SourceFile, std::int32_t number, std::int32_t Class, bool Up,
                               std::int32_t Member) const;
    std::string BrowseName(std::int32_t number, std::int32_t Class, bool Up, std::int32_t Member) const;
    std::string BrowsePath(std::int32_t number, std::int32_t Class, bool Up, std::int32_t Member) const;

    // Last-write time of the slot's file as "yyyy/mm/dd hh:mm:ss"; "" when there is none.
    std::string GetUpdateTime(std::int32_t number, std::int32_t Index, std::int32_t Class, bool Up,
                              std::int32_t Member) const;
    // True when the slot's file is missing: the drawing for slot 3, the movie for slot 10, the
    // picture otherwise (under its matching name for MatchCheck).
    bool Check(std::int32_t number, std::int32_t Index, std::int32_t Class, bool Up, std::int32_t Member) const;
    bool MatchCheck(std::int32_t number, std::int32_t Index, std::int32_t Class, bool Up, std::int32_t Member) const;

    // Moves one slot's files from where the old publication state puts them to where the new one
    // does, and points the drawing file at the moved picture. The lists are indexed by slot.
    void MovePhotoFiles(std::int32_t number, std::int32_t Index, std::int32_t oldClass, std::int32_t newClass,
                        const std::vector<bool>& oldUp, const std::vector<bool>& newUp,
                        const std::vector<std::int32_t>& oldMember, const std::vector<std::int32_t>& newMember) const;
    // Rewrites the first drawn object of the property's drawing file that shows the old picture.
    void FixDrawFileEntry(std::int32_t number, std::string_view oldPath, std::string_view newPath) const;
    // Points the Album parameter of a movie page at the property's movie file.
    void FixMovieAlbumParam(std::int32_t number, std::int32_t Class, bool Up, const std::string& pageFile,
                            std::int32_t Member) const;
    // Whole ANSI text files; true when the operation failed (the failure is shown to the user).
    static bool ReadTextStream(const std::string& FileName, std::string& TargetText);
    static bool WriteTextStream(const std::string& FileName, const std::string& TargetText, bool Force);

private:
    // The folder of a slot: fixed for 0, 3 and 9, by publication state for the others.
    std::string SlotFolder(std::int32_t Index, std::int32_t Class, bool Up, std::int32_t Member) const;
    std::string MovieFolder(std::int32_t Class, bool Up, std::int32_t Member) const;
    // A file of the property in the movie folder: type letter, number, then the suffix.
    std::string MovieFile(std::int32_t number, std::string_view suffix, std::int32_t Class, bool Up,
                          std::int32_t Member) const;
    // The name of the first file that matches a pattern path; "" when none does.
    static std::string FirstFileName(const std::string& pattern);
    std::string SlotFilePath(std::int32_t number, std::int32_t Index, std::int32_t Class, bool Up,
                             std::int32_t Member, bool matching) const;
    std::string Prefix(std::int32_t number) const;
    void MoveOver(const std::string& from, const std::string& to, bool touch) const;
    static void ShowError(long number, const std::string& description);

    cShlwPath path_;
    std::string jpegSourcePath_;
    std::string drawSourcePath_;
    std::string htmlSourcePath_;
    std::string iconSourcePath_;
    std::string tempSourcePath_;
    std::string planSourcePath_;
    std::string memberSourcePath_;
    std::string aplSourcePath_;
    std::int32_t symbolIndex_ = -1;
    std::string symbolString_;
    std::int32_t maxImageCount_ = 0;
};
