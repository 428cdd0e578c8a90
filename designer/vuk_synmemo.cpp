#include "designer/vuk_synmemo.h"

#include "designer/vuk_synmemo_lines.h"
#include "platform/Canvas.h"
#include "platform/ControlsEdit.h"
#include "platform/ControlsEvents.h"
#include "platform/ControlsExtra.h"
#include "platform/ControlsStandard.h"
#include "platform/Fonts.h"

#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

namespace {

constexpr int CaretBlinkMs = 500;

} // namespace

// ---- settings

TvukBorderSettings::TvukBorderSettings() : FFill(Construct<TBrush>(bkSolid, TAlphaColor(0xFFC0C0C0))) {}

TvukBorderSettings::~TvukBorderSettings() = default;

void TvukBorderSettings::DeclareClass(TDeclare& c) {
    c.Name("TvukBorderSettings");
    c.Property("Fill", &TvukBorderSettings::Fill, &TvukBorderSettings::SetFill);
    c.Property("Width", &TvukBorderSettings::Width, &TvukBorderSettings::SetWidth).Default(1);
}

void TvukBorderSettings::Assign(TPersistent* source) {
    if (auto* border = ObjectAs<TvukBorderSettings>(source)) {
        FFill->Assign(border->FFill.get());
        SetWidth(border->FWidth);
    } else {
        inherited::Assign(source);
    }
}

void TvukBorderSettings::SetWidth(int width) {
    FWidth = std::clamp(width, 0, 3);
}

TvukFontSettings::TvukFontSettings()
    : FFill(Construct<TBrush>(bkSolid, claBlack)), FFont(Construct<TFont>()) {
    FFont->SetFamily(QStringLiteral("Courier New"));
    FFont->SetSize(13);
    FFill->OnChanged = TNotifyEvent(this, &TvukFontSettings::Changed);
    FFont->OnChanged = TNotifyEvent(this, &TvukFontSettings::Changed);
}

TvukFontSettings::~TvukFontSettings() = default;

void TvukFontSettings::DeclareClass(TDeclare& c) {
    c.Name("TvukFontSettings");
    c.Property("Fill", &TvukFontSettings::Fill, &TvukFontSettings::SetFill);
    c.Property("Font", &TvukFontSettings::Font, &TvukFontSettings::SetFont);
}

void TvukFontSettings::Assign(TPersistent* source) {
    if (auto* settings = ObjectAs<TvukFontSettings>(source)) {
        FFill->Assign(settings->FFill.get());
        FFont->Assign(settings->FFont.get());
    } else {
        inherited::Assign(source);
    }
}

void TvukFontSettings::Changed(TObject*) {
    OnChanged(this);
}

template <>
const TTypeInfo* TypeInfoOf<TvukSynMemoDragOverEvent>() {
    return MethodTypeInfo<TvukSynMemoDragOverEvent>("TDragOverEvent");
}
template <>
const TTypeInfo* TypeInfoOf<TvukSynMemoDragDropEvent>() {
    return MethodTypeInfo<TvukSynMemoDragDropEvent>("TDragDropEvent");
}

void vukSynMemoInitialize() {
    RegisterClasses({TvukBorderSettings::StaticClass(), TvukFontSettings::StaticClass()});
}

// ---- the control

// Qt input the platform's events do not carry: drags, and which digit key was pressed under
// Ctrl+Shift (Qt reports the shifted symbol, the bookmark keys need the digit).
class TvukSyntaxMemo::TInputFilter : public QObject {
public:
    explicit TInputFilter(TvukSyntaxMemo* memo) : FMemo(memo) {}
    int PressedDigit() const { return FDigit; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
            FDigit = DigitOf(*static_cast<QKeyEvent*>(event));
            return false;
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            TDragOperation operation = TDragOperation::None;
            SafeCall(FMemo,
                     [&] { FMemo->DragOver(DragObjectOf(drag->mimeData()), PointOf(*drag), operation); });
            if (operation == TDragOperation::None) {
                drag->ignore();
            } else {
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            SafeCall(FMemo, [&] { FMemo->DragDrop(DragObjectOf(drop->mimeData()), PointOf(*drop)); });
            drop->setDropAction(Qt::IgnoreAction);
            drop->accept();
            return true;
        }
        default:
            return false;
        }
    }

private:
    static TPointF PointOf(const QDropEvent& event) { return TPointF(event.position()); }
    static int DigitOf(const QKeyEvent& key) {
        if (key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9) return key.key() - Qt::Key_0;
        // X11 and Wayland number the keys 1 .. 9, 0 of the top row 10 .. 19 on every layout.
        const QString platform = QGuiApplication::platformName();
        const quint32 code = key.nativeScanCode();
        if ((platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"))) &&
            code >= 10 && code <= 19)
            return int(code - 9) % 10;
        return -1;
    }

    TvukSyntaxMemo* FMemo;
    int FDigit = -1;
};

TvukSyntaxMemo::TvukSyntaxMemo(TComponent* owner)
    : TPublished(owner), FBorder(Construct<TvukBorderSettings>()),
      FFill(Construct<TBrush>(bkSolid, claWhite)), FFontSettings(Construct<TvukFontSettings>()),
      FGutterFill(Construct<TBrush>(bkSolid, TAlphaColor(0xFFF5F5F5))),
      FKeywordAttr(Construct<TvukFontSettings>()), FStringAttr(Construct<TvukFontSettings>()),
      FTextAttr(Construct<TvukFontSettings>()), FCommentAttr(Construct<TvukFontSettings>()),
      FLines(Construct<TvukSynMemoLines>(&FModel)), FBlink(std::make_unique<QTimer>()),
      FInputFilter(std::make_unique<TInputFilter>(this)) {
    FKeywordAttr->Fill()->SetColor(claNavy);
    FKeywordAttr->Font()->SetStyle({fsBold});
    FStringAttr->Fill()->SetColor(claNavy);
    FCommentAttr->Fill()->SetColor(claGreen);
    FCommentAttr->Font()->SetStyle({fsItalic});
    for (TvukFontSettings* attr :
         {FKeywordAttr.get(), FStringAttr.get(), FTextAttr.get(), FCommentAttr.get()})
        attr->OnChanged = TNotifyEvent(this, &TvukSyntaxMemo::AttrChanged);
    FFontSettings->OnChanged = TNotifyEvent(this, &TvukSyntaxMemo::BaseFontChanged);
    FBorder->Fill()->OnChanged = TNotifyEvent([this](TObject*) { Repaint(); }, this);

    FModel.OnUpdate = [this] { ModelUpdated(); };
    FModel.OnChange = [this] { OnChange(this); };
    FModel.OnSearchDialog = [this](QString& text) { return RunSearchDialog(text); };
    OnDragOver = TvukSynMemoDragOverEvent(this, &TvukSyntaxMemo::DefaultDragOver);
    OnDragDrop = TvukSynMemoDragDropEvent(this, &TvukSyntaxMemo::DefaultDragDrop);

    FVScroll = Construct<TScrollBar>(this);
    FVScroll->SetOrientation(orVertical);
    FVScroll->SetVisible(false);

    FBlink->setInterval(CaretBlinkMs);
    QObject::connect(FBlink.get(), &QTimer::timeout, [this] {
        FCaretOn = !FCaretOn;
        Repaint();
    });
    Widget()->installEventFilter(FInputFilter.get());
    Widget()->setAcceptDrops(true);
    SetCanFocus(true);
    SetCursor(crIBeam);
    SetBounds(0, 0, 200, 200);
    CalcCharSize();
}

TvukSyntaxMemo::~TvukSyntaxMemo() = default;

void TvukSyntaxMemo::DeclareClass(TDeclare& c) {
    c.Name("TvukSyntaxMemo");
    c.Property("BlockColor", &TvukSyntaxMemo::BlockColor, &TvukSyntaxMemo::SetBlockColor)
        .Type(AlphaColorTypeInfo())
        .Default(int(0xFF0000FF));
    c.Property("BlockFontColor", &TvukSyntaxMemo::BlockFontColor, &TvukSyntaxMemo::SetBlockFontColor)
        .Type(AlphaColorTypeInfo())
        .Default(int(0xFFFFFFFF));
    c.Property("Border", &TvukSyntaxMemo::Border, &TvukSyntaxMemo::SetBorder);
    c.Property("CommentAttr", &TvukSyntaxMemo::CommentAttr, &TvukSyntaxMemo::SetCommentAttr);
    c.Property("Fill", &TvukSyntaxMemo::Fill, &TvukSyntaxMemo::SetFill);
    c.Property("FontSettings", &TvukSyntaxMemo::FontSettings, &TvukSyntaxMemo::SetFontSettings);
    c.Property("GutterFill", &TvukSyntaxMemo::GutterFill, &TvukSyntaxMemo::SetGutterFill);
    c.Property("KeywordAttr", &TvukSyntaxMemo::KeywordAttr, &TvukSyntaxMemo::SetKeywordAttr);
    c.Property("Lines", &TvukSyntaxMemo::Lines, &TvukSyntaxMemo::SetLines);
    c.Property("ReadOnly", &TvukSyntaxMemo::ReadOnly, &TvukSyntaxMemo::SetReadOnly).Default(false);
    c.Property("ShowFooter", &TvukSyntaxMemo::ShowFooter, &TvukSyntaxMemo::SetShowFooter);
    c.Property("ShowGutter", &TvukSyntaxMemo::ShowGutter, &TvukSyntaxMemo::SetShowGutter);
    c.Property("StringAttr", &TvukSyntaxMemo::StringAttr, &TvukSyntaxMemo::SetStringAttr);
    c.Property("SyntaxType", &TvukSyntaxMemo::SyntaxType, &TvukSyntaxMemo::SetSyntaxType).Default(stPascal);
    c.Property("TextAttr", &TvukSyntaxMemo::TextAttr, &TvukSyntaxMemo::SetTextAttr);
    c.Property("OnChange", &TvukSyntaxMemo::OnChange, &TvukSyntaxMemo::OnChange);
    c.Property("OnDragDrop", &TvukSyntaxMemo::OnDragDrop, &TvukSyntaxMemo::OnDragDrop);
    c.Property("OnDragOver", &TvukSyntaxMemo::OnDragOver, &TvukSyntaxMemo::OnDragOver);
}

void TvukSyntaxMemo::AfterConstruction() {
    inherited::AfterConstruction();
    if (auto* parent = ObjectAs<TFmxObject>(Owner())) SetParent(parent);
}

void TvukSyntaxMemo::BeforeDestruction() {
    FBlink->stop();
    FModel.OnUpdate = nullptr;
    FModel.OnChange = nullptr;
    Widget()->removeEventFilter(FInputFilter.get());
    inherited::BeforeDestruction();
}

void TvukSyntaxMemo::ParentChanged() {
    inherited::ParentChanged();
    if (!Parent() || HasState(csDestroying)) return;
    FShowGutter = FShowFooter = true;
    if (FVScroll->Parent() != this) {
        FVScroll->SetParent(this);
        FVScroll->OnChange = TNotifyEvent(this, &TvukSyntaxMemo::ScrollBarChange);
        FVScroll->OnEnter = TNotifyEvent([this](TObject*) { SetFocus(); }, this);
    }
    UpdateLayout();
}

// ---- properties

TStrings* TvukSyntaxMemo::Lines() const {
    return FLines.get();
}

void TvukSyntaxMemo::SetLines(TStrings* lines) {
    FModel.SetText(lines ? lines->ToStringList() : QStringList());
}

void TvukSyntaxMemo::SetBlockColor(TAlphaColor color) {
    FBlockColor = color;
    Repaint();
}

void TvukSyntaxMemo::SetBlockFontColor(TAlphaColor color) {
    FBlockFontColor = color;
    Repaint();
}

void TvukSyntaxMemo::AssignAttr(TvukFontSettings& attr, TvukFontSettings* settings) {
    attr.Assign(settings);
    UpdateView();
}

void TvukSyntaxMemo::SetShowGutter(bool show) {
    FShowGutter = show;
    UpdateLayout();
}

void TvukSyntaxMemo::SetShowFooter(bool show) {
    FShowFooter = show;
    UpdateLayout();
}

void TvukSyntaxMemo::UpdateView() {
    FModel.UpdateView();
}

void TvukSyntaxMemo::AttrChanged(TObject*) {
    Repaint();
}

// ---- measuring and layout

void TvukSyntaxMemo::CalcCharSize() {
    QImage scratch = MakeScreenImage(1, 1);
    TCanvas canvas(&scratch);
    canvas.Font()->Assign(FFontSettings->Font());
    canvas.Font()->SetStyle({});
    FCharWidth = canvas.TextWidth(QStringLiteral("W"));
    FCharHeight = canvas.TextHeight(QStringLiteral("W")) + 2;
    FIsMonoType = FFontSettings->Font()->Family().contains(QLatin1String("COURIER NEW"), Qt::CaseInsensitive);
    UpdateLayout();
}

void TvukSyntaxMemo::BaseFontChanged(TObject*) {
    // The token fonts follow the base font's family and size, keeping their own style.
    const TFont* base = FFontSettings->Font();
    for (TvukFontSettings* attr :
         {FKeywordAttr.get(), FStringAttr.get(), FTextAttr.get(), FCommentAttr.get()}) {
        attr->Font()->SetFamily(base->Family());
        attr->Font()->SetSize(base->Size());
    }
    CalcCharSize();
}

TRectF TvukSyntaxMemo::ClientRect() const {
    const float border = float(FBorder->Width());
    TRectF rect(border, border, Width() - border, Height() - border);
    if (FVScroll->Visible() && FVScroll->Parent() == this) rect.Right -= float(ScrollBarWidth);
    return rect;
}

void TvukSyntaxMemo::UpdateLayout() {
    TvukSynLayout layout;
    layout.CharWidth = FCharWidth;
    layout.CharHeight = FCharHeight;
    layout.GutterWidth = FShowGutter ? GutterSize : 0;
    layout.FooterHeight = FShowFooter ? FooterSize : 0;
    layout.BorderWidth = FBorder->Width();
    layout.Width = Width();
    layout.Height = Height();
    const float border = float(layout.BorderWidth);
    FVScroll->SetBounds(Width() - float(ScrollBarWidth) - border, border, float(ScrollBarWidth),
                        Height() - float(layout.FooterHeight) - border);
    FModel.SetLayout(layout);
}

void TvukSyntaxMemo::Resized() {
    UpdateLayout();
    inherited::Resized();
}

void TvukSyntaxMemo::ModelUpdated() {
    UpdateScrollBar();
    RestartBlink();
    Repaint();
    if (FModel.Pos() == FReportedPos) return;
    FReportedPos = FModel.Pos();
    OnCaretMove(this);
}

void TvukSyntaxMemo::UpdateScrollBar() {
    FUpdating = true;
    const float lines = float(FModel.LineCount());
    const float visible = float(FModel.WindowSize().Y);
    if (FVScroll->Max() != lines) FVScroll->SetMax(lines);
    if (FVScroll->ViewportSize() != visible) FVScroll->SetViewportSize(visible);
    if (FVScroll->SmallChange() != 1) FVScroll->SetSmallChange(1);
    const bool show = FModel.LineCount() > FModel.WindowSize().Y && FVScroll->Parent() == this;
    if (FVScroll->Visible() != show) FVScroll->SetVisible(show);
    if (FVScroll->Value() != float(FModel.Offset().Y)) FVScroll->SetValue(float(FModel.Offset().Y));
    FUpdating = false;
}

void TvukSyntaxMemo::ScrollBarChange(TObject*) {
    if (FUpdating) return;
    FModel.ScrollTo(int(std::lround(FVScroll->Value())));
}

void TvukSyntaxMemo::RestartBlink() {
    FCaretOn = true;
    if (IsFocused()) FBlink->start();
}

// ---- input

void TvukSyntaxMemo::KeyDown(uint16_t& key, QChar& keyChar, TShiftState shift) {
    const TAlive alive(this);
    inherited::KeyDown(key, keyChar, shift);
    if (!alive || (key == 0 && keyChar.isNull())) return;
    // Ctrl+Shift+digit: the digit of the key, whatever symbol the layout puts on it.
    const bool ctrl = shift.Contains(ssCtrl) || shift.Contains(ssCommand);
    if (ctrl && shift.Contains(ssShift) && !(key >= '0' && key <= '9') && FInputFilter->PressedDigit() >= 0)
        key = uint16_t('0' + FInputFilter->PressedDigit());
    if (FModel.KeyDown(key, keyChar, shift)) {
        key = 0;
        keyChar = QChar();
    }
}

void TvukSyntaxMemo::MouseDown(TMouseButton button, TShiftState shift, float x, float y) {
    const TAlive alive(this);
    inherited::MouseDown(button, shift, x, y);
    if (!alive) return;
    if (button == mbRight) {
        // An assigned PopupMenu was shown by the control itself.
        if (!PopupMenu()) ShowContextMenu(x, y);
        return;
    }
    SetFocus();
    FModel.MouseDown(button, shift, x, y);
}

void TvukSyntaxMemo::MouseMove(TShiftState shift, float x, float y) {
    const TAlive alive(this);
    inherited::MouseMove(shift, x, y);
    if (alive) FModel.MouseMove(shift, x, y);
}

void TvukSyntaxMemo::MouseUp(TMouseButton button, TShiftState shift, float x, float y) {
    FModel.MouseUp();
    inherited::MouseUp(button, shift, x, y);
}

void TvukSyntaxMemo::MouseWheel(TShiftState shift, int wheelDelta, bool& handled) {
    const TAlive alive(this);
    inherited::MouseWheel(shift, wheelDelta, handled);
    if (!alive || handled) return;
    FModel.MouseWheel(wheelDelta);
    handled = true;
}

void TvukSyntaxMemo::DblClick() {
    FModel.DblClick();
    inherited::DblClick();
}

void TvukSyntaxMemo::DoEnter() {
    FCaretOn = true;
    FBlink->start();
    Repaint();
    inherited::DoEnter();
}

void TvukSyntaxMemo::DoExit() {
    FBlink->stop();
    Repaint();
    inherited::DoExit();
}

void TvukSyntaxMemo::ShowContextMenu(float x, float y) {
    if (!FPopupMenu) {
        FPopupMenu = std::make_unique<QMenu>();
        const auto add = [this](const QString& caption, void (TvukSynMemoModel::*command)()) {
            QObject::connect(FPopupMenu->addAction(caption), &QAction::triggered,
                             [this, command] { SafeCall(this, [&] { (FModel.*command)(); }); });
        };
        add(QStringLiteral("Cut"), &TvukSynMemoModel::CutToClipboard);
        add(QStringLiteral("Copy"), &TvukSynMemoModel::CopyToClipboard);
        add(QStringLiteral("Paste"), &TvukSynMemoModel::PasteFromClipboard);
    }
    FPopupMenu->popup(Widget()->mapToGlobal(QPointF(x, y).toPoint()));
}

bool TvukSyntaxMemo::RunSearchDialog(QString& text) {
    TObjectPtr<TvukSynMemoSearch> dialog(Construct<TvukSynMemoSearch>(nullptr));
    const bool confirmed = dialog->ShowModal() == mrOk;
    text = dialog->Edit1->Text();
    SetFocus();
    return confirmed;
}

// ---- drag and drop

void TvukSyntaxMemo::DragOver(const TDragObject& data, TPointF point, TDragOperation& operation) {
    OnDragOver(this, data, point, operation);
}

void TvukSyntaxMemo::DragDrop(const TDragObject& data, TPointF point) {
    OnDragDrop(this, data, point);
}

namespace {

// The tree view a drag comes from: the tree itself or one of its items.
TTreeView* DraggedTree(const TDragObject& data) {
    if (auto* tree = ObjectAs<TTreeView>(data.Source)) return tree;
    if (auto* item = ObjectAs<TTreeViewItem>(data.Source)) return item->TreeView();
    return nullptr;
}

} // namespace

void TvukSyntaxMemo::DefaultDragOver(TObject*, const TDragObject& data, TPointF, TDragOperation& operation) {
    operation = DraggedTree(data) ? TDragOperation::Copy : TDragOperation::None;
}

void TvukSyntaxMemo::DefaultDragDrop(TObject*, const TDragObject& data, TPointF point) {
    TTreeView* tree = DraggedTree(data);
    TTreeViewItem* item = tree ? tree->Selected() : nullptr;
    if (!item) return;
    FModel.DropText(point.X, point.Y, item->Text());
    SetFocus();
}

// ---- the find dialog

TvukSynMemoSearch::TvukSynMemoSearch(TComponent* owner) : TPublished(owner) {
    SetFitsTexts(true);
    SetCaption(QStringLiteral("Search for text"));
    SetBorderStyle(bsToolWindow);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 320, 96);
    const auto place = [this](TControl* control, float x, float y, float width, float height) {
        control->SetParent(this);
        control->SetBounds(x, y, width, height);
    };
    Label1 = Construct<TLabel>(this);
    Label1->SetName(QStringLiteral("Label1"));
    Label1->SetText(QStringLiteral("Search :"));
    place(Label1, 8, 12, 64, 20);
    Edit1 = Construct<TEdit>(this);
    Edit1->SetName(QStringLiteral("Edit1"));
    place(Edit1, 72, 10, 240, 22);
    Search = Construct<TButton>(this);
    Search->SetName(QStringLiteral("Search"));
    Search->SetText(QStringLiteral("Search"));
    Search->SetModalResult(mrOk);
    Search->SetDefault(true);
    place(Search, 152, 56, 76, 26);
    Button1 = Construct<TButton>(this);
    Button1->SetName(QStringLiteral("Button1"));
    Button1->SetText(QStringLiteral("Cancel"));
    Button1->SetModalResult(mrCancel);
    Button1->SetCancel(true);
    place(Button1, 236, 56, 76, 26);
    OnShow = TNotifyEvent([this](TObject*) { Edit1->SetFocus(); }, this);
}

void TvukSynMemoSearch::DeclareClass(TDeclare& c) {
    c.Name("TvukSynMemoSearch");
}
