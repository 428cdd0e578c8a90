#pragma once
// The preview control `TqorPreview`: shows a report's prepared pages and offers the commands
// that act on them. An application places one and makes it the report's preview; the report
// then calls its seam operations (`Init` when showing, the progress operations while it builds
// the pages), and the control lays the pages out, pages through them, zooms, and prints, saves,
// loads and exports through the report's prepared-pages store.
//
//     TqorPreview* preview = Construct<TqorPreview>(form);
//     preview->SetParent(form);
//     preview->SetAlign(alClient);
//     report->SetPreview(preview);
//     report->PrepareReport();               // the pages appear as they are built
//     preview->SetZoomMode(zmPageWidth);
//     preview->Last();
//
// The control paints nothing itself: from left to right it holds the outline tree or the
// thumbnail pane (never both), a splitter and the page workspace, plus a message panel with a
// Cancel button that shows over them while a file is saved or loaded. While the report is
// being built (`Running`) every command but Edit and EditTemplate is ignored.
#include "engine/qorPreview_workspace.h"
#include "foundation/qorFMX_controls.h"
#include "platform/Menus.h"
#include "report/qorClass.h"

class TqorPreview;
using TqorPageChangedEvent = TEvent<TqorPreview* /*Sender*/, int /*PageNo*/>;

class TqorPreview : public TPublished<TqorPreview, TqorCustomPreview> {
public:
    explicit TqorPreview(TComponent* owner = nullptr);
    ~TqorPreview() override;
    static void DeclareClass(TDeclare& c);
    void BeforeDestruction() override;

    // ---- the seam
    // Takes the store and the report's preview options, lays the pages out and shows page 1.
    void Init() override;
    void Lock() override;
    void Unlock() override;
    // Builds the report again and keeps the reader's page and place.
    void RefreshReport() override;
    void InternalOnProgressStart(TqorReport* sender, TqorProgressType progressType, int progress) override;
    void InternalOnProgress(TqorReport* sender, TqorProgressType progressType, int progress) override;
    void InternalOnProgressStop(TqorReport* sender, TqorProgressType progressType, int progress) override;

    // ---- navigation and view
    void First() { SetPageNo(1); }
    void Next() { SetPageNo(FPageNo + 1); }
    void Prior() { SetPageNo(FPageNo - 1); }
    void Last() { SetPageNo(PageCount()); }
    int PageCount() const;
    int PageNo() const { return FPageNo; }
    // Clamped to 1 .. PageCount (0 without pages); both workspaces scroll to the page.
    void SetPageNo(int value);
    void SetPosition(int pageN, int top);
    int GetTopPosition() { return FWorkspace->GetTopPosition(); }
    long double Zoom() const { return FZoom; }
    // Below 0.25 becomes 0.25; the mode becomes zmDefault.
    void SetZoom(long double value);
    TqorZoomMode ZoomMode() const { return FZoomMode; }
    void SetZoomMode(TqorZoomMode value);
    bool OutlineVisible() const;
    void SetOutlineVisible(bool value);
    bool ThumbnailVisible() const;
    void SetThumbnailVisible(bool value);
    int OutlineWidth() const;
    void SetOutlineWidth(int value);
    // The wheel: zooms by a tenth with `zoom`, else scrolls 20 pixels.
    void MouseWheelScroll(int delta, bool horz, bool zoom);
    void ShowMessage(const QString& s);
    void HideMessage();
    // Stops the report being built.
    void Cancel();
    bool Locked() const { return FLocked; }
    bool Running() const { return FRunning; }

    // ---- commands
    void Print();
    void Export(TqorCustomExportFilter* filter);
    // Ask for a file, then save or load it.
    void SaveToFile();
    void SaveToFile(const QString& fileName);
    void LoadFromFile();
    void LoadFromFile(const QString& fileName);
    void PageSetupDlg();
    void Edit();
    void EditTemplate();
    void Clear();
    void AddPage();
    void DeletePage();

    // Lays the pages out again for the zoom mode and the control's size.
    void UpdatePages();
    void UpdateOutline();

    // ---- parts and settings
    TqorTreeView* OutlineTree() const { return FOutline; }
    TqorSplitter* Splitter() const { return FSplitter; }
    TqorPreviewWorkspace* Thumbnail() const { return FThumbnail; }
    TqorPreviewWorkspace* Workspace() const { return FWorkspace; }
    TPopupMenu* OutlinePopup() const { return FOutlinePopup; }
    TPanel* MessagePanel() const { return FMessagePanel; }
    TLabel* MessageLabel() const { return FMessageLabel; }
    TButton* CancelButton() const { return FCancelButton; }
    TAlphaColor ActiveFrameColor() const { return FWorkspace->ActiveFrameColor; }
    void SetActiveFrameColor(TAlphaColor value) { FWorkspace->ActiveFrameColor = value; }
    TAlphaColor BackColor() const { return FWorkspace->BackColor; }
    void SetBackColor(TAlphaColor value) { FWorkspace->BackColor = value; }
    TAlphaColor FrameColor() const { return FWorkspace->FrameColor; }
    void SetFrameColor(TAlphaColor value) { FWorkspace->FrameColor = value; }
    TAlphaColor OutlineColor = 0xFFFFFFFF;

    TqorPageChangedEvent OnPageChanged;

    void KeyDown(uint16_t& key, QChar& keyChar, TShiftState shift) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void OnCancel(TObject* sender);
    void OnOutlineClick(TObject* sender);
    void OnCollapseClick(TObject* sender);
    void OnExpandClick(TObject* sender);
    void OnMoved(TObject* sender);
    void FirePageChanged();
    // The window hosting the control (its owner), or nullptr.
    class TqorPreviewHost* Host() const;
    int LayoutWidth(const TqorPreviewWorkspace* workspace) const;
    // The thumbnails' zoom: the usual tenth, less when the widest page would not fit the pane.
    long double ThumbnailZoomFor(int widestPage) const;
    bool FinalPass() const;
    // Asks for a prepared-report file; empty when the user cancelled.
    QString AskFile(bool save) const;
    // Runs `body` between Lock and Unlock, unlocking also when it raises.
    void WithLock(const std::function<void()>& body);

    TButton* FCancelButton;
    bool FLocked = false;
    TLabel* FMessageLabel;
    TPanel* FMessagePanel;
    TqorTreeView* FOutline;
    TPopupMenu* FOutlinePopup;
    int FPageNo = 1;
    bool FRefreshing = false;
    bool FRunning = false;
    // The pages came from a prepared-report file, not from building the template.
    bool FLoadedFromFile = false;
    bool FScrollingToPage = false;
    TqorSplitter* FSplitter;
    TqorPreviewWorkspace* FThumbnail;
    TqorPreviewWorkspace* FWorkspace;
    long double FZoom = 1.0L;
    TqorZoomMode FZoomMode = zmDefault;
};
