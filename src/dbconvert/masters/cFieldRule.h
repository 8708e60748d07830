#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/Variant.h"

namespace jet {
class Recordset;
}

// How a field-by-field converter writes one target field from the current source row. The
// named rules are the ones every such converter shares; Custom holds a converter's own.
class cFieldRule {
public:
    using Compute = std::function<vb::Variant(jet::Recordset& source)>;

    // The source field defaults to the target field's name.
    static cFieldRule AsIs(std::string target, std::string source = {});
    static cFieldRule Text(std::string target, std::string source = {});
    static cFieldRule TrimmedText(std::string target, std::string source = {});
    static cFieldRule WithoutCrLf(std::string target, std::string source = {});
    static cFieldRule Number(std::string target, std::string source = {});
    static cFieldRule NumberElseMinusOne(std::string target, std::string source = {});
    static cFieldRule NumberElseNull(std::string target, std::string source = {});
    static cFieldRule NumberAboveZeroElseZero(std::string target, std::string source = {});
    static cFieldRule OneOrZero(std::string target, std::string source = {});
    static cFieldRule ZeroPaddedCode(std::string target, std::string source = {});
    static cFieldRule TrimmedZeroPaddedCode(std::string target, std::string source = {});
    static cFieldRule AsIsElseNow(std::string target, std::string source = {});
    // A Null written as the value, every other value as it is.
    static cFieldRule NullAs(std::string target, vb::Variant value);
    // A converter's own conversion of one source field.
    static cFieldRule Converted(std::string target, std::string source, vb::Variant (*convert)(const vb::Variant&));
    static cFieldRule Constant(std::string target, vb::Variant value);
    static cFieldRule Custom(std::string target, Compute compute);

    const std::string& Target() const { return target_; }
    vb::Variant Value(jet::Recordset& source) const { return compute_(source); }
    // A rule made from one source field: its name, so that a row writer can look the field up once
    // for all rows. "" for constants and custom rules.
    const std::string& Source() const { return source_; }
    // The value a rule made from a source field writes for one value of that field, for a row
    // writer that hands it straight to the target field: the value itself where the field stores
    // the same as for the conversion (a text the rule keeps as it is, a whole number the rule gives
    // as a double), else `scratch` holding the conversion, its text buffer reused where it can.
    const vb::Variant& Apply(const vb::Variant& value, vb::Variant& scratch) const {
        if (nullAs_ && value.IsNull()) return *nullAs_;
        if (applyInPlace_) return applyInPlace_(value, scratch);
        scratch = convert_(value);
        return scratch;
    }

    // What the rule makes of one value of its source field; the value itself for a rule of its own
    // (Custom, Constant), which a search cannot be judged by.
    vb::Variant Convert(const vb::Variant& value) const {
        if (nullAs_ && value.IsNull()) return *nullAs_;
        return convert_ ? convert_(value) : value;
    }
    // Whether the rule writes every value of its source field as it is.
    bool KeepsEveryValue() const;

    // A test of a field's values as a stored search writes it: "=", "<>", "<", "<=", ">", ">=",
    // "LIKE", "IN", "BETWEEN" or "IS NULL" with its literals; `negated` for NOT LIKE, NOT IN, NOT
    // BETWEEN and IS NOT NULL.
    struct Comparison {
        std::string op;
        bool negated = false;
        std::vector<vb::Variant> literals;
        std::optional<vb::Variant> nullAs = {};  // Nz(field, value): a Null is compared as this value
    };
    // The tests of one field that a condition joins by AND, OR and NOT, judged together.
    struct Test {
        enum class Kind { Comparison, And, Or, Not };
        Kind kind = Kind::Comparison;
        Comparison comparison = {};
        std::vector<Test> parts = {};  // And, Or: the operands; Not: the one it negates
    };
    enum class Truth { False, True, Unknown };
    // The comparison's answer for one value as the engine gives it: Null gives Unknown but for IS
    // NULL, a Null literal Unknown where no other literal decides (IN, BETWEEN); none where the value
    // and a literal cannot be compared (a number with a text).
    static std::optional<Truth> Holds(const Comparison& comparison, const vb::Variant& value);
    // The answer of the joined tests, in the engine's three-valued logic.
    static std::optional<Truth> Holds(const Test& test, const vb::Variant& value);
    // The old values at the edges of the comparison and of the conversions: Null, the numbers
    // around 0, -1 and each literal, the empty and blank texts, each text literal with blanks, a
    // "0" more, padded, cut, and each LIKE pattern filled in.
    static std::vector<vb::Variant> EdgeValues(const Comparison& comparison);
    // Those of every comparison the tests join.
    static std::vector<vb::Variant> EdgeValues(const Test& test);
    // Whether the tests find the same rows among the old values of the field as among the values
    // the rule makes of them, at every edge value. Under NOT (`negated`) a Null answer is not a
    // false one. A row whose old answer was Unknown because its field was Null follows the value the
    // rule writes, as the same search made on the new data would; a definite answer for a Null (IS
    // NULL) must stay. A text's blanks that the rule trims count as the value the user meant;
    // `nullLeavesTheRow` where a Null in the field keeps the row out of the new table.
    bool SameAnswer(const Test& test, bool negated, bool nullLeavesTheRow = false) const;
    // Whether the rule writes every value but Null as it was: each number as that number, or each
    // text as itself, the blanks it trims aside. Such a field sorts and matches as before, a Null
    // where the rule's value puts it.
    bool ChangesOnlyNull() const;

    // The conversions themselves, on one value.
    // Null and Empty give "", a number its text; nothing is trimmed.
    static vb::Variant ToText(const vb::Variant& value);
    // As ToText, then the spaces at both ends removed.
    static vb::Variant ToTrimmedText(const vb::Variant& value);
    // As ToText, then every CR and LF removed and the spaces at both ends.
    static vb::Variant ToTextWithoutCrLf(const vb::Variant& value);
    // The leading number of the value's text as a double; 0 when there is none (Null included).
    static vb::Variant ToNumber(const vb::Variant& value);
    // The number when it is 0 or more, otherwise the 16-bit -1.
    static vb::Variant ToNumberElseMinusOne(const vb::Variant& value);
    // The number when it is 0 or more, otherwise Null.
    static vb::Variant ToNumberElseNull(const vb::Variant& value);
    // The number when it is above 0, otherwise the 16-bit 0.
    static vb::Variant ToNumberAboveZeroElseZero(const vb::Variant& value);
    // The 16-bit 1 when the number is not 0, otherwise 0 (Null and texts without a number give 0).
    static vb::Variant ToOneOrZero(const vb::Variant& value);
    // A flag code of exactly 200 characters: the text padded on the right with "0", or cut.
    static vb::Variant ToZeroPaddedCode(const vb::Variant& value);
    // As ToZeroPaddedCode, of the text without the spaces at both ends.
    static vb::Variant ToTrimmedZeroPaddedCode(const vb::Variant& value);
    // The value as it is unless its text is empty; then the local time now as "yyyy/mm/dd hh:mm:ss".
    static vb::Variant ToAsIsElseNow(const vb::Variant& value);

private:
    // The old value as the user meant it: a text without the blanks the rule trims.
    vb::Variant Meant(const vb::Variant& old) const;
    cFieldRule(std::string target, Compute compute) : target_(std::move(target)), compute_(std::move(compute)) {}
    using InPlace = const vb::Variant& (*)(const vb::Variant& value, vb::Variant& scratch);
    static cFieldRule FromSource(std::string target, std::string source, vb::Variant (*convert)(const vb::Variant&),
                                 InPlace applyInPlace = nullptr);

    std::string target_;
    Compute compute_;
    std::string source_;
    vb::Variant (*convert_)(const vb::Variant&) = nullptr;
    InPlace applyInPlace_ = nullptr;  // what Apply does instead of the conversion; none: the conversion
    std::optional<vb::Variant> nullAs_;  // what a Null becomes, before the conversion is asked
};
