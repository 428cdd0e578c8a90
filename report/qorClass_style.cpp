// Styles, style sets and style sheets, with their style files.
#include "report/qorClass.h"

#include "foundation/qorRes.h"
#include "foundation/qorXML.h"
#include "platform/ObjectsNames.h"
#include "platform/Streams.h"
#include "platform/Strings.h"

#include <QSet>

// ---- TqorStyleItem

void TqorStyleItem::DeclareClass(TDeclare& c) {
    c.Name("TqorStyleItem");
    c.Property("Name", &TqorStyleItem::Name, &TqorStyleItem::SetName);
    // No declared default: every style file names its colour, even 0.
    c.Property("Color", &TqorStyleItem::Color, &TqorStyleItem::SetColor).Type(AlphaColorTypeInfo());
    // Font and Frame are owned objects: their setters assign into the existing ones rather than
    // replacing them.
    c.Property("Font", &TqorStyleItem::Font, &TqorStyleItem::SetFont);
    c.Property("Frame", &TqorStyleItem::Frame, &TqorStyleItem::SetFrame);
}

// Each style creates its own font and frame here, so Font() and Frame() are never nullptr.
TqorStyleItem::TqorStyleItem(TCollection* collection)
    : TPublished(collection), FFont(Construct<TqorFont>()), FFrame(Construct<TqorFrame>()) {}

TqorStyleItem::~TqorStyleItem() = default;

TqorStyles* TqorStyleItem::Styles() const {
    // This is nullptr when the item belongs to no collection or to one that is not a TqorStyles.
    // In that case SetName skips its duplicate check and CreateUniqueName starts from an empty
    // name set.
    return ObjectAs<TqorStyles>(Collection());
}

void TqorStyleItem::Assign(TPersistent* source) {
    auto* style = ObjectAs<TqorStyleItem>(source);
    // Any other source goes to the base Assign. A style source has its name written straight to
    // FName, bypassing SetName's duplicate check.
    if (!style) return inherited::Assign(source);
    FName = style->FName;
    FColor = style->FColor;
    FFont->Assign(style->Font());
    FFrame->Assign(style->Frame());
}

void TqorStyleItem::SetName(const QString& value) {
    if (TqorStyles* styles = Styles()) {
        TqorStyleItem* found = styles->Find(value);
        // The found != this test lets a style keep its own name or change only its case. The
        // exception is raised before FName changes.
        if (found && found != this) throw Exception(qorResources()->Get(QStringLiteral("clDupName")));
    }
    FName = value;
}

void TqorStyleItem::CreateUniqueName() {
    // Names are lowercased so the test ignores case. With "Style1" and "style3" taken, n stops at
    // 2 and the result is "Style2".
    QSet<QString> names;
    if (TqorStyles* styles = Styles())
        for (int i = 0; i < styles->Count(); ++i)
            names.insert(styles->Items(i)->Name().toLower());
    int n = 1;
    while (names.contains(QStringLiteral("style%1").arg(n)))
        ++n;
    SetName(QStringLiteral("Style%1").arg(n));
}

// ---- TqorStyles

void TqorStyles::DeclareClass(TDeclare& c) {
    c.Name("TqorStyles");
}

// The collection is made for TqorStyleItem. FReport is only referenced, not owned, and may be
// nullptr.
TqorStyles::TqorStyles(TqorComponent* report) : TPublished(TqorStyleItem::StaticClass()), FReport(report) {}

TqorStyles::~TqorStyles() = default;

TqorStyleItem* TqorStyles::Add() {
    return TCollection::Add<TqorStyleItem>();
}

TqorStyleItem* TqorStyles::Items(int index) const {
    // The cast relies on every item having been created as a TqorStyleItem, as Add does.
    return static_cast<TqorStyleItem*>(TCollection::Items(index));
}

TqorStyleItem* TqorStyles::Find(const QString& name) const {
    for (int i = 0; i < Count(); ++i)
        if (SameName(Items(i)->Name(), name)) return Items(i);
    return nullptr;
}

void TqorStyles::GetList(TStrings* list) const {
    list->Clear();
    for (int i = 0; i < Count(); ++i)
        list->Add(Items(i)->Name());
}

void TqorStyles::Apply() {
    // A set built for a style sheet has no report, so Apply does nothing for it.
    if (!FReport) return;
    for (TqorComponent* object : FReport->AllObjects())
        if (auto* memo = ObjectAs<TqorCustomMemoView>(object)) {
            // Setting the name again copies the style's look; a style the set lacks leaves
            // the look as it is.
            if (TqorStyleItem* style = Find(memo->Style())) {
                // This writes the set's own spelling, so a text object naming "title" is given
                // "Title".
                memo->SetStyleName(style->Name());
                memo->ApplyStyle(style);
            } else {
                memo->SetStyleName(QString());
            }
        }
}

void TqorStyles::SaveToXMLItem(TqorXMLItem* item) const {
    item->SetName(QStringLiteral("style"));
    item->SetProp(QStringLiteral("Name"), FName);
    // One serializer writes every style. Each item's text is the serialized style, which
    // LoadFromXMLItem hands back to XMLToObj.
    TqorXMLSerializer serializer;
    for (int i = 0; i < Count(); ++i) {
        TqorXMLItem* child = item->Add(QStringLiteral("item"));
        child->SetText(serializer.ObjToXML(Items(i)).mid(1));
    }
}

void TqorStyles::LoadFromXMLItem(TqorXMLItem* item, bool oldXMLFormat) {
    // Emptied first, so loading replaces the set rather than adding to it.
    Clear();
    FName = item->Prop(QStringLiteral("Name"));
    for (int i = 0; i < item->Count(); ++i) {
        TqorXMLItem* child = item->Items(i);
        if (!SameName(child->Name(), u"item")) continue;
        // Errors of single values (a duplicate name, a bad number) are dropped: the style
        // keeps what was applied.
        TqorXMLSerializer serializer;
        serializer.SetOldFormat(oldXMLFormat);
        // The style is added before it is filled, so it stays in the set even when some of its
        // values fail to load.
        serializer.XMLToObj(child->Text(), Add());
    }
    // This runs once, after every style is loaded, so each text object is matched against the
    // complete set.
    Apply();
}

void TqorStyles::SaveToStream(TStream& stream) const {
    TqorXMLDocument document;
    document.SetAutoIndent(true);
    SaveToXMLItem(document.Root());
    document.SaveToStream(stream);
}

void TqorStyles::LoadFromStream(TStream& stream) {
    // Emptied before parsing: a stream that fails to parse leaves an empty set behind.
    Clear();
    TqorXMLDocument document;
    document.LoadFromStream(stream);
    if (SameName(document.Root()->Name(), u"style")) LoadFromXMLItem(document.Root(), document.OldVersion());
}

void TqorStyles::SaveToFile(const QString& fileName) const {
    TqorXMLDocument document;
    document.SetAutoIndent(true);
    SaveToXMLItem(document.Root());
    document.SaveToFile(fileName);
}

void TqorStyles::LoadFromFile(const QString& fileName) {
    TFileStream stream(fileName, fmOpenRead);
    LoadFromStream(stream);
}

// ---- TqorStyleSheet

void TqorStyleSheet::DeclareClass(TDeclare& c) {
    c.Name("TqorStyleSheet");
}

TqorStyleSheet::TqorStyleSheet() = default;

TqorStyleSheet::~TqorStyleSheet() = default;

void TqorStyleSheet::Clear() {
    FItems.clear();
}

void TqorStyleSheet::Delete(int index) {
    // Items throws EListError first, so erase is never reached with an index outside the list.
    Items(index); // checks the index
    FItems.erase(FItems.begin() + index);
}

TqorStyles* TqorStyleSheet::Add() {
    // A set made here has no report, and the sheet owns it: Delete and Clear free it.
    FItems.emplace_back(Construct<TqorStyles>());
    return FItems.back().get();
}

TqorStyles* TqorStyleSheet::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return FItems[index].get();
}

TqorStyles* TqorStyleSheet::Find(const QString& name) const {
    const int index = IndexOf(name);
    return index < 0 ? nullptr : FItems[index].get();
}

int TqorStyleSheet::IndexOf(const QString& name) const {
    for (int i = 0; i < Count(); ++i)
        if (SameName(FItems[i]->Name(), name)) return i;
    return -1;
}

void TqorStyleSheet::GetList(TStrings* list) const {
    list->Clear();
    for (const auto& styles : FItems)
        list->Add(styles->Name());
}

namespace {

// Shared by SaveToStream and SaveToFile, so a stream and a file get the same XML.
void BuildSheet(const TqorStyleSheet& sheet, TqorXMLDocument& document) {
    document.SetAutoIndent(true);
    document.Root()->SetName(QStringLiteral("stylesheet"));
    for (int i = 0; i < sheet.Count(); ++i)
        sheet.Items(i)->SaveToXMLItem(document.Root()->Add());
}

} // namespace

void TqorStyleSheet::SaveToStream(TStream& stream) const {
    TqorXMLDocument document;
    BuildSheet(*this, document);
    document.SaveToStream(stream);
}

void TqorStyleSheet::LoadFromStream(TStream& stream) {
    Clear();
    TqorXMLDocument document;
    document.LoadFromStream(stream);
    TqorXMLItem* root = document.Root();
    // With any other root, the sheet stays empty, because Clear already ran.
    if (!SameName(root->Name(), u"stylesheet")) return;
    for (int i = 0; i < root->Count(); ++i)
        if (SameName(root->Items(i)->Name(), u"style"))
            Add()->LoadFromXMLItem(root->Items(i), document.OldVersion());
}

void TqorStyleSheet::SaveToFile(const QString& fileName) const {
    TqorXMLDocument document;
    BuildSheet(*this, document);
    document.SaveToFile(fileName);
}

void TqorStyleSheet::LoadFromFile(const QString& fileName) {
    TFileStream stream(fileName, fmOpenRead);
    LoadFromStream(stream);
}
