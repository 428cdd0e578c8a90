// The prepared-pages store: rebuilding pages into objects, and the page cache.
#include "engine/qorPreviewPages.h"

#include "platform/Formatting.h"
#include "platform/Streams.h"
#include "platform/TryFinally.h"
#include "report/qorClass_report.h"

// Page elements with these names are written whole and are rebuilt from their own XML instead of
// from a source page.
bool TqorPreviewPages::IsPageClassName(const QString& name) {
    return SameName(name, u"TqorReportPage") || SameName(name, u"TqorDMPPage");
}

// "Page12" gives 12 with a case-insensitive prefix. "Page", "PageX" and "Page3a" give -1 because
// the character after "Page" must be a digit and the rest must parse.
int TqorPreviewPages::SourceIndexOf(const QString& name) {
    if (name.size() < 5 || !name.startsWith(u"page", Qt::CaseInsensitive) || !name[4].isDigit()) return -1;
    bool ok = false;
    const int index = QStringView(name).sliced(4).toInt(&ok);
    return ok ? index : -1;
}

// Checks every descendant element, but not `item` itself: each must name a registered class
// derived from TqorComponent.
void TqorPreviewPages::CheckClasses(const TqorXMLItem* item) {
    for (int i = 0; i < item->Count(); ++i) {
        const TqorXMLItem* child = item->Items(i);
        const TClass* cls = GetClass(child->Name());
        if (!cls || !cls->InheritsFrom(TqorComponent::StaticClass())) TqorXMLReader::RaiseException();
        CheckClasses(child);
    }
}

TObjectPtr<TqorReportPage> TqorPreviewPages::BuildPage(TqorXMLItem* item) {
    // A page read back from the temporary file (or a partly loaded file) goes back there once
    // rebuilt, unchanged: printing or exporting every page keeps no more of them in memory
    // than preparing did.
    const bool readBack = !item->Loaded();
    FXMLDoc->LoadItem(item);
    return TryFinally([&] { return BuildLoadedPage(item); },
                      [&] {
                          // This also runs when building throws. The item is emptied again only if
                          // it was read in here, may be unloaded, and is still loaded.
                          if (readBack && item->Unloadable() && item->Loaded()) item->Clear();
                      });
}

TObjectPtr<TqorReportPage> TqorPreviewPages::BuildLoadedPage(TqorXMLItem* item) {
    TqorXMLSerializer serializer;
    serializer.SetOldFormat(FXMLDoc->OldVersion());
    const QString& name = item->Name();
    if (IsPageClassName(name)) {
        // An edited or appended page, written whole.
        CheckClasses(item);
        // A whole page's class comes from its element name, which IsPageClassName has limited to
        // the two page classes.
        TObjectPtr<TqorReportPage> page(ObjectAs<TqorReportPage>(GetClass(name)->Create(nullptr)));
        serializer.ReadRootComponent(page.get(), item);
        return page;
    }
    const int source = SourceIndexOf(name);
    // An element that names neither a page class nor an existing source page is rejected.
    if (source < 0 || source >= SourcePageCount()) TqorXMLReader::RaiseException();
    TqorReportPage* sourcePage = FSourcePages[source].get();
    TObjectPtr<TqorReportPage> page(ObjectAs<TqorReportPage>(sourcePage->ClassType()->Create(nullptr)));
    // As Assign(sourcePage), without writing the same page again for every copy.
    TMemoryStream form;
    form.WriteBuffer(SourcePageForm(source));
    form.SetPosition(0);
    page->LoadFromStream(form);
    // The page's name is copied from the source page.
    page->SetName(sourcePage->Name());
    BuildObjects(item, page.get(), serializer);
    return page;
}

// Each source page is serialized once and kept; an empty array means it has not been made yet. The
// list grows to match FSourcePages, so `source` must already be a valid source-page index.
const QByteArray& TqorPreviewPages::SourcePageForm(int source) {
    if (FSourcePageForms.size() < FSourcePages.size()) FSourcePageForms.resize(FSourcePages.size());
    QByteArray& form = FSourcePageForms[size_t(source)];
    if (form.isEmpty()) {
        TMemoryStream stream;
        FSourcePages[size_t(source)]->SaveToStream(stream, false, true, false);
        form = stream.Bytes();
    }
    return form;
}

void TqorPreviewPages::BuildObjects(TqorXMLItem* item, TqorComponent* owner, TqorXMLSerializer& serializer) {
    for (int i = 0; i < item->Count(); ++i) {
        TqorXMLItem* child = item->Items(i);
        const TqorDictionary::TEntry* entry = FDictionary->Find(child->Name());
        TComponent* obj;
        if (entry) {
            // A dictionary entry gives the base class and base attributes; the child's text adds
            // to them, and the name comes from the dictionary's object.
            obj = serializer.ReadComponentStr(owner, entry->BaseClass, entry->BaseAttributes, child->Text(),
                                              true);
            obj->SetName(entry->Object->Name());
        } else {
            // Class form; only report objects that may stand here are made.
            const TClass* cls = GetClass(child->Name());
            // Without an entry, the element name is the class and its text holds the properties.
            // The class must exist and be accepted by `owner`.
            if (!cls || !owner->AcceptsChildClass(cls, false)) TqorXMLReader::RaiseException();
            obj = serializer.ReadComponentStr(owner, child->Name() + u' ' + child->Text(), true);
        }
        auto* component = ObjectAs<TqorComponent>(obj);
        if (!component) TqorXMLReader::RaiseException();
        // Only pictures built from dictionary entries whose picture came out empty are filled from
        // the picture cache.
        if (entry)
            if (auto* picture = ObjectAs<TqorPictureView>(component);
                picture && picture->Picture()->IsEmpty())
                FPictureCache->GetPicture(picture);
        // The new component becomes the owner of the objects nested under this element.
        BuildObjects(child, component, serializer);
    }
}

TqorReportPage* TqorPreviewPages::GetPage(int index) {
    if (GetCount() == 0) return nullptr;
    // The front of FPageCache is the most recently used page. While the engine runs the cache is
    // not searched, and every call builds the page again.
    if (!EngineRunning()) {
        for (size_t i = 0; i < FPageCache.size(); ++i) {
            if (FPageCache[i].Index != index) continue;
            // swap, not a rotation: the hit moves to position 0 and the former front takes
            // position i.
            std::swap(FPageCache[0], FPageCache[i]);
            return FPageCache[0].Page.get();
        }
    }
    TObjectPtr<TqorReportPage> page = BuildPage(PagesItem()->Items(index));
    page->AlignChildren();
    TqorReportPage* result = page.get();
    FPageCache.insert(FPageCache.begin(), TCachedPage{index, std::move(page)});
    EvictPages();
    return result;
}

void TqorPreviewPages::EvictPages() {
    // The limit is PagesInCache, or 50 with no report attached. Each call removes at most one
    // entry, the last one, and never the only cached page.
    const int limit = Report() ? Report()->PreviewOptions()->PagesInCache : 50;
    if (FPageCache.size() <= 1 || int(FPageCache.size()) <= limit) return;
    const int index = FPageCache.back().Index;
    const bool fileCache = Report() && Report()->EngineOptions()->UseFileCache();
    // With the file cache on, the evicted page's XML item is also unloaded when it may be.
    if (fileCache && index < GetCount()) {
        TqorXMLItem* item = PagesItem()->Items(index);
        if (item->Unloadable()) FXMLDoc->UnloadItem(item);
    }
    FPageCache.pop_back();
}

TPointF TqorPreviewPages::GetPageSize(int index) {
    // An out-of-range index gives a 0,0 size. A whole page is built through GetPage and cached; a
    // page copied from a source page takes its size from that source page without building
    // anything.
    if (index < 0 || index >= GetCount()) return TPointF{0, 0};
    TqorXMLItem* item = PagesItem()->Items(index);
    TqorReportPage* page = nullptr;
    if (IsPageClassName(item->Name())) {
        page = GetPage(index);
    } else {
        const int source = SourceIndexOf(item->Name());
        if (source < 0 || source >= SourcePageCount()) return TPointF{0, 0};
        page = FSourcePages[source].get();
    }
    return TPointF{float(RoundHalfEven(page->Width())), float(RoundHalfEven(page->Height()))};
}
