#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "DatabaseBuilder.h"
#include "PropertySamples.h"

namespace installgen {

// The customer side of an old main database: the numbered per-user families of customers, their
// wishes, sent lists and schedules (with gaps in the numbering and a decoy table whose name only
// begins like the family), mail templates, step-mail delivery lists, dated histories, the work
// tables and the row of next numbers.
class CustomerSamples {
public:
    // `historyBytes`: about how much the service histories of the base customer table hold in all
    // (0: a short one each).
    CustomerSamples(DatabaseBuilder& db, int size, const PropertySamples& properties, std::int64_t historyBytes = 0);

    void Write();

    // Suffixes of the members of the customer, wish and sent-list families ("" is the base).
    static const std::vector<std::string>& MemberSuffixes();
    int CustomerCount(const std::string& suffix) const;

private:
    void WriteCustomers(const std::string& table, int count, int firstNumber, std::int64_t historyBytes = 0);
    void WriteWishes(const std::string& table, int count);
    void WriteSentList(const std::string& table, int count);
    void WriteSchedules(const std::string& table, int count);
    void WriteSignatures(const std::string& table, int count);
    void WriteDeliveries();
    void WriteDatedTables();
    void WriteWorkTables();
    void WriteNextNumbers();

    DatabaseBuilder& db_;
    int size_;
    const PropertySamples& properties_;
    std::int64_t historyBytes_;
};

}  // namespace installgen
