#pragma once
// What the data tree, report tree and watch tests share: reading a tree view back as text.
#include "platform/ControlsTree.h"
#include "test_clipboard_support.h"

// The report layer started once, by the designer tests' common fixture.
class TreesTest : public DesignerReportTest {
protected:
    // "Root(Child1,Child2(Leaf))"; collapsed nodes are marked with "-" after their text.
    static QString Outline(const TFmxObject* parent) {
        QStringList parts;
        for (TFmxObject* child : parent->ChildList()) {
            auto* item = ObjectAs<TTreeViewItem>(child);
            if (!item) continue;
            QString text = item->Text();
            if (item->Count() > 0)
                text += (item->IsExpanded() ? QString() : QStringLiteral("-")) + u'(' + Outline(item) + u')';
            parts << text;
        }
        return parts.join(u',');
    }

    // The first item with that text, depth first.
    static TTreeViewItem* Find(const TFmxObject* parent, const QString& text) {
        for (TFmxObject* child : parent->ChildList()) {
            auto* item = ObjectAs<TTreeViewItem>(child);
            if (!item) continue;
            if (item->Text() == text) return item;
            if (TTreeViewItem* found = Find(item, text)) return found;
        }
        return nullptr;
    }
};
