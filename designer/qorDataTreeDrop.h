#pragma once
// Text boxes that take an entry dragged from a data tree, as the expression boxes of the
// variables and expression editors do. A drag is accepted only when it comes from the given
// data tree and the tree gives a text for the dragged entry (`GetFieldName`); dropping it hands
// that text to `insert`, which puts it in place of the box's selection. Drags from anywhere
// else are refused, and the box's own handling of dropped text never runs.
//
//     qorAcceptDataTreeDrops(ExprMemo, FDataTree.get(),
//                            [this](const QString& text) { InsertText(text); });
//
// The editors that compose an expression beside a data tree get the whole arrangement at once:
//
//     FDataTree = qorExpressionDataTree(FReport, Panel, ExprMemo);
#include "platform/Objects.h"

#include <QString>

#include <functional>

class TControl;
class TMemo;
class TObject;
class TqorDataTreeForm;
class TqorReport;

// The text a drag from `source` drops: empty when `source` is no entry of `tree`'s trees.
QString qorDataTreeDropText(TqorDataTreeForm* tree, const TObject* source);

// Lets `box` take drops from `tree` for as long as both live.
void qorAcceptDataTreeDrops(TControl* box, TqorDataTreeForm* tree,
                            std::function<void(const QString&)> insert);

// Puts `text` in place of `memo`'s selection (or at its caret) and focuses the memo; an empty
// text changes nothing.
void qorInsertIntoExpression(TMemo* memo, const QString& text);

// A data tree of `report`, filled and shown in `panel`, that feeds the expression box `memo`:
// a double click on an entry, or an entry dropped on the box, inserts the entry's text there
// (qorInsertIntoExpression).
TObjectPtr<TqorDataTreeForm> qorExpressionDataTree(TqorReport* report, TControl* panel, TMemo* memo);
