// The inherit-error question.
#include "report/qorInheritError.h"

#include "foundation/qorRes.h"
#include "platform/TypeInfo.h"
#include "report/qorModalForm.h"

// The two radio buttons share one group name, so checking one unchecks the other. Delete starts
// checked, so OK with no change answers delete.
void TqorInheritErrorForm::DeclareClass(TDeclare& c) {
    c.Name("TqorInheritErrorForm");
}

TqorInheritErrorForm::TqorInheritErrorForm(TComponent* owner)
    : TPublished(owner), OkB(Construct<TButton>(this)), CancelB(Construct<TButton>(this)),
      MessageL(Construct<TLabel>(this)), DeleteRB(Construct<TRadioButton>(this)),
      RenameRB(Construct<TRadioButton>(this)) {
    SetFitsTexts(true);
    SetCaption(qorGet(6000));
    SetBorderStyle(bsSingle);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 340, 160);
    qorPlaceControl(MessageL, this, 12, 12, 316, 36);
    MessageL->SetText(qorGet(6001));
    for (TRadioButton* button : {DeleteRB, RenameRB})
        button->SetGroupName(QStringLiteral("InheritMode"));
    qorPlaceControl(DeleteRB, this, 24, 56, 300, 20);
    DeleteRB->SetText(qorGet(6002));
    DeleteRB->SetIsChecked(true);
    qorPlaceControl(RenameRB, this, 24, 80, 300, 20);
    RenameRB->SetText(qorGet(6003));
    // Cancel ends at x 328, 12 short of the 340-wide window. OK spans 172 to 247 and Cancel spans
    // 253 to 328.
    qorPlaceOkCancel(this, OkB, CancelB, 328, 120);
}
