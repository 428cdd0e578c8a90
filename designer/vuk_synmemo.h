#pragma once
// The script editor of the designer's code page: a self-drawn control that shows the script in
// a fixed character grid with syntax colouring, a gutter with bookmarks and the executing-line
// mark, a footer with the caret position (or a message), and a vertical scroll bar.
//
// The control is thin: the text, caret, selection, undo, bookmarks, search and every key and
// mouse command live in `TvukSynMemoModel` (designer/vuk_synmemo_model.h), the colouring in
// designer/vuk_synmemo_syntax.h. The control measures the font, paints, turns Qt input into
// model calls, and shows the find dialog and the context menu. The clipboard goes through the
// interaction service (platform/Interaction.h).
//
//     auto* editor = Construct<TvukSyntaxMemo>(codePanel);   // the panel becomes its parent
//     editor->SetAlign(alClient);
//     editor->SetSyntaxType(vukSyntaxTypeOfLanguage("ZidadoZurivo"));
//     editor->Lines()->Assign(scriptLines);      // assigning clears the undo history
//     ...
//     scriptLines->Assign(editor->Lines());      // reading gives lines without trailing blanks
//
// `Lines` is a live view of the text: reading it never disturbs the editor, while changing it
// (Assign, LoadFromFile, Add...) replaces the text and starts afresh (no undo history, caret
// at (1, 1)), once per BeginUpdate / EndUpdate bracket.
#include "designer/vuk_synmemo_model.h"
#include "platform/CanvasBrush.h"
#include "platform/Controls.h"
#include "platform/ControlsTree.h"
#include "platform/Forms.h"
#include "platform/Strings.h"

#include <array>
#include <memory>

class QMenu;
class QTimer;
class TButton;
class TEdit;
class TLabel;
class TScrollBar;
class TvukSynMemoLines;

// The border of the editor and its separator lines.
class TvukBorderSettings : public TPublished<TvukBorderSettings, TPersistent> {
public:
    TvukBorderSettings();
    ~TvukBorderSettings() override;
    static void DeclareClass(TDeclare& c);
    void Assign(TPersistent* source) override;

    // Default solid #C0C0C0.
    TBrush* Fill() const { return FFill.get(); }
    void SetFill(TBrush* brush) { FFill->Assign(brush); }
    // Pixels, 0 .. 3 (other values are clamped); default 1.
    int Width() const { return FWidth; }
    void SetWidth(int width);

private:
    TObjectPtr<TBrush> FFill;
    int FWidth = 1;
};

// A font and a text colour: the editor's base font and the look of each token kind.
class TvukFontSettings : public TPublished<TvukFontSettings, TPersistent> {
public:
    TvukFontSettings();
    ~TvukFontSettings() override;
    static void DeclareClass(TDeclare& c);
    // From another TvukFontSettings: its fill and its font.
    void Assign(TPersistent* source) override;

    // Text colour; default solid black.
    TBrush* Fill() const { return FFill.get(); }
    void SetFill(TBrush* brush) { FFill->Assign(brush); }
    // Default "Courier New", 13.
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* font) { FFont->Assign(font); }

    // After a change of the fill or the font.
    TNotifyEvent OnChanged;

private:
    void Changed(TObject*);

    TObjectPtr<TBrush> FFill;
    TObjectPtr<TFont> FFont;
};

// A drag over the editor: sets the operation a drop would do (TDragOperation::None refuses).
using TvukSynMemoDragOverEvent = TEvent<TObject* /*Sender*/, const TDragObject& /*Data*/, TPointF /*Point*/,
                                        TDragOperation& /*Operation*/>;
using TvukSynMemoDragDropEvent = TEvent<TObject* /*Sender*/, const TDragObject& /*Data*/, TPointF /*Point*/>;
template <>
const TTypeInfo* TypeInfoOf<TvukSynMemoDragOverEvent>();
template <>
const TTypeInfo* TypeInfoOf<TvukSynMemoDragDropEvent>();

class TvukSyntaxMemo : public TPublished<TvukSyntaxMemo, TStyledControl> {
public:
    static constexpr int GutterSize = 20;
    static constexpr int FooterSize = 20;
    static constexpr int ScrollBarWidth = 16;

    explicit TvukSyntaxMemo(TComponent* owner = nullptr);
    ~TvukSyntaxMemo() override;
    static void DeclareClass(TDeclare& c);
    // An owner that is a visual object becomes the parent.
    void AfterConstruction() override;
    void BeforeDestruction() override;

    // The model behind the control, for commands the control does not forward.
    TvukSynMemoModel& Model() { return FModel; }
    const TvukSynMemoModel& Model() const { return FModel; }

    // ---- published properties
    TStrings* Lines() const;
    // Replaces the text and starts afresh (no undo history, caret at (1, 1)).
    void SetLines(TStrings* lines);
    TSyntaxType SyntaxType() const { return FModel.SyntaxType(); }
    void SetSyntaxType(TSyntaxType type) { FModel.SetSyntaxType(type); }
    bool ReadOnly() const { return FModel.ReadOnly(); }
    void SetReadOnly(bool readOnly) { FModel.SetReadOnly(readOnly); }
    TAlphaColor BlockColor() const { return FBlockColor; }
    void SetBlockColor(TAlphaColor color);
    TAlphaColor BlockFontColor() const { return FBlockFontColor; }
    void SetBlockFontColor(TAlphaColor color);
    TvukFontSettings* CommentAttr() const { return FCommentAttr.get(); }
    void SetCommentAttr(TvukFontSettings* settings) { AssignAttr(*FCommentAttr, settings); }
    TvukFontSettings* KeywordAttr() const { return FKeywordAttr.get(); }
    void SetKeywordAttr(TvukFontSettings* settings) { AssignAttr(*FKeywordAttr, settings); }
    TvukFontSettings* StringAttr() const { return FStringAttr.get(); }
    void SetStringAttr(TvukFontSettings* settings) { AssignAttr(*FStringAttr, settings); }
    TvukFontSettings* TextAttr() const { return FTextAttr.get(); }
    void SetTextAttr(TvukFontSettings* settings) { AssignAttr(*FTextAttr, settings); }
    TvukBorderSettings* Border() const { return FBorder.get(); }
    void SetBorder(TvukBorderSettings* border) { FBorder->Assign(border); }
    // Background of the text area; default solid white.
    TBrush* Fill() const { return FFill.get(); }
    void SetFill(TBrush* brush) { FFill->Assign(brush); }
    // Base font and text colour.
    TvukFontSettings* FontSettings() const { return FFontSettings.get(); }
    void SetFontSettings(TvukFontSettings* settings) { FFontSettings->Assign(settings); }
    // Background of gutter and footer; default solid #F5F5F5.
    TBrush* GutterFill() const { return FGutterFill.get(); }
    void SetGutterFill(TBrush* brush) { FGutterFill->Assign(brush); }
    bool ShowGutter() const { return FShowGutter; }
    void SetShowGutter(bool show);
    bool ShowFooter() const { return FShowFooter; }
    void SetShowFooter(bool show);

    // ---- public operations
    bool Modified() const { return FModel.Modified(); }
    void SetModified(bool modified) { FModel.SetModified(modified); }
    QString SelText() const { return FModel.SelText(); }
    void SetSelText(const QString& text) { FModel.SetSelText(text); }
    TvukSynPoint GetPos() const { return FModel.Pos(); }
    void SetPos(int x, int y) { FModel.SetPos(x, y); }
    void CopyToClipboard() { FModel.CopyToClipboard(); }
    void CutToClipboard() { FModel.CutToClipboard(); }
    void PasteFromClipboard() { FModel.PasteFromClipboard(); }
    void Undo() { FModel.Undo(); }
    bool Find(const QString& text) { return FModel.Find(text); }
    void ShowMessage(const QString& message) { FModel.ShowMessage(message); }
    void UpdateView();
    int IsBookmark(int line) const { return FModel.IsBookmark(line); }
    void AddBookmark(int line, int number) { FModel.AddBookmark(line, number); }
    void DeleteBookmark(int number) { FModel.DeleteBookmark(number); }
    void GotoBookmark(int number) { FModel.GotoBookmark(number); }
    int GetActiveLine() const { return FModel.ActiveLine(); }
    void SetActiveLine(int line) { FModel.SetActiveLine(line); }
    const QString& LastSearch() const { return FModel.LastSearch(); }

    // Column width and line height of the grid, from the base font.
    float CharWidth() const { return FCharWidth; }
    float CharHeight() const { return FCharHeight; }
    bool IsMonoType() const { return FIsMonoType; }
    // The text area inside the border, without the scroll bar while it shows.
    TRectF ClientRect() const;
    TScrollBar* VScroll() const { return FVScroll; }
    // Whether the caret is drawn now (the editor has the focus and the blink is on).
    bool CaretShown() const { return FCaretOn && IsFocused(); }

    // ---- input
    void KeyDown(uint16_t& key, QChar& keyChar, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, float x, float y) override;
    void MouseMove(TShiftState shift, float x, float y) override;
    void MouseUp(TMouseButton button, TShiftState shift, float x, float y) override;
    void MouseWheel(TShiftState shift, int wheelDelta, bool& handled) override;
    void DblClick() override;
    void DoEnter() override;
    void DoExit() override;
    void Resized() override;
    void Paint(QPainter& painter, const QRectF& rect) override;
    // Drags: ask OnDragOver, drop through OnDragDrop.
    void DragOver(const TDragObject& data, TPointF point, TDragOperation& operation);
    void DragDrop(const TDragObject& data, TPointF point);
    // The editor's own drag handlers, installed at creation: a drag from a tree view is
    // accepted, and dropping it inserts the text of the tree's selected item at the drop point.
    void DefaultDragOver(TObject* sender, const TDragObject& data, TPointF point, TDragOperation& operation);
    void DefaultDragDrop(TObject* sender, const TDragObject& data, TPointF point);

    TNotifyEvent OnChange;
    // After the caret moved (typing, keys, the mouse, SetPos, a new text).
    TNotifyEvent OnCaretMove;
    TvukSynMemoDragOverEvent OnDragOver;
    TvukSynMemoDragDropEvent OnDragDrop;

protected:
    void ParentChanged() override;

private:
    class TInputFilter;
    struct TPaintFaces;

    // Copies the settings into a token kind's look and colours the text again.
    void AssignAttr(TvukFontSettings& attr, TvukFontSettings* settings);
    void CalcCharSize();
    void BaseFontChanged(TObject*);
    void AttrChanged(TObject*);
    void UpdateLayout();
    void ModelUpdated();
    void UpdateScrollBar();
    void ScrollBarChange(TObject*);
    void ShowContextMenu(float x, float y);
    bool RunSearchDialog(QString& text);
    void RestartBlink();
    // Painting (designer/vuk_synmemo_paint.cpp).
    void PaintFrame(QPainter& painter);
    void PaintLines(QPainter& painter, const TPaintFaces& faces);
    void PaintGutterMarks(QPainter& painter);
    void PaintStatus(QPainter& painter);
    void PaintCaret(QPainter& painter);

    TvukSynMemoModel FModel;
    TObjectPtr<TvukBorderSettings> FBorder;
    TObjectPtr<TBrush> FFill;
    TObjectPtr<TvukFontSettings> FFontSettings;
    TObjectPtr<TBrush> FGutterFill;
    TObjectPtr<TvukFontSettings> FKeywordAttr;
    TObjectPtr<TvukFontSettings> FStringAttr;
    TObjectPtr<TvukFontSettings> FTextAttr;
    TObjectPtr<TvukFontSettings> FCommentAttr;
    TObjectPtr<TvukSynMemoLines> FLines;
    TAlphaColor FBlockColor = 0xFF0000FF;
    TAlphaColor FBlockFontColor = 0xFFFFFFFF;
    float FCharHeight = 0;
    float FCharWidth = 0;
    bool FIsMonoType = false;
    bool FShowGutter = false;
    bool FShowFooter = false;
    bool FUpdating = false; // the scroll bar is being set by the editor
    bool FCaretOn = true;
    TvukSynPoint FReportedPos{1, 1}; // the caret OnCaretMove last told of
    TScrollBar* FVScroll = nullptr;  // owned as a component
    std::unique_ptr<QMenu> FPopupMenu;
    std::unique_ptr<QTimer> FBlink;
    std::unique_ptr<TInputFilter> FInputFilter;
};

// The find dialog of Ctrl+F: "Search for text", an edit box and the buttons Search (OK, the
// default button, so Enter confirms) and Cancel.
class TvukSynMemoSearch : public TPublished<TvukSynMemoSearch, TForm> {
public:
    explicit TvukSynMemoSearch(TComponent* owner = nullptr);
    static void DeclareClass(TDeclare& c);

    TLabel* Label1 = nullptr;
    TEdit* Edit1 = nullptr;
    TButton* Search = nullptr;
    TButton* Button1 = nullptr;
};

// Registers the settings classes with the class registry. Safe to call more than once.
void vukSynMemoInitialize();
