#pragma once
// Text boxes that take an entry dragged from a data tree, as the expression boxes of the
// variables and expression editors do. A drag is accepted only when it comes from the given
// data tree and the tree gives a text for the dragged entry (`GetFieldName`); dropping it hands
// that text to `insert`, which puts it in place of the box's selection. Drags from anywhere
// else are refused, and the box's own handling of dropped text never runs.
//
//     qorAcceptDataTreeDrops(ExprMemo, FDataTree.get(),
//                            [this](const QString& text) { InsertText(text); });
#include <QString>

#include <functional>

class TControl;
class TObject;
class TqorDataTreeForm;

// The text a drag from `source` drops: empty when `source` is no entry of `tree`'s trees.
QString qorDataTreeDropText(TqorDataTreeForm* tree, const TObject* source);

// Lets `box` take drops from `tree` for as long as both live.
void qorAcceptDataTreeDrops(TControl* box, TqorDataTreeForm* tree,
                            std::function<void(const QString&)> insert);
