#pragma once
// The designer's registrations and its component editors for the standard report objects.
//
// `qorRegisterDesignerEditors` (called once by the designer's start-up, before any window)
// fills the report core's registries in a fixed order: the palette's objects and categories,
// the component editors (a double click's dialog and the context menu's commands), the property
// editors by type, class and name, and the properties the object inspector hides.
//
// A component editor is made for one object and used once: the designer calls `HasEditor` and
// `Edit` for a double click, `GetMenuItems` to fill the context menu and, for a picked item,
// `Execute` with its tag and the opposite of its tick on a fresh editor; True marks the report
// modified. Commands act on the designer's selection and skip objects that may not be modified.
//
//     std::unique_ptr<TqorComponentEditor> editor(
//         qorComponentEditors()->GetComponentEditor(band, designer, menu));
//     editor->GetMenuItems();        // "Stretch", "Allow Split", ... ticked from the band
//     if (editor->Execute(11, true)) designer->SetModified(true);   // AllowSplit := True
#include "designer/qorViewEditor.h"
#include "report/qorDsgnIntf.h"

// "Diagonal" (not for the dot-matrix line) and "Stretch" to the maximum height, for every
// selected line; then the view commands.
class TqorLineEditor : public TPublished<TqorLineEditor, TqorViewEditor> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    void GetMenuItems() override;
    bool Execute(int tag, bool checked) override;
};

// A double click shows the picture dialog; on OK the picture joins the designer's picture cache.
// "Auto Size", "Stretch", "Center" and "Keep Aspect Ratio" for every selected picture; then
// the view commands.
class TqorPictureEditor : public TPublished<TqorPictureEditor, TqorViewEditor> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    bool HasEditor() override { return true; }
    bool Edit() override;
    void GetMenuItems() override;
    bool Execute(int tag, bool checked) override;
};

// The commands every band shows (tags 10 to 14), for one selected band only.
class TqorBandEditor : public TPublished<TqorBandEditor, TqorComponentEditor> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    void GetMenuItems() override;
    // Sets the command's property on the first selected object; True when that object may be
    // modified, whatever the tag.
    bool Execute(int tag, bool checked) override;
};

// A double click opens the data band dialog.
class TqorDataBandEditor : public TPublished<TqorDataBandEditor, TqorBandEditor> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    bool HasEditor() override { return true; }
    bool Edit() override;
    void GetMenuItems() override;
    bool Execute(int tag, bool checked) override;
};

class TqorHeaderEditor : public TPublished<TqorHeaderEditor, TqorBandEditor> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    void GetMenuItems() override;
    bool Execute(int tag, bool checked) override;
};

class TqorPageHeaderEditor : public TPublished<TqorPageHeaderEditor, TqorBandEditor> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    void GetMenuItems() override;
    bool Execute(int tag, bool checked) override;
};

// "Reset Page Numbers" switched on also starts a new page; a double
// click opens the group dialog.
class TqorGroupHeaderEditor : public TPublished<TqorGroupHeaderEditor, TqorBandEditor> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    bool HasEditor() override { return true; }
    bool Edit() override;
    void GetMenuItems() override;
    bool Execute(int tag, bool checked) override;
};

// Only "Stretch".
class TqorColumnHeaderEditor : public TPublished<TqorColumnHeaderEditor, TqorBandEditor> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    void GetMenuItems() override;
    bool Execute(int tag, bool checked) override;
};

// No commands.
class TqorColumnFooterEditor : public TPublished<TqorColumnFooterEditor, TqorBandEditor> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    void GetMenuItems() override {}
    bool Execute(int, bool) override { return false; }
};

class TqorOverlayEditor : public TPublished<TqorOverlayEditor, TqorBandEditor> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    void GetMenuItems() override {}
    bool Execute(int, bool) override { return false; }
};

// "Print On First Page" and "Print On Last Page", without the band commands.
class TqorPageFooterEditor : public TPublished<TqorPageFooterEditor, TqorComponentEditor> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    void GetMenuItems() override;
    bool Execute(int tag, bool checked) override;
};

// A double click opens the control's OnClick handler in the code page, making it when needed;
// True when it was made.
class TqorDialogControlEditor : public TPublished<TqorDialogControlEditor, TqorComponentEditor> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    bool HasEditor() override { return true; }
    bool Edit() override;
};

// A double click shows the subreport's page; "Print On Parent" in the menu.
class TqorSubreportEditor : public TPublished<TqorSubreportEditor, TqorComponentEditor> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    bool HasEditor() override { return true; }
    bool Edit() override;
    void GetMenuItems() override;
    bool Execute(int tag, bool checked) override;
};

// Fills the registries once; later calls do nothing.
void qorRegisterDesignerEditors();
