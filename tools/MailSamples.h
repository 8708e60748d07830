#pragma once
#include <string>
#include <vector>

#include "DatabaseBuilder.h"

namespace installgen {

// The old mail database: accounts, the numbered per-user families of mail folders, message ids
// and sorting rules (with gaps in the numbering), and the junk and download-ban lists.
class MailSamples {
public:
    MailSamples(DatabaseBuilder& db, int size) : db_(db), size_(size) {}

    void Write();

private:
    void WriteFolder(const std::string& table, int count, int account);
    void WriteMessageIds(const std::string& table, int count, int account);
    void WriteRules(const std::string& table, int count);

    DatabaseBuilder& db_;
    int size_;
};

}  // namespace installgen
