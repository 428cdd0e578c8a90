#pragma once
// The tab order dialog: lists the dialog controls of a dialog page (or of the selected panel or
// group box) in the order of their parent's object list and moves them up and down in it,
// giving the live controls tab orders 0, 1, 2, ... as it goes. Closing without OK puts the
// object list back as it was; the designer reloads its objects afterwards.
//
//     TObjectPtr<TqorTabOrderEditorForm> dialog(Construct<TqorTabOrderEditorForm>(designer));
//     if (qorShowModal(*dialog) == mrOk) designer->SetModified(true);
#include "platform/ControlsList.h"
#include "platform/ControlsStandard.h"
#include "platform/Forms.h"

#include <QList>

class TqorComponent;
class TqorCustomDesigner;

class TqorTabOrderEditorForm : public TPublished<TqorTabOrderEditorForm, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    // `owner` is the designer window, whose page and selection name the parent.
    explicit TqorTabOrderEditorForm(TComponent* owner = nullptr);

    TLabel* Label1;
    TListBox* ControlsLB;
    TButton* OkB;
    TButton* CancelB;
    TButton* UpB;
    TButton* DownB;

    void FormCreate(TObject* sender);
    void FormShow(TObject* sender);
    void UpBClick(TObject* sender);
    void DownBClick(TObject* sender);
    void UpdateOrder();
    void FormClose(TObject* sender, TCloseAction& action);

    TqorComponent* Parent() const { return FParent; }

private:
    void Exchange(int first, int second);
    TqorCustomDesigner* Designer() const;

    TqorComponent* FParent = nullptr;
    QList<TqorComponent*> FOldOrder;
};
