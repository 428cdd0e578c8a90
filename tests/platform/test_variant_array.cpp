/*
 * Exercises the variant array functions: creating arrays from pairs of low and high bounds and an
 * element type, reading and writing elements through index lists, resizing the last dimension, and
 * the errors raised for bad bounds, bad indexes and non-arrays. Most tests run under the
 * VariantTest fixture, so number texts use the invariant settings. Each check compares one string,
 * built by Outcome or Describe, that holds either the element's type and text or the class and
 * message of the error raised. Arrays act as values: a copy separates from the original when it is
 * written. A million-deep chain of nested arrays must be released without exhausting the stack.
 */
#include "test_variant_support.h"

#include <vector>

namespace {

// Full class-and-message strings as Outcome reports them, shared by several tests below.
const char* const BadIndex = "EVariantBadIndexError: Variant or safe array index out of bounds";
const char* const CreateError = "EVariantArrayCreateError: Error creating variant or safe array";

} // namespace

TEST_F(VariantTest, MultiDimensionalArrayKeepsEveryElementApart) {
    // Bounds come as one low/high pair per dimension, so these six numbers give dimensions 1..3,
    // -1..1 and 0..1, which is 3*3*2 = 18 elements; dimension numbers given to the bound queries
    // start at 1.
    Variant array = VarArrayCreate({1, 3, -1, 1, 0, 1}, varInteger);
    EXPECT_EQ(VarType(array), varArray | varInteger);
    ASSERT_EQ(VarArrayDimCount(array), 3);
    EXPECT_EQ(VarArrayLowBound(array, 2), -1);
    EXPECT_EQ(VarArrayHighBound(array, 2), 1);
    // A new Integer array reads back zero before any write.
    EXPECT_EQ(Describe(VarArrayGet(array, {2, 0, 1})), "Integer 0");
    // Each cell gets a value built from its own indexes, for example {2, -1, 1} stores 200 - 10 +
    // 1 = 191, so two index lists that reached the same storage would show up as a wrong read in
    // the second loop.
    for (int i = 1; i <= 3; ++i)
        for (int j = -1; j <= 1; ++j)
            for (int k = 0; k <= 1; ++k)
                VarArrayPut(array, i * 100 + j * 10 + k, {i, j, k});
    for (int i = 1; i <= 3; ++i)
        for (int j = -1; j <= 1; ++j)
            for (int k = 0; k <= 1; ++k)
                EXPECT_EQ(VarArrayGet(array, {i, j, k}).AsInteger(), i * 100 + j * 10 + k);
}

TEST_F(VariantTest, ArrayElementsTakeTheElementType) {
    Variant numbers = VarArrayCreate({0, 1}, varDouble);
    EXPECT_EQ(Describe(VarArrayGet(numbers, {1})), "Double 0");
    // The text is converted to the Double element type as it is stored; the invariant settings
    // make the dot the decimal separator.
    VarArrayPut(numbers, "2.5", {0});
    EXPECT_EQ(Describe(VarArrayGet(numbers, {0})), "Double 2.5");
    EXPECT_EQ(Outcome([&] {
                  VarArrayPut(numbers, "x", {0});
                  return numbers;
              }),
              "EVariantTypeCastError: Could not convert variant of type (UnicodeString) into type (Double)");
    // The conversion fails before anything is stored, so the old value survives.
    EXPECT_EQ(Describe(VarArrayGet(numbers, {0})), "Double 2.5"); // unchanged by the failed write
    // A fresh OleStr element is an empty string, so Describe shows the type name followed by a
    // space.
    EXPECT_EQ(Describe(VarArrayGet(VarArrayCreate({0, 0}, varOleStr), {0})), "OleStr ");

    // VarArrayOf builds a one-dimensional array starting at 0, so four items give high bound 3;
    // each item keeps its own type, and an item may itself be an array.
    Variant mixed = VarArrayOf({1, "two", Null(), VarArrayOf({3.5})});
    EXPECT_EQ(VarArrayHighBound(mixed, 1), 3);
    EXPECT_EQ(Describe(VarArrayGet(mixed, {1})), "UnicodeString two");
    EXPECT_EQ(Describe(VarArrayGet(VarArrayGet(mixed, {3}), {0})), "Double 3.5");
}

TEST_F(VariantTest, ArraysAreCopiedOnWrite) {
    Variant original = VarArrayOf({1, 2});
    Variant copy = original;
    VarArrayPut(copy, 20, {1});
    EXPECT_EQ(VarArrayGet(original, {1}).AsInteger(), 2);
    EXPECT_EQ(VarArrayGet(copy, {1}).AsInteger(), 20);
    // An array stored into itself holds the old contents, not a cycle.
    VarArrayPut(original, original, {0});
    // The inner array holds the contents from before the put, so its element 0 is still 1.
    EXPECT_EQ(VarArrayGet(VarArrayGet(original, {0}), {0}).AsInteger(), 1);
    // Shrinking the copy must not touch the original, which still ends at 1.
    VarArrayRedim(copy, 0);
    EXPECT_EQ(VarArrayHighBound(original, 1), 1);
}

TEST_F(VariantTest, BadIndexesAndNonArraysRaise) {
    Variant array = VarArrayCreate({1, 2, 1, 2}, varVariant);
    // An index list needs exactly one index per dimension and each index within its bounds; too
    // few, too many and out-of-range lists all raise BadIndex.
    EXPECT_EQ(Outcome([&] { return VarArrayGet(array, {0, 1}); }), BadIndex);
    EXPECT_EQ(Outcome([&] { return VarArrayGet(array, {1, 3}); }), BadIndex);
    EXPECT_EQ(Outcome([&] { return VarArrayGet(array, {1}); }), BadIndex);
    EXPECT_EQ(Outcome([&] {
                  VarArrayPut(array, 1, {1, 2, 1});
                  return array;
              }),
              BadIndex);
    // Dimension numbers outside 1..DimCount also raise BadIndex, not the not-an-array error.
    EXPECT_EQ(Outcome([&] { return Variant(VarArrayLowBound(array, 3)); }), BadIndex);
    EXPECT_EQ(Outcome([&] { return Variant(VarArrayHighBound(array, 0)); }), BadIndex);
    // DimCount on a non-array returns 0 instead of raising, while the bound queries, Get and Redim
    // raise EVariantNotAnArrayError; Null counts as a non-array.
    EXPECT_EQ(VarArrayDimCount(5), 0);
    const char* notArray = "EVariantNotAnArrayError: Variant is not an array";
    EXPECT_EQ(Outcome([] { return Variant(VarArrayLowBound(5, 1)); }), notArray);
    EXPECT_EQ(Outcome([] { return VarArrayGet(Null(), {0}); }), notArray);
    Variant scalar = "abc";
    EXPECT_EQ(Outcome([&] {
                  VarArrayRedim(scalar, 3);
                  return scalar;
              }),
              notArray);
}

TEST_F(VariantTest, CreationIsCappedAndChecked) {
    const std::pair<std::vector<int32_t>, TVarType> bad[] = {
        {{0, 2000000000}, varVariant},          // too many elements
        {{0, 4095, 0, 4095, 0, 4095}, varByte}, // too many in all dimensions
        {{INT32_MIN, INT32_MAX}, varVariant},   // the widest bounds there are
        {{0, 1, 2}, varVariant},                // not in pairs
        {{}, varVariant},
        {{5, 3}, varVariant}, // high more than one below low
        {{0, 1}, varNull},    // no such element type
        {{0, 1}, varArray | varVariant},
        {std::vector<int32_t>(2 * (VarArrayMaxDimensions + 1), 0), varVariant},
    };
    // The bound count is streamed so that a failing row can be identified; the structured bindings
    // are copied into init-captures for the lambda.
    for (const auto& [bounds, type] : bad)
        EXPECT_EQ(Outcome([&bounds = bounds, type = type] { return VarArrayCreate(bounds, type); }),
                  CreateError)
            << bounds.size();
    // A high bound one below the low bound is allowed and gives zero elements, so every index is
    // out of range; {5, 3} above is two below and is refused.
    Variant empty = VarArrayCreate({0, -1}, varInteger);
    EXPECT_EQ(VarArrayHighBound(empty, 1), -1);
    EXPECT_EQ(Outcome([&] { return VarArrayGet(empty, {0}); }), BadIndex);
    // Redim checks the new high bound like creation does: a huge element count, or -5 with a low
    // bound of 0, raises CreateError.
    EXPECT_EQ(Outcome([&] {
                  VarArrayRedim(empty, 2000000000);
                  return empty;
              }),
              CreateError);
    EXPECT_EQ(Outcome([&] {
                  VarArrayRedim(empty, -5);
                  return empty;
              }),
              CreateError);
}

TEST_F(VariantTest, RedimResizesTheLastDimensionKeepingElements) {
    Variant grid = VarArrayCreate({0, 1, 0, 1}, varInteger);
    VarArrayPut(grid, 11, {1, 1});
    // Only the high bound of the last dimension changes, here from 1 to 2, so the grid grows from
    // 2x2 to 2x3; old cells keep their values and new cells read zero.
    VarArrayRedim(grid, 2);
    EXPECT_EQ(VarArrayHighBound(grid, 2), 2);
    EXPECT_EQ(VarArrayGet(grid, {1, 1}).AsInteger(), 11);
    EXPECT_EQ(Describe(VarArrayGet(grid, {1, 2})), "Integer 0");
    Variant list = VarArrayOf({"a", "b", "c"});
    VarArrayRedim(list, 0);
    EXPECT_EQ(VarArrayHighBound(list, 1), 0);
    EXPECT_EQ(Describe(VarArrayGet(list, {0})), "UnicodeString a");
    // Growing again does not bring back "b": the new element of a Variant array is Empty.
    VarArrayRedim(list, 1);
    EXPECT_EQ(Describe(VarArrayGet(list, {1})), "Empty");
}

TEST(Variant, DeeplyNestedArraysAreFreedWithoutRecursion) {
    // Each pass wraps the previous array as the single item of a new one, giving a chain a million
    // levels deep.
    Variant nested = VarArrayOf({});
    for (int i = 0; i < 1000000; ++i)
        nested = VarArrayOf({nested});
    Variant shared = nested; // a second owner keeps the chain alive once
    nested = Variant();
    EXPECT_EQ(VarArrayDimCount(shared), 1);
    // Dropping the last owner releases the whole chain; the test passes only if this returns
    // without overflowing the stack.
    shared = Variant();
}
