/*
 * Builds the rules that compute one target field from a source row, and judges whether a rule's
 * conversion changes what a stored search finds. Each factory pairs a To* conversion with an
 * optional in-place form that returns the value itself when the conversion would leave it as it
 * is, so most rows avoid a copy. Holds evaluates a parsed comparison or test in three-valued
 * logic. EdgeValues produces probe values near a test's literals. SameAnswer and ChangesOnlyNull
 * run those probes, or fixed ones, through Holds and the rule's conversion to compare the answers
 * before and after.
 */
#include "dbconvert/masters/cFieldRule.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string_view>
#include <utility>

#include "platform/jet/Recordset.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Format.h"
#include "platform/vb/Like.h"
#include "platform/vb/Strings.h"
#include "support/mUtilities.h"

namespace {

// The in-place forms of Apply: each gives what its conversion gives, as the target field stores it.

const vb::Variant& Itself(const vb::Variant& value, vb::Variant&) { return value; }

// A text comes back as the same object; any other value is converted into scratch. The answer
// refers either to value or to scratch, so both must outlive its use.
const vb::Variant& TextInPlace(const vb::Variant& value, vb::Variant& scratch) {
    if (value.IsString()) return value;
    scratch = cFieldRule::ToText(value);
    return scratch;
}

// Only blanks are stripped here. A text with none at either end is returned itself; otherwise the
// trimmed part is written into scratch. For "  ab ", first is 2 and end is 4, giving "ab".
const vb::Variant& TrimmedTextInPlace(const vb::Variant& value, vb::Variant& scratch) {
    const std::string* text = value.getIf<std::string>();
    if (!text) {
        scratch = cFieldRule::ToTrimmedText(value);
        return scratch;
    }
    const std::string_view view(*text);
    const std::size_t first = view.find_first_not_of(' ');
    // An all-blank text gives npos for first, and end is set to npos too, so find_last_not_of is
    // not used on it and the result is the empty text.
    const std::size_t end = first == std::string_view::npos ? first : view.find_last_not_of(' ') + 1;
    if (first == 0 && end == view.size()) return value;
    scratch.assignText(first == std::string_view::npos ? std::string_view() : view.substr(first, end - first));
    return scratch;
}

// A number of the integer subtypes is stored by every type of field as that number as a double
// would be: the conversion to the field's type goes through the double either way.
template <bool (*Keeps)(std::int32_t)> bool WholeNumberKept(const vb::Variant& value) {
    // Only the three integer subtypes pass through unchanged. A double or a text always goes
    // through the conversion, even when it holds a whole number.
    if (const std::int32_t* n = value.getIf<std::int32_t>()) return Keeps(*n);
    if (const std::int16_t* n = value.getIf<std::int16_t>()) return Keeps(*n);
    if (const std::uint8_t* n = value.getIf<std::uint8_t>()) return Keeps(*n);
    return false;
}
// Each predicate names the whole numbers its conversion returns as they were. NotNegative covers
// the conversions that turn negatives into -1 or Null. Positive sends 0 through
// ToNumberAboveZeroElseZero, which gives an int16 0.
bool Any(std::int32_t) { return true; }
bool NotNegative(std::int32_t n) { return n >= 0; }
bool Positive(std::int32_t n) { return n > 0; }

// The in-place form of a numeric rule: an integer the predicate accepts is returned itself,
// anything else is converted into scratch.
template <vb::Variant (*Convert)(const vb::Variant&), bool (*Keeps)(std::int32_t)>
const vb::Variant& NumberInPlace(const vb::Variant& value, vb::Variant& scratch) {
    if (WholeNumberKept<Keeps>(value)) return value;
    scratch = Convert(value);
    return scratch;
}

// A value with a non-empty text form is returned itself. Null, Empty and "" get the current time
// text in scratch.
const vb::Variant& AsIsElseNowInPlace(const vb::Variant& value, vb::Variant& scratch) {
    const std::string* text = value.getIf<std::string>();
    if (!value.IsNull() && !value.IsEmpty() && !(text && text->empty())) return value;
    scratch = cFieldRule::ToAsIsElseNow(value);
    return scratch;
}

}  // namespace

// An empty source name means the source field has the target's name. The rule keeps source_,
// convert_ and applyInPlace_ beside its compute, so the in-place path and the search checks can
// use the conversion directly.
cFieldRule cFieldRule::FromSource(std::string target, std::string source, vb::Variant (*convert)(const vb::Variant&),
                                  InPlace applyInPlace) {
    if (source.empty()) source = target;
    cFieldRule rule(std::move(target), [source, convert](jet::Recordset& rs) { return convert(rs.Fields(source).Value()); });
    rule.source_ = std::move(source);
    rule.convert_ = convert;
    rule.applyInPlace_ = applyInPlace;
    return rule;
}

// The in-place form Itself is the one KeepsEveryValue looks for.
cFieldRule cFieldRule::AsIs(std::string target, std::string source) {
    return FromSource(std::move(target), std::move(source), [](const vb::Variant& v) { return v; }, &Itself);
}

cFieldRule cFieldRule::Text(std::string target, std::string source) {
    return FromSource(std::move(target), std::move(source), &ToText, &TextInPlace);
}

cFieldRule cFieldRule::TrimmedText(std::string target, std::string source) {
    return FromSource(std::move(target), std::move(source), &ToTrimmedText, &TrimmedTextInPlace);
}

// This rule gets no in-place form; the same holds for OneOrZero, both padded codes and Converted.
cFieldRule cFieldRule::WithoutCrLf(std::string target, std::string source) {
    return FromSource(std::move(target), std::move(source), &ToTextWithoutCrLf);
}

cFieldRule cFieldRule::Number(std::string target, std::string source) {
    return FromSource(std::move(target), std::move(source), &ToNumber, &NumberInPlace<&ToNumber, &Any>);
}

// NotNegative matches the conversion, which leaves n >= 0 as it is and turns negatives into -1.
cFieldRule cFieldRule::NumberElseMinusOne(std::string target, std::string source) {
    return FromSource(std::move(target), std::move(source), &ToNumberElseMinusOne, &NumberInPlace<&ToNumberElseMinusOne, &NotNegative>);
}

cFieldRule cFieldRule::NumberElseNull(std::string target, std::string source) {
    return FromSource(std::move(target), std::move(source), &ToNumberElseNull, &NumberInPlace<&ToNumberElseNull, &NotNegative>);
}

cFieldRule cFieldRule::NumberAboveZeroElseZero(std::string target, std::string source) {
    return FromSource(std::move(target), std::move(source), &ToNumberAboveZeroElseZero, &NumberInPlace<&ToNumberAboveZeroElseZero, &Positive>);
}

cFieldRule cFieldRule::OneOrZero(std::string target, std::string source) {
    return FromSource(std::move(target), std::move(source), &ToOneOrZero);
}

cFieldRule cFieldRule::ZeroPaddedCode(std::string target, std::string source) {
    return FromSource(std::move(target), std::move(source), &ToZeroPaddedCode);
}

cFieldRule cFieldRule::TrimmedZeroPaddedCode(std::string target, std::string source) {
    return FromSource(std::move(target), std::move(source), &ToTrimmedZeroPaddedCode);
}

cFieldRule cFieldRule::AsIsElseNow(std::string target, std::string source) {
    return FromSource(std::move(target), std::move(source), &ToAsIsElseNow, &AsIsElseNowInPlace);
}

// The compute is replaced, so a Null source reads as value and every other value passes unchanged.
// convert_ stays the identity, and nullAs_ records the replacement.
cFieldRule cFieldRule::NullAs(std::string target, vb::Variant value) {
    std::string source = target;
    cFieldRule rule = FromSource(std::move(target), std::move(source), [](const vb::Variant& v) { return v; });
    rule.compute_ = [field = rule.source_, value](jet::Recordset& rs) {
        const vb::Variant& v = rs.Fields(field).Value();
        return v.IsNull() ? value : v;
    };
    rule.nullAs_ = std::move(value);
    return rule;
}

cFieldRule cFieldRule::Converted(std::string target, std::string source, vb::Variant (*convert)(const vb::Variant&)) {
    return FromSource(std::move(target), std::move(source), convert);
}

// A constant has no source and no convert_, so SameAnswer and ChangesOnlyNull both answer false
// for it, as they do for Custom.
cFieldRule cFieldRule::Constant(std::string target, vb::Variant value) {
    return cFieldRule(std::move(target), [value = std::move(value)](jet::Recordset&) { return value; });
}

cFieldRule cFieldRule::Custom(std::string target, Compute compute) { return cFieldRule(std::move(target), std::move(compute)); }

vb::Variant cFieldRule::ToText(const vb::Variant& value) { return value.text(); }

vb::Variant cFieldRule::ToTrimmedText(const vb::Variant& value) {
    // A text is trimmed where it lies, without a copy of it first; Null and Empty give "" at once.
    if (const std::string* text = value.getIf<std::string>()) return vb::Trim(*text);
    if (value.IsNull() || value.IsEmpty()) return std::string();
    return vb::Trim(value.text());
}

// Text form first, then RemoveCrLf from the utilities.
vb::Variant cFieldRule::ToTextWithoutCrLf(const vb::Variant& value) { return RemoveCrLf(value.text()); }

namespace {

// Whether the decimal expansion of d has fewer significant digits than limit has: d = m / 2^k
// exactly, and its decimal m * 5^k / 10^k, so the digits are those of m * 5^k. Such a number is
// written exactly in the runtime's text of that many digits and reads back unchanged.
bool ShortDecimal(double d, std::uint64_t limit) {
    double scaled = std::fabs(d);  // d * 2^k; doubling is exact
    std::uint64_t five = 1;        // 5^k
    // Each pass doubles scaled and multiplies five by 5. The loop stops as false once scaled
    // reaches limit, because the digits can only grow. With k at most 26, five stays within 64
    // bits, since 5^26 is about 1.5e18. Example: 0.5 becomes whole at k = 1, and 1 * 5 is below
    // the limit, so it is short. 0.1 never becomes whole within 26 doublings, so it is not.
    for (int k = 0; k <= 26; ++k, scaled *= 2, five *= 5) {
        if (!(scaled < static_cast<double>(limit))) return false;  // also a NaN or an infinity
        // The product of up to 15 digits and 5^26 can exceed 64 bits, hence the 128-bit multiply.
        if (scaled == std::trunc(scaled))
            return static_cast<unsigned __int128>(static_cast<std::uint64_t>(scaled)) * five < limit;
    }
    return false;
}

// The leading number of the value's text. A value whose text reads back as the same number is
// taken as it is, so that a row's numbers do not each make the round trip through a text.
double NumberOf(const vb::Variant& value) {
    // 10^15: a value below it has at most 15 significant digits.
    constexpr std::uint64_t DoubleDigits = 1'000'000'000'000'000;  // 15, as a Double is written
    constexpr std::uint64_t SingleDigits = 10'000'000;             // 7, as a Single is written
    // Null and Empty read as 0. A text goes through vb::Val, which takes its leading number. The
    // integer subtypes convert exactly.
    if (value.IsNull() || value.IsEmpty()) return 0;
    if (const std::string* text = value.getIf<std::string>()) return vb::Val(*text);
    if (value.holds<std::int32_t>()) return value.get<std::int32_t>();
    if (value.holds<std::int16_t>()) return value.get<std::int16_t>();
    if (value.holds<std::uint8_t>()) return value.get<std::uint8_t>();
    // A double such as 0.1 fails the test and falls to vb::Val of its text at the end, taking the
    // number its text shows.
    if (const double* d = value.getIf<double>(); d && ShortDecimal(*d, DoubleDigits)) return *d;
    if (const float* f = value.getIf<float>(); f && ShortDecimal(*f, SingleDigits)) return *f;
    // Four decimals of up to 15 digits: the nearest Double is written back as those digits.
    if (const vb::Currency* c = value.getIf<vb::Currency>();
        c && c->scaled > -static_cast<std::int64_t>(DoubleDigits) && c->scaled < static_cast<std::int64_t>(DoubleDigits))
        return c->toDouble();
    // Every other case, including doubles and singles with long expansions, is read from its text
    // form.
    return vb::Val(value.text());
}

}  // namespace

vb::Variant cFieldRule::ToNumber(const vb::Variant& value) { return NumberOf(value); }

// A negative gives an int16 -1; a text with no leading number reads as 0 and stays as 0.0. For
// example, "-3" gives -1.
vb::Variant cFieldRule::ToNumberElseMinusOne(const vb::Variant& value) {
    const double n = NumberOf(value);
    return n >= 0 ? vb::Variant(n) : vb::Variant(std::int16_t{-1});
}

// Negatives give Null; 0 and above pass as a double.
vb::Variant cFieldRule::ToNumberElseNull(const vb::Variant& value) {
    const double n = NumberOf(value);
    return n >= 0 ? vb::Variant(n) : vb::Variant(vb::Null);
}

vb::Variant cFieldRule::ToNumberAboveZeroElseZero(const vb::Variant& value) {
    const double n = NumberOf(value);
    return n > 0 ? vb::Variant(n) : vb::Variant(std::int16_t{0});
}

// Any non-zero number, negatives included, gives 1. Null, Empty and texts with no leading number
// give 0.
vb::Variant cFieldRule::ToOneOrZero(const vb::Variant& value) {
    return std::int16_t{NumberOf(value) != 0 ? std::int16_t{1} : std::int16_t{0}};
}

// The code is padded on the right with '0' and cut to 200 characters. "12" becomes "12" followed
// by 198 zeros, and a longer code loses its tail.
vb::Variant cFieldRule::ToZeroPaddedCode(const vb::Variant& value) {
    constexpr std::int32_t Width = 200;
    std::string code = value.text();
    // Codes are ASCII as a rule: bytes are characters, so they need not be counted one by one.
    if (std::all_of(code.begin(), code.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        code.resize(Width, '0');
        return code;
    }
    // Non-ASCII text goes through vb::Left, which counts characters rather than bytes.
    return vb::Left(code + std::string(Width, '0'), Width);
}

vb::Variant cFieldRule::ToTrimmedZeroPaddedCode(const vb::Variant& value) { return ToZeroPaddedCode(ToTrimmedText(value)); }

vb::Variant cFieldRule::ToAsIsElseNow(const vb::Variant& value) {
    // Only Null, Empty and the empty text have an empty text form.
    const bool empty = value.IsNull() || value.IsEmpty() || (value.IsString() && value.get<std::string>().empty());
    if (!empty) return value;
    // Rows converted within the same second share the text of that time, made once.
    thread_local std::pair<vb::Date, std::string> shown{vb::Date{-1e300}, {}};
    if (const vb::Date now = vb::Now(); !(shown.first == now))
        shown = {now, vb::Format(vb::Variant(now), "yyyy/mm/dd hh:mm:ss")};
    return shown.second;
}

// True only for rules made by AsIs, judged by the in-place pointer.
bool cFieldRule::KeepsEveryValue() const { return applyInPlace_ == &Itself; }

namespace {

// -1, 0 or 1; none for a number against a text.
std::optional<int> Order(const vb::Variant& a, const vb::Variant& b) {
    const bool numbers = !a.IsString() && !b.IsString() && a.IsNumeric() && b.IsNumeric();
    if (numbers) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (!a.IsString() || !b.IsString()) return std::nullopt;
    return vb::StrComp(a.get<std::string>(), b.get<std::string>(), vb::vbTextCompare);
}

}  // namespace

namespace {

using Truth = cFieldRule::Truth;

// SQL-style three-valued logic: Not keeps Unknown, and And is False when either side is False. Or
// follows from De Morgan, so Or(Unknown, True) = Not(And(Unknown, False)) = True.
Truth Not(Truth t) { return t == Truth::Unknown ? t : t == Truth::True ? Truth::False : Truth::True; }
Truth And(Truth a, Truth b) {
    if (a == Truth::False || b == Truth::False) return Truth::False;
    return a == Truth::True && b == Truth::True ? Truth::True : Truth::Unknown;
}
Truth Or(Truth a, Truth b) { return Not(And(Not(a), Not(b))); }
Truth Of(bool holds) { return holds ? Truth::True : Truth::False; }

}  // namespace

// nullAs stands in for a Null field, and negated flips the final answer. IS NULL is never Unknown.
// There is no answer when another operator has no literals, when LIKE meets a non-text, when a
// number meets a text, or when the operator is not one listed below.
std::optional<cFieldRule::Truth> cFieldRule::Holds(const Comparison& c, const vb::Variant& field) {
    const vb::Variant& value = field.IsNull() && c.nullAs ? *c.nullAs : field;
    const auto answer = [&](Truth t) { return c.negated ? Not(t) : t; };
    if (c.op == "IS NULL") return answer(Of(value.IsNull()));
    if (c.literals.empty()) return std::nullopt;
    // The value against one literal: -1, 0 or 1, Unknown for a Null on either side.
    std::vector<std::optional<int>> orders;
    for (const vb::Variant& literal : c.literals) {
        if (value.IsNull() || literal.IsNull()) {
            orders.emplace_back();
            continue;
        }
        if (c.op == "LIKE") {
            if (!value.IsString() || !literal.IsString()) return std::nullopt;
            // Both sides are upper-cased before vb::Like, so the match ignores case. A match
            // records order 0 and a miss 1, and only the equality test reads it.
            orders.emplace_back(vb::Like(vb::UCase(value.get<std::string>()), vb::UCase(literal.get<std::string>())) ? 0 : 1);
            continue;
        }
        const std::optional<int> order = Order(value, literal);
        if (!order) return std::nullopt;
        orders.emplace_back(order);
    }
    const auto test = [&](std::size_t i, bool (*holds)(int)) { return orders[i] ? Of(holds(*orders[i])) : Truth::Unknown; };
    const std::string& op = c.op;
    // = and LIKE read only the first literal. BETWEEN needs exactly two literals and holds when
    // value >= first and value <= second.
    if (op == "=" || op == "LIKE") return answer(test(0, [](int o) { return o == 0; }));
    if (op == "<>") return answer(test(0, [](int o) { return o != 0; }));
    if (op == "<") return answer(test(0, [](int o) { return o < 0; }));
    if (op == "<=") return answer(test(0, [](int o) { return o <= 0; }));
    if (op == ">") return answer(test(0, [](int o) { return o > 0; }));
    if (op == ">=") return answer(test(0, [](int o) { return o >= 0; }));
    if (op == "BETWEEN" && orders.size() == 2)
        return answer(And(test(0, [](int o) { return o >= 0; }), test(1, [](int o) { return o <= 0; })));
    // Starts at False and ORs in each literal. For example, 2 against (1, Null, 2) gives True,
    // while 2 against (1, Null) gives Unknown.
    if (op == "IN") {
        Truth any = Truth::False;
        for (std::size_t i = 0; i < orders.size(); ++i) any = Or(any, test(i, [](int o) { return o == 0; }));
        return answer(any);
    }
    return std::nullopt;
}

// A comparison is a leaf. Or joins its parts with Or, and every other kind joins them with And,
// with Not negating that joined answer. A part with no answer, or a node with no parts, leaves the
// whole test without an answer.
std::optional<cFieldRule::Truth> cFieldRule::Holds(const Test& t, const vb::Variant& value) {
    if (t.kind == Test::Kind::Comparison) return Holds(t.comparison, value);
    std::optional<Truth> joined;
    for (const Test& part : t.parts) {
        const std::optional<Truth> answer = Holds(part, value);
        if (!answer) return std::nullopt;
        joined = !joined ? *answer : t.kind == Test::Kind::Or ? Or(*joined, *answer) : And(*joined, *answer);
    }
    if (!joined) return std::nullopt;
    return t.kind == Test::Kind::Not ? Not(*joined) : *joined;
}

std::vector<vb::Variant> cFieldRule::EdgeValues(const Comparison& c) {
    std::vector<vb::Variant> values = {vb::Variant(vb::Null)};
    const bool any = c.literals.empty();
    const auto numbers = any || std::any_of(c.literals.begin(), c.literals.end(), [](const vb::Variant& l) { return !l.IsString() && !l.IsNull(); });
    const auto texts = any || std::any_of(c.literals.begin(), c.literals.end(), [](const vb::Variant& l) { return l.IsString(); });
    if (numbers) {
        for (double n : {-32768.0, -2.0, -1.0, 0.0, 1.0, 2.0}) values.emplace_back(n);
        for (const vb::Variant& l : c.literals) {
            if (l.IsString() || l.IsNull()) continue;
            const double n = l.toDouble();
            for (double near : {n - 1, n, n + 1, std::floor(n), std::ceil(n), -n}) values.emplace_back(near);
        }
    }
    if (texts) {
        for (const char* t : {"", " ", "0", "1", "x"}) values.emplace_back(std::string(t));
        for (const vb::Variant& l : c.literals) {
            if (!l.IsString()) continue;
            std::vector<std::string> forms = {l.get<std::string>()};
            // Brackets are dropped but the characters inside them are kept. "A*1?" gives "A10" and
            // "A010" with fill '0', and "A11" and "A111" with fill '1'.
            if (c.op == "LIKE") {
                // The pattern filled in: every run empty or one character, every one-character mark 0 or 1.
                for (const char fill : {'0', '1'}) {
                    for (const bool emptyRuns : {true, false}) {
                        std::string filled;
                        for (const char ch : l.get<std::string>()) {
                            if (ch == '*') filled += emptyRuns ? std::string() : std::string(1, fill);
                            else if (ch == '?' || ch == '#') filled += fill;
                            else if (ch != '[' && ch != ']') filled += ch;
                        }
                        forms.push_back(filled);
                    }
                }
            }
            // Each form is also tried with a leading blank, a trailing blank, one more '0', its
            // trailing zeros cut, and padded with '0' to 200 bytes. For "120" this gives " 120",
            // "120 ", "1200", "12" and "120" followed by 197 zeros.
            for (const std::string& t : std::vector<std::string>(forms)) {
                std::string cut = t;
                while (!cut.empty() && cut.back() == '0') cut.pop_back();
                for (std::string form : {t, " " + t, t + " ", t + "0", cut, t + std::string(t.size() < 200 ? 200 - t.size() : 0, '0')})
                    values.emplace_back(std::move(form));
            }
        }
    }
    return values;
}

std::vector<vb::Variant> cFieldRule::EdgeValues(const Test& t) {
    // The comparisons the tests join; IS NULL adds no value of its own beside one with literals,
    // whose literals tell what kind of values the field holds.
    std::vector<const Comparison*> comparisons;
    const std::function<void(const Test&)> gather = [&](const Test& test) {
        if (test.kind == Test::Kind::Comparison) comparisons.push_back(&test.comparison);
        for (const Test& part : test.parts) gather(part);
    };
    gather(t);
    const bool typed = std::any_of(comparisons.begin(), comparisons.end(), [](const Comparison* c) { return !c->literals.empty(); });
    std::vector<vb::Variant> values;
    for (const Comparison* c : comparisons) {
        // Once any comparison has literals, the comparisons without them add no probes.
        if (typed && c->literals.empty()) continue;
        std::vector<vb::Variant> more = EdgeValues(*c);
        values.insert(values.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    return values;
}

// The old value the test is applied to: for the three conversions that trim, a text is compared
// trimmed; any other value is compared as it is.
vb::Variant cFieldRule::Meant(const vb::Variant& old) const {
    const bool trims = convert_ == &ToTrimmedText || convert_ == &ToTextWithoutCrLf || convert_ == &ToTrimmedZeroPaddedCode;
    return trims && old.IsString() ? vb::Variant(vb::Trim(old.get<std::string>())) : old;
}

// For every probe, whether the test found the row on the old value must equal whether it finds it
// on the written value; a test with no answer fails the rule. With negated, a row counts as found
// when the test is False. Example: for NumberElseMinusOne and "= -1", the probe -2 is False before
// and True after, since -2 is written as -1, so the answer is false.
bool cFieldRule::SameAnswer(const Test& test, bool negated, bool nullLeavesTheRow) const {
    if (!convert_) return false;
    const auto found = [&](Truth t) { return t == (negated ? Truth::False : Truth::True); };
    for (const vb::Variant& old : EdgeValues(test)) {
        const std::optional<Truth> before = Holds(test, Meant(old));
        if (!before) return false;
        if (old.IsNull()) {
            if (nullLeavesTheRow && found(*before)) return false;
            // The old search neither found nor left out the row by this field: the new data decides.
            if (nullLeavesTheRow || *before == Truth::Unknown) continue;
        }
        // Convert gives the value the rule writes for the probe.
        const std::optional<Truth> after = Holds(test, Convert(old));
        if (!after || found(*before) != found(*after)) return false;
    }
    return true;
}

// True when every number probe, or every text probe, is written as a value equal to its Meant form
// and of the same text-or-not kind. Number passes on the numbers, since -0.5 and 1e9 come back
// unchanged. NumberElseMinusOne fails both: -0.5 becomes -1, and "" becomes the number 0.
bool cFieldRule::ChangesOnlyNull() const {
    if (!convert_) return false;
    const auto keeps = [&](const vb::Variant& value) {
        const vb::Variant meant = Meant(value);
        const vb::Variant written = Convert(value);
        const std::optional<int> order = Order(meant, written);
        return order && *order == 0 && meant.IsString() == written.IsString();
    };
    const double numbers[] = {-32768.0, -2.0, -1.0, -0.5, 0.0, 0.5, 1.0, 2.0, 1e9};
    const char* texts[] = {"", " ", "0", "1", "x", " x ", "1010"};
    return std::all_of(std::begin(numbers), std::end(numbers), [&](double n) { return keeps(vb::Variant(n)); }) ||
           std::all_of(std::begin(texts), std::end(texts), [&](const char* t) { return keeps(vb::Variant(std::string(t))); });
}
