#pragma once
// The prepared-pages store of a report: `TqorPreviewPages`, with its outline (`TqorOutline`) and
// its dictionary of short object names (`TqorDictionary`).
//
// Prepared pages are never kept as trees of live objects. At the start of a preparation the
// store copies each report page of the template (a source page); every copied object gets a
// short unique name (m1, b2, p1). Each prepared page is then an item of one XML document, and
// every object placed on it a child item named by that short name whose attributes are only
// the values in which the object differs from its source copy. Pictures go to the picture
// cache, not the XML. A page turns back into objects only when asked for (`GetPage`), and the
// rebuilt pages stay in a small most-recently-used cache. With the report's
// `EngineOptions.UseFileCache`, pages beyond `EngineOptions.MaxMemSize` megabytes of XML move to
// a temporary file and come back when needed.
//
//     pages->Clear(); pages->Initialize();
//     pages->AddSourcePage(templatePage);    // once per report page of the template
//     pages->BeginPass();
//     pages->AddPage(templatePage);          // a new prepared page...
//     pages->AddObject(band);                // ...and the bands placed on it, with their objects
//     pages->Finish();
//     TqorReportPage* page = pages->GetPage(0);   // owned by the page cache: do not keep it
//     pages->SaveToFile("report.qp3");            // the prepared-report file
//
// The document's root ("preparedreport") has the children "previewpages" (one item per page),
// "outline", "anchors", "logicalpagenumbers", and, in files, "report", "sourcepages",
// "dictionary" and "picturecache". The outline is a cursor over the "outline" child.
//
// Objects written without a source copy, and every object of a page that was edited or appended
// whole (an item named after its page class), are written in class form: named by their class,
// with every value that differs from a new object of that class, their name included.
#include "engine/qorPictureCache.h"
#include "foundation/qorXML.h"
#include "platform/ObjectsNames.h"
#include "report/qorClass.h"

#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

class QIODevice;
class TqorPreviewPages;

// Short unique names of source-page objects (m1, b2), with the object each stands for and its
// source name ("Page0.Memo1"). Names compare without regard to case. Refers to the objects
// without owning them.
class TqorDictionary {
public:
    struct TEntry {
        QString Name;
        QString SourceName;
        TqorComponent* Object = nullptr;
        // The one-line form (class name and attributes) the store rebuilds the object from,
        // and the same read once: its class and its attributes.
        QString BaseForm;
        const TClass* BaseClass = nullptr;
        TqorAttributeList BaseAttributes;
    };

    void Clear();
    // A name that is there already keeps its first entry.
    void Add(const QString& name, const QString& sourceName, TqorComponent* obj);
    // Adds under CreateUniqueName(base) and returns that name.
    QString AddUnique(const QString& base, const QString& sourceName, TqorComponent* obj);
    // base + the first free number from the highest used one found by halving 10000: "m1" in an
    // empty dictionary, "m6" after m1 to m5.
    QString CreateUniqueName(const QString& base) const;
    // nullptr / empty when the name is absent.
    TqorComponent* GetObject(const QString& name) const;
    QString GetSourceName(const QString& name) const;
    TEntry* Find(const QString& name);
    const TEntry* Find(const QString& name) const;

    int Count() const { return static_cast<int>(FEntries.size()); }
    const TEntry& Entries(int index) const { return FEntries.at(index); }
    // The names sorted without regard to case, as files list them.
    QStringList SortedNames() const;

private:
    std::vector<TEntry> FEntries;
    std::unordered_map<QString, int, TNameHash, TNameEqual> FIndex;
};

// The outline (bookmarks) of a prepared report: a tree of captions with the page (0-based) and
// the vertical position they point to, kept as the "outline" child of the store's document.
// The outline itself is a cursor: `AddItem` adds below the current item and enters the new
// one; `LevelUp` returns.
class TqorOutline : public TPublished<TqorOutline, TqorCustomOutline> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorOutline(TqorCustomPreviewPages* previewPages);

    // Children of the current item; 0 without one.
    int GetCount() override;
    // Adds an item (page = the store's CurPage) below the current item and enters it; with no
    // current item, at the root.
    void AddItem(const QString& text, int top) override;
    // Enters child `index`; EListError outside the children.
    void LevelDown(int index) override;
    void LevelRoot() override;
    // To the parent, never above the root.
    void LevelUp() override;
    // The caption as given to AddItem; an absent page or top leaves the argument unchanged.
    void GetItem(int index, QString& text, int& page, int& top) override;
    // After a block of bands moved to another page or column: the items added after `from` (a
    // GetCurPosition taken when the block began) at its level, with their subtrees, go to the
    // store's current page and move by NewTop minus the top of the first of them. For a
    // nullptr `from`, the items of the level that had none at the last GetCurPosition.
    void ShiftItems(TqorXMLItem* from, int newTop) override;
    // The last child of the current item; nullptr when it has none.
    TqorXMLItem* GetCurPosition() override;
    // The "outline" child of the document, made when missing.
    TqorXMLItem* Root();

    // The store calls these before it removes outline items: the cursor leaves `removed` and its
    // subtree (for its parent), or with `childrenOnly` what lies below it (for `removed`).
    void Release(TqorXMLItem* removed, bool childrenOnly);
    // No current item: the whole tree is about to go.
    void Reset();

private:
    TqorPreviewPages* Store() const;
    void ShiftLevel(TqorXMLItem* level, int first, int newTop);

    // The level that had no items at the last GetCurPosition.
    TqorXMLItem* FEmptyLevel = nullptr;
};

class TqorPreviewPages : public TPublished<TqorPreviewPages, TqorCustomPreviewPages> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorPreviewPages(TqorReport* report);
    ~TqorPreviewPages() override;

    // ---- the pages
    int GetCount() override;
    // The page rebuilt into objects, owned by the page cache: valid until the cache drops it
    // (the next edit, Finish, printing, or PagesInCache later requests). A page item naming an
    // unknown class or source page raises TqorInvalidXMLException.
    TqorReportPage* GetPage(int index) override;
    // Width and height in pixels, rounded; (0, 0) for an index outside the pages.
    TPointF GetPageSize(int index) override;
    void Clear() override;
    // Takes the picture cache's and temporary file settings from the report.
    void Initialize() override;

    // ---- writing pages (the engine)
    // Writes a placed object and its children under the current page.
    void AddObject(TqorComponent* obj) override;
    // Starts the next prepared page from the report page `page` (or reuses the next existing
    // one, see AddPageAction), unloading older pages first when over the memory limit.
    void AddPage(TqorReportPage* page) override;
    // Copies a report page of the template and names its objects in the dictionary.
    void AddSourcePage(TqorReportPage* page) override;
    // Copies an object the engine made during the run onto the last source page.
    void AddToSourcePage(TqorComponent* obj) override;
    void BeginPass() override;
    // Back to the state at BeginPass: what the pass wrote goes.
    void ClearFirstPassPages() override;
    void Finish() override;
    void AddPicture(TqorPictureView* picture) override;

    // ---- anchors, logical page numbers, current-page queries, cut and paste, page edits
    void CutObjects(int position) override;
    void PasteObjects(long double x, long double y) override;
    void IncLogicalPageNumber() override;
    void ResetLogicalPageNumber() override;
    void ShiftAnchors(int from, int newTop) override;
    bool BandExists(TqorBand* band) override;
    int GetCurPosition() override;
    int GetAnchorCurPosition() override;
    long double GetLastY(long double columnPosition) override;
    int GetLogicalPageNo() override;
    int GetLogicalTotalPages() override;
    void AddEmptyPage(int index) override;
    void DeletePage(int index) override;
    void ModifyPage(int index, TqorReportPage* page) override;
    // Appends the prepared pages of another report, with its anchors and outline.
    void AddFrom(TqorReport* report) override;
    // An anchor named `text` at the current page and the engine's CurY.
    void AddAnchor(const QString& text) override;
    // The last anchor of that name (case ignored); nullptr when there is none.
    TqorXMLItem* FindAnchor(const QString& text);
    // The 1-based page of that anchor; 1 when there is none.
    int GetAnchorPage(const QString& text) override;
    // An endless page's final paper size, in pixels, on its source page.
    void UpdatePageDimensions(TqorReportPage* page, long double width, long double height);

    // ---- drawing, printing and export
    void DrawPage(int index, TCanvas* canvas, long double scaleX, long double scaleY, long double offsetX,
                  long double offsetY) override;
    void ObjectOver(int index, int x, int y, TMouseButton button, TShiftState shift, long double scale,
                    long double offsetX, long double offsetY, bool click, TCursor& cursor,
                    bool dblClick) override;
    bool Print() override;
    bool Export(TqorCustomExportFilter* filter) override;

    // ---- the prepared-report file
    // Replaces the store's content; partially loaded pages are read from `stream` later, so it
    // must live as long as the store holds them. Invalid files raise TqorInvalidXMLException
    // and leave the store empty.
    void LoadFromStream(TStream& stream, bool allowPartialLoading = false) override;
    void SaveToStream(TStream& stream) override;
    // False for a missing file (which raises EFOpenError when `exceptionIfNotFound`).
    bool LoadFromFile(const QString& fileName, bool exceptionIfNotFound = false) override;
    // Written through a QSaveFile: a failed save leaves the old file whole.
    void SaveToFile(const QString& fileName) override;

    // ---- parts
    // A first pass of two whose pages nobody but the engine sees: no preview is attached that
    // might draw them. The engine asks the pages only about their bands meanwhile.
    bool FirstPassUnseen() const;
    void ClearPageCache();
    void ClearSourcePages();
    // The item of CurPage (read back first when it was unloaded).
    TqorXMLItem* CurXMLPage();
    // The source-page object of a dictionary name.
    TqorComponent* GetObject(const QString& name) const { return FDictionary->GetObject(name); }
    int SourcePageCount() const { return static_cast<int>(FSourcePages.size()); }
    TqorReportPage* SourcePages(int index) const { return FSourcePages.at(index).get(); }
    TqorDictionary* Dictionary() const { return FDictionary.get(); }
    TqorPictureCache* PictureCache() const { return FPictureCache.get(); }
    TqorXMLDocument* XMLDoc() const { return FXMLDoc.get(); }
    // The root's child of that name; nullptr when there is none.
    TqorXMLItem* RootChild(const QString& name) const;
    // Rough size of the page XML written since the last unload, in bytes.
    int64_t XMLSize() const { return FXMLSize; }
    int PageCacheCount() const { return static_cast<int>(FPageCache.size()); }
    TqorOutline* OutlineCursor() const;

    // Copy number shown by text objects while printing (0 outside printing), and the scale
    // given to text objects while drawing (1 outside scaled printing).
    int CopyNo = 0;
    long double PrintScale = 1;

private:
    struct TCachedPage {
        int Index;
        TObjectPtr<TqorReportPage> Page;
    };

    // Engine state, with defaults for a store without engine.
    bool EngineRunning() const;
    bool FinalPass() const;
    bool FirstPassOfTwo() const;
    bool FinalPassOfTwo() const;
    long double EngineCurY() const;
    int EngineTotalPages() const;

    TqorXMLItem* PagesItem();
    TqorXMLItem* LogicalPagesItem();
    // Unloads the older pages when the XML written exceeds the memory limit.
    void UnloadOldPages();
    int SourcePageIndexOf(TqorReportPage* page) const;
    void AddCopy(TqorComponent* copy, const QString& base, int sourceIndex, TqorComponent* original);
    void WriteObject(TqorComponent* obj, TqorXMLItem* parent, bool classForm, bool withChildren);

    // Rebuilding.
    TObjectPtr<TqorReportPage> BuildPage(TqorXMLItem* item);
    TObjectPtr<TqorReportPage> BuildLoadedPage(TqorXMLItem* item);
    // The source page's own values as its copies are read from, written once per source page.
    const QByteArray& SourcePageForm(int source);
    void BuildObjects(TqorXMLItem* item, TqorComponent* owner, TqorXMLSerializer& serializer);
    void EvictPages();

    // The whole page and its objects, names included, as a class-form item.
    void WritePageItem(TqorReportPage* page, TqorXMLItem* item);
    void CopyOutline(TqorCustomOutline* from, int pageOffset);

    // The file.
    void BeforeSave();
    void AfterSave();
    void AfterLoad();
    void ReadReportItem();
    void ReadSourcePages(TqorXMLSerializer& serializer);
    void ReadDictionary();
    void WriteDocument(QIODevice& device);
    void WriteCompressed(TStream& stream);
    // False when decompressing failed (reported through the report's error handler).
    bool ReadCompressed(TStream& stream, TObjectPtr<TqorCustomCompressor>& compressor);
    // The form the object of a dictionary entry is rebuilt from: its class name alone for
    // objects whose differences are written whole, else its one-line form.
    static void SetBaseForm(TqorDictionary::TEntry& entry);
    // Page items: named after a page class, or "page" and a source page number (-1 otherwise).
    static bool IsPageClassName(const QString& name);
    // An object's attribute text led by its name, which the one-line form leaves out.
    static QString WithName(const QString& name, const QString& attributes);
    // Every item below `item` names a report class: anything else is no prepared report.
    static void CheckClasses(const TqorXMLItem* item);
    static int SourceIndexOf(const QString& name);

    bool FAllowPartialLoading = false;
    std::unique_ptr<TqorDictionary> FDictionary;
    int FFirstObjectIndex = 0;
    int FFirstPageIndex = -1;
    int FFirstOutlineIndex = 0;
    int FLogicalPageN = 0;
    // Most recently used first.
    std::vector<TCachedPage> FPageCache;
    TqorXMLItem* FPagesItem = nullptr;
    std::unique_ptr<TqorPictureCache> FPictureCache;
    std::vector<TObjectPtr<TqorReportPage>> FSourcePages;
    // Empty until asked for, and again once the source page changes.
    std::vector<QByteArray> FSourcePageForms;
    std::unique_ptr<TqorXMLDocument> FXMLDoc;
    int64_t FXMLSize = 0;
    long double FLastY = 0;
};
