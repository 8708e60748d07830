// The picture check: brings each property's picture records in 画像マスタ of the new main database
// and the picture files below the program folder into agreement. A record whose file is nowhere is
// deleted, a file without a record gets one, records follow the property's publication option, and
// files lying in the wrong folder for their record are moved there.
#include <algorithm>

#include "dbconvert/masters/cB13DbConvertCore.h"
#include "dbconvert/masters/cImageObject.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/FolderWalk.h"
#include "platform/fs/PathResolver.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "support/ProgramFolder.h"
#include "support/cLogger2.h"
#include "support/cShlwPath.h"

namespace {

// Where a slot's file was found.
enum Place : std::int16_t { WebPage = 0, MemberPage = 1, PictureFolder = 2, Nowhere = 3 };
// What PhotoDataUpdate does with a record: None leaves it, Insert adds a row, Change rewrites 公開
// and 画像公開, Remove deletes it.
enum Action : std::int16_t { None = 0, Insert = 1, Change = 2, Remove = 3 };

// Slots 0, 3 and 9 each have one fixed path. They are neither searched across the three places nor
// moved; slot 3's file is the drawing path.
bool IsFixedSlot(std::int32_t slot) { return slot == 0 || slot == 3 || slot == 9; }

// The classification, published flag and member value passed to cImageObject's path methods for
// one place.
struct Publication {
    std::int32_t classification;
    bool published;
    std::int32_t member;
};

// The three places a movable slot's file may lie in, in the order they are searched.
constexpr std::pair<Place, Publication> SearchedPlaces[] = {
    {WebPage, {0, true, 0}}, {MemberPage, {0, true, 1}}, {PictureFolder, {1, false, 0}}};

// Nowhere is not in the table, so it falls through to {1, false, 0}, the same values as
// PictureFolder.
Publication PublicationOf(Place place) {
    for (const auto& [p, publication] : SearchedPlaces)
        if (p == place) return publication;
    return {1, false, 0};
}

}  // namespace

// Holds the state shared by the steps of the check. GazoDataCheck sets number, classification and
// option for each property. It then calls ReadRecords, PictFileSrch for every slot and, if
// anything changed, PhotoDataUpdate, all working on the same records vector.
struct cB13DbConvertCore::ImageCheck {
    // One picture record of the current property as read, plus the action PhotoDataUpdate will
    // take on it.
    struct Record {
        std::int16_t kind = 0;
        std::int32_t order = 0;
        bool published = false;
        std::int16_t member = 0;
        std::int16_t action = None;
    };

    cB13DbConvertCore& core;
    std::string app;  // the program folder with its trailing "/"
    cImageObject image;
    // The property being checked, its 物件分類 and its 公開オプション. Option values 2 and 3 change how
    // records are published.
    std::int32_t number = 0;
    std::int32_t classification = 0;
    std::int32_t option = 0;
    // The slot numbers checked for every property: the control slots first, then extra numbered
    // folders found on disk.
    std::vector<std::int32_t> slots;
    std::vector<Record> records;

    ImageCheck(cB13DbConvertCore& owner, const std::string& programFolder)
        : core(owner), app(cShlwPath().AddBackslash(programFolder)) {
        image.APLSourcePath(app);
        // An installation copied from another system keeps whatever case its folder names had.
        const auto folder = [this](const char* name) { return fsys::ResolveUnder(app, name).substr(app.size()); };
        // Each folder is kept relative to app: the resolved full path with app's length cut off.
        image.DRAWSourcePath(folder("B_Draw"));
        image.JPEGSourcePath(folder("B_Jpeg"));
        image.HTMLSourcePath(folder("B_Html"));
        image.ICONSourcePath(folder("B_Icon"));
        image.TEMPSourcePath(folder("B_Temp"));
        image.PLANSourcePath(folder("B_plan"));
        image.MEMBERSourcePath(folder("B_Html/kaiin"));
        // Set from each property's 種別 before any of that property's paths are built.
        image.SymbolIndex(-1);
    }

    // The HTML, member and JPEG folders as full paths. PictIndexListMake scans them for extra slot
    // folders, and RequirePictures also checks them.
    std::vector<std::string> PictureFolders() const {
        return {app + image.HTMLSourcePath(), app + image.MEMBERSourcePath(), app + image.JPEGSourcePath()};
    }

    // Records are deleted when their files are missing, so the check refuses to run on a program
    // folder whose pictures have not been copied yet.
    void RequirePictures() const {
        std::vector<std::string> folders = PictureFolders();
        folders.push_back(app + image.DRAWSourcePath());
        for (const std::string& folder : folders)
            if (!fsys::FolderExists(folder))
                vb::Raise(fsys::err::PathNotFound, Tag("GazoDataCheck"), "画像フォルダがありません。(" + folder + ")");
        // An empty 画像マスタ has no records that could be deleted, so the search for files is skipped.
        if (core.utilities_->GetRecordCount(core.NewDb(), "画像マスタ") == 0) return;
        bool anyFile = false;
        // The callback's result turns false once a file is found. The outer test then skips the
        // remaining folders.
        for (const std::string& folder : folders)
            if (!anyFile)
                fsys::WalkFolders(folder, [&anyFile](const std::string& f) {
                    anyFile = !fsys::Files(f).empty();
                    return !anyFile;
                });
        if (!anyFile)
            vb::Raise(fsys::err::FileNotFound, Tag("GazoDataCheck"),
                      "画像フォルダに画像ファイルがありません。画像ファイルの移行後に実行してください。");
    }

    // Rebuilt once per run, before any property is checked. It lists slots 0 to
    // ControlImageCount()-1, then every numbered subfolder above that range, each added once.
    void PictIndexListMake() {
        slots.clear();
        for (std::int32_t slot = 0; slot < cImageObject::ControlImageCount(); ++slot) slots.push_back(slot);
        for (const std::string& folder : PictureFolders()) PictFolderSrch(folder);
    }

    void PictFolderSrch(const std::string& folder) {
        for (const fsys::FolderEntry& sub : fsys::SubFolders(folder)) {
            // Only all-digit names count, so a name such as "12a" is skipped rather than read as
            // 12 by Val.
            if (!IsDigitsOnly(sub.name)) continue;
            const std::int32_t slot = vb::Variant(vb::Val(sub.name)).toLong();
            // Example: with a control count of 11, folders "7" and "11" add only 11. The duplicate
            // search starts after the control slots, so only extras are compared.
            if (slot <= cImageObject::ControlImageCount() - 1) continue;
            const auto extra = slots.begin() + cImageObject::ControlImageCount();
            if (std::find(extra, slots.end(), slot) == slots.end()) slots.push_back(slot);
        }
    }

    // Starts from one default record that the first row overwrites, so records is never empty. A
    // property with no rows keeps a single record with kind 0 and order 0.
    void ReadRecords() {
        records.assign(1, Record{});
        const std::shared_ptr<jet::Recordset> rs =
            core.NewDb().OpenRecordset("SELECT * FROM 画像マスタ WHERE 物件番号=" + std::to_string(number));
        // Numeric fields are read through Val of their text, so a non-numeric text reads as 0.
        for (std::size_t j = 0; !rs->Eof(); rs->MoveNext(), ++j) {
            Record r;
            r.kind = vb::Variant(vb::Val(rs->Fields("種類").Value().text())).toInteger();
            r.order = vb::Variant(vb::Val(rs->Fields("表示順").Value().text())).toLong();
            r.published = vb::Variant(rs->Fields("公開").Value().toString()).toBool();
            r.member = vb::Variant(vb::Val(rs->Fields("画像公開").Value().text())).toInteger();
            if (j < records.size())
                records[j] = r;
            else
                records.push_back(r);
        }
        rs->Close();
    }

    // Returns whether the slot's record must be written. Fixed slots test their one path. Movable
    // slots take the first of the three places where a file exists, using the movie path for slot
    // 10.
    bool PictFileSrch(std::int32_t slot) {
        try {
            if (IsFixedSlot(slot)) {
                // Slot 3 uses the drawing path; slots 0 and 9 use the image path with
                // classification 0, unpublished, member 0.
                const std::string path = slot == 3 ? image.DrawPath(number) : image.ImagePath(number, slot, 0, false, 0);
                const bool exists = fsys::FileExists(path);
                return PhotoDataCheck(slot, !exists, PictureFolder, exists ? path : "");
            }
            for (const auto& [place, at] : SearchedPlaces) {
                const std::string path = slot == 10 ? image.MoviePath(number, at.classification, at.published, at.member)
                                                    : image.ImagePath(number, slot, at.classification, at.published, at.member);
                // The first place holding the file wins; a copy in a later place is not looked at.
                if (fsys::FileExists(path)) return PhotoDataCheck(slot, false, place, path);
            }
            return PhotoDataCheck(slot, true, Nowhere, "");
        } catch (const vb::VbError&) {
            cLogger2::Instance().InfoOut("物件番号：" + std::to_string(number) + "、ファイル番号：" + std::to_string(slot) +
                                         "、関数：PictFileSrch");
            throw;
        }
    }

    // Decides one slot's action. A missing file marks a matching record Remove; without a matching
    // record it does nothing. A found file without a record adds one in the found place's state,
    // adjusted by the option. An existing record is forced to member 1 under option 2, or to
    // unpublished with member 0 under option 3; otherwise its action is None.
    bool PhotoDataCheck(std::int32_t slot, bool missing, Place place, const std::string& found) {
        const bool fixed = IsFixedSlot(slot);
        const Publication at = fixed ? Publication{1, false, 0} : PublicationOf(place);
        const std::int16_t kind = cImageObject::Photo_GroupGet(slot);
        const std::int32_t order = cImageObject::Photo_OrderNumber(slot);
        // Records are matched by kind and order, taken from the slot. The first match is used.
        auto k = std::find_if(records.begin(), records.end(),
                              [&](const Record& r) { return r.kind == kind && r.order == order; });
        bool acted = false;
        if (k != records.end() && missing) {
            k->action = Remove;
            return true;
        }
        if (missing) return false;
        if (k == records.end()) {
            // Example: a file found in MemberPage gives published true and member 1. Under option
            // 3 this becomes unpublished and member 0, so MoveIntoPlace then moves the file to the
            // unpublished place.
            Record added{kind, order, at.published, static_cast<std::int16_t>(at.member), Insert};
            if (!fixed) {
                if (option == 2 && added.member == 0) {
                    added.member = 1;
                } else if (option == 3 && (added.published || added.member == 1)) {
                    added.published = false;
                    added.member = 0;
                }
            }
            records.push_back(added);
            // push_back may reallocate, so k is taken afresh and points at the added record that
            // MoveIntoPlace reads.
            k = records.end() - 1;
            acted = true;
        } else if (!fixed && option == 2 && k->member != 1) {
            k->member = 1;
            k->action = Change;
            acted = true;
        } else if (!fixed && option == 3 && (k->published || k->member != 0)) {
            k->published = false;
            k->member = 0;
            k->action = Change;
            acted = true;
        } else {
            k->action = None;
        }
        // Runs for every found movable file, even when nothing changed. A file lying in the wrong
        // folder for an unchanged record is still moved.
        if (!fixed) MoveIntoPlace(slot, place, found, *k);
        return acted;
    }

    // Moves a found file to where its record's publication state puts it.
    void MoveIntoPlace(std::int32_t slot, Place foundAt, const std::string& found, const Record& record) {
        // Declared outside the try so the catch can log every path.
        std::string target, source = found, browseTarget, browseSource;
        try {
            if (slot != 10) {
                target = image.ImagePath(number, slot, classification, record.published, record.member);
                MoveUnlessTaken(source, target);
            } else if (found.find("gopano.html") != std::string::npos) {
                target = image.GetGoPanoDirPath(number, classification, record.published, record.member);
                if (!fsys::FileExists(target + "/gopano.html")) {
                    source = cShlwPath().FindPathName(found, false);
                    CreateParent(target);
                    fsys::Move(source, target);
                }
            } else {
                target = image.MakeMoviePath(found, number, classification, record.published, record.member);
                MoveUnlessTaken(source, target);
                // For a target whose file name contains .egg, the browse file at the found place
                // is moved along too, if it exists.
                if (vb::InStr(vb::LCase(cShlwPath().StripPath(target)), ".egg") > 0) {
                    const Publication was = PublicationOf(foundAt);
                    browseSource = image.BrowsePath(number, was.classification, was.published, was.member);
                    if (fsys::FileExists(browseSource)) {
                        browseTarget =
                            image.MakeBrowsePath(browseSource, number, classification, record.published, record.member);
                        MoveUnlessTaken(browseSource, browseTarget);
                    }
                }
            }
        } catch (const vb::VbError&) {
            cLogger2& log = cLogger2::Instance();
            log.InfoOut("物件番号：" + std::to_string(number) + "、ファイル番号：" + std::to_string(slot) +
                        "、関数：PhotoDataCheck");
            log.InfoOut("移動先：" + target);
            log.InfoOut("移動元：" + source);
            if (slot == 10) {
                log.InfoOut("移動先：" + browseTarget);
                log.InfoOut("移動元：" + browseSource);
            }
            throw;
        }
    }

    // Creates the folder part of the path, with any missing parents, before a move into it.
    static void CreateParent(const std::string& path) {
        const std::string folder = cShlwPath().FindPathName(path, false);
        if (!fsys::FolderExists(folder)) fsys::CreateFolders(folder);
    }

    // An existing target wins: the source file stays where it is and nothing is overwritten.
    static void MoveUnlessTaken(const std::string& from, const std::string& to) {
        if (fsys::FileExists(to)) return;
        CreateParent(to);
        fsys::Move(from, to);
    }

    // Writes the actions in two steps. First, a single DELETE covers every Remove record. Then
    // Insert records are added and Change records rewritten on one recordset of the property's
    // rows.
    void PhotoDataUpdate() {
        jet::Database& db = core.NewDb();
        const std::string property = std::to_string(number);
        std::string removed;
        for (const Record& r : records)
            if (r.action == Remove)
                removed += std::string(removed.empty() ? " AND ((" : " OR (") + "種類=" + std::to_string(r.kind) +
                           " AND 表示順=" + std::to_string(r.order) + ")";
        if (!removed.empty()) db.Execute("DELETE FROM 画像マスタ WHERE 物件番号=" + property + removed + ")");

        // Opened after the DELETE, so the removed rows are no longer in it.
        const std::shared_ptr<jet::Recordset> rs = db.OpenRecordset("SELECT * FROM 画像マスタ WHERE 物件番号=" + property);
        for (const Record& r : records) {
            if (r.action == Insert) {
                rs->AddNew();
                rs->Fields("物件番号").SetValue(number);
                rs->Fields("種類").SetValue(r.kind);
                rs->Fields("表示順").SetValue(r.order);
                rs->Fields("公開").SetValue(static_cast<std::int16_t>(r.published ? 1 : 0));
                rs->Fields("画像公開").SetValue(r.member);
                rs->Fields("コメント").SetValue("");
                rs->Fields("簡易コメント").SetValue("");
                rs->Update();
            } else if (r.action == Change && !(rs->Bof() && rs->Eof())) {
                for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
                    if (vb::Val(rs->Fields("種類").Value().text()) != r.kind ||
                        vb::Val(rs->Fields("表示順").Value().text()) != r.order)
                        continue;
                    rs->Edit();
                    rs->Fields("公開").SetValue(static_cast<std::int16_t>(r.published ? 1 : 0));
                    rs->Fields("画像公開").SetValue(r.member);
                    rs->Update();
                    break;
                }
            }
        }
        rs->Close();
    }
};

// Empty text is not digits, and only ASCII 0 to 9 count.
bool cB13DbConvertCore::IsDigitsOnly(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Runs the check over every property of both tables; an empty programFolder means ProgramFolder().
bool cB13DbConvertCore::GazoDataCheck(const std::string& programFolder) {
    ImageCheck check(*this, programFolder.empty() ? ProgramFolder() : programFolder);
    return Trapped("GazoDataCheck", "画像整合性チェック中 → 画像データ", [&] {
        check.RequirePictures();
        jet::Database& db = NewDb();
        // The properties of the new installation: the current ones and the closed ones.
        const char* const tables[] = {"B_取扱物件", "B_不要物件"};
        // Both tables are counted first, so the progress runs once from 0 to the total across
        // them.
        std::int32_t total = 0;
        for (const char* table : tables) total += utilities_->GetRecordCount(db, table);
        // Extra slot folders are gathered once and then checked for every property.
        check.PictIndexListMake();
        std::int32_t done = 0;
        for (const char* table : tables) {
            const std::shared_ptr<jet::Recordset> properties = db.OpenRecordset(
                "SELECT 物件番号,物件分類,種別,公開オプション FROM " + std::string(table) + " ORDER BY 物件番号");
            for (; !properties->Eof(); properties->MoveNext()) {
                check.number = properties->Fields("物件番号").Value().toLong();
                check.classification = properties->Fields("物件分類").Value().toLong();
                check.option = properties->Fields("公開オプション").Value().toLong();
                check.image.SymbolIndex(properties->Fields("種別").Value().toLong());
                check.ReadRecords();
                bool changed = false;
                // changed is written second, so PictFileSrch still runs for every slot once
                // changed is true.
                for (std::int32_t slot : check.slots) changed = check.PictFileSrch(slot) || changed;
                // Only the table write depends on changed; the file moves have already happened.
                if (changed) check.PhotoDataUpdate();
                ++done;
                UpdateSecondary(done, total);
                ShowDescription(ProgressCountText(total, done));
            }
            properties->Close();
        }
        return true;
    });
}
