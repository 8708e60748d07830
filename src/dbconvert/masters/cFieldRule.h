#pragma once
#include <functional>
#include <string>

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
    static cFieldRule AsIsElseNow(std::string target, std::string source = {});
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
        if (applyInPlace_) return applyInPlace_(value, scratch);
        scratch = convert_(value);
        return scratch;
    }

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
    // The value as it is unless its text is empty; then the local time now as "yyyy/mm/dd hh:mm:ss".
    static vb::Variant ToAsIsElseNow(const vb::Variant& value);

private:
    cFieldRule(std::string target, Compute compute) : target_(std::move(target)), compute_(std::move(compute)) {}
    using InPlace = const vb::Variant& (*)(const vb::Variant& value, vb::Variant& scratch);
    static cFieldRule FromSource(std::string target, std::string source, vb::Variant (*convert)(const vb::Variant&),
                                 InPlace applyInPlace = nullptr);

    std::string target_;
    Compute compute_;
    std::string source_;
    vb::Variant (*convert_)(const vb::Variant&) = nullptr;
    InPlace applyInPlace_ = nullptr;  // what Apply does instead of the conversion; none: the conversion
};
