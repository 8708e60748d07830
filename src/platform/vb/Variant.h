#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vb {

// The subtype codes VarType answers.
enum class VarType : int {
    Empty = 0, Null = 1, Integer = 2, Long = 3, Single = 4, Double = 5, Currency = 6, Date = 7,
    String = 8, Boolean = 11, Byte = 17, ByteArray = 8209,
};

// Fixed point with four decimals, as the runtime's Currency.
struct Currency {
    std::int64_t scaled = 0;
    static constexpr std::int64_t Scale = 10000;
    double toDouble() const { return static_cast<double>(scaled) / Scale; }
    static Currency fromDouble(double d);  // rounds half to even at the fourth decimal; error 6 out of range
    friend bool operator==(Currency, Currency) = default;
};

// A date as the runtime keeps it: days since 1899-12-30, the fraction being the time of day. The
// runtime's dates run from 100-01-01 to 9999-12-31.
struct Date {
    double serial = 0;
    static bool InRange(double serial) { return serial > -657435.0 && serial < 2958466.0; }
    // The date of a serial; error 6 outside the range.
    static Date fromSerial(double serial);
    static Date fromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // Error 6 for a date outside the range.
    void toParts(int& year, int& month, int& day, int& hour, int& minute, int& second) const;
    friend bool operator==(Date, Date) = default;
};

struct NullValue {
    friend bool operator==(NullValue, NullValue) = default;
};
inline constexpr NullValue Null{};

using Bytes = std::vector<std::uint8_t>;

// A value of any of the runtime's subtypes. Conversions follow the runtime's rules: numbers round
// half to even, a value out of range raises error 6, a text that is not a number raises error 13,
// Null raises error 94 wherever a value is required.
class Variant {
public:
    Variant() = default;
    Variant(NullValue) : v_(NullValue{}) {}
    Variant(bool b) : v_(b) {}
    Variant(std::uint8_t b) : v_(b) {}
    Variant(std::int16_t i) : v_(i) {}
    Variant(std::int32_t l) : v_(l) {}
    Variant(float f) : v_(f) {}
    Variant(double d) : v_(d) {}
    Variant(Currency c) : v_(c) {}
    Variant(Date d) : v_(d) {}
    Variant(std::string s) : v_(std::move(s)) {}
    Variant(std::string_view s) : v_(std::string(s)) {}
    Variant(const char* s) : v_(std::string(s)) {}
    Variant(Bytes b) : v_(std::move(b)) {}

    VarType Type() const {
        static constexpr VarType types[] = {VarType::Empty,   VarType::Null,     VarType::Boolean, VarType::Byte,
                                            VarType::Integer, VarType::Long,     VarType::Single,  VarType::Double,
                                            VarType::Currency, VarType::Date,    VarType::String,  VarType::ByteArray};
        return types[v_.index()];
    }
    bool IsEmpty() const { return v_.index() == 0; }
    bool IsNull() const { return std::holds_alternative<NullValue>(v_); }
    bool IsString() const { return std::holds_alternative<std::string>(v_); }
    // True for the numeric subtypes and for a text that converts to a number (IsNumeric).
    bool IsNumeric() const;

    bool toBool() const;
    std::uint8_t toByte() const;
    std::int16_t toInteger() const;
    std::int32_t toLong() const;
    float toSingle() const;
    double toDouble() const;
    Currency toCurrency() const;
    Date toDate() const;
    // CStr: Null raises error 94, Empty gives "".
    std::string toString() const;
    // The value joined to the empty text ("" & v): Null and Empty give "".
    std::string text() const;
    const Bytes& bytes() const;

    // Makes the value the text, reusing the text buffer when the value already holds a text (the
    // database layer fills each row this way).
    void assignText(std::string_view s) {
        if (!overwriteText(s)) assignLongerText(s);
    }
    // Makes the value the text when it holds a text no shorter, which is overwritten and cut (s may
    // be part of it); false, changing nothing, otherwise. No call but the copy's, so that the
    // layer's per-row paths keep their registers.
    bool overwriteText(std::string_view s) {
        auto* text = std::get_if<std::string>(&v_);
        if (!text || s.size() > text->size()) return false;
        std::char_traits<char>::move(text->data(), s.data(), s.size());
        text->erase(s.size());  // only cuts: no path that grows the text
        return true;
    }
    // Makes the value the subtype T, in place (the database layer decodes each row this way).
    template <class T> void set(T value) {
        if (auto* held = std::get_if<T>(&v_)) *held = std::move(value);
        else v_.template emplace<T>(std::move(value));
    }

    // Replaces a value of the subtype T in place; false, changing nothing, when it holds another.
    template <class T> bool replaceHeld(const T& value) {
        T* held = std::get_if<T>(&v_);
        if (held) *held = value;
        return held != nullptr;
    }

    template <class T> bool holds() const { return std::holds_alternative<T>(v_); }
    template <class T> const T& get() const { return std::get<T>(v_); }
    // The value when it holds the subtype T, else nullptr.
    template <class T> const T* getIf() const { return std::get_if<T>(&v_); }

    // Same subtype and same value.
    friend bool operator==(const Variant&, const Variant&) = default;

private:
    void assignLongerText(std::string_view s);

    std::variant<std::monostate, NullValue, bool, std::uint8_t, std::int16_t, std::int32_t, float, double,
                 Currency, Date, std::string, Bytes>
        v_;
};

// The runtime's conversion functions.
inline std::string CStr(const Variant& v) { return v.toString(); }
inline std::int16_t CInt(const Variant& v) { return v.toInteger(); }
inline std::int32_t CLng(const Variant& v) { return v.toLong(); }
inline double CDbl(const Variant& v) { return v.toDouble(); }
inline bool CBool(const Variant& v) { return v.toBool(); }
inline Date CDate(const Variant& v) { return v.toDate(); }

// Text of a double as the runtime prints it: 15 significant digits, exponent form "1E+15".
std::string FormatDouble(double d, int significantDigits = 15);
// Parses a text as the runtime's numeric conversion does (blanks around, &H and &O prefixes,
// thousands separators); false when it is not a number. A number too large for a Double gives
// an infinity, which the conversions report as an overflow (error 6).
bool ParseNumber(std::string_view text, double& out);
// Parses "yyyy/mm/dd", "yyyy-mm-dd", optionally followed by " h:nn[:ss]" or "Thh:nn:ss", or a time
// alone; false when the text is not a date of the runtime's range.
bool ParseDate(std::string_view text, Date& out);

}  // namespace vb
