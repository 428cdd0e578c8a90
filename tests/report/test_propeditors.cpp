// Property lists and the standard property editors: which properties are listed with which
// editor, how a selection merges, and every editor's text forms and value lists.
#include "test_report_doubles.h"

#include "foundation/qorRes.h"
#include "platform/ControlsTypes.h"
#include "platform/DateTime.h"
#include "platform/Formatting.h"
#include "platform/Interaction.h"
#include "report/qorClass_report_pages.h"
#include "report/qorDsgnIntf.h"
#include "report/qorDsgnIntf_props.h"

namespace {

enum TThree { thOne, thTwo, thThree };
using TThreeSet = TSet<TThree>;

} // namespace

template <>
const TTypeInfo* TypeInfoOf<TThree>() {
    return EnumTypeInfo<TThree>("TThree", {"thOne", "thTwo", "thThree"});
}
template <>
const TTypeInfo* TypeInfoOf<TThreeSet>() {
    return SetTypeInfo<TThree>("TThreeSet");
}

namespace {

// A report object with a property of every kind the editors tell apart.
class TPropTestObject : public TPublished<TPropTestObject, TqorReportComponent> {
public:
    static void DeclareClass(TDeclare& c) {
        c.Name("TPropTestObject");
        c.Property("Big", &TPropTestObject::Big, &TPropTestObject::Big);
        c.Property("Any", &TPropTestObject::Any, &TPropTestObject::Any);
        c.Property("Ch", &TPropTestObject::Ch, &TPropTestObject::Ch);
        c.Property("Three", &TPropTestObject::Three, &TPropTestObject::Three);
        c.Property("Kind", &TPropTestObject::Kind, &TPropTestObject::Kind);
        c.Property("Result", &TPropTestObject::Result, &TPropTestObject::Result).Type(ModalResultTypeInfo());
        c.Property("Pointer", &TPropTestObject::Pointer, &TPropTestObject::Pointer).Type(CursorTypeInfo());
        c.Property("When", &TPropTestObject::When, &TPropTestObject::When).Type(DateTimeTypeInfo());
        c.Property("Day", &TPropTestObject::Day, &TPropTestObject::Day).Type(DateTypeInfo());
        c.Property("Hour", &TPropTestObject::Hour, &TPropTestObject::Hour).Type(TimeTypeInfo());
        c.Property("Rate", &TPropTestObject::Rate, &TPropTestObject::Rate);
        c.Property("Count", &TPropTestObject::Count, &TPropTestObject::Count);
        c.Property("Link", &TPropTestObject::Link, &TPropTestObject::Link);
        c.Property("ReadOnly", &TPropTestObject::Count);
        c.Property("Font", &TqorComponent::Font, &TqorComponent::SetFont);
        c.Property("Visible", &TqorComponent::Visible, &TqorComponent::SetVisible);
        c.Property("OnBeforePrint", &TqorReportComponent::OnBeforePrint, &TqorReportComponent::OnBeforePrint)
            .Type(EventType());
    }
    static const TTypeInfo* EventType() {
        static const TTypeInfo info = TTypeInfo::Plain(QStringLiteral("TqorNotifyEvent"), tkUString);
        return &info;
    }
    using TPublished::TPublished;
    void Draw(TCanvas*, long double, long double, long double, long double) override {}

    qint64 Big = 0;
    Variant Any;
    QChar Ch = u'A';
    TThreeSet Three;
    TThree Kind = thOne;
    int Result = 0;
    int16_t Pointer = 0;
    double When = 0;
    double Day = 0;
    double Hour = 0;
    double Rate = 0;
    int Count = 0;
    TPropTestObject* Link = nullptr;
};

class TTestEventEditor : public TPublished<TTestEventEditor, TqorStringProperty> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TTestEventEditor"); }
    using TPublished::TPublished;
};
class TTestEditorA : public TPublished<TTestEditorA, TqorIntegerProperty> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TTestEditorA"); }
    using TPublished::TPublished;
};
class TTestEditorB : public TPublished<TTestEditorB, TqorIntegerProperty> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TTestEditorB"); }
    using TPublished::TPublished;
};

class PropEditorsTest : public ReportObjectTest {
protected:
    void SetUp() override {
        ReportObjectTest::SetUp();
        qorResources()->Add(QStringLiteral("prInvProp"), QStringLiteral("Invalid property value"));
        qorRegisterStandardPropertyEditors();
        page = Construct<TqorDataPage>(report.get());
        page->SetName("Page1");
        object = Construct<TPropTestObject>(page);
        object->SetName("Obj1");
        other = Construct<TPropTestObject>(page);
        other->SetName("Obj2");
    }
    void TearDown() override { qorFreeDesignRegistries(); }

    TObjectPtr<TqorPropertyList> ListOf(TPersistent* o) {
        TObjectPtr<TqorPropertyList> list(Construct<TqorPropertyList>());
        list->SetComponent(o);
        return list;
    }
    static TqorPropertyItem* Find(TqorPropertyList* list, const QString& name) {
        for (int i = 0; i < list->Count(); ++i)
            if (list->Items(i)->Editor()->GetName() == name) return list->Items(i);
        return nullptr;
    }
    static QStringList Names(TqorPropertyList* list) {
        QStringList names;
        for (int i = 0; i < list->Count(); ++i)
            names.append(list->Items(i)->Editor()->GetName());
        return names;
    }
    static QString EditorOf(TqorPropertyList* list, const QString& name) {
        TqorPropertyItem* item = Find(list, name);
        return item ? item->Editor()->ClassName() : QString();
    }

    TqorDataPage* page = nullptr;
    TPropTestObject* object = nullptr;
    TPropTestObject* other = nullptr;
};

TEST_F(PropEditorsTest, OneObjectListsItsPropertiesSortedWithTheirEditors) {
    TObjectPtr<TqorPropertyList> list = ListOf(object);
    const QStringList names = Names(list.get());
    // No 64-bit integer, no variant; read-only ones stay.
    EXPECT_FALSE(names.contains("Big"));
    EXPECT_FALSE(names.contains("Any"));
    EXPECT_TRUE(names.contains("ReadOnly"));
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(names, sorted);

    const std::pair<const char*, const char*> editors[] = {{"Ch", "TqorCharProperty"},
                                                           {"Count", "TqorIntegerProperty"},
                                                           {"Kind", "TqorEnumProperty"},
                                                           {"Rate", "TqorFloatProperty"},
                                                           {"Three", "TqorSetProperty"},
                                                           {"Link", "TqorComponentProperty"},
                                                           {"Name", "TqorNameProperty"},
                                                           {"Result", "TqorModalResultProperty"},
                                                           {"Pointer", "TqorCursorProperty"},
                                                           {"When", "TqorDateTimeProperty"},
                                                           {"Day", "TqorDateProperty"},
                                                           {"Hour", "TqorTimeProperty"},
                                                           {"Font", "TqorFontProperty"},
                                                           {"Visible", "TqorEnumProperty"},
                                                           {"OnBeforePrint", "TqorStringProperty"},
                                                           {"Description", "TqorStringProperty"}};
    for (const auto& [property, editor] : editors)
        EXPECT_EQ(EditorOf(list.get(), property), editor) << property;

    // A persistent sub-object lists its own properties; the font's name has its own editor.
    TqorPropertyList* font = Find(list.get(), "Font")->SubProperty();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Parent(), list.get());
    EXPECT_EQ(font->Component(), object->Font());
    EXPECT_EQ(EditorOf(font, "Name"), "TqorFontNameProperty");
    EXPECT_EQ(EditorOf(font, "Color"), "TqorColorProperty");
    EXPECT_EQ(EditorOf(font, "Style"), "TqorSetProperty");
    EXPECT_EQ(Find(list.get(), "Count")->SubProperty(), nullptr);
}

TEST_F(PropEditorsTest, RegistryLookupOrder) {
    TqorPropertyEditorCollection* editors = qorPropertyEditors();
    const TTypeInfo* integer = TypeInfoOf<int>();
    const TClass* cls = TPropTestObject::StaticClass();
    // Type-only items: the earliest registered decides.
    editors->Register(integer, nullptr, QString(), TTestEditorA::StaticClass());
    const int first = editors->Count() - 1;
    editors->Register(integer, nullptr, QString(), TTestEditorB::StaticClass());
    EXPECT_EQ(qorPropertyEditorIndex(integer, cls, "Count"), first);
    // A type and name item wins over type-only items, wherever it stands.
    editors->Register(integer, nullptr, "count", TTestEditorB::StaticClass());
    const int byName = editors->Count() - 1;
    EXPECT_EQ(qorPropertyEditorIndex(integer, cls, "Count"), byName);
    // A class and name item matches descendants and any type; the later one is met first.
    editors->Register(nullptr, TqorComponent::StaticClass(), "Count", TTestEditorA::StaticClass());
    EXPECT_EQ(qorPropertyEditorIndex(integer, cls, "Count"), byName + 1);
    EXPECT_EQ(qorPropertyEditorIndex(integer, TPersistent::StaticClass(), "Count"), byName);
    EXPECT_EQ(qorPropertyEditorIndex(TypeInfoOf<double>(), cls, "Rate"), -1);

    // Hidden: a class and name item without an editor.
    qorHideProperties(TPropTestObject::StaticClass(), "Count;Rate");
    TObjectPtr<TqorPropertyList> list = ListOf(object);
    EXPECT_EQ(Find(list.get(), "Count"), nullptr);
    EXPECT_EQ(Find(list.get(), "Rate"), nullptr);
    EXPECT_EQ(EditorOf(list.get(), "Result"), "TqorModalResultProperty");
}

TEST_F(PropEditorsTest, ScriptEventsGetTheEventEditorOnceOneIsRegistered) {
    EXPECT_EQ(EditorOf(ListOf(object).get(), "OnBeforePrint"), "TqorStringProperty");
    qorPropertyEditors()->RegisterEventEditor(TTestEventEditor::StaticClass());
    EXPECT_EQ(EditorOf(ListOf(object).get(), "OnBeforePrint"), "TTestEventEditor");
    // The type name decides: "Tqor" first, "Event" only at the end.
    EXPECT_EQ(qorPropertyEditorIndex(TypeInfoOf<QString>(), object->ClassType(), "OnBeforePrint"), -1);
}

TEST_F(PropEditorsTest, SelectionKeepsCommonMultiSelectPropertiesAndWritesAll) {
    auto* memo = Construct<TqorMemoView>(page);
    auto* picture = Construct<TqorPictureView>(page);
    TObjectPtr<TqorPropertyList> memoList = ListOf(memo);
    TObjectPtr<TqorPropertyList> pictureList = ListOf(picture);
    TObjectPtr<TqorPropertyList> list = qorCreatePropertyList({memo, picture}, nullptr);
    ASSERT_TRUE(list);
    const QStringList names = Names(list.get());
    EXPECT_FALSE(names.contains("Name"));
    for (const QString& name : names) {
        EXPECT_TRUE(Find(memoList.get(), name) && Find(pictureList.get(), name)) << name.toStdString();
        EXPECT_TRUE(Find(list.get(), name)->Editor()->GetAttributes().Contains(paMultiSelect));
    }
    EXPECT_TRUE(names.contains("Left"));
    EXPECT_FALSE(names.contains("HAlign")); // the memo's own

    memo->SetLeft(10);
    picture->SetLeft(20);
    TqorPropertyEditor* left = Find(list.get(), "Left")->Editor();
    EXPECT_EQ(left->ComponentCount(), 2);
    EXPECT_EQ(left->GetValue(), "10");
    left->SetValue("7.5");
    EXPECT_EQ(memo->Left(), 7.5L);
    EXPECT_EQ(picture->Left(), 7.5L);

    // Through the sub-lists too: the frame of both objects.
    TqorPropertyList* frame = Find(list.get(), "Frame")->SubProperty();
    ASSERT_NE(frame, nullptr);
    TqorPropertyList* typ = Find(frame, "Typ")->SubProperty();
    Find(typ, "ftTop")->Editor()->SetValue("True");
    EXPECT_TRUE(memo->Frame()->Typ().Contains(ftTop));
    EXPECT_TRUE(picture->Frame()->Typ().Contains(ftTop));

    EXPECT_FALSE(qorCreatePropertyList({}, nullptr));
}

TEST_F(PropEditorsTest, SetElementsWriteEachObjectsOwnSet) {
    object->Three = TThreeSet{thOne, thThree};
    other->Three = TThreeSet{thTwo};
    TObjectPtr<TqorPropertyList> list = qorCreatePropertyList({object, other}, nullptr);
    TqorPropertyItem* three = Find(list.get(), "Three");
    EXPECT_EQ(three->Editor()->GetValue(), "[thOne,thThree]");
    TqorPropertyList* elements = three->SubProperty();
    ASSERT_EQ(elements->Count(), 3);
    EXPECT_EQ(Names(elements), QStringList({"thOne", "thTwo", "thThree"}));
    QStringList values;
    for (int i = 0; i < 3; ++i)
        values.append(elements->Items(i)->Editor()->GetValue());
    EXPECT_EQ(values, QStringList({"True", "False", "True"}));

    elements->Items(2)->Editor()->SetValue("false");
    EXPECT_EQ(object->Three, TThreeSet{thOne});
    EXPECT_EQ(other->Three, TThreeSet{thTwo});
    elements->Items(0)->Editor()->SetValue("TRUE");
    EXPECT_EQ(other->Three, (TThreeSet{thOne, thTwo}));
    EXPECT_THROW(elements->Items(0)->Editor()->SetValue("yes"), Exception);
    elements->Items(0)->Editor()->GetValues();
    EXPECT_EQ(elements->Items(0)->Editor()->Values()->ToStringList(), QStringList({"False", "True"}));
}

TEST_F(PropEditorsTest, CharEditorTexts) {
    TObjectPtr<TqorPropertyList> list = ListOf(object);
    TqorPropertyEditor* ch = Find(list.get(), "Ch")->Editor();
    const std::pair<char16_t, const char*> shown[] = {
        {32, "#32"}, {u'A', "A"}, {0, "#0"}, {255, "\u00ff"}, {256, "#256"}};
    for (const auto& [code, text] : shown) {
        object->Ch = QChar(code);
        EXPECT_EQ(ch->GetValue(), QString::fromUtf8(text)) << int(code);
    }
    const std::pair<const char*, char16_t> accepted[] = {{"#65", u'A'}, {"", 0}, {"z", u'z'}, {"#", u'#'}};
    for (const auto& [text, code] : accepted) {
        ch->SetValue(text);
        EXPECT_EQ(object->Ch, QChar(code)) << text;
    }
    object->Ch = u'q';
    for (const char* bad : {"ab", "#x", "#70000"}) {
        EXPECT_THROW(ch->SetValue(bad), Exception) << bad;
        EXPECT_EQ(object->Ch, u'q');
    }
    try {
        ch->SetValue("ab");
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Invalid property value");
    }
}

TEST_F(PropEditorsTest, EnumEditorListsAndCyclesInSortedOrder) {
    TObjectPtr<TqorPropertyList> list = ListOf(object);
    TqorPropertyEditor* kind = Find(list.get(), "Kind")->Editor();
    kind->GetValues();
    EXPECT_EQ(kind->Values()->ToStringList(), QStringList({"thOne", "thThree", "thTwo"}));
    EXPECT_EQ(kind->GetValue(), "thOne");
    EXPECT_TRUE(kind->Edit());
    EXPECT_EQ(object->Kind, thThree);
    EXPECT_TRUE(kind->Edit());
    EXPECT_EQ(object->Kind, thTwo);
    EXPECT_TRUE(kind->Edit()); // wraps from the last to the first
    EXPECT_EQ(object->Kind, thOne);
    kind->SetValue("THTWO");
    EXPECT_EQ(object->Kind, thTwo);
    EXPECT_THROW(kind->SetValue("thFour"), Exception);
    EXPECT_EQ(object->Kind, thTwo);
    // Editors without values do not edit.
    EXPECT_FALSE(Find(list.get(), "Count")->Editor()->Edit());
}

TEST_F(PropEditorsTest, NumberAndDateEditors) {
    TObjectPtr<TqorPropertyList> list = ListOf(object);
    TqorPropertyEditor* count = Find(list.get(), "Count")->Editor();
    count->SetValue("42");
    EXPECT_EQ(count->GetValue(), "42");
    EXPECT_THROW(count->SetValue("4x"), EConvertError);
    EXPECT_EQ(object->Count, 42);

    TqorPropertyEditor* rate = Find(list.get(), "Rate")->Editor();
    for (const char* text : {"1,5", "1.5", " 1.5 "}) {
        rate->SetValue(text);
        EXPECT_EQ(object->Rate, 1.5) << text;
    }
    EXPECT_EQ(rate->GetValue(), "1.5");
    EXPECT_THROW(rate->SetValue("1,000.5"), EConvertError);
    EXPECT_EQ(qoStrToFloat(" -2,25 "), -2.25L);

    TqorPropertyEditor* when = Find(list.get(), "When")->Editor();
    EXPECT_EQ(when->GetValue(), "");
    const TDateTime moment = EncodeDate(2012, 3, 4) + EncodeTime(10, 30, 0, 0);
    when->SetValue(DateTimeToStr(moment));
    EXPECT_NEAR(object->When, moment, 1e-6);
    EXPECT_EQ(when->GetValue(), DateTimeToStr(moment));
    when->SetValue("");
    EXPECT_EQ(object->When, 0);
    EXPECT_THROW(when->SetValue("not a date"), EConvertError);

    TqorPropertyEditor* day = Find(list.get(), "Day")->Editor();
    day->SetValue(DateToStr(EncodeDate(2012, 3, 4)));
    EXPECT_EQ(object->Day, EncodeDate(2012, 3, 4));
    TqorPropertyEditor* hour = Find(list.get(), "Hour")->Editor();
    hour->SetValue(TimeToStr(EncodeTime(6, 0, 0, 0)));
    EXPECT_NEAR(object->Hour, 0.25, 1e-9);
    EXPECT_EQ(hour->GetValue(), TimeToStr(EncodeTime(6, 0, 0, 0)));
}

TEST_F(PropEditorsTest, ModalResultAndCursorEditors) {
    TObjectPtr<TqorPropertyList> list = ListOf(object);
    TqorPropertyEditor* result = Find(list.get(), "Result")->Editor();
    object->Result = 20;
    EXPECT_EQ(result->GetValue(), "20");
    object->Result = 14;
    EXPECT_EQ(result->GetValue(), "mrYesToAll");
    result->SetValue("mrcancel");
    EXPECT_EQ(object->Result, 2);
    result->SetValue("");
    EXPECT_EQ(object->Result, 0);
    result->SetValue("17");
    EXPECT_EQ(object->Result, 17);
    result->GetValues();
    EXPECT_EQ(result->Values()->Count(), 15);
    EXPECT_EQ(result->Values()->Strings(0), "mrNone");
    EXPECT_THROW(result->SetValue("mrMaybe"), EConvertError);

    TqorPropertyEditor* cursor = Find(list.get(), "Pointer")->Editor();
    cursor->SetValue("crHandPoint");
    EXPECT_EQ(object->Pointer, crHandPoint);
    EXPECT_EQ(cursor->GetValue(), "crHandPoint");
    cursor->SetValue("150");
    EXPECT_EQ(cursor->GetValue(), "150");
    cursor->GetValues();
    EXPECT_TRUE(cursor->Values()->Sorted());
    EXPECT_GE(cursor->Values()->IndexOf("crIBeam"), 0);
}

TEST_F(PropEditorsTest, ColorEditorTakesNamesNumbersAndWhatItShows) {
    auto* memo = Construct<TqorMemoView>(page);
    TObjectPtr<TqorPropertyList> list = ListOf(memo);
    TqorPropertyEditor* color = Find(list.get(), "Color")->Editor();
    EXPECT_EQ(color->ClassName(), "TqorColorProperty");
    color->SetValue("Red");
    EXPECT_EQ(memo->Color(), claRed);
    EXPECT_EQ(color->GetValue(), "Red");
    color->SetValue("-16777216");
    EXPECT_EQ(memo->Color(), 0xFF000000u);
    memo->SetColor(0xFF123456);
    const QString shown = color->GetValue();
    EXPECT_EQ(shown, "#FF123456");
    memo->SetColor(0);
    color->SetValue(shown);
    EXPECT_EQ(memo->Color(), 0xFF123456u);
    EXPECT_THROW(color->SetValue("reddish"), EConvertError);
    color->GetValues();
    EXPECT_EQ(color->Values()->Strings(0), "Null");
    EXPECT_TRUE(color->Edit());
}

TEST_F(PropEditorsTest, ComponentReferencesByName) {
    auto* third = Construct<TqorShapeView>(page);
    third->SetName("Shape1");
    TObjectPtr<TqorPropertyList> list = ListOf(object);
    TqorPropertyEditor* link = Find(list.get(), "Link")->Editor();
    EXPECT_EQ(link->GetValue(), "");
    link->GetValues();
    // Objects of the property's class on the page, the edited object excluded.
    EXPECT_EQ(link->Values()->ToStringList(), QStringList({"Obj2"}));
    link->SetValue("obj2");
    EXPECT_EQ(object->Link, other);
    EXPECT_EQ(link->GetValue(), "Obj2");
    EXPECT_THROW(link->SetValue("Nobody"), Exception);
    EXPECT_THROW(link->SetValue("Shape1"), Exception); // not of the property's class
    EXPECT_EQ(object->Link, other);
    link->SetValue("");
    EXPECT_EQ(object->Link, nullptr);
}

TEST_F(PropEditorsTest, ClassFontAndNameEditors) {
    TObjectPtr<TqorPropertyList> list = ListOf(object);
    TqorPropertyEditor* font = Find(list.get(), "Font")->Editor();
    EXPECT_EQ(font->GetValue(), "(TqorFont)");
    EXPECT_TRUE(font->Edit());
    EXPECT_TRUE(font->GetAttributes().Contains(paDialog));
    TqorPropertyEditor* fontName = Find(Find(list.get(), "Font")->SubProperty(), "Name")->Editor();
    fontName->Values()->Add("Courier New");
    fontName->GetValues(); // keeps what the designer put there
    EXPECT_EQ(fontName->Values()->Count(), 1);
    fontName->SetValue("Courier New");
    EXPECT_EQ(object->Font()->Name(), "Courier New");

    TqorPropertyEditor* name = Find(list.get(), "Name")->Editor();
    EXPECT_TRUE(name->GetAttributes().IsEmpty());
    name->SetValue("Renamed");
    EXPECT_EQ(object->Name(), "Renamed");
    EXPECT_THROW(name->SetValue("Obj2"), EDuplicateName);
    EXPECT_EQ(Find(list.get(), "Three")->Editor()->GetAttributes(),
              (TqorPropertyAttributes{paMultiSelect, paSubProperties, paReadOnly}));
}

} // namespace
