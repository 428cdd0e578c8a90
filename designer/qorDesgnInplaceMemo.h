#pragma once
// The in-place text editor of the design workspace: an edit box laid over a text object that
// shows its text in the object's font, grows while the user types and, when closed, writes the
// text (and a size the user typed it to) back to the object. A press on the workspace, a press
// inside it or a change of tool closes it; Esc closes it and throws the typing away.
//
//     memo->Edit(textObject);   // shown over the object, all text selected
//     ...
//     memo->EditDone();         // written back when Modified, then hidden
#include "platform/ControlsEdit.h"

class QPlainTextEdit;
class TqorCustomMemoView;
class TqorDesignerWorkspace;

class TInplaceMemo : public TPublished<TInplaceMemo, TMemo> {
public:
    static void DeclareClass(TDeclare& c);
    // `owner` is the workspace that shows it; it is hidden until Edit.
    explicit TInplaceMemo(TComponent* owner = nullptr);

    void Edit(TqorCustomMemoView* c);
    // Also when the object has gone meanwhile (an undo replaced it): then only hides.
    void EditDone();
    // The object being edited while it lives, else nullptr.
    TqorCustomMemoView* EditedObject() const;

    // Set by every change of the text; clearing it puts the text back as it was opened.
    bool Modified() const { return FModified; }
    void SetModified(bool value);

    void KeyDown(uint16_t& key, QChar& keyChar, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, float x, float y) override;

private:
    void LinesChange(TObject* sender);
    QPlainTextEdit* EditorWidget() const;
    void ShowText(const QString& text);
    QString EditedText() const;

    TqorDesignerWorkspace* FDesigner;
    TqorCustomMemoView* FObject = nullptr;
    int FObjectHandle = 0;
    QSize FOriginalSize;
    QString FOriginalText;
    bool FModified = false;
    bool FOpening = false;
};
