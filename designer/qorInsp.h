#pragma once
// The object inspector: the designer's tool window that lists the published properties and
// the script events of the selected objects as a two-column grid (name, then value right of a
// movable splitter) and edits them in place. It knows no property itself: every row is a
// property editor from the report core's property lists (qorCreatePropertyList), so what a row
// shows, offers and accepts is the editor's business. Above the grid sit a combo box of the
// inspectable objects and the tabs "Properties" and "Events"; below it the selected property's
// name and its hint from the resource table ("prop" + name, or "prop" + name + "." + class).
//
//     auto* inspector = Construct<TqorObjectInspector>(designer);   // owner = the designer
//     inspector->OnModify = TNotifyEvent(designerForm, &TDesignerForm::OnModify);
//     inspector->SetObjects(designer->Objects());                    // the combo box
//     inspector->SetSelectedObjects(&designer->SelectedObjects());   // edited in place
//     ...
//     inspector->FormDeactivate(nullptr);   // commit what is still being typed
//
// A typed value is committed when another row is selected, on Enter, when the edit box loses
// the focus and before the rows are rebuilt for another selection, so picking another object
// never loses it. Errors of editors (typed values and dialogs alike) are shown in an error box
// and go no further. DisableUpdate (the designer's Lock, before the report's objects are
// replaced) drops the rows and every reference to the inspected objects.
#include "platform/ControlsEdit.h"
#include "platform/ControlsExtra.h"
#include "platform/ControlsList.h"
#include "platform/ControlsStandard.h"
#include "platform/ControlsTabs.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "report/qorDsgnIntf_props.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QStringList>
#include <vector>

class TqorComponent;
class TqorCustomDesigner;
class TqorPopupForm;

// A panel that draws nothing itself, so only its children show.
class TInspPanel : public TPublished<TInspPanel, TPanel> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TInspPanel(TComponent* owner = nullptr);
};

// The grid's surface: its painting, mouse and tool tips go to the inspector.
class TqorInspPaintBox : public TPublished<TqorInspPaintBox, TControl> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorInspPaintBox(TComponent* owner = nullptr);
    void Paint(QPainter& painter, const QRectF& rect) override;
    bool PaintsOver() const override { return true; }
    std::function<void(QPainter&)> OnPaintGrid;
    // The text a tool tip at the point shows whole (empty: none) and the cell it belongs to.
    std::function<QString(QPointF point, QRectF& cell)> OnToolTip;
};

class TqorObjectInspector : public TPublished<TqorObjectInspector, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    // `owner` is the designer (a TqorCustomDesigner, or nullptr).
    explicit TqorObjectInspector(TComponent* owner = nullptr);
    ~TqorObjectInspector() override;

    TPopupMenu* PopupMenu1;
    TMenuItem *N11, *N21, *N31, *N41, *N51, *N61;
    TPanel* MainPanel;
    TPanel* BackPanel;
    TSplitter* Splitter1;
    TScrollBox* Box;
    TqorInspPaintBox* PB;
    TEdit* Edit1;
    TPanel* EditPanel;
    TSpeedButton* EditBtn;
    TPanel* ComboPanel;
    TSpeedButton* ComboBtn;
    TScrollBox* HintPanel;
    TLabel* PropL;
    TLabel* DescrL;
    TComboBox* ObjectsCB;

    // ---- what it inspects
    // Fills the combo box with the objects ("Name: ClassName" for components); not kept.
    void SetObjects(const QList<TqorComponent*>& list);
    void SetObjects(const QList<TPersistent*>& list);
    // The designer's selection, kept and changed in place when an object is picked in the
    // combo box; setting it rebuilds the rows.
    QList<TqorComponent*>* SelectedObjects() const { return FSelectedObjects; }
    void SetSelectedObjects(QList<TqorComponent*>* list);
    // Inspects these objects (any persistent objects) through a list of the inspector's own.
    void Inspect(const QList<TPersistent*>& objects);
    // Rebuilds rows and values for the same selection.
    void UpdateProperties();
    // Disabling also drops the rows and every reference to the inspected objects, which are
    // about to go; enabling lets the next selection build them again.
    void DisableUpdate();
    void EnableUpdate();
    bool UpdateDisabled() const { return FDisableUpdate; }

    // ---- rows
    // Rows of the active tab (sub-properties of expanded rows included).
    int Count() const { return static_cast<int>(FRows.size()); }
    TqorPropertyItem* GetItem(int index) const;
    int GetDepth(int index) const;
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int value);
    TqorPropertyList* PropertyList() const { return FPropertyList.get(); }
    TqorPropertyList* EventList() const { return FEventList.get(); }
    // The tab control; 0 properties, 1 events.
    TTabControl* Tabs() const { return FTabs; }
    float RowHeight() const { return FRowHeight; }
    float SplitterPos() const { return FSplitterPos; }
    // The least width of the names' column. Until the user drags the splitter, the column
    // widens to the longest name, up to two thirds of the grid; a name cut even then shows
    // whole in a tool tip. Without a least width set, the column takes at least half the grid.
    void SetSplitterPos(float value) {
        FSplitterPos = value;
        FLeastSplitterPos = value;
    }
    int Splitter1Pos() const { return 0; }
    void SetSplitter1Pos(int) {}
    void SetColor(TAlphaColor color);
    void DoResize() { FormResize(nullptr); }
    // The hint of a property of an object of class `className`.
    static QString HintText(const QString& propName, const QString& className);

    // ---- handlers
    void FormDeactivate(TObject* sender);
    void FormKeyDown(TObject* sender, uint16_t& key, QChar& keyChar, TShiftState shift);
    void FormResize(TObject* sender);
    // The width the names of the rows take in the grid, their indents included.
    float NamesWidth() const;
    // The name or value of the row at the point of the grid when its cell cuts it, else empty;
    // `cell` is the cell's rectangle.
    QString CutTextAt(QPointF point, QRectF& cell) const;
    void TabChange(TObject* sender);
    void PBMouseDown(TObject* sender, TMouseButton button, TShiftState shift, float x, float y);
    void PBMouseMove(TObject* sender, TShiftState shift, float x, float y);
    void PBMouseUp(TObject* sender, TMouseButton button, TShiftState shift, float x, float y);
    void PBDblClick(TObject* sender);
    void PBMouseWheel(TObject* sender, TShiftState shift, int wheelDelta, bool& handled);
    void Edit1KeyDown(TObject* sender, uint16_t& key, QChar& keyChar, TShiftState shift);
    void Edit1MouseDown(TObject* sender, TMouseButton button, TShiftState shift, float x, float y);
    void Edit1Exit(TObject* sender);
    void EditBtnClick(TObject* sender);
    void ComboBtnClick(TObject* sender);
    void ComboBtnMouseDown(TObject* sender, TMouseButton button, TShiftState shift, float x, float y);
    void LBClick(TObject* sender);
    void ObjectsCBClick(TObject* sender);

    // The drop-down list while it is open, else nullptr.
    TListBox* PopupList() const;
    // Whether the edit box holds text typed since it was last filled.
    bool EditModified() const { return FEditModified; }

    TNotifyEvent OnModify;
    TNotifyEvent OnSelectionChanged;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    // The combo box's text of an object: "Name: ClassName" for a component, else empty.
    static QString EntryText(TPersistent* object);
    // The object of a combo-box entry while it lives, else nullptr.
    TPersistent* EntryObject(int index) const;
    // The selection as objects, in order.
    QList<TPersistent*> Selection() const;
    // Whether every inspected object still lives.
    bool TargetsAlive() const;
    void BuildRows();
    void FlattenRows();
    void AddRows(TqorPropertyList* list, int depth);
    void ClearRows();
    void SelectObjectEntry();
    int AddObjectEntry(TPersistent* object);
    // Commits the typed text into the selected row when it was changed.
    void CommitEdit();
    void SetValue(int index, const QString& text);
    // Runs the row's editor's Edit (dialogs, cycling values), reporting its errors.
    void RunEditor();
    void DoModify();
    void FillEdit(const QString& text);
    void AdjustControls();
    static void ShowError(const std::exception& error);
    void DrawGrid(QPainter& painter);
    void DrawOneLine(QPainter& painter, int index, bool selected);
    // Where a row's name and value are drawn, and the name's font.
    QRectF NameRect(int index) const;
    QRectF ValueRect(int index) const;
    QFont NameFont(int index) const;
    void ToggleExpanded(int index);
    int VisibleRows() const;
    float GridWidth() const;

    struct TRow {
        TqorPropertyItem* Item;
        int Depth;
    };

    TqorCustomDesigner* FDesigner;
    bool FDisableDblClick = false;
    bool FDisableUpdate = false;
    bool FDown = false;
    TObjectPtr<TqorPropertyList> FEventList;
    int FItemIndex = -1;
    QString FLastPosition;
    TqorPropertyList* FList = nullptr;
    TqorPopupForm* FPopupForm = nullptr;
    TListBox* FPopupLB = nullptr;
    bool FPopupLBVisible = false;
    TObjectPtr<TqorPropertyList> FPropertyList;
    TInspPanel* FPanel;
    float FRowHeight = 16;
    QList<TqorComponent*>* FSelectedObjects = nullptr;
    float FSplitterPos = 0;
    float FLeastSplitterPos = 0;
    bool FSplitterDragged = false;
    TTabControl* FTabs;
    QList<TPersistent*> FTempList;
    bool FUsesTempList = false;
    bool FUpdatingObjectsCB = false;
    bool FUpdatingPB = false;
    bool FEditModified = false;
    bool FFillingEdit = false;
    std::vector<TRow> FRows;
    // Handles of the combo box's objects.
    QHash<TObject*, int> FEntryHandles;
    // Handles of the inspected objects, to tell whether they still live.
    std::vector<int> FTargets;
};
