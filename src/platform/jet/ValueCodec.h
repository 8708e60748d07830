#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/jet/TableMeta.h"
#include "platform/vb/Variant.h"

struct sqlite3_stmt;

namespace jet::detail {

// Values between the program (Variants) and SQLite's storage: Booleans as -1/0, dates as ISO-8601
// text "yyyy-mm-dd hh:mm:ss", Currency as a real number, texts as UTF-8.
class ValueCodec {
public:
    // The value as the column keeps it, by Jet's conversion rules: 3421 when it cannot be
    // converted, 3349 when a number does not fit, 3163 when a text is longer than the column.
    // `where` names the field in error texts.
    static vb::Variant ToColumn(const vb::Variant& value, const ColumnMeta& column, std::string_view where);
    // The same into an existing slot (its text buffer is reused); on an error the slot keeps its value.
    static void Assign(vb::Variant& slot, const vb::Variant& value, const ColumnMeta& column, std::string_view where);
    // Column i of the current row read as the Jet type; type 0 infers the type from the value.
    static vb::Variant Read(sqlite3_stmt* st, int i, int type);
    // Columns first, first + 1, ... of the current row into row[slots[k]] as types[k], reusing the
    // slots' text buffers.
    static void ReadRow(sqlite3_stmt* st, int first, const std::vector<int>& slots, const std::vector<int>& types,
                        std::vector<vb::Variant>& row);
    // Binds a value in its stored form (texts and byte arrays are bound without a copy: the value
    // must outlive the step).
    static void Bind(sqlite3_stmt* st, int i, const vb::Variant& value);
    // As Bind; a date's text is written to dateText, which must outlive the statement's step.
    using DateTextBuffer = std::array<char, 20>;
    static void Bind(sqlite3_stmt* st, int i, const vb::Variant& value, DateTextBuffer& dateText);

    static std::string DateText(vb::Date date);
    static bool ParseDateText(std::string_view text, vb::Date& out);
    // The width Field::Size reports for a type that is not Text.
    static long FixedSize(int type);
    // Number of characters of a UTF-8 text.
    static size_t CharCount(std::string_view text);
};

}  // namespace jet::detail
