/*
 * Tests the static slot arithmetic of cImageObject, the paths it builds under a temporary program
 * folder, and its file moves. A kind and order map to a numbered slot, and the slot's folder
 * depends on class, publication and member flags. Slots 0, 3 and 9 always stay in the source
 * folder. The fixture sets every source path before any path call. MovePhotoFiles takes the old
 * and new class and per-slot state vectors, moves the files, and rewrites the drawing file's
 * entries to match.
 */
#include "dbconvert/masters/cImageObject.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/TempFolder.h"
#include "platform/fs/FileSystem.h"
#include "platform/jet/DBEngine.h"
#include "platform/jet/Database.h"
#include "platform/vb/VbError.h"
#include "support/mTextFile.h"

namespace {

// One row of the slot table: a kind and order, and the folder name expected for them, where an
// empty string means no slot.
struct SlotCase {
    std::int16_t kind;
    std::int32_t order;
    std::string slot;
};

TEST(cImageObjectTest, PictureFolderGivesTheSlotOfAKindAndOrder) {
    // Worked rules from the rows: kind 1 keeps orders 1 and 2 and adds 8 otherwise (3 becomes 11,
    // 0 becomes 8). Kind 2 adds 3 to orders 1 to 5 and 7 otherwise (6 becomes 13, -4 becomes 3).
    // Kinds 0, 3, 4 and 5 give fixed slots whatever the order. Kinds 6, -1 and 32767 have none.
    const SlotCase cases[] = {
        {0, 7, "0"},  {1, 1, "1"},   {1, 2, "2"},   {1, 3, "11"},  {1, 4, "12"}, {1, 0, "8"},   {1, 19, "27"},
        {2, 1, "4"},  {2, 5, "8"},   {2, 6, "13"},  {2, 20, "27"}, {2, 21, "28"}, {2, 0, "7"},  {2, -4, "3"},
        {3, 9, "3"},  {4, 7, "9"},   {5, 2, "10"},  {6, 1, ""},    {-1, 1, ""},  {32767, 1, ""},
    };
    for (const SlotCase& c : cases)
        EXPECT_EQ(cImageObject::PictureFolder(c.kind, c.order), c.slot) << c.kind << "," << c.order;
    // An order near the 32-bit maximum must raise vb::VbError instead of returning a folder.
    EXPECT_THROW(cImageObject::PictureFolder(2, 2147483645), vb::VbError);
}

TEST(cImageObjectTest, EverySlotGoesBackToAKindAndOrderOfThatSlot) {
    // Round trip over every slot: the kind and order read back from a slot must name that same
    // slot again.
    for (std::int32_t slot = 0; slot < cImageObject::ControlImageCount(); ++slot)
        EXPECT_EQ(cImageObject::PictureFolder(cImageObject::Photo_GroupGet(slot), cImageObject::Photo_OrderNumber(slot)),
                  std::to_string(slot));
    // Slot 35 lies past the loop's range, yet still reads back as kind 2, order 28. A negative
    // slot also reads back as kind 2.
    EXPECT_EQ(cImageObject::Photo_GroupGet(35), 2);
    EXPECT_EQ(cImageObject::Photo_OrderNumber(35), 28);
    EXPECT_EQ(cImageObject::Photo_GroupGet(-2), 2);
}

// Kinds 1 and 2 carry the order in the name. Kinds 0 and 5 ignore it. An unknown kind gives an
// empty name.
TEST(cImageObjectTest, ImageNumberNameNamesKindsAndOrders) {
    EXPECT_EQ(cImageObject::ImageNumberName(1, 3), "間取3");
    EXPECT_EQ(cImageObject::ImageNumberName(2, 6), "写真6");
    EXPECT_EQ(cImageObject::ImageNumberName(0, 4), "原紙");
    EXPECT_EQ(cImageObject::ImageNumberName(5, 1), "動画");
    EXPECT_EQ(cImageObject::ImageNumberName(7, 1), "");
}

// The object as the image check sets it up, over a temporary program folder.
class ImagePaths : public ::testing::Test {
protected:
    void SetUp() override {
        // Only "B_Jpeg/" ends in a slash, yet every expected path below has single separators, so
        // the joins must cope with either form.
        image.APLSourcePath(app.path());
        image.DRAWSourcePath("B_Draw");
        image.JPEGSourcePath("B_Jpeg/");
        image.HTMLSourcePath("B_Html");
        image.PLANSourcePath("B_plan");
        image.MEMBERSourcePath("B_Html/kaiin");
        // With index 1 the drawing name carries no type letter, as DrawPath below expects.
        image.SymbolIndex(1);
    }
    // Absolute form of a path under the temporary folder, used to build every expected value.
    std::string At(const std::string& relative) const { return app / relative; }

    testutil::TempFolder app;
    cImageObject image;
};

// Inputs to ImagePath: the slot, the property class, whether it is published, and the member
// value.
struct PathCase {
    std::int32_t slot, cls;
    bool up;
    std::int32_t member;
    std::string relative;
};

TEST_F(ImagePaths, ImagePathFollowsThePublicationStateExceptForFixedSlots) {
    // Slot 5 goes to B_Html only for class 0 and published, and any nonzero member value adds
    // kaiin. Class 2 or unpublished falls back to B_Jpeg. Slots 9, 0 and 3 stay in B_Jpeg even
    // when published. Slot 27 follows the same rule as slot 5.
    const PathCase cases[] = {
        {5, 0, true, 0, "B_Html/5/m123p5.jpg"},     {5, 0, true, 1, "B_Html/kaiin/5/m123p5.jpg"},
        {5, 0, true, -1, "B_Html/kaiin/5/m123p5.jpg"}, {5, 0, false, 0, "B_Jpeg/5/m123p5.jpg"},
        {5, 2, true, 0, "B_Jpeg/5/m123p5.jpg"},     {9, 0, true, 0, "B_Jpeg/9/m123p9.jpg"},
        {0, 0, true, 1, "B_Jpeg/0/m123p0.jpg"},     {3, 0, true, 0, "B_Jpeg/3/m123p3.jpg"},
        {27, 0, true, 0, "B_Html/27/m123p27.jpg"},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(image.ImagePath(123, c.slot, c.cls, c.up, c.member), At(c.relative)) << c.relative;
    EXPECT_EQ(image.ImageName(123, 5), "m123p5.jpg");
    // Slot 10 has no numbered folder; it uses the sub-folder a.
    EXPECT_EQ(image.PhotoFolderPath(123, 10, 0, true, 1), At("B_Html/kaiin/a"));
    EXPECT_EQ(image.PhotoFolderPath(123, 4, 1, true, 0), At("B_Jpeg/4"));
    EXPECT_EQ(image.PlanPath(123, 2), At("B_plan/2/m123p2.zch"));
    EXPECT_EQ(image.DrawPath(123), At("B_Draw/m123p3.txt"));
    // Matching names shift slots 15 and 16 down by two, to 13 and 14. Slot 14 keeps its own
    // number.
    EXPECT_EQ(image.MatchImageName(123, 15), "m123p13.jpg");
    EXPECT_EQ(image.MatchImageName(123, 14), "m123p14.jpg");
    EXPECT_EQ(image.MatchImagePath(123, 16, 0, false, 0), At("B_Jpeg/16/m123p14.jpg"));
}

TEST_F(ImagePaths, TypeLettersAndTheirAbsence) {
    // Index 0 adds k, 2 adds t, 3 adds z, and 4 adds i. Index 5 and the unset value -1 add
    // nothing.
    const std::pair<std::int32_t, std::string> letters[] = {{0, "k7p3.txt"}, {2, "t7p3.txt"}, {3, "z7p3.txt"},
                                                            {4, "i7p3.txt"}, {5, "7p3.txt"},  {-1, "7p3.txt"}};
    for (const auto& [index, name] : letters) {
        image.SymbolIndex(index);
        EXPECT_EQ(image.DrawName(7), name);
    }
    cImageObject fresh;
    // A new object starts with index -1, so its drawing name has no letter.
    EXPECT_EQ(fresh.SymbolIndex(), -1);
    EXPECT_EQ(fresh.DrawName(7), "7p3.txt");
}

TEST_F(ImagePaths, CheckTellsAMissingSlotFile) {
    // Check answers true while the slot's file is missing and false once it is there.
    EXPECT_TRUE(image.Check(123, 5, 0, true, 0));
    app.write("B_Html/5/m123p5.jpg", "jpg");
    EXPECT_FALSE(image.Check(123, 5, 0, true, 0));
    // The same file is not seen when the flags point at B_Jpeg, and then no update time is given
    // either.
    EXPECT_TRUE(image.Check(123, 5, 0, false, 0));
    EXPECT_NE(image.GetUpdateTime(123, 5, 0, true, 0), "");
    EXPECT_EQ(image.GetUpdateTime(123, 5, 0, false, 0), "");

    // Slot 3 is the drawing file; matching names are used only by MatchCheck.
    EXPECT_TRUE(image.Check(123, 3, 0, true, 0));
    app.write("B_Draw/m123p3.txt", "[Global]\r\nCount=0\r\n");
    EXPECT_FALSE(image.Check(123, 3, 0, true, 0));
    app.write("B_Jpeg/15/m123p13.jpg", "jpg");
    // The file under the matching name m123p13.jpg is invisible to Check on slot 15, which looks
    // for the slot's own name, but MatchCheck finds it.
    EXPECT_TRUE(image.Check(123, 15, 1, false, 0));
    EXPECT_FALSE(image.MatchCheck(123, 15, 1, false, 0));
}

TEST_F(ImagePaths, MovieBrowsePageAndPanoramaLieInTheSubFolderA) {
    // With no movie present, MoviePath gives only the folder, with a trailing slash.
    EXPECT_EQ(image.MoviePath(123, 0, true, 0), At("B_Html/a/"));
    EXPECT_TRUE(image.Check(123, 10, 0, true, 0));

    app.write("B_Html/a/m123pa.WMV", "movie");
    app.write("B_Html/a/m123pax.html", "page");
    // The movie name is found on disk with its extension as written there.
    EXPECT_EQ(image.MovieName(123, 0, true, 0), "m123pa.WMV");
    EXPECT_EQ(image.MoviePath(123, 0, true, 0), At("B_Html/a/m123pa.WMV"));
    EXPECT_FALSE(image.Check(123, 10, 0, true, 0));
    EXPECT_EQ(image.BrowsePath(123, 0, true, 0), At("B_Html/a/m123pax.html"));
    // The built names take the extension from the source in lower case. Member 1 adds kaiin, and
    // class 1 moves the browse page to B_Jpeg.
    EXPECT_EQ(image.MakeMoviePath("x/clip.MP4", 123, 0, true, 1), At("B_Html/kaiin/a/m123pa.mp4"));
    EXPECT_EQ(image.MakeBrowsePath("x/page.HTM", 123, 1, true, 0), At("B_Jpeg/a/m123pax.htm"));

    EXPECT_FALSE(image.IsGoPanoHTML(123, 0, true, 0));
    app.write("B_Html/a/123gopano/gopano.html", "pano");
    EXPECT_TRUE(image.IsGoPanoHTML(123, 0, true, 0));
    // Once the panorama page exists, MoviePath points to it rather than to the movie file.
    EXPECT_EQ(image.MoviePath(123, 0, true, 0), At("B_Html/a/123gopano/gopano.html"));
}

TEST_F(ImagePaths, MovingAPictureFollowsItsNewStateAndRewritesTheDrawingEntry) {
    app.write("B_Html/5/m123p5.jpg", "five");
    app.write("B_Jpeg/5/m123p5.jpg", "stale");
    app.write("B_Draw/m123p3.txt",
              "[Global]\r\nCount=3\r\n[Object-1]\r\nFile=\r\n[Object-2]\r\nFile=\\B_HTML\\5\\m123p5.jpg\r\n"
              "[Object-3]\r\nFile=B_Html\\5\\m123p5.jpg\r\n");
    const std::vector<bool> published(28, true), hidden(28, false);
    const std::vector<std::int32_t> everyone(28, 0);
    // Moving from class 0 published to class 2 hidden sends the picture to B_Jpeg and replaces the
    // stale copy already there.
    image.MovePhotoFiles(123, 5, 0, 2, published, hidden, everyone, everyone);

    EXPECT_FALSE(fsys::FileExists(At("B_Html/5/m123p5.jpg")));
    EXPECT_EQ(testutil::TempFolder::read(At("B_Jpeg/5/m123p5.jpg")), "five");
    const std::string drawing = testutil::TempFolder::read(At("B_Draw/m123p3.txt"));
    // Object-2's entry, written as \B_HTML\..., is rewritten to the new folder. Object-3's entry
    // keeps its text.
    EXPECT_NE(drawing.find("[Object-2]\r\nFile=B_Jpeg\\5\\m123p5.jpg"), std::string::npos) << drawing;
    EXPECT_NE(drawing.find("[Object-3]\r\nFile=B_Html\\5\\m123p5.jpg"), std::string::npos) << drawing;

    // Fixed slots never move.
    app.write("B_Jpeg/9/m123p9.jpg", "map");
    // Slot 9 stays where it is even when the flags change from hidden to published.
    image.MovePhotoFiles(123, 9, 2, 0, hidden, published, everyone, everyone);
    EXPECT_TRUE(fsys::FileExists(At("B_Jpeg/9/m123p9.jpg")));
}

TEST_F(ImagePaths, MovingTheMovieSlotTakesMovieAndBrowsePage) {
    app.write("B_Jpeg/a/m123pa.Mpg", "movie");
    app.write("B_Jpeg/a/m123pax.htm", "page");
    const std::vector<bool> published(28, true), hidden(28, false);
    const std::vector<std::int32_t> everyone(28, 0), members(28, 1);
    // The member folder is made before the move.
    std::filesystem::create_directories(At("B_Html/kaiin/a"));
    // Slot 10 moves both the movie and its page. The movie's .Mpg extension arrives as .mpg under
    // kaiin, since the new member value is 1.
    image.MovePhotoFiles(123, 10, 3, 0, hidden, published, everyone, members);
    EXPECT_EQ(testutil::TempFolder::read(At("B_Html/kaiin/a/m123pa.mpg")), "movie");
    EXPECT_EQ(testutil::TempFolder::read(At("B_Html/kaiin/a/m123pax.htm")), "page");
    EXPECT_FALSE(fsys::FileExists(At("B_Jpeg/a/m123pa.Mpg")));
}

// A property taken back from closed (3) into handling (0) shows its moved pictures as new; any
// other change of class or publication moves them with the time they had.
TEST_F(ImagePaths, OnlyAPropertyTakenBackFromClosedGetsItsMovedFilesStampedNow) {
    const struct {
        std::int32_t slot, oldClass, newClass;
        bool oldUp, newUp, stamped;
    } cases[] = {
        {5, 3, 0, false, true, true},   {5, 1, 0, false, true, false}, {5, 2, 0, false, true, false},
        {5, 0, 3, true, false, false},  {5, 0, 0, false, true, false}, {5, 0, 1, true, false, false},
        {27, 3, 0, true, true, true},   {27, 1, 0, false, true, false},
        {10, 3, 0, false, true, true},  {10, 2, 0, false, true, false}, {10, 0, 3, true, false, false},
    };
    // A fixed past write time, so a fresh stamp is easy to tell apart.
    const std::int64_t then = 1200000000;  // 2008
    // Mirrors the folder rule of the path tests: only class 0 and published lands in B_Html.
    const auto folder = [](std::int32_t cls, bool up) { return std::string(cls == 0 && up ? "B_Html/" : "B_Jpeg/"); };
    std::filesystem::create_directories(At("B_Html/a"));
    std::filesystem::create_directories(At("B_Jpeg/a"));
    // Each case adds 37, so every case uses its own property number (4124, 4161, ...), and files
    // left by an earlier case cannot clash.
    std::int32_t number = 4087;
    for (const auto& c : cases) {
        number += 37;
        SCOPED_TRACE(::testing::Message() << "slot " << c.slot << ", class " << c.oldClass << " -> " << c.newClass);
        const std::string prefix = "m" + std::to_string(number) + "p";
        std::vector<std::string> names;  // below the picture folder
        if (c.slot == 10)
            names = {"a/" + prefix + "a.mpg", "a/" + prefix + "ax.htm"};
        else
            names = {std::to_string(c.slot) + "/" + prefix + std::to_string(c.slot) + ".jpg"};
        // Each file holds its own relative name as content, so the read after the move proves that
        // the right file arrived.
        for (const auto& name : names) fsys::SetLastWriteTime(app.write(folder(c.oldClass, c.oldUp) + name, name), then);
        std::vector<bool> oldUp(28, c.oldUp), newUp(28, c.newUp);
        const std::vector<std::int32_t> everyone(28, 0);
        image.MovePhotoFiles(number, c.slot, c.oldClass, c.newClass, oldUp, newUp, everyone, everyone);
        for (const auto& name : names) {
            const std::string moved = At(folder(c.newClass, c.newUp) + name);
            ASSERT_EQ(testutil::TempFolder::read(moved), name) << moved;
            EXPECT_FALSE(fsys::FileExists(At(folder(c.oldClass, c.oldUp) + name)));
            const std::int64_t time = fsys::LastWriteTime(moved);
            if (c.stamped)
                EXPECT_GT(time, then + 86400 * 365) << name;
            else
                EXPECT_EQ(time, then) << name;
        }
    }
}

TEST_F(ImagePaths, FixMovieAlbumParamNamesTheMovieInThePage) {
    app.write("B_Html/a/m123pa.$1", "movie");
    const std::string page = app.write("B_Html/a/m123pax.htm",
                                       "<object>\n<PARAM NAME = 'album' VALUE=\"old.wmv\" >\n"
                                       "<param name=\"Other\" value=\"x\">\n</object>");
    // The album parameter is rewritten to canonical case and quoting, naming the movie file found
    // in the folder. The other parameter is left as it was.
    image.FixMovieAlbumParam(123, 0, true, page, 0);
    EXPECT_EQ(mTextFile::ReadAnsi(page),
              "<object>\n<param name=\"Album\" value=\"m123pa.$1\">\n<param name=\"Other\" value=\"x\">\n</object>");
}

TEST(cImageObjectTest, KokaiReturnTellsWhichAudiencesHavePictures) {
    testutil::TempFolder folder;
    auto db = jet::DBEngine::Instance().CreateDatabase(folder / "db.mdb");
    db->Execute("CREATE TABLE 画像マスタ (ID COUNTER, 物件番号 LONG, 画像公開 SHORT)");
    db->Execute("INSERT INTO 画像マスタ (物件番号,画像公開) VALUES (1,0)");
    db->Execute("INSERT INTO 画像マスタ (物件番号,画像公開) VALUES (2,1)");
    db->Execute("INSERT INTO 画像マスタ (物件番号,画像公開) VALUES (2,0)");
    // Both flags start true, so the first call must also clear members.
    bool normal = true, members = true;
    // Property 1 has only a row with 0, which sets normal. Property 2 has rows with 0 and 1, which
    // set both flags.
    cImageObject::Photo_KokaiReturn(*db, 1, normal, members);
    EXPECT_TRUE(normal);
    EXPECT_FALSE(members);
    cImageObject::Photo_KokaiReturn(*db, 2, normal, members);
    EXPECT_TRUE(normal && members);
    db->Execute("DROP TABLE 画像マスタ");
    // With the table gone, the call clears both flags instead of throwing.
    cImageObject::Photo_KokaiReturn(*db, 2, normal, members);
    EXPECT_FALSE(normal || members);
    db->Close();
}

}  // namespace
