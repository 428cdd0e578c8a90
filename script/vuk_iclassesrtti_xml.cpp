// The engine's XML tree for scripts. Scripts see items and documents as objects that stand for
// them: one object per item, made when a script first reaches the item and freed when the item
// goes (with its document, a Clear or a load), so a script that kept it gets "Invalid pointer
// operation" instead of reaching freed memory. Freeing an item's object removes the item from
// its tree; a document's root stays with its document. Moving an item into itself or moving a
// document's root is refused.
#include "platform/Streams.h"
#include "platform/TypeInfo.h"
#include "script/vuk_iclassesrtti_binder.h"
#include "script/vuk_iclassesrtti_parts.h"
#include "script/vuk_xml.h"

#include <QHash>
#include <vector>

namespace {

class TvukXMLItemObject : public TPublished<TvukXMLItemObject, TObject> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TvukXMLItem"); }
    ~TvukXMLItemObject() override;

    TvukXMLItem* Item = nullptr;
    std::unique_ptr<TvukXMLItem> Owned; // a free item the script made
};

class TvukXMLDocumentObject : public TPublished<TvukXMLDocumentObject, TObject> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TvukXMLDocument"); }
    ~TvukXMLDocumentObject() override;

    TvukXMLDocument Document;
};

QHash<const TvukXMLItem*, TvukXMLItemObject*>& Proxies() {
    static QHash<const TvukXMLItem*, TvukXMLItemObject*> proxies;
    return proxies;
}

// The object that stands for the item, made on first use.
TvukXMLItemObject* ProxyOf(TvukXMLItem* item) {
    if (!item) return nullptr;
    TvukXMLItemObject*& proxy = Proxies()[item];
    if (!proxy) {
        proxy = Construct<TvukXMLItemObject>();
        proxy->Item = item;
        vukAdoptObject(proxy);
    }
    return proxy;
}

// Frees the objects of the items below `root` (and of `root` with `includeRoot`), whose items
// are about to go.
void ForgetTree(const TvukXMLItem* root, bool includeRoot) {
    std::vector<const TvukXMLItem*> pending{root};
    while (!pending.empty()) {
        const TvukXMLItem* item = pending.back();
        pending.pop_back();
        for (int i = 0; i < item->Count(); ++i)
            pending.push_back(item->GetItems(i));
        if (item == root && !includeRoot) continue;
        if (TvukXMLItemObject* proxy = Proxies().take(item)) {
            proxy->Item = nullptr;
            FreeObject(proxy);
        }
    }
}

TvukXMLItemObject::~TvukXMLItemObject() {
    if (!Item) return;
    Proxies().remove(Item);
    ForgetTree(Item, false);
    // A free item goes with Owned; an item of a tree leaves it; a document's root stays.
    if (!Owned && Item->Parent()) Item->Detach();
}

TvukXMLDocumentObject::~TvukXMLDocumentObject() {
    ForgetTree(Document.Root(), true);
}

// The item `moving` as a new child of `target`: a free item is handed over, an item of a tree
// moves. Its own root would lose its document; into itself it would make a cycle.
std::unique_ptr<TvukXMLItem> TakeForMove(TvukXMLItemObject& target, TvukXMLItemObject& moving) {
    for (const TvukXMLItem* up = target.Item; up; up = up->Parent())
        if (up == moving.Item) throw EInvalidOperation(QStringLiteral("An item cannot be moved into itself"));
    if (moving.Owned) return std::move(moving.Owned);
    if (!moving.Item->Parent())
        throw EInvalidOperation(QStringLiteral("The root item of a document cannot be moved"));
    return moving.Item->Detach();
}

TvukXMLItem& ItemOf(TvukXMLItemObject& proxy) {
    if (!proxy.Item) vukNilObjectError();
    return *proxy.Item;
}

void LoadDocument(TvukXMLDocumentObject& self, const std::function<void(TvukXMLDocument&)>& load) {
    ForgetTree(self.Document.Root(), false);
    load(self.Document);
}

} // namespace

void vukBindXMLClasses(TvukScript* script) {
    using I = TvukXMLItemObject;
    TvukClassBinder<I>(script, QStringLiteral("TObject"))
        .Constructor("constructor Create",
                     [](const TClass*, TvukArgs&) {
                         I* proxy = Construct<I>();
                         proxy->Owned = std::make_unique<TvukXMLItem>();
                         proxy->Item = proxy->Owned.get();
                         Proxies().insert(proxy->Item, proxy);
                         return proxy;
                     })
        .Method("procedure AddItem(Item: TvukXMLItem)",
                [](I& self, TvukArgs& a) { ItemOf(self).AddItem(TakeForMove(self, a.Ref<I>(0))); })
        .Method("procedure Clear",
                [](I& self, TvukArgs&) {
                    ForgetTree(&ItemOf(self), false);
                    self.Item->Clear();
                })
        .Method(
            "procedure InsertItem(Index: Integer; Item: TvukXMLItem)",
            [](I& self, TvukArgs& a) { ItemOf(self).InsertItem(a.Int(0), TakeForMove(self, a.Ref<I>(1))); })
        .Method("function Add: TvukXMLItem", [](I& self, TvukArgs&) { return ProxyOf(ItemOf(self).Add()); })
        .Method("function Find(const Name: String): Integer",
                [](I& self, TvukArgs& a) { return ItemOf(self).Find(a.Str(0)); })
        .Method("function FindItem(const Name: String): TvukXMLItem",
                [](I& self, TvukArgs& a) { return ProxyOf(ItemOf(self).FindItem(a.Str(0))); })
        .Method("function Root: TvukXMLItem", [](I& self, TvukArgs&) { return ProxyOf(ItemOf(self).Root()); })
        .Property(
            "Data", "Integer",
            [](I& self) { return static_cast<int>(reinterpret_cast<intptr_t>(ItemOf(self).Data())); },
            [](I& self, const Variant& value) {
                ItemOf(self).SetData(reinterpret_cast<void*>(static_cast<intptr_t>(value.AsInteger())));
            })
        .Property("Count", "Integer", [](I& self) { return ItemOf(self).Count(); })
        .DefaultProperty("Items", "Integer", "TvukXMLItem",
                         [](I& self, TvukArgs& a) { return ProxyOf(ItemOf(self).GetItems(a.Int(0))); })
        .IndexProperty(
            "Prop", "String", "String", [](I& self, TvukArgs& a) { return ItemOf(self).GetProp(a.Str(0)); },
            [](I& self, TvukArgs& a, const Variant& value) {
                ItemOf(self).SetProp(a.Str(0), value.AsString());
            })
        .Property(
            "Name", "String", [](I& self) { return ItemOf(self).Name(); },
            [](I& self, const Variant& value) { ItemOf(self).SetName(value.AsString()); })
        .Property("Parent", "TvukXMLItem", [](I& self) { return ProxyOf(ItemOf(self).Parent()); })
        .Property(
            "Text", "String", [](I& self) { return ItemOf(self).Text(); },
            [](I& self, const Variant& value) { ItemOf(self).SetText(value.AsString()); });

    using D = TvukXMLDocumentObject;
    TvukClassBinder<D>(script, QStringLiteral("TObject"))
        .Constructor("constructor Create", [](const TClass*, TvukArgs&) { return Construct<D>(); })
        .Method("procedure SaveToStream(Stream: TStream)",
                [](D& self, TvukArgs& a) { a.Ref<TStream>(0).WriteBuffer(self.Document.SaveToBytes()); })
        .Method("procedure LoadFromStream(Stream: TStream)",
                [](D& self, TvukArgs& a) {
                    const QByteArray bytes = a.Ref<TStream>(0).ReadToEnd();
                    LoadDocument(self, [&](TvukXMLDocument& document) { document.LoadFromBytes(bytes); });
                })
        .Method("procedure SaveToFile(const FileName: String)",
                [](D& self, TvukArgs& a) { self.Document.SaveToFile(a.Str(0)); })
        .Method("procedure LoadFromFile(const FileName: String)",
                [](D& self, TvukArgs& a) {
                    const QString fileName = a.Str(0);
                    LoadDocument(self, [&](TvukXMLDocument& document) { document.LoadFromFile(fileName); });
                })
        .Property("Root", "TvukXMLItem", [](D& self) { return ProxyOf(self.Document.Root()); });
}
