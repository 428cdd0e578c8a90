#pragma once
// The workspace the designer window uses: the design workspace with guides. It paints the
// report page's guides under the objects and the alignment lines of the gesture in progress
// over them; what the guides do lives in `TDesignerWorkspaceLogic` (Logic()).
//
//     auto* workspace = Construct<TDesignerWorkspace>(designerForm);
//     workspace->SetShowGuides(true);
//     workspace->Logic().AddGuide(true, 120);   // what a drop from the vertical ruler does
#include "designer/qorDesgnWorkspace.h"
#include "designer/qorDesgnWorkspace1_logic.h"

class TDesignerWorkspace : public TPublished<TDesignerWorkspace, TqorDesignerWorkspace> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TDesignerWorkspace(TComponent* owner = nullptr);

    TDesignerWorkspaceLogic& Logic() { return static_cast<TDesignerWorkspaceLogic&>(inherited::Logic()); }
    bool ShowGuides() { return Logic().ShowGuides(); }
    void SetShowGuides(bool value) { Logic().SetShowGuides(value); }

protected:
    void DrawObjects(QPainter& painter) override;

private:
    void DrawGuides(QPainter& painter);
    void DrawVirtualGuides(QPainter& painter);
};
