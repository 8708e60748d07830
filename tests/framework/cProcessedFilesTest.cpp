#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/cProcessedFiles.h"
#include "support/cGroupItems.h"
#include "support/cSubItems.h"

namespace {

// "folder: path=action/size" per entry, in list order.
std::vector<std::string> Listing(const cProcessedFiles& list) {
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
    EXPECT_FALSE(list.Add("/n/b_jpeg/1/k10p1.jpg", 1, 99));  // first registration stays
    EXPECT_TRUE(list.Add("/n/b_jpeg/1/K10P1.JPG", 1, 30));   // another file on this platform
    EXPECT_TRUE(list.Add("/n/b_jpeg/1/k10p1.jpg ", 1, 40));  // a blank ends this name
    EXPECT_FALSE(list.Add("readme.txt", 1, 1));              // no folder
    EXPECT_TRUE(list.Contains("/n/b_html/a.html"));
    EXPECT_FALSE(list.Contains("/n/b_html/A.html"));
    EXPECT_EQ(Listing(list), (std::vector<std::string>{
                                 "/n/b_jpeg/1: /n/b_jpeg/1/k10p1.jpg=0/10",
                                 "/n/b_jpeg/1: /n/b_jpeg/1/K10P1.JPG=1/30",
                                 "/n/b_jpeg/1: /n/b_jpeg/1/k10p1.jpg =1/40",
                                 "/n/b_html: /n/b_html/a.html=1/20",
                             }));
}
