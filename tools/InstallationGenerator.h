#pragma once
#include <string>
#include <vector>

namespace installgen {

// Writes the installations that tests, the demo and the benchmarks convert: an old installation
// (version 6) and a new program folder (version 7) as it stands before a conversion. The same
// size gives the same content on every run.
class InstallationGenerator {
public:
    // What an old installation holds, for the callers' checks.
    struct OldSummary {
        int properties = 0;
        // Properties per 物件分類 0..3, then those without a classification.
        std::vector<int> classCounts;
        int customers = 0;  // rows of the base customer table
    };

    // Relative paths of the databases.
    static constexpr const char* kOldMainDb = "b_db/B6VnDB.mdb";
    static constexpr const char* kOldMailDb = "b_db/B6VnMailDB.mdb";
    static constexpr const char* kNewMainDb = "B_db/B7VnDB.mdb";
    static constexpr const char* kNewMailDb = "B_db/B7VnMailDB.mdb";
    static constexpr const char* kConvertDb = "B_db/ConvertDB.mdb";

    // `size` scales the rows and files of the old installation (1: small and fast).
    // `historyMegabytes` grows the base customer table of the old main database to about that many
    // megabytes with long service histories (0: short ones), the one large table of a shop that has
    // kept every visit for years.
    explicit InstallationGenerator(int size = 1, int historyMegabytes = 0);

    // The folders are created as needed; they must not hold the databases yet.
    OldSummary WriteOld(const std::string& folder) const;
    void WriteNew(const std::string& folder) const;
    // The four databases of the older product generation (versions 11 and 12), in folder/B_db.
    void WriteOlderGeneration(const std::string& folder) const;

private:
    int size_;
    int historyMegabytes_;
};

}  // namespace installgen
