#pragma once
// What the text, page and band dialog tests share: a designer window on a report with a page,
// a data band bound to Customers (Company, City), a group header, a text object and a system
// text; controls found by name; dialogs answered through the modal hook; objects compared
// through the serializer.
#include "foundation/qorXMLSerializer.h"
#include "platform/Menus.h"
#include "report/qorClass_dataset.h"
#include "report/qorDsgnIntf.h"
#include "report/qorModalForm.h"
#include "test_designer_support.h"

#include <functional>
#include <memory>

class EditDialogTest : public DesignerWindowTest {
protected:
    void SetUp() override {
        DesignerWindowTest::SetUp();
        Build(report.get());
        TqorDesignerForm* form = Open();
        form->SetUnits(duCM);
        form->SetPage(page);
    }
    void TearDown() override {
        qorSetModalFormHook({});
        designer.reset();
        report.reset();
        dataSets.clear();
    }

    // The objects of the fixture, on `into`; the members point at the last report built.
    void Build(TqorReport* into) {
        auto* customers = Construct<TqorUserDataSet>(nullptr);
        dataSets.emplace_back(customers);
        customers->SetUserName(QStringLiteral("Customers"));
        customers->SetName(QStringLiteral("CustomersDS"));
        customers->Fields()->AddStrings(QStringList{QStringLiteral("Company"), QStringLiteral("City")});
        into->DataSets()->Add(customers);
        page = Construct<TqorReportPage>(into);
        page->SetParent(into);
        page->SetName(QStringLiteral("Page1"));
        page->SetDefaults();
        group = Construct<TqorGroupHeader>(page);
        group->SetName(QStringLiteral("GroupHeader1"));
        group->Condition = QStringLiteral("Customers.\"Company\"");
        data = Construct<TqorMasterData>(page);
        data->SetName(QStringLiteral("MasterData1"));
        data->SetBounds(0, 60, 700, 40);
        data->SetDataSet(customers);
        memo = Construct<TqorMemoView>(data);
        memo->SetName(QStringLiteral("Memo1"));
        memo->SetBounds(10, 5, 200, 20);
        memo->SetText(QStringLiteral("Hello"));
        sysMemo = Construct<TqorSysMemoView>(data);
        sysMemo->SetName(QStringLiteral("SysMemo1"));
        sysMemo->SetBounds(220, 5, 200, 20);
        sysMemo->SetText(QStringLiteral("[PAGE#]"));
        customersDS = customers;
    }

    // The control of that name owned by `owner`.
    template <class T>
    static T* Named(TComponent* owner, const char* name) {
        auto* control = ObjectAs<T>(owner ? owner->FindComponent(QString::fromLatin1(name)) : nullptr);
        EXPECT_TRUE(control) << name;
        return control;
    }

    // The next window shown gets `answer`, which plays the user and returns the button pressed.
    static void Answer(std::function<TModalResult(TCommonCustomForm&)> answer) {
        qorSetModalFormHook([answer](TCommonCustomForm& form) { form.SetModalResult(answer(form)); });
    }

    // The component editor the designer gives `object`, with `selected` selected.
    std::unique_ptr<TqorComponentEditor> EditorOf(TqorComponent* object,
                                                  const QList<TqorComponent*>& selected) {
        designer->SelectedObjects() = selected;
        menu.reset(Construct<TPopupMenu>(nullptr));
        return std::unique_ptr<TqorComponentEditor>(
            qorComponentEditors()->GetComponentEditor(object, designer.get(), menu.get()));
    }

    // Closes `form` as its button of `result` does, without showing it; false when the form
    // refused to close.
    static bool CloseWith(TCommonCustomForm& form, TModalResult result) {
        form.SetModalResult(result);
        if (!form.CloseQuery()) return false;
        TCloseAction action = caHide;
        form.OnClose(&form, action);
        return true;
    }

    static QString Serial(TComponent* object) {
        TqorXMLSerializer serializer;
        return serializer.WriteComponentStr(object);
    }

public:
    // The fixture's objects, which table rows pick.
    TqorReportPage* page = nullptr;
    TqorGroupHeader* group = nullptr;
    TqorMasterData* data = nullptr;
    TqorMemoView* memo = nullptr;
    TqorSysMemoView* sysMemo = nullptr;
    TqorUserDataSet* customersDS = nullptr;
    std::vector<TObjectPtr<TqorUserDataSet>> dataSets;
    TObjectPtr<TPopupMenu> menu;
};
