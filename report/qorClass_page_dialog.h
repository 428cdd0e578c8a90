#pragma once
// `TqorDialogPage`: a page shown as a modal window while a report is prepared, holding dialog
// controls (buttons, edits, lists) that let the user choose what the report shows.
//
// The page owns its window (`Form`) for its whole life; the page's geometry, caption and colour
// are the window's. `ShowModal` shows the window and returns its modal result; while it is
// shown, the window's activation, closing, deactivation and resizing run the script
// procedures the page names (`OnActivate`, `OnCloseQuery`, `OnDeactivate`, `OnResize`). The
// script decides whether the window may close:
//
//     procedure Dialog1OnCloseQuery(Sender: TqorComponent; var CanClose: Boolean);
//     begin
//       CanClose := Edit1.Text <> '';
//     end;
//
//     if (dialog->ShowModal() == mrOk) ...
#include "report/qorClass.h"
#include "report/qorClass_dialog.h"
#include "report/qorDialogForm.h"

#include "platform/Forms.h"

using TqorCloseQueryEvent = QString;

class TqorDialogPage : public TPublished<TqorDialogPage, TqorPage>, public TqorDialogControlHost {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorDialogPage(TComponent* owner = nullptr);
    ~TqorDialogPage() override;
    // Tahoma 8, once the page is on its report.
    void AfterConstruction() override;
    // The controls go first, then the window; under the report's loading lock.
    void BeforeDestruction() override;
    QString GetDescription() const override;

    // Shows the window modally with the page's handlers; its modal result.
    TModalResult ShowModal();
    TModalResult ModalResult() const;
    void SetModalResult(TModalResult value);
    TqorDialogForm* Form() const { return FForm; }
    TFmxObject* DialogControlParent() override;

    // ---- the window's geometry and looks
    void SetLeft(long double value) override;
    void SetTop(long double value) override;
    void SetWidth(long double value) override;
    void SetHeight(long double value) override;
    long double ClientWidth() const;
    // The window's client size; the page takes the window's outer size.
    void SetClientWidth(long double value);
    long double ClientHeight() const;
    void SetClientHeight(long double value);
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& value);
    TAlphaColor Color() const { return FColor; }
    void SetColor(TAlphaColor value);
    // Applied when the window is shown.
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle value) { FBorderStyle = value; }
    TFormPosition Position() const { return FPosition; }
    void SetPosition(TFormPosition value) { FPosition = value; }
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState value) { FWindowState = value; }

    // ---- script procedures (OnClick, OnHide, OnShow and the key events are kept for scripts
    // and the designer; the page binds only the four the window reports)
    TqorNotifyEvent OnActivate;
    TqorNotifyEvent OnClick;
    TqorCloseQueryEvent OnCloseQuery;
    TqorNotifyEvent OnDeactivate;
    TqorNotifyEvent OnHide;
    TqorKeyEvent OnKeyDown;
    TqorKeyPressEvent OnKeyPress;
    TqorKeyEvent OnKeyUp;
    TqorNotifyEvent OnShow;
    TqorNotifyEvent OnResize;

protected:
    bool IsDialogPageObject() const override { return true; }

private:
    // Binds the window's handlers and its position and state to the page.
    void Initialize();
    // The page takes the window's place and size.
    void UpdateGeometry(TObject* sender);
    void FormActivate(TObject* sender);
    void FormCloseQuery(TObject* sender, bool& canClose);
    void FormDeactivate(TObject* sender);
    void FormResize(TObject* sender);
    TqorReport* OwnerReport();

    TFormBorderStyle FBorderStyle = bsSizeable;
    QString FCaption;
    TAlphaColor FColor = 0xFFC0C0C0;
    TqorDialogForm* FForm = nullptr;
    TFormPosition FPosition = poScreenCenter;
    TWindowState FWindowState = wsNormal;
    long double FClientWidth = 0;
    long double FClientHeight = 0;
};
