// The judge's three-valued answers against the engine's own: each comparison, Null literals and
// negations included, run on a column holding Null and numbers around the literals.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "dbconvert/masters/cFieldRule.h"
#include "platform/jet/Recordset.h"

namespace {

using Truth = cFieldRule::Truth;

struct Case {
    std::string condition;  // on the column v
    cFieldRule::Comparison comparison;
};

const vb::Variant Null{vb::Null};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"v IN (0, Null)", {"IN", false, {0.0, Null}}},
        {"v NOT IN (0, Null)", {"IN", true, {0.0, Null}}},
        {"v IN (Null)", {"IN", false, {Null}}},
        {"v IN (-1, 5)", {"IN", false, {-1.0, 5.0}}},
        {"v NOT IN (-1, 5)", {"IN", true, {-1.0, 5.0}}},
        {"v = Null", {"=", false, {Null}}},
        {"v <> 1", {"<>", false, {1.0}}},
        {"v <= 0", {"<=", false, {0.0}}},
        {"v BETWEEN Null AND 1", {"BETWEEN", false, {Null, 1.0}}},
        {"v BETWEEN 0 AND Null", {"BETWEEN", false, {0.0, Null}}},
        {"v NOT BETWEEN Null AND 0", {"BETWEEN", true, {Null, 0.0}}},
        {"v BETWEEN 0 AND 1", {"BETWEEN", false, {0.0, 1.0}}},
        {"v IS NULL", {"IS NULL", false, {}}},
        {"v IS NOT NULL", {"IS NULL", true, {}}},
    };
    return cases;
}

class FieldRuleTruth : public CoreFixture {};

TEST_F(FieldRuleTruth, ComparisonsAnswerAsTheEngineDoes) {
    oldDb->Execute("CREATE TABLE T (ID LONG, v DOUBLE)");
    const std::vector<vb::Variant> values = {Null, -1.0, 0.0, 0.5, 1.0, 5.0};
    for (std::size_t i = 0; i < values.size(); ++i)
        oldDb->Execute("INSERT INTO T VALUES (" + std::to_string(i) + ", " + (values[i].IsNull() ? "NULL" : values[i].text()) + ")");
    const auto ids = [&](const std::string& where) {
        std::set<std::size_t> found;
        const auto rs = oldDb->OpenRecordset("SELECT ID FROM T WHERE " + where, jet::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) found.insert(static_cast<std::size_t>(rs->Fields(0).Value().toLong()));
        rs->Close();
        return found;
    };
    for (const Case& c : Cases()) {
        const std::set<std::size_t> holds = ids(c.condition), fails = ids("NOT (" + c.condition + ")");
        for (std::size_t i = 0; i < values.size(); ++i) {
            const Truth engine = holds.count(i) ? Truth::True : fails.count(i) ? Truth::False : Truth::Unknown;
            const std::optional<Truth> judged = cFieldRule::Holds(c.comparison, values[i]);
            ASSERT_TRUE(judged) << c.condition;
            EXPECT_EQ(static_cast<int>(*judged), static_cast<int>(engine)) << c.condition << " for " << (values[i].IsNull() ? "Null" : values[i].text());
        }
    }
}

// The tests of one field are judged together: the Null the rule writes as 0 is found either way by
// "=0 OR IS NULL", and a search whose answer for the Null was Unknown follows the value written.
TEST(FieldRuleJudge, JudgesTheTestsOfOneFieldTogetherAndLetsAnUnknownNullFollowTheRule) {
    using Kind = cFieldRule::Test::Kind;
    const auto one = [](cFieldRule::Comparison c) { return cFieldRule::Test{Kind::Comparison, std::move(c), {}}; };
    const cFieldRule::Test zeroOrNull{Kind::Or, {}, {one({"=", false, {0.0}}), one({"IS NULL", false, {}})}};
    const cFieldRule::Test twelveOrNull{Kind::Or, {}, {one({"=", false, {12.0}}), one({"IS NULL", false, {}})}};
    const cFieldRule number = cFieldRule::Number("f"), minusOne = cFieldRule::NumberElseMinusOne("f"), trimmed = cFieldRule::TrimmedText("f");
    EXPECT_TRUE(number.SameAnswer(zeroOrNull, false));
    EXPECT_FALSE(number.SameAnswer(twelveOrNull, false));
    EXPECT_FALSE(number.SameAnswer(one({"IS NULL", false, {}}), false));
    EXPECT_TRUE(number.SameAnswer(one({"<=", false, {3000.0}}), false));
    EXPECT_TRUE(number.SameAnswer(one({">", false, {3000.0}}), true));
    EXPECT_TRUE(number.SameAnswer(one({"IN", false, {0.0, Null}}), false));
    // Values below 0 all become -1: a bound between them splits what was one value.
    EXPECT_FALSE(minusOne.SameAnswer(one({"<", false, {-2.0}}), false));
    EXPECT_TRUE(minusOne.SameAnswer(one({"<>", false, {12.0}}), false));
    EXPECT_TRUE(trimmed.SameAnswer(one({"=", false, {std::string("東京")}}), false));
    EXPECT_FALSE(trimmed.SameAnswer(cFieldRule::Test{Kind::Not, {}, {one({"IS NULL", false, {}})}}, false));
    // A class left Null keeps the row out: IS NULL found it, the new tables cannot.
    EXPECT_FALSE(number.SameAnswer(one({"IS NULL", false, {}}), false, true));
    EXPECT_TRUE(number.SameAnswer(one({"IN", false, {0.0, Null}}), false, true));
}

// A sort key or a sub-query's value whose rule changes only a Null sorts and matches as before.
TEST(FieldRuleJudge, ChangesOnlyNullWhereEveryOtherValueArrivesAsMeant) {
    EXPECT_TRUE(cFieldRule::Number("f").ChangesOnlyNull());
    EXPECT_TRUE(cFieldRule::TrimmedText("f").ChangesOnlyNull());
    EXPECT_TRUE(cFieldRule::AsIs("f").ChangesOnlyNull());
    EXPECT_FALSE(cFieldRule::NumberElseMinusOne("f").ChangesOnlyNull());
    EXPECT_FALSE(cFieldRule::NumberElseNull("f").ChangesOnlyNull());
    EXPECT_FALSE(cFieldRule::NumberAboveZeroElseZero("f").ChangesOnlyNull());
    EXPECT_FALSE(cFieldRule::OneOrZero("f").ChangesOnlyNull());
    EXPECT_FALSE(cFieldRule::ZeroPaddedCode("f").ChangesOnlyNull());
    EXPECT_FALSE(cFieldRule::Constant("f", 0.0).ChangesOnlyNull());
}

}  // namespace
