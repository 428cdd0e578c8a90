// Expressions: the tree built from infix items, typing and its errors, and the compound-
// assignment rewrite.
#include "test_interp_support.h"

#include "script/vuk_iexpression.h"
#include "script/vuk_iinterpreter_variables.h"
#include "script/vuk_itools_types.h"

#include <gtest/gtest.h>

using namespace vuktest;

namespace {

// Five variables, one per base type, for expressions to refer to by name. Building and evaluating
// expressions does not change them.
class Expressions : public testing::Test {
protected:
    Expressions() {
        Declare("i", fvtInt, "Integer", Variant(10));
        Declare("s", fvtString, "String", Variant(QStringLiteral("a")));
        Declare("s2", fvtString, "String", Variant(QStringLiteral("b")));
        Declare("b", fvtBool, "Boolean", Variant(true));
        Declare("v", fvtVariant, "Variant", Null());
    }
    // Ownership of the variable passes to test.Script under the same name. That is where Name and
    // Build look it up through Find.
    void Declare(const char* name, TvukVarType typ, const char* typeName, const Variant& value) {
        auto variable =
            std::make_unique<TvukVariable>(QString::fromLatin1(name), typ, QString::fromLatin1(typeName));
        variable->SetValue(value);
        test.Script.Add(QString::fromLatin1(name), std::move(variable));
    }
    // Builds a one-link designator to a declared variable, finalizes it and specializes it. The
    // result is what AddDesignator and Optimize take.
    std::unique_ptr<TvukDesignator> Name(const QString& name) {
        auto designator = std::make_unique<TvukDesignator>(&test.Script);
        auto link = std::make_unique<TvukDesignatorItem>();
        link->Ref = test.Script.Find(name);
        designator->AddLink(std::move(link));
        designator->Finalize();
        return vukSpecializeDesignator(std::move(designator));
    }
    // Items separated by blanks: numbers, quoted strings, operators and variable names. Each
    // item's position is its 1-based index.
    std::unique_ptr<TvukExpression> Build(const QString& items) {
        // Each item is classified in a fixed order. Text that is quoted or starts with a digit is
        // a constant; a declared variable name becomes a designator; anything else is an operator,
        // lowercased. So "(", "unminus" and "strcat" are all operators.
        auto expression = std::make_unique<TvukExpression>(&test.Script);
        int index = 0;
        for (const QString& item : items.split(u' ', Qt::SkipEmptyParts)) {
            // SourcePos is set before each item is added, so the node records the item's 1-based
            // index. When typing fails, Finalize reports that index, for example "2" for the "-"
            // in "'a' - 'b'".
            expression->SourcePos = QString::number(++index);
            if (item.startsWith(u'\'') || item.at(0).isDigit())
                expression->AddConst(ParserStringToVariant(item));
            else if (test.Script.Find(item))
                expression->AddDesignator(Name(item));
            else
                expression->AddOperator(item.toLower());
        }
        return expression;
    }
    // The value, or "error at N" when typing fails.
    QString Evaluate(const QString& items) {
        auto expression = Build(items);
        // An empty string means typing succeeded and the tree can be evaluated.
        const QString error = expression->Finalize();
        if (!error.isEmpty()) return QStringLiteral("error at ") + error;
        return Describe(expression->GetValue());
    }

    TestScript test;
};

} // namespace

TEST_F(Expressions, PrioritiesAndAssociativity) {
    EXPECT_EQ(Evaluate("1 + 2 * 3"), "Integer 7");
    EXPECT_EQ(Evaluate("( 1 + 2 ) * 3"), "Integer 9");
    EXPECT_EQ(Evaluate("8 - 4 - 2"), "Integer 2");
    EXPECT_EQ(Evaluate("2 * ( 3 + ( 4 - 1 ) ) - 1"), "Integer 11");
    EXPECT_EQ(Evaluate("unminus 2 * 3"), "Integer -6");
    EXPECT_EQ(Evaluate("not b and b"), "Boolean False");
    EXPECT_EQ(Evaluate("2 = 2 and 3"), "Boolean True"); // 2 = (2 and 3): "=" binds looser
    // Operators of equal priority group left to right: (10 div 3) mod 2 = 3 mod 2 = 1.
    EXPECT_EQ(Evaluate("i div 3 mod 2"), "Integer 1");
    // shl binds tighter than +, giving (1 shl 3) + 1 = 9. The other grouping, 1 shl 4, would give
    // 16.
    EXPECT_EQ(Evaluate("1 shl 3 + 1"), "Integer 9");
}

TEST_F(Expressions, TypingAndItsErrors) {
    auto typeOf = [this](const QString& items) {
        auto expression = Build(items);
        EXPECT_EQ(expression->Finalize(), "");
        return expression->Typ;
    };
    EXPECT_EQ(typeOf("i + 1.5"), fvtFloat);
    EXPECT_EQ(typeOf("i / 2"), fvtFloat);
    EXPECT_EQ(typeOf("i div 2"), fvtInt);
    EXPECT_EQ(typeOf("s + s2"), fvtString);
    EXPECT_EQ(typeOf("i < 2"), fvtBool);
    EXPECT_EQ(typeOf("v + s"), fvtVariant);
    // The first offending node bottom-up, left before right, gives the position.
    EXPECT_EQ(Evaluate("'a' - 'b'"), "error at 2");
    EXPECT_EQ(Evaluate("s * 2"), "error at 2");
    EXPECT_EQ(Evaluate("b + 1"), "error at 2");
    // The items are "(" 1, b 2, "+" 3, and so on. The left operand's "+" at item 3 is reported
    // before the "*" at item 9.
    EXPECT_EQ(Evaluate("( b + 1 ) = ( s * 2 )"), "error at 3");
    EXPECT_EQ(Evaluate("s + 1"), "error at 2");
}

TEST_F(Expressions, NullComparisonsAndMembership) {
    // v holds Null. Null equals Null; ordering comparisons against Null give False, and <> gives
    // True.
    EXPECT_EQ(Evaluate("v = v"), "Boolean True");
    EXPECT_EQ(Evaluate("v < 1"), "Boolean False");
    EXPECT_EQ(Evaluate("v >= 1"), "Boolean False");
    EXPECT_EQ(Evaluate("v <> 1"), "Boolean True");
    // With integer operands, "and" works bitwise: 110 and 011 = 010 = 2.
    EXPECT_EQ(Evaluate("6 and 3"), "Integer 2");
    // strcat joins as text when one side is a string ("a" and 1 give "a1"), but two integers are
    // added: 1 + 2 = 3.
    EXPECT_EQ(Evaluate("s strcat 1"), "UnicodeString a1");
    EXPECT_EQ(Evaluate("1 strcat 2"), "Integer 3");
}

// Optimize returns the operator of a compound assignment when the expression can be rewritten as
// target op rest. It returns " " when it cannot, leaving the whole expression. Rest is GetValue
// afterwards with i = 10, s = 'a', s2 = 'b'.
TEST_F(Expressions, CompoundAssignmentRewrite) {
    struct Case {
        const char* Target;
        const char* Items;
        const char* Operator;
        const char* Rest; // the value left after the rewrite
    };
    // "2 * i" is rewritten with the target on the right, but "s2 + s" and "1 - i" are not. Text +
    // and - keep their operand order. "i + 1 + 1" is not rewritten either and evaluates whole: 10
    // + 1 + 1 = 12.
    const Case cases[] = {
        {"i", "i + 1", "+", "Integer 1"},         {"i", "i - 1", "-", "Integer 1"},
        {"i", "2 * i", "*", "Integer 2"},         {"i", "i + 1 + 1", " ", "Integer 12"},
        {"s", "s2 + s", " ", "UnicodeString ba"}, {"s", "s + s2", "+", "UnicodeString b"},
        {"i", "1 - i", " ", "Integer -9"},        {"s", "s strcat s2", " ", "UnicodeString ab"},
    };
    for (const Case& c : cases) {
        auto expression = Build(QString::fromLatin1(c.Items));
        ASSERT_EQ(expression->Finalize(), "");
        auto target = Name(QString::fromLatin1(c.Target));
        EXPECT_EQ(expression->Optimize(target.get()), c.Operator) << c.Items;
        EXPECT_EQ(Describe(expression->GetValue()), c.Rest) << c.Items;
    }
}

TEST_F(Expressions, SingleItemsAndAssignability) {
    // A lone constant is its own single item and cannot be assigned to.
    auto constant = Build("42");
    constant->Finalize();
    EXPECT_EQ(constant->SingleItem(), constant->Root());
    EXPECT_TRUE(constant->IsReadOnly);
    auto variable = Build("i");
    variable->Finalize();
    EXPECT_EQ(variable->SingleItem(), test.Script.Find(QStringLiteral("i")));
    EXPECT_FALSE(variable->IsReadOnly);
    // For a lone variable, SetValue writes through to the script's variable: i becomes 5.
    variable->SetValue(Variant(5));
    EXPECT_EQ(test.Script.GetVariable(QStringLiteral("i")).AsInteger(), 5);
    // Any operator makes the expression composite: there is no single item, and it is read-only.
    auto sum = Build("i + 1");
    sum->Finalize();
    EXPECT_EQ(sum->SingleItem(), nullptr);
    EXPECT_TRUE(sum->IsReadOnly);
}
