// The tree of what a script knows, for the designer's data tree: routines by category, host
// classes with their members, enumeration types, variables and constants.
#include "script/vuk_itools_types.h"

#include "script/vuk_iinterpreter.h"
#include "script/vuk_iinterpreter_classes.h"
#include "script/vuk_iinterpreter_variables.h"
#include "script/vuk_xml.h"

namespace {

const QString ItemName = QStringLiteral("item");

// The tree is for display: texts go in as they are, without escaping.
QString TextAttribute(const QString& text) {
    return QLatin1String("text=\"") + text + u'"';
}

void AddItem(TvukXMLItem* parent, const QString& attributes) {
    TvukXMLItem* item = parent->Add();
    item->SetName(ItemName);
    item->SetText(attributes);
}

QString MemberText(TvukCustomHelper* member) {
    if (dynamic_cast<TvukPropertyHelper*>(member))
        return QLatin1String("property ") + member->Name() + QLatin1String(": ") + member->GetFullTypeName();
    if (auto* method = dynamic_cast<TvukMethodHelper*>(member)) {
        if (!method->IndexMethod) return method->Syntax;
        // "function Cells(p0: Integer): String" -> "index property Cells(p0: Integer): String"
        const qsizetype blank = method->Syntax.indexOf(u' ');
        return QLatin1String("index property") + (blank < 0 ? QString() : method->Syntax.mid(blank));
    }
    return QLatin1String("event ") + member->Name();
}

void AddRoutine(TvukXMLItem* functions, TvukMethodHelper* routine) {
    TvukXMLItem* category = functions->FindItem(routine->Category);
    category->SetText(TextAttribute(routine->Category));
    AddItem(category,
            TextAttribute(routine->Syntax) + QLatin1String(" description=\"") + routine->Description + u'"');
}

void AddClass(TvukXMLItem* classes, TvukClassVariable* cls) {
    TvukXMLItem* item = classes->Add();
    item->SetName(ItemName);
    item->SetText(TextAttribute(cls->Name() + QLatin1String(" = class(") + cls->Ancestor + u')'));
    for (int i = 0; i < cls->MembersCount(); ++i)
        AddItem(item, TextAttribute(MemberText(cls->GetMembers(i))));
}

// An enumeration value joins its type's child under Types, which is named like the type and
// collects the value names until the tree is finished.
void AddEnumValue(TvukXMLItem* types, TvukVariable* value) {
    if (value->Name().compare(value->TypeName, Qt::CaseInsensitive) == 0) return; // the type itself
    TvukXMLItem* type = types->FindItem(value->TypeName);
    type->SetText(type->Text().isEmpty() ? value->Name() : type->Text() + u',' + value->Name());
}

QString ValueText(TvukVariable* constant) {
    const Variant value = constant->GetValue();
    // An array constant has no text form; the tree shows it without a value.
    return VarIsArray(value) ? QString() : VarToStr(value);
}

void AddVariable(TvukXMLItem* variables, TvukXMLItem* constants, TvukVariable* variable) {
    QString text = variable->Name() + QLatin1String(": ") + variable->GetFullTypeName();
    if (variable->IsReadOnly) {
        AddItem(constants, TextAttribute(text + QLatin1String(" = ") + ValueText(variable)));
    } else {
        AddItem(variables, TextAttribute(text));
    }
}

} // namespace

void GenerateXMLContents(TvukScript* prog, TvukXMLItem* item, bool functionsOnly) {
    TvukXMLItem* functions = item->FindItem(QStringLiteral("Functions"));
    TvukXMLItem* classes = item->FindItem(QStringLiteral("Classes"));
    TvukXMLItem* types = item->FindItem(QStringLiteral("Types"));
    TvukXMLItem* variables = item->FindItem(QStringLiteral("Variables"));
    TvukXMLItem* constants = item->FindItem(QStringLiteral("Constants"));

    for (int i = 0; i < prog->Count(); ++i) {
        TvukObject* symbol = prog->GetItem(i);
        if (auto* routine = dynamic_cast<TvukMethodHelper*>(symbol)) {
            AddRoutine(functions, routine);
        } else if (functionsOnly) {
            continue;
        } else if (auto* cls = dynamic_cast<TvukClassVariable*>(symbol)) {
            AddClass(classes, cls);
        } else if (auto* variable = dynamic_cast<TvukVariable*>(symbol)) {
            if (variable->Typ == fvtEnum)
                AddEnumValue(types, variable);
            else
                AddVariable(variables, constants, variable);
        }
    }

    for (int i = 0; i < types->Count(); ++i) {
        TvukXMLItem* type = types->GetItems(i);
        if (type->Name() == ItemName) continue;
        type->SetText(TextAttribute(type->Name() + QLatin1String(": (") + type->Text() + u')'));
        type->SetName(ItemName);
    }
}
