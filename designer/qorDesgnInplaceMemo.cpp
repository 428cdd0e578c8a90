// Typing a text object's text on the design surface.
#include "designer/qorDesgnInplaceMemo.h"

#include "designer/qorDesgnWorkspace.h"
#include "platform/Formatting.h"
#include "report/qorClass.h"

#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <utility>

TInplaceMemo::TInplaceMemo(TComponent* owner)
    : TPublished(owner), FDesigner(dynamic_cast<TqorDesignerWorkspace*>(owner)) {
    SetVisible(false);
    SetWordWrap(false);
    OnChangeTracking = TNotifyEvent(this, &TInplaceMemo::LinesChange);
}

void TInplaceMemo::DeclareClass(TDeclare& c) {
    c.Name("TInplaceMemo");
}

void TInplaceMemo::Edit(TqorCustomMemoView* c) {
    FObject = c;
    FObjectHandle = c->ObjectHandle();
    QString text = c->Text();
    if (text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
    else if (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    const long double scale = FDesigner ? FDesigner->Scale() : 1;
    FOpening = true;
    c->Font()->AssignToFont(Font());
    ShowText(text);
    SetBounds(RoundToInt(c->AbsLeft() * scale), RoundToInt(c->AbsTop() * scale),
              RoundToInt(c->Width() * scale), RoundToInt(c->Height() * scale));
    FOpening = false;
    FOriginalText = EditorWidget()->toPlainText();
    FOriginalSize = QSize(RoundToInt(Width()), RoundToInt(Height()));
    FModified = false;
    SetVisible(true);
    SetFocus();
    Widget()->raise();
    SelectAll();
}

TqorCustomMemoView* TInplaceMemo::EditedObject() const {
    return FObject && ObjectFromHandle(FObjectHandle) == FObject ? FObject : nullptr;
}

QPlainTextEdit* TInplaceMemo::EditorWidget() const {
    return static_cast<QPlainTextEdit*>(Widget());
}

// The memo control keeps its lines as a string list would read the text, which drops a last
// empty line; the edit box shows the text as it is instead, every line of it.
void TInplaceMemo::ShowText(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    EditorWidget()->setPlainText(shown);
}

// Every line of the edit box with its line break: the break dropped when it opened comes back.
QString TInplaceMemo::EditedText() const {
    const QString shown = EditorWidget()->toPlainText();
    if (shown.isEmpty()) return shown;
    return shown.split(u'\n').join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void TInplaceMemo::SetModified(bool value) {
    if (!value && FModified) {
        // Throws the typing away.
        FOpening = true;
        EditorWidget()->setPlainText(FOriginalText);
        FOpening = false;
    }
    FModified = value;
}

void TInplaceMemo::LinesChange(TObject*) {
    if (FOpening || !FObject) return;
    FModified = true;
    // Grows with the text, never shrinks.
    const int lineHeight = RoundToInt(96.0L * Font()->Size() / 72);
    const int needed = EditorWidget()->blockCount() * (lineHeight + 3) + 4;
    if (Height() + lineHeight < needed) SetHeight(needed);
    const QFontMetricsF metrics(Font()->ToQFont());
    qreal widest = 0;
    for (int i = 0; i < Lines()->Count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(Lines()->Strings(i)));
    if (widest + 6 > Width()) SetWidth(float(widest + 6));
}

void TInplaceMemo::EditDone() {
    TqorCustomMemoView* object = EditedObject();
    // Cleared and hidden before OnModify runs, which may ask to close the editor again.
    const bool written = std::exchange(FModified, false) && object;
    if (written) {
        const long double scale = FDesigner ? FDesigner->Scale() : 1;
        object->SetText(EditedText());
        if (RoundToInt(Width()) != FOriginalSize.width()) object->SetWidth((Width() + 5) / scale);
        if (RoundToInt(Height()) != FOriginalSize.height()) object->SetHeight((Height() + 5) / scale);
    }
    SetVisible(false);
    if (!FDesigner) return;
    if (written) {
        FDesigner->Logic().SetModifyFlag();
        FDesigner->Logic().DoModify();
    }
    FDesigner->Repaint();
    FDesigner->SetCursor(crDefault);
}

void TInplaceMemo::KeyDown(uint16_t& key, QChar& keyChar, TShiftState shift) {
    const bool escape = key == vk::Escape;
    inherited::KeyDown(key, keyChar, shift);
    if (escape) {
        SetModified(false);
        EditDone();
    }
}

void TInplaceMemo::MouseDown(TMouseButton button, TShiftState shift, float x, float y) {
    inherited::MouseDown(button, shift, x, y);
    EditDone();
}
