/*
 * Checks a list of processed files. Each accepted path is grouped under its folder, groups keep
 * the order in which their folders first appear, and files keep the order in which they were
 * added. A path already present, or one without a folder, is refused, and lookups match exact
 * names only. Listing flattens the groups into strings so the whole content compares in one
 * assertion. The mProcessedFiles helpers are checked for visiting and summing only the entries
 * with action 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/cProcessedFiles.h"
#include "framework/mProcessedFiles.h"
#include "platform/vb/VbError.h"
#include "support/cGroupItems.h"
#include "support/cSubItems.h"

namespace {

// "folder: path=action/size" per entry, in list order.
std::vector<std::string> Listing(const cProcessedFiles& list) {
    // Walks the groups in list order and each group's files in their own order, so the result
    // shows both orders at once; the value is printed through text(), so 10 appears as "10".
    std::vector<std::string> out;
    for (const auto& group : list.Items())
        for (const auto& file : *group->cSubItems())
            out.push_back(group->Name() + ": " + file->Name() + "=" + std::to_string(file->Action()) + "/" +
                          file->Value().text());
    return out;
}

}  // namespace

TEST(ProcessedFileList, KeepsFirstRegistrationAndOrderAndComparesNamesExactly) {
    cProcessedFiles list;
    EXPECT_TRUE(list.Add("/n/b_jpeg/1/k10p1.jpg", 0, 10));
    EXPECT_TRUE(list.Add("/n/b_html/a.html", 1, 20));
    // The refused second Add leaves action 0 and value 10 in place, as the listing below shows.
    EXPECT_FALSE(list.Add("/n/b_jpeg/1/k10p1.jpg", 1, 99));  // first registration stays
    EXPECT_TRUE(list.Add("/n/b_jpeg/1/K10P1.JPG", 1, 30));   // another file on this platform
    EXPECT_TRUE(list.Add("/n/b_jpeg/1/k10p1.jpg ", 1, 40));  // a blank ends this name
    EXPECT_FALSE(list.Add("readme.txt", 1, 1));              // no folder
    EXPECT_TRUE(list.Contains("/n/b_html/a.html"));
    EXPECT_FALSE(list.Contains("/n/b_html/A.html"));
    // All three k10p1 variants share the folder /n/b_jpeg/1, which is listed first because its
    // first file came first, even though a.html was added between them.
    EXPECT_EQ(Listing(list), (std::vector<std::string>{
                                 "/n/b_jpeg/1: /n/b_jpeg/1/k10p1.jpg=0/10",
                                 "/n/b_jpeg/1: /n/b_jpeg/1/K10P1.JPG=1/30",
                                 "/n/b_jpeg/1: /n/b_jpeg/1/k10p1.jpg =1/40",
                                 "/n/b_html: /n/b_html/a.html=1/20",
                             }));
}

TEST(ProcessedFileList, FindsEveryPathAmongThousandsAndKeepsEachFolderInOrder) {
    // Folders come back interleaved, with uneven numbers of files, so the indexes grow several
    // times while entries of one folder are spread over the whole list.
    cProcessedFiles list;
    std::vector<std::string> added;
    // Path i goes to folder (i % 7) * 13, so folder k*13 receives i = k, k+7, k+14 and so on; the
    // action is 0 when i is divisible by 3, and the value is i.
    for (int i = 0; i < 5000; ++i) {
        const std::string path = "/n/b_jpeg/" + std::to_string(i % 7 * 13) + "/k" + std::to_string(i) + ".jpg";
        ASSERT_TRUE(list.Add(path, i % 3 == 0 ? 0 : 1, i));
        added.push_back(path);
    }
    // A second Add of any known path must be refused, whatever its action and value.
    for (const auto& path : added) ASSERT_FALSE(list.Add(path, 1, -1)) << path;
    for (const auto& path : added) {
        ASSERT_TRUE(list.Contains(path)) << path;
        // Appending a blank or dropping the last character must miss, so lookups match whole names
        // only.
        ASSERT_FALSE(list.Contains(path + " ")) << path;
        ASSERT_FALSE(list.Contains(path.substr(0, path.size() - 1))) << path;
    }
    // Folder names, with or without a trailing separator, are not entries themselves.
    EXPECT_FALSE(list.Contains("/n/b_jpeg/0"));
    EXPECT_FALSE(list.Contains("/n/b_jpeg/0/"));
    EXPECT_EQ(list.Items().Count(), 7);

    int folderNumber = 0;
    for (const auto& group : list.Items()) {
        const std::string folder = "/n/b_jpeg/" + std::to_string(folderNumber * 13);
        EXPECT_EQ(group->Name(), folder);
        int expected = folderNumber;
        for (const auto& file : *group->cSubItems()) {
            ASSERT_EQ(file->Name(), folder + "/k" + std::to_string(expected) + ".jpg");
            EXPECT_EQ(file->Action(), expected % 3 == 0 ? 0 : 1);
            EXPECT_EQ(file->Value().toDouble(), expected);
            expected += 7;
        }
        // Worked count: folder 0 holds i = 0, 7, ..., 4998, which is (5000 - 0 + 6) / 7 = 715
        // files; folder 6 holds i = 6 ... 4999, which is 5000 / 7 = 714.
        EXPECT_EQ(group->cSubItems()->Count(), (5000 - folderNumber + 6) / 7);
        // Positions are one-based here: Item(1) is file k, Item(2) is k + 7, so Item(3) is k + 14.
        EXPECT_EQ(group->cSubItems()->Item(3)->Name(), folder + "/k" + std::to_string(folderNumber + 14) + ".jpg");
        ++folderNumber;
    }
}

TEST(ProcessedFileList, PathsWithoutAFolderAreLeftOutAndPositionsOutsideRaise) {
    cProcessedFiles list;
    EXPECT_FALSE(list.Add("", 1, 1));
    EXPECT_FALSE(list.Add("/top", 1, 1));  // the root is no folder of a file
    EXPECT_TRUE(list.Add("/p/q/", 1, 2));  // a name ending in a separator stays as it was given
    EXPECT_TRUE(list.Add("/p/q", 1, 3));
    EXPECT_TRUE(list.Add("rel/a b", 1, 4));
    // The expected listing shows the folder as everything before the last '/', so /p/q/ falls
    // under /p/q, /p/q under /p, and the relative rel/a b under rel.
    EXPECT_EQ(Listing(list), (std::vector<std::string>{"/p/q: /p/q/=1/2", "/p: /p/q=1/3", "rel: rel/a b=1/4"}));
    EXPECT_TRUE(list.Contains("/p/q/"));
    EXPECT_FALSE(list.Contains("/top"));
    // The first group, /p/q, holds one file, so with one-based positions 0, 2 and -1 are all
    // outside, and each must raise error number 9.
    const auto files = (*list.Items().begin())->cSubItems();
    for (const int position : {0, 2, -1}) {
        try {
            files->Item(position);
            ADD_FAILURE() << position;
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.Number(), 9) << position;
        }
    }
}

TEST(ProcessedFileList, TotalsCountOnlyTheFilesHandled) {
    cProcessedFiles list;
    list.Add("/n/a/1.jpg", 1, 1000);
    list.Add("/n/b/2.jpg", 0, 50);  // examined and left as it was
    list.Add("/n/a/3.jpg", 1, 2500.0);
    std::vector<std::string> visited;
    // Only entries with action 1 are visited, in list order, so /n/b/2.jpg with action 0 is
    // skipped.
    mProcessedFiles::ForEachProcessed(list, [&](const cProcessedFiles::File& file) { visited.push_back(file.Name()); });
    EXPECT_EQ(visited, (std::vector<std::string>{"/n/a/1.jpg", "/n/a/3.jpg"}));
    const auto totals = mProcessedFiles::Sum(list);
    EXPECT_EQ(totals.count, 2);
    // Worked sum over the same entries: 1000 + 2500 = 3500 bytes from two files; the 50 of the
    // action-0 entry is left out.
    EXPECT_EQ(totals.bytes, 3500);
}
