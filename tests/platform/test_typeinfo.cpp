#include "test_objects_fixture.h"

#include <gtest/gtest.h>

namespace {

QStringList Names(std::span<const TPropInfo* const> props) {
    QStringList names;
    for (const TPropInfo* prop : props)
        names.append(prop->Name());
    return names;
}

} // namespace

TEST(TypeInfo, PropertiesComeInDeclarationOrderAfterTheAncestors) {
    const QStringList control = {"Name",    "Tag",   "Left",    "Visible",      "Shape",   "Sides",
                                 "Caption", "Color", "Big",     "Letter",       "Precise", "Single",
                                 "Font",    "Buddy", "OnClick", "ReadOnlyCount"};
    EXPECT_EQ(Names(TTestControl::StaticClass()->Properties()), control);
    // The button adds Default and redeclares Visible, which keeps its place.
    EXPECT_EQ(Names(TTestButton::StaticClass()->Properties()), control + QStringList{"Default"});
    const TPropInfo* visible = TTestButton::StaticClass()->FindProperty(u"Visible");
    EXPECT_EQ(visible->DeclaringClass(), TTestButton::StaticClass());
    EXPECT_EQ(visible->Index(), 3);
    EXPECT_EQ(visible->Default(), 0);
    EXPECT_EQ(TTestControl::StaticClass()->FindProperty(u"Visible")->Default(), 1);

    EXPECT_EQ(Names(TTestFont::StaticClass()->SortedProperties()), QStringList({"Name", "Size"}));
    const QStringList sorted = Names(TTestControl::StaticClass()->SortedProperties());
    EXPECT_EQ(sorted.first(), "Big");
    EXPECT_EQ(sorted.last(), "Visible");
    EXPECT_EQ(TTestControl::StaticClass()->FindProperty(u"cAPTION")->Name(), "Caption");
    EXPECT_EQ(TTestControl::StaticClass()->FindProperty(u"Nothing"), nullptr);
    EXPECT_TRUE(TObject::StaticClass()->Properties().empty());
}

TEST(TypeInfo, KindsAndTypeNamesFollowTheValueTypes) {
    struct Case {
        const char16_t* name;
        TTypeKind kind;
        const char* typeName;
    };
    const Case cases[] = {
        {u"Name", tkUString, "TComponentName"},
        {u"Tag", tkInteger, "Integer"},
        {u"Left", tkFloat, "Double"},
        {u"Visible", tkEnumeration, "Boolean"},
        {u"Shape", tkEnumeration, "TTestShape"},
        {u"Sides", tkSet, "TTestSides"},
        {u"Caption", tkUString, "string"},
        {u"Color", tkInteger, "TAlphaColor"},
        {u"Big", tkInt64, "Int64"},
        {u"Letter", tkWChar, "Char"},
        {u"Precise", tkFloat, "Extended"},
        {u"Single", tkFloat, "Single"},
        {u"Font", tkClass, "TTestFont"},
        {u"Buddy", tkClass, "TTestControl"},
        {u"OnClick", tkMethod, "TNotifyEvent"},
    };
    for (const Case& c : cases) {
        const TPropInfo* prop = GetPropInfo(TTestControl::StaticClass(), c.name);
        ASSERT_NE(prop, nullptr);
        EXPECT_EQ(prop->Kind(), c.kind) << qPrintable(prop->Name());
        EXPECT_EQ(prop->PropType()->Name(), c.typeName) << qPrintable(prop->Name());
    }
    const TTypeInfo* font = GetPropInfo(TTestControl::StaticClass(), u"Font")->PropType();
    EXPECT_EQ(font->ClassType(), TTestFont::StaticClass());
    EXPECT_EQ(font, TTestFont::StaticClass()->TypeInfo()) << "one type information per class";
    EXPECT_EQ(GetPropInfo(TTestControl::StaticClass(), u"Single")->PropType()->FloatType(), ftSingle);
    EXPECT_EQ(GetPropInfo(TTestControl::StaticClass(), u"Color")->PropType()->OrdType(), otULong);
    EXPECT_EQ(GetPropInfo(TTestControl::StaticClass(), u"Sides")->PropType()->CompType(),
              TypeInfoOf<TTestSide>());
}

TEST(TypeInfo, DefaultsAndStoredConditions) {
    TTestControl control;
    const TClass* cls = TTestControl::StaticClass();
    EXPECT_TRUE(cls->FindProperty(u"Shape")->HasDefault());
    EXPECT_EQ(cls->FindProperty(u"Shape")->Default(), tsRectangle);
    EXPECT_EQ(cls->FindProperty(u"Color")->Default(), -16777216) << "as the signed ordinal";
    EXPECT_EQ(cls->FindProperty(u"Tag")->Default(), 0);
    EXPECT_FALSE(cls->FindProperty(u"Left")->HasDefault());
    EXPECT_FALSE(cls->FindProperty(u"Caption")->HasDefault());

    EXPECT_FALSE(IsStoredProp(&control, cls->FindProperty(u"Name")));
    EXPECT_TRUE(IsStoredProp(&control, cls->FindProperty(u"Caption")));
    const TPropInfo* sides = cls->FindProperty(u"Sides");
    EXPECT_FALSE(IsStoredProp(&control, sides));
    control.FSides.Include(sdTop);
    EXPECT_TRUE(IsStoredProp(&control, sides));
    TTestFont font;
    EXPECT_THROW(IsStoredProp(&font, sides), EInvalidCast);
}
