#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vb/VbError.h"
#include "support/cFileSelection.h"

TEST(FileSelection, KeepsNamesAndTagsInOrderWhetherOrNotTheTagEndsThePath) {
    cFileSelection files;
    files.Add("/old/B6/b_jpeg/1/k1.jpg", "b_jpeg/1/k1.jpg");       // a captured tail
    files.Add("/old/B6/b_html/x.html", "");                         // nothing captured
    files.Add("/old/B6/b_mail2/a/b.eml", "b_mail2b.eml");           // groups joined: a text of its own
    files.Add("/old/B6/b_jpeg/k\\xFF.jpg ", "b_jpeg/k\\xFF.jpg ");  // a blank ends the name
    files.Add("/old/B6/b_log/l.log", "/old/B6/b_log/l.log");        // the whole path
    std::vector<std::string> listed;
    for (const auto& file : files) listed.push_back(file->Tag() + " <- " + file->Name());
    EXPECT_EQ(listed, (std::vector<std::string>{
                          "b_jpeg/1/k1.jpg <- /old/B6/b_jpeg/1/k1.jpg",
                          " <- /old/B6/b_html/x.html",
                          "b_mail2b.eml <- /old/B6/b_mail2/a/b.eml",
                          "b_jpeg/k\\xFF.jpg  <- /old/B6/b_jpeg/k\\xFF.jpg ",
                          "/old/B6/b_log/l.log <- /old/B6/b_log/l.log",
                      }));
    EXPECT_EQ(files.Count(), 5);
    EXPECT_EQ(files.Item(3)->Tag(), "b_mail2b.eml");
    EXPECT_EQ(files.Item(5)->NameView(), "/old/B6/b_log/l.log");
    for (const int position : {0, 6}) {
        try {
            files.Item(position);
            ADD_FAILURE() << position;
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.Number(), 9) << position;
        }
    }
}
