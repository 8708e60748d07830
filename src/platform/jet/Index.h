#pragma once
#include <memory>
#include <string>

#include "platform/jet/Fields.h"

namespace jet {

// An index of a table. Primary implies Unique and refuses Null keys (3058); a unique index refuses
// duplicates at Update (3022). Text keys compare without regard to case.
class Index {
public:
    explicit Index(std::string name = {});

    const std::string& Name() const { return name_; }
    void SetName(std::string name);
    bool Primary() const { return primary_; }
    void SetPrimary(bool primary);
    bool Unique() const { return unique_ || primary_; }
    void SetUnique(bool unique);
    bool Required() const { return required_ || primary_; }
    void SetRequired(bool required);
    bool IgnoreNulls() const { return ignoreNulls_; }
    void SetIgnoreNulls(bool ignore);
    bool Foreign() const { return false; }

    // The key columns in order; a field's Attributes hold dbDescending for a descending column.
    jet::Fields& Fields() { return fields_; }
    const jet::Fields& Fields() const { return fields_; }
    std::shared_ptr<Field> CreateField(std::string name, int type = 0, long size = 0) const;

private:
    friend class Indexes;
    friend class TableDef;
    void requireDetached() const;

    std::string name_;
    bool primary_ = false, unique_ = false, required_ = false, ignoreNulls_ = false;
    jet::Fields fields_;
    bool stored_ = false;  // stored indexes are changed by deleting and appending again
};

}  // namespace jet
