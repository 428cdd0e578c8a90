#pragma once
// The component editors every visible report object shares. `TqorViewEditor` gives any view
// the context-menu commands "Shift", "Shift When Overlapped", "Visible" and "Printable" (tags
// 50 to 53); `TqorCustomMemoEditor` adds the commands of text objects in front of them (tags 1
// to 8, 40 and 41: display format, clearing, the Boolean options and stretching). Editors of
// other views derive from one of them, call its GetMenuItems and Execute as their inherited
// step and keep their own tags below 40.
//
//     std::unique_ptr<TqorComponentEditor> editor(
//         qorComponentEditors()->GetComponentEditor(memo, designer, menu));
//     editor->GetMenuItems();
//     if (editor->Execute(4, true)) designer->SetModified(true);  // every selected text wraps
//
// Commands act on every selected object of the right class that may be modified; an editor
// derived from these reaches those objects through ForEachModifiable.
#include "report/qorDsgnIntf.h"

#include <functional>

class TqorViewEditor : public TPublished<TqorViewEditor, TqorComponentEditor> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    void GetMenuItems() override;
    // True when a view command (50 to 53) met a view it may change.
    bool Execute(int tag, bool checked) override;

protected:
    // Runs `action` on every selected object of class T that may be modified, in selection
    // order; True when there was one.
    template <class T, class F>
    bool ForEachModifiable(F&& action) {
        return ForEachModifiableOf(T::StaticClass(),
                                   [&](TqorComponent* object) { action(static_cast<T*>(object)); });
    }
    // A caption from the resource key `key`.
    static QString Caption(const char* key);

private:
    bool ForEachModifiableOf(const TClass* cls, const std::function<void(TqorComponent*)>& action);
};

class TqorCustomMemoEditor : public TPublished<TqorCustomMemoEditor, TqorViewEditor> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    void GetMenuItems() override;
    // Tag 1 asks for the format first (the format dialog); Cancel there changes nothing.
    bool Execute(int tag, bool checked) override;
};
