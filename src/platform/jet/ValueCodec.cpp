#include "platform/jet/ValueCodec.h"

#include <sqlite3.h>

#include <cstdio>
#include <limits>

#include "platform/jet/JetError.h"
#include "platform/vb/VbError.h"

namespace jet::detail {
namespace {

vb::Variant convert(const vb::Variant& v, int type) {
    switch (type) {
    case dbBoolean: return v.toBool();
    case dbByte: return v.toByte();
    case dbInteger: return v.toInteger();
    case dbLong: return v.toLong();
    case dbSingle: return v.toSingle();
    case dbDouble: return v.toDouble();
    case dbCurrency: return v.toCurrency();
    case dbDate: return v.toDate();
    case dbBinary:
    case dbLongBinary:
        if (v.holds<vb::Bytes>()) return v;
        if (v.IsString()) {
            const std::string& s = v.get<std::string>();
            return vb::Bytes(s.begin(), s.end());
        }
        vb::Raise(vb::err::TypeMismatch);
    default:  // Text, Memo, GUID
        if (v.IsString()) return v;
        return v.toString();
    }
}

int digits(std::string_view s, size_t pos, size_t count) {
    int v = 0;
    for (size_t k = pos; k < pos + count; ++k) {
        if (s[k] < '0' || s[k] > '9') return -1;
        v = v * 10 + (s[k] - '0');
    }
    return v;
}

}  // namespace

vb::Variant ValueCodec::ToColumn(const vb::Variant& value, const ColumnMeta& column, std::string_view where) {
    if (value.IsNull() || value.IsEmpty()) {
        if (column.type == dbBoolean) return false;  // a Yes/No column has no Null
        return vb::Null;
    }
    vb::Variant out;
    try {
        out = convert(value, column.type);
    } catch (const vb::VbError& e) {
        if (e.Number() == vb::err::Overflow) RaiseJet(errors::NumericOverflow, "DAO.Field", where);
        RaiseJet(errors::ConversionError, "DAO.Field", where);
    }
    if (column.type == dbText && column.size > 0 && out.IsString() &&
        CharCount(out.get<std::string>()) > static_cast<size_t>(column.size))
        RaiseJet(errors::FieldTooSmall, "DAO.Field", where);
    return out;
}

vb::Variant ValueCodec::Read(sqlite3_stmt* st, int i, int type) {
    const int storage = sqlite3_column_type(st, i);
    if (storage == SQLITE_NULL) return type == dbBoolean ? vb::Variant(false) : vb::Variant(vb::Null);
    switch (type) {
    case dbBoolean: return sqlite3_column_int64(st, i) != 0;
    case dbByte:
    case dbInteger:
    case dbLong:
        if (storage == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(st, i);
            if (type == dbLong && v >= std::numeric_limits<std::int32_t>::min() &&
                v <= std::numeric_limits<std::int32_t>::max())
                return static_cast<std::int32_t>(v);
            if (type == dbInteger && v >= -32768 && v <= 32767) return static_cast<std::int16_t>(v);
            if (type == dbByte && v >= 0 && v <= 255) return static_cast<std::uint8_t>(v);
            return static_cast<double>(v);
        }
        break;
    case dbSingle: return static_cast<float>(sqlite3_column_double(st, i));
    case dbDouble: return sqlite3_column_double(st, i);
    case dbCurrency: return vb::Currency::fromDouble(sqlite3_column_double(st, i));
    case dbDate:
        if (storage == SQLITE_TEXT) {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            vb::Date d;
            if (ParseDateText(std::string_view(p, static_cast<size_t>(sqlite3_column_bytes(st, i))), d)) return d;
            return std::string(p);
        }
        return vb::Date{sqlite3_column_double(st, i)};
    case dbBinary:
    case dbLongBinary: {
        const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(st, i));
        return vb::Bytes(p, p + sqlite3_column_bytes(st, i));
    }
    case dbText:
    case dbMemo:
    case dbGUID: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        return std::string(p, static_cast<size_t>(sqlite3_column_bytes(st, i)));
    }
    default: break;
    }
    // A value of another storage class than its column's type, or a computed column.
    switch (storage) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(st, i);
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(v);
        return static_cast<double>(v);
    }
    case SQLITE_FLOAT: return sqlite3_column_double(st, i);
    case SQLITE_BLOB: {
        const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(st, i));
        return vb::Bytes(p, p + sqlite3_column_bytes(st, i));
    }
    default: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        return std::string(p, static_cast<size_t>(sqlite3_column_bytes(st, i)));
    }
    }
}

void ValueCodec::Bind(sqlite3_stmt* st, int i, const vb::Variant& v) {
    switch (v.Type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null: sqlite3_bind_null(st, i); break;
    case vb::VarType::Boolean: sqlite3_bind_int(st, i, v.get<bool>() ? -1 : 0); break;
    case vb::VarType::Byte: sqlite3_bind_int(st, i, v.get<std::uint8_t>()); break;
    case vb::VarType::Integer: sqlite3_bind_int(st, i, v.get<std::int16_t>()); break;
    case vb::VarType::Long: sqlite3_bind_int(st, i, v.get<std::int32_t>()); break;
    case vb::VarType::Single: sqlite3_bind_double(st, i, v.get<float>()); break;
    case vb::VarType::Double: sqlite3_bind_double(st, i, v.get<double>()); break;
    case vb::VarType::Currency: sqlite3_bind_double(st, i, v.get<vb::Currency>().toDouble()); break;
    case vb::VarType::Date: {
        const std::string s = DateText(v.get<vb::Date>());
        sqlite3_bind_text(st, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        break;
    }
    case vb::VarType::String: {
        const std::string& s = v.get<std::string>();
        sqlite3_bind_text(st, i, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        break;
    }
    case vb::VarType::ByteArray: {
        const vb::Bytes& b = v.get<vb::Bytes>();
        sqlite3_bind_blob(st, i, b.data(), static_cast<int>(b.size()), SQLITE_STATIC);
        break;
    }
    }
}

std::string ValueCodec::DateText(vb::Date date) {
    int y, m, d, h, n, s;
    date.toParts(y, m, d, h, n, s);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, h, n, s);
    return buf;
}

bool ValueCodec::ParseDateText(std::string_view t, vb::Date& out) {
    // The stored form first, without the general parser's cost.
    if (t.size() == 19 && t[4] == '-' && t[7] == '-' && t[10] == ' ' && t[13] == ':' && t[16] == ':') {
        const int y = digits(t, 0, 4), m = digits(t, 5, 2), d = digits(t, 8, 2);
        const int h = digits(t, 11, 2), n = digits(t, 14, 2), s = digits(t, 17, 2);
        if (y >= 0 && m >= 1 && m <= 12 && d >= 1 && d <= 31 && h >= 0 && h < 24 && n >= 0 && n < 60 && s >= 0 &&
            s < 60) {
            out = vb::Date::fromParts(y, m, d, h, n, s);
            return true;
        }
    }
    return vb::ParseDate(t, out);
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
