#pragma once
// What the designer knows of how a script is laid out in each of the four script languages:
// the word that introduces a procedure, a procedure's block, the end of the main block, the
// multi-line comment, and the parameter list of each script-event type. With it the designer
// writes the empty script of a new report, lists the procedures that can handle an event,
// finds a handler and adds a new empty one in front of the main block.
//
// The tables live in the resource-string manager (a language file could replace them):
// one entry per language, keyed by its name, holding
//     proc="procedure" begin="begin" end="end;" lastend="end." openquote="{" closequote="}"
// and one entry per event type, keyed by the type's name, holding one line per language,
//     ZidadoZurivo=(Sender: TqorComponent);
// `qorAddCodeRes` adds them; the designer calls it once at start.
//
// Scripts are plain lists of lines, indexes from 0:
//     qorEmptyCode(lines, "ZidadoZurivo");                       // begin, "", end.
//     int line = qorAddEvent(lines, "ZidadoZurivo", qorNotifyEventTypeInfo(), "Memo1OnBeforePrint");
//     // line (from 1) is the handler's empty body line; -1 when the main block was not found
#include <QString>

class TStrings;
class TTypeInfo;

// Adds the 4 language templates and the 8 event signatures to the resource-string manager.
void qorAddCodeRes();

// One value of a language's template ("proc", "begin", "end", "lastend", "openquote",
// "closequote"; letter case ignored), empty when the language or the value is unknown.
QString GetLangParam(const QString& language, const QString& param);
// The parameter list of an event type in a language, empty when either is unknown.
QString GetEventParams(const TTypeInfo* eventType, const QString& language);

// Clears `code`; for a language with a main block adds its begin, an empty line and its end.
void qorEmptyCode(TStrings* code, const QString& language);
// Clears `list` and adds the names of the procedures of `code` whose parameter list is the
// signature of `eventType` (headers inside multi-line comments and indented ones do not count).
void qorGetEventHandlersList(TStrings* code, const QString& language, const TTypeInfo* eventType,
                             TStrings* list);
// The index of the line that starts the procedure `eventName`, or -1.
int qorLocateEventHandler(TStrings* code, const QString& language, const QString& eventName);
// The index of the line in front of which a new procedure goes: the main block's begin line
// or, for a language without a main block, the last line; -1 when there is no main block.
int qorLocateMainProc(TStrings* code, const QString& language);
// Inserts an empty handler `eventName` of `eventType` in front of the main block; returns the
// line number (from 1) of its empty body line, or -1 when the main block was not found.
int qorAddEvent(TStrings* code, const QString& language, const TTypeInfo* eventType,
                const QString& eventName);
