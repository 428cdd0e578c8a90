#pragma once
// What the add-in objects' designer tests share: every layer with the designer started, Page1 with
// MasterData1 (700 x 400, 40 from the top) to put cross-tabs on, and opening an object's
// component editor as a double click in the designer does.
#include "addin_support.h"

#include "designer/qorDesignerInit.h"
#include "report/qorClass_band.h"
#include "report/qorClass_page.h"
#include "report/qorDsgnIntf.h"
#include "report/qorModalForm.h"

#include <functional>
#include <memory>

class CrossDesignerTest : public addintest::AddInTest {
protected:
    static void SetUpTestSuite() {
        addintest::StartUp();
        qorDesignerInitialize();
    }
    void SetUp() override {
        AddInTest::SetUp();
        AddPage();
    }
    void AddPage() {
        page = Construct<TqorReportPage>(report.get());
        page->SetName(QStringLiteral("Page1"));
        band = Construct<TqorMasterData>(page);
        band->SetName(QStringLiteral("MasterData1"));
        band->SetBounds(0, 40, 700, 400);
    }

    TqorReportPage* page = nullptr;
    TqorBand* band = nullptr;
};

// Opens `object`'s component editor (of class Editor) in `designer` and edits: `user` works in
// the dialog, which `form` names while it shows. The result of Edit.
template <class Editor, class Form>
bool EditInDesigner(TqorComponent* object, TqorCustomDesigner* designer, Form*& form,
                    const std::function<void()>& user) {
    std::unique_ptr<TqorComponentEditor> editor(
        qorComponentEditors()->GetComponentEditor(object, designer, nullptr));
    EXPECT_NE(dynamic_cast<Editor*>(editor.get()), nullptr);
    EXPECT_TRUE(editor->HasEditor());
    qorSetModalFormHook([&form, user](TCommonCustomForm& shown) {
        form = static_cast<Form*>(&shown);
        user();
    });
    const bool result = editor->Edit();
    qorSetModalFormHook({});
    form = nullptr;
    return result;
}
