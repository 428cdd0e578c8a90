#pragma once
// The common dialogs scripts open: open and save file, font, colour, print and printer set-up.
// They run through the interaction service (platform/Interaction.h), so tests answer them
// headless; message boxes and prompts are the service's MessageDlg, InputBox and InputQuery.
#include "platform/Component.h"
#include "platform/Font.h"
#include "platform/Geometry.h"
#include "platform/Interaction.h"
#include "platform/TypeInfo.h"

class TStringList;
class TStrings;

using TOpenOptionSet = TSet<TOpenOption>;
enum TColorDialogOption { cdFullOpen, cdPreventFullOpen, cdShowHelp, cdSolidColor, cdAnyColor };
using TColorDialogOptions = TSet<TColorDialogOption>;
enum TFontDialogOption {
    fdAnsiOnly,
    fdTrueTypeOnly,
    fdEffects,
    fdFixedPitchOnly,
    fdForceFontExist,
    fdNoFaceSel,
    fdNoOEMFonts,
    fdNoSimulations,
    fdNoSizeSel,
    fdNoStyleSel,
    fdNoVectorFonts,
    fdShowHelp,
    fdWysiwyg,
    fdLimitSize,
    fdScalableOnly,
    fdApplyButton
};
using TFontDialogOptions = TSet<TFontDialogOption>;
enum TFontDialogDevice { fdScreen, fdPrinter, fdBoth };
enum TPrintDialogOption { poPrintToFile, poPageNums, poSelection, poWarning, poHelp, poDisablePrintToFile };
using TPrintDialogOptions = TSet<TPrintDialogOption>;

template <>
const TTypeInfo* TypeInfoOf<TOpenOption>();
template <>
const TTypeInfo* TypeInfoOf<TOpenOptionSet>();
template <>
const TTypeInfo* TypeInfoOf<TColorDialogOption>();
template <>
const TTypeInfo* TypeInfoOf<TColorDialogOptions>();
template <>
const TTypeInfo* TypeInfoOf<TFontDialogOption>();
template <>
const TTypeInfo* TypeInfoOf<TFontDialogOptions>();
template <>
const TTypeInfo* TypeInfoOf<TFontDialogDevice>();
template <>
const TTypeInfo* TypeInfoOf<TPrintDialogOption>();
template <>
const TTypeInfo* TypeInfoOf<TPrintDialogOptions>();
template <>
const TTypeInfo* TypeInfoOf<TPrintRange>();

class TCommonDialog : public TPublished<TCommonDialog, TComponent> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);

    // Shows the dialog; true when the user confirmed (the dialog's values then hold the
    // answer). OnShow runs before, OnClose after.
    bool Execute();

    TNotifyEvent OnShow;
    TNotifyEvent OnClose;

protected:
    virtual bool DoExecute() = 0;
};

class TOpenDialog : public TPublished<TOpenDialog, TCommonDialog> {
public:
    explicit TOpenDialog(TComponent* owner = nullptr);
    ~TOpenDialog() override;
    static void DeclareClass(TDeclare& c);

    QString DefaultExt;
    QString FileName;
    // The platform's filter text: "Text files (*.txt)|*.txt|All (*.*)|*.*".
    QString Filter;
    int FilterIndex = 1;
    QString InitialDir;
    TOpenOptionSet Options{ofHideReadOnly, ofEnableSizing};
    QString Title;
    // Every chosen file (one unless ofAllowMultiSelect).
    TStrings* Files() const;

protected:
    bool DoExecute() override;
    virtual TFileDialogKind Kind() const { return TFileDialogKind::Open; }

private:
    TObjectPtr<TStringList> FFiles;
};

class TSaveDialog : public TPublished<TSaveDialog, TOpenDialog> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);

protected:
    TFileDialogKind Kind() const override { return TFileDialogKind::Save; }
};

// Edits its font; the font's size is shown as the dialog's size.
class TFontDialog : public TPublished<TFontDialog, TCommonDialog> {
public:
    explicit TFontDialog(TComponent* owner = nullptr);
    ~TFontDialog() override;
    static void DeclareClass(TDeclare& c);

    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* font) { FFont->Assign(font); }
    TFontDialogOptions Options{fdEffects};
    TFontDialogDevice Device = fdScreen;
    int MinFontSize = 0;
    int MaxFontSize = 0;

protected:
    bool DoExecute() override;

private:
    TObjectPtr<TFont> FFont;
};

class TColorDialog : public TPublished<TColorDialog, TCommonDialog> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);

    TAlphaColor Color = claBlack;
    TColorDialogOptions Options;

protected:
    bool DoExecute() override;
};

class TPrintDialog : public TPublished<TPrintDialog, TCommonDialog> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);

    bool Collate = false;
    int Copies = 1;
    int FromPage = 0;
    int ToPage = 0;
    int MinPage = 0;
    int MaxPage = 0;
    TPrintDialogOptions Options;
    TPrintRange PrintRange = prAllPages;
    bool PrintToFile = false;
    // The printer chosen; empty for the default one.
    QString PrinterName;

protected:
    bool DoExecute() override;
};

class TPrinterSetupDialog : public TPublished<TPrinterSetupDialog, TCommonDialog> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);

    // The printer chosen; empty for the default one.
    QString PrinterName;

protected:
    bool DoExecute() override;
};
