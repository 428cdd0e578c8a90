// The data tree's Functions and Classes tabs: the script engine's description of what the
// report's script knows, shown as trees, and the texts functions insert.
#include "designer/qorDataTree.h"

#include "foundation/qorRes.h"
#include "platform/TryFinally.h"
#include "report/qorClass.h"
#include "script/vuk_iinterpreter.h"
#include "script/vuk_itools_types.h"
#include "script/vuk_xml.h"

namespace {

constexpr int IconFolder = 66;
// Icon of a function leaf; folders use IconFolder.
constexpr int IconFunction = 52;
constexpr int IconClass = 78;
// Longest signature a function node shows.
constexpr int MaxSignature = 255;

TqorTreeViewItem* AddNode(TqorTreeView* tree, TFmxObject* root, const QString& text, int icon) {
    TqorTreeViewItem* item = tree->AddItem(root, text);
    item->SetOpenImageIndex(icon);
    item->SetCloseImageIndex(icon);
    return item;
}

QString TextOf(const TvukXMLItem* item) {
    return item->GetProp(QStringLiteral("text"));
}

} // namespace

// For "IIF(Expr: Boolean; TrueValue, FalseValue: Variant): Variant" the "(" counts 1, and the ";"
// and "," add 2, giving 3; the result is "IIF(" plus 2 commas plus ")".
QString qorFunctionInsertText(const QString& signature) {
    int parameters = signature.contains(u'(') ? 1 : 0;
    for (const QChar c : signature)
        if (c == u',' || c == u';') ++parameters;
    // With no parameters the name is the text before ":", or the whole text when there is no ":".
    if (parameters == 0) return signature.left(signature.indexOf(u':')).trimmed();
    const qsizetype open = signature.indexOf(u'(');
    // Commas without a "(" also end up here.
    if (open < 0) return signature.left(signature.indexOf(u':')).trimmed();
    return signature.left(open + 1) + QString(parameters - 1, u',') + u')';
}

TvukXMLItem* TqorDataTreeForm::ScriptContents() {
    TvukXMLItem* root = FXML->Root();
    // The contents are built once, when the root is still empty. Without a report nothing is
    // built, and the caller gets nullptr.
    if (root->Count() == 0) {
        TqorReport* report = Report();
        if (!report) return nullptr;
        report->Script()->AddRTTI();
        GenerateXMLContents(report->Script(), root);
    }
    return root;
}

void TqorDataTreeForm::FillFunctionsTree() {
    TvukXMLItem* contents = ScriptContents();
    if (!contents) return;
    // FUpdating keeps FunctionsTreeChange quiet while the tree is cleared and refilled. TryFinally
    // resets it even if filling throws.
    FUpdating = true;
    TryFinally(
        [&] {
            FFunctionItems.clear();
            FunctionsTree->Clear();
            AddFunctions(contents->FindItem(QStringLiteral("Functions")), FunctionsTree);
        },
        [&] { FUpdating = false; });
    // Run once afterwards, to set the hint for the current selection.
    FunctionsTreeChange(FunctionsTree);
}

void TqorDataTreeForm::AddFunctions(TvukXMLItem* item, TFmxObject* root) {
    TqorTreeViewItem* node;
    // The top-level call adds the Functions folder, an item without children becomes a function
    // leaf, and anything else is a category.
    if (root == FunctionsTree) {
        node = AddNode(FunctionsTree, root, qorResources()->Get(QStringLiteral("dtFunc")), IconFolder);
        node->SetIsExpanded(true);
    } else if (item->Count() == 0) {
        // "function Copy(...)": the keyword goes.
        const QString text = TextOf(item);
        node =
            AddNode(FunctionsTree, root, text.mid(text.indexOf(u' ') + 1).left(MaxSignature), IconFunction);
        FFunctionItems[node] = item;
        return;
    } else {
        // A category named "hidden" (any case) is skipped together with everything in it.
        if (TextOf(item).compare(QStringLiteral("hidden"), Qt::CaseInsensitive) == 0) return;
        // The category's text is used as a resource key for the folder caption.
        node = AddNode(FunctionsTree, root, qorResources()->Get(TextOf(item)), IconFolder);
    }
    for (int i = 0; i < item->Count(); ++i)
        AddFunctions(item->GetItems(i), node);
}

void TqorDataTreeForm::FunctionsTreeChange(TObject*) {
    if (FUpdating) return;
    // Folders are not in the map, so selecting one clears the hint.
    const auto found = FFunctionItems.find(FunctionsTree->Selected());
    if (found == FFunctionItems.end()) {
        FunctionNameL->SetText(QString());
        FunctionDescL->SetText(QString());
    } else {
        FunctionNameL->SetText(TextOf(found->second));
        FunctionDescL->SetText(qorResources()->Get(found->second->GetProp(QStringLiteral("description"))));
    }
    FitFunctionName();
}

void TqorDataTreeForm::FillClassesTree() {
    TvukXMLItem* contents = ScriptContents();
    if (!contents) return;
    FClassItems.clear();
    ClassesTree->Clear();
    TvukXMLItem* classes = contents->FindItem(QStringLiteral("Classes"));
    TqorTreeViewItem* root = AddNode(ClassesTree, ClassesTree, qorGet(2106), IconFolder);
    // The root node is mapped to the Classes item itself.
    FClassItems[root] = classes;
    // Members are many: each class shows a placeholder instead of them.
    for (int i = 0; i < classes->Count(); ++i) {
        TvukXMLItem* cls = classes->GetItems(i);
        TqorTreeViewItem* node = AddNode(ClassesTree, root, TextOf(cls), IconClass);
        FClassItems[node] = cls;
        // A plain child makes each class node expandable without listing its members.
        ClassesTree->AddItem(node, QStringLiteral("more..."));
    }
    root->SetIsExpanded(true);
}
