#pragma once
// The question asked when an inheriting template holds objects of the same names as its
// parent: delete the duplicates or rename them. OK and Cancel close it; the caller reads
// whether `DeleteRB` is checked.
#include "platform/ControlsStandard.h"
#include "platform/Forms.h"

class TqorInheritErrorForm : public TPublished<TqorInheritErrorForm, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorInheritErrorForm(TComponent* owner = nullptr);

    TButton* OkB;
    TButton* CancelB;
    TLabel* MessageL;
    TRadioButton* DeleteRB;
    TRadioButton* RenameRB;
};
