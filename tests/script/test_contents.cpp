// The tree of a script's contents that the designer shows: routines by category, classes with
// their members, enumeration types, variables and constants, registered the way binding
// modules register them.
#include "ScriptTestSupport.h"

#include "platform/Component.h"
#include "platform/TypeInfo.h"
#include "script/vuk_iinterpreter_variables.h"
#include "script/vuk_itools_types.h"
#include "script/vuk_xml.h"

#include <gtest/gtest.h>

namespace {

// A component that publishes two properties. The expected tree lists them sorted together with the
// inherited Name and Tag, ahead of the members added through the class variable.
class TContentsWidget : public TPublished<TContentsWidget, TComponent> {
public:
    using TPublished::TPublished;
    // Each property gets the field as both reader and writer. The listing therefore shows them as
    // plain "property Caption: String" and "property Count: Integer", with no read-only mark.
    static void DeclareClass(TDeclare& c) {
        c.Name("TContentsWidget");
        c.Property("Count", &TContentsWidget::FCount, &TContentsWidget::FCount);
        c.Property("Caption", &TContentsWidget::FCaption, &TContentsWidget::FCaption);
    }
    int FCount = 0;
    QString FCaption;
};

// This is the shared callback for every registered routine and member. These tests only generate
// contents and never call anything, so returning an empty Variant is enough.
Variant NoCall(TObject*, const TClass*, const QString&, TvukMethodHelper*) {
    return Variant();
}

// The tree one node a line: name, a blank and the raw attribute text, two blanks per level.
void Dump(const TvukXMLItem* item, int level, QString& out) {
    // For example, an "item" node at level 1 whose text is text="Kept: ()" prints as two blanks
    // followed by item text="Kept: ()". Group nodes carry no attributes, so their lines end in a
    // name plus a trailing blank, as in "Functions ".
    out += QString(level * 2, u' ') + item->Name() + u' ' + item->Text() + u'\n';
    for (int i = 0; i < item->Count(); ++i)
        Dump(item->GetItems(i), level + 1, out);
}
// The root node itself is not printed; its children start at level 0 with no indent.
QString Dump(const TvukXMLItem* root) {
    QString out;
    for (int i = 0; i < root->Count(); ++i)
        Dump(root->GetItems(i), 0, out);
    return out;
}

class ScriptContents : public testing::Test {
protected:
    // The base types are registered first so that the routine syntaxes, variables and constants
    // below can name Integer, String, Extended and Variant.
    ScriptContents() {
        vuktest::EnsureInitialized();
        for (auto [name, kind] : {std::pair{"Integer", fvtInt},
                                  {"String", fvtString},
                                  {"Extended", fvtFloat},
                                  {"Variant", fvtVariant}})
            Script.AddType(QLatin1String(name), kind);
        // Upper is registered before Lower, yet the tree lists Lower first. Routines are sorted by
        // name within a category, and the categories are sorted too: ctOther comes before ctString
        // even though it is registered later.
        Script.AddMethod(QStringLiteral("function Upper(s: String): String"), &NoCall,
                         QStringLiteral("ctString"), QStringLiteral("Text in capitals"));
        // No description is given here. The expected tree shows description="Beep", the routine's
        // own name, in its place.
        Script.AddMethod(QStringLiteral("procedure Beep"), &NoCall, QStringLiteral("ctOther"));
        Script.AddMethod(QStringLiteral("function Lower(s: String): String"), &NoCall,
                         QStringLiteral("ctString"), QStringLiteral("Text in small letters"));

        // The ancestor is passed by name. It shows up in the class line as "TContentsWidget =
        // class(TComponent)", and the inherited Name and Tag are listed with the class's own
        // properties.
        TvukClassVariable* widget =
            Script.AddClass(TContentsWidget::StaticClass(), QStringLiteral("TComponent"));
        widget->AddMethod(QStringLiteral("function Find(Name: String): Integer"), &NoCall);
        // The comma-separated parameter types become numbered parameters in the listing:
        // "Items(p0: Integer; p1: String): Variant".
        widget->AddIndexProperty(QStringLiteral("Items"), QStringLiteral("Integer, String"),
                                 QStringLiteral("Variant"), &NoCall);
        // No event factory is needed, because the listing uses only the event's name.
        widget->AddEvent(QStringLiteral("OnChange"), nullptr);

        // Enumeration values are listed sorted, not in declaration order: alNone, alLeft, alRight
        // becomes (alLeft,alNone,alRight).
        Script.AddEnum(QStringLiteral("TAlign"), QStringLiteral("alNone, alLeft, alRight"));
        Script.AddEnumSet(QStringLiteral("TStyles"), QStringLiteral("fsBold, fsItalic"));
        Script.AddVariable(QStringLiteral("Counter"), QStringLiteral("Integer"), Variant(5));
        // A host object is listed among the variables, with its class name as its type: "Widget:
        // TContentsWidget".
        Script.AddObject(QStringLiteral("Widget"), &Widget);
        // Constants are listed sorted by name, with their value after " = ", for example
        // "MaxCount: Integer = 10".
        Script.AddConst(QStringLiteral("MaxCount"), QStringLiteral("Integer"), Variant(10));
        Script.AddConst(QStringLiteral("Greeting"), QStringLiteral("String"), Variant(QStringLiteral("Hi")));
        Script.AddConst(QStringLiteral("Ratio"), QStringLiteral("Extended"), Variant(1.5));
    }

    // Members are destroyed in reverse order of declaration, so Script, which refers to Widget,
    // goes before it.
    TContentsWidget Widget;
    TvukScript Script;
};

TEST_F(ScriptContents, ListsEveryKindOfSymbolInTableOrder) {
    // The script's own declarations join the host's; routines it declares and names its
    // parent holds are not listed.
    TvukScript parent;
    // Inherited belongs to the parent only. It must not appear under Variables, which lists
    // Counter, Local and Widget.
    parent.AddVariable(QStringLiteral("Inherited"), QStringLiteral("Integer"), Variant(1));
    Script.SetParent(&parent);
    // Local is expected among the Variables. The procedure P the script declares must not show up
    // under Functions.
    Script.SetLines({QStringLiteral("var Local: String;"), QStringLiteral("procedure P; begin end;"),
                     QStringLiteral("begin end.")});
    // Compiling is what makes the script's own declarations, such as Local, available to the
    // contents generator.
    ASSERT_TRUE(Script.Compile()) << Script.ErrorMsg().toStdString();

    TvukXMLDocument document;
    // The root receives five groups in a fixed order: Functions, Classes, Types, Variables and
    // Constants.
    GenerateXMLContents(&Script, document.Root());
    EXPECT_EQ(
        Dump(document.Root()),
        QStringLiteral("Functions \n"
                       "  ctOther text=\"ctOther\"\n"
                       "    item text=\"procedure Beep\" description=\"Beep\"\n"
                       "  ctString text=\"ctString\"\n"
                       "    item text=\"function Lower(s: String): String\" description=\"Text in small "
                       "letters\"\n"
                       "    item text=\"function Upper(s: String): String\" description=\"Text in "
                       "capitals\"\n"
                       "Classes \n"
                       "  item text=\"TContentsWidget = class(TComponent)\"\n"
                       "    item text=\"property Caption: String\"\n"
                       "    item text=\"property Count: Integer\"\n"
                       "    item text=\"property Name: String\"\n"
                       "    item text=\"property Tag: Integer\"\n"
                       "    item text=\"function Find(Name: String): Integer\"\n"
                       "    item text=\"index property Items(p0: Integer; p1: String): Variant\"\n"
                       "    item text=\"event OnChange\"\n"
                       "Types \n"
                       "  item text=\"TAlign: (alLeft,alNone,alRight)\"\n"
                       "  item text=\"TStyles: (fsBold,fsItalic)\"\n"
                       "Variables \n"
                       "  item text=\"Counter: Integer\"\n"
                       "  item text=\"Local: String\"\n"
                       "  item text=\"Widget: TContentsWidget\"\n"
                       "Constants \n"
                       "  item text=\"Greeting: String = Hi\"\n"
                       "  item text=\"MaxCount: Integer = 10\"\n"
                       "  item text=\"Ratio: Extended = 1.5\"\n"));
    // Unescaped texts read back as they are.
    EXPECT_EQ(document.Root()->GetItems(0)->GetItems(1)->GetItems(0)->GetProp(QStringLiteral("description")),
              QStringLiteral("Text in small letters"));
}

// Passing true fills only the routines. A group already present is kept where it is and left
// alone, and the other groups are added empty after Functions.
TEST_F(ScriptContents, FunctionsOnlyKeepsExistingChildren) {
    TvukXMLItem root;
    // FindItem on the empty root yields a new Types node, as the expected dump shows. The child
    // with no values is written back as "Kept: ()".
    root.FindItem(QStringLiteral("Types"))->Add()->SetName(QStringLiteral("Kept"));
    GenerateXMLContents(&Script, &root, true);
    EXPECT_EQ(Dump(&root), QStringLiteral("Types \n"
                                          "  item text=\"Kept: ()\"\n"
                                          "Functions \n"
                                          "  ctOther text=\"ctOther\"\n"
                                          "    item text=\"procedure Beep\" description=\"Beep\"\n"
                                          "  ctString text=\"ctString\"\n"
                                          "    item text=\"function Lower(s: String): String\" "
                                          "description=\"Text in small letters\"\n"
                                          "    item text=\"function Upper(s: String): String\" "
                                          "description=\"Text in capitals\"\n"
                                          "Classes \n"
                                          "Variables \n"
                                          "Constants \n"));
}

} // namespace
