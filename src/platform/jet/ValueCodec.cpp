#include "platform/jet/ValueCodec.h"

#include <sqlite3.h>

#include <bit>
#include <cstring>
#include <limits>

#include "platform/jet/JetError.h"
#include "platform/vb/VbError.h"

namespace jet::detail {
namespace {

// "00", "01", ... "99": two digits are copied at once instead of divided out.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int v = 0; v < 100; ++v) {
        pairs[static_cast<size_t>(2 * v)] = static_cast<char>('0' + v / 10);
        pairs[static_cast<size_t>(2 * v + 1)] = static_cast<char>('0' + v % 10);
    }
    return pairs;
}();

// Writes "yyyy-mm-dd hh:mm:ss" (by hand: dates are on the path of every row copied).
size_t dateChars(vb::Date date, char* out) {
    int y, m, d, h, n, s;
    date.toParts(y, m, d, h, n, s);  // every part is below 100 but the year, of 100..9999
    auto two = [&](size_t at, int v) { std::memcpy(out + at, &kDigitPairs[static_cast<size_t>(2 * v)], 2); };
    two(0, y / 100);
    two(2, y % 100);
    out[4] = out[7] = '-';
    two(5, m);
    two(8, d);
    out[10] = ' ';
    two(11, h);
    out[13] = out[16] = ':';
    two(14, n);
    two(17, s);
    return 19;
}

// The stored text of dates met lately, by date: a copy reads a date's text and soon binds the same
// date, which then is not formatted again, and a row that holds the date of the row before is not
// parsed again. A text is kept only where the date formats back to it (a day the month has).
struct RecentDateText {
    double serial = std::numeric_limits<double>::quiet_NaN();  // equals no date: empty
    std::array<char, 19> text{};
};
thread_local std::array<RecentDateText, 64> recentDates;

RecentDateText& recentFor(vb::Date date) {
    return recentDates[(std::bit_cast<std::uint64_t>(date.serial) * 0x9E3779B97F4A7C15ull) >> 58];
}


// The number two digits at pos write, -1 when either is not a digit.
int twoDigits(std::string_view s, size_t pos) {
    const unsigned high = static_cast<unsigned>(s[pos] - '0'), low = static_cast<unsigned>(s[pos + 1] - '0');
    return high <= 9 && low <= 9 ? static_cast<int>(high * 10 + low) : -1;
}

// The parts of a text in the stored form "yyyy-mm-dd hh:mm:ss", a day up to 31 in any month.
struct StoredDate {
    int y, m, d, h, n, s;
};
bool storedDateParts(std::string_view t, StoredDate& p) {
    if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':') return false;
    const int century = twoDigits(t, 0), year = twoDigits(t, 2);
    p = {century < 0 || year < 0 ? -1 : century * 100 + year, twoDigits(t, 5), twoDigits(t, 8),
         twoDigits(t, 11), twoDigits(t, 14), twoDigits(t, 17)};
    return p.y >= 100 && p.m >= 1 && p.m <= 12 && p.d >= 1 && p.d <= 31 && p.h >= 0 && p.h < 24 && p.n >= 0 &&
           p.n < 60 && p.s >= 0 && p.s < 60;
}

// Whether the day is one its month has: a later day is read as a day of the next month, and
// written again is another text.
bool dayInMonth(const StoredDate& p) {
    if (p.d <= 28) return true;
    const bool leap = p.y % 4 == 0 && (p.y % 100 != 0 || p.y % 400 == 0);
    const int last = p.m == 2 ? 28 + leap : 30 + ((p.m + (p.m >> 3)) & 1);
    return p.d <= last;
}

// A value of another storage class than its column's type, or of a computed column (type 0).
[[gnu::noinline]] void readByStorage(vb::Variant& slot, sqlite3_value* value, int storage, int type) {
    switch (storage) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_value_int64(value);
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
            return slot.set(static_cast<std::int32_t>(v));
        return slot.set(static_cast<double>(v));
    }
    case SQLITE_FLOAT: return slot.set(sqlite3_value_double(value));
    case SQLITE_BLOB: {
        const auto* p = static_cast<const std::uint8_t*>(sqlite3_value_blob(value));
        return slot.set(vb::Bytes(p, p + sqlite3_value_bytes(value)));
    }
    default: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(value));
        const std::string_view text(p, static_cast<size_t>(sqlite3_value_bytes(value)));
        // A computed column over dates (MAX of a date column, say) gives the stored date form.
        vb::Date d;
        if (type == 0 && text.size() == 19 && text[4] == '-' && text[10] == ' ' && ValueCodec::ParseDateText(text, d))
            return slot.set(d);
        return slot.assignText(text);
    }
    }
}

[[gnu::noinline]] void readDate(vb::Variant& slot, sqlite3_value* value, int storage) {
    if (storage == SQLITE_TEXT) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(value));
        const auto size = static_cast<size_t>(sqlite3_value_bytes(value));
        if (const vb::Date* held = slot.getIf<vb::Date>(); held && size == 19) {
            const RecentDateText& recent = recentFor(*held);
            if (recent.serial == held->serial && std::memcmp(recent.text.data(), p, 19) == 0) return;  // unchanged
        }
        vb::Date d;
        if (ValueCodec::ParseDateText(std::string_view(p, size), d)) return slot.set(d);
        return slot.assignText(p);
    }
    // A number no date can be (written by SQL from another column) stays a number.
    if (const double serial = sqlite3_value_double(value); vb::Date::InRange(serial)) return slot.set(vb::Date{serial});
    return slot.set(sqlite3_value_double(value));
}

[[gnu::noinline]] void readBytes(vb::Variant& slot, sqlite3_value* value) {
    const auto* p = static_cast<const std::uint8_t*>(sqlite3_value_blob(value));
    slot.set(vb::Bytes(p, p + sqlite3_value_bytes(value)));
}

// Decodes a stored value into the slot as the Jet type (type 0: as its storage class tells),
// reusing the slot's text buffer. The pairs of type and storage class that rows hold are decoded
// here, inline in the row loop; dates, byte arrays and values of another class out of line.
inline void readInto(vb::Variant& slot, sqlite3_value* value, int storage, const ValueCodec::ColumnTarget& as) {
    using Decode = ValueCodec::Decode;
    if (storage == SQLITE_NULL) {
        if (as.decode == Decode::Boolean) return slot.set(false);
        return slot.set(vb::Null);
    }
    switch (as.decode) {
    case Decode::Text:
        if (storage == SQLITE_TEXT) {
            const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(value));
            return slot.assignText(std::string_view(p, static_cast<size_t>(sqlite3_value_bytes(value))));
        }
        break;
    case Decode::Boolean: return slot.set(sqlite3_value_int64(value) != 0);
    case Decode::Byte:
    case Decode::Integer:
    case Decode::Long:
        if (storage == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_value_int64(value);
            if (as.decode == Decode::Long && v == static_cast<std::int32_t>(v)) return slot.set(static_cast<std::int32_t>(v));
            if (as.decode == Decode::Integer && v == static_cast<std::int16_t>(v)) return slot.set(static_cast<std::int16_t>(v));
            if (as.decode == Decode::Byte && v == static_cast<std::uint8_t>(v)) return slot.set(static_cast<std::uint8_t>(v));
            return slot.set(static_cast<double>(v));
        }
        break;
    case Decode::Single: return slot.set(static_cast<float>(sqlite3_value_double(value)));
    case Decode::Double: return slot.set(sqlite3_value_double(value));
    case Decode::Currency: return slot.set(vb::Currency::fromDouble(sqlite3_value_double(value)));
    case Decode::Date: return readDate(slot, value, storage);
    case Decode::Bytes: return readBytes(slot, value);
    case Decode::Other: break;
    }
    readByStorage(slot, value, storage, as.type);
}

// 3163 for a text longer than the column's size.
void checkSize(std::string_view text, const ColumnMeta& column, std::string_view where) {
    // A text has no more characters than bytes: only a long one is counted.
    if (column.type == dbText && column.size > 0 && text.size() > static_cast<size_t>(column.size) &&
        ValueCodec::CharCount(text) > static_cast<size_t>(column.size))
        RaiseJet(errors::FieldTooSmall, "DAO.Field", where);
}

template <class T> bool copyIf(vb::Variant& slot, const vb::Variant& v) {
    const T* held = v.getIf<T>();
    if (held) slot.set(*held);
    return held != nullptr;
}

// Runs a conversion of the runtime; its error becomes the engine's: 3349 for a number out of
// range, 3421 for anything else.
template <class F> auto converting(std::string_view where, F convert) -> decltype(convert()) {
    try {
        return convert();
    } catch (const vb::VbError& e) {
        if (e.Number() == vb::err::Overflow) RaiseJet(errors::NumericOverflow, "DAO.Field", where);
        RaiseJet(errors::ConversionError, "DAO.Field", where);
    }
}

// Null, Empty or a value of another type than the column's, converted straight into the slot.
[[gnu::noinline]] void assignConverted(vb::Variant& slot, const vb::Variant& value, const ColumnMeta& column,
                                       std::string_view where) {
    if (value.IsNull() || value.IsEmpty()) {
        if (column.type == dbBoolean) slot = false;  // a Yes/No column has no Null
        else slot = vb::Null;
        return;
    }
    switch (column.type) {
    case dbBoolean: return slot.set(converting(where, [&] { return value.toBool(); }));
    case dbByte: return slot.set(converting(where, [&] { return value.toByte(); }));
    case dbInteger: return slot.set(converting(where, [&] { return value.toInteger(); }));
    case dbLong: return slot.set(converting(where, [&] { return value.toLong(); }));
    case dbSingle: return slot.set(converting(where, [&] { return value.toSingle(); }));
    case dbDouble: return slot.set(converting(where, [&] { return value.toDouble(); }));
    case dbCurrency: return slot.set(converting(where, [&] { return value.toCurrency(); }));
    case dbDate: return slot.set(converting(where, [&] { return value.toDate(); }));
    case dbBinary:
    case dbLongBinary: {
        if (value.holds<vb::Bytes>()) {
            slot = value;
            return;
        }
        if (!value.IsString()) RaiseJet(errors::ConversionError, "DAO.Field", where);
        const std::string& s = value.get<std::string>();
        slot = vb::Bytes(s.begin(), s.end());
        return;
    }
    default: {  // Text, Memo, GUID
        std::string text = value.IsString() ? value.get<std::string>() : converting(where, [&] { return value.toString(); });
        checkSize(text, column, where);
        slot = std::move(text);
    }
    }
}

}  // namespace

void ValueCodec::Assign(vb::Variant& slot, const vb::Variant& value, const ColumnMeta& column, std::string_view where) {
    if (!AssignInPlace(slot, value, column.type, column.size)) AssignOther(slot, value, column, where);
}

void ValueCodec::AssignOther(vb::Variant& slot, const vb::Variant& value, const ColumnMeta& column,
                             std::string_view where) {
    // A value that already has the column's type is copied into the slot; the rest is converted.
    switch (column.type) {
    case dbBoolean: if (copyIf<bool>(slot, value)) return; break;
    case dbByte: if (copyIf<std::uint8_t>(slot, value)) return; break;
    case dbInteger: if (copyIf<std::int16_t>(slot, value)) return; break;
    case dbLong: if (copyIf<std::int32_t>(slot, value)) return; break;
    case dbSingle: if (copyIf<float>(slot, value)) return; break;
    case dbDouble: if (copyIf<double>(slot, value)) return; break;
    case dbCurrency: if (copyIf<vb::Currency>(slot, value)) return; break;
    case dbDate:
        if (const vb::Date* date = value.getIf<vb::Date>()) {
            if (!vb::Date::InRange(date->serial)) RaiseJet(errors::NumericOverflow, "DAO.Field", where);
            return slot.set(*date);
        }
        break;
    case dbBinary:
    case dbLongBinary:
        if (value.holds<vb::Bytes>()) {
            slot = value;
            return;
        }
        break;
    default:
        if (const std::string* text = value.getIf<std::string>()) {
            checkSize(*text, column, where);
            return slot.assignText(*text);
        }
        break;
    }
    assignConverted(slot, value, column, where);
}

vb::Variant ValueCodec::ToColumn(const vb::Variant& value, const ColumnMeta& column, std::string_view where) {
    vb::Variant out;
    Assign(out, value, column, where);
    return out;
}

namespace {

inline void readColumn(vb::Variant& slot, sqlite3_stmt* st, int i, const ValueCodec::ColumnTarget& as) {
    // One value handle instead of a column call per property of the value.
    sqlite3_value* value = sqlite3_column_value(st, i);
    readInto(slot, value, sqlite3_value_type(value), as);
}

}  // namespace

vb::Variant ValueCodec::Read(sqlite3_stmt* st, int i, int type) {
    vb::Variant out;
    readColumn(out, st, i, ColumnTarget(0, type));
    return out;
}

void ValueCodec::ReadRow(sqlite3_stmt* st, int first, const std::vector<ColumnTarget>& targets,
                         std::vector<vb::Variant>& row) {
    vb::Variant* out = row.data();
    int i = first;
    for (const ColumnTarget& t : targets) readColumn(out[t.slot], st, i++, t);
}

namespace {

using Bound = ValueCodec::BoundParameter;

// What the parameter holds after a binding that answered rc: nothing known after a failure.
void remember(Bound& last, int rc, Bound::Kind kind) { last.kind = rc == SQLITE_OK ? kind : Bound::Kind::None; }

inline void bindInteger(sqlite3_stmt* st, int i, std::int64_t v, Bound& last) {
    if (last.kind == Bound::Kind::Integer && last.number == v) return;
    last.number = v;
    remember(last, sqlite3_bind_int64(st, i, v), Bound::Kind::Integer);
}

inline void bindReal(sqlite3_stmt* st, int i, double v, Bound& last) {
    const auto bits = std::bit_cast<std::int64_t>(v);  // -0.0 is not 0.0
    if (last.kind == Bound::Kind::Real && last.number == bits) return;
    last.number = bits;
    remember(last, sqlite3_bind_double(st, i, v), Bound::Kind::Real);
}

// Texts and byte arrays are bound without a copy: the value must outlive the step.
inline void bindBytes(sqlite3_stmt* st, int i, Bound::Kind kind, const void* p, std::size_t n, Bound& last,
                      bool inPlace) {
    const int size = static_cast<int>(n);
    if (last.kind == kind && last.bytes == p && last.size == size) return;
    last.bytes = p;
    last.size = size;
    const int rc = kind == Bound::Kind::Text ? sqlite3_bind_text(st, i, static_cast<const char*>(p), size, SQLITE_STATIC)
                                             : sqlite3_bind_blob(st, i, p, size, SQLITE_STATIC);
    remember(last, rc, inPlace ? kind : Bound::Kind::None);
}

// A date's text is written to last.text (unless it holds that date) and bound as dateLifetime
// says. Out of line, so that every other bind stays a short inline path.
[[gnu::noinline]] void bindDate(sqlite3_stmt* st, int i, vb::Date date, Bound& last,
                                sqlite3_destructor_type dateLifetime, bool inPlace) {
    if (!(last.date == date)) {
        if (const RecentDateText& recent = recentFor(date); recent.serial == date.serial) last.text = recent.text;
        else dateChars(date, last.text.data());
        last.date = date;
    }
    if (last.kind == Bound::Kind::Date) return;  // SQLite reads last.text at the step
    remember(last, sqlite3_bind_text(st, i, last.text.data(), static_cast<int>(last.text.size()), dateLifetime),
             inPlace ? Bound::Kind::Date : Bound::Kind::None);
}

// Binds a value in its stored form unless `last` shows that the parameter holds it.
inline void bind(sqlite3_stmt* st, int i, const vb::Variant& v, Bound& last, sqlite3_destructor_type dateLifetime,
                 bool textsInPlace) {
    switch (v.Type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null:
        if (last.kind != Bound::Kind::Null) remember(last, sqlite3_bind_null(st, i), Bound::Kind::Null);
        break;
    case vb::VarType::Boolean: bindInteger(st, i, v.get<bool>() ? -1 : 0, last); break;
    case vb::VarType::Byte: bindInteger(st, i, v.get<std::uint8_t>(), last); break;
    case vb::VarType::Integer: bindInteger(st, i, v.get<std::int16_t>(), last); break;
    case vb::VarType::Long: bindInteger(st, i, v.get<std::int32_t>(), last); break;
    case vb::VarType::Single: bindReal(st, i, v.get<float>(), last); break;
    case vb::VarType::Double: bindReal(st, i, v.get<double>(), last); break;
    case vb::VarType::Currency: bindReal(st, i, v.get<vb::Currency>().toDouble(), last); break;
    case vb::VarType::Date: bindDate(st, i, v.get<vb::Date>(), last, dateLifetime, textsInPlace); break;
    case vb::VarType::String: {
        const std::string& s = v.get<std::string>();
        bindBytes(st, i, Bound::Kind::Text, s.data(), s.size(), last, textsInPlace);
        break;
    }
    case vb::VarType::ByteArray: {
        const vb::Bytes& b = v.get<vb::Bytes>();
        bindBytes(st, i, Bound::Kind::Bytes, b.data(), b.size(), last, true);
        break;
    }
    }
}

}  // namespace

void ValueCodec::BindRow(sqlite3_stmt* st, const std::vector<vb::Variant>& row, const std::vector<vb::Variant>& defaults,
                         const std::vector<char>& useDefault, std::vector<BoundParameter>& bound, bool textsInPlace) {
    // Pointers that walk along, not indexes into the vectors: the loop keeps fewer values at hand.
    const vb::Variant* value = row.data();
    const vb::Variant* fallback = defaults.data();
    const char* takeDefault = useDefault.data();
    BoundParameter* last = bound.data();
    const int n = static_cast<int>(row.size());
    for (int i = 1; i <= n; ++i, ++value, ++fallback, ++takeDefault, ++last)
        bind(st, i, *takeDefault ? *fallback : *value, *last, SQLITE_STATIC, textsInPlace);
}

void ValueCodec::Bind(sqlite3_stmt* st, int i, const vb::Variant& v) {
    BoundParameter fresh;  // nothing bound yet
    bind(st, i, v, fresh, SQLITE_TRANSIENT, false);
}

std::string ValueCodec::DateText(vb::Date date) {
    char text[32];
    return std::string(text, dateChars(date, text));
}

bool ValueCodec::ParseDateText(std::string_view t, vb::Date& out) {
    // The stored form first, without the general parser's cost.
    if (StoredDate parts; storedDateParts(t, parts)) {
        out = vb::Date::fromParts(parts.y, parts.m, parts.d, parts.h, parts.n, parts.s);
        if (dayInMonth(parts)) {
            RecentDateText& recent = recentFor(out);
            recent.serial = out.serial;
            std::memcpy(recent.text.data(), t.data(), recent.text.size());
        }
        return true;
    }
    return vb::ParseDate(t, out);
}

bool ValueCodec::IsStoredDateText(std::string_view t) {
    StoredDate parts;
    return storedDateParts(t, parts) && dayInMonth(parts);
}

ValueCodec::Decode ValueCodec::DecodeOf(int type) {
    switch (type) {
    case dbText:
    case dbMemo:
    case dbGUID: return Decode::Text;
    case dbBoolean: return Decode::Boolean;
    case dbByte: return Decode::Byte;
    case dbInteger: return Decode::Integer;
    case dbLong: return Decode::Long;
    case dbSingle: return Decode::Single;
    case dbDouble: return Decode::Double;
    case dbCurrency: return Decode::Currency;
    case dbDate: return Decode::Date;
    case dbBinary:
    case dbLongBinary: return Decode::Bytes;
    default: return Decode::Other;
    }
}

long ValueCodec::FixedSize(int type) {
    switch (type) {
    case dbBoolean:
    case dbByte: return 1;
    case dbInteger: return 2;
    case dbLong:
    case dbSingle: return 4;
    case dbCurrency:
    case dbDouble:
    case dbDate: return 8;
    case dbGUID: return 16;
    default: return 0;
    }
}

size_t ValueCodec::CharCount(std::string_view text) {
    size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace jet::detail
