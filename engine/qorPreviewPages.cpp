// The prepared-pages store: its life cycle, source pages, passes and writing pages.
#include "engine/qorPreviewPages.h"

#include "platform/Formatting.h"
#include "report/qorClass_report.h"

#include <unordered_map>
#include <utility>

namespace {

// What one object written into the page XML costs besides its name and text: the object
// rebuilt from it later, and the item.
constexpr int64_t ObjectSizeEstimate = 512 + 16;
// The first two pages of a preparation always stay in memory.
constexpr int PagesKeptInMemory = 2;

// Objects without csPreviewVisible are neither copied to a source page nor written to a prepared
// page.
bool IsPreviewVisible(const TqorComponent* c) {
    return c->qoComponentStyle().Contains(csPreviewVisible);
}

} // namespace

void TqorPreviewPages::DeclareClass(TDeclare& c) {
    c.Name("TqorPreviewPages");
}

// The qualified call runs this class's Clear from the constructor, creating the "preparedreport"
// root with its "previewpages" child before any page is added.
TqorPreviewPages::TqorPreviewPages(TqorReport* report)
    : TPublished(report), FDictionary(std::make_unique<TqorDictionary>()),
      FPictureCache(std::make_unique<TqorPictureCache>()), FXMLDoc(std::make_unique<TqorXMLDocument>()) {
    SetOutline(Construct<TqorOutline>(this));
    FXMLDoc->SetAutoIndent(true);
    TqorPreviewPages::Clear();
}

TqorPreviewPages::~TqorPreviewPages() {
    // The caches are emptied and the outline cursor reset before the members are destroyed,
    // including the XML document whose items the cursor may point into.
    ClearPageCache();
    ClearSourcePages();
    OutlineCursor()->Reset();
}

TqorOutline* TqorPreviewPages::OutlineCursor() const {
    return static_cast<TqorOutline*>(Outline());
}

// ---- engine state

bool TqorPreviewPages::EngineRunning() const {
    return Engine && Engine->Running;
}

bool TqorPreviewPages::FinalPass() const {
    // A store without an engine counts as being in a final pass, so FirstPassOfTwo is false for
    // it.
    return !Engine || Engine->FinalPass;
}

bool TqorPreviewPages::FirstPassOfTwo() const {
    return !FinalPass();
}

bool TqorPreviewPages::FinalPassOfTwo() const {
    return Engine && Engine->FinalPass && Engine->DoublePass();
}

long double TqorPreviewPages::EngineCurY() const {
    return Engine ? Engine->CurY : 0;
}

int TqorPreviewPages::EngineTotalPages() const {
    return Engine ? Engine->TotalPages : 0;
}

// ---- the document

TqorXMLItem* TqorPreviewPages::RootChild(const QString& name) const {
    TqorXMLItem* root = FXMLDoc->Root();
    const int index = root->Find(name);
    // Find gives a negative index when no child has that name.
    return index < 0 ? nullptr : root->Items(index);
}

TqorXMLItem* TqorPreviewPages::PagesItem() {
    // The pointer is cached. Clear sets it to nullptr before clearing the document, so it never
    // points into a cleared tree.
    if (!FPagesItem) FPagesItem = FXMLDoc->Root()->FindItem(QStringLiteral("previewpages"));
    return FPagesItem;
}

TqorXMLItem* TqorPreviewPages::LogicalPagesItem() {
    return FXMLDoc->Root()->FindItem(QStringLiteral("logicalpagenumbers"));
}

int TqorPreviewPages::GetCount() {
    return PagesItem()->Count();
}

TqorXMLItem* TqorPreviewPages::CurXMLPage() {
    // CurPage must be a valid page index; LoadItem reads the page back first if it had been
    // unloaded.
    TqorXMLItem* item = PagesItem()->Items(CurPage);
    FXMLDoc->LoadItem(item);
    return item;
}

// ---- life cycle

void TqorPreviewPages::Clear() {
    ClearPageCache();
    ClearSourcePages();
    OutlineCursor()->Reset();
    FPagesItem = nullptr;
    FXMLDoc->Clear();
    FXMLDoc->Root()->SetName(QStringLiteral("preparedreport"));
    FXMLDoc->Root()->SetText(QString());
    // The pages come first in the document, as in every file.
    PagesItem();
    FDictionary->Clear();
    FPictureCache->Clear();
    // Set to −1 so that the increment in the first AddPage gives page 0.
    CurPage = -1;
    FXMLSize = 0;
    FLastY = 0;
}

void TqorPreviewPages::Initialize() {
    TqorReport* report = Report();
    // Without a report nothing is set up and no progress is started.
    if (!report) return;
    FPictureCache->SetUseFileCache(report->PreviewOptions()->PictureCacheInFile);
    FPictureCache->SetTempDir(report->EngineOptions()->TempDir());
    FXMLDoc->SetTempDir(report->EngineOptions()->TempDir());
    report->InternalOnProgressStart(ptRunning);
}

void TqorPreviewPages::ClearPageCache() {
    FPageCache.clear();
}

void TqorPreviewPages::ClearSourcePages() {
    FSourcePages.clear();
    FSourcePageForms.clear();
}

void TqorPreviewPages::Finish() {
    FLastY = 0;
    ClearPageCache();
    FSourcePageForms.clear();
    for (const auto& page : FSourcePages)
        page->SetOriginalComponent(nullptr);
    if (TqorReport* report = Report()) report->InternalOnProgressStop(ptRunning);
}

// ---- source pages

void TqorPreviewPages::SetBaseForm(TqorDictionary::TEntry& entry) {
    entry.BaseClass = entry.Object->ClassType();
    // For objects with csDefaultDiff, whose differences are written whole, the base is the class
    // name alone with no attributes. Any other object is serialized to one line, and everything
    // after the first blank is read as its attributes; a line with no blank gives none.
    if (entry.Object->qoComponentStyle().Contains(csDefaultDiff)) {
        entry.BaseForm = entry.Object->ClassName();
        entry.BaseAttributes = TqorAttributeList();
        return;
    }
    TqorXMLSerializer serializer;
    entry.BaseForm = serializer.WriteComponentStr(entry.Object);
    const qsizetype blank = entry.BaseForm.indexOf(u' ');
    entry.BaseAttributes = TqorAttributeList(blank < 0 ? QString() : entry.BaseForm.mid(blank + 1));
}

void TqorPreviewPages::AddCopy(TqorComponent* copy, const QString& base, int sourceIndex,
                               TqorComponent* original) {
    // The source name is "Page" plus the source index, a dot and the copy's name, such as
    // "Page0.Memo1".
    const QString alias = FDictionary->AddUnique(
        base, QStringLiteral("Page") + QString::number(sourceIndex) + u'.' + copy->Name(), copy);
    // A prepared text shows what was placed, never the data it came from.
    if (auto* memo = ObjectAs<TqorCustomMemoView>(copy)) {
        memo->SetDataSet(nullptr);
        memo->SetDataField(QString());
    }
    SetBaseForm(*FDictionary->Find(alias));
    copy->SetAliasName(alias);
    // Copy and original share the alias, so an object placed from the original is written under
    // the copy's short name.
    if (original) original->SetAliasName(alias);
}

namespace {

QString AliasBase(TqorComponent* copy) {
    // Bands are always "b"; other objects use the first letter of their base name lowercased, so a
    // base name "Memo" leads to m1, m2 and so on.
    if (ObjectAs<TqorBand>(copy)) return QStringLiteral("b");
    return copy->BaseName().left(1).toLower();
}

// A new object of `source`'s class on `owner`, with `source`'s values; the picture itself of a
// picture object stays behind (the picture cache holds prepared pictures).
TqorComponent* CopyObject(TqorComponent* source, TComponent* owner) {
    // TObjectPtr owns the new object until release, so a throwing Assign does not leave it behind.
    TObjectPtr<TqorComponent> copy(ObjectAs<TqorComponent>(source->ClassType()->Create(owner)));
    if (auto* picture = ObjectAs<TqorPictureView>(source)) {
        const bool stored = picture->IsPictureStored();
        // Turning off picture storing during Assign keeps the picture data out of the copy; the
        // flag is restored on both the normal and the exception path.
        picture->SetIsPictureStored(false);
        try {
            copy->Assign(source);
        } catch (...) {
            picture->SetIsPictureStored(stored);
            throw;
        }
        picture->SetIsPictureStored(stored);
    } else {
        copy->Assign(source);
    }
    return copy.release();
}

} // namespace

void TqorPreviewPages::AddSourcePage(TqorReportPage* page) {
    struct TPair {
        TqorComponent* Original;
        TqorComponent* Copy;
    };
    TObjectPtr<TqorReportPage> pageCopy(ObjectAs<TqorReportPage>(CopyObject(page, nullptr)));
    pageCopy->SetName(page->Name());
    std::vector<TPair> pairs;
    // Seeded with the page itself, so the page's direct children find their parent's copy. A
    // deeper object is copied only when its parent was copied earlier in AllObjects' order.
    std::unordered_map<const TqorComponent*, TqorComponent*> copies{{page, pageCopy.get()}};
    const QList<TqorComponent*> objects = page->AllObjects();
    pairs.reserve(objects.size());
    for (TqorComponent* c : objects) {
        // An object outside the preview is not copied, nor anything on it.
        const auto parent = copies.find(c->Parent());
        TqorComponent* parentCopy = parent == copies.end() ? nullptr : parent->second;
        if (!IsPreviewVisible(c) || !parentCopy) {
            pairs.push_back({c, nullptr});
            continue;
        }
        TqorComponent* copy = CopyObject(c, parentCopy);
        copy->SetName(c->Name());
        copies.emplace(c, copy);
        pairs.push_back({c, copy});
    }

    pageCopy->SetOriginalComponent(page);
    // The copy is stored before names are given, so SourcePageCount() − 1 is this page's index.
    FSourcePages.push_back(std::move(pageCopy));
    const int index = SourcePageCount() - 1;
    for (const TPair& pair : pairs) {
        if (!pair.Copy) {
            // No link survives from an earlier preparation.
            pair.Original->SetOriginalComponent(nullptr);
            if (!IsPreviewVisible(pair.Original)) pair.Original->AddSourceObjects();
            continue;
        }
        // Original and copy point to each other.
        pair.Original->SetOriginalComponent(pair.Copy);
        pair.Copy->SetOriginalComponent(pair.Original);
        AddCopy(pair.Copy, AliasBase(pair.Copy), index, pair.Original);
    }
}

void TqorPreviewPages::AddToSourcePage(TqorComponent* obj) {
    // With no source page yet, the object is not copied.
    if (FSourcePages.empty()) return;
    TqorComponent* copy = CopyObject(obj, FSourcePages.back().get());
    copy->CreateUniqueName();
    AddCopy(copy, copy->BaseName().left(1).toLower(), SourcePageCount() - 1, obj);
    obj->SetOriginalComponent(copy);
}

int TqorPreviewPages::SourcePageIndexOf(TqorReportPage* page) const {
    // The search is linear over the source pages; −1 means the page was never added, which AddPage
    // refuses.
    for (int i = 0; i < SourcePageCount(); ++i)
        if (FSourcePages[i]->OriginalComponent() == page) return i;
    return -1;
}

// ---- passes

void TqorPreviewPages::BeginPass() {
    // Records where the pass starts: the last existing page, its object count and the outline
    // root's item count. With no pages the index stays −1, and ClearFirstPassPages then empties
    // everything except anchors and logical page numbers.
    FFirstPageIndex = GetCount() - 1;
    if (FFirstPageIndex >= 0) {
        TqorXMLItem* last = PagesItem()->Items(FFirstPageIndex);
        FXMLDoc->LoadItem(last);
        FFirstObjectIndex = last->Count();
        FFirstOutlineIndex = OutlineCursor()->Root()->Count();
    }
    ResetLogicalPageNumber();
}

void TqorPreviewPages::ClearFirstPassPages() {
    ClearPageCache();
    TqorXMLItem* root = FXMLDoc->Root();
    if (FFirstPageIndex == -1) {
        // Anchors and logical page numbers stay: the final pass reads them.
        for (int i = 0; i < root->Count(); ++i) {
            TqorXMLItem* child = root->Items(i);
            if (SameName(child->Name(), u"anchors") || SameName(child->Name(), u"logicalpagenumbers"))
                continue;
            // The cursor is released before the child is emptied, so it never points into removed
            // items; childrenOnly, because the child itself stays.
            OutlineCursor()->Release(child, true);
            child->Clear();
        }
    } else {
        TqorXMLItem* pages = PagesItem();
        TqorXMLItem* first = pages->Items(FFirstPageIndex);
        FXMLDoc->LoadItem(first);
        // These loops end only because deleting an item takes it out of its parent's count. First
        // go the objects added to the starting page, then the pages after it, then the outline
        // items added during the pass.
        while (first->Count() > FFirstObjectIndex)
            delete first->Items(first->Count() - 1);
        while (pages->Count() > FFirstPageIndex + 1)
            delete pages->Items(pages->Count() - 1);
        TqorXMLItem* outline = OutlineCursor()->Root();
        while (outline->Count() > FFirstOutlineIndex) {
            TqorXMLItem* item = outline->Items(outline->Count() - 1);
            OutlineCursor()->Release(item, false);
            delete item;
        }
    }
    ResetLogicalPageNumber();
    // With pages now numbering FFirstPageIndex + 1, the next AddPage moves CurPage to that count,
    // finds no existing page there, and appends one.
    CurPage = FFirstPageIndex;
    FXMLSize = 0;
}

// ---- writing pages

void TqorPreviewPages::UnloadOldPages() {
    const TqorEngineOptions* options = Report() ? Report()->EngineOptions() : nullptr;
    if (!options || !options->UseFileCache()) return;
    // For example, a MaxMemSize of 10 allows 10485760 bytes.
    if (FXMLSize <= int64_t(options->MaxMemSize()) * 1048576) return;
    TqorXMLItem* pages = PagesItem();
    // The walk starts at the second-to-last page, so the current page stays loaded, and it stops
    // at the first page already unloaded, since older ones went in an earlier unload.
    for (int i = pages->Count() - 2; i >= 0; --i) {
        TqorXMLItem* item = pages->Items(i);
        if (!item->Loaded()) break;
        FXMLDoc->UnloadItem(item);
    }
    FXMLSize = 0;
}

void TqorPreviewPages::AddPage(TqorReportPage* page) {
    FPagesItem = PagesItem();
    UnloadOldPages();
    ++CurPage;
    // When a page exists at the new index and pages are not being inserted, CurPage simply moves
    // onto it and nothing is added.
    if (GetCount() > CurPage && AddPageAction != apAdd) return; // writes over the existing page
    const int source = SourcePageIndexOf(page);
    if (source < 0) {
        // CurPage is restored before throwing, so a failed call leaves the store as it was.
        --CurPage;
        throw EInvalidOperation(QStringLiteral("The page has no source page in the prepared report"));
    }
    // The item is named after its source page, such as "page0"; only pages after the first two may
    // be unloaded.
    TqorXMLItem* item = FPagesItem->Add(QStringLiteral("page") + QString::number(source));
    if (GetCount() > PagesKeptInMemory) item->SetUnloadable(true);
    AddPageAction = apWriteOver;
    // An appended page is always last, so CurPage jumps to the end even if it was elsewhere.
    CurPage = GetCount() - 1;
    IncLogicalPageNumber();
    // The preview shows each new page as it starts (the report passes on its 0-based index).
    if (TqorReport* report = Report()) report->InternalOnProgress(ptRunning, GetCount());
}

QString TqorPreviewPages::WithName(const QString& name, const QString& attributes) {
    // For example, "Memo1" with " Left=\"10\" " gives Name="Memo1" Left="10", and with empty
    // attributes just Name="Memo1".
    const QString rest = attributes.trimmed();
    QString text = QStringLiteral("Name=\"") + name + u'"';
    if (!rest.isEmpty()) {
        text += u' ';
        text += rest;
    }
    return text;
}

bool TqorPreviewPages::FirstPassUnseen() const {
    // The engine asks the page only about its bands (where they stand, whether one is there, the
    // blocks it moves); a preview attached to the report, or a host told of each new page, may
    // draw any page meanwhile.
    const TqorReport* report = Report();
    // Without an engine FirstPassOfTwo is false, so the result is false.
    return FirstPassOfTwo() && !(report && (report->Preview() || report->OnProgress.Assigned()));
}

void TqorPreviewPages::AddObject(TqorComponent* obj) {
    TqorXMLItem* page = CurXMLPage();
    // A page item named after a page class is an edited or appended page, and everything on it is
    // written in class form.
    const bool classForm =
        SameName(page->Name(), u"TqorReportPage") || SameName(page->Name(), u"TqorDMPPage");
    // The pages of a first pass are dropped once it has counted them: where nobody can look
    // at them, the objects inside the bands are not written.
    WriteObject(obj, page, classForm, !FirstPassUnseen());
}

void TqorPreviewPages::WriteObject(TqorComponent* obj, TqorXMLItem* parent, bool classForm,
                                   bool withChildren) {
    // A hidden object is skipped together with all its children.
    if (!obj->Visible() || !IsPreviewVisible(obj)) return;
    TqorXMLItem* item = parent->Add();
    TqorComponent* original = obj->OriginalComponent();
    if (!original || classForm) {
        item->SetName(obj->ClassName());
        // The one-line form carries no name; the class form keeps it.
        const QString text = obj->AllDiff(nullptr);
        item->SetText(obj->Name().isEmpty() ? text.trimmed() : WithName(obj->Name(), text));
    } else {
        item->SetName(obj->AliasName());
        QString text;
        // The first pass of two writes only InternalDiff. csDefaultDiff objects write every
        // difference, matching their class-name-only base form in SetBaseForm.
        if (FirstPassOfTwo())
            text = obj->InternalDiff(original);
        else if (obj->qoComponentStyle().Contains(csDefaultDiff))
            text = obj->AllDiff(original);
        else
            text = obj->Diff(original);
        item->SetText(std::move(text).trimmed());
    }
    // For example, the name "m1" with 20 characters of text counts 2 + 20 + 528 = 550 bytes toward
    // the unload limit.
    FXMLSize += item->Name().size() + item->Text().size() + ObjectSizeEstimate;
    if (!withChildren) return;
    for (TqorComponent* child : obj->Objects())
        WriteObject(child, item, classForm, true);
}

void TqorPreviewPages::AddPicture(TqorPictureView* picture) {
    // Pictures go to the picture cache, never into the page XML.
    FPictureCache->AddPicture(picture);
}
