/*
 * Checks the runtime type information of the fixture's test classes: order and lookup of published
 * properties, their kinds and type names, defaults and stored conditions, the typed get and set
 * routines with their error messages, conversion of enumeration and set names, and event
 * properties. Properties are found through the class by case-insensitive name. The routines then
 * act on an object and refuse one of another class.
 */
#include "test_objects_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// The names joined by blanks, so that a failure shows them.
QString Names(std::span<const TPropInfo* const> props) {
    // Joins the property names with blanks, so a whole property list compares as one string.
    QStringList names;
    for (const TPropInfo* prop : props)
        names.append(prop->Name());
    return names.join(u' ');
}

} // namespace

TEST(TypeInfo, PropertiesComeInDeclarationOrderAfterTheAncestors) {
    // The ancestor's properties come first, then the class's own in declaration order, ending with
    // ReadOnlyCount.
    const QString control = "Name Tag Left Visible Shape Sides Caption Color Big Letter Precise Single Value "
                            "Bytes Font Buddy OnClick ReadOnlyCount";
    EXPECT_EQ(Names(TTestControl::StaticClass()->Properties()), control);
    // The button adds Default and redeclares Visible, which keeps its place.
    EXPECT_EQ(Names(TTestButton::StaticClass()->Properties()), control + " Default");
    // The button redeclares Visible, which keeps index 3 after Name, Tag and Left; its copy has
    // default 0 where the control's has 1.
    const TPropInfo* visible = TTestButton::StaticClass()->FindProperty(u"Visible");
    EXPECT_EQ(visible->DeclaringClass(), TTestButton::StaticClass());
    EXPECT_EQ(visible->Index(), 3);
    EXPECT_EQ(visible->Default(), 0);
    EXPECT_EQ(TTestControl::StaticClass()->FindProperty(u"Visible")->Default(), 1);

    // SortedProperties is alphabetical; FindProperty ignores case and returns nullptr for an
    // unknown name.
    EXPECT_EQ(Names(TTestControl::StaticClass()->SortedProperties()),
              "Big Buddy Bytes Caption Color Font Left Letter Name OnClick Precise ReadOnlyCount Shape Sides "
              "Single Tag Value Visible");
    EXPECT_EQ(TTestControl::StaticClass()->FindProperty(u"cAPTION")->Name(), "Caption");
    EXPECT_EQ(TTestControl::StaticClass()->FindProperty(u"Nothing"), nullptr);
    EXPECT_TRUE(TObject::StaticClass()->Properties().empty());
}

// The kind follows each property's value type while the type name is the declared one, so Color is
// an integer named TAlphaColor and Bytes an AnsiString.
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
        {u"Value", tkVariant, "Variant"},
        {u"Bytes", tkLString, "AnsiString"},
    };
    for (const Case& c : cases) {
        const TPropInfo* prop = GetPropInfo(TTestControl::StaticClass(), c.name);
        ASSERT_NE(prop, nullptr);
        EXPECT_EQ(prop->Kind(), c.kind) << qPrintable(prop->Name());
        EXPECT_EQ(prop->PropType()->Name(), c.typeName) << qPrintable(prop->Name());
    }
    const TTypeInfo* font = GetPropInfo(TTestControl::StaticClass(), u"Font")->PropType();
    EXPECT_EQ(font->ClassType(), TTestFont::StaticClass());
    // There is one type information object per class, so the Font property's type is the same
    // pointer that TTestFont's class gives.
    EXPECT_EQ(font, TTestFont::StaticClass()->TypeInfo()) << "one type information per class";
    // Single has float type ftSingle, Color an unsigned 32-bit ordinal type, and the set's
    // component type is the TTestSide enumeration.
    EXPECT_EQ(GetPropInfo(TTestControl::StaticClass(), u"Single")->PropType()->FloatType(), ftSingle);
    EXPECT_EQ(GetPropInfo(TTestControl::StaticClass(), u"Color")->PropType()->OrdType(), otULong);
    EXPECT_EQ(GetPropInfo(TTestControl::StaticClass(), u"Sides")->PropType()->CompType(),
              TypeInfoOf<TTestSide>());
}

TEST(TypeInfo, DefaultsAndStoredConditions) {
    TTestControl control;
    const TClass* cls = TTestControl::StaticClass();
    // Shape and Color declare defaults, Left and Caption none. Color's default compares as
    // -16777216, which is 0xFF000000 read as a signed 32-bit ordinal.
    EXPECT_TRUE(cls->FindProperty(u"Shape")->HasDefault());
    EXPECT_EQ(cls->FindProperty(u"Shape")->Default(), tsRectangle);
    EXPECT_EQ(cls->FindProperty(u"Color")->Default(), -16777216) << "as the signed ordinal";
    EXPECT_EQ(cls->FindProperty(u"Tag")->Default(), 0);
    EXPECT_FALSE(cls->FindProperty(u"Left")->HasDefault());
    EXPECT_FALSE(cls->FindProperty(u"Caption")->HasDefault());

    // Name is not stored and Caption is, while Sides is stored only once it holds a member; asking
    // on an object of another class raises EInvalidCast.
    EXPECT_FALSE(IsStoredProp(&control, cls->FindProperty(u"Name")));
    EXPECT_TRUE(IsStoredProp(&control, cls->FindProperty(u"Caption")));
    const TPropInfo* sides = cls->FindProperty(u"Sides");
    EXPECT_FALSE(IsStoredProp(&control, sides));
    control.FSides.Include(sdTop);
    EXPECT_TRUE(IsStoredProp(&control, sides));
    TTestFont font;
    EXPECT_THROW(IsStoredProp(&font, sides), EInvalidCast);
}

TEST(TypeInfo, TypedReadsAndWritesReachTheObject) {
    TTestButton control; // properties of the ancestor work on the descendant
    // Names match without regard to case, so "tag" finds Tag.
    SetOrdProp(&control, u"tag", 42);
    SetOrdProp(&control, u"Shape", tsEllipse);
    // -65536 written to the unsigned Color lands as 0xFFFF0000 and reads back as -65536.
    SetOrdProp(&control, u"Color", -65536);
    SetOrdProp(&control, u"Letter", 'Z');
    SetInt64Prop(&control, u"Big", 1'000'000'000'000LL);
    SetFloatProp(&control, u"Left", 18.9L);
    SetFloatProp(&control, u"Precise", 1.0L / 3);
    SetStrProp(&control, u"Caption", "A<B");
    // The AnsiString property keeps the UTF-8 bytes of the text, and GetStrProp decodes them
    // again.
    SetStrProp(&control, u"Bytes", QString::fromUtf8("Grüße"));
    SetStrProp(&control, u"Name", "Button1");
    SetVariantProp(&control, u"Value", Variant(7));
    EXPECT_EQ(control.Tag(), 42);
    EXPECT_EQ(control.FShape, tsEllipse);
    EXPECT_EQ(control.FColor, 0xFFFF0000u);
    EXPECT_EQ(control.FLetter, u'Z');
    EXPECT_EQ(control.FBig, 1'000'000'000'000LL);
    EXPECT_EQ(control.FLeft, 18.9);
    EXPECT_EQ(control.FPrecise, 1.0L / 3) << "80-bit precision kept";
    EXPECT_EQ(control.FCaption, "A<B");
    EXPECT_EQ(control.FBytes, QByteArray("Gr\xc3\xbc\xc3\x9f"
                                         "e"));
    EXPECT_EQ(control.Name(), "Button1");
    EXPECT_EQ(control.FValue.AsInteger(), 7);

    EXPECT_EQ(GetOrdProp(&control, u"Tag"), 42);
    EXPECT_EQ(GetOrdProp(&control, u"Color"), -65536) << "unsigned ordinals read as signed 32-bit";
    EXPECT_EQ(GetOrdProp(&control, u"Visible"), 1);
    // 1,000,000,000,000 minus 232 × 4,294,967,296 leaves 3,567,587,328, which read as a signed
    // 32-bit value is -727,379,968.
    EXPECT_EQ(GetOrdProp(&control, u"Big"), -727379968) << "truncated to 32 bits";
    EXPECT_EQ(GetInt64Prop(&control, u"Tag"), 42);
    EXPECT_EQ(GetFloatProp(&control, u"Left"), 18.9) << "a double widened";
    EXPECT_EQ(GetStrProp(&control, u"Bytes"), QString::fromUtf8("Grüße"));
    EXPECT_EQ(GetVariantProp(&control, u"Value").AsInteger(), 7);
    // ReadOnlyCount can be read, though writing it is refused.
    EXPECT_EQ(GetOrdProp(&control, u"ReadOnlyCount"), 7);

    // Setting Font copies into the control's own font, so Font() keeps its pointer. Buddy stores
    // the pointer itself, returns false and keeps the old value for an object of another class,
    // and accepts nullptr to clear it.
    EXPECT_EQ(GetObjectProp(&control, u"Font"), control.Font());
    TTestFont font;
    font.FName = "Courier";
    EXPECT_TRUE(SetObjectProp(&control, u"Font", &font));
    EXPECT_EQ(control.Font()->FName, "Courier") << "the setter copies into the owned font";
    TTestControl buddy;
    EXPECT_TRUE(SetObjectProp(&control, u"Buddy", &buddy));
    EXPECT_EQ(control.Buddy(), &buddy);
    EXPECT_FALSE(SetObjectProp(&control, u"Buddy", &font)) << "not a TTestControl";
    EXPECT_EQ(control.Buddy(), &buddy);
    EXPECT_TRUE(SetObjectProp(&control, u"Buddy", nullptr));
    EXPECT_EQ(control.Buddy(), nullptr);
}

// A value beyond the largest finite value of the property's float type raises EOverflow: 1e39 for
// Single, 1e309 for Double. Infinity itself is accepted, and the Extended property takes 1e309 as
// it is.
TEST(TypeInfo, FloatWritesOutsideTheFloatTypeRaise) {
    TTestControl control;
    EXPECT_THROW(SetFloatProp(&control, u"Single", 1e39L), EOverflow);
    EXPECT_THROW(SetFloatProp(&control, u"Left", 1e309L), EOverflow);
    SetFloatProp(&control, u"Single", std::numeric_limits<long double>::infinity());
    EXPECT_TRUE(std::isinf(control.FSingle));
    SetFloatProp(&control, u"Precise", 1e309L);
    EXPECT_EQ(control.FPrecise, 1e309L);
}

// Each misuse raises an Exception whose message names the fault. A routine used on the wrong kind
// names the property's type. Ordinals outside the type are refused: 3 past Shape's last value, 2
// for a Boolean, 16 for a bit that Sides does not have.
TEST(TypeInfo, MisuseRaisesClearErrors) {
    TTestControl control;
    TTestFont font;
    const TPropInfo* caption = GetPropInfo(&control, u"Caption");
    struct Case {
        std::function<void()> call;
        QString message;
    };
    const Case cases[] = {
        {[&] { GetOrdProp(&control, u"Nothing"); }, "Property Nothing does not exist"},
        {[&] { GetOrdProp(&control, caption); }, "Invalid property type: string"},
        {[&] { SetStrProp(&control, u"Left", "1"); }, "Invalid property type: Double"},
        {[&] { GetFloatProp(&control, u"Tag"); }, "Invalid property type: Integer"},
        {[&] { SetOrdProp(&control, u"ReadOnlyCount", 1); }, "Property is read-only"},
        {[&] { GetStrProp(&font, caption); }, "Invalid class typecast"},
        {[&] { GetStrProp(nullptr, caption); }, "Invalid class typecast"},
        {[&] { SetOrdProp(&control, u"Shape", 3); }, "Range check error"},
        {[&] { SetOrdProp(&control, u"Visible", 2); }, "Range check error"},
        {[&] { SetOrdProp(&control, u"Sides", 16); }, "Range check error"},
        {[&] { SetEnumProp(&control, u"Shape", u"tsCircle"); }, "Invalid enumeration value: tsCircle"},
        {[&] { GetEnumProp(&control, u"Tag"); }, "Invalid property type: Integer"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << "no error for " << qPrintable(c.message);
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    EXPECT_EQ(control.FShape, tsRectangle) << "refused values leave the property unchanged";
    EXPECT_TRUE(control.FSides.IsEmpty());
}

// GetEnumName returns "" outside the type's range; GetEnumValue matches names without regard to
// case and returns -1 for unknown ones. Booleans use True and False, and a plain integer type
// gives its decimal digits.
TEST(TypeInfo, EnumerationAndSetNamesConvertBothWays) {
    const TTypeInfo* shape = TypeInfoOf<TTestShape>();
    EXPECT_EQ(GetEnumName(shape, tsRoundRect), "tsRoundRect");
    EXPECT_EQ(GetEnumName(shape, 3), "");
    EXPECT_EQ(GetEnumName(shape, -1), "");
    EXPECT_EQ(GetEnumValue(shape, u"TSELLIPSE"), tsEllipse);
    EXPECT_EQ(GetEnumValue(shape, u"tsCircle"), -1);
    EXPECT_EQ(GetEnumName(TypeInfoOf<bool>(), 1), "True");
    EXPECT_EQ(GetEnumValue(TypeInfoOf<bool>(), u"false"), 0);
    EXPECT_EQ(GetEnumName(TypeInfoOf<int>(), 12), "12");

    // SetToString joins the members with commas, optionally in brackets; StringToSet ignores
    // blanks and case, reads "[]" as empty, and raises EPropertyConvertError on an unknown member.
    const TTypeInfo* sides = TypeInfoOf<TTestSides>();
    const int leftAndBottom = TTestSides{sdLeft, sdBottom}.Bits();
    EXPECT_EQ(SetToString(sides, leftAndBottom), "sdLeft,sdBottom");
    EXPECT_EQ(SetToString(sides, leftAndBottom, true), "[sdLeft,sdBottom]");
    EXPECT_EQ(SetToString(sides, 0, true), "[]");
    EXPECT_EQ(StringToSet(sides, u" [ sdbottom , sdLeft ] "), leftAndBottom);
    EXPECT_EQ(StringToSet(sides, u"[]"), 0);
    EXPECT_THROW(StringToSet(sides, u"[sdLeft,sdMiddle]"), EPropertyConvertError);

    TTestControl control;
    SetEnumProp(&control, u"Shape", u"tsEllipse");
    EXPECT_EQ(GetEnumProp(&control, u"Shape"), "tsEllipse");
    SetEnumProp(&control, u"Visible", u"False");
    EXPECT_FALSE(control.FVisible);
    SetSetProp(&control, GetPropInfo(&control, u"Sides"), u"[sdTop,sdRight]");
    EXPECT_EQ(control.FSides, TTestSides({sdTop, sdRight}));
    EXPECT_EQ(GetSetProp(&control, GetPropInfo(&control, u"Sides"), true), "[sdTop,sdRight]");
}

// OnClick holds a TNotifyEvent whose second constructor argument comes back as Data. A handler
// with another signature raises EInvalidCast and leaves the installed one. An empty TMethod clears
// the event, and calling a cleared event does nothing, so calls stays at 1.
TEST(TypeInfo, EventPropertiesHoldHandlersOfTheirOwnSignature) {
    TTestControl control;
    TObject* sender = nullptr;
    int calls = 0;
    int identity = 0;
    TNotifyEvent handler([&](TObject* s) { sender = s, ++calls; }, &identity);
    EXPECT_FALSE(GetMethodProp(&control, u"OnClick").Assigned());
    SetMethodProp(&control, u"OnClick", handler);
    control.FOnClick(&control);
    EXPECT_EQ(sender, &control);
    const TMethod installed = GetMethodProp(&control, u"OnClick");
    EXPECT_TRUE(installed.Assigned());
    EXPECT_EQ(installed.Data(), &identity);
    EXPECT_TRUE(installed == handler);

    const TEvent<TObject*, bool&> other([](TObject*, bool& b) { b = true; });
    EXPECT_THROW(SetMethodProp(&control, u"OnClick", other), EInvalidCast);
    EXPECT_EQ(GetMethodProp(&control, u"OnClick"), handler) << "unchanged after a refused write";

    SetMethodProp(&control, u"OnClick", TMethod());
    EXPECT_FALSE(control.FOnClick.Assigned());
    control.FOnClick(&control); // calling a nil event does nothing
    EXPECT_EQ(calls, 1);

    struct Receiver {
        int hits = 0;
        void Clicked(TObject*) { ++hits; }
    } receiver;
    // When an event is bound to an object and a member function, that object becomes its Data.
    control.FOnClick = TNotifyEvent(&receiver, &Receiver::Clicked);
    control.FOnClick(nullptr);
    EXPECT_EQ(receiver.hits, 1);
    EXPECT_EQ(control.FOnClick.Data(), &receiver);
}
