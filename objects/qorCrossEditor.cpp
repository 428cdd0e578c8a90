// The cross-tab's component editor, the dialog's controls, filling it, writing it into the
// cross-tab, the preview, the options and levels, Cancel, and the registration.
#include "objects/qorCrossEditor.h"

#include "designer/qorEditDialog.h"
#include "foundation/qorRes.h"
#include "objects/qorCross.h"
#include "objects/qorCross_styles.h"
#include "platform/Canvas.h"
#include "platform/Exceptions.h"
#include "platform/Strings.h"
#include "report/qorClass_dataset.h"
#include "report/qorClass_report.h"
#include "report/qorClass_seams.h"
#include "report/qorClass_style.h"
#include "report/qorModalForm.h"

#include <algorithm>

namespace {

// The options behind the check boxes, in the order of OptionBoxes.
using TCrossOption = bool TqorCustomCrossView::*;
// Each entry is a pointer to a bool member, so FormShow and CBClick can move all twelve options
// between the boxes and the cross-tab in one loop. The order must match OptionBoxes entry for
// entry, or a box would show and set a different option.
constexpr TCrossOption Options[] = {
    &TqorCustomCrossView::ShowTitle,        &TqorCustomCrossView::ShowCorner,
    &TqorCustomCrossView::ShowColumnHeader, &TqorCustomCrossView::ShowRowHeader,
    &TqorCustomCrossView::ShowColumnTotal,  &TqorCustomCrossView::ShowRowTotal,
    &TqorCustomCrossView::AutoSize,         &TqorCustomCrossView::Border,
    &TqorCustomCrossView::DownThenAcross,   &TqorCustomCrossView::RepeatHeaders,
    &TqorCustomCrossView::PlainCells,       &TqorCustomCrossView::JoinEqualCells};

// `to` takes everything of `from` that the dialog may change: the stored state (options,
// levels, fields, template memos with their nested objects), the whole per-level arrays and the
// references as objects (a backup belongs to no report, so they cannot go by name). Giving a
// backup back, `to` first renews its memos: a property the dialog changed comes back also where
// the stored memo leaves it at its default, and lists that grew shrink again.
void CopyCross(TqorCustomCrossView& to, TqorCustomCrossView& from, bool restore) {
    // Only the restoring direction renews memos. Taking the backup copies into an object FormShow
    // has just created, which the dialog never touches.
    if (restore) to.RenewMemos(from);
    to.Assign(&from);
    // Every index up to qorCrossMaxLevels is copied, not just the current counts. Functions and
    // sort orders of levels above the present counts therefore travel too.
    for (int i = 0; i < qorCrossMaxLevels; ++i) {
        to.SetCellFunctions(i, from.CellFunctions(i));
        to.SetColumnSort(i, from.ColumnSort(i));
        to.SetRowSort(i, from.RowSort(i));
    }
    to.SetNextCross(from.NextCross());
    // The setter is called only when the two datasets differ, including when both are null.
    if (to.DataSet() != from.DataSet()) to.SetDataSet(from.DataSet());
}

// Gives an empty string past the end of `lines`, so captions can be asked for levels with no
// field. For example, a two-line list yields "" for index 2.
QString Line(TStrings* lines, int index) {
    return index < lines->Count() ? lines->Strings(index) : QString();
}

} // namespace

// ---- the component editor

void TqorCrossEditor::DeclareClass(TDeclare& c) {
    c.Name("TqorCrossEditor");
}

// Returns false without opening anything when the component is not a cross-tab. SetCross must come
// before FormShow, because FormShow does nothing while the cross is null. The form lives in a
// TObjectPtr and is freed when Edit returns. The result is true only for mrOk; on Cancel,
// FormClose has already put the backup back.
bool TqorCrossEditor::Edit() {
    auto* cross = ObjectAs<TqorCustomCrossView>(Component());
    if (!cross) return false;
    TObjectPtr<TqorCrossEditorForm> form(Construct<TqorCrossEditorForm>(Designer()));
    form->SetCross(cross);
    form->FormShow(this);
    return qorShowModal(*form) == mrOk;
}

// ---- the dialog

void TqorCrossEditorForm::DeclareClass(TDeclare& c) {
    c.Name("TqorCrossEditorForm");
}

// Controls come before menus and events, because WireEvents hooks handlers onto the fields
// BuildControls fills. FormCreate sets texts on the controls and menu entries both steps made. The
// owner is read back by Designer().
TqorCrossEditorForm::TqorCrossEditorForm(TComponent* owner)
    : TPublished(owner), FStyleSheet(Construct<TqorStyleSheet>()) {
    SetFitsTexts(true);
    SetBorderStyle(bsSingle);
    SetPosition(poScreenCenter);
    SetClientWidth(703);
    SetClientHeight(535);
    BuildControls();
    BuildMenus();
    WireEvents();
    FormCreate(this);
}

TqorCrossEditorForm::~TqorCrossEditorForm() = default;

// Null when the owner is not a designer; FormClose then leaves the selection alone.
TqorCustomDesigner* TqorCrossEditorForm::Designer() const {
    return ObjectAs<TqorCustomDesigner>(Owner());
}

// The dataset and dimensions boxes share one rectangle at 4,4 and start hidden. FormShow shows
// exactly one of them, by the cross-tab's kind.
void TqorCrossEditorForm::BuildControls() {
    DatasetL = qorNewControl<TGroupBox>(this, this, u"DatasetL", 4, 4, 165, 205);
    DatasetL->SetVisible(false);
    DatasetCB = qorNewControl<TComboBox>(this, DatasetL, u"DatasetCB", 12, 20, 141, 22);
    FieldsLB = qorNewControl<TListBox>(this, DatasetL, u"FieldsLB", 12, 48, 141, 145);
    DimensionsL = qorNewControl<TGroupBox>(this, this, u"DimensionsL", 4, 4, 165, 205);
    DimensionsL->SetVisible(false);
    RowsL = qorNewControl<TLabel>(this, DimensionsL, u"RowsL", 12, 20, 80, 17);
    ColumnsL = qorNewControl<TLabel>(this, DimensionsL, u"ColumnsL", 12, 48, 80, 17);
    CellsL = qorNewControl<TLabel>(this, DimensionsL, u"CellsL", 12, 76, 80, 17);
    RowsE = qorNewControl<TEdit>(this, DimensionsL, u"RowsE", 100, 16, 33, 21);
    ColumnsE = qorNewControl<TEdit>(this, DimensionsL, u"ColumnsE", 100, 44, 33, 21);
    CellsE = qorNewControl<TEdit>(this, DimensionsL, u"CellsE", 100, 72, 33, 21);
    // Tags 0, 1 and 2 tell DimensionsChange which level a box holds: rows, columns or cells. The
    // digit filter and length 2 allow only 0 to 99, which DimensionsChange narrows further.
    int tag = 0;
    for (TEdit* box : {RowsE, ColumnsE, CellsE}) {
        box->SetTag(tag++);
        box->SetFilterChar(QStringLiteral("0123456789"));
        box->SetMaxLength(2);
    }
    // These texts are set before WireEvents runs, so no change handler fires for them.
    RowsE->SetText(QStringLiteral("0"));
    ColumnsE->SetText(QStringLiteral("0"));
    CellsE->SetText(QStringLiteral("1"));
    BuildStructure();
    BuildOptions();
    OkB = qorNewControl<TButton>(this, this, u"OkB");
    CancelB = qorNewControl<TButton>(this, this, u"CancelB");
    qorPlaceOkCancel(this, OkB, CancelB, 695, 504);
}

void TqorCrossEditorForm::BuildStructure() {
    StructureL = qorNewControl<TGroupBox>(this, this, u"StructureL", 176, 4, 521, 205);
    SwapB = qorNewControl<TSpeedButton>(this, StructureL, u"SwapB", 226, 70, 27, 26);
    SwapB->SetText(QStringLiteral("<->"));
    RowsLB = qorNewControl<TListBox>(this, StructureL, u"RowsLB", 12, 112, 241, 81);
    ColumnsLB = qorNewControl<TListBox>(this, StructureL, u"ColumnsLB", 268, 16, 241, 81);
    CellsLB = qorNewControl<TListBox>(this, StructureL, u"CellsLB", 268, 112, 241, 81);
}

void TqorCrossEditorForm::BuildOptions() {
    OptionsL = qorNewControl<TGroupBox>(this, this, u"OptionsL", 4, 216, 693, 281);
    const struct {
        TCheckBox** Box;
        const char16_t* Name;
        float Top;
    } boxes[] = {{&TitleCB, u"TitleCB", 16},
                 {&CornerCB, u"CornerCB", 36},
                 {&ColumnHeaderCB, u"ColumnHeaderCB", 56},
                 {&RowHeaderCB, u"RowHeaderCB", 76},
                 {&ColumnTotalCB, u"ColumnTotalCB", 96},
                 {&RowTotalCB, u"RowTotalCB", 116},
                 {&AutoSizeCB, u"AutoSizeCB", 152},
                 {&BorderCB, u"BorderCB", 172},
                 {&DownAcrossCB, u"DownAcrossCB", 192},
                 {&RepeatCB, u"RepeatCB", 212},
                 {&PlainCB, u"PlainCB", 232},
                 {&JoinCB, u"JoinCB", 252}};
    // Each box is written through its field pointer, so the named members are filled. All boxes
    // share x 440 and take their tops from the table.
    for (const auto& box : boxes)
        *box.Box = qorNewControl<TCheckBox>(this, OptionsL, box.Name, 440, box.Top, 237, 17);
    Box = qorNewControl<TScrollBox>(this, OptionsL, u"Box", 12, 16, 413, 253);
    ToolBar = qorNewControl<TToolBar>(this, Box, u"ToolBar", 0, 0, 413, 22);
    StyleB = qorNewControl<TSpeedButton>(this, ToolBar, u"StyleB", 16, 0, 89, 22);
    // The preview panel sits inside the scroll box. RepaintPreview enlarges it so that the box can
    // scroll over the whole picture.
    PaintBox = qorNewControl<TPanel>(this, Box, u"PaintBox", 16, 24, 393, 225);
}

void TqorCrossEditorForm::BuildMenus() {
    auto popup = [this](const QString& name) {
        auto* menu = Construct<TPopupMenu>(this);
        menu->SetName(name);
        menu->SetParent(this);
        return menu;
    };
    // `handler` is a member function pointer bound to this form. The tag is the entry's index,
    // which the click handlers read to know which entry was chosen.
    auto item = [this](TPopupMenu* menu, const QString& name, int tag, auto handler) {
        auto* entry = Construct<TMenuItem>(this);
        entry->SetName(name);
        entry->SetTag(tag);
        entry->OnClick = TNotifyEvent([this, handler](TObject* sender) { (this->*handler)(sender); }, this);
        menu->AddObject(entry);
        return entry;
    };
    FuncPopup = popup(QStringLiteral("FuncPopup"));
    // Six function entries, tagged 0 to 5.
    for (int i = 0; i < int(FuncMI.size()); ++i)
        FuncMI[size_t(i)] =
            item(FuncPopup, QStringLiteral("Func%1MI").arg(i + 1), i, &TqorCrossEditorForm::FuncMIClick);
    SortPopup = popup(QStringLiteral("SortPopup"));
    StylePopup = popup(QStringLiteral("StylePopup"));
    // The save entry is the style menu's first item; style entries are later placed ahead of it.
    SaveStyleMI = item(StylePopup, QStringLiteral("SaveStyleMI"), 0, &TqorCrossEditorForm::SaveStyleMIClick);
    // Four sort entries, tagged 0 to 3.
    for (int i = 0; i < int(SortMI.size()); ++i)
        SortMI[size_t(i)] =
            item(SortPopup, QStringLiteral("Sort%1MI").arg(i + 1), i, &TqorCrossEditorForm::SortMIClick);
}

void TqorCrossEditorForm::WireEvents() {
    // Wraps a member function of this form as a notify event.
    const auto on = [this](void (TqorCrossEditorForm::*handler)(TObject*)) {
        return TNotifyEvent([this, handler](TObject* sender) { (this->*handler)(sender); }, this);
    };
    // The form fills the dataset box itself while updating; only the user's choice counts.
    DatasetCB->OnChange = TNotifyEvent(
        [this](TObject* sender) {
            if (!FUpdating) DatasetCBClick(sender);
        },
        this);
    // Every option box calls CBClick, which rereads all twelve boxes rather than just the sender.
    for (TCheckBox* box : OptionBoxes())
        box->OnChange = on(&TqorCrossEditorForm::CBClick);
    for (TEdit* box : {RowsE, ColumnsE, CellsE})
        box->OnChange = on(&TqorCrossEditorForm::DimensionsChange);
    SwapB->OnClick = on(&TqorCrossEditorForm::SwapBClick);
    StyleB->OnClick = on(&TqorCrossEditorForm::StyleBClick);
    OkB->OnClick = on(&TqorCrossEditorForm::OkBClick);
    CancelB->OnClick = on(&TqorCrossEditorForm::CancelBClick);
    PaintBox->OnPaint = TOnPaintEvent(
        [this](TObject* sender, TCanvas* canvas, const TRectF& rect) { PaintBoxPaint(sender, canvas, rect); },
        this);
    // Closing runs FormClose, where Cancel restores the backup.
    OnClose = TCloseEvent([this](TObject* sender, TCloseAction& action) { FormClose(sender, action); }, this);
    qorHelpOnF1(this);
    WireLists();
}

void TqorCrossEditorForm::FormCreate(TObject*) {
    // Texts come from the resource table by key. Function entry i takes key 4322 + i and sort
    // entry i takes 4328 + i, so SortMI[3] asks for 4331.
    SetCaption(qorGet(4300));
    qorSetTexts({{DatasetL, 4301},
                 {DimensionsL, 4302},
                 {RowsL, 4303},
                 {ColumnsL, 4304},
                 {CellsL, 4305},
                 {StructureL, 4306},
                 {TitleCB, 4314},
                 {CornerCB, 4315},
                 {ColumnHeaderCB, 4308},
                 {RowHeaderCB, 4307},
                 {ColumnTotalCB, 4310},
                 {RowTotalCB, 4309},
                 {AutoSizeCB, 4317},
                 {BorderCB, 4318},
                 {DownAcrossCB, 4319},
                 {RepeatCB, 4316},
                 {PlainCB, 4320},
                 {JoinCB, 4321},
                 {StyleB, 4312}});
    SwapB->SetHint(qorGet(4311));
    for (size_t i = 0; i < FuncMI.size(); ++i)
        FuncMI[i]->SetText(qorGet(4322 + int(i)));
    for (size_t i = 0; i < SortMI.size(); ++i)
        SortMI[i]->SetText(qorGet(4328 + int(i)));
    // The tables hold no text for grouping; the key itself would show.
    if (SortMI[3]->Text() == QStringLiteral("4331")) SortMI[3]->SetText(QStringLiteral("Grouping"));
    SaveStyleMI->SetText(qorGet(4313));
    // Loads the style sheet and builds the style menu from it.
    LoadStyles(qorCrossStylesPath());
}

void TqorCrossEditorForm::FormShow(TObject*) {
    if (!FCross) return;
    // While FUpdating is true, the change handlers of the dataset box, option boxes and level
    // boxes do nothing, so filling the controls writes nothing back. It is cleared before the
    // preview is drawn.
    FUpdating = true;
    // A backup of the cross-tab's own class, outside the report.
    FTempCross.reset(static_cast<TqorCustomCrossView*>(FCross->ClassType()->Create(nullptr)));
    CopyCross(*FTempCross, *FCross, false);
    TObjectPtr<TStringList> dataSets(Construct<TStringList>());
    // When the report is not a TqorReport, the list stays empty and the combo box has no items.
    if (auto* report = ObjectAs<TqorReport>(FCross->Report())) report->GetDataSetList(dataSets.get(), false);
    DatasetCB->Items()->Assign(dataSets.get());
    SelectDataset();
    // Must follow SelectDataset, because DatasetCBClick empties the three lists that this refills
    // from the cross-tab.
    SelectFields();
    // A TqorCrossView shows the level boxes; any other cross-tab shows the dataset box and the
    // swap button.
    const bool script = ObjectAs<TqorCrossView>(FCross) != nullptr;
    SwapB->SetVisible(!script);
    DimensionsL->SetVisible(script);
    DatasetL->SetVisible(!script);
    RowsE->SetText(QString::number(FCross->RowLevels()));
    ColumnsE->SetText(QString::number(FCross->ColumnLevels()));
    CellsE->SetText(QString::number(FCross->CellLevels()));
    const auto boxes = OptionBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->SetIsChecked(FCross->*Options[i]);
    // Cross-tabs with DotMatrix set get no style button.
    StyleB->SetVisible(!FCross->DotMatrix());
    FUpdating = false;
    RepaintPreview();
}

// The order must match Options.
std::array<TCheckBox*, 12> TqorCrossEditorForm::OptionBoxes() const {
    return {TitleCB,    CornerCB, ColumnHeaderCB, RowHeaderCB, ColumnTotalCB, RowTotalCB,
            AutoSizeCB, BorderCB, DownAcrossCB,   RepeatCB,    PlainCB,       JoinCB};
}

// Picks the item whose object is the cross-tab's dataset. Otherwise it picks the first item, or -1
// for an empty box. For example, with three datasets, none of them the cross-tab's, index 0 is
// chosen.
void TqorCrossEditorForm::SelectDataset() {
    int index = -1;
    for (int i = 0; i < DatasetCB->Items()->Count() && index < 0; ++i)
        if (DatasetCB->Items()->Objects(i) == static_cast<TObject*>(FCross->DataSet())) index = i;
    if (index < 0 && DatasetCB->Items()->Count() > 0) index = 0;
    DatasetCB->SetItemIndex(index);
    // A null sender means the lists are emptied but nothing is written into the cross-tab.
    DatasetCBClick(nullptr);
}

void TqorCrossEditorForm::SelectFields() {
    RowsLB->Items()->Assign(FCross->RowFields());
    ColumnsLB->Items()->Assign(FCross->ColumnFields());
    CellsLB->Items()->Assign(FCross->CellFields());
}

void TqorCrossEditorForm::FormClose(TObject*, TCloseAction&) {
    // Only a close with mrCancel and a backup restores. Any other modal result keeps the changes
    // already written into the cross-tab.
    if (ModalResult() != mrCancel || !FCross || !FTempCross) return;
    // The template memos and the objects in them are made anew: a selection that holds one
    // of them falls back to the cross-tab.
    if (TqorCustomDesigner* designer = Designer()) {
        // Gathers the nested objects and the memos of all seven kinds. If the designer's selection
        // holds any of them, the selection becomes just the cross-tab before CopyCross renews the
        // memos.
        QList<TqorComponent*> memos = FCross->GetNestedObjects();
        using enum TqorCrossMemoKind;
        for (TqorCrossMemoKind kind : {Cell, CellHeader, Column, ColumnTotal, Corner, Row, RowTotal})
            for (TqorCustomMemoView* memo : FCross->MemoList(kind))
                memos.append(memo);
        QList<TqorComponent*>& selected = designer->SelectedObjects();
        if (std::any_of(selected.begin(), selected.end(),
                        [&](TqorComponent* c) { return memos.contains(c); }))
            selected = {FCross};
    }
    // Restore mode: memos are renewed, then the backup's state is copied back.
    CopyCross(*FCross, *FTempCross, true);
}

void TqorCrossEditorForm::OkBClick(TObject*) {
    SetModalResult(mrOk);
}

void TqorCrossEditorForm::CancelBClick(TObject*) {
    SetModalResult(mrCancel);
}

// ---- into the cross-tab

void TqorCrossEditorForm::ReflectChanges(TObject* changed, bool updateTexts) {
    if (!FCross) return;
    TqorCustomCrossView& cross = *FCross;
    // Only a dataset cross-tab takes its dataset and its three field lists from the dialog. With
    // no item chosen, the dataset becomes null.
    if (auto* db = ObjectAs<TqorDBCrossView>(FCross)) {
        // Only a dataset cross-tab reads a dataset; a script one stays unbound.
        const int index = DatasetCB->ItemIndex();
        db->SetDataSet(index >= 0 ? ObjectAs<TqorDataSet>(DatasetCB->Items()->Objects(index)) : nullptr);
        db->SetRowFields(RowsLB->Items());
        db->SetColumnFields(ColumnsLB->Items());
        db->SetCellFields(CellsLB->Items());
    }
    // Level counts follow the field lists for both kinds. For example, three row entries give
    // RowLevels 3.
    cross.SetRowLevels(cross.RowFields()->Count());
    cross.SetColumnLevels(cross.ColumnFields()->Count());
    cross.SetCellLevels(cross.CellFields()->Count());
    if (updateTexts) {
        // A null `changed` updates every caption. The swap button passes null; a list or level box
        // limits the update to its own dimension.
        const bool all = changed == nullptr;
        const bool rows = all || changed == RowsLB || changed == RowsE;
        const bool columns = all || changed == ColumnsLB || changed == ColumnsE;
        const bool cells = all || changed == CellsLB || changed == CellsE;
        TStrings* cellFields = cross.CellFields();
        // With one cell level, corner memo 0 shows that cell field's name.
        if (cells && cross.CellLevels() == 1) cross.CornerMemos(0)->SetText(Line(cellFields, 0));
        // Cell header memos form RowLevels + 1 rows of CellLevels each, at index i * CellLevels +
        // j. For example, with RowLevels 1 and CellLevels 2, memos 0 to 3 take field names 0, 1,
        // 0, 1.
        if (cells || rows)
            for (int i = 0; i <= cross.RowLevels(); ++i)
                for (int j = 0; j < cross.CellLevels(); ++j)
                    cross.CellHeaderMemos(i * cross.CellLevels() + j)->SetText(Line(cellFields, j));
        if (columns) {
            QStringList names;
            for (int i = 0; i < cross.ColumnFields()->Count(); ++i)
                names.append(cross.ColumnFields()->Strings(i));
            // Corner memo 1 shows all column fields joined, for example "Year, Month".
            cross.CornerMemos(1)->SetText(names.join(QStringLiteral(", ")));
        }
        if (rows)
            for (int i = 0; i < cross.RowLevels(); ++i)
                cross.CornerMemos(i + 3)->SetText(Line(cross.RowFields(), i));
    }
    RepaintPreview();
}

void TqorCrossEditorForm::RepaintPreview() {
    // The preview grows with the cross-tab, so that its box scrolls to all of it.
    if (FCross) {
        // Drawing with a null canvas measures the picture. The panel keeps at least its built size
        // of 393 by 225, or grows to the picture's size plus 1.
        const TqorPoint size = FCross->DrawCross(nullptr, 1, 1, 0, 0);
        PaintBox->SetBounds(16, PaintBox->Position()->Y(), std::max(393.0f, float(size.X) + 1),
                            std::max(225.0f, float(size.Y) + 1));
    }
    PaintBox->Repaint();
}

void TqorCrossEditorForm::PaintBoxPaint(TObject*, TCanvas* canvas, const TRectF&) {
    // The whole panel is filled white before the cross-tab draws on it.
    canvas->Fill()->SetColor(0xFFFFFFFF);
    canvas->FillRect(TRectF(0, 0, PaintBox->Width(), PaintBox->Height()), 0, 0, AllCorners, 1);
    if (FCross) FCross->DrawCross(canvas, 1, 1, 0, 0);
}

// ---- options and levels

void TqorCrossEditorForm::CBClick(TObject* sender) {
    if (FUpdating || !FCross) return;
    const auto boxes = OptionBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        FCross->*Options[i] = boxes[i]->IsChecked();
    // Options change no captions, so texts are not updated.
    ReflectChanges(sender, false);
}

void TqorCrossEditorForm::DimensionsChange(TObject* sender) {
    if (FUpdating || !FCross) return;
    auto* box = ObjectAs<TEdit>(sender);
    if (!box) return;
    const int tag = box->Tag();
    // The tag selects the level being edited, and its current value is kept for resetting the box.
    const int current = tag == 0   ? FCross->RowLevels()
                        : tag == 1 ? FCross->ColumnLevels()
                                   : FCross->CellLevels();
    // A cross-tab has at least one cell level; rows and columns may have none.
    const int lowest = tag == 2 ? 1 : 0;
    bool ok = false;
    const int value = box->Text().trimmed().toInt(&ok);
    // For example, "0" in the cells box is below its lowest value of 1 and is refused. The text is
    // kept for the message, the box is reset under FUpdating so the reset does not re-enter, and
    // the cross-tab stays unchanged.
    if (!ok || value < lowest || value > qorCrossMaxLevels) {
        const QString text = box->Text();
        FUpdating = true;
        box->SetText(QString::number(current));
        FUpdating = false;
        throw EConvertError(QStringLiteral("'%1' is not a whole number from %2 to %3")
                                .arg(text)
                                .arg(lowest)
                                .arg(qorCrossMaxLevels));
    }
    if (tag == 0)
        FCross->SetRowLevels(value);
    else if (tag == 1)
        FCross->SetColumnLevels(value);
    else
        FCross->SetCellLevels(value);
    // The lists are refilled from the cross-tab before ReflectChanges writes them back and updates
    // the captions of the sender's dimension.
    SelectFields();
    ReflectChanges(sender, true);
}

void TqorCrossEditorForm::SwapBClick(TObject*) {
    // FUpdating is held around the swap. The row entries go through a temporary list, and
    // afterwards every caption is updated.
    FUpdating = true;
    TObjectPtr<TStringList> rows(Construct<TStringList>());
    rows->Assign(RowsLB->Items());
    RowsLB->Items()->Assign(ColumnsLB->Items());
    ColumnsLB->Items()->Assign(rows.get());
    FUpdating = false;
    ReflectChanges(nullptr, true);
}

// ---- registration

void qorCrossEditorInitialize() {
    // The static local's initializer runs once, so repeated calls register nothing more. Both
    // cross-tab classes get the same editor.
    static const bool done = [] {
        qorComponentEditors()->Register(TqorCrossView::StaticClass(),
                                        &qorMakeComponentEditor<TqorCrossEditor>);
        qorComponentEditors()->Register(TqorDBCrossView::StaticClass(),
                                        &qorMakeComponentEditor<TqorCrossEditor>);
        return true;
    }();
    (void)done;
}
