// Host classes: a small widget class exposed with its published properties and with members
// registered in both callback styles (methods, var arguments, indexed and default properties,
// callback properties, a constructor, an event), used from scripts.
#include "test_interp_support.h"

#include "platform/Component.h"
#include "platform/Exceptions.h"
#include "platform/TypeInfo.h"
#include "script/vuk_iinterpreter_events.h"
#include "script/vuk_iinterpreter_variables.h"

#include <gtest/gtest.h>

// The TypeInfoOf specialization gives the names of the C++ enum so that Kind can be published.
// Scripts see the same names, in the same order, through the AddEnum in RegisterWidget; wkFancy
// reads back as 1.
enum TWidgetKind { wkPlain, wkFancy };
template <>
const TTypeInfo* TypeInfoOf<TWidgetKind>() {
    return EnumTypeInfo<TWidgetKind>("TWidgetKind", {"wkPlain", "wkFancy"});
}

namespace {

// Fields of many types are published, each with a reader and writer except Fixed. FItems, FCells
// and FNote are not published and are reached only through the callback members RegisterWidget
// adds.
class TTestWidget : public TPublished<TTestWidget, TComponent> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c) {
        c.Name("TTestWidget");
        c.Property("Caption", &TTestWidget::FCaption, &TTestWidget::FCaption);
        c.Property("Count", &TTestWidget::FCount, &TTestWidget::FCount);
        c.Property("Enabled", &TTestWidget::FEnabled, &TTestWidget::FEnabled);
        c.Property("Kind", &TTestWidget::FKind, &TTestWidget::FKind);
        c.Property("Ratio", &TTestWidget::FRatio, &TTestWidget::FRatio);
        c.Property("Letter", &TTestWidget::FLetter, &TTestWidget::FLetter);
        c.Property("Big", &TTestWidget::FBig, &TTestWidget::FBig);
        c.Property("Buddy", &TTestWidget::FBuddy, &TTestWidget::FBuddy);
        // Only a reader is given, so Fixed is read-only. The compile-time test expects assigning
        // to it to be refused.
        c.Property("Fixed", &TTestWidget::Fixed);
        c.Property("OnChange", &TTestWidget::FOnChange, &TTestWidget::FOnChange);
    }
    int Fixed() const { return 7; }
    // Raises the event with the widget itself as sender. This is the path by which both scripts
    // (W.Change) and the host trigger a handler.
    void Change() { FOnChange(this); }

    QString FCaption;
    int FCount = 0;
    bool FEnabled = false;
    TWidgetKind FKind = wkPlain;
    double FRatio = 0;
    // Assigning a longer string to this Char property keeps only its first character: 'xyz'
    // becomes 'x'.
    QChar FLetter = u'a';
    // 64 bits, so 5000000000, which is beyond the 32-bit range, must come through intact.
    qint64 FBig = 0;
    TTestWidget* FBuddy = nullptr;
    TNotifyEvent FOnChange;
    QStringList FItems{QStringLiteral("zero"), QStringLiteral("one"), QStringLiteral("two")};
    QString FCells[2][2];
    QString FNote;
};

// This subclass adds no properties. It is registered with TTestWidget as its ancestor, so it
// inherits the widget's script members, including the default property.
class TTestGadget : public TPublished<TTestGadget, TTestWidget> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c) { c.Name("TTestGadget"); }
};

// The adapter of the notify signature, as the events binding provides it.
class TTestNotifyAdapter : public TvukCustomEvent {
public:
    using TvukCustomEvent::TvukCustomEvent;
    // The bound DoEvent is what gets stored in the host's event field. DoEvent then hands the
    // script handler one argument: the sender's handle.
    TMethod GetMethod() override { return BindEvent(&TTestNotifyAdapter::DoEvent); }
    void DoEvent(TObject* sender) { CallHandler({Variant(HandleOf(sender))}); }
};

// This is an unchecked downcast. Callers must pass a TTestWidget or a subclass.
TTestWidget* Self(TObject* instance) {
    return static_cast<TTestWidget*>(instance);
}

// Registers the widget classes the way a binding module does (the base classes come with the
// basics).
void RegisterWidget(TvukScript& script) {
    // Registers the enumeration so scripts can write wkFancy and declare variables of type
    // TWidgetKind.
    script.AddEnum(QStringLiteral("TWidgetKind"), QStringLiteral("wkPlain, wkFancy"));

    TvukClassVariable* widget = script.AddClass(TTestWidget::StaticClass(), QStringLiteral("TComponent"));
    const TClass* widgetClass = TTestWidget::StaticClass();
    // One old-style callback serves several members and dispatches on the upper-case member name.
    // Indexed accessors arrive as "ITEMS.GET" and "ITEMS.SET"; procedures, unknown names and any
    // other class all answer 0.
    auto methods = [widgetClass](TObject* instance, const TClass* cls, const QString& name,
                                 TvukMethodHelper* caller) -> Variant {
        if (cls != widgetClass) return Variant(0);
        if (name == QLatin1String("SUM")) return caller->GetVParam(0) + caller->GetVParam(1);
        // The arguments are written back through SetVParam, and since both parameters are var, the
        // caller's variables change: a = 1, b = 2 become a = 2, b = 1.
        if (name == QLatin1String("SWAP")) {
            const Variant first = caller->GetVParam(0);
            caller->SetVParam(0, caller->GetVParam(1));
            caller->SetVParam(1, first);
        } else if (name == QLatin1String("ITEMS.GET")) {
            // QStringList::value returns an empty string for an index out of range. The setter
            // below uses operator[] and needs an index from 0 to 2.
            return Variant(Self(instance)->FItems.value(caller->GetVParam(0).AsInteger()));
        } else if (name == QLatin1String("ITEMS.SET")) {
            Self(instance)->FItems[caller->GetVParam(0).AsInteger()] = caller->GetVParam(1).AsString();
        } else if (name == QLatin1String("CHANGE")) {
            Self(instance)->Change();
        }
        return Variant(0);
    };
    widget->AddMethod(QStringLiteral("function Sum(a, b: Integer): Integer"), methods);
    widget->AddMethod(QStringLiteral("procedure Swap(var a, b: Integer)"), methods);
    widget->AddMethod(QStringLiteral("procedure Change"), methods);
    widget->AddIndexProperty(QStringLiteral("Items"), QStringLiteral("Integer"), QStringLiteral("String"),
                             methods);
    // New-style callback: the arguments come as a variant array. Writing element 0 back reaches
    // the var argument, so p becomes "used", while the result is 'pre-' + 'cap' = "pre-cap".
    widget->AddMethod(QStringLiteral("function Describe(var Prefix: String): String"),
                      [](TObject* instance, const TClass*, const QString&, Variant& params) {
                          const QString text = VarToStr(VarArrayGet(params, {0})) + Self(instance)->FCaption;
                          VarArrayPut(params, Variant(QStringLiteral("used")), {0});
                          return Variant(text);
                      });
    // Registering Cells as the default property lets W[1, 0] stand for W.Cells[1, 0]. Elements 0
    // and 1 of params are the indexes and element 2 is the value to set. The cell is returned
    // after any write.
    widget->AddDefaultProperty(
        QStringLiteral("Cells"), QStringLiteral("Integer, Integer"), QStringLiteral("String"),
        [](TObject* instance, const TClass*, const QString& name, Variant& params) {
            QString& cell =
                Self(instance)
                    ->FCells[VarArrayGet(params, {0}).AsInteger()][VarArrayGet(params, {1}).AsInteger()];
            if (name == QLatin1String("CELLS.SET")) cell = VarArrayGet(params, {2}).AsString();
            return Variant(cell);
        });
    // With a getter only, Total is read-only and computes Count * 100: a Count of 3 gives 300.
    widget->AddProperty(QStringLiteral("Total"), QStringLiteral("Integer"),
                        [](TObject* instance, const TClass*, const QString&) {
                            return Variant(Self(instance)->FCount * 100);
                        });
    // The setter stores the value with "!" appended, so assigning 'n' leaves "n!" in FNote.
    widget->AddPropertyEx(
        QStringLiteral("Note"), QStringLiteral("String"),
        [](TObject* instance, const TClass*, const QString&, TvukPropertyHelper*) {
            return Variant(Self(instance)->FNote);
        },
        [](TObject* instance, const TClass*, const QString&, const Variant& value, TvukPropertyHelper*) {
            Self(instance)->FNote = value.AsString() + QStringLiteral("!");
        });
    // The factory creates a TTestNotifyAdapter that links the host's notify event to a script
    // procedure.
    widget->AddEvent(QStringLiteral("OnChange"), &vukCreateEvent<TTestNotifyAdapter>);
    // Registered after the widget because it names TTestWidget as its ancestor.
    script.AddClass(TTestGadget::StaticClass(), QStringLiteral("TTestWidget"));
}

class HostClasses : public testing::Test {
protected:
    // The widget is named "Widget" so that ComponentsOfARegisteredOwner can reach it by that name.
    // Scripts know the widget as W and the gadget as G.
    HostClasses() {
        RegisterWidget(test.Script);
        widget->SetName(QStringLiteral("Widget"));
        test.Script.AddObject(QStringLiteral("W"), widget.get());
        test.Script.AddObject(QStringLiteral("G"), gadget.get());
    }

    // Runs a program and returns its error ("" when it ran through).
    QString Run(const QString& text) { return test.Run(text); }
    Variant Value(const QString& name) { return test.Script.GetVariable(name); }

    vuktest::TestScript test;
    TObjectPtr<TTestWidget> widget{Construct<TTestWidget>(nullptr)};
    TObjectPtr<TTestGadget> gadget{Construct<TTestGadget>(nullptr)};
};

} // namespace

// The program writes every published property type and reads each back into a script variable. The
// host fields and the script values are then both checked.
TEST_F(HostClasses, PublishedPropertiesReadAndWriteByType) {
    ASSERT_EQ(
        Run("var c: String; n: Integer; e: Boolean; k: TWidgetKind; r: Extended; l: Char; f: Integer;\n"
            "begin\n"
            "  W.Caption := 'hello'; W.Count := 41; W.Count := W.Count + 1; W.Enabled := True;\n"
            "  W.Kind := wkFancy; W.Ratio := 2.5; W.Letter := 'xyz'; W.Big := 5000000000; W.Buddy := G;\n"
            "  c := W.Caption; n := W.Count; e := W.Enabled; k := W.Kind; r := W.Ratio; l := W.Letter;\n"
            "  f := W.Fixed;\n"
            "end.")
            .toStdString(),
        "");
    EXPECT_EQ(widget->FCaption, "hello");
    EXPECT_EQ(widget->FCount, 42);
    EXPECT_TRUE(widget->FEnabled);
    EXPECT_EQ(widget->FKind, wkFancy);
    EXPECT_EQ(widget->FRatio, 2.5);
    EXPECT_EQ(widget->FLetter, u'x');
    EXPECT_EQ(widget->FBig, 5000000000LL);
    EXPECT_EQ(widget->FBuddy, gadget.get());
    EXPECT_EQ(Value("c").AsString(), "hello");
    EXPECT_EQ(Value("n").AsInteger(), 42);
    EXPECT_EQ(VarType(Value("e")), varBoolean);
    EXPECT_TRUE(Value("e").AsBoolean());
    // The enumeration comes back as its ordinal: wkFancy is 1.
    EXPECT_EQ(Value("k").AsInteger(), 1);
    EXPECT_EQ(Value("r").AsDouble(), 2.5);
    EXPECT_EQ(Value("l").AsString(), "x");
    EXPECT_EQ(Value("f").AsInteger(), 7);
}

TEST_F(HostClasses, MethodsVarArgumentsAndCallbackProperties) {
    ASSERT_EQ(Run("var s, a, b, t, d, p: Variant;\n"
                  "begin\n"
                  "  s := W.Sum(2, 3); a := 1; b := 2; W.Swap(a, b);\n"
                  "  W.Caption := 'cap'; p := 'pre-'; d := W.Describe(p);\n"
                  "  W.Count := 3; t := W.Total; W.Note := 'n';\n"
                  "end.")
                  .toStdString(),
              "");
    // Sum gets 2 and 3 and answers 5; Swap exchanges a = 1 and b = 2.
    EXPECT_EQ(Value("s").AsInteger(), 5);
    EXPECT_EQ(Value("a").AsInteger(), 2);
    EXPECT_EQ(Value("b").AsInteger(), 1);
    EXPECT_EQ(Value("d").AsString(), "pre-cap");
    EXPECT_EQ(Value("p").AsString(), "used"); // old style: the array's changes reach var arguments
    EXPECT_EQ(Value("t").AsInteger(), 300);
    EXPECT_EQ(widget->FNote, "n!");
}

TEST_F(HostClasses, IndexedAndDefaultProperties) {
    ASSERT_EQ(Run("var one, cell: String;\n"
                  "begin\n"
                  "  W.Items[2] := 'TWO'; one := W.Items[1] + W.Items[2];\n"
                  "  W[1, 0] := 'c10'; W.Cells[0, 1] := 'c01'; cell := W[0, 1] + W.Cells[1, 0];\n"
                  "  G[1, 1] := 'inherited default';\n"
                  "end.")
                  .toStdString(),
              "");
    // Items[1] is the untouched "one", and Items[2] was just set to "TWO".
    EXPECT_EQ(Value("one").AsString(), "oneTWO");
    // W[0, 1] reads the cell set through W.Cells[0, 1], and W.Cells[1, 0] reads the one set
    // through W[1, 0]. This shows both spellings address the same cells.
    EXPECT_EQ(Value("cell").AsString(), "c01c10");
    // The gadget reaches the default property through its ancestor.
    EXPECT_EQ(gadget->FCells[1][1], "inherited default");
}

// Covers a constructor call on a registered class, is-tests, a typecast and Free. nil is TObject
// gives False, and the gadget's Count is still 0.
TEST_F(HostClasses, ConstructorTypecastIsAndFree) {
    ASSERT_EQ(
        Run("var x: TTestWidget; a, b, c, d, e: Boolean; n: Integer;\n"
            "begin\n"
            "  x := TTestGadget.Create(nil); x.Count := 9; n := x.Count;\n"
            "  a := x is TTestGadget; b := W is TTestGadget; c := G is TTestWidget; d := nil is TObject;\n"
            "  e := TTestWidget(G).Count = 0;\n"
            "  x.Free;\n"
            "end.")
            .toStdString(),
        "");
    EXPECT_EQ(Value("n").AsInteger(), 9);
    EXPECT_TRUE(Value("a").AsBoolean());
    EXPECT_FALSE(Value("b").AsBoolean());
    EXPECT_TRUE(Value("c").AsBoolean());
    EXPECT_FALSE(Value("d").AsBoolean());
    EXPECT_TRUE(Value("e").AsBoolean());
}

TEST_F(HostClasses, ObjectReferencesAreCheckedAtEveryUse) {
    // A freed object, an integer that never named an object, and a cast to a class the
    // object does not have are errors, not addresses.
    const struct {
        const char* Program;
        const char* Error;
    } cases[] = {
        {"var x: TTestWidget; begin x := TTestWidget.Create(nil); x.Free; x.Count := 1 end.",
         "run error: Invalid pointer operation"},
        {"var v: Variant; begin v := 123456789; TTestWidget(v).Count := 1 end.",
         "run error: Invalid pointer operation"},
        {"begin TTestGadget(W).Count := 1 end.", "run error: Invalid class typecast"},
        {"var v: Variant; begin v := W; W.Buddy := TTestWidget(v); v := 5; W.Buddy := v end.",
         "run error: Invalid pointer operation"},
    };
    // Each case gets a fresh script with only W registered, so one case's run error cannot affect
    // the next.
    for (const auto& c : cases) {
        vuktest::TestScript fresh;
        RegisterWidget(fresh.Script);
        fresh.Script.AddObject(QStringLiteral("W"), widget.get());
        EXPECT_EQ(fresh.Run(QString::fromUtf8(c.Program)).toStdString(), c.Error) << c.Program;
    }
}

// In "with W, G" the later object, G, wins for names both objects have. Sum(Count, 1) uses W's
// untouched Count of 0, so n = 0 + 1 = 1.
TEST_F(HostClasses, WithStatementsReachMembers) {
    ASSERT_EQ(Run("var n: Integer;\n"
                  "begin\n"
                  "  with W, G do begin Caption := 'inner'; Count := 4 end;\n"
                  "  with W do begin Caption := 'outer'; n := Sum(Count, 1) end;\n"
                  "end.")
                  .toStdString(),
              "");
    EXPECT_EQ(gadget->FCaption, "inner"); // the inner object wins
    EXPECT_EQ(gadget->FCount, 4);
    EXPECT_EQ(widget->FCaption, "outer");
    EXPECT_EQ(Value("n").AsInteger(), 1);
}

// The loop raises the same failure twice. Both messages match, which shows the error is reported
// on each run-time resolution, not only the first.
TEST_F(HostClasses, LateBindingResolvesAtRunTimeAndKeepsReportingErrors) {
    ASSERT_EQ(Run("var v: Variant; c: String; e1, e2: String; i: Integer;\n"
                  "begin\n"
                  "  v := W; v.Caption := 'late'; c := v.Caption;\n"
                  "  for i := 1 to 2 do\n"
                  "    try v.Missing := 1 except if i = 1 then e1 := ExceptionMessage else e2 := "
                  "ExceptionMessage end;\n"
                  "end.")
                  .toStdString(),
              "");
    EXPECT_EQ(widget->FCaption, "late");
    EXPECT_EQ(Value("c").AsString(), "late");
    EXPECT_EQ(Value("e1").AsString(), "Undeclared identifier: 'Missing'");
    EXPECT_EQ(Value("e2").AsString(), "Undeclared identifier: 'Missing'");
}

// The handler calls W.Change again from inside itself. calls stays at 1, so the nested raise does
// not re-enter the handler.
TEST_F(HostClasses, EventsRouteToScriptProcedures) {
    ASSERT_EQ(Run("var calls: Integer; senderCount: Integer;\n"
                  "procedure Changed(Sender: TObject);\n"
                  "begin calls := calls + 1; senderCount := TTestWidget(Sender).Count; W.Change end;\n"
                  "begin W.Count := 5; W.OnChange := 'Changed'; W.Change end.")
                  .toStdString(),
              "");
    // The handler raised the event again from inside: it was not handled twice.
    EXPECT_EQ(Value("calls").AsInteger(), 1);
    EXPECT_EQ(Value("senderCount").AsInteger(), 5);
    // A raise from the host still reaches the script handler, bringing calls to 2.
    widget->Change();
    EXPECT_EQ(Value("calls").AsInteger(), 2);

    // Assigning nil clears the host's event field. Naming something that is not a procedure is a
    // run error.
    EXPECT_EQ(test.Run("begin W.OnChange := nil end.").toStdString(), "");
    EXPECT_FALSE(widget->FOnChange.Assigned());
    EXPECT_EQ(test.Run("var x: Integer; begin W.OnChange := 'x' end.").toStdString(),
              "run error: Event handler must be a procedure");
}

// While the script lives, the host's event field is assigned. Destroying the script must clear it,
// and a copy taken before must do nothing when called.
TEST_F(HostClasses, FreeingTheScriptDetachesItsAdapters) {
    auto script = std::make_unique<vuktest::TestScript>();
    RegisterWidget(script->Script);
    script->Script.AddObject(QStringLiteral("W"), widget.get());
    ASSERT_EQ(
        script->Run("procedure P(Sender: TObject); begin end; begin W.OnChange := 'P' end.").toStdString(),
        "");
    const TNotifyEvent installed = widget->FOnChange;
    ASSERT_TRUE(installed.Assigned());
    script.reset();
    EXPECT_FALSE(widget->FOnChange.Assigned());
    installed(widget.get()); // a copy kept elsewhere calls nothing
}

TEST_F(HostClasses, ComponentsOfARegisteredOwner) {
    // The child is owned by the widget. Once the owner is registered with AddComponent, its
    // children can be reached by name, as in Widget.Button1.
    auto* child = new TTestWidget(widget.get());
    child->SetName(QStringLiteral("Button1"));
    test.Script.AddComponent(widget.get());
    ASSERT_EQ(Run("begin Widget.Button1.Caption := 'child' end.").toStdString(), "");
    EXPECT_EQ(child->FCaption, "child");
}

// Published properties come first in GetMembers, sorted, so "Big" is member 0. Find ignores case.
TEST_F(HostClasses, MemberLookupAndDeclarations) {
    TvukClassVariable* widgetClass = test.Script.FindClass(QStringLiteral("TTestWidget"));
    ASSERT_TRUE(widgetClass);
    // Published properties come first, sorted; a later member of the same name does not hide one.
    EXPECT_EQ(widgetClass->GetMembers(0)->Name(), "Big");
    widgetClass->AddProperty(QStringLiteral("Caption"), QStringLiteral("String"), nullptr);
    EXPECT_TRUE(static_cast<TvukPropertyHelper*>(widgetClass->Find(QStringLiteral("caption")))->IsPublished);
    // Members of a registered ancestor are found; with an unknown ancestor name they are not.
    EXPECT_TRUE(widgetClass->Find(QStringLiteral("Create")));
    // The unknown ancestor name breaks the chain, so inherited members such as Create are not
    // found. Prog must be set for the lookup to search the script at all.
    TvukClassVariable orphan(TTestGadget::StaticClass(), QStringLiteral("TNoSuchClass"));
    orphan.Prog = &test.Script;
    EXPECT_FALSE(orphan.Find(QStringLiteral("Create")));
    auto* cells = static_cast<TvukMethodHelper*>(widgetClass->Find(QStringLiteral("Cells")));
    // The default property's accessor is described with numbered parameters, as a function
    // returning the property type.
    EXPECT_EQ(cells->Syntax, "function Cells(p0: Integer; p1: Integer): String");
    EXPECT_EQ(widgetClass->DefProperty, cells);
    // The gadget's class variable points to the same default property through its ancestor.
    EXPECT_EQ(test.Script.FindClass(QStringLiteral("TTestGadget"))->DefProperty, cells);
    // A method without callbacks answers 0; a typecast gives its argument and forgets it.
    TvukMethodHelper* bare =
        widgetClass->AddMethod(QStringLiteral("function Bare: Integer"), TvukCallMethodNewEvent());
    EXPECT_TRUE(vuktest::SameValue(bare->GetValue(), Variant(0)));
    // Param 0 of a class variable is the typecast's argument. GetValue returns it as the handle
    // and clears the parameter.
    widgetClass->Param(0)->SetValue(Variant(HandleOf(widget.get())));
    EXPECT_EQ(widgetClass->GetValue().AsInteger(), HandleOf(widget.get()));
    EXPECT_TRUE(widgetClass->Param(0)->GetValue().IsNull());
    // A registered name is not registered twice.
    EXPECT_EQ(test.Script.AddClass(TTestWidget::StaticClass(), QStringLiteral("TComponent")), nullptr);
}

TEST_F(HostClasses, ReadOnlyMembersRefuseAssignmentsAtCompileTime) {
    // Both Total (getter only) and Fixed (reader only) are refused when compiling, with the error
    // position as line:column.
    EXPECT_EQ(test.Compile("begin W.Total := 1 end.").toStdString(),
              "Left side cannot be assigned to @ 1:19");
    EXPECT_EQ(test.Compile("begin W.Fixed := 1 end.").toStdString(),
              "Left side cannot be assigned to @ 1:19");
}

TEST_F(HostClasses, DesignatorStepsOnObjectsReportTheirErrors) {
    const struct {
        const char* Program;
        const char* Error;
    } cases[] = {
        {"var s: String;\nbegin s := W.Items.Text end.", "Index required @ 2:19"},
        {"var c: TComponent;\nbegin c[0] := 1 end.",
         "Class TComponent does not have a default property @ 2:9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(test.Compile(QString::fromUtf8(c.Program)).toStdString(), c.Error) << c.Program;
}
