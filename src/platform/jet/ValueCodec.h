#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/jet/Constants.h"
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
    // What a copy assigns for every field of every row: a value of the column's type (and size,
    // for Text) into a slot that holds that type too (the row before set it), a text no longer than
    // the one held and than the column's size. Done in place without a call but the text's copy;
    // false, changing nothing, for any other value (then Assign or AssignOther decides).
    static bool AssignInPlace(vb::Variant& slot, const vb::Variant& value, int type, long size) {
        switch (type) {
        case dbBoolean: return replaceIf<bool>(slot, value);
        case dbByte: return replaceIf<std::uint8_t>(slot, value);
        case dbInteger: return replaceIf<std::int16_t>(slot, value);
        case dbLong: return replaceIf<std::int32_t>(slot, value);
        case dbSingle: return replaceIf<float>(slot, value);
        case dbDouble: return replaceIf<double>(slot, value);
        case dbCurrency: return replaceIf<vb::Currency>(slot, value);
        case dbDate: {
            const vb::Date* date = value.getIf<vb::Date>();
            return date && vb::Date::InRange(date->serial) && slot.replaceHeld(*date);
        }
        case dbText:
        case dbMemo:
        case dbGUID: {
            const std::string* text = value.getIf<std::string>();
            if (!text || (type == dbText && size > 0 && text->size() > static_cast<size_t>(size))) return false;
            return slot.overwriteText(*text);
        }
        default: return false;
        }
    }
    // Assign for a value AssignInPlace did not take.
    [[gnu::noinline]] static void AssignOther(vb::Variant& slot, const vb::Variant& value, const ColumnMeta& column,
                                              std::string_view where);
    // Column i of the current row read as the Jet type; type 0 infers the type from the value.
    static vb::Variant Read(sqlite3_stmt* st, int i, int type);
    // How a column is decoded, by its Jet type: the row loop dispatches on it in one step.
    enum class Decode : std::uint8_t { Text, Boolean, Byte, Integer, Long, Single, Double, Currency, Date, Bytes, Other };
    static Decode DecodeOf(int type);
    // Where a result column is read to: the slot of the row, and the Jet type (0: inferred from
    // the value) it is decoded as.
    struct ColumnTarget {
        ColumnTarget(int slot = 0, int type = 0) : slot(slot), type(type), decode(DecodeOf(type)) {}
        int slot;
        int type;
        Decode decode;
    };
    // Columns first, first + 1, ... of the current row into row[targets[k].slot] as targets[k].type,
    // reusing the slots' text buffers.
    static void ReadRow(sqlite3_stmt* st, int first, const std::vector<ColumnTarget>& targets,
                        std::vector<vb::Variant>& row);
    // Binds a value in its stored form (texts and byte arrays are bound without a copy: the value
    // must outlive the step).
    static void Bind(sqlite3_stmt* st, int i, const vb::Variant& value);
    // What a parameter of a statement that one writer owns holds since its last binding. SQLite
    // keeps bindings across resets and reads a text or byte array bound without a copy at the step,
    // so BindRow binds a parameter again only when that changes: a number or Null by its value, a
    // text or byte array by where its bytes lie and how many. A date's text is kept here,
    // rewritten in place for another date.
    struct BoundParameter {
        enum class Kind : std::uint8_t { None, Null, Integer, Real, Text, Bytes, Date };
        Kind kind = Kind::None;
        std::int64_t number = 0;  // an integer, or the bits of a real
        const void* bytes = nullptr;
        int size = 0;
        vb::Date date{-1e300};        // no date
        std::array<char, 19> text{};  // "yyyy-mm-dd hh:mm:ss"
    };
    // Binds parameters 1, 2, ... of a row to row[c], or to defaults[c] where useDefault[c], leaving
    // those that hold their value since the last call as they are (bound[c] keeps what each holds,
    // and must outlive the statement's step). Only where SQLite keeps texts as bound (a UTF-8
    // file: it converts them for another encoding) may textsInPlace leave a text bound.
    static void BindRow(sqlite3_stmt* st, const std::vector<vb::Variant>& row, const std::vector<vb::Variant>& defaults,
                        const std::vector<char>& useDefault, std::vector<BoundParameter>& bound, bool textsInPlace);

    static std::string DateText(vb::Date date);
    static bool ParseDateText(std::string_view text, vb::Date& out);
    // A date as the layer writes it, "yyyy-mm-dd hh:mm:ss" of a day and time that exist: read back
    // and written again, the same text.
    static bool IsStoredDateText(std::string_view text);
    // The width Field::Size reports for a type that is not Text.
    static long FixedSize(int type);
    // Number of characters of a UTF-8 text.
    static size_t CharCount(std::string_view text);

private:
    template <class T> static bool replaceIf(vb::Variant& slot, const vb::Variant& value) {
        const T* held = value.getIf<T>();
        return held && slot.replaceHeld(*held);
    }
};

}  // namespace jet::detail
